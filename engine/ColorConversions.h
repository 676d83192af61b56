// Artwork colours between the host's HostColor and the Java colour classes (GrayColor, RGBColor,
// CMYKColor, GradientColor, PatternColor and Color.NONE), conversions between colour spaces through
// the host, and the 16-bit RGB of layers.
//
// Alpha travels beside the record; -1 means none. Records these operations allocate (when the caller
// passes none) are the caller's to delete, and start as kind None.
#pragma once

#include <jni.h>

#include "sdk/AIColor.h"
#include "sdk/AITypes.h"

// The alpha of a colour that has none.
constexpr float kNoAlpha = -1;

// A new Java colour, the very object of Color.NONE for kind None, or null for custom colours and
// kinds the plug-in does not know. A pattern whose old-style transform is not the identity fails with
// a StringException that asks the user to send the file.
jobject toJavaColor(JNIEnv* env, const HostColor& color, float alpha);

// Gradient and pattern colours fill the record through their own set(int), which calls back the
// natives of Color with a token for the record's content; Color.NONE gives kind None; other colours go
// through their getComponents(). Gradient, pattern and none give alpha -1. A colour that matches no
// kind (or null) leaves a caller's record and the alpha as they were; a record allocated here then
// stays kind None.
HostColor* fromJavaColor(JNIEnv* env, jobject color, HostColor* record = nullptr, float* alpha = nullptr);

// By the array's length: 2 gray, 4 RGB, 5 CMYK, each followed by the alpha. Any other length (or
// null) leaves a caller's record and the alpha as they were; a record allocated here stays kind None.
HostColor* fromJavaColorComponents(JNIEnv* env, jfloatArray components, HostColor* record = nullptr,
                                   float* alpha = nullptr);

// Converts a gray, RGB or CMYK colour into `target` through the host. The destination may be the
// source itself. Null, with the destination unchanged, for colours of other kinds, a target outside
// the conversion spaces, or a conversion the host fails. The alpha out receives the converted alpha
// for the alpha spaces, else -1.
HostColor* convertColorSpace(const HostColor& source, ConversionSpace target, HostColor* destination, float alpha,
                             float* alphaOut);

// Kind RGB, each channel value / 65535.
HostColor* colorFromRGB16(const RGB16Color& rgb, HostColor* record = nullptr);

// A colour not of kind RGB is first converted to RGB in place, so the caller's colour changes; null
// when it cannot be. Channels round to the nearest 16-bit value (see toChannel16).
RGB16Color* rgb16FromColor(HostColor& color, RGB16Color* record = nullptr);
