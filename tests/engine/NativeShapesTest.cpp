// The shared shapes of the natives, where no native shows them: an accessor row over a suite of
// the test's own, and the size check of the array shapes.
#include <functional>
#include <string>
#include <vector>

#include "engine/LocalFrame.h"
#include "engine/NativeShapes.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/JavaAccess.h"

namespace {

// A suite with one flag and one number of one object, which records what the natives did.
struct FakeSuite {
    // The two getters differ in shape on purpose: GetFlag returns an error and writes through a
    // pointer, while GetNumber returns the value itself and has no way to report a failure. The
    // rows have to cope with both.
    ASErr (*GetFlag)(AIArtHandle, ASBoolean*);
    ASErr (*SetFlag)(AIArtHandle, ASBoolean);
    int32_t (*GetNumber)(AIArtHandle);
    ASErr (*SetNumber)(AIArtHandle, int32_t);
};

// The state behind kFakeSuite. It is a global because the suite's lambdas become plain function
// pointers, which cannot capture anything.
struct FakeHost {
    ASBoolean flag = 0;
    ASErr error = kNoErr;  // the getter writes the flag all the same
    int32_t number = 0;
    std::vector<Activation> reads;
} fake;

// An arbitrary non-null value that is never dereferenced: the fake suite ignores its object
// argument.
AIArtHandle fakeObject() { return reinterpret_cast<AIArtHandle>(uintptr_t{0x1234}); }

// The lambdas are matched to the members of FakeSuite by position, so both must keep the same
// order.
const FakeSuite kFakeSuite = {
    [](AIArtHandle, ASBoolean* flag) {
        *flag = fake.flag;
        return fake.error;
    },
    [](AIArtHandle, ASBoolean flag) {
        fake.flag = flag;
        return kNoErr;
    },
    [](AIArtHandle) { return fake.number; },
    [](AIArtHandle, int32_t number) {
        fake.number = number;
        return kNoErr;
    },
};
// The family below takes the address of this pointer, not the suite itself; a static object's
// address is a constant, which lets the family and its rows be constexpr.
const FakeSuite* sFakeSuite = &kFakeSuite;

// Stands in for the lookup of a host object from its Java wrapper. It ignores the receiver, so the
// tests can pass null for it, and logs the activation each accessor asks for.
AIArtHandle readFake(JNIEnv*, jobject, Activation activation)
{
    fake.reads.push_back(activation);
    return fakeObject();
}

// The first activation is the one getters read with, the second the one setters use.
constexpr AccessorFamily<FakeSuite, AIArtHandle> kFakes = {&sFakeSuite, readFake, Activation::None,
                                                           Activation::Activate};
constexpr auto kFlag = kFakes.row(&FakeSuite::GetFlag, &FakeSuite::SetFlag);
constexpr auto kOppositeFlag = kFakes.row(&FakeSuite::GetFlag, &FakeSuite::SetFlag, Sense::Opposite);
constexpr auto kNumber = kFakes.row(&FakeSuite::GetNumber, &FakeSuite::SetNumber);

class NativeShapesTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // The state is global and would otherwise carry over from the test before.
        fake = FakeHost{};
    }

    // What Java receives when the work fails inside a native's guard: the pending exception as
    // Throwable.toString() has it, cleared; "(none)" when nothing is pending.
    std::string raisedInJava(const std::function<void()>& work)
    {
        guardNative(env, [&] { work(); });
        jthrowable pending = env->ExceptionOccurred();
        if (!pending) return "(none)";
        // Must come before the calls below: JNI allows hardly any function while an exception is
        // pending.
        env->ExceptionClear();
        jclass throwable = env->GetObjectClass(pending);
        jmethodID toString = env->GetMethodID(throwable, "toString", "()Ljava/lang/String;");
        auto text = static_cast<jstring>(env->CallObjectMethod(pending, toString));
        if (env->ExceptionCheck()) return "(toString failed)";
        return javaText(env, text);
    }
};

struct FlagCase {
    const char* what;
    jboolean (*get)(JNIEnv*, jobject);
    ASBoolean hostFlag;
    ASErr hostError;
    jboolean expected;
};

TEST_F(NativeShapesTest, AFlagRowReadsTheHostsFlagInItsSenseAndAFailedReadAsFalse)
{
    const FlagCase cases[] = {
        {"as the host has it", rowGetter<kFlag>, 1, kNoErr, JNI_TRUE},
        {"its opposite", rowGetter<kOppositeFlag>, 1, kNoErr, JNI_FALSE},
        {"its opposite, of a cleared flag", rowGetter<kOppositeFlag>, 0, kNoErr, JNI_TRUE},
        {"any true of the host's as 1", rowGetter<kFlag>, 2, kNoErr, JNI_TRUE},
        {"a failed read", rowGetter<kFlag>, 1, kCantHappenErr, JNI_FALSE},
        {"a failed read is not turned over", rowGetter<kOppositeFlag>, 0, kCantHappenErr, JNI_FALSE},
    };
    for (const FlagCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Also empties the log of reads, so that the check below proves exactly one read for this
        // case.
        fake = FakeHost{};
        fake.flag = c.hostFlag;
        fake.error = c.hostError;
        EXPECT_EQ(c.get(env, nullptr), c.expected);
        EXPECT_EQ(fake.reads, std::vector<Activation>{Activation::None}) << "a getter reads with its family's activation";
    }
}

TEST_F(NativeShapesTest, AFlagRowWritesTheFlagInItsSenseWithTheSettersActivation)
{
    rowSetter<kFlag>(env, nullptr, JNI_TRUE);
    EXPECT_EQ(fake.flag, 1);
    rowSetter<kOppositeFlag>(env, nullptr, JNI_TRUE);
    EXPECT_EQ(fake.flag, 0) << "the host is told the opposite";
    rowSetter<kOppositeFlag>(env, nullptr, JNI_FALSE);
    EXPECT_EQ(fake.flag, 1);
    // One read for each of the three setter calls above, none of them with the getter's
    // activation.
    EXPECT_EQ(fake.reads, std::vector<Activation>(3, Activation::Activate));
}

TEST_F(NativeShapesTest, ARowOfAGetterThatAnswersPassesTheValueBothWays)
{
    fake.number = -7;
    EXPECT_EQ(rowGetter<kNumber>(env, nullptr), -7);
    rowSetter<kNumber>(env, nullptr, 0x12345678);
    EXPECT_EQ(fake.number, 0x12345678);
}

struct TransferCase {
    const char* what;
    jsize length;  // -1 for a null array
    jsize count;
    std::string raised;
};

TEST_F(NativeShapesTest, ATransferThatDoesNotFitItsArrayIsRefusedBeforeTheArrayIsTouched)
{
    const TransferCase cases[] = {
        {"a null array", -1, 1, "java.lang.NullPointerException: The array is null."},
        {"a negative count", 3, -1, "java.lang.ArrayIndexOutOfBoundsException: -1 elements do not fit an array of 3"},
        {"one element too many", 3, 4, "java.lang.ArrayIndexOutOfBoundsException: 4 elements do not fit an array of 3"},
        {"the whole array", 3, 3, "(none)"},
        {"nothing", 0, 0, "(none)"},
    };
    const std::vector<jint> values = {1, 2, 3, 4};
    for (const TransferCase& c : cases) {
        SCOPED_TRACE(c.what);
        LocalFrame frame(env);
        jintArray array = c.length < 0 ? nullptr : env->NewIntArray(c.length);
        // The array is filled with -5, a value the source does not hold, so that a refused copy
        // which still wrote something would show.
        const std::vector<jint> before(static_cast<size_t>(c.length > 0 ? c.length : 0), -5);
        if (array && c.length) env->SetIntArrayRegion(array, 0, c.length, before.data());

        EXPECT_EQ(raisedInJava([&] { copyToJavaArray(env, array, values.data(), c.count); }), c.raised) << "out";
        std::vector<jint> written(before.size());
        if (array && c.length) env->GetIntArrayRegion(array, 0, c.length, written.data());
        const bool fits = c.raised == "(none)";
        // A copy that fits replaces the first count elements: with 3 of 3 the array goes from {-5,
        // -5, -5} to {1, 2, 3}. A refused one leaves them all at -5.
        EXPECT_EQ(written, fits ? std::vector<jint>(values.begin(), values.begin() + c.count) : before);

        // Four elements long, as many as the largest count in the table, so the buffer has room
        // for whatever count is asked for.
        std::vector<jint> read(values.size(), -9);
        EXPECT_EQ(raisedInJava([&] { copyFromJavaArray(env, array, read.data(), c.count); }), c.raised) << "in";
        EXPECT_EQ(raisedInJava([&] { fromJavaArray<jint>(env, array, c.count); }), c.raised) << "in, as a vector";
        EXPECT_FALSE(env->ExceptionCheck());
    }
}

}  // namespace
