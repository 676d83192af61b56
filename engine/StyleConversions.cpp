/*
 * Converts fill, stroke and path styles both ways, working on copies when reading from Java so
 * that a failure midway leaves the caller's record untouched. Whole fill and stroke styles from
 * Java take the token round trip; loose values go through writeGivenValues, which stores those
 * given and marks them in a parallel map of flags. In toJavaPathStyle the same kind of map decides
 * which values reach Java and which go as -1 or null.
 */
#include "engine/StyleConversions.h"

#include <algorithm>
#include <iterator>

#include "engine/ColorConversions.h"
#include "engine/ConversionSupport.h"
#include "engine/QuillmorphEngine.h"
#include "engine/TokenTable.h"

#include "com_quillmorph_ai_Color.h"
#include "com_quillmorph_ai_PathStyle.h"

namespace {

// Goes to Java in place of an unknown number, so it must equal the Java constant checked below.
// When it comes back, storeGiven and storeGivenFlag skip it like any other negative value.
constexpr int kUnknownValue = -1;
constexpr int32_t kKnown = 1;
static_assert(kPaintUnchanged < 0, "an unchanged paint is not a value Java gives");
static_assert(kNoAlpha == com_quillmorph_ai_Color_NO_ALPHA);
static_assert(kUnknownValue == com_quillmorph_ai_PathStyle_DIFFERS);

template <class Record>
Record recordWithoutColor()
{
    Record record{};
    record.color.kind = ColorKind::None;
    return record;
}

// One argument list serves both the constructor and init. It travels as C variable arguments,
// which are not converted to the Java parameter types, so callers cast each value first.
template <class... Values>
jobject constructOrInit(JNIEnv* env, jobject given, jclass cls, jmethodID constructor, jmethodID init,
                        Values... values)
{
    if (!given) return gEngine->newObject(env, cls, constructor, values...);
    gEngine->callVoidMethod(env, given, init, values...);
    return given;
}

// Java gets a token for a staged copy of the record, never an address; the record takes the copy
// only once the round trip has come back without a failure.
template <class Record>
Record* fillThroughJava(JNIEnv* env, jobject style, jmethodID JavaBindings::*initNative, Record* record)
{
    env = conversionEnv(env);
    ConversionTarget<Record> target(record, recordWithoutColor<Record>());
    if (!style) return target.release();
    Record staged = *target;
    {
        // The inner scope revokes the token before the staged values are taken, so a token that
        // Java kept resolves to nothing once the local copy is gone.
        ScopedToken token(&staged);
        gEngine->callVoidMethod(env, style, gEngine->*initNative, token.javaValue());
    }
    *target = staged;
    return target.release();
}

// Keeps the copy in toJavaDashes inside the dash array whatever count the record holds: -1 gives
// 0, and kMaxDashCount + 3 gives kMaxDashCount.
jsize usedDashCount(const HostStrokeStyle& style) { return std::clamp<jsize>(style.dashCount, 0, kMaxDashCount); }

// A stroke without dashes gives an array of length 0, not null. readDashes tells the two apart:
// null leaves the dashes alone, while an empty array sets the count to 0.
jfloatArray toJavaDashes(JNIEnv* env, const HostStrokeStyle& style)
{
    jsize count = usedDashCount(style);
    jfloatArray dashes = env->NewFloatArray(count);
    if (!dashes) throwOutOfMemory(env);
    env->SetFloatArrayRegion(dashes, 0, count, style.dash);
    QuillmorphEngine::throwPendingException(env);
    return dashes;
}

// Marks every component flag, even those the colour's kind does not use. isColorKnown looks only
// at the ones in use, so a gray colour needs no special case.
void markColorKnown(HostColorMap& map)
{
    map.kind = kKnown;
    std::fill(std::begin(map.components), std::end(map.components), kKnown);
}

// The colour half of a fill or stroke, which gives its paint flag.
int readPaint(JNIEnv* env, jobject color, jboolean defined, HostColor& record, HostColorMap& known)
{
    if (!defined) return kPaintUnchanged;
    if (!color) return kNotPainted;
    fromJavaColor(env, color, &record);
    markColorKnown(known);
    return kPainted;
}

// A value Java gives (0 or more) is stored and marked known; a negative one (or NaN) changes nothing.
template <class Field, class Value>
void storeGiven(Field& field, int32_t& flag, Value value)
{
    // Negating >= turns NaN away together with the negative numbers, which a plain `value < 0`
    // test would let through. Zero is stored and marked.
    if (!(value >= 0)) return;
    field = static_cast<Field>(value);
    flag = kKnown;
}

// Fields that are flags in the host store 1 or 0.
void storeGivenFlag(int32_t& field, int32_t& flag, jint value)
{
    if (value < 0) return;
    field = value != 0;
    flag = kKnown;
}

void readDashes(JNIEnv* env, jfloatArray dashes, HostStrokeStyle& style, HostStrokeStyleMap& known)
{
    if (!dashes) return;
    jsize count = std::min<jsize>(env->GetArrayLength(dashes), kMaxDashCount);
    env->GetFloatArrayRegion(dashes, 0, count, style.dash);
    QuillmorphEngine::throwPendingException(env);
    style.dashCount = static_cast<int16_t>(count);
    known.dashCount = kKnown;
    // Entries past the new count keep their old values and stay unmarked: with two dashes given,
    // only dash[0] and dash[1] become known.
    std::fill_n(known.dash, count, kKnown);
}

// The colour, then what `writeRest` writes, go into copies of the record and a fresh map; the
// caller's record and map take them only at the end, so that a failure on the way writes nothing.
template <class Record, class Map, class Values, class WriteRest>
int writeGivenValues(JNIEnv* env, Record& style, Map* map, const Values& values, WriteRest writeRest)
{
    env = conversionEnv(env);
    Record written = style;
    // Starts with every flag clear, so the caller's map is replaced and not merged: a value that
    // was known before but is not given now ends up unknown.
    Map known{};
    int paint = readPaint(env, values.color, values.defined, written.color, known.color);
    writeRest(env, written, known);
    style = written;
    if (map) *map = known;
    return paint;
}

int knownComponentCount(ColorKind kind)
{
    switch (kind) {
        case ColorKind::Gray: return 1;
        case ColorKind::RGB: return 3;
        case ColorKind::CMYK: return 4;
        default: return 0;  // never known under a map
    }
}

// Sets the nested flags too, by treating the map as a row of int32_t. This holds only while each
// field is such a flag; the size check below would also pass two 16-bit fields.
HostPathStyleMap everythingKnown()
{
    HostPathStyleMap map;
    static_assert(sizeof(map) % sizeof(int32_t) == 0, "a map is a row of 32-bit flags");
    std::fill_n(reinterpret_cast<int32_t*>(&map), sizeof(map) / sizeof(int32_t), kKnown);
    return map;
}

// What Java receives for a value under a map: the value when known, else kUnknownValue.
template <class Value>
Value knownOr(int32_t flag, Value value)
{
    return flag ? value : static_cast<Value>(kUnknownValue);
}

jobject paintColor(JNIEnv* env, int32_t paint, bool known, const HostColor& color)
{
    return paint && known ? toJavaColor(env, color, kNoAlpha) : nullptr;
}

}  // namespace

jobject toJavaFillStyle(JNIEnv* env, const HostFillStyle& style, jobject fillStyle)
{
    env = conversionEnv(env);
    ScopedLocalRef<jobject> color(env, toJavaColor(env, style.color, kNoAlpha));
    return constructOrInit(env, fillStyle, gEngine->clsFillStyle, gEngine->ctorFillStyle, gEngine->midFillStyleInit,
                           color.get(), static_cast<jboolean>(JNI_TRUE), static_cast<jshort>(style.overprint));
}

jobject toJavaStrokeStyle(JNIEnv* env, const HostStrokeStyle& style, jobject strokeStyle)
{
    env = conversionEnv(env);
    ScopedLocalRef<jobject> color(env, toJavaColor(env, style.color, kNoAlpha));
    ScopedLocalRef<jfloatArray> dashes(env, toJavaDashes(env, style));
    // The order and types must match the signatures behind both method IDs, since the compiler
    // cannot check variable arguments against them.
    return constructOrInit(env, strokeStyle, gEngine->clsStrokeStyle, gEngine->ctorStrokeStyle,
                           gEngine->midStrokeStyleInit, color.get(), static_cast<jboolean>(JNI_TRUE),
                           static_cast<jshort>(style.overprint), static_cast<double>(style.width),
                           static_cast<jint>(style.cap), static_cast<jint>(style.join),
                           static_cast<double>(style.miterLimit), static_cast<double>(style.dashOffset),
                           dashes.get());
}

HostFillStyle* fromJavaFillStyle(JNIEnv* env, jobject fillStyle, HostFillStyle* record)
{
    // Naming the method by member pointer means that gEngine is read inside fillThroughJava, after
    // conversionEnv has run.
    return fillThroughJava(env, fillStyle, &JavaBindings::midFillStyleInitNative, record);
}

HostStrokeStyle* fromJavaStrokeStyle(JNIEnv* env, jobject strokeStyle, HostStrokeStyle* record)
{
    return fillThroughJava(env, strokeStyle, &JavaBindings::midStrokeStyleInitNative, record);
}

int fromJavaFillStyleValues(JNIEnv* env, HostFillStyle& style, HostFillStyleMap* map,
                            const JavaFillStyleValues& values)
{
    return writeGivenValues(env, style, map, values, [&](JNIEnv*, HostFillStyle& written, HostFillStyleMap& known) {
        storeGivenFlag(written.overprint, known.overprint, values.overprint);
    });
}

int fromJavaStrokeStyleValues(JNIEnv* env, HostStrokeStyle& style, HostStrokeStyleMap* map,
                              const JavaStrokeStyleValues& values)
{
    return writeGivenValues(env, style, map, values, [&](JNIEnv* javaEnv, HostStrokeStyle& written,
                                                         HostStrokeStyleMap& known) {
        storeGiven(written.overprint, known.overprint, values.overprint);
        storeGiven(written.width, known.width, values.width);
        // The int is cut to a short before the sign test, so its low 16 bits decide: 65535 becomes
        // -1 and changes nothing, just as -1 does.
        storeGiven(written.cap, known.cap, static_cast<jshort>(values.cap));
        storeGiven(written.join, known.join, static_cast<jshort>(values.join));
        storeGiven(written.miterLimit, known.miterLimit, values.miterLimit);
        storeGiven(written.dashOffset, known.dashOffset, values.dashOffset);
        readDashes(javaEnv, values.dashes, written, known);
    });
}

void fromJavaPathStyleValues(JNIEnv* env, HostPathStyle& style, HostPathStyleMap* map,
                             const JavaPathStyleValues& values)
{
    // The fill and stroke calls write into these copies, so if the stroke fails after the fill was
    // read, the caller's style and map are still as they were.
    HostPathStyle written = style;
    HostPathStyleMap known{};
    // kPaintUnchanged is negative: it leaves the paint flag and its mark alone.
    storeGiven(written.fillPaint, known.fillPaint, fromJavaFillStyleValues(env, written.fill, &known.fill, values.fill));
    storeGiven(written.strokePaint, known.strokePaint,
               fromJavaStrokeStyleValues(env, written.stroke, &known.stroke, values.stroke));
    storeGivenFlag(written.clip, known.clip, values.clip);
    storeGivenFlag(written.lockClip, known.lockClip, values.lockClip);
    storeGivenFlag(written.evenOdd, known.evenOdd, values.evenOdd);
    storeGiven(written.resolution, known.resolution, values.resolution);
    style = written;
    if (map) *map = known;
}

bool isColorKnown(const HostColor& color, const HostColorMap& map)
{
    // Each component in use must be known: RGB flags 1, 1, 0 make the colour unknown, and the
    // fourth flag is not looked at. The test for a count above 0 is needed because all_of answers
    // true for an empty range.
    int count = knownComponentCount(color.kind);
    return map.kind && count > 0 &&
           std::all_of(map.components, map.components + count, [](int32_t flag) { return flag != 0; });
}

void toJavaPathStyle(JNIEnv* env, jobject pathStyle, const HostPathStyle& style, const HostPathStyleMap* map)
{
    env = conversionEnv(env);
    // A colour counts only when its paint flag is known as well. With fillPaint unmarked in the
    // map, the fill colour goes as null even if all its components are marked.
    bool fillColorKnown = !map || (map->fillPaint && isColorKnown(style.fill.color, map->fill.color));
    bool strokeColorKnown = !map || (map->strokePaint && isColorKnown(style.stroke.color, map->stroke.color));
    bool dashesKnown = !map || (map->strokePaint && map->stroke.dashCount);
    ScopedLocalRef<jobject> fillColor(env, paintColor(env, style.fillPaint, fillColorKnown, style.fill.color));
    ScopedLocalRef<jobject> strokeColor(env, paintColor(env, style.strokePaint, strokeColorKnown, style.stroke.color));
    ScopedLocalRef<jfloatArray> dashes(env, style.strokePaint && dashesKnown ? toJavaDashes(env, style.stroke) : nullptr);

    // Without a map every value is known and goes as the style holds it; under a map the known
    // flag-valued fields go as 1 or 0.
    const HostPathStyleMap known = map ? *map : everythingKnown();
    auto stored = [map](int32_t value) -> jint { return map ? value != 0 : value; };
    const HostStrokeStyle& stroke = style.stroke;
    const HostStrokeStyleMap& strokeKnown = known.stroke;
    // An unpainted fill goes as a null colour with true, the pair that readPaint turns into
    // kNotPainted. One whose paint flag is unknown goes as null with false, which readPaint turns
    // into kPaintUnchanged.
    gEngine->callVoidMethod(
        env, pathStyle, gEngine->midPathStyleInit, fillColor.get(), static_cast<jboolean>(known.fillPaint != 0),
        knownOr<jshort>(known.fill.overprint, static_cast<jshort>(stored(style.fill.overprint))), strokeColor.get(),
        static_cast<jboolean>(known.strokePaint != 0),
        knownOr<jshort>(strokeKnown.overprint, static_cast<jshort>(stored(stroke.overprint))),
        static_cast<double>(knownOr<float>(strokeKnown.width, stroke.width)),
        knownOr<jshort>(strokeKnown.cap, static_cast<jshort>(stroke.cap)),
        knownOr<jshort>(strokeKnown.join, static_cast<jshort>(stroke.join)),
        static_cast<double>(knownOr<float>(strokeKnown.miterLimit, stroke.miterLimit)),
        static_cast<double>(knownOr<float>(strokeKnown.dashOffset, stroke.dashOffset)), dashes.get(),
        knownOr<jshort>(known.clip, static_cast<jshort>(stored(style.clip))),
        knownOr<jshort>(known.lockClip, static_cast<jshort>(stored(style.lockClip))),
        knownOr<jint>(known.evenOdd, stored(style.evenOdd)),
        static_cast<double>(knownOr<float>(known.resolution, style.resolution)));
}
