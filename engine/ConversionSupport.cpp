/*
 * Gives conversions a usable environment or a C++ exception, and puts the memory failure and the
 * null-tolerant class test in one place.
 */
#include "engine/ConversionSupport.h"

#include "engine/QuillmorphEngine.h"
#include "engine/QuillmorphException.h"

JNIEnv* conversionEnv(JNIEnv* env)
{
    // Checked first, because the fallback below goes through the engine.
    if (!gEngine) throw new QuillmorphException();
    if (!env) env = gEngine->getEnv();
    if (!env) throw new QuillmorphException();
    return env;
}

void throwOutOfMemory(JNIEnv* env)
{
    env->ExceptionClear();
    throw new JThrowableClassException(gEngine->clsOutOfMemoryError);
}

bool isInstanceOf(JNIEnv* env, jobject object, jclass cls) { return object && env->IsInstanceOf(object, cls); }
