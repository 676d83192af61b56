// Binds every native explicitly, class by class, right after the binding cache is filled.
#include "engine/NativeClasses.h"
#include "engine/QuillmorphEngine.h"
#include "engine/QuillmorphException.h"

void QuillmorphEngine::registerClassNatives(JNIEnv* env, const char* className, const JNINativeMethod* methods,
                                            int count)
{
    jclass cls = findClass(env, className);
    if (!cls) throw new StringException("Cannot register native methods for class %s: Class not found.", className);
    // Asking for its constructors has the VM link the class before its natives are bound.
    env->DeleteLocalRef(callObjectMethod(env, cls, midClassGetConstructors));
    jint result = count > 0 ? env->RegisterNatives(cls, methods, count) : JNI_OK;
    env->DeleteLocalRef(cls);
    if (result != JNI_OK) {
        // The VM's own error names the method it could not bind; print it rather than leave it pending.
        env->ExceptionDescribe();
        env->ExceptionClear();
        throw new StringException("Cannot register native methods for class %s.", className);
    }
}

void QuillmorphEngine::registerAllNatives(JNIEnv* env)
{
#define QM_REGISTER_CLASS(id, className, natives)                          \
    {                                                                      \
        NativeTable table = id##_natives();                                \
        registerClassNatives(env, className, table.methods, table.count); \
    }
    QM_NATIVE_CLASSES(QM_REGISTER_CLASS)
#undef QM_REGISTER_CLASS
}
