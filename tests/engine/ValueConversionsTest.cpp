// Plain values between the host and Java: checked numbers, boxed values, geometry in both coordinate
// systems, dialog colours, strings in their three encodings and files.
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

#include "engine/LocalFrame.h"
#include "engine/ValueConversions.h"
#include "host/UnicodeStringSuite.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/JavaValues.h"

namespace {

// Limits shared by the tables below. NaN and the infinities matter because a plain C++ cast of
// them, or of a double out of range, to an integer is undefined, so the conversions have to give
// them a fixed result.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr int32_t kMaxInt = std::numeric_limits<int32_t>::max();
constexpr int32_t kMinInt = std::numeric_limits<int32_t>::min();

TEST(CheckedConversionsTest, DoublesBecomeIntegersTruncatedTowardZeroAndSaturated)
{
    // Truncation comes before the range matters: 2147483647.9 and -2147483648.9 lose their
    // fractions and land exactly on the limits, while 1e10 and the infinities are saturated. NaN
    // has no nearest integer and gives 0.
    const struct {
        double value;
        int32_t expected;
    } cases[] = {
        {3.9, 3},        {-3.9, -3},       {70000.7, 70000},     {2147483647.9, kMaxInt}, {-2147483648.9, kMinInt},
        {1e10, kMaxInt}, {-1e10, kMinInt}, {kInfinity, kMaxInt}, {-kInfinity, kMinInt},   {kNaN, 0},
        {-0.0, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(truncateToInt32(c.value), c.expected) << "for " << c.value;
}

TEST(CheckedConversionsTest, ValuesAreCutToTheirLow16BitsAsASignedNumber)
{
    // 70000 - 65536 leaves 4464. 32768 has just the top bit of the low half set, which reads as
    // -32768, and -32769 has every low bit but that one, which reads as 32767. The low half of
    // kMinInt is all zeros and that of kMaxInt all ones, hence 0 and -1.
    const struct {
        int32_t value;
        int32_t expected;
    } cases[] = {
        {70000, 4464}, {32767, 32767}, {32768, -32768}, {-32769, 32767},
        {65536, 0},    {-1, -1},       {kMinInt, 0},    {kMaxInt, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(lowSigned16(c.value), c.expected) << "for " << c.value;
}

TEST(CheckedConversionsTest, ChannelsRoundHalvesUpwardsAndSaturate)
{
    // The scale is 65535: 0.5 gives 32767.5, a half that goes up to 32768, and 0.25 gives
    // 16383.75, which rounds to 16384. Input outside 0 to 1 is held to the ends, and NaN gives 0.
    const struct {
        double value;
        uint16_t expected;
    } cases[] = {
        {0, 0},    {1, 65535}, {0.5, 32768},       {0.25, 16384},   {1.5, 65535},
        {-0.2, 0}, {kNaN, 0},  {kInfinity, 65535}, {-kInfinity, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(toChannel16(c.value), c.expected) << "for " << c.value;
}

// The helpers build Java points and read their fields directly through the engine's cached
// classes, constructors and field ids, so one direction of a conversion can be checked without the
// other.
class ValueConversionsTest : public EngineFixture {
protected:
    jobject aiPoint(double x, double y) { return newJavaObject(env, engine->clsPoint, engine->ctorPoint, x, y); }
    jobject uiPoint(jint x, jint y) { return newJavaObject(env, engine->clsUiPoint, engine->ctorUiPoint, x, y); }
    double field(jobject object, jfieldID id) { return env->GetDoubleField(object, id); }
    jint intField(jobject object, jfieldID id) { return env->GetIntField(object, id); }
};

TEST_F(ValueConversionsTest, BoxedValuesCrossBothWays)
{
    LocalFrame frame(env);
    for (bool value : {true, false}) {
        jobject boxed = toJavaBoolean(env, value);
        EXPECT_TRUE(env->IsInstanceOf(boxed, engine->clsBoolean));
        EXPECT_EQ(fromJavaBoolean(env, boxed), value);
        // Released on each pass so that the references do not pile up in the frame.
        env->DeleteLocalRef(boxed);
    }
    for (int32_t value : {kMinInt, -1, 0, 123456789, kMaxInt}) {
        jobject boxed = toJavaInteger(env, value);
        EXPECT_TRUE(env->IsInstanceOf(boxed, engine->clsInteger));
        EXPECT_EQ(fromJavaInteger(env, boxed), value);
        // A double holds every 32-bit integer exactly, so the comparison needs no tolerance, even
        // at the limits.
        EXPECT_EQ(fromJavaDouble(env, boxed), static_cast<double>(value));
        env->DeleteLocalRef(boxed);
    }
    for (float value : {-2.5f, 0.1f, 3e38f}) {
        jobject boxed = toJavaFloat(env, value);
        EXPECT_TRUE(env->IsInstanceOf(boxed, engine->clsFloat));
        EXPECT_EQ(fromJavaFloat(env, boxed), value);
        // 0.1f is not the double 0.1; the expected value is the float widened, digits and all.
        EXPECT_EQ(fromJavaDouble(env, boxed), static_cast<double>(value));
        env->DeleteLocalRef(boxed);
    }
}

// The readers check the object's class first. The string "7" is not parsed and gives 0, an Integer
// is no Boolean and gives false, and null behaves like any other wrong object. None of them may
// leave a Java exception pending.
TEST_F(ValueConversionsTest, AnyNumberIsReadThroughItsOwnConversionAndOtherObjectsGiveZero)
{
    LocalFrame frame(env);
    jobject fraction = toJavaFloat(env, 2.75f);
    EXPECT_EQ(fromJavaInteger(env, fraction), 2) << "Number.intValue truncates";
    jobject whole = toJavaInteger(env, 7);
    EXPECT_EQ(fromJavaFloat(env, whole), 7.0f);
    jstring text = javaString(env, u"7");
    EXPECT_EQ(fromJavaInteger(env, text), 0);
    EXPECT_EQ(fromJavaFloat(env, nullptr), 0.0f);
    EXPECT_FALSE(fromJavaBoolean(env, whole));
    EXPECT_FALSE(fromJavaBoolean(env, nullptr));
    EXPECT_FALSE(env->ExceptionCheck());
}

// The host rectangle is written left, top, right, bottom, and its top is the larger y because
// artwork coordinates grow upwards.
struct RectangleCase {
    RealRect host;
    double x, y, width, height;
};

TEST_F(ValueConversionsTest, ArtworkRectanglesCrossAsTheirBottomLeftCornerAndSizeAndBack)
{
    // For the first case x is the left edge 10, y the bottom edge 20, the width 110 - 10 = 100 and
    // the height 50 - 20 = 30. On the way back, right is 10 + 100 and top is 20 + 30. The
    // fractions used are exact in binary, so the values can be compared for equality.
    const RectangleCase cases[] = {
        {{10, 50, 110, 20}, 10, 20, 100, 30},
        {{-5.5f, 0, 4.5f, -10}, -5.5, -10, 10, 10},
        {{0, 0, 0, 0}, 0, 0, 0, 0},
    };
    for (const RectangleCase& c : cases) {
        LocalFrame frame(env);
        jobject rectangle = toJavaRectangle(env, c.host);
        EXPECT_EQ(field(rectangle, engine->fidRectangleX), c.x);
        EXPECT_EQ(field(rectangle, engine->fidRectangleY), c.y);
        EXPECT_EQ(field(rectangle, engine->fidRectangleWidth), c.width);
        EXPECT_EQ(field(rectangle, engine->fidRectangleHeight), c.height);
        // Called without a record, the conversion allocates one that the caller has to delete; the
        // tests hold such results in a unique_ptr.
        std::unique_ptr<RealRect> back(fromJavaRectangle(env, rectangle));
        EXPECT_EQ(back->left, c.host.left);
        EXPECT_EQ(back->top, c.host.top);
        EXPECT_EQ(back->right, c.host.right);
        EXPECT_EQ(back->bottom, c.host.bottom);
    }
}

// The optional last argument is the object to fill. Identity is tested with IsSameObject because
// two JNI references to one object need not compare equal as pointers.
TEST_F(ValueConversionsTest, AnExistingJavaObjectIsFilledAndReturned)
{
    LocalFrame frame(env);
    jobject point = aiPoint(0, 0);
    EXPECT_TRUE(env->IsSameObject(toJavaPoint(env, RealPoint{1.5f, -2.25f}, point), point));
    EXPECT_EQ(field(point, engine->fidPointX), 1.5);
    EXPECT_EQ(field(point, engine->fidPointY), -2.25);
    jobject rectangle = toJavaRectangle(env, RealRect{0, 0, 0, 0});
    // The edges come as left, top, right, bottom, so the height is 4 - 2.
    EXPECT_TRUE(env->IsSameObject(toJavaRectangle(env, 1, 4, 3, 2, rectangle), rectangle));
    EXPECT_EQ(field(rectangle, engine->fidRectangleHeight), 2.0);
    jobject size = toJavaSize(env, 1, 1);
    EXPECT_TRUE(env->IsSameObject(toJavaSize(env, RealSize{640, 480}, size), size));
    EXPECT_EQ(field(size, engine->fidSizeWidth), 640.0);
    jobject dialogPoint = uiPoint(0, 0);
    EXPECT_TRUE(env->IsSameObject(toJavaUIPoint(env, -3, 7, dialogPoint), dialogPoint));
    EXPECT_EQ(intField(dialogPoint, engine->fidUiPointY), 7);
}

TEST_F(ValueConversionsTest, PointsSizesAndMatricesRoundTrip)
{
    LocalFrame frame(env);
    std::unique_ptr<RealPoint> point(fromJavaPoint(env, toJavaPoint(env, 1.5f, -2.25f)));
    EXPECT_EQ(point->x, 1.5f);
    EXPECT_EQ(point->y, -2.25f);
    std::unique_ptr<RealSize> size(fromJavaSize(env, toJavaSize(env, RealSize{100.5f, 20})));
    EXPECT_EQ(size->width, 100.5f);
    EXPECT_EQ(size->height, 20.0f);

    const RealMatrix host{1, 2, 3, 4, 5, 6};
    // The getters pin down which value is which: 2 is the vertical shear and 3 the horizontal one.
    // A round trip alone would pass if both directions swapped them.
    jobject matrix = toJavaMatrix(env, host);
    // Java's own reading of the six values.
    EXPECT_EQ(callDouble(env, matrix, "getScaleX"), 1);
    EXPECT_EQ(callDouble(env, matrix, "getShearY"), 2);
    EXPECT_EQ(callDouble(env, matrix, "getShearX"), 3);
    EXPECT_EQ(callDouble(env, matrix, "getScaleY"), 4);
    EXPECT_EQ(callDouble(env, matrix, "getTranslateX"), 5);
    EXPECT_EQ(callDouble(env, matrix, "getTranslateY"), 6);
    RealMatrix back{};
    // A record passed in is filled and its own address returned, so nothing is allocated here.
    EXPECT_EQ(fromJavaMatrix(env, matrix, &back), &back);
    EXPECT_EQ(std::memcmp(&back, &host, sizeof(host)), 0);
}

// Dialog points hold integers, which are widened to floats. For an object that is no point, a
// record supplied by the caller keeps what it held, so callers can preset a default, whereas a
// newly allocated one is zeroed.
TEST_F(ValueConversionsTest, ArtworkPointsAcceptDialogPointsAndLeaveTheRecordForOtherObjects)
{
    LocalFrame frame(env);
    RealPoint record{9, 9};
    fromJavaPoint(env, uiPoint(3, -4), &record);
    EXPECT_EQ(record.x, 3.0f);
    EXPECT_EQ(record.y, -4.0f);

    const jobject others[] = {javaString(env, u"(1, 2)"), nullptr};
    for (jobject other : others) {
        RealPoint untouched{9, 9};
        fromJavaPoint(env, other, &untouched);
        EXPECT_EQ(untouched.x, 9.0f);
        std::unique_ptr<RealPoint> allocated(fromJavaPoint(env, other));
        EXPECT_EQ(allocated->x, 0.0f) << "a record allocated for another object starts zeroed";
        std::unique_ptr<RealMatrix> matrix(fromJavaMatrix(env, other));
        EXPECT_EQ(matrix->a, 0.0f);
    }
    EXPECT_FALSE(env->ExceptionCheck());
}

// The expected values come from two steps in a row: truncation to 32 bits with saturation, then
// the cut to the low 16 bits.
struct DialogPointCase {
    const char* what;
    double x, y;
    DialogPoint expected;
};

TEST_F(ValueConversionsTest, DialogPointsFromArtworkPointsAreTruncatedAndCutToSigned16Bits)
{
    // 70000.7 becomes 70000 and then 4464. 1e300 saturates to the largest integer, whose low 16
    // bits are all ones and read as -1; negative infinity saturates to the smallest, whose low
    // bits are 0. So huge input does not end at the 16-bit limits.
    const DialogPointCase cases[] = {
        {"a far point", 70000.7, -3.9, {4464, -3}},
        {"past the 16-bit edges", 32768, -32769, {-32768, 32767}},
        {"NaN and a huge value", kNaN, 1e300, {0, -1}},
        {"infinities", kInfinity, -kInfinity, {-1, 0}},
    };
    for (const DialogPointCase& c : cases) {
        SCOPED_TRACE(c.what);
        LocalFrame frame(env);
        std::unique_ptr<DialogPoint> point(fromJavaUIPoint(env, aiPoint(c.x, c.y)));
        EXPECT_EQ(point->x, c.expected.x);
        EXPECT_EQ(point->y, c.expected.y);
    }
    LocalFrame frame(env);
    // The record's fields are wider than 16 bits: 70000 fits, and the cut applies to artwork
    // points alone.
    DialogPoint unchanged{};
    fromJavaUIPoint(env, uiPoint(70000, -5), &unchanged);
    EXPECT_EQ(unchanged.x, 70000) << "dialog points pass as they are";
    EXPECT_EQ(unchanged.y, -5);
}

// Dialog coordinates grow downwards, so y is the top edge and the height is bottom minus top, 70 -
// 20 = 50, the reverse of the artwork rectangles.
TEST_F(ValueConversionsTest, DialogRectanglesCrossAsTopLeftCornerAndSizeWithSumsIn32Bits)
{
    LocalFrame frame(env);
    jobject rectangle = toJavaUIRectangle(env, 10, 20, 110, 70);
    EXPECT_EQ(intField(rectangle, engine->fidUiRectangleX), 10);
    EXPECT_EQ(intField(rectangle, engine->fidUiRectangleY), 20);
    EXPECT_EQ(intField(rectangle, engine->fidUiRectangleWidth), 100);
    EXPECT_EQ(intField(rectangle, engine->fidUiRectangleHeight), 50);
    DialogRect back{};
    fromJavaUIRectangle(env, rectangle, &back);
    EXPECT_EQ(back.left, 10);
    EXPECT_EQ(back.top, 20);
    EXPECT_EQ(back.right, 110);
    EXPECT_EQ(back.bottom, 70);

    jobject far = toJavaUIRectangle(env, 0, 0, 1, 1);
    // The width stays 1, so the right edge is the largest integer plus 1. Signed overflow is
    // undefined in C++, so the wrapped result has to be asked for explicitly.
    env->SetIntField(far, engine->fidUiRectangleX, kMaxInt);
    std::unique_ptr<DialogRect> wrapped(fromJavaUIRectangle(env, far));
    EXPECT_EQ(wrapped->right, kMinInt) << "x + width wraps as 32-bit arithmetic does";

    jobject size = toJavaUISize(env, 640, 480);
    EXPECT_EQ(intField(size, engine->fidUiSizeWidth), 640);
    EXPECT_EQ(intField(size, engine->fidUiSizeHeight), 480);
}

TEST_F(ValueConversionsTest, DialogColoursRoundToTheNearest16BitValue)
{
    LocalFrame frame(env);
    jobject awt = newJavaObject(env, engine->clsAwtColor, engine->ctorAwtColor, 1.0, 0.5, 0.0);
    std::unique_ptr<RGB16Color> rgb(fromJavaAWTColor(env, awt));
    // The middle component is the delicate one: 0.5 * 65535 = 32767.5 goes up to 32768.
    EXPECT_EQ(rgb->red, 65535);
    EXPECT_EQ(rgb->green, 32768);
    EXPECT_EQ(rgb->blue, 0);

    jobject made = toJavaAWTColor(env, RGB16Color{65535, 0, 32768});
    // A null array makes Java allocate the one it returns.
    auto components =
        static_cast<jfloatArray>(env->CallObjectMethod(made, engine->midAwtColorGetColorComponents, nullptr));
    ASSERT_FALSE(env->ExceptionCheck());
    std::vector<float> values = floatElements(env, components);
    ASSERT_EQ(values.size(), 3u);
    EXPECT_EQ(values[0], 1.0f);
    EXPECT_EQ(values[1], 0.0f);
    // 32768 / 65535 is slightly more than one half, so a channel of 0.5 does not come back as
    // exactly 0.5.
    EXPECT_FLOAT_EQ(values[2], 0.50000763f);
}

// The trip goes through float components, whose precision is enough to keep neighbouring channel
// values apart once they are rounded. Java's 8-bit components would merge 32767 with values near
// it.
TEST_F(ValueConversionsTest, Every16BitChannelSurvivesTheWayThroughJava)
{
    for (uint16_t value : {0, 1, 255, 32767, 32768, 65534, 65535}) {
        LocalFrame frame(env);
        RGB16Color back{};
        fromJavaAWTColor(env, toJavaAWTColor(env, RGB16Color{value, value, value}), &back);
        EXPECT_EQ(back.red, value);
        EXPECT_EQ(back.blue, value);
    }
}

struct NarrowTextCase {
    const char* text;
    std::u16string units;
};

// The last case mixes accented letters, ideographs and a symbol, so it needs a charset that covers
// all of them.
TEST_F(ValueConversionsTest, NarrowTextCrossesInThePlatformCharset)
{
    const NarrowTextCase cases[] = {
        {"", u""},
        {"ab", u"ab"},
        {"Grüße, 東京 ☺", u"Grüße, 東京 ☺"},
    };
    for (const NarrowTextCase& c : cases) {
        SCOPED_TRACE(c.text);
        LocalFrame frame(env);
        jstring string = toJavaString(env, c.text);
        ASSERT_NE(string, nullptr);
        EXPECT_EQ(javaUnits(env, string), c.units);
        // The return trip starts from a string built from the expected units, not from the one
        // just converted, so errors in the two directions cannot cancel out.
        std::unique_ptr<char[]> back(fromJavaString(env, javaString(env, c.units)));
        EXPECT_STREQ(back.get(), c.text);
    }
    // The cast picks the narrow overload, as a bare null would fit several. Null stays null in
    // both directions, even when a minimum buffer size is given.
    EXPECT_EQ(toJavaString(env, static_cast<const char*>(nullptr)), nullptr);
    EXPECT_EQ(fromJavaString(env, nullptr, 256), nullptr);
}

// The minimum counts the whole buffer, ending 0 included. "ab" needs 3 bytes, so minimums of 0 and
// 1 must not shrink it, and 256 must leave 253 further bytes for the host to write.
TEST_F(ValueConversionsTest, TextBuffersHaveRoomForWhatTheHostWritesIntoThem)
{
    LocalFrame frame(env);
    jstring ab = javaString(env, u"ab");
    for (size_t minimum : {size_t{0}, size_t{1}, size_t{3}, size_t{256}}) {
        SCOPED_TRACE(minimum);
        std::unique_ptr<char[]> buffer(fromJavaString(env, ab, minimum));
        // Three bytes are compared so that the ending 0 is checked too.
        EXPECT_EQ(std::memcmp(buffer.get(), "ab", 3), 0);
        // Under the address sanitizer, a buffer shorter than asked for fails here.
        size_t last = std::max<size_t>(minimum, 3) - 1;
        buffer[last] = 'x';
        EXPECT_EQ(buffer[last], 'x');
    }
}

// A length of -1 means the text ends at its first 0; any other length is taken literally, zeros
// included.
struct WideTextCase {
    const char* what;
    int32_t length;
    std::u16string expected;
};

TEST_F(ValueConversionsTest, UTF16UnitsCrossUnconverted)
{
    // The 0 in the middle and the unpaired surrogate at the end would be lost or replaced by a
    // charset conversion, so they show that the units are copied as they are.
    const jchar units[] = {u'a', 0x263A, 0, u'b', 0xD800};
    const WideTextCase cases[] = {
        {"up to the first 0", -1, u"a\u263A"},
        {"none", 0, u""},
        {"the 0 and a lone surrogate included", 5, std::u16string(reinterpret_cast<const char16_t*>(units), 5)},
    };
    for (const WideTextCase& c : cases) {
        SCOPED_TRACE(c.what);
        LocalFrame frame(env);
        jstring string = toJavaString(env, units, c.length);
        EXPECT_EQ(javaUnits(env, string), c.expected);
        std::unique_ptr<jchar[]> back(fromJavaWideString(env, string));
        // The returned buffer carries no length, and searching for its end would stop at the
        // embedded 0, so the expected size is used.
        EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(back.get()), c.expected.size()), c.expected);
        EXPECT_EQ(back[c.expected.size()], 0) << "a 0 follows the units";
    }
    EXPECT_EQ(toJavaString(env, static_cast<const jchar*>(nullptr), 3), nullptr);
    EXPECT_EQ(fromJavaWideString(env, nullptr), nullptr);
}

TEST_F(ValueConversionsTest, HostUnicodeStringsCarryTheUnitsAndAreGivenBackToTheHost)
{
    // Taken as a baseline so that the test does not depend on strings alive before it.
    const int before = qmhost::liveUnicodeStrings();
    // The last character lies outside the basic plane and takes two units, which makes the length
    // 10 for 9 characters.
    const std::u16string text = u"Grüße ☺ \U0001D11E";
    {
        LocalFrame frame(env);
        HostUnicodeString string = fromJavaUnicodeString(env, javaString(env, text));
        EXPECT_EQ(string.length(), static_cast<int32_t>(text.size())) << "a length in UTF-16 units";
        HostUnicodeString copy = string;
        EXPECT_NE(copy.hostString(), string.hostString()) << "a copy is a string of its own";
        // The original and its copy each own a host string, so two more are alive.
        EXPECT_EQ(qmhost::liveUnicodeStrings(), before + 2);
        EXPECT_EQ(javaUnits(env, toJavaString(env, copy)), text);

        // A null Java string becomes an empty host string and comes back as an empty string, so
        // null is not preserved here, unlike with narrow and wide text.
        const jstring empties[] = {javaString(env, u""), nullptr};
        for (jstring empty : empties) {
            HostUnicodeString none = fromJavaUnicodeString(env, empty);
            EXPECT_TRUE(none.empty());
            EXPECT_EQ(javaUnits(env, toJavaString(env, none)), u"");
        }
    }
    EXPECT_EQ(qmhost::liveUnicodeStrings(), before) << "every host string was given back";
}

TEST_F(ValueConversionsTest, AUnicodeStringTheHostCannotMakeOrReadFailsWithTheHostsError)
{
    LocalFrame frame(env);
    const ASErr refused = fourCharCode("NOPE");
    const char* functions[] = {"NewFromUTF16", "GetUTF16"};
    for (const char* function : functions) {
        SCOPED_TRACE(function);
        // Made before the error is injected, so that it exists for the reading half. With
        // NewFromUTF16 refused the first conversion throws; with GetUTF16 refused that one
        // succeeds and reading this string throws.
        HostUnicodeString made(reinterpret_cast<const ASUnicode*>(u"abc"), 3);
        host().injectError(kAIUnicodeStringSuite, function, refused);
        try {
            HostUnicodeString converted = fromJavaUnicodeString(env, javaString(env, u"abc"));
            toJavaString(env, made);
            ADD_FAILURE() << "no failure";
        } catch (QuillmorphException* failure) {
            EXPECT_EQ(description(failure, env), "ASErrException " + std::to_string(refused) + "\n");
            // The exception is thrown as a pointer, so whoever catches it has to delete it.
            delete failure;
        }
        // Cleared inside the loop, since the next pass has to make its own string before its error
        // is injected.
        host().clearInjectedErrors();
    }
}

TEST_F(ValueConversionsTest, FilesCrossAsTheirPaths)
{
    LocalFrame frame(env);
    // The space and the non-ASCII letters check that the path is neither escaped nor mangled on
    // the way.
    const char* path = "/tmp/Quillmorph Test/Grüße.ai";
    jobject file = toJavaFile(env, path);
    ASSERT_TRUE(env->IsInstanceOf(file, engine->clsFile));
    std::unique_ptr<char[]> back(fromJavaFilePath(env, file));
    EXPECT_STREQ(back.get(), path);

    std::unique_ptr<PlatformFileSpec> spec(fromJavaFile(env, file));
    ASSERT_NE(spec, nullptr);
    EXPECT_STREQ(spec->path, path);
    PlatformFileSpec mine{};
    // As with the geometry, a record passed in is filled and returned, and the caller keeps
    // ownership; the call above without one allocates.
    EXPECT_EQ(fromJavaFile(env, file, &mine), &mine);
    EXPECT_STREQ(mine.path, path);

    std::unique_ptr<char[]> again(fromJavaFilePath(env, toJavaFile(env, &mine)));
    EXPECT_STREQ(again.get(), path);
}

TEST_F(ValueConversionsTest, NullFilesAndPathsThatDoNotFitGiveNull)
{
    LocalFrame frame(env);
    EXPECT_EQ(fromJavaFile(env, nullptr), nullptr);
    EXPECT_EQ(fromJavaFilePath(env, nullptr), nullptr);
    EXPECT_EQ(toJavaFile(env, static_cast<const char*>(nullptr)), nullptr);
    EXPECT_EQ(toJavaFile(env, static_cast<const PlatformFileSpec*>(nullptr)), nullptr);

    // With its slash the path is one character longer than kPlatformFileSpecSize, even before an
    // ending 0. It is refused with null, not cut short, as a shortened path would name another
    // file.
    std::string tooLong = "/" + std::string(kPlatformFileSpecSize, 'x');
    PlatformFileSpec mine{};
    EXPECT_EQ(fromJavaFile(env, toJavaFile(env, tooLong.c_str()), &mine), nullptr);
    EXPECT_EQ(fromJavaFile(env, toJavaFile(env, tooLong.c_str())), nullptr);

    // No 0 is left anywhere in the array, so the conversion has to stop looking at its end and
    // give null.
    PlatformFileSpec unterminated;
    std::memset(unterminated.path, 'x', sizeof(unterminated.path));
    EXPECT_EQ(toJavaFile(env, &unterminated), nullptr);
    EXPECT_FALSE(env->ExceptionCheck());
}

}  // namespace
