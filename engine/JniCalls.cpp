// The JNI call layer: every call from native code into Java, with the two rules for what happens to
// a Java exception the call leaves pending.
#include <cstdarg>

#include "engine/JniCalls.h"

#include "engine/QuillmorphEngine.h"
#include "engine/QuillmorphException.h"
#include "engine/ScopedLocalRef.h"

JNIEnv* QuillmorphEngine::getEnv()
{
    if (!vm) return nullptr;
    void* env = nullptr;
    if (vm->AttachCurrentThread(&env, nullptr) != JNI_OK) return nullptr;
    return static_cast<JNIEnv*>(env);
}

JNIEnv* QuillmorphEngine::resolveEnv(JNIEnv* env)
{
    if (env) return env;
    env = getEnv();
    // Without an environment there is no way into Java; fail rather than hand on a bad one.
    if (!env) throw new QuillmorphException();
    return env;
}

void QuillmorphEngine::throwPendingException(JNIEnv* env)
{
    jthrowable pending = env->ExceptionOccurred();
    if (!pending) return;
    env->ExceptionClear();
    throw new JThrowableException(pending);
}

void QuillmorphEngine::reportPendingException(JNIEnv* env)
{
    if (!env->ExceptionCheck()) return;
    if (gEngine) {
        gEngine->reportJavaException(env);
    } else {
        env->ExceptionDescribe();
        env->ExceptionClear();
    }
}

jobject QuillmorphEngine::takeGlobalRef(JNIEnv* env, jobject local)
{
    if (!local) return nullptr;
    jobject global = env->NewGlobalRef(local);
    env->DeleteLocalRef(local);
    return global;
}

jclass QuillmorphEngine::findClass(JNIEnv* env, const char* className)
{
    env = resolveEnv(env);
    jclass found = nullptr;
    if (clsLoader) {
        jstring name = env->NewStringUTF(className);
        throwPendingException(env);
        found = static_cast<jclass>(env->CallStaticObjectMethod(clsLoader, midLoaderLoadClass, name));
        env->DeleteLocalRef(name);
        throwPendingException(env);
    }
    if (!found) {
        env->ExceptionClear();
        found = env->FindClass(className);
    }
    throwPendingException(env);
    return found;
}

jclass QuillmorphEngine::loadClass(JNIEnv* env, const char* className)
{
    env = resolveEnv(env);
    jclass local = findClass(env, className);
    return static_cast<jclass>(takeGlobalRef(env, local));
}

jmethodID QuillmorphEngine::getMethodID(JNIEnv* env, jclass cls, const char* name, const char* signature)
{
    env = resolveEnv(env);
    jmethodID method = env->GetMethodID(cls, name, signature);
    throwPendingException(env);
    return method;
}

jmethodID QuillmorphEngine::getStaticMethodID(JNIEnv* env, jclass cls, const char* name, const char* signature)
{
    env = resolveEnv(env);
    jmethodID method = env->GetStaticMethodID(cls, name, signature);
    throwPendingException(env);
    return method;
}

jmethodID QuillmorphEngine::getConstructorID(JNIEnv* env, jclass cls, const char* signature)
{
    return getMethodID(env, cls, "<init>", signature);
}

jfieldID QuillmorphEngine::getFieldID(JNIEnv* env, jclass cls, const char* name, const char* signature)
{
    env = resolveEnv(env);
    jfieldID field = env->GetFieldID(cls, name, signature);
    throwPendingException(env);
    return field;
}

jfieldID QuillmorphEngine::getStaticFieldID(JNIEnv* env, jclass cls, const char* name, const char* signature)
{
    env = resolveEnv(env);
    jfieldID field = env->GetStaticFieldID(cls, name, signature);
    throwPendingException(env);
    return field;
}

jobject QuillmorphEngine::newObject(JNIEnv* env, jclass cls, jmethodID constructor, ...)
{
    env = resolveEnv(env);
    va_list arguments;
    va_start(arguments, constructor);
    jobject object = env->NewObjectV(cls, constructor, arguments);
    va_end(arguments);
    throwPendingException(env);
    return object;
}

void QuillmorphEngine::throwException(JNIEnv* env, const char* message)
{
    env = resolveEnv(env);
    env->ThrowNew(clsQuillmorphException, message);
}

jobject QuillmorphEngine::getObjectField(JNIEnv* env, jobject object, jfieldID field)
{
    env = resolveEnv(env);
    jobject value = env->GetObjectField(object, field);
    throwPendingException(env);
    return value;
}

jint QuillmorphEngine::getIntField(JNIEnv* env, jobject object, jfieldID field)
{
    env = resolveEnv(env);
    jint value = env->GetIntField(object, field);
    throwPendingException(env);
    return value;
}

void QuillmorphEngine::setIntField(JNIEnv* env, jobject object, jfieldID field, jint value)
{
    env = resolveEnv(env);
    env->SetIntField(object, field, value);
    throwPendingException(env);
}

jobject QuillmorphEngine::getStaticObjectField(JNIEnv* env, jclass cls, const char* name, const char* signature)
{
    env = resolveEnv(env);
    jfieldID field = getStaticFieldID(env, cls, name, signature);
    jobject value = env->GetStaticObjectField(cls, field);
    throwPendingException(env);
    return value;
}

namespace {

constexpr char kNullTarget[] = "A method was called on a null object.";

// The VM's calls on a null object or class do not fail: they crash. The throwing form refuses one
// before the call, as Java would, by raising its failure in the caller.
void requireTarget(JNIEnv*, jobject target)
{
    if (!target) throw new StringException(kNullTarget);
}

// The reporting form's callers hold their targets from the binding cache and go on whatever happens.
void anyTarget(JNIEnv*, jobject) {}

}  // namespace

// Each call checks its target as its form says, forwards its arguments to the VM's va_list call,
// then applies its form's rule to what Java left pending.
#define QM_DEFINE_CALL(Result, name, Target, jniCall, check, rule)           \
    Result QuillmorphEngine::name(JNIEnv* env, Target target, jmethodID method, ...) \
    {                                                                         \
        env = resolveEnv(env);                                                \
        check(env, target);                                                   \
        va_list arguments;                                                    \
        va_start(arguments, method);                                          \
        Result result = static_cast<Result>(env->jniCall(target, method, arguments)); \
        va_end(arguments);                                                    \
        rule(env);                                                            \
        return result;                                                        \
    }

#define QM_DEFINE_VOID_CALL(name, Target, jniCall, check, rule)              \
    void QuillmorphEngine::name(JNIEnv* env, Target target, jmethodID method, ...) \
    {                                                                         \
        env = resolveEnv(env);                                                \
        check(env, target);                                                   \
        va_list arguments;                                                    \
        va_start(arguments, method);                                          \
        env->jniCall(target, method, arguments);                              \
        va_end(arguments);                                                    \
        rule(env);                                                            \
    }

QM_DEFINE_VOID_CALL(callVoidMethod, jobject, CallVoidMethodV, requireTarget, throwPendingException)
QM_DEFINE_CALL(jobject, callObjectMethod, jobject, CallObjectMethodV, requireTarget, throwPendingException)
QM_DEFINE_CALL(jboolean, callBooleanMethod, jobject, CallBooleanMethodV, requireTarget, throwPendingException)
QM_DEFINE_CALL(jint, callIntMethod, jobject, CallIntMethodV, requireTarget, throwPendingException)
QM_DEFINE_CALL(jfloat, callFloatMethod, jobject, CallFloatMethodV, requireTarget, throwPendingException)
QM_DEFINE_CALL(jdouble, callDoubleMethod, jobject, CallDoubleMethodV, requireTarget, throwPendingException)
QM_DEFINE_VOID_CALL(callStaticVoidMethod, jclass, CallStaticVoidMethodV, requireTarget, throwPendingException)
QM_DEFINE_CALL(jobject, callStaticObjectMethod, jclass, CallStaticObjectMethodV, requireTarget, throwPendingException)
QM_DEFINE_CALL(jint, callStaticIntMethod, jclass, CallStaticIntMethodV, requireTarget, throwPendingException)

QM_DEFINE_VOID_CALL(callVoidMethodReport, jobject, CallVoidMethodV, anyTarget, reportPendingException)
QM_DEFINE_VOID_CALL(callStaticVoidMethodReport, jclass, CallStaticVoidMethodV, anyTarget, reportPendingException)
QM_DEFINE_CALL(jobject, callStaticObjectMethodReport, jclass, CallStaticObjectMethodV, anyTarget,
               reportPendingException)
QM_DEFINE_CALL(jboolean, callStaticBooleanMethodReport, jclass, CallStaticBooleanMethodV, anyTarget,
               reportPendingException)

#undef QM_DEFINE_CALL
#undef QM_DEFINE_VOID_CALL

void appendToJavaList(JNIEnv* env, jobject list, jobject element)
{
    ScopedLocalRef<jobject> added(env, element);
    if (env->IsInstanceOf(list, gEngine->clsItemList)) {
        ScopedLocalRef<jobject> answer(env, gEngine->callObjectMethod(env, list, gEngine->midItemListAdd, element));
        return;
    }
    gEngine->callBooleanMethod(env, list, gEngine->midCollectionAdd, element);
}

void storeInJavaArray(JNIEnv* env, jobjectArray array, jsize index, jobject element)
{
    ScopedLocalRef<jobject> stored(env, element);
    env->SetObjectArrayElement(array, index, element);
    QuillmorphEngine::throwPendingException(env);
}
