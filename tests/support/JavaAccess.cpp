/*
 * Lets native tests look into the Java side and steer it: read recorded calls and static fields,
 * set fields, make callbacks fail and collect what Java prints. Most helpers begin with
 * findCoreClass, which asks the plug-in's own loader for the class, and then use plain JNI on the
 * result. They need the JNIEnv of the current thread, which attachToJava supplies when no fixture
 * has one. captureJavaOutput must run before readCapturedOutput, as they share one global buffer.
 */
#include "tests/support/JavaAccess.h"

#include <dlfcn.h>

// Headless mode removes the need for a display. The last option makes the virtual machine check
// the arguments and state of JNI calls, which costs time.
const std::vector<std::string> kTestJvmOptions = {"-Djava.awt.headless=true", "-Dfile.encoding=UTF-8", "-Xcheck:jni"};

namespace {

// A global reference, because the buffer has to stay alive between the capturing call and the
// later reads, beyond the life of a local one.
jobject gCapturedOutput = nullptr;

// A test's own calls into Java check for exceptions as the plug-in's must; a failure is printed.
bool failed(JNIEnv* env)
{
    if (!env->ExceptionCheck()) return false;
    // Printing also clears the pending exception, so callers may go on making JNI calls after a
    // failure.
    env->ExceptionDescribe();
    return true;
}

}  // namespace

JNIEnv* attachToJava()
{
    using GetCreatedJavaVMs = jint (*)(JavaVM**, jsize, jsize*);
    // Looked up at run time, so the tests need not link against the Java library; null means that
    // no library visible to the process offers the function.
    auto getCreated = reinterpret_cast<GetCreatedJavaVMs>(dlsym(RTLD_DEFAULT, "JNI_GetCreatedJavaVMs"));
    if (!getCreated) return nullptr;
    JavaVM* vm = nullptr;
    jsize count = 0;
    // Room for one machine is enough. A count of 0 means that the library is loaded but no machine
    // has been created.
    if (getCreated(&vm, 1, &count) != JNI_OK || count == 0) return nullptr;
    void* env = nullptr;
    // On a thread that is already attached this just returns its existing environment, so calling
    // it repeatedly does no harm.
    return vm->AttachCurrentThread(&env, nullptr) == JNI_OK ? static_cast<JNIEnv*>(env) : nullptr;
}

// Goes through Loader.loadClass because FindClass, on a thread without a Java caller, searches
// only the system class loader. The name is passed on with its slashes. The result is a local
// reference for the caller to delete, or null when loading throws, with the exception printed and
// cleared.
jclass findCoreClass(JNIEnv* env, const char* slashName)
{
    jclass loader = env->FindClass("com/quillmorph/loader/Loader");
    if (!loader) return nullptr;
    jmethodID loadClass = env->GetStaticMethodID(loader, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    jstring name = env->NewStringUTF(slashName);
    auto found = static_cast<jclass>(env->CallStaticObjectMethod(loader, loadClass, name));
    if (failed(env)) found = nullptr;
    env->DeleteLocalRef(name);
    env->DeleteLocalRef(loader);
    return found;
}

std::string javaText(JNIEnv* env, jstring text)
{
    if (!text) return "(null)";
    const char* chars = env->GetStringUTFChars(text, nullptr);
    std::string copy(chars);
    env->ReleaseStringUTFChars(text, chars);
    return copy;
}

// Reads the class's static calls list through toArray, in list order. An empty result can mean no
// calls, but also a class that was not found or a toArray that threw.
std::vector<std::string> recordedCalls(JNIEnv* env, const char* slashName)
{
    std::vector<std::string> lines;
    jclass cls = findCoreClass(env, slashName);
    if (!cls) return lines;
    jfieldID field = env->GetStaticFieldID(cls, "calls", "Ljava/util/List;");
    jobject list = env->GetStaticObjectField(cls, field);
    jclass listClass = env->FindClass("java/util/List");
    jmethodID toArray = env->GetMethodID(listClass, "toArray", "()[Ljava/lang/Object;");
    auto array = static_cast<jobjectArray>(env->CallObjectMethod(list, toArray));
    if (failed(env)) return lines;
    for (jsize i = 0; i < env->GetArrayLength(array); ++i) {
        auto line = static_cast<jstring>(env->GetObjectArrayElement(array, i));
        lines.push_back(javaText(env, line));
        // Deleted in each round so that a long record does not pile up local references.
        env->DeleteLocalRef(line);
    }
    for (jobject local : {static_cast<jobject>(array), static_cast<jobject>(listClass), list, static_cast<jobject>(cls)})
        env->DeleteLocalRef(local);
    return lines;
}

int staticIntField(JNIEnv* env, const char* slashName, const char* field)
{
    jclass cls = findCoreClass(env, slashName);
    // A field that really holds -1 looks the same as a missing class.
    if (!cls) return -1;
    jint value = env->GetStaticIntField(cls, env->GetStaticFieldID(cls, field, "I"));
    env->DeleteLocalRef(cls);
    return value;
}

void captureJavaOutput(JNIEnv* env)
{
    jclass bufferClass = env->FindClass("java/io/ByteArrayOutputStream");
    jobject buffer = env->NewObject(bufferClass, env->GetMethodID(bufferClass, "<init>", "()V"));
    failed(env);
    jclass streamClass = env->FindClass("java/io/PrintStream");
    // The second argument turns automatic flushing on, so printed lines reach the buffer without
    // an explicit flush.
    jobject stream = env->NewObject(streamClass, env->GetMethodID(streamClass, "<init>", "(Ljava/io/OutputStream;Z)V"),
                                    buffer, JNI_TRUE);
    failed(env);
    jclass systemClass = env->FindClass("java/lang/System");
    env->CallStaticVoidMethod(systemClass, env->GetStaticMethodID(systemClass, "setOut", "(Ljava/io/PrintStream;)V"),
                              stream);
    failed(env);
    // A second capture drops the earlier buffer, so later reads start from empty output.
    // System.out itself is not put back here.
    if (gCapturedOutput) env->DeleteGlobalRef(gCapturedOutput);
    gCapturedOutput = env->NewGlobalRef(buffer);
    for (jobject local : {static_cast<jobject>(bufferClass), buffer, static_cast<jobject>(streamClass), stream,
                          static_cast<jobject>(systemClass)})
        env->DeleteLocalRef(local);
}

std::string readCapturedOutput(JNIEnv* env)
{
    // Nothing captured yet reads as an empty string. Reading does not empty the buffer, so each
    // read returns everything printed since the capture began.
    if (!gCapturedOutput) return std::string();
    jclass bufferClass = env->GetObjectClass(gCapturedOutput);
    auto text = static_cast<jstring>(
        env->CallObjectMethod(gCapturedOutput, env->GetMethodID(bufferClass, "toString", "()Ljava/lang/String;")));
    if (failed(env)) text = nullptr;
    std::string output = javaText(env, text);
    env->DeleteLocalRef(text);
    env->DeleteLocalRef(bufferClass);
    return output;
}

void setStaticIntField(JNIEnv* env, const char* slashName, const char* field, jint value)
{
    jclass cls = findCoreClass(env, slashName);
    if (!cls) return;
    env->SetStaticIntField(cls, env->GetStaticFieldID(cls, field, "I"), value);
    env->DeleteLocalRef(cls);
}

void setStaticBooleanField(JNIEnv* env, const char* slashName, const char* field, bool value)
{
    jclass cls = findCoreClass(env, slashName);
    if (!cls) return;
    env->SetStaticBooleanField(cls, env->GetStaticFieldID(cls, field, "Z"), value);
    env->DeleteLocalRef(cls);
}

void makeJavaCallbackFail(JNIEnv* env, const char* callback)
{
    jclass cls = findCoreClass(env, "com/quillmorph/QuillmorphEngine");
    if (!cls) return;
    // A null callback stores null in the field, which switches the failure off. Being static, the
    // setting outlasts the call, so ItemFixture resets it this way in TearDown.
    jstring name = callback ? env->NewStringUTF(callback) : nullptr;
    env->SetStaticObjectField(cls, env->GetStaticFieldID(cls, "failingCallback", "Ljava/lang/String;"), name);
    if (name) env->DeleteLocalRef(name);
    env->DeleteLocalRef(cls);
}

std::string javaClassName(JNIEnv* env, jobject object)
{
    if (!object) return "(null)";
    jclass cls = env->GetObjectClass(object);
    jclass classClass = env->FindClass("java/lang/Class");
    // getName answers with dots, so an object of the class found as com/quillmorph/ai/Item gives
    // "com.quillmorph.ai.Item".
    auto name = static_cast<jstring>(env->CallObjectMethod(cls, env->GetMethodID(classClass, "getName", "()Ljava/lang/String;")));
    std::string text = failed(env) ? "(unknown)" : javaText(env, name);
    for (jobject local : {static_cast<jobject>(name), static_cast<jobject>(classClass), static_cast<jobject>(cls)})
        if (local) env->DeleteLocalRef(local);
    return text;
}
