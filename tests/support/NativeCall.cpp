/*
 * Calls a Java method by name and descriptor and returns its value together with the exception it
 * left pending. Both callNativeA overloads parse the descriptor for its result letter, look the
 * method up, let that letter choose the JNI call and then take the exception, so that nothing
 * stays pending for the next call. They do not match the arguments against the descriptor: the
 * callNative templates do that first, and a direct caller must supply one fitting jvalue per
 * parameter.
 */
#include "tests/support/NativeCall.h"

#include "tests/support/JavaAccess.h"

namespace {

// A lookup that fails leaves its NoSuchMethodError pending; the test is told, and the error is the
// call's result.
NativeResult<jvalue> notFound(JNIEnv* env, const char* form, const char* name, const char* descriptor)
{
    NativeResult<jvalue> result;
    result.thrown = takePendingException(env);
    ADD_FAILURE() << "no " << form << " method " << name << descriptor;
    return result;
}

// JNI has one function per result type, so the letter picks both the call and the union member it
// fills; 'L' and '[' share the default because both answer a reference. The value means nothing
// when the method threw.
jvalue invokeStatic(JNIEnv* env, jclass cls, jmethodID method, char letter, const jvalue* arguments)
{
    jvalue value{};
    switch (letter) {
    case 'V': env->CallStaticVoidMethodA(cls, method, arguments); break;
    case 'Z': value.z = env->CallStaticBooleanMethodA(cls, method, arguments); break;
    case 'B': value.b = env->CallStaticByteMethodA(cls, method, arguments); break;
    case 'C': value.c = env->CallStaticCharMethodA(cls, method, arguments); break;
    case 'S': value.s = env->CallStaticShortMethodA(cls, method, arguments); break;
    case 'I': value.i = env->CallStaticIntMethodA(cls, method, arguments); break;
    case 'J': value.j = env->CallStaticLongMethodA(cls, method, arguments); break;
    case 'F': value.f = env->CallStaticFloatMethodA(cls, method, arguments); break;
    case 'D': value.d = env->CallStaticDoubleMethodA(cls, method, arguments); break;
    default: value.l = env->CallStaticObjectMethodA(cls, method, arguments); break;
    }
    return value;
}

jvalue invokeVirtual(JNIEnv* env, jobject receiver, jmethodID method, char letter, const jvalue* arguments)
{
    jvalue value{};
    switch (letter) {
    case 'V': env->CallVoidMethodA(receiver, method, arguments); break;
    case 'Z': value.z = env->CallBooleanMethodA(receiver, method, arguments); break;
    case 'B': value.b = env->CallByteMethodA(receiver, method, arguments); break;
    case 'C': value.c = env->CallCharMethodA(receiver, method, arguments); break;
    case 'S': value.s = env->CallShortMethodA(receiver, method, arguments); break;
    case 'I': value.i = env->CallIntMethodA(receiver, method, arguments); break;
    case 'J': value.j = env->CallLongMethodA(receiver, method, arguments); break;
    case 'F': value.f = env->CallFloatMethodA(receiver, method, arguments); break;
    case 'D': value.d = env->CallDoubleMethodA(receiver, method, arguments); break;
    default: value.l = env->CallObjectMethodA(receiver, method, arguments); break;
    }
    return value;
}

}  // namespace

PendingJavaException takePendingException(JNIEnv* env)
{
    jthrowable pending = env->ExceptionOccurred();
    if (!pending) return {};
    // Cleared first, because FindClass and method calls may not be made while an exception is
    // pending.
    env->ExceptionClear();
    jclass throwable = env->FindClass("java/lang/Throwable");
    auto message = static_cast<jstring>(
        env->CallObjectMethod(pending, env->GetMethodID(throwable, "getMessage", "()Ljava/lang/String;")));
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        ADD_FAILURE() << "the pending exception's getMessage threw";
    }
    PendingJavaException taken{javaClassName(env, pending), javaText(env, message)};
    // The texts are C++ copies by now. A native thread that does not return to Java would keep
    // these references until it detaches, so they are dropped here; the message is null for an
    // exception created without one.
    for (jobject local : {static_cast<jobject>(pending), static_cast<jobject>(throwable), static_cast<jobject>(message)})
        if (local) env->DeleteLocalRef(local);
    return taken;
}

bool readDescriptor(const char* descriptor, DescriptorLetters* letters)
{
    const std::string text = descriptor ? descriptor : "";
    letters->parameters.clear();
    if (text.empty() || text[0] != '(') return false;
    size_t at = 1;
    while (at < text.size() && text[at] != ')') {
        // "(I[[JLjava/lang/String;)V" gives the parameters "I[L" and the result 'V': brackets are
        // skipped and only remembered in isArray, and a class name is jumped over to its
        // semicolon, which then stands for 'L'.
        const bool isArray = text[at] == '[';
        while (at < text.size() && text[at] == '[') ++at;
        if (at < text.size() && text[at] == 'L') at = text.find(';', at);
        // A class name without a semicolon sets the position to npos and ends here, as do brackets
        // without an element type.
        if (at >= text.size()) return false;
        letters->parameters.push_back(isArray ? '[' : text[at] == ';' ? 'L' : text[at]);
        ++at;
    }
    if (at + 1 >= text.size()) return false;
    letters->result = text[at + 1] == '[' ? '[' : text[at + 1];
    return true;
}

NativeResult<jvalue> callNativeA(JNIEnv* env, jclass cls, const char* name, const char* descriptor,
                                 const jvalue* arguments)
{
    DescriptorLetters letters;
    readDescriptor(descriptor, &letters);
    jmethodID method = cls ? env->GetStaticMethodID(cls, name, descriptor) : nullptr;
    if (!method) return notFound(env, "static", name, descriptor);
    NativeResult<jvalue> result;
    result.value = invokeStatic(env, cls, method, letters.result, arguments);
    result.thrown = takePendingException(env);
    return result;
}

NativeResult<jvalue> callNativeA(JNIEnv* env, jobject receiver, const char* name, const char* descriptor,
                                 const jvalue* arguments)
{
    // GetObjectClass needs an object. The result carries no exception, so threw() is false and
    // only the test failure tells of the null.
    if (!receiver) {
        ADD_FAILURE() << "a null receiver for " << name << descriptor;
        return NativeResult<jvalue>();
    }
    DescriptorLetters letters;
    readDescriptor(descriptor, &letters);
    jclass cls = env->GetObjectClass(receiver);
    jmethodID method = env->GetMethodID(cls, name, descriptor);
    // Allowed even while a failed lookup's error is pending; the method ID stays valid because the
    // receiver keeps its class loaded.
    env->DeleteLocalRef(cls);
    if (!method) return notFound(env, "instance", name, descriptor);
    NativeResult<jvalue> result;
    result.value = invokeVirtual(env, receiver, method, letters.result, arguments);
    result.thrown = takePendingException(env);
    return result;
}

bool hasStaticMethod(JNIEnv* env, jclass cls, const char* name, const char* descriptor)
{
    jmethodID method = env->GetStaticMethodID(cls, name, descriptor);
    // A miss raises NoSuchMethodError, which here simply means no; left pending, it would spoil
    // the caller's next JNI call.
    if (env->ExceptionCheck()) env->ExceptionClear();
    return method != nullptr;
}
