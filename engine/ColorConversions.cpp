/*
 * Carries colours between host records and Java objects and between colour spaces, choosing the
 * path by the colour's kind. Gray, RGB and CMYK are handled as a short row of floats with the
 * alpha right after the last value; the helpers at the top map a kind to its count, its space and
 * its record fields. Gradients and patterns are instead built from their parts towards Java, and
 * filled in by the Java object itself on the way back. Results go through a ConversionTarget, so a
 * caller's record is filled in place and a new one is deleted if an exception cuts the work short.
 */
#include "engine/ColorConversions.h"

#include "engine/ConversionSupport.h"
#include "engine/QuillmorphEngine.h"
#include "engine/QuillmorphException.h"
#include "engine/Settings.h"
#include "engine/TokenTable.h"
#include "engine/ValueConversions.h"
#include "plugin/Suites.h"

#include "com_quillmorph_ai_Color.h"

// toJavaColor passes the alpha on as it is, so both sides must use the same number for none.
static_assert(kNoAlpha == com_quillmorph_ai_Color_NO_ALPHA);

namespace {

// The support address and the values are arguments, never part of the format.
constexpr char kOldStylePatternMessage[] =
    "Pattern contains old-style transform definition.\n"
    "\t\t\t\t\tPlease store the file and send it, together with the values below, to %s.\n"
    "\t\t\t\t\t%f %f %f %f %f %i %f %f %f";

// The kinds whose colour is a row of values, which is what Java's getComponents() and the host's
// conversion samples hold.
constexpr ColorKind kProcessKinds[] = {ColorKind::Gray, ColorKind::RGB, ColorKind::CMYK};

HostColor noColor()
{
    HostColor color{};
    color.kind = ColorKind::None;
    return color;
}

void setAlpha(float* alpha, float value)
{
    if (alpha) *alpha = value;
}

// The count is also the index of the alpha in a row: RGB has its values at 0 to 2 and its alpha at
// 3. Zero marks a kind that is not a row of values.
int valueCount(ColorKind kind)
{
    switch (kind) {
        case ColorKind::Gray: return 1;
        case ColorKind::RGB: return 3;
        case ColorKind::CMYK: return 4;
        default: return 0;
    }
}

// The colour values of a process kind, in record order.
void getColorValues(const HostColor& color, float* values)
{
    const HostColorContent& content = color.content;
    switch (color.kind) {
        case ColorKind::Gray: values[0] = content.gray.gray; break;
        case ColorKind::RGB:
            values[0] = content.rgb.red;
            values[1] = content.rgb.green;
            values[2] = content.rgb.blue;
            break;
        case ColorKind::CMYK:
            values[0] = content.cmyk.cyan;
            values[1] = content.cmyk.magenta;
            values[2] = content.cmyk.yellow;
            values[3] = content.cmyk.black;
            break;
        default: break;
    }
}

void setColorValues(HostColor& color, ColorKind kind, const float* values)
{
    HostColorContent& content = color.content;
    switch (kind) {
        case ColorKind::Gray: content.gray = GrayColorStyle{values[0]}; break;
        case ColorKind::RGB: content.rgb = RGBColorStyle{values[0], values[1], values[2]}; break;
        case ColorKind::CMYK: content.cmyk = CMYKColorStyle{values[0], values[1], values[2], values[3]}; break;
        // Leaves before the kind is written, so the record keeps both its old kind and its old
        // content.
        default: return;
    }
    color.kind = kind;
}

// Gray runs from white at 0 in a HostColor, and from black at 0 in a conversion sample.
float flipGray(float value) { return 1.0f - value; }

// What each conversion space holds: the kind of colour it gives and whether an alpha follows.
struct SpaceLayout {
    ConversionSpace space;
    ColorKind kind;
    bool alpha;
};

// Indexed by the space's value.
constexpr SpaceLayout kSpaceLayouts[] = {
    {ConversionSpace::Bitmap, ColorKind::Gray, false},   {ConversionSpace::Gray, ColorKind::Gray, false},
    {ConversionSpace::RGB, ColorKind::RGB, false},       {ConversionSpace::AlphaRGB, ColorKind::RGB, true},
    {ConversionSpace::CMYK, ColorKind::CMYK, false},     {ConversionSpace::AlphaCMYK, ColorKind::CMYK, true},
    {ConversionSpace::AlphaGray, ColorKind::Gray, true},
};

const SpaceLayout* targetLayout(ConversionSpace space)
{
    int32_t index = static_cast<int32_t>(space);
    // The range test comes first because the value is used directly as an index; the table's rows
    // must keep the order of the enum's values.
    return index >= kFirstConversionSpace && index <= kLastConversionSpace ? &kSpaceLayouts[index] : nullptr;
}

// A colour is sampled in its own kind's space, with or without alpha; never as a bitmap.
const SpaceLayout* sourceLayout(ColorKind kind, bool alpha)
{
    // Gray with alpha finds AlphaGray and RGB without finds RGB; a pattern or gradient matches no
    // row and gives null.
    for (const SpaceLayout& layout : kSpaceLayouts)
        if (layout.space != ConversionSpace::Bitmap && layout.kind == kind && layout.alpha == alpha) return &layout;
    return nullptr;
}

bool hasIdentityOldStyleTransform(const PatternColorStyle& pattern)
{
    // Exact comparison: a scale that is only slightly off the identity already counts as a
    // transform.
    return pattern.shiftDistance == 0 && pattern.shiftAngle == 0 && pattern.scaleX == kPatternIdentityScale &&
           pattern.scaleY == kPatternIdentityScale && pattern.rotate == 0 && pattern.reflect == 0 &&
           pattern.reflectAngle == 0 && pattern.shearAngle == 0 && pattern.shearAxis == 0;
}

// Java's PatternColor has no old-style transform: a pattern that has one cannot cross unchanged.
void checkOldStyleTransform(const PatternColorStyle& pattern)
{
    if (hasIdentityOldStyleTransform(pattern)) return;
    // The arguments follow the format's order: the address, five %f, then reflect as the one %i,
    // then three %f. The casts make each argument the type its specifier reads.
    throw new StringException(kOldStylePatternMessage, kSupportAddress, static_cast<double>(pattern.shiftDistance),
                              static_cast<double>(pattern.shiftAngle), static_cast<double>(pattern.scaleX),
                              static_cast<double>(pattern.scaleY), static_cast<double>(pattern.rotate),
                              static_cast<int>(pattern.reflect), static_cast<double>(pattern.reflectAngle),
                              static_cast<double>(pattern.shearAngle), static_cast<double>(pattern.shearAxis));
}

jobject toJavaPatternColor(JNIEnv* env, const PatternColorStyle& pattern)
{
    checkOldStyleTransform(pattern);
    ScopedLocalRef<jobject> transform(env, toJavaMatrix(env, pattern.transform));
    return gEngine->newObject(env, gEngine->clsPatternColor, gEngine->ctorPatternColor,
                              static_cast<jint>(pattern.pattern), transform.get());
}

jobject toJavaGradientColor(JNIEnv* env, const GradientColorStyle& gradient)
{
    ScopedLocalRef<jobject> origin(env, toJavaPoint(env, gradient.origin));
    ScopedLocalRef<jobject> matrix(env, toJavaMatrix(env, gradient.matrix));
    return gEngine->newObject(
        env, gEngine->clsGradientColor, gEngine->ctorGradientColor, static_cast<jint>(gradient.gradient), origin.get(),
        static_cast<double>(gradient.angle), static_cast<double>(gradient.length), matrix.get(),
        static_cast<double>(gradient.highlightAngle), static_cast<double>(gradient.highlightLength));
}

// The Java colour writes its content through Color's natives, given a token for a staging content:
// Java never sees an address, and a failure on the way leaves the record as it was.
void fillThroughJava(JNIEnv* env, jobject color, jmethodID set, ColorKind kind, HostColor& record)
{
    HostColorContent content{};
    {
        // The inner block ends the token's life before the content is copied, so it covers just
        // the one call into Java.
        ScopedToken token(&content);
        gEngine->callVoidMethod(env, color, set, token.javaValue());
    }
    record.kind = kind;
    record.content = content;
}

ColorKind kindOfComponentCount(jsize count)
{
    // One slot more than the kind's values, for the alpha: 5 is 4 + 1 and gives CMYK, while 3 fits
    // no kind and gives None.
    for (ColorKind kind : kProcessKinds)
        if (count == valueCount(kind) + 1) return kind;
    return ColorKind::None;
}

}  // namespace

jobject toJavaColor(JNIEnv* env, const HostColor& color, float alpha)
{
    env = conversionEnv(env);
    const HostColorContent& content = color.content;
    switch (color.kind) {
        case ColorKind::Gray:
            return gEngine->newObject(env, gEngine->clsGrayColor, gEngine->ctorGrayColor,
                                      static_cast<double>(content.gray.gray), static_cast<double>(alpha));
        case ColorKind::CMYK:
            return gEngine->newObject(env, gEngine->clsCMYKColor, gEngine->ctorCMYKColor,
                                      static_cast<double>(content.cmyk.cyan), static_cast<double>(content.cmyk.magenta),
                                      static_cast<double>(content.cmyk.yellow), static_cast<double>(content.cmyk.black),
                                      static_cast<double>(alpha));
        case ColorKind::RGB:
            return gEngine->newObject(env, gEngine->clsRGBColor, gEngine->ctorRGBColor,
                                      static_cast<double>(content.rgb.red), static_cast<double>(content.rgb.green),
                                      static_cast<double>(content.rgb.blue), static_cast<double>(alpha));
        case ColorKind::Pattern: return toJavaPatternColor(env, content.pattern);
        case ColorKind::Gradient: return toJavaGradientColor(env, content.gradient);
        // A new local reference to the shared object, so the caller can delete it like any other
        // result while identity with Color.NONE still holds.
        case ColorKind::None: return env->NewLocalRef(gEngine->objColorNone);
        default: return nullptr;  // custom colours, and kinds the plug-in does not know
    }
}

HostColor* fromJavaColor(JNIEnv* env, jobject color, HostColor* record, float* alpha)
{
    env = conversionEnv(env);
    ConversionTarget<HostColor> target(record, noColor());
    if (!color) return target.release();
    if (env->IsSameObject(color, gEngine->objColorNone)) {
        // Before getComponents(), which for NONE matches no kind and would leave the record as it was.
        target->kind = ColorKind::None;
        setAlpha(alpha, kNoAlpha);
    } else if (isInstanceOf(env, color, gEngine->clsGradientColor)) {
        fillThroughJava(env, color, gEngine->midGradientColorSet, ColorKind::Gradient, *target);
        setAlpha(alpha, kNoAlpha);
    } else if (isInstanceOf(env, color, gEngine->clsPatternColor)) {
        fillThroughJava(env, color, gEngine->midPatternColorSet, ColorKind::Pattern, *target);
        setAlpha(alpha, kNoAlpha);
    } else if (isInstanceOf(env, color, gEngine->clsColor)) {
        // Tested last, so gradients and patterns, which have their own set(), do not get here.
        ScopedLocalRef<jfloatArray> components(
            env, static_cast<jfloatArray>(gEngine->callObjectMethod(env, color, gEngine->midColorGetComponents)));
        // Gets the record already chosen above, so it allocates none of its own; the pointer it
        // returns is the same one and ownership stays with `target`.
        fromJavaColorComponents(env, components.get(), target.get(), alpha);
    }
    return target.release();
}

HostColor* fromJavaColorComponents(JNIEnv* env, jfloatArray components, HostColor* record, float* alpha)
{
    env = conversionEnv(env);
    ConversionTarget<HostColor> target(record, noColor());
    ColorKind kind = components ? kindOfComponentCount(env->GetArrayLength(components)) : ColorKind::None;
    if (kind == ColorKind::None) return target.release();
    int values = valueCount(kind);
    jfloat read[kMaxSampleValues];
    // Cannot run past the array, whose length was matched to values + 1. For CMYK, five floats are
    // read: the inks at 0 to 3 and the alpha at 4.
    env->GetFloatArrayRegion(components, 0, values + 1, read);
    // Before the record is touched, so a failed read leaves it as it was.
    QuillmorphEngine::throwPendingException(env);
    setColorValues(*target, kind, read);
    setAlpha(alpha, read[values]);
    return target.release();
}

// Lays the source out as a sample, lets the host convert it and reads the sample back by the
// target's layout. Gray 0.2 with alpha 0.5 going to CMYK is sent as AlphaGray {0.8, 0.5}; four
// inks come back and the alpha out becomes -1, as CMYK has no alpha slot.
HostColor* convertColorSpace(const HostColor& source, ConversionSpace target, HostColor* destination, float alpha,
                             float* alphaOut)
{
    // Any negative alpha counts as none; 0 is a real alpha and selects an alpha space.
    bool sourceHasAlpha = alpha >= 0;
    const SpaceLayout* from = sourceLayout(source.kind, sourceHasAlpha);
    const SpaceLayout* to = targetLayout(target);
    if (!from || !to || !sAIColorConversion) return nullptr;

    float sourceSample[kMaxSampleValues] = {};
    getColorValues(source, sourceSample);
    if (source.kind == ColorKind::Gray) sourceSample[0] = flipGray(sourceSample[0]);
    if (sourceHasAlpha) sourceSample[valueCount(source.kind)] = alpha;

    // Zeroed, so that nothing unset is ever read; a failed conversion gives no colour at all.
    float targetSample[kMaxSampleValues] = {};
    ASBoolean inGamut = false;
    if (sAIColorConversion->ConvertSampleColor(from->space, sourceSample, target, targetSample,
                                               AIColorConvertOptions{0}, &inGamut) != kNoErr)
        return nullptr;

    // Also applies to a bitmap target, whose layout gives gray as well.
    if (to->kind == ColorKind::Gray) targetSample[0] = flipGray(targetSample[0]);
    // Only from here on is the destination written, when `source` has been fully read; this is
    // what lets both be the same record.
    ConversionTarget<HostColor> result(destination, noColor());
    setColorValues(*result, to->kind, targetSample);
    setAlpha(alphaOut, to->alpha ? targetSample[valueCount(to->kind)] : kNoAlpha);
    return result.release();
}

HostColor* colorFromRGB16(const RGB16Color& rgb, HostColor* record)
{
    ConversionTarget<HostColor> target(record, noColor());
    const float values[] = {static_cast<float>(fromChannel16(rgb.red)), static_cast<float>(fromChannel16(rgb.green)),
                            static_cast<float>(fromChannel16(rgb.blue))};
    setColorValues(*target, ColorKind::RGB, values);
    return target.release();
}

RGB16Color* rgb16FromColor(HostColor& color, RGB16Color* record)
{
    // The colour is its own destination, so nothing is allocated and the returned pointer serves
    // only as the success test. The alpha is passed as none, which keeps the source in a space
    // without alpha.
    if (color.kind != ColorKind::RGB && !convertColorSpace(color, ConversionSpace::RGB, &color, kNoAlpha, nullptr))
        return nullptr;
    // Made after the conversion, so the null return above leaves a given record untouched and
    // allocates none.
    ConversionTarget<RGB16Color> target(record);
    const RGBColorStyle& rgb = color.content.rgb;
    *target = RGB16Color{toChannel16(rgb.red), toChannel16(rgb.green), toChannel16(rgb.blue)};
    return target.release();
}
