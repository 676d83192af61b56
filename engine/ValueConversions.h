// Plain values between the host and Java: boxed numbers, artwork and dialog geometry, dialog colours,
// strings in their three encodings, and files.
//
// Conversions towards Java fill the Java object they are given through its set method and return it,
// or make a new local reference (matrices and AWT colours are always new). Conversions from Java fill
// the record they are given, or allocate one with new that the caller deletes; a record they allocate
// starts zeroed, and a Java object of another class, or null, leaves the record as it was. Text
// buffers are allocated with new[] and deleted by the caller. A null env stands for the calling
// thread's. A Java exception on the way becomes a JThrowableException.
#pragma once

#include <jni.h>

#include <cstddef>
#include <cstdint>

#include "sdk/AITypes.h"
#include "sdk/HostUnicodeString.h"
#include "sdk/PlatformFileSpec.h"

// The one way a double becomes an integer: truncated toward zero, saturated to the int32 range
// (infinities included), NaN gives 0.
int32_t truncateToInt32(double value);
// The low 16 bits of a value as a signed number: 70000 gives 4464, 32768 gives -32768.
int32_t lowSigned16(int32_t value);
// The same, as the host's 16-bit counts and indices take it.
inline int16_t toHostInt16(int32_t value) { return static_cast<int16_t>(lowSigned16(value)); }
// A channel from 0 to 1 as a 16-bit value: value × 65535 + 0.5 truncated, so that halves round
// upwards; values beyond 0 to 1 saturate to 0 or 65535 and NaN gives 0.
uint16_t toChannel16(double value);
// A 16-bit channel as a value from 0 to 1: value / 65535.
double fromChannel16(uint16_t value);

// Boxed values. From Java, null or an object of another class gives false or 0.
jobject toJavaBoolean(JNIEnv* env, bool value);
bool fromJavaBoolean(JNIEnv* env, jobject value);
jobject toJavaInteger(JNIEnv* env, int32_t value);
int32_t fromJavaInteger(JNIEnv* env, jobject number);
jobject toJavaFloat(JNIEnv* env, float value);
float fromJavaFloat(JNIEnv* env, jobject number);
double fromJavaDouble(JNIEnv* env, jobject number);

// Artwork geometry: ai.Point, ai.Rectangle (x = left, y = bottom), ai.Size, ai.Matrix.
jobject toJavaPoint(JNIEnv* env, float x, float y, jobject point = nullptr);
jobject toJavaPoint(JNIEnv* env, const RealPoint& point, jobject object = nullptr);
// From an ai.Point or a ui.Point.
RealPoint* fromJavaPoint(JNIEnv* env, jobject point, RealPoint* record = nullptr);
jobject toJavaRectangle(JNIEnv* env, float left, float top, float right, float bottom, jobject rectangle = nullptr);
jobject toJavaRectangle(JNIEnv* env, const RealRect& rect, jobject rectangle = nullptr);
RealRect* fromJavaRectangle(JNIEnv* env, jobject rectangle, RealRect* record = nullptr);
jobject toJavaSize(JNIEnv* env, float width, float height, jobject size = nullptr);
jobject toJavaSize(JNIEnv* env, const RealSize& size, jobject object = nullptr);
RealSize* fromJavaSize(JNIEnv* env, jobject size, RealSize* record = nullptr);
jobject toJavaMatrix(JNIEnv* env, const RealMatrix& matrix);
RealMatrix* fromJavaMatrix(JNIEnv* env, jobject matrix, RealMatrix* record = nullptr);

// Dialog geometry: ui.Point, ui.Rectangle (x, y = top), ui.Size.
jobject toJavaUIPoint(JNIEnv* env, int32_t x, int32_t y, jobject point = nullptr);
// From a ui.Point as it is, or from an ai.Point: each value truncated and cut to signed 16 bits.
DialogPoint* fromJavaUIPoint(JNIEnv* env, jobject point, DialogPoint* record = nullptr);
jobject toJavaUIRectangle(JNIEnv* env, int32_t left, int32_t top, int32_t right, int32_t bottom,
                          jobject rectangle = nullptr);
DialogRect* fromJavaUIRectangle(JNIEnv* env, jobject rectangle, DialogRect* record = nullptr);
jobject toJavaUISize(JNIEnv* env, int32_t width, int32_t height, jobject size = nullptr);

// Dialog colours as java.awt.Color. A colour with fewer than three components gives 0 for the
// missing channels.
jobject toJavaAWTColor(JNIEnv* env, const RGB16Color& color);
RGB16Color* fromJavaAWTColor(JNIEnv* env, jobject color, RGB16Color* record = nullptr);

// Narrow host text through String(byte[]) and getBytes(), in the Java platform charset. Null gives
// null both ways. The buffer holds at least minimumLength bytes, for callers that let the host write
// into it; the bytes after the terminating 0 are not written.
jstring toJavaString(JNIEnv* env, const char* text);
char* fromJavaString(JNIEnv* env, jstring string, size_t minimumLength = 0);
// UTF-16 units as they are; a negative length counts the units up to the first 0. Null units give null.
jstring toJavaString(JNIEnv* env, const jchar* units, int32_t length);
// All the string's units and a 0 after them; null gives null.
jchar* fromJavaWideString(JNIEnv* env, jstring string);
// Through the host's Unicode strings; a string the host cannot make or read fails with its error.
// A null Java string gives the empty host string.
jstring toJavaString(JNIEnv* env, const HostUnicodeString& string);
HostUnicodeString fromJavaUnicodeString(JNIEnv* env, jstring string);
// The text a host query hands its caller as a new string (a name), which is given back here; null
// when the query reports an error.
template <class Handle>
jstring queryHostString(JNIEnv* env, ASErr (*query)(Handle, AIUnicodeStringRef*), Handle handle)
{
    AIUnicodeStringRef text = nullptr;
    if (query(handle, &text)) return nullptr;
    return toJavaString(env, HostUnicodeString::adopt(text));
}

// Files. Null gives null. A path that does not fit a file specification, or a specification whose
// path is not terminated within it, gives null.
char* fromJavaFilePath(JNIEnv* env, jobject file);
jobject toJavaFile(JNIEnv* env, const char* path);
jobject toJavaFile(JNIEnv* env, const PlatformFileSpec* file);
PlatformFileSpec* fromJavaFile(JNIEnv* env, jobject file, PlatformFileSpec* record = nullptr);
