// The natives of ai.Color, called as Java calls them: conversion into another colour type, the
// host's colour profiles, and the gradient and pattern setters that fill a colour record through
// the token Java was handed for it.
#include <cstring>
#include <functional>

#include "engine/TokenTable.h"
#include "host/ColorProfiles.h"
#include "sdk/AIColor.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/NativeCall.h"

namespace {

constexpr char kGradientSignature[] = "(IILcom/quillmorph/ai/Point;DDLcom/quillmorph/ai/Matrix;DD)V";
constexpr char kPatternSignature[] = "(IILcom/quillmorph/ai/Matrix;)V";
constexpr char kStaleColorRecord[] = "The colour record is no longer valid.";
// What the record holds before a setter runs, so that every byte it leaves alone shows.
constexpr unsigned char kUntouched = 0xAB;

class ColorNativesTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        initializeEngine();
        colorClass = findCoreClass(env, "com/quillmorph/ai/Color");
    }
    void TearDown() override
    {
        if (colorClass) env->DeleteLocalRef(colorClass);
        EngineFixture::TearDown();
    }

    template <class... Arguments>
    jobject newCore(const char* className, const char* signature, Arguments... arguments)
    {
        jclass cls = findCoreClass(env, className);
        jobject made = env->NewObject(cls, env->GetMethodID(cls, "<init>", signature), arguments...);
        EXPECT_FALSE(env->ExceptionCheck());
        env->DeleteLocalRef(cls);
        return made;
    }
    // The converted colour's class and components, or "null".
    std::string convert(jobject color, jint type)
    {
        NativeResult<jobject> converted =
            callNative<jobject>(env, color, "nativeConvert", "(I)Lcom/quillmorph/ai/Color;", type);
        EXPECT_FALSE(converted.threw()) << converted.thrown.message;
        if (!converted.value) return "null";
        auto components = callNative<jfloatArray>(env, converted.value, "getComponents", "()[F").value;
        std::string text = javaClassName(env, converted.value);
        text = text.substr(text.rfind('.') + 1);
        std::vector<jfloat> values(env->GetArrayLength(components));
        env->GetFloatArrayRegion(components, 0, static_cast<jsize>(values.size()), values.data());
        for (jfloat value : values) text += " " + std::to_string(value).substr(0, 4);
        env->DeleteLocalRef(components);
        env->DeleteLocalRef(converted.value);
        return text;
    }
    // The profile's colour space type, or -1 for no profile.
    jint profileSpace(jint kind)
    {
        NativeResult<jobject> profile =
            callNative<jobject>(env, colorClass, "nativeGetProfile", "(I)Ljava/awt/color/ICC_Profile;", kind);
        EXPECT_FALSE(profile.threw()) << profile.thrown.message;
        if (!profile.value) return -1;
        jint space = callNative<jint>(env, profile.value, "getColorSpaceType", "()I").value;
        env->DeleteLocalRef(profile.value);
        return space;
    }

    jclass colorClass = nullptr;
};

TEST_F(ColorNativesTest, ConvertingToEachColorTypeGivesItsClassAndAlphaOnlyForTheAlphaTypes)
{
    jobject red = newCore("com/quillmorph/ai/RGBColor", "(FFFF)V", 1.0, 0.0, 0.0, 0.5);
    struct Case {
        jint type;
        std::string expected;
    };
    const Case cases[] = {
        {0, "RGBColor 1.00 0.00 0.00 -1.0"},
        {4, "RGBColor 1.00 0.00 0.00 0.50"},
        {1, "CMYKColor"},
        {2, "GrayColor"},
        {7, "null"},
        {-1, "null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        std::string converted = convert(red, c.type);
        EXPECT_EQ(converted.substr(0, c.expected.size()), c.expected);
    }
    EXPECT_EQ(convert(red, 2).substr(convert(red, 2).size() - 4), "-1.0") << "a gray without alpha";
    EXPECT_EQ(convert(red, 6).substr(convert(red, 6).size() - 4), "0.50") << "a gray with the source's alpha";
    env->DeleteLocalRef(red);
}

TEST_F(ColorNativesTest, TheHostsProfilesReachJavaAsICCProfilesAndAreGivenBack)
{
    constexpr jint kTypeRGB = 5;
    constexpr jint kTypeGray = 6;
    EXPECT_EQ(profileSpace(1), kTypeRGB);
    EXPECT_EQ(profileSpace(2), kTypeGray);
    EXPECT_EQ(profileSpace(9), -1) << "a kind the host does not know";
    EXPECT_EQ(qmhost::liveColorProfiles(), 0);

    host().injectError(kOverrideAIColorConversionSuite, "GetProfileData", fourCharCode("FAIL"));
    EXPECT_EQ(profileSpace(1), -1);
    EXPECT_EQ(qmhost::liveColorProfiles(), 0) << "given back when its data cannot be read";
}

// One call of a setter on a colour record, and the record it must leave.
struct SetterCase {
    const char* what;
    std::function<NativeResult<void>(jint token)> call;
    bool liveToken;            // false: the token was revoked before the call
    HostColorContent expected;  // the whole record afterwards
    const char* message;       // of the exception raised; empty for none
};

HostColorContent untouchedContent()
{
    HostColorContent content;
    std::memset(&content, kUntouched, sizeof(content));
    return content;
}

HostColorContent withGradient(const GradientColorStyle& style)
{
    HostColorContent content = untouchedContent();
    content.gradient = style;
    return content;
}

HostColorContent withPattern(const PatternColorStyle& style)
{
    HostColorContent content = untouchedContent();
    content.pattern = style;
    return content;
}

// Java's pattern colours carry only a matrix: the old-style transform is the identity.
PatternColorStyle patternStyle(int32_t pattern, const RealMatrix& transform)
{
    PatternColorStyle style{};
    style.pattern = pattern;
    style.scaleX = kPatternIdentityScale;
    style.scaleY = kPatternIdentityScale;
    style.transform = transform;
    return style;
}

TEST_F(ColorNativesTest, TheGradientAndPatternSettersWriteTheWholeStyleOfALiveTokensRecordAndNothingElse)
{
    jobject origin = newCore("com/quillmorph/ai/Point", "(DD)V", 1.5, -2.0);
    jobject dialogOrigin = newCore("com/quillmorph/ui/Point", "(II)V", 3, 4);
    jobject matrix = newCore("com/quillmorph/ai/Matrix", "(DDDDDD)V", 1.0, 0.5, 0.0, 2.0, 5.0, 6.0);
    auto gradient = [&](jobject point, jobject transform) {
        return [=](jint token) {
            return callNative<void>(env, colorClass, "nativeSetGradient", kGradientSignature, token, jint{77}, point,
                                    45.0, 100.0, transform, 30.0, 10.0);
        };
    };
    auto pattern = [&](jobject transform) {
        return [=](jint token) {
            return callNative<void>(env, colorClass, "nativeSetPattern", kPatternSignature, token, jint{88}, transform);
        };
    };
    const SetterCase cases[] = {
        {"a gradient", gradient(origin, matrix), true,
         withGradient({77, {1.5f, -2}, 45, 100, {1, 0.5f, 0, 2, 5, 6}, 30, 10}), ""},
        {"a gradient whose origin is a dialog point", gradient(dialogOrigin, matrix), true,
         withGradient({77, {3, 4}, 45, 100, {1, 0.5f, 0, 2, 5, 6}, 30, 10}), ""},
        // The style is written whole: what the record held before does not show through.
        {"a gradient without origin or matrix", gradient(nullptr, nullptr), true,
         withGradient({77, {0, 0}, 45, 100, {0, 0, 0, 0, 0, 0}, 30, 10}), ""},
        {"a gradient through a revoked token", gradient(origin, matrix), false, untouchedContent(), kStaleColorRecord},
        {"a pattern", pattern(matrix), true, withPattern(patternStyle(88, {1, 0.5f, 0, 2, 5, 6})), ""},
        {"a pattern without matrix", pattern(nullptr), true, withPattern(patternStyle(88, {0, 0, 0, 0, 0, 0})), ""},
        {"a pattern through a revoked token", pattern(matrix), false, untouchedContent(), kStaleColorRecord},
    };
    for (const SetterCase& c : cases) {
        SCOPED_TRACE(c.what);
        HostColorContent content = untouchedContent();
        const uint32_t token = issueToken(&content);
        if (!c.liveToken) revokeToken(token);
        NativeResult<void> result = c.call(tokenToJava(token));
        revokeToken(token);
        EXPECT_EQ(result.thrown.message, c.message);
        EXPECT_EQ(result.thrown.className, *c.message ? "com.quillmorph.QuillmorphException" : "");
        EXPECT_EQ(std::memcmp(&content, &c.expected, sizeof(content)), 0) << "the record differs";
    }
    for (jobject local : {origin, dialogOrigin, matrix}) env->DeleteLocalRef(local);
}

}  // namespace
