// Host handles cross to Java as 32-bit ints: the host puts a 32-bit id in a handle's bits, so the
// value goes through uint32_t both ways, zero-extended and never sign-extended. This is the one
// place where handles and ints meet.
#pragma once

#include <jni.h>

#include <cstdint>

template <class Handle>
jint toJavaHandle(Handle handle)
{
    return static_cast<jint>(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(handle)));
}

template <class Handle>
Handle fromJavaHandle(jint value)
{
    return reinterpret_cast<Handle>(static_cast<uintptr_t>(static_cast<uint32_t>(value)));
}
