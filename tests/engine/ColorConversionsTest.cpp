// Artwork colours between the host's colour record and the Java colour classes, conversions between
// colour spaces through the host, 16-bit RGB, and the natives of Color that fill gradient and pattern
// records through tokens.
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <sstream>

#include "engine/ColorConversions.h"
#include "engine/LocalFrame.h"
#include "engine/Settings.h"
#include "engine/TokenTable.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/JavaValues.h"

namespace {

// Stands for "no alpha" both going in and coming out, and lies outside the range of real alphas.
constexpr float kNoAlpha = -1;
// Put into alpha variables before a call. No case expects it as a result, so finding it afterwards
// means the call wrote nothing.
constexpr float kUntouchedAlpha = 0.75f;

// The braces zero the content before the kind is set, which expectSameColor() relies on for the
// bytes a kind does not use.
HostColor colorOf(ColorKind kind)
{
    HostColor color{};
    color.kind = kind;
    return color;
}

// Gray counts ink here: 0 is white and 1 is black, the reverse of an RGB channel.
HostColor gray(float value)
{
    HostColor color = colorOf(ColorKind::Gray);
    color.content.gray = {value};
    return color;
}

HostColor rgb(float red, float green, float blue)
{
    HostColor color = colorOf(ColorKind::RGB);
    color.content.rgb = {red, green, blue};
    return color;
}

HostColor cmyk(float cyan, float magenta, float yellow, float black)
{
    HostColor color = colorOf(ColorKind::CMYK);
    color.content.cmyk = {cyan, magenta, yellow, black};
    return color;
}

HostColor gradient()
{
    HostColor color = colorOf(ColorKind::Gradient);
    // No two of these numbers are equal, so fields swapped on the way to Java or back give a
    // different record.
    color.content.gradient = {77, {1.5f, -2}, 45, 100, {1, 0.5f, 0, 2, 5, 6}, 30, 10};
    return color;
}

HostColor pattern()
{
    HostColor color = colorOf(ColorKind::Pattern);
    PatternColorStyle& style = color.content.pattern;
    style.pattern = 88;
    // The identity scale is not zero (it prints as 100.000000 in the refusals below), so both
    // scales have to be set; the other old-style fields are right at zero.
    style.scaleX = kPatternIdentityScale;
    style.scaleY = kPatternIdentityScale;
    style.transform = {2, 0, 0, 2, 10, -10};
    return color;
}

// Prints the first 64 bytes of the content as sixteen floats whatever the kind, so a field that is
// not a float shows up as an odd number.
std::string describe(const HostColor& color)
{
    std::ostringstream text;
    text << "kind " << static_cast<int32_t>(color.kind) << ", content";
    for (size_t i = 0; i < 16; ++i) {
        float value;
        // Copying the bytes avoids reading them through a pointer of another type.
        std::memcpy(&value, color.content.bytes + 4 * i, sizeof(value));
        text << ' ' << value;
    }
    return text.str();
}

// Records whose unused content is zero compare as whole records.
void expectSameColor(const HostColor& actual, const HostColor& expected)
{
    // This is stricter than comparing values: 0.0 and -0.0 differ, and so do bytes the kind has no
    // use for.
    EXPECT_EQ(std::memcmp(&actual, &expected, sizeof(HostColor)), 0)
        << "expected " << describe(expected) << "\n  actual " << describe(actual);
}

// Most of these tests need just the Java side that the base fixture provides. Those that convert
// through the host call initializeEngine() themselves, since one test depends on the state before
// it.
class ColorConversionsTest : public EngineFixture {
protected:
    // JNI's IsInstanceOf() says yes to a null object for whatever class it is asked about, so null
    // has to be ruled out first.
    bool isA(jobject object, jclass cls) { return object && env->IsInstanceOf(object, cls); }
};

struct KindCase {
    const char* what;
    HostColor color;
    float alpha;
    // A pointer to the member and not the class itself: it is applied to engine inside the test,
    // when the classes have been looked up.
    jclass JavaBindings::*javaClass;
    // Differs from alpha for gradients and patterns, whose Java objects do not carry one, so
    // kNoAlpha comes back.
    float alphaBack;
};

TEST_F(ColorConversionsTest, EveryKindCrossesToItsJavaColourAndBack)
{
    const KindCase cases[] = {
        {"gray with alpha", gray(0.25f), 0.5f, &JavaBindings::clsGrayColor, 0.5f},
        {"gray without alpha", gray(1), kNoAlpha, &JavaBindings::clsGrayColor, kNoAlpha},
        {"RGB", rgb(0.1f, 0.2f, 0.3f), 1, &JavaBindings::clsRGBColor, 1},
        {"CMYK", cmyk(0.1f, 0.2f, 0.3f, 0.4f), 0.6f, &JavaBindings::clsCMYKColor, 0.6f},
        {"gradient, alpha not carried", gradient(), 0.5f, &JavaBindings::clsGradientColor, kNoAlpha},
        {"pattern, alpha not carried", pattern(), 0.5f, &JavaBindings::clsPatternColor, kNoAlpha},
    };
    // Gradient and pattern records are filled by Java through tokens, so a token left over from a
    // conversion would raise this count.
    const size_t tokensBefore = liveTokenCount();
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.what);
        LocalFrame frame(env);
        jobject java = toJavaColor(env, c.color, c.alpha);
        ASSERT_TRUE(isA(java, engine->*c.javaClass));

        float alpha = kUntouchedAlpha;
        // Given no record to fill, the function allocates one, and the caller must delete it.
        std::unique_ptr<HostColor> allocated(fromJavaColor(env, java, nullptr, &alpha));
        expectSameColor(*allocated, c.color);
        EXPECT_EQ(alpha, c.alphaBack);

        // Starts with the wrong kind but zero content: the kind must be overwritten, while the
        // unused bytes stay zero and the whole record can be compared.
        HostColor mine = rgb(0.9f, 0.9f, 0.9f);
        mine.content = HostColorContent{};
        // A caller's record comes back as the result itself, so it must not be deleted. The alpha
        // pointer may be left out.
        EXPECT_EQ(fromJavaColor(env, java, &mine), &mine);
        expectSameColor(mine, c.color);
    }
    EXPECT_EQ(liveTokenCount(), tokensBefore) << "every token handed to Java was revoked";
    EXPECT_FALSE(env->ExceptionCheck());
}

TEST_F(ColorConversionsTest, NoneIsTheVeryObjectOfColorNoneAndCustomOrUnknownKindsHaveNoJavaColour)
{
    LocalFrame frame(env);
    // Read from the Java class directly, so the test does not depend on the reference that the
    // engine keeps.
    jfieldID noneField = env->GetStaticFieldID(engine->clsColor, "NONE", "Lcom/quillmorph/ai/Color;");
    jobject javaNone = env->GetStaticObjectField(engine->clsColor, noneField);
    EXPECT_TRUE(env->IsSameObject(toJavaColor(env, colorOf(ColorKind::None), kNoAlpha), javaNone));
    // A kind without a Java class gives null and no exception; the alpha of 1 makes no difference.
    for (int32_t kind : {3, 7, -1}) {
        EXPECT_EQ(toJavaColor(env, colorOf(static_cast<ColorKind>(kind)), 1), nullptr) << "kind " << kind;
    }
    EXPECT_FALSE(env->ExceptionCheck());
}

TEST_F(ColorConversionsTest, ColorNoneReadsAsKindNoneWhateverTheRecordHeld)
{
    LocalFrame frame(env);
    HostColor mine = rgb(0.1f, 0.2f, 0.3f);
    float alpha = kUntouchedAlpha;
    fromJavaColor(env, engine->objColorNone, &mine, &alpha);
    EXPECT_EQ(mine.kind, ColorKind::None);
    // The alpha is written even for no colour, so the caller's old value does not survive.
    EXPECT_EQ(alpha, kNoAlpha);
    std::unique_ptr<HostColor> allocated(fromJavaColor(env, engine->objColorNone));
    EXPECT_EQ(allocated->kind, ColorKind::None);
}

struct OldStyleCase {
    const char* what;
    // Applied to a fresh pattern(), so each case departs from an acceptable record in just the
    // fields it names.
    std::function<void(PatternColorStyle&)> change;
    // The order is shift distance and angle, scale x and y, rotation, the reflect flag and its
    // angle, then shear angle and axis. A rotation of 90 therefore shows in fifth place.
    const char* values;
};

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

TEST_F(ColorConversionsTest, APatternWithAnOldStyleTransformIsRefusedWithItsValues)
{
    const OldStyleCase cases[] = {
        {"rotation 90", [](PatternColorStyle& p) { p.rotate = 90; },
         "0.000000 0.000000 100.000000 100.000000 90.000000 0 0.000000 0.000000 0.000000"},
        {"a shift", [](PatternColorStyle& p) { p.shiftDistance = 5, p.shiftAngle = 30; },
         "5.000000 30.000000 100.000000 100.000000 0.000000 0 0.000000 0.000000 0.000000"},
        {"a scale", [](PatternColorStyle& p) { p.scaleY = 50; },
         "0.000000 0.000000 100.000000 50.000000 0.000000 0 0.000000 0.000000 0.000000"},
        {"a reflection", [](PatternColorStyle& p) { p.reflect = 1, p.reflectAngle = 45; },
         "0.000000 0.000000 100.000000 100.000000 0.000000 1 45.000000 0.000000 0.000000"},
        {"a shear", [](PatternColorStyle& p) { p.shearAngle = 10, p.shearAxis = -20; },
         "0.000000 0.000000 100.000000 100.000000 0.000000 0 0.000000 10.000000 -20.000000"},
    };
    // The second and third lines of the message are indented by five tabs.
    const std::string indent(5, '\t');
    for (const OldStyleCase& c : cases) {
        SCOPED_TRACE(c.what);
        LocalFrame frame(env);
        HostColor color = pattern();
        c.change(color.content.pattern);
        try {
            toJavaColor(env, color, kNoAlpha);
            // Reached only when nothing was thrown, which would mean that the old-style values
            // were let through.
            ADD_FAILURE() << "the pattern converted";
        } catch (QuillmorphException* failure) {
            std::vector<std::string> lines = linesOf(description(failure, env));
            // The exception is thrown as a pointer, so the catcher owns it; its text is taken out
            // first.
            delete failure;
            ASSERT_EQ(lines.size(), 3u);
            EXPECT_EQ(lines[0], "Pattern contains old-style transform definition.");
            EXPECT_EQ(lines[1].rfind(indent, 0), 0u);
            EXPECT_NE(lines[1].find(kSupportAddress), std::string::npos) << lines[1];
            EXPECT_EQ(lines[2], indent + c.values);
        }
    }
}

struct ComponentCase {
    std::vector<float> components;
    // False for lengths that stand for no kind: 0, 1, 3 and 6. The expected colour and alpha are
    // then not looked at.
    bool matches;
    HostColor expected;
    float alpha;
};

// The last component is the alpha, so 2, 4 and 5 values mean gray, RGB and CMYK. Three values are
// not taken for RGB without alpha.
TEST_F(ColorConversionsTest, ComponentArraysChooseTheKindByTheirLength)
{
    const ComponentCase cases[] = {
        {{0.2f, 0.5f}, true, gray(0.2f), 0.5f},
        {{0.1f, 0.2f, 0.3f, 1}, true, rgb(0.1f, 0.2f, 0.3f), 1},
        {{0.1f, 0.2f, 0.3f, 0.4f, 0.5f}, true, cmyk(0.1f, 0.2f, 0.3f, 0.4f), 0.5f},
        {{}, false, {}, 0},
        {{0.3f}, false, {}, 0},
        {{0.1f, 0.2f, 0.3f}, false, {}, 0},
        {{0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f}, false, {}, 0},
    };
    for (const ComponentCase& c : cases) {
        SCOPED_TRACE(c.components.size());
        LocalFrame frame(env);
        jfloatArray array = javaFloats(env, c.components);
        // Filled with values that none of the arrays contain in these places, so the bytes that
        // were left alone can be told from those written.
        const HostColor before = rgb(0.9f, 0.8f, 0.7f);
        HostColor mine = before;
        float alpha = kUntouchedAlpha;
        EXPECT_EQ(fromJavaColorComponents(env, array, &mine, &alpha), &mine);
        std::unique_ptr<HostColor> allocated(fromJavaColorComponents(env, array));
        if (c.matches) {
            // The colour values are written over the caller's record; the rest of it stays.
            HostColor written = before;
            written.kind = c.expected.kind;
            // One float less than the array is long, as the alpha is not part of the content. For
            // {0.2, 0.5} only the first float changes, and the old 0.8 and 0.7 stay behind it.
            std::memcpy(&written.content, &c.expected.content, sizeof(float) * (c.components.size() - 1));
            expectSameColor(mine, written);
            // The allocated record has no earlier content, so it matches the expected one in full.
            expectSameColor(*allocated, c.expected);
            EXPECT_EQ(alpha, c.alpha);
        } else {
            expectSameColor(mine, before);
            EXPECT_EQ(alpha, kUntouchedAlpha) << "no alpha for a length that matches no kind";
            EXPECT_EQ(allocated->kind, ColorKind::None) << "a record allocated for no colour stays None";
        }
    }
    // A null array behaves like a length that matches nothing: the record stays as it was.
    HostColor mine = gray(0.5f);
    fromJavaColorComponents(env, nullptr, &mine);
    expectSameColor(mine, gray(0.5f));
}

struct ConversionCase {
    const char* what;
    HostColor source;
    float alpha;
    ConversionSpace target;
    HostColor expected;
    float alphaOut;
};

TEST_F(ColorConversionsTest, ColoursConvertBetweenSpacesThroughTheHost)
{
    // The conversions go through a host suite that is not held until the engine is initialized.
    initializeEngine();
    // Worked values: gray 0.25 becomes 1 - 0.25 = 0.75 in each RGB channel. CMYK (0, 0.5, 1, 0.5)
    // gives red 1 * 0.5 = 0.5, green 0.5 * 0.5 = 0.25 and blue 0 * 0.5 = 0.
    const ConversionCase cases[] = {
        {"gray to gray is exact", gray(0.25f), kNoAlpha, ConversionSpace::Gray, gray(0.25f), kNoAlpha},
        {"gray keeps its alpha", gray(0.625f), 0.4f, ConversionSpace::AlphaGray, gray(0.625f), 0.4f},
        {"the host sees 1 - gray: a light gray", gray(0.25f), kNoAlpha, ConversionSpace::RGB, rgb(0.75f, 0.75f, 0.75f),
         kNoAlpha},
        {"light RGB is a light gray", rgb(0.75f, 0.75f, 0.75f), kNoAlpha, ConversionSpace::Gray, gray(0.25f), kNoAlpha},
        {"an opaque source gets the host's alpha", rgb(1, 0.5f, 0), kNoAlpha, ConversionSpace::AlphaRGB,
         rgb(1, 0.5f, 0), 1},
        {"no alpha out of a space without one", rgb(1, 0.5f, 0), 0.3f, ConversionSpace::RGB, rgb(1, 0.5f, 0), kNoAlpha},
        {"RGB to CMYK", rgb(1, 0.5f, 0), kNoAlpha, ConversionSpace::CMYK, cmyk(0, 0.5f, 1, 0), kNoAlpha},
        {"CMYK to RGB", cmyk(0, 0.5f, 1, 0.5f), kNoAlpha, ConversionSpace::RGB, rgb(0.5f, 0.25f, 0), kNoAlpha},
        {"CMYK keeps its alpha", cmyk(0.1f, 0.2f, 0.3f, 0.4f), 0.6f, ConversionSpace::AlphaCMYK,
         cmyk(0.1f, 0.2f, 0.3f, 0.4f), 0.6f},
        {"a dark gray is black as a bitmap", gray(0.75f), kNoAlpha, ConversionSpace::Bitmap, gray(1), kNoAlpha},
    };
    for (const ConversionCase& c : cases) {
        SCOPED_TRACE(c.what);
        float alphaOut = kUntouchedAlpha;
        std::unique_ptr<HostColor> converted(convertColorSpace(c.source, c.target, nullptr, c.alpha, &alphaOut));
        ASSERT_NE(converted, nullptr);
        expectSameColor(*converted, c.expected);
        // An alpha comes out only if the target space has one: 0.3 is lost on the way to plain
        // RGB, and a source without alpha gets 1 in AlphaRGB.
        EXPECT_EQ(alphaOut, c.alphaOut);

        HostColor inPlace = c.source;
        // Source and destination are the same record here, so the source has to be read before the
        // result is written. Leaving out the alpha pointer is allowed.
        EXPECT_EQ(convertColorSpace(inPlace, c.target, &inPlace, c.alpha, nullptr), &inPlace);
        // The kind is enough at this point, as the converted values were compared on the allocated
        // record above.
        EXPECT_EQ(inPlace.kind, c.expected.kind);
    }
}

TEST_F(ColorConversionsTest, ColoursThatCannotBeConvertedGiveNullAndLeaveTheDestination)
{
    initializeEngine();
    // None of these holds plain components that could be handed to the host.
    const HostColor sources[] = {gradient(), pattern(), colorOf(ColorKind::None), colorOf(ColorKind::Custom),
                                 colorOf(static_cast<ColorKind>(7))};
    for (const HostColor& source : sources) {
        SCOPED_TRACE(describe(source));
        HostColor destination = gray(0.5f);
        EXPECT_EQ(convertColorSpace(source, ConversionSpace::RGB, &destination, kNoAlpha, nullptr), nullptr);
        expectSameColor(destination, gray(0.5f));
    }
    // Numbers that name no conversion space are refused like an unsuitable source, with null and
    // an untouched destination.
    for (int32_t target : {-1, 7}) {
        HostColor destination = gray(0.5f);
        EXPECT_EQ(convertColorSpace(rgb(1, 1, 1), static_cast<ConversionSpace>(target), &destination, 1, nullptr),
                  nullptr)
            << "target " << target;
        expectSameColor(destination, gray(0.5f));
    }
}

TEST_F(ColorConversionsTest, AConversionTheHostFailsGivesNoColour)
{
    HostColor source = gray(0.25f);
    // Has to stay ahead of initializeEngine(), which makes the conversion available for the rest
    // of the test.
    EXPECT_EQ(convertColorSpace(source, ConversionSpace::RGB, nullptr, kNoAlpha, nullptr), nullptr)
        << "no conversion before the suite is held";

    initializeEngine();
    host().injectError(kAIColorConversionSuite, "ConvertSampleColor", fourCharCode("CONV"));
    HostColor destination = rgb(0.1f, 0.2f, 0.3f);
    float alphaOut = kUntouchedAlpha;
    EXPECT_EQ(convertColorSpace(source, ConversionSpace::AlphaRGB, &destination, kNoAlpha, &alphaOut), nullptr);
    expectSameColor(destination, rgb(0.1f, 0.2f, 0.3f));
    // The alpha is written only once the conversion has succeeded.
    EXPECT_EQ(alphaOut, kUntouchedAlpha);
    RGB16Color channels{1, 2, 3};
    EXPECT_EQ(rgb16FromColor(source, &channels), nullptr);
    // rgb16FromColor() converts its argument in place, so a failure must leave the gray as it was
    // and not half changed.
    expectSameColor(source, gray(0.25f));
    host().clearInjectedErrors();
    // The same call works once the error is cleared, so the failure above came from the host and
    // not from the colour.
    EXPECT_NE(rgb16FromColor(source, &channels), nullptr);
}

TEST_F(ColorConversionsTest, SixteenBitRGBCrossesBothWays)
{
    initializeEngine();
    std::unique_ptr<HostColor> color(colorFromRGB16(RGB16Color{65535, 0, 32768}));
    EXPECT_EQ(color->kind, ColorKind::RGB);
    EXPECT_EQ(color->content.rgb.red, 1.0f);
    EXPECT_EQ(color->content.rgb.green, 0.0f);
    // 32768 / 65535 is slightly more than a half, hence the odd expectation.
    EXPECT_FLOAT_EQ(color->content.rgb.blue, 0.50000763f);

    // Channels are scaled by 65535 and rounded: 0.5 gives 32767.5 and so 32768, 0.75 gives
    // 49151.25 and so 49151. Values over 1 stop at 65535; negative ones and NaN become 0.
    const struct {
        const char* what;
        HostColor color;
        RGB16Color expected;
        // The record after the call, since a gray argument is turned into RGB. Left empty where
        // the record is not compared.
        HostColor after;
    } cases[] = {
        {"RGB", rgb(1, 0, 0.5f), {65535, 0, 32768}, rgb(1, 0, 0.5f)},
        {"gray, converted in place", gray(0.25f), {49151, 49151, 49151}, rgb(0.75f, 0.75f, 0.75f)},
        {"out of range, saturated", rgb(1.5f, -0.2f, std::nanf("")), {65535, 0, 0}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A copy, because the function may rewrite its argument and the cases are const.
        HostColor colour = c.color;
        std::unique_ptr<RGB16Color> channels(rgb16FromColor(colour));
        ASSERT_NE(channels, nullptr);
        EXPECT_EQ(channels->red, c.expected.red);
        EXPECT_EQ(channels->green, c.expected.green);
        EXPECT_EQ(channels->blue, c.expected.blue);
        if (c.after.kind == ColorKind::RGB) expectSameColor(colour, c.after);
    }
    HostColor unconvertible = gradient();
    EXPECT_EQ(rgb16FromColor(unconvertible), nullptr);
}

struct StaleTokenCase {
    const char* what;
    // Makes the token from the content the setter would fill, so the cases differ in the token and
    // not in the memory.
    std::function<jint(HostColorContent*)> token;
};

// Both setters are tried with the same five tokens. Each must throw and leave the content alone,
// since a token stands for memory that Java could otherwise have overwritten.
TEST_F(ColorConversionsTest, TheSettersRefuseATokenTheyWereNotGivenAndWriteNothing)
{
    const StaleTokenCase cases[] = {
        {"a revoked token",
         [](HostColorContent* content) {
             uint32_t token = issueToken(content);
             revokeToken(token);
             return tokenToJava(token);
         }},
        {"a token for memory of another type",
         [](HostColorContent* content) { return tokenToJava(issueToken(reinterpret_cast<RealMatrix*>(content))); }},
        {"a token never issued", [](HostColorContent*) { return tokenToJava(kLastToken); }},
        {"no token", [](HostColorContent*) { return jint{0}; }},
        {"a negative int", [](HostColorContent*) { return jint{-12}; }},
    };
    const std::pair<HostColor, jmethodID JavaBindings::*> colours[] = {
        {gradient(), &JavaBindings::midGradientColorSet},
        {pattern(), &JavaBindings::midPatternColorSet},
    };
    for (const auto& colour : colours) {
        for (const StaleTokenCase& c : cases) {
            SCOPED_TRACE(c.what);
            LocalFrame frame(env);
            jobject java = toJavaColor(env, colour.first, kNoAlpha);
            HostColorContent content;
            // A pattern that is not zero, so that even zeros written by mistake would change it.
            std::memset(&content, 0xAB, sizeof(content));
            const HostColorContent before = content;
            jint token = c.token(&content);

            env->CallVoidMethod(java, engine->*colour.second, token);
            // Takes the exception away from the thread, which has to happen before further JNI
            // calls are made in the next round.
            PendingJavaException pending = takePendingException(env);
            EXPECT_EQ(pending.className, "com.quillmorph.QuillmorphException");
            EXPECT_EQ(pending.message, "The colour record is no longer valid.");
            EXPECT_EQ(std::memcmp(&content, &before, sizeof(content)), 0) << "nothing was written";
            // The token issued for another type is still live and would outlast content, so it is
            // revoked here; the other cases have nothing left to revoke.
            revokeToken(tokenFromJava(token));
        }
    }
}

TEST_F(ColorConversionsTest, TheSettersFillTheContentOfALiveToken)
{
    LocalFrame frame(env);
    const HostColor colours[] = {gradient(), pattern()};
    const jmethodID setters[] = {engine->midGradientColorSet, engine->midPatternColorSet};
    for (size_t i = 0; i < 2; ++i) {
        HostColorContent content{};
        // Declared after content and so destroyed before it: the token ends while the memory it
        // stands for still exists.
        ScopedToken token(&content);
        env->CallVoidMethod(toJavaColor(env, colours[i], kNoAlpha), setters[i], token.javaValue());
        ASSERT_FALSE(env->ExceptionCheck());
        // The content began as zeros, so the bytes outside the fields match too and the whole of
        // it can be compared.
        EXPECT_EQ(std::memcmp(&content, &colours[i].content, sizeof(content)), 0) << describe(colours[i]);
    }
}

}  // namespace
