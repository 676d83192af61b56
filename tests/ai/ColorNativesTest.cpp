// Color.nativeConvert and Color.nativeGetProfile, called as Java calls them.
#include "host/ColorProfiles.h"
#include "tests/support/EngineFixture.h"

namespace {

class ColorNativesTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        initializeEngine();
        colorClass = findCoreClass(env, "com/quillmorph/ai/Color");
    }
    void TearDown() override
    {
        if (colorClass) env->DeleteLocalRef(colorClass);
        EngineFixture::TearDown();
    }

    jobject newColor(const char* className, const char* signature, float a, float b, float c, float d)
    {
        jclass cls = findCoreClass(env, className);
        jobject color = env->NewObject(cls, env->GetMethodID(cls, "<init>", signature), a, b, c, d);
        EXPECT_FALSE(env->ExceptionCheck());
        env->DeleteLocalRef(cls);
        return color;
    }
    // The converted colour's class and components, or "null".
    std::string convert(jobject color, jint type)
    {
        jobject converted = env->CallObjectMethod(color, env->GetMethodID(colorClass, "nativeConvert", "(I)Lcom/quillmorph/ai/Color;"), type);
        EXPECT_FALSE(env->ExceptionCheck());
        if (!converted) return "null";
        jclass cls = env->GetObjectClass(converted);
        auto components = static_cast<jfloatArray>(env->CallObjectMethod(converted, env->GetMethodID(cls, "getComponents", "()[F")));
        EXPECT_FALSE(env->ExceptionCheck());
        std::vector<jfloat> values(env->GetArrayLength(components));
        env->GetFloatArrayRegion(components, 0, static_cast<jsize>(values.size()), values.data());
        jclass classClass = env->FindClass("java/lang/Class");
        auto name = static_cast<jstring>(env->CallObjectMethod(cls, env->GetMethodID(classClass, "getSimpleName", "()Ljava/lang/String;")));
        EXPECT_FALSE(env->ExceptionCheck());
        std::string text = javaText(env, name);
        for (jfloat value : values) text += " " + std::to_string(value).substr(0, 4);
        for (jobject local : {static_cast<jobject>(name), static_cast<jobject>(classClass), static_cast<jobject>(components),
                              static_cast<jobject>(cls), converted})
            env->DeleteLocalRef(local);
        return text;
    }
    // The profile's colour space type, or -1 for no profile.
    jint profileSpace(jint kind)
    {
        jobject profile = env->CallStaticObjectMethod(
            colorClass, env->GetStaticMethodID(colorClass, "nativeGetProfile", "(I)Ljava/awt/color/ICC_Profile;"), kind);
        EXPECT_FALSE(env->ExceptionCheck());
        if (!profile) return -1;
        jclass cls = env->GetObjectClass(profile);
        jint space = env->CallIntMethod(profile, env->GetMethodID(cls, "getColorSpaceType", "()I"));
        EXPECT_FALSE(env->ExceptionCheck());
        env->DeleteLocalRef(cls);
        env->DeleteLocalRef(profile);
        return space;
    }

    jclass colorClass = nullptr;
};

TEST_F(ColorNativesTest, ConvertingToEachColorTypeGivesItsClassAndAlphaOnlyForTheAlphaTypes)
{
    jobject red = newColor("com/quillmorph/ai/RGBColor", "(FFFF)V", 1, 0, 0, 0.5f);
    struct Case {
        jint type;
        std::string expected;
    };
    const Case cases[] = {
        {0, "RGBColor 1.00 0.00 0.00 -1.0"},
        {4, "RGBColor 1.00 0.00 0.00 0.50"},
        {1, "CMYKColor"},
        {2, "GrayColor"},
        {7, "null"},
        {-1, "null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        std::string converted = convert(red, c.type);
        EXPECT_EQ(converted.substr(0, c.expected.size()), c.expected);
    }
    EXPECT_EQ(convert(red, 2).substr(convert(red, 2).size() - 4), "-1.0") << "a gray without alpha";
    EXPECT_EQ(convert(red, 6).substr(convert(red, 6).size() - 4), "0.50") << "a gray with the source's alpha";
    env->DeleteLocalRef(red);
}

TEST_F(ColorNativesTest, TheHostsProfilesReachJavaAsICCProfilesAndAreGivenBack)
{
    constexpr jint kTypeRGB = 5;
    constexpr jint kTypeGray = 6;
    EXPECT_EQ(profileSpace(1), kTypeRGB);
    EXPECT_EQ(profileSpace(2), kTypeGray);
    EXPECT_EQ(profileSpace(9), -1) << "a kind the host does not know";
    EXPECT_EQ(qmhost::liveColorProfiles(), 0);

    host().injectError(kOverrideAIColorConversionSuite, "GetProfileData", fourCharCode("FAIL"));
    EXPECT_EQ(profileSpace(1), -1);
    EXPECT_EQ(qmhost::liveColorProfiles(), 0) << "given back when its data cannot be read";
}

}  // namespace
