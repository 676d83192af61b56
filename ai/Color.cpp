// Natives of com.quillmorph.ai.Color. The two setters are the second half of reading a gradient or
// pattern colour: fromJavaColor hands the Java colour a token for a colour record's content, and the
// colour's set(int) passes it back here with its values.
#include "engine/NativeClasses.h"
#include "engine/NativeGuard.h"
#include "engine/TokenTable.h"
#include "engine/ValueConversions.h"
#include "sdk/AIColor.h"

namespace {

constexpr char kStaleColorRecord[] = "The colour record is no longer valid.";

// Only a live token issued for a colour record's content is written through.
HostColorContent& colorContentOf(jint token)
{
    HostColorContent* content = resolveToken<HostColorContent>(tokenFromJava(token));
    if (!content) throw new StringException(kStaleColorRecord);
    return *content;
}

// Each setter reads every value before it writes, so that a failure writes nothing.
void Java_com_quillmorph_ai_Color_nativeSetGradient(JNIEnv* env, jclass, jint token, jint gradient, jobject origin,
                                                    jdouble angle, jdouble length, jobject matrix,
                                                    jdouble highlightAngle, jdouble highlightLength)
{
    guardNative(env, [&] {
        HostColorContent& content = colorContentOf(token);
        GradientColorStyle style{};
        style.gradient = gradient;
        fromJavaPoint(env, origin, &style.origin);
        style.angle = static_cast<float>(angle);
        style.length = static_cast<float>(length);
        fromJavaMatrix(env, matrix, &style.matrix);
        style.highlightAngle = static_cast<float>(highlightAngle);
        style.highlightLength = static_cast<float>(highlightLength);
        content.gradient = style;
    });
}

// Java's pattern colours have no old-style transform: it is written as the identity.
void Java_com_quillmorph_ai_Color_nativeSetPattern(JNIEnv* env, jclass, jint token, jint pattern, jobject matrix)
{
    guardNative(env, [&] {
        HostColorContent& content = colorContentOf(token);
        PatternColorStyle style{};
        style.pattern = pattern;
        style.scaleX = kPatternIdentityScale;
        style.scaleY = kPatternIdentityScale;
        fromJavaMatrix(env, matrix, &style.transform);
        content.pattern = style;
    });
}

const JNINativeMethod kColorNatives[] = {
    QM_NATIVE("nativeSetGradient", "(IILcom/quillmorph/ai/Point;DDLcom/quillmorph/ai/Matrix;DD)V",
              Java_com_quillmorph_ai_Color_nativeSetGradient),
    QM_NATIVE("nativeSetPattern", "(IILcom/quillmorph/ai/Matrix;)V", Java_com_quillmorph_ai_Color_nativeSetPattern),
};

}  // namespace

NativeTable ai_Color_natives() { return QM_NATIVE_TABLE(kColorNatives); }
