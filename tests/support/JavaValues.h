// Small Java values made and read by tests, each JNI call checked as the plug-in's must be.
#pragma once

#include <gtest/gtest.h>
#include <jni.h>

#include <cstdarg>
#include <string>
#include <vector>

#include "tests/support/JavaAccess.h"
#include "tests/support/NativeCall.h"

// A new object; a Java exception fails the test.
inline jobject newJavaObject(JNIEnv* env, jclass cls, jmethodID constructor, ...)
{
    va_list arguments;
    va_start(arguments, constructor);
    jobject object = env->NewObjectV(cls, constructor, arguments);
    va_end(arguments);
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        ADD_FAILURE() << "the constructor threw";
    }
    return object;
}

// A new object of a core class, through the constructor of the signature.
template <class... Arguments>
jobject newCoreObject(JNIEnv* env, const char* className, const char* signature, Arguments... arguments)
{
    jclass cls = findCoreClass(env, className);
    jobject object = newJavaObject(env, cls, env->GetMethodID(cls, "<init>", signature), arguments...);
    env->DeleteLocalRef(cls);
    return object;
}

inline jstring javaString(JNIEnv* env, const std::u16string& units)
{
    jstring string = env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
    EXPECT_FALSE(env->ExceptionCheck());
    return string;
}

// A Java string's UTF-16 units.
inline std::u16string javaUnits(JNIEnv* env, jstring string)
{
    std::u16string units(static_cast<size_t>(env->GetStringLength(string)), u'\0');
    env->GetStringRegion(string, 0, static_cast<jsize>(units.size()), reinterpret_cast<jchar*>(&units[0]));
    return units;
}

// The double a no-argument method answers.
inline double callDouble(JNIEnv* env, jobject object, const char* method)
{
    jclass cls = env->GetObjectClass(object);
    jmethodID id = env->GetMethodID(cls, method, "()D");
    double value = id ? env->CallDoubleMethod(object, id) : 0;
    EXPECT_FALSE(env->ExceptionCheck()) << method;
    env->DeleteLocalRef(cls);
    return value;
}

inline std::vector<float> floatElements(JNIEnv* env, jfloatArray array)
{
    std::vector<float> values(static_cast<size_t>(env->GetArrayLength(array)));
    env->GetFloatArrayRegion(array, 0, static_cast<jsize>(values.size()), values.data());
    return values;
}

inline jfloatArray javaFloats(JNIEnv* env, const std::vector<float>& values)
{
    jfloatArray array = env->NewFloatArray(static_cast<jsize>(values.size()));
    EXPECT_FALSE(env->ExceptionCheck());
    env->SetFloatArrayRegion(array, 0, static_cast<jsize>(values.size()), values.data());
    return array;
}
