// Host style records that tests start from, and a reading of the Java style objects they cross to.
#pragma once

#include <gtest/gtest.h>
#include <jni.h>

#include <algorithm>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "sdk/AIPathStyle.h"
#include "tests/support/JavaValues.h"

namespace style_records {

inline HostColor colorOf(ColorKind kind)
{
    HostColor color{};
    color.kind = kind;
    return color;
}

inline HostColor gray(float value)
{
    HostColor color = colorOf(ColorKind::Gray);
    color.content.gray = {value};
    return color;
}

inline HostColor rgb(float red, float green, float blue)
{
    HostColor color = colorOf(ColorKind::RGB);
    color.content.rgb = {red, green, blue};
    return color;
}

inline HostColor cmyk(float cyan, float magenta, float yellow, float black)
{
    HostColor color = colorOf(ColorKind::CMYK);
    color.content.cmyk = {cyan, magenta, yellow, black};
    return color;
}

inline HostColor gradient(int32_t handle)
{
    HostColor color = colorOf(ColorKind::Gradient);
    color.content.gradient = {handle, {1.5f, -2}, 45, 100, {1, 0, 0, 1, 5, 6}, 30, 10};
    return color;
}

inline HostFillStyle fillStyle(const HostColor& color, int32_t overprint)
{
    return HostFillStyle{color, overprint};
}

// A stroke whose every field differs from the others and from the host's defaults.
inline HostStrokeStyle strokeStyle(const HostColor& color, const std::vector<float>& dashes)
{
    HostStrokeStyle stroke{};
    stroke.color = color;
    stroke.overprint = 1;
    stroke.width = 2.5f;
    stroke.dashCount = static_cast<int16_t>(dashes.size());
    stroke.dashOffset = 1.25f;
    std::copy_n(dashes.begin(), std::min<size_t>(dashes.size(), kMaxDashCount), stroke.dash);
    stroke.cap = 1;
    stroke.join = 2;
    stroke.miterLimit = 7;
    return stroke;
}

// Records that start zeroed compare as whole records: padding and unused content are zero in both.
template <class Record>
::testing::AssertionResult sameRecord(const Record& actual, const Record& expected)
{
    if (std::memcmp(&actual, &expected, sizeof(Record)) == 0) return ::testing::AssertionSuccess();
    std::ostringstream differences;
    const auto* a = reinterpret_cast<const unsigned char*>(&actual);
    const auto* e = reinterpret_cast<const unsigned char*>(&expected);
    for (size_t i = 0; i < sizeof(Record); ++i)
        if (a[i] != e[i]) differences << " byte " << i << ": " << int(a[i]) << " not " << int(e[i]) << ";";
    return ::testing::AssertionFailure() << "records differ:" << differences.str();
}

// Fields of a Java object, read as a test reads them: by name, private or not, each read checked.
class JavaFields {
public:
    JavaFields(JNIEnv* env, jobject object) : env(env), object(object), cls(env->GetObjectClass(object)) {}
    ~JavaFields() { env->DeleteLocalRef(cls); }
    JavaFields(const JavaFields&) = delete;
    JavaFields& operator=(const JavaFields&) = delete;

    bool booleanField(const char* name) { return checked(env->GetBooleanField(object, id(name, "Z"))); }
    jshort shortField(const char* name) { return checked(env->GetShortField(object, id(name, "S"))); }
    jint intField(const char* name) { return checked(env->GetIntField(object, id(name, "I"))); }
    jfloat floatField(const char* name) { return checked(env->GetFloatField(object, id(name, "F"))); }
    // A local reference, maybe null.
    jobject objectField(const char* name, const char* signature)
    {
        return checked(env->GetObjectField(object, id(name, signature)));
    }
    jobject colorField(const char* name) { return objectField(name, "Lcom/quillmorph/ai/Color;"); }
    // The values of a float[] field; `isNull` tells a null array from an empty one.
    std::vector<float> floatsField(const char* name, bool* isNull)
    {
        auto array = static_cast<jfloatArray>(objectField(name, "[F"));
        *isNull = array == nullptr;
        if (!array) return {};
        std::vector<float> values = floatElements(env, array);
        env->DeleteLocalRef(array);
        return values;
    }

private:
    jfieldID id(const char* name, const char* signature)
    {
        jfieldID field = env->GetFieldID(cls, name, signature);
        EXPECT_NE(field, nullptr) << name;
        return field;
    }
    template <class Value>
    Value checked(Value value)
    {
        EXPECT_FALSE(env->ExceptionCheck());
        return value;
    }

    JNIEnv* env;
    jobject object;
    jclass cls;
};

}  // namespace style_records
