// Fill, stroke and path styles between the host's records and Java: round trips through the Java
// style objects and the natives of PathStyle, the values Java gives, and the maps of known values.
#include <functional>
#include <memory>

#include "engine/ColorConversions.h"
#include "engine/ConversionSupport.h"
#include "engine/LocalFrame.h"
#include "engine/StyleConversions.h"
#include "engine/TokenTable.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/StyleRecords.h"

namespace {

using namespace style_records;

// Converts style records to Java objects and back and compares whole records, so that a field
// changed by mistake fails as well as a field lost. A host record becomes a Java style object,
// which is read back into a new record or one the caller gives; that return trip uses tokens,
// whose live count must end where it began. Separate tests feed loose Java values into a record
// together with its map of known values, and write a path style and its map into a PathStyle
// object. In both, -1 stands for a number that is not given or not known.
constexpr float kUnknown = -1;

class StyleConversionsTest : public EngineFixture {
protected:
    void TearDown() override
    {
        // Withdraws the failure a test may have asked for, even when an assertion ended that test
        // early, and does so while the fixture's env is still in use.
        makeJavaCallbackFail(env, nullptr);
        EngineFixture::TearDown();
    }

    // The fixed values are the ones the test of eight dashes expects in the record: width 3, cap
    // 2, join 1, miter limit 9 and dash offset 0.5. Only the colour and the dashes vary, and the
    // colour may be null.
    jobject newStrokeStyle(jobject color, jfloatArray dashes)
    {
        return newJavaObject(env, engine->clsStrokeStyle, engine->ctorStrokeStyle, color, JNI_TRUE, jshort{1}, 3.0,
                             jint{2}, jint{1}, 9.0, 0.5, dashes);
    }
};

struct FillCase {
    const char* what;
    HostFillStyle style;
    // What the round trip should give. It differs from the style sent only where the way back
    // normalizes a value, as with an overprint of 7 that returns as 1.
    HostFillStyle back;
};

TEST_F(StyleConversionsTest, FillStylesCrossToJavaAndBackThroughTheirTokens)
{
    const FillCase cases[] = {
        {"gray", fillStyle(gray(0.25f), 0), fillStyle(gray(0.25f), 0)},
        {"RGB with overprint", fillStyle(rgb(0.1f, 0.2f, 0.3f), 1), fillStyle(rgb(0.1f, 0.2f, 0.3f), 1)},
        {"CMYK", fillStyle(cmyk(0.1f, 0.2f, 0.3f, 0.4f), 0), fillStyle(cmyk(0.1f, 0.2f, 0.3f, 0.4f), 0)},
        {"gradient", fillStyle(gradient(77), 1), fillStyle(gradient(77), 1)},
        {"no colour", fillStyle(colorOf(ColorKind::None), 0), fillStyle(colorOf(ColorKind::None), 0)},
        {"an overprint flag comes back as 1", fillStyle(gray(1), 7), fillStyle(gray(1), 1)},
    };
    // Taken before the first conversion, so that a token left alive by any case shows in the
    // comparison after the loop.
    const size_t tokensBefore = liveTokenCount();
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.what);
        LocalFrame frame(env);
        jobject java = toJavaFillStyle(env, c.style);
        ASSERT_NE(java, nullptr);
        JavaFields fields(env, java);
        EXPECT_TRUE(fields.booleanField("defined")) << "a host fill always has its colour";
        // The Java object still holds the host's raw number, 7 in the last case; it becomes 1 only
        // on the way back into a record.
        EXPECT_EQ(fields.shortField("overprint"), c.style.overprint);

        // Without a record to fill, the conversion allocates one and the caller owns it. With one,
        // it fills that record and returns the same pointer.
        std::unique_ptr<HostFillStyle> allocated(fromJavaFillStyle(env, java));
        EXPECT_TRUE(sameRecord(*allocated, c.back));
        HostFillStyle mine{};
        EXPECT_EQ(fromJavaFillStyle(env, java, &mine), &mine);
        EXPECT_TRUE(sameRecord(mine, c.back));
    }
    EXPECT_EQ(liveTokenCount(), tokensBefore) << "each token Java was handed died with its call";
}

struct StrokeCase {
    const char* what;
    std::vector<float> dashes;  // as the record holds them
    // Kept apart from the dashes so that a case can claim more than the record has room for, or
    // fewer than none.
    int16_t claimedCount;       // the record's dash count
    std::vector<float> javaDashes;
};

TEST_F(StyleConversionsTest, StrokeStylesCrossEveryFieldWithAtMostSixDashes)
{
    const StrokeCase cases[] = {
        {"no dashes", {}, 0, {}},
        {"six dashes", {1, 2, 3, 4, 5, 6}, 6, {1, 2, 3, 4, 5, 6}},
        {"a count beyond the record's room reads six", {1, 2, 3, 4, 5, 6}, 8, {1, 2, 3, 4, 5, 6}},
        {"a negative count reads none", {1, 2}, -3, {}},
    };
    for (const StrokeCase& c : cases) {
        SCOPED_TRACE(c.what);
        LocalFrame frame(env);
        HostStrokeStyle style = strokeStyle(cmyk(0.5f, 0, 0, 0.25f), c.dashes);
        // Replaces the count that belongs to the dashes just stored; the conversion has to bound
        // it before it reads the array.
        style.dashCount = c.claimedCount;
        jobject java = toJavaStrokeStyle(env, style);
        ASSERT_NE(java, nullptr);
        JavaFields fields(env, java);
        // Starts as the opposite of what is expected, so that a flag left untouched fails the
        // check.
        bool nullDashes = true;
        EXPECT_EQ(fields.floatsField("dashArray", &nullDashes), c.javaDashes);
        EXPECT_FALSE(nullDashes) << "no dashes is an empty array";
        EXPECT_EQ(fields.floatField("width"), style.width);
        EXPECT_EQ(fields.intField("cap"), style.cap);
        EXPECT_EQ(fields.intField("join"), style.join);
        EXPECT_EQ(fields.floatField("miterLimit"), style.miterLimit);
        EXPECT_EQ(fields.floatField("dashOffset"), style.dashOffset);

        // Built from the dashes Java should have seen, not from the claimed count: a record
        // claiming 8 comes back with 6 dashes, and one claiming -3 comes back with none.
        HostStrokeStyle expected = strokeStyle(style.color, c.javaDashes);
        std::unique_ptr<HostStrokeStyle> back(fromJavaStrokeStyle(env, java));
        EXPECT_TRUE(sameRecord(*back, expected));
    }
}

TEST_F(StyleConversionsTest, AJavaStrokeOfEightDashesFillsSixAndLeavesTheRestOfTheRecord)
{
    LocalFrame frame(env);
    jobject java = newStrokeStyle(nullptr, javaFloats(env, {1, 2, 3, 4, 5, 6, 7, 8}));
    // The record starts with a colour and dashes unlike the Java object's, so the checks can tell
    // a kept field from a written one.
    HostStrokeStyle mine = strokeStyle(rgb(1, 0, 0), {9, 9});
    const HostColor before = mine.color;
    fromJavaStrokeStyle(env, java, &mine);
    // Eight dashes are cut to the six the record can hold, and the count is cut with them, so it
    // never points past the array.
    EXPECT_EQ(mine.dashCount, kMaxDashCount);
    EXPECT_EQ(std::vector<float>(mine.dash, mine.dash + kMaxDashCount), std::vector<float>({1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(sameRecord(mine.color, before)) << "a defined stroke without a colour keeps the record's";
    EXPECT_EQ(mine.width, 3);
    EXPECT_EQ(mine.cap, 2);
    EXPECT_EQ(mine.join, 1);
    EXPECT_EQ(mine.miterLimit, 9);
    EXPECT_EQ(mine.dashOffset, 0.5f);
}

TEST_F(StyleConversionsTest, AStyleIsFilledIntoTheJavaObjectGiven)
{
    LocalFrame frame(env);
    jobject fill = toJavaFillStyle(env, fillStyle(gray(0.5f), 0));
    // Passing an object as the last argument makes the conversion refill it instead of creating a
    // new one. IsSameObject is needed because two JNI references to one object need not compare
    // equal.
    EXPECT_TRUE(env->IsSameObject(toJavaFillStyle(env, fillStyle(rgb(0, 1, 0), 1), fill), fill));
    std::unique_ptr<HostFillStyle> fillBack(fromJavaFillStyle(env, fill));
    EXPECT_TRUE(sameRecord(*fillBack, fillStyle(rgb(0, 1, 0), 1)));

    jobject stroke = toJavaStrokeStyle(env, strokeStyle(gray(0.5f), {1}));
    // Goes from one dash to three, so the Java object's dash array has to be replaced and not just
    // overwritten in place.
    const HostStrokeStyle other = strokeStyle(rgb(0, 0, 1), {4, 5, 6});
    EXPECT_TRUE(env->IsSameObject(toJavaStrokeStyle(env, other, stroke), stroke));
    std::unique_ptr<HostStrokeStyle> strokeBack(fromJavaStrokeStyle(env, stroke));
    EXPECT_TRUE(sameRecord(*strokeBack, other));
}

TEST_F(StyleConversionsTest, ANullStyleFillsNothingAndANewRecordStartsWithoutColour)
{
    HostFillStyle mine = fillStyle(gray(0.5f), 1);
    // A null Java style is no error: the record given is returned with its old contents.
    EXPECT_EQ(fromJavaFillStyle(env, nullptr, &mine), &mine);
    EXPECT_TRUE(sameRecord(mine, fillStyle(gray(0.5f), 1)));
    std::unique_ptr<HostStrokeStyle> allocated(fromJavaStrokeStyle(env, nullptr));
    HostStrokeStyle empty{};
    // Set by hand so that the expectation does not depend on which kind a zeroed record would
    // have. All the other fields of a new record are zero.
    empty.color.kind = ColorKind::None;
    EXPECT_TRUE(sameRecord(*allocated, empty));
}

struct FailingRoundTrip {
    const char* callback;
    // Fills one of the two records from its Java object. The test passes and compares both, so a
    // case also shows that the other record stays out of it.
    std::function<void(JNIEnv*, HostFillStyle&, HostStrokeStyle&)> read;
};

TEST_F(StyleConversionsTest, AJavaFailureAfterTheRecordWasWrittenLeavesTheCallersRecordAsItWas)
{
    LocalFrame frame(env);
    // Both Java objects are made before any callback is told to fail, since only the way back is
    // under test here.
    jobject fill = toJavaFillStyle(env, fillStyle(rgb(1, 1, 0), 1));
    jobject stroke = toJavaStrokeStyle(env, strokeStyle(gray(0.75f), {3, 4}));
    const FailingRoundTrip cases[] = {
        {"FillStyle.initNative", [fill](JNIEnv* e, HostFillStyle& f, HostStrokeStyle&) { fromJavaFillStyle(e, fill, &f); }},
        {"StrokeStyle.initNative",
         [stroke](JNIEnv* e, HostFillStyle&, HostStrokeStyle& s) { fromJavaStrokeStyle(e, stroke, &s); }},
    };
    const size_t tokensBefore = liveTokenCount();
    for (const FailingRoundTrip& c : cases) {
        SCOPED_TRACE(c.callback);
        makeJavaCallbackFail(env, c.callback);
        // These values differ from the ones in the Java objects, so a record that was written and
        // not restored would no longer match its copy.
        HostFillStyle fillRecord = fillStyle(gray(0.1f), 0);
        HostStrokeStyle strokeRecord = strokeStyle(cmyk(1, 0, 0, 0), {});
        const HostFillStyle fillBefore = fillRecord;
        const HostStrokeStyle strokeBefore = strokeRecord;
        std::string failure = failureOf([&] { c.read(env, fillRecord, strokeRecord); });
        // The message must name the callback that was told to fail; some other failure would leave
        // the records unchanged too and prove nothing.
        EXPECT_NE(failure.find(std::string(c.callback) + " fails as asked"), std::string::npos) << failure;
        EXPECT_TRUE(sameRecord(fillRecord, fillBefore));
        EXPECT_TRUE(sameRecord(strokeRecord, strokeBefore));
    }
    EXPECT_EQ(liveTokenCount(), tokensBefore) << "a failed round trip revokes its token too";
}

// The values Java gives, against a stroke record and its map.
struct StrokeValuesCase {
    const char* what;
    std::function<void(JavaStrokeStyleValues&)> give;
    // The expected return value, which tells the caller whether to turn the paint on, turn it off
    // or leave it alone. The record itself has no field for that.
    int paint;
    // Applied to a copy of the starting record and to an empty map, so a case lists only what
    // should change.
    std::function<void(HostStrokeStyle&, HostStrokeStyleMap&)> expect;
};

// Each field at the value that means "not given": null for the colour and the dashes, false for
// the defined flag and -1 for the numbers. Zero would not do, since a width of 0 and a dash offset
// of 0 are real values. The initializers follow the order of the struct's members.
JavaStrokeStyleValues nothingGiven()
{
    return JavaStrokeStyleValues{nullptr, JNI_FALSE, -1, kUnknown, -1, -1, kUnknown, kUnknown, nullptr};
}

// Marks every component, including those the colour's kind does not use.
void markColorKnown(HostColorMap& map)
{
    map.kind = 1;
    for (int32_t& flag : map.components) flag = 1;
}

TEST_F(StyleConversionsTest, OnlyTheStrokeValuesJavaGivesAreWrittenAndMarkedKnown)
{
    LocalFrame frame(env);
    jobject red = toJavaColor(env, rgb(1, 0, 0), -1);
    // Cap and join arrive as ints, but only their low 16 bits count: 0x10000 reads as 0 and
    // 0x10002 as 2, both given, while 0xFFFF reads as -1 and so counts as not given.
    const StrokeValuesCase cases[] = {
        {"nothing given", [](JavaStrokeStyleValues&) {}, kPaintUnchanged, [](HostStrokeStyle&, HostStrokeStyleMap&) {}},
        {"a stroke defined without a colour is removed; its colour stays",
         [](JavaStrokeStyleValues& v) { v.defined = JNI_TRUE; }, kNotPainted,
         [](HostStrokeStyle&, HostStrokeStyleMap&) {}},
        {"a colour is known as a whole", [red](JavaStrokeStyleValues& v) { v.defined = JNI_TRUE, v.color = red; },
         kPainted,
         [](HostStrokeStyle& s, HostStrokeStyleMap& m) {
             s.color = rgb(1, 0, 0);
             // RGB uses three components, yet the whole component array is expected to be marked
             // once a colour is given.
             markColorKnown(m.color);
         }},
        {"a colour without the defined flag is ignored", [red](JavaStrokeStyleValues& v) { v.color = red; },
         kPaintUnchanged, [](HostStrokeStyle&, HostStrokeStyleMap&) {}},
        {"width 0 is a width", [](JavaStrokeStyleValues& v) { v.width = 0; }, kPaintUnchanged,
         [](HostStrokeStyle& s, HostStrokeStyleMap& m) { s.width = 0, m.width = 1; }},
        {"the overprint is stored as given", [](JavaStrokeStyleValues& v) { v.overprint = 3; }, kPaintUnchanged,
         [](HostStrokeStyle& s, HostStrokeStyleMap& m) { s.overprint = 3, m.overprint = 1; }},
        {"cap and join are read as shorts", [](JavaStrokeStyleValues& v) { v.cap = 0x10000, v.join = 0x10002; },
         kPaintUnchanged, [](HostStrokeStyle& s, HostStrokeStyleMap& m) { s.cap = 0, s.join = 2, m.cap = m.join = 1; }},
        {"a cap whose short is negative is not given", [](JavaStrokeStyleValues& v) { v.cap = 0xFFFF; },
         kPaintUnchanged, [](HostStrokeStyle&, HostStrokeStyleMap&) {}},
        {"miter limit and dash offset", [](JavaStrokeStyleValues& v) { v.miterLimit = 10, v.dashOffset = 0; },
         kPaintUnchanged,
         [](HostStrokeStyle& s, HostStrokeStyleMap& m) { s.miterLimit = 10, s.dashOffset = 0, m.miterLimit = m.dashOffset = 1; }},
        {"two dashes replace the count and the first two values only",
         [this](JavaStrokeStyleValues& v) { v.dashes = javaFloats(env, {7, 8}); }, kPaintUnchanged,
         [](HostStrokeStyle& s, HostStrokeStyleMap& m) {
             // The record starts with four dashes of 9, so its array ends as 7, 8, 9, 9 with a
             // count of 2. The old third and fourth values stay and are not marked as known.
             s.dashCount = 2, s.dash[0] = 7, s.dash[1] = 8;
             m.dashCount = m.dash[0] = m.dash[1] = 1;
         }},
        {"eight dashes store six",
         [this](JavaStrokeStyleValues& v) { v.dashes = javaFloats(env, {1, 2, 3, 4, 5, 6, 7, 8}); }, kPaintUnchanged,
         [](HostStrokeStyle& s, HostStrokeStyleMap& m) {
             s.dashCount = kMaxDashCount;
             for (int i = 0; i < kMaxDashCount; ++i) s.dash[i] = static_cast<float>(i + 1), m.dash[i] = 1;
             m.dashCount = 1;
         }},
        {"an empty dash array is known: no dashes",
         [this](JavaStrokeStyleValues& v) { v.dashes = javaFloats(env, {}); }, kPaintUnchanged,
         [](HostStrokeStyle& s, HostStrokeStyleMap& m) { s.dashCount = 0, m.dashCount = 1; }},
    };
    for (const StrokeValuesCase& c : cases) {
        SCOPED_TRACE(c.what);
        JavaStrokeStyleValues values = nothingGiven();
        c.give(values);
        // Starts with values the cases do not give, so that a field written without being asked
        // for shows up against the expected record.
        HostStrokeStyle style = strokeStyle(gray(0.5f), {9, 9, 9, 9});
        HostStrokeStyle expected = style;
        HostStrokeStyleMap map;
        // Filled with nonzero bytes so that the conversion has to clear the whole map itself. If
        // it only set the marks for the given values, the leftovers would look like known values.
        std::memset(&map, 0x5A, sizeof(map));
        HostStrokeStyleMap expectedMap{};
        c.expect(expected, expectedMap);

        EXPECT_EQ(fromJavaStrokeStyleValues(env, style, &map, values), c.paint);
        EXPECT_TRUE(sameRecord(style, expected));
        EXPECT_TRUE(sameRecord(map, expectedMap)) << "the map marks exactly what was given";
    }
}

TEST_F(StyleConversionsTest, AFillStoresItsOverprintAsAFlag)
{
    // Each pair is the value given and the value the record should then hold. 5 is stored as 1,
    // unlike a stroke's overprint, which is kept as given; -1 means not given, so the record keeps
    // the 9 it started with.
    const std::pair<jshort, int32_t> overprints[] = {{0, 0}, {1, 1}, {5, 1}, {-1, 9}};
    for (const auto& overprint : overprints) {
        HostFillStyle style = fillStyle(gray(0.5f), 9);
        HostFillStyleMap map{};
        EXPECT_EQ(fromJavaFillStyleValues(env, style, &map, {nullptr, JNI_FALSE, overprint.first}), kPaintUnchanged);
        EXPECT_EQ(style.overprint, overprint.second) << "given " << overprint.first;
        // Marked for 0 as well: a fill told not to overprint is known, and only a negative value
        // leaves the mark off.
        EXPECT_EQ(map.overprint, overprint.first >= 0) << "given " << overprint.first;
    }
}

struct KnownColorCase {
    const char* what;
    HostColor color;
    std::function<void(HostColorMap&)> mark;
    bool known;
};

TEST_F(StyleConversionsTest, AColourIsKnownWhenItsKindAndEveryComponentItUsesAre)
{
    // Builds a marker for the kind and the first so many components. The count is captured by
    // value because the marker is run after this call has returned.
    auto components = [](int count) {
        return [count](HostColorMap& m) {
            m.kind = 1;
            for (int i = 0; i < count; ++i) m.components[i] = 1;
        };
    };
    // The counts sit on the edge of what each kind uses: RGB passes with three marks and fails
    // with two, CMYK passes with four and fails with three. The last cases mark everything, so
    // there only the kind decides.
    const KnownColorCase cases[] = {
        {"gray needs one component", gray(0.5f), components(1), true},
        {"RGB needs three", rgb(1, 0, 0), components(3), true},
        {"RGB with two", rgb(1, 0, 0), components(2), false},
        {"CMYK needs four", cmyk(0, 0, 0, 1), components(4), true},
        {"CMYK with three", cmyk(0, 0, 0, 1), components(3), false},
        {"a known kind is needed", gray(0.5f), [](HostColorMap& m) { markColorKnown(m), m.kind = 0; }, false},
        {"a gradient is never known", gradient(3), markColorKnown, false},
        {"nor is no colour", colorOf(ColorKind::None), markColorKnown, false},
    };
    for (const KnownColorCase& c : cases) {
        HostColorMap map{};
        c.mark(map);
        EXPECT_EQ(isColorKnown(c.color, map), c.known) << c.what;
    }
}

// What PathStyle.init receives, read back from the Java object.
struct PathStyleCase {
    const char* what;
    bool withMap;
    // Changes the base style and map that are built anew for each case. Without a map, the changes
    // to the style alone matter.
    std::function<void(HostPathStyle&, HostPathStyleMap&)> change;
    std::function<void(JavaFields&)> expect;
};

// A style with both paints on and a value for each setting, for the cases to alter. The stroke
// width of 2.5 and the cap of 1 that the first case expects are not set here; they come with the
// strokeStyle helper.
HostPathStyle paintedStyle()
{
    HostPathStyle style{};
    style.fillPaint = 1;
    style.strokePaint = 1;
    style.fill = fillStyle(rgb(0, 0.5f, 1), 1);
    style.stroke = strokeStyle(gray(0.25f), {2, 3});
    style.clip = 0;
    style.lockClip = 1;
    style.evenOdd = 1;
    style.resolution = 300;
    return style;
}

HostPathStyleMap everythingKnownMap()
{
    HostPathStyleMap map;
    // Treats the map as one run of 32-bit flags and sets them all to 1. This holds only while
    // HostPathStyleMap consists of nothing but int32_t flags, nested maps included.
    std::fill_n(reinterpret_cast<int32_t*>(&map), sizeof(map) / sizeof(int32_t), 1);
    return map;
}

TEST_F(StyleConversionsTest, APathStyleReachesJavaWithItsUnknownValuesMarked)
{
    const PathStyleCase cases[] = {
        {"without a map every value is known and goes as it is", false,
         [](HostPathStyle& s, HostPathStyleMap&) { s.fill.overprint = 5, s.evenOdd = 3; },
         [](JavaFields& f) {
             EXPECT_TRUE(f.booleanField("hasFill"));
             EXPECT_EQ(f.shortField("fillOverprint"), 5);
             EXPECT_EQ(f.intField("evenOdd"), 3);
             EXPECT_EQ(f.floatField("strokeWidth"), 2.5f);
             EXPECT_EQ(f.shortField("strokeCap"), 1);
             EXPECT_EQ(f.shortField("lockClipping"), 1);
             EXPECT_EQ(f.floatField("resolution"), 300);
         }},
        {"without a map the booleans are true even for an unpainted path", false,
         [](HostPathStyle& s, HostPathStyleMap&) { s.fillPaint = s.strokePaint = 0; },
         [this](JavaFields& f) {
             // Without a map the boolean says that the paint is known, not that the path is
             // painted; an unpainted path is recognized by its null colour.
             EXPECT_TRUE(f.booleanField("hasFill"));
             EXPECT_TRUE(f.booleanField("hasStroke"));
             EXPECT_EQ(ScopedLocalRef<jobject>(env, f.colorField("fillColor")).get(), nullptr);
         }},
        {"a gradient passes without a map", false, [](HostPathStyle& s, HostPathStyleMap&) { s.fill.color = gradient(4); },
         [this](JavaFields& f) {
             ScopedLocalRef<jobject> color(env, f.colorField("fillColor"));
             EXPECT_TRUE(env->IsInstanceOf(color.get(), engine->clsGradientColor));
         }},
        {"under a map a gradient is never known", true,
         [](HostPathStyle& s, HostPathStyleMap&) { s.fill.color = gradient(4); },
         [this](JavaFields& f) {
             // Null here means a colour that is not known, as hasFill is still true. The same
             // gradient does reach Java when no map is passed.
             EXPECT_EQ(ScopedLocalRef<jobject>(env, f.colorField("fillColor")).get(), nullptr);
             EXPECT_TRUE(f.booleanField("hasFill"));
         }},
        {"under a map flag values go as 1 or 0", true,
         [](HostPathStyle& s, HostPathStyleMap&) { s.fill.overprint = 5, s.evenOdd = 3, s.stroke.overprint = 2; },
         [](JavaFields& f) {
             // The same 5 and 3 go through unchanged in the first case, where there is no map.
             EXPECT_EQ(f.shortField("fillOverprint"), 1);
             EXPECT_EQ(f.shortField("strokeOverprint"), 1);
             EXPECT_EQ(f.intField("evenOdd"), 1);
         }},
        {"unknown values are -1", true,
         [](HostPathStyle&, HostPathStyleMap& m) {
             m.stroke.width = m.stroke.cap = m.stroke.join = m.stroke.miterLimit = m.stroke.dashOffset = 0;
             m.fill.overprint = m.clip = m.lockClip = m.evenOdd = m.resolution = 0;
         },
         [](JavaFields& f) {
             for (const char* name : {"strokeWidth", "miterLimit", "dashOffset", "resolution"})
                 EXPECT_EQ(f.floatField(name), kUnknown) << name;
             for (const char* name : {"strokeCap", "strokeJoin", "fillOverprint", "clipping", "lockClipping"})
                 EXPECT_EQ(f.shortField(name), -1) << name;
             // Checked apart from the loops because this field is an int in Java, and reading a
             // field needs its exact type.
             EXPECT_EQ(f.intField("evenOdd"), -1);
             EXPECT_EQ(f.shortField("strokeOverprint"), 1) << "still known";
         }},
        {"an unknown paint gives false and no colour", true,
         [](HostPathStyle&, HostPathStyleMap& m) { m.strokePaint = 0; },
         [this](JavaFields& f) {
             // An unknown paint hides everything that depends on it: the colour and the dashes are
             // null although their own marks are still set.
             EXPECT_FALSE(f.booleanField("hasStroke"));
             EXPECT_EQ(ScopedLocalRef<jobject>(env, f.colorField("strokeColor")).get(), nullptr);
             bool nullDashes = false;
             f.floatsField("dashArray", &nullDashes);
             // Null is how Java learns that the dashes are unknown; a stroke known to have none
             // gives an empty array in StrokeStyle.
             EXPECT_TRUE(nullDashes);
         }},
        {"an unknown dash count gives no dashes", true,
         [](HostPathStyle&, HostPathStyleMap& m) { m.stroke.dashCount = 0; },
         [](JavaFields& f) {
             bool nullDashes = false;
             f.floatsField("dashArray", &nullDashes);
             EXPECT_TRUE(nullDashes);
         }},
        {"known dashes", true, [](HostPathStyle&, HostPathStyleMap&) {},
         [](JavaFields& f) {
             bool nullDashes = true;
             EXPECT_EQ(f.floatsField("dashArray", &nullDashes), std::vector<float>({2, 3}));
         }},
    };
    jclass pathStyleClass = engine->clsPathStyle;
    jmethodID constructor = env->GetMethodID(pathStyleClass, "<init>", "()V");
    for (const PathStyleCase& c : cases) {
        SCOPED_TRACE(c.what);
        LocalFrame frame(env);
        HostPathStyle style = paintedStyle();
        HostPathStyleMap map = everythingKnownMap();
        c.change(style, map);
        // A new object for each case, so that no field set by an earlier case can satisfy a check.
        jobject java = newJavaObject(env, pathStyleClass, constructor);
        // A null map is what selects the conversion in which every value counts as known.
        toJavaPathStyle(env, java, style, c.withMap ? &map : nullptr);
        JavaFields fields(env, java);
        c.expect(fields);
    }
}

}  // namespace
