// What the value and colour conversions share: the environment they run in, the throwing form's
// check after direct field and array access, local references that go on every path, and the host
// record that a conversion from Java fills.
#pragma once

#include <jni.h>

#include <memory>

#include "engine/ScopedLocalRef.h"

// The environment a conversion runs in: `env`, or the calling thread's when it is null. Throws a
// QuillmorphException when there is no engine or no way into Java.
JNIEnv* conversionEnv(JNIEnv* env);

// When the VM cannot make an array or the plug-in cannot allocate a buffer: raises
// java/lang/OutOfMemoryError without a message, in place of whatever the VM left pending.
[[noreturn]] void throwOutOfMemory(JNIEnv* env);

// Unlike the VM's own test, false for null.
bool isInstanceOf(JNIEnv* env, jobject object, jclass cls);

// The record a conversion fills: the caller's, or a new one that starts as `initial` and passes to the
// caller only when the conversion gets to its end; on a failure it is deleted.
template <class Record>
class ConversionTarget {
public:
    explicit ConversionTarget(Record* given, const Record& initial = Record())
        : given(given), allocated(given ? nullptr : new Record(initial))
    {
    }

    Record* get() const { return given ? given : allocated.get(); }
    Record* operator->() const { return get(); }
    Record& operator*() const { return *get(); }
    // The result for the caller, who owns it when this allocated it.
    Record* release() { return given ? given : allocated.release(); }

private:
    Record* given;
    std::unique_ptr<Record> allocated;
};
