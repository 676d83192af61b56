// The JNI call layer: every call from native code into Java, with the two rules for what happens to
// a Java exception the call leaves pending.
#include <cstdarg>

#include "engine/JniCalls.h"

#include "engine/ArrayAccess.h"
#include "engine/QuillmorphEngine.h"
#include "engine/QuillmorphException.h"
#include "engine/ScopedLocalRef.h"

// Wraps JNI so that a missing environment becomes a C++ exception and a Java exception is dealt
// with right after the call that raised it. Callers may pass a null environment to the lookup,
// field and call methods: resolveEnv then attaches the current thread through the shared vm, which
// must exist by then. After the JNI call, throwPendingException turns a Java exception into a
// thrown JThrowableException, while the reporting forms pass it to reportPendingException and
// carry on. Class lookups go through the Java loader once clsLoader is set, and otherwise straight
// to the VM.
JNIEnv* QuillmorphEngine::getEnv()
{
    if (!vm) return nullptr;
    void* env = nullptr;
    if (vm->AttachCurrentThread(&env, nullptr) != JNI_OK) return nullptr;
    return static_cast<JNIEnv*>(env);
}

// A non-null environment is returned as it is. It must belong to the calling thread, since JNI
// environments are valid only on their own thread.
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
    // Cleared before the C++ exception is built, because few JNI functions may be called while a
    // Java exception is pending. The throwable itself stays reachable through the local reference.
    env->ExceptionClear();
    throw new JThrowableException(pending);
}

void QuillmorphEngine::reportPendingException(JNIEnv* env)
{
    if (!env->ExceptionCheck()) return;
    // Without an engine there is nobody to report to, so the VM prints the exception and it is
    // dropped. On both paths the caller goes on.
    if (gEngine) {
        gEngine->reportJavaException(env);
    } else {
        env->ExceptionDescribe();
        env->ExceptionClear();
    }
}

// Uses up the local reference: the caller must not touch it afterwards and owns the global one
// returned. Null passes through as null.
jobject QuillmorphEngine::takeGlobalRef(JNIEnv* env, jobject local)
{
    if (!local) return nullptr;
    jobject global = env->NewGlobalRef(local);
    env->DeleteLocalRef(local);
    return global;
}

// Returns a local reference. The VM's own FindClass is tried when there is no loader yet or when
// the loader answers null; an exception from the loader is thrown instead and ends the search.
jclass QuillmorphEngine::findClass(JNIEnv* env, const char* className)
{
    env = resolveEnv(env);
    jclass found = nullptr;
    if (clsLoader) {
        jstring name = env->NewStringUTF(className);
        throwPendingException(env);
        found = static_cast<jclass>(env->CallStaticObjectMethod(clsLoader, midLoaderLoadClass, name));
        // Deleting a local reference is allowed while an exception is pending, so the name is
        // released before the next line may throw.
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

// Like findClass, but the result is a global reference that the caller must delete. A class that
// is not found throws before the conversion.
jclass QuillmorphEngine::loadClass(JNIEnv* env, const char* className)
{
    env = resolveEnv(env);
    jclass local = findClass(env, className);
    return static_cast<jclass>(takeGlobalRef(env, local));
}

// Does not return null for a missing method: the VM raises NoSuchMethodError, which leaves here as
// a C++ exception. The ID holds only while the class stays loaded.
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

// JNI looks constructors up under the name "<init>", with a signature that returns void, such as
// "(I)V" for one that takes an int.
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

// The arguments after the constructor are not checked against its signature, so their number and
// types must match it exactly: a jint passed where a jlong is expected is read wrongly.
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

// Only leaves the exception pending; the C++ code runs on. Java sees it when the native method
// returns, so the caller should return without making further JNI calls.
void QuillmorphEngine::throwException(JNIEnv* env, const char* message)
{
    env = resolveEnv(env);
    env->ThrowNew(clsQuillmorphException, message);
}

// Gives a new local reference, or null when the field holds null.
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

// Looks the field up by name on each call and keeps no ID. A missing field throws in the lookup,
// so the read below gets a valid ID.
jobject QuillmorphEngine::getStaticObjectField(JNIEnv* env, jclass cls, const char* name, const char* signature)
{
    env = resolveEnv(env);
    jfieldID field = getStaticFieldID(env, cls, name, signature);
    jobject value = env->GetStaticObjectField(cls, field);
    throwPendingException(env);
    return value;
}

namespace {

// The VM does not check the object of a call: a null one would crash it rather than raise Java's
// exception. The throwing form refuses it before the call, as Java would.
void refuseNullTarget(JNIEnv* env, jobject target)
{
    if (!target) throwJavaException(env, "java/lang/NullPointerException", "The object of the call is null.");
}

// The reporting form goes on whatever happens; its callers hand it objects they hold.
void acceptTarget(JNIEnv*, jobject) {}

}  // namespace

// Each call checks its object or class as its form does, forwards its arguments to the VM's va_list
// call, then applies its form's rule to what Java left pending.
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

// A separate macro because a void call has no result to store and return. Check and rule are names
// of functions pasted into the body, so one macro serves both forms. The list is closed with
// va_end before the rule runs, since the rule may throw.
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

// The throwing form.
QM_DEFINE_VOID_CALL(callVoidMethod, jobject, CallVoidMethodV, refuseNullTarget, throwPendingException)
QM_DEFINE_CALL(jobject, callObjectMethod, jobject, CallObjectMethodV, refuseNullTarget, throwPendingException)
QM_DEFINE_CALL(jboolean, callBooleanMethod, jobject, CallBooleanMethodV, refuseNullTarget, throwPendingException)
QM_DEFINE_CALL(jint, callIntMethod, jobject, CallIntMethodV, refuseNullTarget, throwPendingException)
QM_DEFINE_CALL(jfloat, callFloatMethod, jobject, CallFloatMethodV, refuseNullTarget, throwPendingException)
QM_DEFINE_CALL(jdouble, callDoubleMethod, jobject, CallDoubleMethodV, refuseNullTarget, throwPendingException)
QM_DEFINE_VOID_CALL(callStaticVoidMethod, jclass, CallStaticVoidMethodV, refuseNullTarget, throwPendingException)
QM_DEFINE_CALL(jobject, callStaticObjectMethod, jclass, CallStaticObjectMethodV, refuseNullTarget,
               throwPendingException)
QM_DEFINE_CALL(jint, callStaticIntMethod, jclass, CallStaticIntMethodV, refuseNullTarget, throwPendingException)

// The reporting form.
QM_DEFINE_VOID_CALL(callVoidMethodReport, jobject, CallVoidMethodV, acceptTarget, reportPendingException)
QM_DEFINE_VOID_CALL(callStaticVoidMethodReport, jclass, CallStaticVoidMethodV, acceptTarget, reportPendingException)
QM_DEFINE_CALL(jobject, callStaticObjectMethodReport, jclass, CallStaticObjectMethodV, acceptTarget,
               reportPendingException)
QM_DEFINE_CALL(jboolean, callStaticBooleanMethodReport, jclass, CallStaticBooleanMethodV, acceptTarget,
               reportPendingException)

#undef QM_DEFINE_CALL
#undef QM_DEFINE_VOID_CALL

void appendToJavaList(JNIEnv* env, jobject list, jobject element)
{
    ScopedLocalRef<jobject> added(env, element);
    if (env->IsInstanceOf(list, gEngine->clsItemList)) {
        // An ItemList's add returns an object, unlike the boolean of a Collection, and that answer
        // is one more local reference to release.
        ScopedLocalRef<jobject> answer(env, gEngine->callObjectMethod(env, list, gEngine->midItemListAdd, element));
        return;
    }
    // The boolean is ignored, so a set that already holds the element stays unchanged without an
    // error.
    gEngine->callBooleanMethod(env, list, gEngine->midCollectionAdd, element);
}

void storeInJavaArray(JNIEnv* env, jobjectArray array, jsize index, jobject element)
{
    ScopedLocalRef<jobject> stored(env, element);
    // Java's checks apply: index 3 in an array of length 3, or an element of the wrong type,
    // leaves an exception pending for the next line to throw.
    env->SetObjectArrayElement(array, index, element);
    QuillmorphEngine::throwPendingException(env);
}
