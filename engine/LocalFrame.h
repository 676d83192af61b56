// A JNI local frame for code that runs on the host's thread, which never returns to Java: without
// it, every local reference made there would live as long as the process.
#pragma once

#include <jni.h>

class LocalFrame {
public:
    LocalFrame() = default;
    explicit LocalFrame(JNIEnv* env) { push(env); }
    ~LocalFrame() { pop(); }
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;

    void push(JNIEnv* env)
    {
        if (!env || this->env) return;
        if (env->PushLocalFrame(kCapacity) == JNI_OK)
            this->env = env;
        else
            env->ExceptionClear();  // no frame: the code runs in the enclosing one
    }
    void pop()
    {
        if (env) env->PopLocalFrame(nullptr);
        env = nullptr;
    }

private:
    static constexpr jint kCapacity = 32;
    JNIEnv* env = nullptr;
};
