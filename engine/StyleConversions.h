// Painting styles between the host's records and Java: fill and stroke styles (FillStyle,
// StrokeStyle) and whole path styles (PathStyle), whose values may be unknown across a selection.
//
// Java fills a host fill or stroke record by a round trip: the record goes to FillStyle.initNative or
// StrokeStyle.initNative as a token, and Java passes the token back with its values to the natives
// of PathStyle, which write them through fromJavaFillStyleValues or fromJavaStrokeStyleValues.
#pragma once

#include <jni.h>

#include "sdk/AIPathStyle.h"

// The Java fill style of the record, always with a defined colour: a new one, or `fillStyle` filled
// through its init.
jobject toJavaFillStyle(JNIEnv* env, const HostFillStyle& style, jobject fillStyle = nullptr);
// Dash values beyond the record's room are never read.
jobject toJavaStrokeStyle(JNIEnv* env, const HostStrokeStyle& style, jobject strokeStyle = nullptr);

// Fills `record`, or a new record the caller deletes, from the Java style. What Java leaves
// unchanged keeps the record's value; a new record starts zeroed with no colour. A null style, or a
// failure on the way, leaves a caller's record as it was.
HostFillStyle* fromJavaFillStyle(JNIEnv* env, jobject fillStyle, HostFillStyle* record = nullptr);
HostStrokeStyle* fromJavaStrokeStyle(JNIEnv* env, jobject strokeStyle, HostStrokeStyle* record = nullptr);

// Style values as Java passes them to natives. A negative number or a null colour leaves a value
// unchanged; `defined` says whether the fill or stroke is given at all.
struct JavaFillStyleValues {
    jobject color;
    jboolean defined;
    jshort overprint;
};

struct JavaStrokeStyleValues {
    jobject color;
    jboolean defined;
    jshort overprint;
    jfloat width;
    jint cap;   // read as a short
    jint join;  // read as a short
    jfloat miterLimit;
    jfloat dashOffset;
    jfloatArray dashes;  // null: unchanged; at most kMaxDashCount values are kept
};

struct JavaPathStyleValues {
    JavaFillStyleValues fill;
    JavaStrokeStyleValues stroke;
    jshort clip;
    jshort lockClip;
    jint evenOdd;
    jfloat resolution;
};

// What the paint flag of a fill or stroke becomes.
constexpr int kPaintUnchanged = -1;
constexpr int kNotPainted = 0;
constexpr int kPainted = 1;

// Write the given values into the style and, when a map is given, mark exactly those values known in
// it. Each writes nothing when it fails. The result is the paint flag: unchanged when the fill or
// stroke is not defined, not painted when it is defined without a colour (the colour stays as it was).
int fromJavaFillStyleValues(JNIEnv* env, HostFillStyle& style, HostFillStyleMap* map,
                            const JavaFillStyleValues& values);
int fromJavaStrokeStyleValues(JNIEnv* env, HostStrokeStyle& style, HostStrokeStyleMap* map,
                              const JavaStrokeStyleValues& values);
// The paint flags change only where the fill or stroke result is not kPaintUnchanged.
void fromJavaPathStyleValues(JNIEnv* env, HostPathStyle& style, HostPathStyleMap* map,
                             const JavaPathStyleValues& values);

// True for a gray, RGB or CMYK colour whose kind and components the map marks known; colours of
// other kinds never count as known under a map.
bool isColorKnown(const HostColor& color, const HostColorMap& map);

// Calls the Java path style's init with the style. Without a map every value is known; with one,
// unknown values reach Java as -1 (and unknown or unpainted colours and dashes as null).
void toJavaPathStyle(JNIEnv* env, jobject pathStyle, const HostPathStyle& style, const HostPathStyleMap* map);
