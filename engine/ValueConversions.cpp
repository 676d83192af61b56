/*
 * Carries single values between the VM and the host: boxed values, geometry, colours, strings and
 * files. Towards Java, fillOrCreate sets a given object or constructs a new one. From Java, the
 * geometry and colour functions check the class, read everything into local values and only then
 * write the target, so an object of another class leaves a given record as it was. Classes and
 * methods are often named by member pointers, which lets the helpers run conversionEnv before they
 * read gEngine. Character buffers made from Java strings are new arrays that the caller deletes.
 */
#include "engine/ValueConversions.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <type_traits>

#include "engine/ConversionSupport.h"
#include "engine/QuillmorphEngine.h"
#include "engine/QuillmorphException.h"
#include "plugin/QuillmorphPlugin.h"

static_assert(std::is_same<jchar, ASUnicode>::value, "Java's and the host's UTF-16 units are one type");

namespace {

constexpr double kChannelScale = 65535.0;
constexpr jsize kAWTColorChannels = 3;

// Values in 32 bits, wrapping as the host's int32 arithmetic does, without overflowing in C++.
int32_t wrapTo32(int64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(value)); }

// The bindings are named as members of the cache: the engine is known once the environment is.
template <class... Arguments>
jobject makeJavaObject(JNIEnv* env, jclass JavaBindings::*cls, jmethodID JavaBindings::*constructor,
                       Arguments... arguments)
{
    env = conversionEnv(env);
    return gEngine->newObject(env, gEngine->*cls, gEngine->*constructor, arguments...);
}

// Fills an existing Java object through its set method, or makes a new one. The arguments are passed
// as the VM's variable-argument calls take them (double, jint).
template <class... Arguments>
jobject fillOrCreate(JNIEnv* env, jobject existing, jclass JavaBindings::*cls, jmethodID JavaBindings::*constructor,
                     jmethodID JavaBindings::*set, Arguments... arguments)
{
    if (!existing) return makeJavaObject(env, cls, constructor, arguments...);
    env = conversionEnv(env);
    gEngine->callVoidMethod(env, existing, gEngine->*set, arguments...);
    return existing;
}

// A boxed value read through one of its methods; null or an object of another class gives 0.
template <class Result>
Result unbox(JNIEnv* env, jobject boxed, jclass JavaBindings::*cls, jmethodID JavaBindings::*method,
             Result (QuillmorphEngine::*call)(JNIEnv*, jobject, jmethodID, ...))
{
    env = conversionEnv(env);
    if (!isInstanceOf(env, boxed, gEngine->*cls)) return Result();
    return (gEngine->*call)(env, boxed, gEngine->*method);
}

// The last parameter is never read; its pointer type picks the overload, so that readFields works
// for jdouble and jint arrays alike.
jdouble fieldValue(JNIEnv* env, jobject object, jfieldID field, jdouble*) { return env->GetDoubleField(object, field); }
jint fieldValue(JNIEnv* env, jobject object, jfieldID field, jint*) { return env->GetIntField(object, field); }

// Reads the fields in order, then applies the throwing form's check once.
template <class Value, size_t Count>
void readFields(JNIEnv* env, jobject object, const jfieldID (&fields)[Count], Value (&values)[Count])
{
    for (size_t i = 0; i < Count; ++i) values[i] = fieldValue(env, object, fields[i], &values[i]);
    QuillmorphEngine::throwPendingException(env);
}

// 40000.7 is cut to 40000, whose low 16 bits read as a signed number give -25536; 100.9 simply
// gives 100.
int32_t toDialogCoordinate(double value) { return lowSigned16(truncateToInt32(value)); }

// Tells the caller of readPoint how to treat the two doubles: artwork coordinates may have
// fractions, dialog ones are whole numbers, and for Other the array has not been written.
enum class PointClass { Artwork, Dialog, Other };

// The coordinates of an ai.Point, or of a ui.Point (ints, held exactly as doubles).
PointClass readPoint(JNIEnv* env, jobject point, double (&xy)[2])
{
    if (isInstanceOf(env, point, gEngine->clsPoint)) {
        readFields(env, point, {gEngine->fidPointX, gEngine->fidPointY}, xy);
        return PointClass::Artwork;
    }
    if (!isInstanceOf(env, point, gEngine->clsUiPoint)) return PointClass::Other;
    jint values[2];
    readFields(env, point, {gEngine->fidUiPointX, gEngine->fidUiPointY}, values);
    xy[0] = values[0];
    xy[1] = values[1];
    return PointClass::Dialog;
}

// Needs units that end in 0. The limit in the loop keeps the count from overflowing on a text of
// INT32_MAX units or more.
int32_t countUnits(const jchar* units)
{
    int32_t count = 0;
    while (count < std::numeric_limits<int32_t>::max() && units[count] != 0) ++count;
    return count;
}

// Uses the non-throwing new so that a lack of memory is reported through throwOutOfMemory and not
// as std::bad_alloc. The caller owns the array and frees it with delete[].
template <class Unit>
Unit* newBuffer(JNIEnv* env, size_t count)
{
    Unit* buffer = new (std::nothrow) Unit[count];
    if (!buffer) throwOutOfMemory(env);
    return buffer;
}

}  // namespace

// Follows Java's rule for casting a double to an int, because the C++ cast is undefined for NaN
// and for values out of range: NaN gives 0, 3e9 gives 2147483647 and -2.9 gives -2.
int32_t truncateToInt32(double value)
{
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// Masking as unsigned makes negative input work too: 32768 gives -32768, 65537 gives 1, and -1
// becomes 65535 and then -1 again.
int32_t lowSigned16(int32_t value)
{
    int32_t low = static_cast<int32_t>(static_cast<uint32_t>(value) & 0xFFFFu);
    return low >= 0x8000 ? low - 0x10000 : low;
}

double fromChannel16(uint16_t value) { return value / kChannelScale; }

uint16_t toChannel16(double value)
{
    // Adding 0.5 before the cut rounds to the nearest step: 0.5 gives 32768. The clamp handles
    // values outside 0 to 1, so 1.5 gives 98303 here and 65535 in the end; NaN gives 0.
    int32_t scaled = truncateToInt32(value * kChannelScale + 0.5);
    return static_cast<uint16_t>(std::clamp<int32_t>(scaled, 0, std::numeric_limits<uint16_t>::max()));
}

jobject toJavaBoolean(JNIEnv* env, bool value)
{
    return makeJavaObject(env, &JavaBindings::clsBoolean, &JavaBindings::ctorBoolean, static_cast<jint>(value));
}

bool fromJavaBoolean(JNIEnv* env, jobject value)
{
    return unbox(env, value, &JavaBindings::clsBoolean, &JavaBindings::midBooleanBooleanValue,
                 &QuillmorphEngine::callBooleanMethod) != JNI_FALSE;
}

jobject toJavaInteger(JNIEnv* env, int32_t value)
{
    return makeJavaObject(env, &JavaBindings::clsInteger, &JavaBindings::ctorInteger, static_cast<jint>(value));
}

// Tests for Number and not Integer, so other boxed numbers work as well: a Double of 3.7 gives 3
// through its intValue.
int32_t fromJavaInteger(JNIEnv* env, jobject number)
{
    return unbox(env, number, &JavaBindings::clsNumber, &JavaBindings::midNumberIntValue,
                 &QuillmorphEngine::callIntMethod);
}

jobject toJavaFloat(JNIEnv* env, float value)
{
    return makeJavaObject(env, &JavaBindings::clsFloat, &JavaBindings::ctorFloat, static_cast<double>(value));
}

float fromJavaFloat(JNIEnv* env, jobject number)
{
    return unbox(env, number, &JavaBindings::clsNumber, &JavaBindings::midNumberFloatValue,
                 &QuillmorphEngine::callFloatMethod);
}

double fromJavaDouble(JNIEnv* env, jobject number)
{
    return unbox(env, number, &JavaBindings::clsNumber, &JavaBindings::midNumberDoubleValue,
                 &QuillmorphEngine::callDoubleMethod);
}

jobject toJavaPoint(JNIEnv* env, float x, float y, jobject point)
{
    return fillOrCreate(env, point, &JavaBindings::clsPoint, &JavaBindings::ctorPoint, &JavaBindings::midPointSet,
                        static_cast<double>(x), static_cast<double>(y));
}

jobject toJavaPoint(JNIEnv* env, const RealPoint& point, jobject object)
{
    return toJavaPoint(env, point.x, point.y, object);
}

RealPoint* fromJavaPoint(JNIEnv* env, jobject point, RealPoint* record)
{
    env = conversionEnv(env);
    ConversionTarget<RealPoint> target(record);
    double xy[2];
    // Both kinds of point are accepted. For any other object xy has not been set, so it must not
    // be read and the target stays as it is.
    if (readPoint(env, point, xy) != PointClass::Other)
        *target = RealPoint{static_cast<float>(xy[0]), static_cast<float>(xy[1])};
    return target.release();
}

jobject toJavaRectangle(JNIEnv* env, float left, float top, float right, float bottom, jobject rectangle)
{
    // Java's y is the bottom edge, as the top is the larger value here: left 10, top 50, right 40
    // and bottom 20 give x 10, y 20, width 30 and height 30. Subtracting in double avoids the
    // rounding that a float subtraction could add.
    double width = static_cast<double>(right) - static_cast<double>(left);
    double height = static_cast<double>(top) - static_cast<double>(bottom);
    return fillOrCreate(env, rectangle, &JavaBindings::clsRectangle, &JavaBindings::ctorRectangle,
                        &JavaBindings::midRectangleSet, static_cast<double>(left), static_cast<double>(bottom), width,
                        height);
}

jobject toJavaRectangle(JNIEnv* env, const RealRect& rect, jobject rectangle)
{
    return toJavaRectangle(env, rect.left, rect.top, rect.right, rect.bottom, rectangle);
}

RealRect* fromJavaRectangle(JNIEnv* env, jobject rectangle, RealRect* record)
{
    env = conversionEnv(env);
    ConversionTarget<RealRect> target(record);
    if (!isInstanceOf(env, rectangle, gEngine->clsRectangle)) return target.release();
    jdouble xywh[4];
    readFields(
        env, rectangle,
        {gEngine->fidRectangleX, gEngine->fidRectangleY, gEngine->fidRectangleWidth, gEngine->fidRectangleHeight},
        xywh);
    // The far edges are formed from the stored near edges, as the host will see them.
    float left = static_cast<float>(xywh[0]);
    // The reverse of toJavaRectangle: y 20 and height 30 give bottom 20 and, below, top 50.
    float bottom = static_cast<float>(xywh[1]);
    float right = static_cast<float>(static_cast<double>(left) + xywh[2]);
    float top = static_cast<float>(static_cast<double>(bottom) + xywh[3]);
    *target = RealRect{left, top, right, bottom};
    return target.release();
}

jobject toJavaSize(JNIEnv* env, float width, float height, jobject size)
{
    return fillOrCreate(env, size, &JavaBindings::clsSize, &JavaBindings::ctorSize, &JavaBindings::midSizeSet,
                        static_cast<double>(width), static_cast<double>(height));
}

jobject toJavaSize(JNIEnv* env, const RealSize& size, jobject object)
{
    return toJavaSize(env, size.width, size.height, object);
}

RealSize* fromJavaSize(JNIEnv* env, jobject size, RealSize* record)
{
    env = conversionEnv(env);
    ConversionTarget<RealSize> target(record);
    if (!isInstanceOf(env, size, gEngine->clsSize)) return target.release();
    jdouble wh[2];
    readFields(env, size, {gEngine->fidSizeWidth, gEngine->fidSizeHeight}, wh);
    *target = RealSize{static_cast<float>(wh[0]), static_cast<float>(wh[1])};
    return target.release();
}

jobject toJavaMatrix(JNIEnv* env, const RealMatrix& matrix)
{
    return makeJavaObject(env, &JavaBindings::clsMatrix, &JavaBindings::ctorMatrix, static_cast<double>(matrix.a),
                          static_cast<double>(matrix.b), static_cast<double>(matrix.c), static_cast<double>(matrix.d),
                          static_cast<double>(matrix.tx), static_cast<double>(matrix.ty));
}

RealMatrix* fromJavaMatrix(JNIEnv* env, jobject matrix, RealMatrix* record)
{
    env = conversionEnv(env);
    ConversionTarget<RealMatrix> target(record);
    if (!isInstanceOf(env, matrix, gEngine->clsMatrix)) return target.release();
    // In the record's order, which is the order the getters are called in.
    const jmethodID getters[] = {gEngine->midMatrixGetScaleX,     gEngine->midMatrixGetShearY,
                                 gEngine->midMatrixGetShearX,     gEngine->midMatrixGetScaleY,
                                 gEngine->midMatrixGetTranslateX, gEngine->midMatrixGetTranslateY};
    float values[6];
    // All six results are collected before the record is written, so if a later getter throws, no
    // half-changed matrix is left behind.
    for (size_t i = 0; i < 6; ++i) values[i] = static_cast<float>(gEngine->callDoubleMethod(env, matrix, getters[i]));
    *target = RealMatrix{values[0], values[1], values[2], values[3], values[4], values[5]};
    return target.release();
}

jobject toJavaUIPoint(JNIEnv* env, int32_t x, int32_t y, jobject point)
{
    return fillOrCreate(env, point, &JavaBindings::clsUiPoint, &JavaBindings::ctorUiPoint, &JavaBindings::midUiPointSet,
                        static_cast<jint>(x), static_cast<jint>(y));
}

DialogPoint* fromJavaUIPoint(JNIEnv* env, jobject point, DialogPoint* record)
{
    env = conversionEnv(env);
    ConversionTarget<DialogPoint> target(record);
    double xy[2];
    // A ui.Point's ints survive as doubles exactly, so plain casts bring them back. An ai.Point
    // may hold fractions or large values and is cut to signed 16-bit coordinates.
    switch (readPoint(env, point, xy)) {
        case PointClass::Dialog: *target = DialogPoint{static_cast<int32_t>(xy[0]), static_cast<int32_t>(xy[1])}; break;
        case PointClass::Artwork: *target = DialogPoint{toDialogCoordinate(xy[0]), toDialogCoordinate(xy[1])}; break;
        case PointClass::Other: break;
    }
    return target.release();
}

jobject toJavaUIRectangle(JNIEnv* env, int32_t left, int32_t top, int32_t right, int32_t bottom, jobject rectangle)
{
    // The difference is taken in 64 bits, where it cannot overflow, and then wrapped: left
    // -2147483648 and right 2147483647 give 4294967295 and so -1. fromJavaUIRectangle wraps its
    // sum in the same way, which brings the right edge back exactly.
    jint width = wrapTo32(int64_t{right} - left);
    jint height = wrapTo32(int64_t{bottom} - top);
    return fillOrCreate(env, rectangle, &JavaBindings::clsUiRectangle, &JavaBindings::ctorUiRectangle,
                        &JavaBindings::midUiRectangleSet, static_cast<jint>(left), static_cast<jint>(top), width,
                        height);
}

DialogRect* fromJavaUIRectangle(JNIEnv* env, jobject rectangle, DialogRect* record)
{
    env = conversionEnv(env);
    ConversionTarget<DialogRect> target(record);
    if (!isInstanceOf(env, rectangle, gEngine->clsUiRectangle)) return target.release();
    // Here y is the top edge, unlike in fromJavaRectangle: x 10, y 20, width 30 and height 40 give
    // left 10, top 20, right 40 and bottom 60.
    jint xywh[4];
    readFields(env, rectangle,
               {gEngine->fidUiRectangleX, gEngine->fidUiRectangleY, gEngine->fidUiRectangleWidth,
                gEngine->fidUiRectangleHeight},
               xywh);
    *target = DialogRect{xywh[0], xywh[1], wrapTo32(int64_t{xywh[0]} + xywh[2]), wrapTo32(int64_t{xywh[1]} + xywh[3])};
    return target.release();
}

jobject toJavaUISize(JNIEnv* env, int32_t width, int32_t height, jobject size)
{
    return fillOrCreate(env, size, &JavaBindings::clsUiSize, &JavaBindings::ctorUiSize, &JavaBindings::midUiSizeSet,
                        static_cast<jint>(width), static_cast<jint>(height));
}

jobject toJavaAWTColor(JNIEnv* env, const RGB16Color& color)
{
    return makeJavaObject(env, &JavaBindings::clsAwtColor, &JavaBindings::ctorAwtColor, fromChannel16(color.red),
                          fromChannel16(color.green), fromChannel16(color.blue));
}

RGB16Color* fromJavaAWTColor(JNIEnv* env, jobject color, RGB16Color* record)
{
    env = conversionEnv(env);
    ConversionTarget<RGB16Color> target(record);
    if (!isInstanceOf(env, color, gEngine->clsAwtColor)) return target.release();
    // Given null, getColorComponents makes the array itself and fills it with the colour's
    // components, without the alpha.
    ScopedLocalRef<jfloatArray> components(
        env, static_cast<jfloatArray>(gEngine->callObjectMethod(env, color, gEngine->midAwtColorGetColorComponents,
                                                                static_cast<jfloatArray>(nullptr))));
    // Channels stay 0 where the array is missing or has fewer than three entries: a single
    // component of 1.0 gives 65535, 0, 0.
    jfloat channels[kAWTColorChannels] = {};
    if (components.get()) {
        jsize count = std::min(env->GetArrayLength(components.get()), kAWTColorChannels);
        env->GetFloatArrayRegion(components.get(), 0, count, channels);
        QuillmorphEngine::throwPendingException(env);
    }
    *target = RGB16Color{toChannel16(channels[0]), toChannel16(channels[1]), toChannel16(channels[2])};
    return target.release();
}

jstring toJavaString(JNIEnv* env, const char* text)
{
    if (!text) return nullptr;
    env = conversionEnv(env);
    size_t length = std::strlen(text);
    // A Java array cannot hold more than INT32_MAX bytes, so longer text is reported as a lack of
    // memory before its length is narrowed to jsize.
    if (length > static_cast<size_t>(std::numeric_limits<jsize>::max())) throwOutOfMemory(env);
    ScopedLocalRef<jbyteArray> bytes(env, env->NewByteArray(static_cast<jsize>(length)));
    if (!bytes.get()) throwOutOfMemory(env);
    env->SetByteArrayRegion(bytes.get(), 0, static_cast<jsize>(length), reinterpret_cast<const jbyte*>(text));
    // Decoding is left to Java's String constructor; NewStringUTF would read the bytes as modified
    // UTF-8 instead.
    return static_cast<jstring>(gEngine->newObject(env, gEngine->clsString, gEngine->ctorString, bytes.get()));
}

// `minimumLength` asks for a larger buffer than the text needs: three bytes of text take 4 chars,
// or 256 when 256 is asked for. What follows the closing 0 is not set. Lengths count encoded
// bytes, not characters.
char* fromJavaString(JNIEnv* env, jstring string, size_t minimumLength)
{
    if (!string) return nullptr;
    env = conversionEnv(env);
    ScopedLocalRef<jbyteArray> bytes(
        env, static_cast<jbyteArray>(gEngine->callObjectMethod(env, string, gEngine->midStringGetBytes)));
    // A missing byte array is treated as empty, so the result is then an empty text; null is
    // returned only for a null string.
    jsize count = bytes.get() ? env->GetArrayLength(bytes.get()) : 0;
    char* buffer = newBuffer<char>(env, std::max(static_cast<size_t>(count) + 1, minimumLength));
    if (count > 0) env->GetByteArrayRegion(bytes.get(), 0, count, reinterpret_cast<jbyte*>(buffer));
    buffer[count] = '\0';
    return buffer;
}

jstring toJavaString(JNIEnv* env, const jchar* units, int32_t length)
{
    if (!units) return nullptr;
    env = conversionEnv(env);
    // A negative length means that the text ends at its first 0. With a length given, zeros inside
    // the text are kept.
    if (length < 0) length = countUnits(units);
    jstring string = env->NewString(units, length);
    QuillmorphEngine::throwPendingException(env);
    return string;
}

// Copies the UTF-16 units unchanged and adds the closing 0, which GetStringRegion does not write.
// The length is not returned, so a reader that stops at 0 sees less when the string itself
// contains one.
jchar* fromJavaWideString(JNIEnv* env, jstring string)
{
    if (!string) return nullptr;
    env = conversionEnv(env);
    jsize length = env->GetStringLength(string);
    jchar* units = newBuffer<jchar>(env, static_cast<size_t>(length) + 1);
    env->GetStringRegion(string, 0, length, units);
    units[length] = 0;
    return units;
}

jstring toJavaString(JNIEnv* env, const HostUnicodeString& string)
{
    // Used when the host reports success but gives null units: the pointer form of toJavaString
    // would turn those into a null string, whereas this yields an empty one.
    static const jchar kNoUnits[] = {0};
    const ASUnicode* units = nullptr;
    int32_t length = 0;
    ASErr error = string.error();
    if (!error) error = string.getUTF16(&units, &length);
    if (error) throw new ASErrException(error);
    return toJavaString(env, units ? units : kNoUnits, length);
}

HostUnicodeString fromJavaUnicodeString(JNIEnv* env, jstring string)
{
    if (!string) return HostUnicodeString();
    env = conversionEnv(env);
    jsize length = env->GetStringLength(string);
    // Allocated before the string is held, because newBuffer may have to report a lack of memory,
    // which must not happen in the critical section. The unique_ptr frees the units if a later
    // step throws.
    std::unique_ptr<jchar[]> units(newBuffer<jchar>(env, static_cast<size_t>(length) + 1));
    // The units are copied out at once: nothing may call the VM, nor wait for the host's lock, while
    // the VM holds the string for us.
    const jchar* held = env->GetStringCritical(string, nullptr);
    if (!held) throwOutOfMemory(env);
    std::memcpy(units.get(), held, static_cast<size_t>(length) * sizeof(jchar));
    env->ReleaseStringCritical(string, held);
    HostUnicodeString converted(units.get(), length);
    if (converted.error()) throw new ASErrException(converted.error());
    return converted;
}

char* fromJavaFilePath(JNIEnv* env, jobject file)
{
    if (!file) return nullptr;
    env = conversionEnv(env);
    if (!isInstanceOf(env, file, gEngine->clsFile)) return nullptr;
    ScopedLocalRef<jstring> path(env,
                                 static_cast<jstring>(gEngine->callObjectMethod(env, file, gEngine->midFileGetPath)));
    return fromJavaString(env, path.get(), 0);
}

jobject toJavaFile(JNIEnv* env, const char* path)
{
    if (!path) return nullptr;
    env = conversionEnv(env);
    ScopedLocalRef<jstring> text(env, toJavaString(env, path));
    return gEngine->newObject(env, gEngine->clsFile, gEngine->ctorFile, text.get());
}

jobject toJavaFile(JNIEnv* env, const PlatformFileSpec* file)
{
    if (!file || !gPlugin) return nullptr;
    // The path passes through a buffer of fixed size, and fileSpecToPath is told that size; when
    // it reports failure, Java gets null.
    char path[kPlatformFileSpecSize];
    if (!gPlugin->fileSpecToPath(file, path, sizeof(path))) return nullptr;
    return toJavaFile(env, path);
}

PlatformFileSpec* fromJavaFile(JNIEnv* env, jobject file, PlatformFileSpec* record)
{
    if (!file) return nullptr;
    std::unique_ptr<char[]> path(fromJavaFilePath(env, file));
    // Failure gives null even when a record was given, whereas the geometry conversions hand a
    // given record back unchanged for an object of another class.
    if (!path || !gPlugin) return nullptr;
    ConversionTarget<PlatformFileSpec> target(record);
    if (!gPlugin->pathToFileSpec(path.get(), target.get())) return nullptr;
    return target.release();
}
