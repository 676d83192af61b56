// A registration row pairs a hand-typed JNI descriptor with a C++ function cast to void*, and the VM
// trusts the pair: a jdouble parameter where the descriptor says F compiles, registers, and reads
// garbage. QM_NATIVE (engine/NativeClasses.h) checks every row against the function's type here, at
// compile time, so a slip in a descriptor or a parameter list fails the build.
//
// What fits what:
// - the first parameter is JNIEnv*, the second jobject (an instance native) or jclass (a static one);
//   which of the two the Java method is, the descriptor does not say;
// - Z B C S I J F D V are exactly jboolean jbyte jchar jshort jint jlong jfloat jdouble void (bool,
//   int32_t for J or double for F do not pass);
// - a class is jstring for java/lang/String, jclass for java/lang/Class, jthrowable for
//   java/lang/Throwable, and jobject for every other class;
// - an array of a primitive is its own array type ([I is jintArray), any other array (of objects,
//   of arrays) is jobjectArray.
// Each descriptor field has one C++ type. jobject is refused where JNI has a narrower type (a String,
// a Class, an array): a body that takes jobject for them casts before it can use them, and a cast is
// where a swapped argument would slip through again.
#pragma once

#include <jni.h>

#include <cstddef>
#include <string_view>
#include <type_traits>

enum class NativeMismatch {
    None,            // the function fits the descriptor
    Malformed,       // the descriptor is not a method descriptor
    NoEnvironment,   // the first parameter is not JNIEnv*
    NoReceiver,      // the second parameter is neither jobject nor jclass
    ParameterCount,  // the function takes more or fewer arguments than the descriptor lists
    ParameterType,   // an argument's type is not the one its descriptor field asks for
    ReturnType,      // the function's result is not the one the descriptor asks for
};

struct NativeCheck {
    NativeMismatch mismatch;
    int argument;  // for ParameterType, which Java argument (from 0); otherwise -1
};

namespace native_signature {

// The types a native's C++ signature is made of: one per kind of descriptor field, and JNIEnv*.
enum class JniType {
    Unknown,
    Environment,
    Void,
    Boolean,
    Byte,
    Char,
    Short,
    Int,
    Long,
    Float,
    Double,
    Object,
    String,
    Class,
    Throwable,
    BooleanArray,
    ByteArray,
    CharArray,
    ShortArray,
    IntArray,
    LongArray,
    FloatArray,
    DoubleArray,
    ObjectArray,
};

template <class T>
constexpr JniType jniTypeOf()
{
    if constexpr (std::is_same_v<T, JNIEnv*>) return JniType::Environment;
    else if constexpr (std::is_same_v<T, void>) return JniType::Void;
    else if constexpr (std::is_same_v<T, jboolean>) return JniType::Boolean;
    else if constexpr (std::is_same_v<T, jbyte>) return JniType::Byte;
    else if constexpr (std::is_same_v<T, jchar>) return JniType::Char;
    else if constexpr (std::is_same_v<T, jshort>) return JniType::Short;
    else if constexpr (std::is_same_v<T, jint>) return JniType::Int;
    else if constexpr (std::is_same_v<T, jlong>) return JniType::Long;
    else if constexpr (std::is_same_v<T, jfloat>) return JniType::Float;
    else if constexpr (std::is_same_v<T, jdouble>) return JniType::Double;
    else if constexpr (std::is_same_v<T, jobject>) return JniType::Object;
    else if constexpr (std::is_same_v<T, jstring>) return JniType::String;
    else if constexpr (std::is_same_v<T, jclass>) return JniType::Class;
    else if constexpr (std::is_same_v<T, jthrowable>) return JniType::Throwable;
    else if constexpr (std::is_same_v<T, jbooleanArray>) return JniType::BooleanArray;
    else if constexpr (std::is_same_v<T, jbyteArray>) return JniType::ByteArray;
    else if constexpr (std::is_same_v<T, jcharArray>) return JniType::CharArray;
    else if constexpr (std::is_same_v<T, jshortArray>) return JniType::ShortArray;
    else if constexpr (std::is_same_v<T, jintArray>) return JniType::IntArray;
    else if constexpr (std::is_same_v<T, jlongArray>) return JniType::LongArray;
    else if constexpr (std::is_same_v<T, jfloatArray>) return JniType::FloatArray;
    else if constexpr (std::is_same_v<T, jdoubleArray>) return JniType::DoubleArray;
    else if constexpr (std::is_same_v<T, jobjectArray>) return JniType::ObjectArray;
    else return JniType::Unknown;
}

constexpr JniType primitiveType(char letter)
{
    switch (letter) {
    case 'V': return JniType::Void;
    case 'Z': return JniType::Boolean;
    case 'B': return JniType::Byte;
    case 'C': return JniType::Char;
    case 'S': return JniType::Short;
    case 'I': return JniType::Int;
    case 'J': return JniType::Long;
    case 'F': return JniType::Float;
    case 'D': return JniType::Double;
    default: return JniType::Unknown;
    }
}

constexpr JniType primitiveArrayType(char letter)
{
    switch (letter) {
    case 'Z': return JniType::BooleanArray;
    case 'B': return JniType::ByteArray;
    case 'C': return JniType::CharArray;
    case 'S': return JniType::ShortArray;
    case 'I': return JniType::IntArray;
    case 'J': return JniType::LongArray;
    case 'F': return JniType::FloatArray;
    case 'D': return JniType::DoubleArray;
    default: return JniType::Unknown;
    }
}

// A class name as descriptors spell it: slashes between its parts, never dots.
constexpr JniType classType(std::string_view name)
{
    if (name.empty() || name.find('.') != std::string_view::npos || name.find('(') != std::string_view::npos)
        return JniType::Unknown;
    if (name == "java/lang/String") return JniType::String;
    if (name == "java/lang/Class") return JniType::Class;
    if (name == "java/lang/Throwable") return JniType::Throwable;
    return JniType::Object;
}

// One field of a descriptor, and where the next one starts.
struct Field {
    JniType type;
    std::size_t end;
};

constexpr Field readField(std::string_view descriptor, std::size_t at)
{
    if (at >= descriptor.size()) return {JniType::Unknown, at};
    char letter = descriptor[at];
    if (letter == 'L') {
        std::size_t semicolon = descriptor.find(';', at);
        if (semicolon == std::string_view::npos) return {JniType::Unknown, at};
        return {classType(descriptor.substr(at + 1, semicolon - at - 1)), semicolon + 1};
    }
    if (letter == '[') {
        Field element = readField(descriptor, at + 1);
        if (element.type == JniType::Unknown || element.type == JniType::Void) return {JniType::Unknown, at};
        JniType primitiveArray = primitiveArrayType(descriptor[at + 1]);
        return {primitiveArray != JniType::Unknown ? primitiveArray : JniType::ObjectArray, element.end};
    }
    return {primitiveType(letter), at + 1};
}

template <class Result, class... Parameters>
constexpr NativeCheck check(std::string_view descriptor)
{
    // One more than there are parameters, so that a function of none still has an array.
    constexpr JniType parameters[] = {jniTypeOf<Parameters>()..., JniType::Unknown};
    constexpr std::size_t count = sizeof...(Parameters);
    constexpr std::size_t kLeading = 2;  // JNIEnv* and the receiver
    if (count < 1 || parameters[0] != JniType::Environment) return {NativeMismatch::NoEnvironment, -1};
    if (count < 2 || (parameters[1] != JniType::Object && parameters[1] != JniType::Class))
        return {NativeMismatch::NoReceiver, -1};
    if (descriptor.empty() || descriptor[0] != '(') return {NativeMismatch::Malformed, -1};
    std::size_t at = 1;
    std::size_t parameter = kLeading;
    while (at < descriptor.size() && descriptor[at] != ')') {
        Field field = readField(descriptor, at);
        if (field.type == JniType::Unknown || field.type == JniType::Void) return {NativeMismatch::Malformed, -1};
        if (parameter == count) return {NativeMismatch::ParameterCount, -1};
        if (field.type != parameters[parameter])
            return {NativeMismatch::ParameterType, static_cast<int>(parameter - kLeading)};
        at = field.end;
        ++parameter;
    }
    if (at == descriptor.size()) return {NativeMismatch::Malformed, -1};
    Field result = readField(descriptor, at + 1);
    if (result.type == JniType::Unknown || result.end != descriptor.size()) return {NativeMismatch::Malformed, -1};
    if (parameter != count) return {NativeMismatch::ParameterCount, -1};
    if (result.type != jniTypeOf<Result>()) return {NativeMismatch::ReturnType, -1};
    return {NativeMismatch::None, -1};
}

template <class Function>
struct FunctionTypes {
    static_assert(std::is_pointer_v<Function>, "a native is a function");
};

template <class Result, class... Parameters>
struct FunctionTypes<Result (*)(Parameters...)> {
    static constexpr NativeCheck check(std::string_view descriptor)
    {
        return native_signature::check<Result, Parameters...>(descriptor);
    }
};

template <class Result, class... Parameters>
struct FunctionTypes<Result (*)(Parameters...) noexcept> : FunctionTypes<Result (*)(Parameters...)> {};

}  // namespace native_signature

// How a function (its pointer type) fits a descriptor.
template <class Function>
constexpr NativeCheck checkNativeSignature(std::string_view descriptor)
{
    return native_signature::FunctionTypes<std::decay_t<Function>>::check(descriptor);
}

template <class Function>
constexpr bool nativeSignatureMatches(std::string_view descriptor)
{
    return checkNativeSignature<Function>(descriptor).mismatch == NativeMismatch::None;
}

// The function as the VM takes it, once it fits. A refused row names the mismatch and, for a
// parameter, the Java argument in the instantiation the compiler reports
// (checkedNativeFunction<NativeMismatch::ParameterType, 2, ...>).
template <NativeMismatch mismatch, int argument, class Function>
void* checkedNativeFunction(Function function)
{
    static_assert(mismatch != NativeMismatch::Malformed, "QM_NATIVE: the descriptor is not a method descriptor");
    static_assert(mismatch != NativeMismatch::NoEnvironment, "QM_NATIVE: a native's first parameter is JNIEnv*");
    static_assert(mismatch != NativeMismatch::NoReceiver, "QM_NATIVE: a native's second parameter is jobject or jclass");
    static_assert(mismatch != NativeMismatch::ParameterCount,
                  "QM_NATIVE: the function takes more or fewer arguments than the descriptor lists");
    static_assert(mismatch != NativeMismatch::ParameterType,
                  "QM_NATIVE: an argument's C++ type is not the descriptor's (the instantiation names the argument)");
    static_assert(mismatch != NativeMismatch::ReturnType, "QM_NATIVE: the function's result is not the descriptor's");
    return reinterpret_cast<void*>(function);
}
