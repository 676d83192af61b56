// Java primitive arrays handed to the host: checks that a transfer stays inside the array, raised as
// Java's own exceptions, and the pinned transfer itself.
#pragma once

#include <jni.h>

#include "engine/QuillmorphEngine.h"
#include "engine/QuillmorphException.h"
#include "sdk/ASTypes.h"

// Raises a new Java exception of the class, with the message, as a JThrowableException.
[[noreturn]] void throwJavaException(JNIEnv* env, const char* className, const char* message);

// Refuses, before anything touches the array, a null array (NullPointerException) and a transfer of
// `needed` elements that is negative or does not fit it (ArrayIndexOutOfBoundsException).
void requireArrayElements(JNIEnv* env, jarray array, jlong needed);

// Pins the array, makes the one host call with its elements and releases the array (its elements
// committed back when asked) before the result is looked at. Between the pin and the release there
// is no other call into the VM.
template <class Element, class HostCall>
ASErr withPinnedArray(JNIEnv* env, jarray array, bool commit, HostCall hostCall)
{
    void* elements = env->GetPrimitiveArrayCritical(array, nullptr);
    if (!elements) {
        QuillmorphEngine::throwPendingException(env);
        throw new StringException("Out of memory.");
    }
    ASErr result = hostCall(static_cast<Element*>(elements));
    env->ReleasePrimitiveArrayCritical(array, elements, commit ? 0 : JNI_ABORT);
    return result;
}
