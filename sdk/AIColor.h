// The host's colour record and its colour-conversion suite.
#pragma once

#include <cstddef>
#include <cstdint>

#include "sdk/AITypes.h"
#include "sdk/ASTypes.h"
#include "sdk/SuiteNames.h"

// What a HostColor holds. The kind is stored as a 32-bit value: a record may carry any number.
enum class ColorKind : int32_t { Gray = 0, CMYK = 1, Pattern = 2, Custom = 3, Gradient = 4, RGB = 5, None = 6 };

// 0 is white, 1 is black.
struct GrayColorStyle {
    ASReal gray;
};

struct CMYKColorStyle {
    ASReal cyan;
    ASReal magenta;
    ASReal yellow;
    ASReal black;
};

struct RGBColorStyle {
    ASReal red;
    ASReal green;
    ASReal blue;
};

// The scale of an old-style pattern transform that changes nothing, in percent.
constexpr ASReal kPatternIdentityScale = 100;

// Handles in a colour record are the 32 bits the host puts in a handle.
struct PatternColorStyle {
    int32_t pattern;
    // The old-style transform; the identity is shift 0 at 0, scale 100 by 100 and nothing else.
    ASReal shiftDistance;
    ASReal shiftAngle;
    ASReal scaleX;
    ASReal scaleY;
    ASReal rotate;
    int32_t reflect;  // 0 or 1
    ASReal reflectAngle;
    ASReal shearAngle;
    ASReal shearAxis;
    RealMatrix transform;
};

struct GradientColorStyle {
    int32_t gradient;
    RealPoint origin;
    ASReal angle;
    ASReal length;
    RealMatrix matrix;
    ASReal highlightAngle;
    ASReal highlightLength;
};

constexpr size_t kHostColorContentSize = 64;

// The part of a HostColor that depends on its kind. Custom colours are never read by the plug-in.
union HostColorContent {
    GrayColorStyle gray;
    CMYKColorStyle cmyk;
    PatternColorStyle pattern;
    GradientColorStyle gradient;
    RGBColorStyle rgb;
    uint8_t bytes[kHostColorContentSize];
};

struct HostColor {
    ColorKind kind;
    HostColorContent content;
};

static_assert(sizeof(ColorKind) == 4, "the kind is a 32-bit value");
static_assert(sizeof(HostColorContent) == kHostColorContentSize, "the content is 64 bytes");
static_assert(sizeof(PatternColorStyle) == kHostColorContentSize, "a pattern fills the content");
static_assert(sizeof(GradientColorStyle) == 52, "gradient content");
static_assert(sizeof(HostColor) == 68, "the host's colour record is 68 bytes");
static_assert(offsetof(HostColor, content) == 4, "the content follows the kind");
static_assert(offsetof(PatternColorStyle, shiftDistance) == 4 && offsetof(PatternColorStyle, reflect) == 24 &&
                  offsetof(PatternColorStyle, shearAxis) == 36 && offsetof(PatternColorStyle, transform) == 40,
              "pattern layout");
static_assert(offsetof(GradientColorStyle, origin) == 4 && offsetof(GradientColorStyle, angle) == 12 &&
                  offsetof(GradientColorStyle, matrix) == 20 && offsetof(GradientColorStyle, highlightAngle) == 44 &&
                  offsetof(GradientColorStyle, highlightLength) == 48,
              "gradient layout");

// The spaces of the colour conversion. A sample is a row of floats: the colour values in the kind's
// order, then the alpha in the three alpha spaces. Gray samples run the other way from a
// HostColor's gray: 1 is white.
enum class ConversionSpace : int32_t {
    Bitmap = 0,
    Gray = 1,
    RGB = 2,
    AlphaRGB = 3,
    CMYK = 4,
    AlphaCMYK = 5,
    AlphaGray = 6,
};

constexpr int32_t kFirstConversionSpace = 0;
constexpr int32_t kLastConversionSpace = 6;
// The longest sample: four colour values and an alpha.
constexpr int kMaxSampleValues = 5;

struct AIColorConvertOptions {
    int32_t purpose;  // 0: the default conversion
};

struct AIColorConversionSuite {
    // Converts one sample; the target sample has room for kMaxSampleValues floats.
    ASErr (*ConvertSampleColor)(ConversionSpace sourceSpace, const ASReal* sourceSample, ConversionSpace targetSpace,
                                ASReal* targetSample, AIColorConvertOptions options, ASBoolean* inGamut);
};

typedef struct _AIColorProfile* AIColorProfile;

// The host's colour profiles, by the kind the host numbers them with.
struct OverrideAIColorConversionSuite {
    // A profile the caller gives back through FreeProfile.
    ASErr (*GetProfile)(int32_t kind, AIColorProfile* profile);
    // With no data buffer, the size alone; else `size` bytes are written.
    ASErr (*GetProfileData)(AIColorProfile profile, uint32_t* size, void* data);
    ASErr (*FreeProfile)(AIColorProfile profile);
};
