// Color.nativeConvert and Color.nativeGetProfile, called as Java calls them.
#include "host/ColorProfiles.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/JavaValues.h"
#include "tests/support/NativeCall.h"

namespace {

// Calls the two natives with real Java colours and profile kinds, and reduces what comes back to
// text or a number that a test can compare. convert gives the class and components of the
// converted colour, and profileSpace the colour space type of a profile. Host calls and the number
// of live profiles are watched as well: a profile the host hands out must be given back whether
// Java accepts it, its data cannot be read, or Java refuses the data. The switch for damaged
// profiles and the injected error belong to the host, not to the Java side.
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
        // The constructor must take four floats. They travel as doubles through the variadic call,
        // which is what JNI expects for an F parameter.
        jobject color = env->NewObject(cls, env->GetMethodID(cls, "<init>", signature), a, b, c, d);
        EXPECT_FALSE(env->ExceptionCheck());
        env->DeleteLocalRef(cls);
        return color;
    }
    // The converted colour's class and components, or "null".
    std::string convert(jobject color, jint type)
    {
        NativeResult<jobject> converted =
            callNative<jobject>(env, color, "nativeConvert", "(I)Lcom/quillmorph/ai/Color;", type);
        EXPECT_FALSE(converted.threw()) << converted.thrown.message;
        if (!converted.value) return "null";
        auto components = callNative<jfloatArray>(env, converted.value, "getComponents", "()[F").value;
        std::string text = javaClassName(env, converted.value);
        // Cuts the package away: "com.quillmorph.ai.RGBColor" becomes "RGBColor".
        text = text.substr(text.rfind('.') + 1);
        std::vector<jfloat> values(env->GetArrayLength(components));
        env->GetFloatArrayRegion(components, 0, static_cast<jsize>(values.size()), values.data());
        // Four characters of each number are kept: 0.5 is printed as "0.500000" and becomes
        // "0.50", while -1 becomes "-1.0", its sign taking one place.
        for (jfloat value : values) text += " " + std::to_string(value).substr(0, 4);
        env->DeleteLocalRef(components);
        env->DeleteLocalRef(converted.value);
        return text;
    }
    // The profile's colour space type, or -1 for no profile.
    jint profileSpace(jint kind)
    {
        NativeResult<jobject> profile =
            callNative<jobject>(env, colorClass, "nativeGetProfile", "(I)Ljava/awt/color/ICC_Profile;", kind);
        EXPECT_FALSE(profile.threw()) << profile.thrown.message;
        if (!profile.value) return -1;
        jint space = callNative<jint>(env, profile.value, "getColorSpaceType", "()I").value;
        env->DeleteLocalRef(profile.value);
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
    // For CMYK and gray only the class is compared, since the components depend on the host's
    // conversion. Types 7 and -1 lie just outside the range 0 to 6 and must give null without an
    // exception.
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
    // The last four characters are the alpha as convert prints it, so "-1.0" means a colour
    // without alpha and "0.50" the alpha of the source.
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

    // Kind 1 gave a profile above, so the -1 below comes from the injected error. profileSpace
    // also checks that the failure raises nothing in Java.
    host().injectError(kOverrideAIColorConversionSuite, "GetProfileData", fourCharCode("FAIL"));
    EXPECT_EQ(profileSpace(1), -1);
    EXPECT_EQ(qmhost::liveColorProfiles(), 0) << "given back when its data cannot be read";
}

TEST_F(ColorNativesTest, GradientAndPatternColorsConvertToNothingWithoutAskingTheHost)
{
    jclass pointClass = findCoreClass(env, "com/quillmorph/ai/Point");
    jclass matrixClass = findCoreClass(env, "com/quillmorph/ai/Matrix");
    jobject origin = newJavaObject(env, pointClass, env->GetMethodID(pointClass, "<init>", "(DD)V"), 10.0, 20.0);
    jobject identity = newJavaObject(env, matrixClass, env->GetMethodID(matrixClass, "<init>", "(DDDDDD)V"), 1.0, 0.0,
                                     0.0, 1.0, 0.0, 0.0);
    jclass gradientClass = findCoreClass(env, "com/quillmorph/ai/GradientColor");
    // The handle has its top bit set and does not fit a positive jint; the cast keeps the bits and
    // makes it negative. The pattern's handle is built the same way.
    jobject gradient = newJavaObject(
        env, gradientClass,
        env->GetMethodID(gradientClass, "<init>", "(ILcom/quillmorph/ai/Point;DDLcom/quillmorph/ai/Matrix;DD)V"),
        static_cast<jint>(0x80001234), origin, 45.0, 100.0, identity, 0.0, 0.0);
    jclass patternClass = findCoreClass(env, "com/quillmorph/ai/PatternColor");
    jobject pattern =
        newJavaObject(env, patternClass, env->GetMethodID(patternClass, "<init>", "(ILcom/quillmorph/ai/Matrix;)V"),
                      static_cast<jint>(0x80005678), identity);
    // A null colour would leave the loop below without an object to call, so the test stops here
    // if either constructor failed.
    ASSERT_TRUE(gradient && pattern);

    // Marked after the colours are built, so that just the calls made during the conversions are
    // looked through.
    const size_t mark = host().callMark();
    for (jobject color : {gradient, pattern}) {
        for (jint type = 0; type <= 6; ++type) {
            SCOPED_TRACE(javaClassName(env, color) + " to type " + std::to_string(type));
            EXPECT_EQ(convert(color, type), "null");
        }
    }
    for (const auto& call : host().callsSince(mark))
        EXPECT_NE(call.function, "ConvertSampleColor") << "the host was asked to convert what it cannot";

    for (jobject local : {origin, identity, gradient, pattern}) env->DeleteLocalRef(local);
    for (jclass local : {pointClass, matrixClass, gradientClass, patternClass}) env->DeleteLocalRef(local);
}

TEST_F(ColorNativesTest, ProfileDataJavaRefusesRaisesJavasExceptionAndTheProfileIsGivenBack)
{
    qmhost::handOutDamagedProfiles(true);
    NativeResult<jobject> profile =
        callNative<jobject>(env, colorClass, "nativeGetProfile", "(I)Ljava/awt/color/ICC_Profile;", 1);
    // Switched off before the expectations, so that damaged profiles are handed out for this one
    // call and not to later tests.
    qmhost::handOutDamagedProfiles(false);

    EXPECT_EQ(profile.value, nullptr);
    // Java's own exception reaches the caller as it is, not wrapped in a QuillmorphException.
    EXPECT_EQ(profile.thrown.className, "java.lang.IllegalArgumentException") << profile.thrown.message;
    EXPECT_EQ(qmhost::liveColorProfiles(), 0) << "the profile is given back when Java refuses its data";
    // A live count of zero does not tell how often the profile was freed; the number of calls
    // shows that it was once.
    EXPECT_EQ(host().calls(kOverrideAIColorConversionSuite, "FreeProfile").size(), 1u);
}

}  // namespace
