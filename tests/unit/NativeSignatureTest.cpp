// The compile-time check of registration rows: which C++ function types fit which JNI descriptors.
// The refused pairs are static_asserts on the predicate QM_NATIVE uses, so a check that lets one of
// them through fails this file's build.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/NativeClasses.h"
#include "engine/NativeSignature.h"

namespace {

// Checks at compile time that a native function's C++ type fits the JNI descriptor it is
// registered with. Most of the file is static_asserts, so a wrong answer from the check stops the
// build before a test can run. The accepted pairs come first, then the refused ones, grouped by
// the kind of mismatch. Many refused pairs ask for that kind through the two small helpers here,
// because a refusal for the wrong reason would otherwise pass unseen. The one test that runs looks
// at the table row the macro makes from a matching pair.
template <class Function>
constexpr NativeMismatch mismatchOf(std::string_view descriptor)
{
    return checkNativeSignature<Function>(descriptor).mismatch;
}

// Tells which argument did not fit. The count starts at zero after the environment and the
// receiver, so it matches the position in the descriptor.
template <class Function>
constexpr int argumentOf(std::string_view descriptor)
{
    return checkNativeSignature<Function>(descriptor).argument;
}

// Accepted: every primitive letter, every reference kind, static and instance receivers.
static_assert(nativeSignatureMatches<void(JNIEnv*, jobject)>("()V"));
static_assert(nativeSignatureMatches<jint(JNIEnv*, jclass, jint)>("(I)I"), "a static native takes its class");
// The eight primitive letters in one descriptor, each against its own type. J is the long and Z
// the boolean, since L and B are taken by class names and byte.
static_assert(nativeSignatureMatches<jboolean(JNIEnv*, jobject, jboolean, jbyte, jchar, jshort, jint, jlong, jfloat,
                                              jdouble)>("(ZBCSIJFD)Z"));
static_assert(nativeSignatureMatches<jbyte(JNIEnv*, jobject)>("()B"));
static_assert(nativeSignatureMatches<jchar(JNIEnv*, jobject)>("()C"));
static_assert(nativeSignatureMatches<jshort(JNIEnv*, jobject)>("()S"));
static_assert(nativeSignatureMatches<jlong(JNIEnv*, jobject)>("()J"));
static_assert(nativeSignatureMatches<jfloat(JNIEnv*, jobject)>("()F"));
static_assert(nativeSignatureMatches<jdouble(JNIEnv*, jobject)>("()D"));
// String, Class and Throwable have C++ types of their own in JNI, and the check asks for them. The
// fourth class has none and comes as a plain jobject.
static_assert(nativeSignatureMatches<jstring(JNIEnv*, jobject, jstring, jclass, jthrowable, jobject)>(
    "(Ljava/lang/String;Ljava/lang/Class;Ljava/lang/Throwable;Lcom/quillmorph/ai/Item;)Ljava/lang/String;"));
static_assert(nativeSignatureMatches<jobject(JNIEnv*, jobject, jobject)>("(Ljava/lang/Object;)Lcom/quillmorph/ai/Item;"),
              "jobject for any class JNI has no type of its own for");
// Each primitive has its own array type. The last two arguments, an array of float arrays and an
// array of strings, are both arrays of objects and so share jobjectArray.
static_assert(nativeSignatureMatches<jobjectArray(JNIEnv*, jobject, jbooleanArray, jbyteArray, jcharArray, jshortArray,
                                                  jintArray, jlongArray, jfloatArray, jdoubleArray, jobjectArray,
                                                  jobjectArray)>("([Z[B[C[S[I[J[F[D[[F[Ljava/lang/String;)[Lcom/quillmorph/ai/Item;"));
// The int after the int array has to be read as an argument of its own: an array type ends with
// its one element type.
static_assert(nativeSignatureMatches<jbooleanArray(JNIEnv*, jobject, jintArray, jint)>("([II)[Z"));
static_assert(nativeSignatureMatches<void(JNIEnv*, jobject, jint, jobjectArray)>("(I[[F)V"));
static_assert(nativeSignatureMatches<void (*)(JNIEnv*, jobject) noexcept>("()V"), "a function pointer, noexcept");

// A wrong primitive: the slip this check is for (a jdouble where the descriptor says F).
using Invalidate = void(JNIEnv*, jobject, jdouble, jfloat, jfloat, jfloat);
static_assert(!nativeSignatureMatches<Invalidate>("(FFFF)V"));
// Being refused is not enough. The count is right, four against four, so the reason has to be the
// type, and the next line pins it to the first argument.
static_assert(mismatchOf<Invalidate>("(FFFF)V") == NativeMismatch::ParameterType);
static_assert(argumentOf<Invalidate>("(FFFF)V") == 0);
static_assert(argumentOf<void(JNIEnv*, jobject, jint, jint, jfloat)>("(IID)V") == 2, "the argument is named");
// A jint has 32 bits and J stands for 64, so the two sides would not agree on the value passed.
static_assert(!nativeSignatureMatches<void(JNIEnv*, jobject, jint)>("(J)V"));
static_assert(!nativeSignatureMatches<void(JNIEnv*, jobject, int64_t)>("(I)V"));
static_assert(!nativeSignatureMatches<void(JNIEnv*, jobject, bool)>("(Z)V"), "bool is not jboolean");
// Both are eight bits wide, so a comparison of sizes would let this through. The types themselves
// have to be the same.
static_assert(!nativeSignatureMatches<void(JNIEnv*, jobject, jbyte)>("(Z)V"));
// The same with sixteen bits: jshort is signed and jchar is not. The next line tries it the other
// way round.
static_assert(!nativeSignatureMatches<void(JNIEnv*, jobject, jshort)>("(C)V"));
static_assert(!nativeSignatureMatches<void(JNIEnv*, jobject, jchar)>("(S)V"));

// A wrong kind of reference.
static_assert(mismatchOf<void(JNIEnv*, jobject, jobject)>("(Ljava/lang/String;)V") == NativeMismatch::ParameterType,
              "a String is a jstring, not a jobject");
// The reverse slip: any object could arrive here, while the function takes it for a string.
static_assert(!nativeSignatureMatches<void(JNIEnv*, jobject, jstring)>("(Ljava/lang/Object;)V"));
static_assert(!nativeSignatureMatches<void(JNIEnv*, jobject, jobject)>("(Ljava/lang/Class;)V"));
static_assert(!nativeSignatureMatches<void(JNIEnv*, jobject, jintArray)>("([F)V"));
static_assert(!nativeSignatureMatches<void(JNIEnv*, jobject, jobjectArray)>("([I)V"));
static_assert(!nativeSignatureMatches<void(JNIEnv*, jobject, jfloatArray)>("([[F)V"), "an array of arrays holds objects");
// In C++ a jintArray converts to a jobject, but the check wants the exact type and not one that it
// converts to.
static_assert(!nativeSignatureMatches<void(JNIEnv*, jobject, jobject)>("([I)V"));
static_assert(!nativeSignatureMatches<void(JNIEnv*, jobject, jint)>("(Lcom/quillmorph/ai/Item;)V"));

// Without JNIEnv* first, or without a receiver second.
static_assert(mismatchOf<void(jobject)>("()V") == NativeMismatch::NoEnvironment);
// With no parameters at all there is nothing to look at in first place, and the check still has to
// answer with a reason.
static_assert(mismatchOf<void()>("()V") == NativeMismatch::NoEnvironment);
// Both parameters are there but in the wrong order, and the first place is what gets reported.
static_assert(mismatchOf<void(jobject, JNIEnv*)>("()V") == NativeMismatch::NoEnvironment);
static_assert(mismatchOf<void(JNIEnv*)>("()V") == NativeMismatch::NoReceiver);
// A number in second place is not taken for the first argument of the descriptor: the receiver is
// reported as absent.
static_assert(mismatchOf<void(JNIEnv*, jint)>("()V") == NativeMismatch::NoReceiver);
// A jstring is a jobject by inheritance in C++, and is refused as a receiver all the same.
static_assert(mismatchOf<void(JNIEnv*, jstring)>("()V") == NativeMismatch::NoReceiver);

// A wrong result.
static_assert(mismatchOf<jint(JNIEnv*, jobject)>("()Z") == NativeMismatch::ReturnType);
// A mismatch between void and a value counts in both directions, here and on the next line.
static_assert(mismatchOf<void(JNIEnv*, jobject)>("()I") == NativeMismatch::ReturnType);
static_assert(mismatchOf<jint(JNIEnv*, jobject)>("()V") == NativeMismatch::ReturnType);
// Results are held to the same exact types as arguments, so a plain jobject does not stand for a
// String, nor for an array below.
static_assert(mismatchOf<jobject(JNIEnv*, jobject)>("()Ljava/lang/String;") == NativeMismatch::ReturnType);
static_assert(mismatchOf<jobject(JNIEnv*, jobject)>("()[F") == NativeMismatch::ReturnType);

// A wrong number of arguments.
static_assert(mismatchOf<void(JNIEnv*, jobject, jint)>("(II)V") == NativeMismatch::ParameterCount);
// The function may have too many arguments, as here, or too few, as in the cases around it.
// Neither the environment nor the receiver is in the descriptor, so they are left out of the
// count.
static_assert(mismatchOf<void(JNIEnv*, jobject, jint)>("()V") == NativeMismatch::ParameterCount);
static_assert(mismatchOf<void(JNIEnv*, jobject)>("(I)V") == NativeMismatch::ParameterCount);

// Descriptors that are not descriptors.
static_assert(mismatchOf<void(JNIEnv*, jobject)>("") == NativeMismatch::Malformed);
// A result alone, without the parentheses that have to be there even when there are no arguments.
static_assert(mismatchOf<void(JNIEnv*, jobject)>("V") == NativeMismatch::Malformed);
// The argument itself fits, but the list is never closed. The fault in the text is reported and
// not a mismatch of types.
static_assert(mismatchOf<void(JNIEnv*, jobject, jint)>("(I") == NativeMismatch::Malformed);
static_assert(mismatchOf<void(JNIEnv*, jobject)>("()") == NativeMismatch::Malformed);
// Nothing may follow the result, even if what was read up to there is a good descriptor.
static_assert(mismatchOf<void(JNIEnv*, jobject)>("()VV") == NativeMismatch::Malformed);
static_assert(mismatchOf<void(JNIEnv*, jobject, jint)>("(Q)V") == NativeMismatch::Malformed);
// V is a letter the check knows, but it is good for a result and not for an argument.
static_assert(mismatchOf<void(JNIEnv*, jobject, jint)>("(V)V") == NativeMismatch::Malformed);
static_assert(mismatchOf<void(JNIEnv*, jobject, jstring)>("(Ljava.lang.String;)V") == NativeMismatch::Malformed,
              "class names take slashes");
// A class name runs up to its semicolon. Without one, the closing parenthesis cannot be told from
// the name.
static_assert(mismatchOf<void(JNIEnv*, jobject, jobject)>("(Ljava/lang/Object)V") == NativeMismatch::Malformed);
// The semicolon is there, but the name before it is empty.
static_assert(mismatchOf<void(JNIEnv*, jobject, jobject)>("(L;)V") == NativeMismatch::Malformed);
// A bracket needs an element type after it, and here the list ends instead. V on the next line is
// no element type either.
static_assert(mismatchOf<void(JNIEnv*, jobject, jobjectArray)>("([)V") == NativeMismatch::Malformed);
static_assert(mismatchOf<void(JNIEnv*, jobject, jobjectArray)>("([V)V") == NativeMismatch::Malformed);

// Fits "(I)I": the environment and receiver come first, then one jint in and a jint out. The test
// takes its address and does not call it.
jint twice(JNIEnv*, jobject, jint value) { return 2 * value; }

TEST(NativeSignatureTest, ARowHandsTheVmTheNameTheSignatureAndTheFunctionItself)
{
    // The descriptor has to match the function here too, since the macro uses the same predicate
    // as the asserts above.
    const JNINativeMethod row = QM_NATIVE("twice", "(I)I", twice);
    EXPECT_STREQ(row.name, "twice");
    EXPECT_STREQ(row.signature, "(I)I");
    // The row holds the function's own address, with no wrapper in between, so the VM calls it
    // directly with the types that were checked.
    EXPECT_EQ(row.fnPtr, reinterpret_cast<void*>(&twice));
}

}  // namespace
