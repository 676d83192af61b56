// Color.nativeSetGradient and Color.nativeSetPattern, called as Java calls them: the second half of
// reading a gradient or pattern colour, which fills the colour record Java was handed a token for.
#include <cstring>
#include <functional>

#include "engine/TokenTable.h"
#include "sdk/AIColor.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/JavaValues.h"
#include "tests/support/NativeCall.h"

namespace {

constexpr char kGradientSignature[] = "(IILcom/quillmorph/ai/Point;DDLcom/quillmorph/ai/Matrix;DD)V";
constexpr char kPatternSignature[] = "(IILcom/quillmorph/ai/Matrix;)V";
constexpr char kStaleColorRecord[] = "The colour record is no longer valid.";
// What the record holds before a setter runs, so that every byte it leaves alone shows.
constexpr unsigned char kUntouched = 0xAB;

class ColorSettersTest : public EngineFixture {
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

    jclass colorClass = nullptr;
};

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

TEST_F(ColorSettersTest, TheGradientAndPatternSettersWriteTheWholeStyleOfALiveTokensRecordAndNothingElse)
{
    jobject origin = newCoreObject(env, "com/quillmorph/ai/Point", "(DD)V", 1.5, -2.0);
    jobject dialogOrigin = newCoreObject(env, "com/quillmorph/ui/Point", "(II)V", 3, 4);
    jobject matrix = newCoreObject(env, "com/quillmorph/ai/Matrix", "(DDDDDD)V", 1.0, 0.5, 0.0, 2.0, 5.0, 6.0);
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
