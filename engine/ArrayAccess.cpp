/*
 * Refuses a Java array transfer that cannot be carried out, by raising Java's own exception in the
 * VM and then leaving through a C++ exception.
 */
#include "engine/ArrayAccess.h"

#include <cstdio>

namespace {

constexpr char kNullPointer[] = "java/lang/NullPointerException";
constexpr char kOutOfBounds[] = "java/lang/ArrayIndexOutOfBoundsException";
constexpr size_t kMessageLength = 128;

}  // namespace

void throwJavaException(JNIEnv* env, const char* className, const char* message)
{
    jclass exceptionClass = env->FindClass(className);
    if (exceptionClass) {
        env->ThrowNew(exceptionClass, message);
        env->DeleteLocalRef(exceptionClass);
    }
    // Picks up whatever is pending, the new exception or a failed class lookup's; the throw below
    // serves when nothing is.
    QuillmorphEngine::throwPendingException(env);
    throw new StringException("%s", message);
}

void requireArrayElements(JNIEnv* env, jarray array, jlong needed)
{
    if (!array) throwJavaException(env, kNullPointer, "The array is null.");
    jsize length = env->GetArrayLength(array);
    // Compared as jlong, so nothing is cut off; 4 of 4 passes, 5 of 4 does not.
    if (needed >= 0 && needed <= length) return;
    char message[kMessageLength];
    std::snprintf(message, sizeof(message), "%lld elements do not fit an array of %d", static_cast<long long>(needed),
                  static_cast<int>(length));
    throwJavaException(env, kOutOfBounds, message);
}
