// Natives of com.quillmorph.ai.Color: conversion into another colour type, the host's colour
// profiles, and the two setters that are the second half of reading a gradient or pattern colour:
// fromJavaColor hands the Java colour a token for a colour record's content, and the colour's
// set(int) passes it back here with its values.
#include <memory>

#include "engine/ColorConversions.h"
#include "engine/NativeClasses.h"
#include "engine/NativeShapes.h"
#include "engine/ScopedLocalRef.h"
#include "engine/TokenTable.h"
#include "engine/ValueConversions.h"
#include "plugin/Suites.h"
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

// The conversion space of each Java colour type: Rgb, Cmyk, Grayscale, Bitmap, Argb, Acmyk, Agrayscale.
constexpr ConversionSpace kSpaceOfColorType[] = {
    ConversionSpace::RGB,      ConversionSpace::CMYK,      ConversionSpace::Gray,     ConversionSpace::Bitmap,
    ConversionSpace::AlphaRGB, ConversionSpace::AlphaCMYK, ConversionSpace::AlphaGray,
};

jobject Java_com_quillmorph_ai_Color_nativeConvert(JNIEnv* env, jobject self, jint type)
{
    return guardNative(env, kNeutral<jobject>, [&]() -> jobject {
        // A colour whose components match no kind stays None, which converts to nothing.
        HostColor color{};
        color.kind = ColorKind::None;
        float alpha = -1;
        fromJavaColor(env, self, &color, &alpha);
        if (type < 0 || type >= static_cast<jint>(sizeof(kSpaceOfColorType) / sizeof(kSpaceOfColorType[0])))
            return nullptr;
        float convertedAlpha = -1;
        if (!convertColorSpace(color, kSpaceOfColorType[type], &color, alpha, &convertedAlpha)) return nullptr;
        return toJavaColor(env, color, convertedAlpha);
    });
}

// A host profile, given back on every way out.
class HostProfile {
public:
    explicit HostProfile(jint kind)
    {
        if (sOverrideAIColorConversion->GetProfile(kind, &profile)) profile = nullptr;
    }
    ~HostProfile()
    {
        if (profile) sOverrideAIColorConversion->FreeProfile(profile);
    }
    HostProfile(const HostProfile&) = delete;
    HostProfile& operator=(const HostProfile&) = delete;

    // The profile's data; false when the host cannot give it.
    bool data(std::unique_ptr<char[]>* bytes, uint32_t* size) const
    {
        if (!profile || sOverrideAIColorConversion->GetProfileData(profile, size, nullptr)) return false;
        bytes->reset(new char[*size ? *size : 1]);
        return sOverrideAIColorConversion->GetProfileData(profile, size, bytes->get()) == kNoErr;
    }

private:
    AIColorProfile profile = nullptr;
};

jobject Java_com_quillmorph_ai_Color_nativeGetProfile(JNIEnv* env, jclass, jint kind)
{
    return guardNative(env, kNeutral<jobject>, [&]() -> jobject {
        HostProfile profile(kind);
        std::unique_ptr<char[]> bytes;
        uint32_t size = 0;
        if (!profile.data(&bytes, &size)) return nullptr;
        ScopedLocalRef<jbyteArray> data(
            env, toJavaArray(env, reinterpret_cast<const jbyte*>(bytes.get()), static_cast<jsize>(size)));
        return gEngine->callStaticObjectMethod(env, gEngine->clsIccProfile, gEngine->midIccProfileGetInstance,
                                               data.get());
    });
}

const JNINativeMethod kColorNatives[] = {
    QM_NATIVE("nativeConvert", "(I)Lcom/quillmorph/ai/Color;", Java_com_quillmorph_ai_Color_nativeConvert),
    QM_NATIVE("nativeGetProfile", "(I)Ljava/awt/color/ICC_Profile;", Java_com_quillmorph_ai_Color_nativeGetProfile),
    QM_NATIVE("nativeSetGradient", "(IILcom/quillmorph/ai/Point;DDLcom/quillmorph/ai/Matrix;DD)V",
              Java_com_quillmorph_ai_Color_nativeSetGradient),
    QM_NATIVE("nativeSetPattern", "(IILcom/quillmorph/ai/Matrix;)V", Java_com_quillmorph_ai_Color_nativeSetPattern),
};

}  // namespace

NativeTable ai_Color_natives() { return QM_NATIVE_TABLE(kColorNatives); }
