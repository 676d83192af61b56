// A JNI local reference deleted when it goes out of scope, so that it goes on every path out of a
// native, also when a failure is thrown.
#pragma once

#include <jni.h>

template <class Reference>
class ScopedLocalRef {
public:
    ScopedLocalRef(JNIEnv* env, Reference reference) : env(env), reference(reference) {}
    ~ScopedLocalRef()
    {
        if (reference) env->DeleteLocalRef(reference);
    }
    ScopedLocalRef(const ScopedLocalRef&) = delete;
    ScopedLocalRef& operator=(const ScopedLocalRef&) = delete;

    Reference get() const { return reference; }

private:
    JNIEnv* env;
    Reference reference;
};
