// How tests call natives: one call of a Java method, made as Java code makes it, with the exception
// it left pending taken and cleared.
//
// The receiver decides the form, and only its type does: a jclass calls a static method of that
// class, any other object calls an instance method through the object's own class (so a native of
// a superclass is found from a wrapper of a subclass). To call an instance method of
// java.lang.Class itself, pass the class as a jobject.
//
// The arguments are checked against the descriptor and passed as jvalues: a wrong count, an object
// where the descriptor wants a number, or the other way round, fails the test and the call is not
// made, instead of handing the native whatever a variadic call would read. The result type is
// checked against the descriptor's too, so a test that reads an int from a native answering a
// float is told so.
#pragma once

#include <gtest/gtest.h>
#include <jni.h>

#include <cstddef>
#include <string>
#include <type_traits>

// The pending exception: its class name and message, or empty texts when there is none.
struct PendingJavaException {
    std::string className;
    std::string message;
};

// Takes and clears the pending exception.
PendingJavaException takePendingException(JNIEnv* env);

// What one call answered and what it left pending.
template <class Value>
struct NativeResult {
    Value value{};
    PendingJavaException thrown;
    bool threw() const { return !thrown.className.empty(); }
};

template <>
struct NativeResult<void> {
    PendingJavaException thrown;
    bool threw() const { return !thrown.className.empty(); }
};

// The letters of a JNI method descriptor: one per parameter ('L' for any object, '[' for any array)
// and the result's; false for a descriptor that does not parse.
struct DescriptorLetters {
    std::string parameters;
    char result = 'V';
};
bool readDescriptor(const char* descriptor, DescriptorLetters* letters);

// The calls themselves, on arguments already made jvalues; the result stays in the jvalue member
// of the descriptor's result letter. A method that cannot be found fails the test, and its
// NoSuchMethodError is what the result holds.
NativeResult<jvalue> callNativeA(JNIEnv* env, jclass cls, const char* name, const char* descriptor,
                                 const jvalue* arguments);
NativeResult<jvalue> callNativeA(JNIEnv* env, jobject receiver, const char* name, const char* descriptor,
                                 const jvalue* arguments);

// Whether the class declares or inherits a static method of that name and descriptor; nothing
// stays pending.
bool hasStaticMethod(JNIEnv* env, jclass cls, const char* name, const char* descriptor);

namespace native_call_detail {

// One argument into the jvalue its descriptor letter names; false when they do not fit.
template <class Argument>
bool toJavaValue(char letter, Argument argument, jvalue* value)
{
    if constexpr (std::is_same<Argument, std::nullptr_t>::value) {
        value->l = nullptr;
        return letter == 'L' || letter == '[';
    } else if constexpr (std::is_pointer<Argument>::value) {
        static_assert(std::is_convertible<Argument, jobject>::value, "an object argument must be a JNI reference");
        value->l = argument;
        return letter == 'L' || letter == '[';
    } else if constexpr (std::is_enum<Argument>::value) {
        return toJavaValue(letter, static_cast<std::underlying_type_t<Argument>>(argument), value);
    } else {
        static_assert(std::is_arithmetic<Argument>::value, "a primitive argument must be a number or a boolean");
        switch (letter) {
        case 'Z': value->z = argument ? JNI_TRUE : JNI_FALSE; return true;
        case 'B': value->b = static_cast<jbyte>(argument); return true;
        case 'C': value->c = static_cast<jchar>(argument); return true;
        case 'S': value->s = static_cast<jshort>(argument); return true;
        case 'I': value->i = static_cast<jint>(argument); return true;
        case 'J': value->j = static_cast<jlong>(argument); return true;
        case 'F': value->f = static_cast<jfloat>(argument); return true;
        case 'D': value->d = static_cast<jdouble>(argument); return true;
        default: return false;
        }
    }
}

// The descriptor letters a result type can be read from.
template <class Value>
bool answers(char letter)
{
    if constexpr (std::is_void<Value>::value) return letter == 'V';
    else if constexpr (std::is_same<Value, jboolean>::value || std::is_same<Value, bool>::value) return letter == 'Z';
    else if constexpr (std::is_same<Value, jbyte>::value) return letter == 'B';
    else if constexpr (std::is_same<Value, jchar>::value) return letter == 'C';
    else if constexpr (std::is_same<Value, jshort>::value) return letter == 'S';
    else if constexpr (std::is_same<Value, jint>::value) return letter == 'I';
    else if constexpr (std::is_same<Value, jlong>::value) return letter == 'J';
    else if constexpr (std::is_same<Value, jfloat>::value) return letter == 'F';
    else if constexpr (std::is_same<Value, jdouble>::value) return letter == 'D';
    else if constexpr (std::is_same<Value, jobject>::value) return letter == 'L' || letter == '[';
    else if constexpr (std::is_convertible<Value, jarray>::value) return letter == '[';
    else {
        static_assert(std::is_convertible<Value, jobject>::value, "a result must be a JNI type");
        return letter == 'L';
    }
}

template <class Value>
Value fromJavaValue(const jvalue& value)
{
    if constexpr (std::is_same<Value, jboolean>::value) return value.z;
    else if constexpr (std::is_same<Value, bool>::value) return value.z != JNI_FALSE;
    else if constexpr (std::is_same<Value, jbyte>::value) return value.b;
    else if constexpr (std::is_same<Value, jchar>::value) return value.c;
    else if constexpr (std::is_same<Value, jshort>::value) return value.s;
    else if constexpr (std::is_same<Value, jint>::value) return value.i;
    else if constexpr (std::is_same<Value, jlong>::value) return value.j;
    else if constexpr (std::is_same<Value, jfloat>::value) return value.f;
    else if constexpr (std::is_same<Value, jdouble>::value) return value.d;
    else return static_cast<Value>(value.l);
}

template <class Value, class Receiver, class... Arguments>
NativeResult<Value> call(JNIEnv* env, Receiver receiver, const char* name, const char* descriptor,
                         Arguments... arguments)
{
    const std::string method = std::string(name) + descriptor;
    NativeResult<Value> result;
    DescriptorLetters letters;
    if (!readDescriptor(descriptor, &letters)) {
        ADD_FAILURE() << method << ": the descriptor does not parse";
        return result;
    }
    if (!answers<Value>(letters.result)) ADD_FAILURE() << method << ": the result is read as another type";
    if (letters.parameters.size() != sizeof...(Arguments)) {
        ADD_FAILURE() << method << ": " << sizeof...(Arguments) << " arguments for " << letters.parameters.size()
                      << " parameters";
        return result;  // JNI would read past the arguments
    }
    // One more slot than arguments, so that a call without any still has an array.
    jvalue values[sizeof...(Arguments) + 1] = {};
    size_t index = 0;
    bool fit = true;
    [[maybe_unused]] auto put = [&](auto argument) {
        if (!toJavaValue(letters.parameters[index], argument, &values[index])) {
            ADD_FAILURE() << method << ": argument " << index + 1 << " does not fit its parameter '"
                          << letters.parameters[index] << "'";
            fit = false;
        }
        ++index;
    };
    (put(arguments), ...);
    if (!fit) return result;
    NativeResult<jvalue> raw = callNativeA(env, receiver, name, descriptor, values);
    result.thrown = raw.thrown;
    if constexpr (!std::is_void<Value>::value) result.value = fromJavaValue<Value>(raw.value);
    return result;
}

}  // namespace native_call_detail

// A static method of the class: callNative<jint>(env, segmentListClass, "nativeCount", "(I)I", handle).
template <class Value, class... Arguments>
NativeResult<Value> callNative(JNIEnv* env, jclass cls, const char* name, const char* descriptor,
                               Arguments... arguments)
{
    return native_call_detail::call<Value>(env, cls, name, descriptor, arguments...);
}

// An instance method of the receiver: callNative<jobject>(env, item, "getParent", "()Lcom/quillmorph/ai/Item;").
template <class Value, class... Arguments>
NativeResult<Value> callNative(JNIEnv* env, jobject receiver, const char* name, const char* descriptor,
                               Arguments... arguments)
{
    return native_call_detail::call<Value>(env, receiver, name, descriptor, arguments...);
}
