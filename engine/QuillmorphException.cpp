/*
 * Gives each kind of native failure its two forms, a Java exception made pending in the VM and a
 * text for people to read, and handles the final reporting. report() asks the virtual describe()
 * for the text and sends it to Java's output or the host's alert, depending on the engine's state.
 * reportAndLog() builds on it and ends the failure's life. Texts returned by describe() belong to
 * the caller, who frees them with delete[]. A Throwable has to be described before it is raised
 * again, because raising gives up its reference.
 */
#include "engine/QuillmorphException.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <memory>

#include "engine/QuillmorphEngine.h"
#include "plugin/QuillmorphPlugin.h"

namespace {

constexpr char kUnknownError[] = "Unknown Error";
constexpr char kNoStackTrace[] = "Unable to generate the Throwable's Stacktrace";

// The exception's number as the host's printf would show it: pointers pass through 32 bits first.
int asPrintedNumber(const void* pointer) { return static_cast<int>(reinterpret_cast<uintptr_t>(pointer)); }

}  // namespace

// Copies the terminator too, so "abc" takes four bytes. The text must not be null.
char* copyText(const char* text)
{
    size_t length = std::strlen(text);
    char* copy = new char[length + 1];
    std::memcpy(copy, text, length + 1);
    return copy;
}

void QuillmorphException::raiseInJava(JNIEnv*) {}

char* QuillmorphException::describe(JNIEnv*) { return copyText(kUnknownError); }

void QuillmorphException::report(JNIEnv* env)
{
    std::unique_ptr<char[]> text(describe(env));
    // Before initialisation Java's printing cannot be relied on, so the alert is used. With
    // neither an initialised engine nor a plug-in, the text is dropped.
    if (gEngine && gEngine->isInitialized()) {
        try {
            gEngine->println(env, text.get());
        } catch (QuillmorphException* failure) {
            // The report itself failed in Java: let the VM print that failure rather than lose it.
            gEngine->describeAndClear(env, failure);
        }
    } else if (gPlugin) {
        gPlugin->showErrorAlert(text.get());
    }
}

StringException::StringException(const char* format, ...) : message(new char[kMaxMessage + 1])
{
    va_list arguments;
    va_start(arguments, format);
    // vsnprintf cuts what does not fit and still terminates it, so a 2000-character message keeps
    // its first 1023.
    std::vsnprintf(message, kMaxMessage + 1, format, arguments);
    va_end(arguments);
}

StringException::~StringException() { delete[] message; }

void StringException::raiseInJava(JNIEnv* env)
{
    // Without an engine nothing is raised; that is the case until the engine's constructor has
    // finished.
    if (gEngine) gEngine->throwException(env, message);
}

char* StringException::describe(JNIEnv*) { return copyText(message); }

void ASErrException::raiseInJava(JNIEnv* env)
{
    std::unique_ptr<char[]> text(describe(env));
    if (gEngine) gEngine->throwException(env, text.get());
}

char* ASErrException::describe(JNIEnv*)
{
    // The name, a space, at most 11 characters of number, the newline and the terminator make 28
    // bytes.
    char text[32];
    std::snprintf(text, sizeof(text), "ASErrException %i\n", code);
    return copyText(text);
}

void JThrowableException::raiseInJava(JNIEnv* env)
{
    // A second call finds null and does nothing. The reference can be deleted right after Throw
    // because the VM holds the pending exception itself.
    if (!throwable) return;
    env->Throw(throwable);
    env->DeleteLocalRef(throwable);
    throwable = nullptr;
}

// Has Java print the message and the stack trace into a StringWriter and copies the result out as
// bytes. It uses plain JNI calls rather than the engine's throwing layer, so a Java failure on the
// way ends in the fixed text instead of a second native exception. The throwable is left
// untouched, so it can be described again or raised afterwards.
char* JThrowableException::describe(JNIEnv* env)
{
    if (!env && gEngine) env = gEngine->getEnv();
    if (!env || !throwable) return copyText(kNoStackTrace);
    jclass stringWriterClass = env->FindClass("java/io/StringWriter");
    jmethodID stringWriterInit = stringWriterClass ? env->GetMethodID(stringWriterClass, "<init>", "()V") : nullptr;
    jmethodID stringWriterToString =
        stringWriterClass ? env->GetMethodID(stringWriterClass, "toString", "()Ljava/lang/String;") : nullptr;
    jclass printWriterClass = env->FindClass("java/io/PrintWriter");
    jmethodID printWriterInit =
        printWriterClass ? env->GetMethodID(printWriterClass, "<init>", "(Ljava/io/Writer;)V") : nullptr;
    jmethodID printWriterPrintln =
        printWriterClass ? env->GetMethodID(printWriterClass, "println", "(Ljava/lang/String;)V") : nullptr;
    jclass throwableClass = env->FindClass("java/lang/Throwable");
    jmethodID getMessage = throwableClass ? env->GetMethodID(throwableClass, "getMessage", "()Ljava/lang/String;") : nullptr;
    jmethodID printStackTrace =
        throwableClass ? env->GetMethodID(throwableClass, "printStackTrace", "(Ljava/io/PrintWriter;)V") : nullptr;
    jclass stringClass = env->FindClass("java/lang/String");
    jmethodID getBytes = stringClass ? env->GetMethodID(stringClass, "getBytes", "()[B") : nullptr;
    if (env->ExceptionCheck() || !getBytes) {
        env->ExceptionDescribe();
        return copyText(kNoStackTrace);
    }

    // From here each step runs only if the one before succeeded, since no Java method may be
    // called with an exception pending. After a failure the remaining references stay null and the
    // code falls through to the cleanup.
    jobject stringWriter = env->NewObject(stringWriterClass, stringWriterInit);
    jobject printWriter = stringWriter ? env->NewObject(printWriterClass, printWriterInit, stringWriter) : nullptr;
    jobject message = printWriter ? env->CallObjectMethod(throwable, getMessage) : nullptr;
    if (printWriter && !env->ExceptionCheck()) env->CallVoidMethod(printWriter, printWriterPrintln, message);
    if (printWriter && !env->ExceptionCheck()) env->CallVoidMethod(throwable, printStackTrace, printWriter);
    jobject text = printWriter && !env->ExceptionCheck() ? env->CallObjectMethod(stringWriter, stringWriterToString) : nullptr;
    jbyteArray bytes = text && !env->ExceptionCheck() ? static_cast<jbyteArray>(env->CallObjectMethod(text, getBytes)) : nullptr;
    char* description = nullptr;
    if (env->ExceptionCheck() || !bytes) {
        env->ExceptionDescribe();
    } else {
        // Java byte arrays carry no terminator, so one byte is added: 5 bytes of text take 6.
        jsize length = env->GetArrayLength(bytes);
        description = new (std::nothrow) char[length + 1];
        if (description) {
            env->GetByteArrayRegion(bytes, 0, length, reinterpret_cast<jbyte*>(description));
            description[length] = '\0';
        }
    }
    // References that were never created are null and skipped. Deleting the rest matters when the
    // caller does not return to Java soon, as they would otherwise last until the enclosing frame
    // ends.
    for (jobject local : {static_cast<jobject>(bytes), text, message, printWriter, stringWriter,
                          static_cast<jobject>(stringClass), static_cast<jobject>(throwableClass),
                          static_cast<jobject>(printWriterClass), static_cast<jobject>(stringWriterClass)})
        if (local) env->DeleteLocalRef(local);
    // A null here means that Java failed or that the allocation did; the caller gets a text to
    // delete[] in both cases.
    return description ? description : copyText(kNoStackTrace);
}

// The exception object is created only now, without a message. The class reference is kept, so
// this can run again.
void JThrowableClassException::raiseInJava(JNIEnv* env) { env->ThrowNew(exceptionClass, nullptr); }

char* JThrowableClassException::describe(JNIEnv*)
{
    char text[48];
    std::snprintf(text, sizeof(text), "JThrowableClassException %i\n", asPrintedNumber(exceptionClass));
    return copyText(text);
}

void reportAndLog(JNIEnv* env, QuillmorphException* failure)
{
    failure->report(env);
    // report() has already described the failure once; asking again works because describing uses
    // nothing up. The caller must not touch `failure` after this function.
    std::unique_ptr<char[]> description(failure->describe(env));
    if (gPlugin) gPlugin->log("Exception: %s", description.get());
    delete failure;
}

void reportUnknownFailure(JNIEnv* env)
{
    // Lives on the stack, as nothing was thrown by pointer here, and reports itself as "Unknown
    // Error".
    QuillmorphException plain;
    plain.report(env);
}
