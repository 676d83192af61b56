// Every native runs its whole body inside this guard, so that every failure reaches its Java caller
// as an exception and the native returns its neutral result.
#pragma once

#include <jni.h>

#include "engine/QuillmorphEngine.h"
#include "engine/QuillmorphException.h"
#include "sdk/ATE.h"

namespace native_guard {

constexpr char kUnknownError[] = "Unknown error";

inline void raiseUnknownError(JNIEnv* env)
{
    if (gEngine) gEngine->throwException(env, kUnknownError);
}

}  // namespace native_guard

// The text engine's wrappers throw ATE::Exception by value, and it is caught that way.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wcatch-value"
template <class Result, class Body>
Result guardNative(JNIEnv* env, Result neutral, Body body)
{
    try {
        return body();
    } catch (QuillmorphException* failure) {
        failure->raiseInJava(env);
        delete failure;
    } catch (ATE::Exception failure) {
        ASErrException converted(failure.error);
        converted.raiseInJava(env);
    } catch (...) {
        native_guard::raiseUnknownError(env);
    }
    return neutral;
}
#pragma GCC diagnostic pop

template <class Body>
void guardNative(JNIEnv* env, Body body)
{
    guardNative(env, 0, [&] {
        body();
        return 0;
    });
}
