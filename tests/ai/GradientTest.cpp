// The natives of ai.Gradient and ai.GradientStopList, called as Java calls them, against the host's
// gradients: what reaches the host's stops, what comes back, which natives make the gradient's
// document current, and what each failure says.
#include <climits>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "host/GradientModel.h"
#include "tests/support/ItemFixture.h"

namespace {

using qmhost::artwork;

constexpr ASErr kInjected = fourCharCode("TEST");
constexpr char kStopSet[] = "(DDLcom/quillmorph/ai/Color;)V";
constexpr char kGet[] = "(IILcom/quillmorph/ai/GradientStop;)Z";
constexpr char kStore[] = "(IIIDD[F)Z";
constexpr char kRemove[] = "(IIII)I";
// The second argument of remove, set and insert, which the natives ignore.
constexpr jint kIgnored = 12345;

AIGradientStop grayStop(float gray, float rampPoint)
{
    AIGradientStop stop{};
    stop.midPoint = 50;
    stop.rampPoint = rampPoint;
    stop.color.kind = ColorKind::Gray;
    stop.color.content.gray.gray = gray;
    stop.opacity = 1;
    return stop;
}

class GradientTest : public ItemFixture {
protected:
    void SetUp() override
    {
        ItemFixture::SetUp();
        gradientClass = globalClass("com/quillmorph/ai/Gradient");
        stopListClass = globalClass("com/quillmorph/ai/GradientStopList");
        stopClass = globalClass("com/quillmorph/ai/GradientStop");
        gradient = qmhost::newGradient(document);
        ASSERT_NE(gradient, 0u);
    }
    void TearDown() override
    {
        for (jclass cls : {gradientClass, stopListClass, stopClass})
            if (cls) env->DeleteGlobalRef(cls);
        ItemFixture::TearDown();
    }
    jclass globalClass(const char* name)
    {
        jclass local = findCoreClass(env, name);
        auto global = static_cast<jclass>(env->NewGlobalRef(local));
        env->DeleteLocalRef(local);
        return global;
    }

    // The wrapper of a gradient of the document, as Java makes one.
    jobject wrapGradient(uint32_t gradientId, uint32_t documentId)
    {
        jobject documentWrapper = wrapDocumentHandle(env, handle<AIDocumentHandle>(documentId));
        jobject wrapper = newJavaObject(env, gradientClass,
                                        env->GetMethodID(gradientClass, "<init>", "(ILcom/quillmorph/ai/Document;)V"),
                                        static_cast<jint>(gradientId), documentWrapper);
        env->DeleteLocalRef(documentWrapper);
        return wrapper;
    }
    jobject newStop() { return newJavaObject(env, stopClass, env->GetMethodID(stopClass, "<init>", "()V")); }

    static qmhost::Gradient hostGradient(uint32_t gradientId)
    {
        qmhost::Gradient found;
        EXPECT_TRUE(qmhost::findGradient(gradientId, &found)) << "the gradient is gone";
        return found;
    }
    static std::vector<AIGradientStop> hostStops(uint32_t gradientId) { return hostGradient(gradientId).stops; }
    // The stops' ramp points, which the tests make distinct: "0 25 50 100".
    static std::string rampPoints(uint32_t gradientId)
    {
        std::string text;
        for (const AIGradientStop& stop : hostStops(gradientId))
            text += (text.empty() ? "" : " ") + std::to_string(static_cast<int>(stop.rampPoint));
        return text;
    }
    void useFourStops()
    {
        ASSERT_TRUE(qmhost::setGradientStops(
            gradient, {grayStop(0, 0), grayStop(0.25f, 25), grayStop(0.5f, 50), grayStop(1, 100)}));
    }

    // A Java colour as its class's simple name and its components: "RGBColor 1.00 0.50 0.00 0.25".
    std::string colorText(jobject color)
    {
        if (!color) return "null";
        std::string name = javaClassName(env, color);
        std::string described = name.substr(name.rfind('.') + 1);
        auto components = native<jfloatArray>(color, "getComponents", "()[F");
        for (float value : floatElements(env, components)) {
            char number[16];
            std::snprintf(number, sizeof(number), " %.2f", value);
            described += number;
        }
        env->DeleteLocalRef(components);
        return described;
    }
    // What nativeGet filled the stop with: "40.0 60.0 RGBColor 1.00 0.50 0.00 1.00".
    std::string stopText(jobject stop)
    {
        jobject color = env->GetObjectField(stop, env->GetFieldID(stopClass, "color", "Lcom/quillmorph/ai/Color;"));
        char points[64];
        std::snprintf(points, sizeof(points), "%.1f %.1f ",
                      env->GetDoubleField(stop, env->GetFieldID(stopClass, "midPoint", "D")),
                      env->GetDoubleField(stop, env->GetFieldID(stopClass, "rampPoint", "D")));
        std::string described = points + colorText(color);
        if (color) env->DeleteLocalRef(color);
        return described;
    }

    jboolean store(const char* name, uint32_t gradientId, jint index, double midPoint, double rampPoint,
                   jfloatArray components)
    {
        return native<jboolean>(stopListClass, name, kStore, static_cast<jint>(gradientId), kIgnored, index, midPoint,
                                rampPoint, components);
    }
    jboolean get(uint32_t gradientId, jint index, jobject stop)
    {
        return native<jboolean>(stopListClass, "nativeGet", kGet, static_cast<jint>(gradientId), index, stop);
    }

    jclass gradientClass = nullptr;
    jclass stopListClass = nullptr;
    jclass stopClass = nullptr;
    uint32_t gradient = 0;
};

TEST_F(GradientTest, AStoredStopKeepsItsColourAndOpacityAndReadsBackWithTheOpacityAsItsAlpha)
{
    struct Case {
        std::vector<float> components;
        ColorKind kind;
        float opacity;  // as the host stored it
        std::string readBack;
    };
    const Case cases[] = {
        {{1, 0.5f, 0, -1}, ColorKind::RGB, 1, "40.0 60.0 RGBColor 1.00 0.50 0.00 1.00"},
        {{1, 0.5f, 0, 0.25f}, ColorKind::RGB, 0.25f, "40.0 60.0 RGBColor 1.00 0.50 0.00 0.25"},
        {{0.3f, -1}, ColorKind::Gray, 1, "40.0 60.0 GrayColor 0.30 1.00"},
        {{0.1f, 0.2f, 0.3f, 0.4f, 0.5f}, ColorKind::CMYK, 0.5f, "40.0 60.0 CMYKColor 0.10 0.20 0.30 0.40 0.50"},
    };
    for (const char* name : {"nativeSet", "nativeInsert"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(name) + " " + c.readBack);
            ASSERT_TRUE(qmhost::setGradientStops(gradient, {grayStop(0, 0), grayStop(1, 100)}));
            jfloatArray components = javaFloats(env, c.components);
            EXPECT_TRUE(store(name, gradient, 1, 40, 60, components));
            EXPECT_EQ(thrown.className, "") << thrown.message;
            env->DeleteLocalRef(components);

            const std::vector<AIGradientStop> stops = hostStops(gradient);
            ASSERT_EQ(stops.size(), std::string(name) == "nativeSet" ? 2u : 3u);
            EXPECT_EQ(stops[1].midPoint, 40);
            EXPECT_EQ(stops[1].rampPoint, 60);
            EXPECT_EQ(stops[1].color.kind, c.kind);
            EXPECT_EQ(stops[1].opacity, c.opacity);

            jobject stop = newStop();
            EXPECT_TRUE(get(gradient, 1, stop));
            EXPECT_EQ(thrown.className, "") << thrown.message;
            EXPECT_EQ(stopText(stop), c.readBack);
            env->DeleteLocalRef(stop);
        }
    }
}

TEST_F(GradientTest, RemoveDeletesFromToMinusOneDownToFromAndAnswersTheCountLeft)
{
    struct Case {
        jint from;
        jint to;
        std::vector<std::string> deleted;  // the indexes the host was told, in order
        jint answer;
        std::string left;
    };
    const Case cases[] = {
        {1, 3, {"2", "1"}, 2, "0 100"},
        {2, 2, {}, 4, "0 25 50 100"},
        {3, 1, {}, 4, "0 25 50 100"},
        // Formed in 32 bits, to - 1 would be INT_MAX and from INT_MIN would never be passed.
        {INT_MIN, INT_MIN, {}, 4, "0 25 50 100"},
        {0, INT_MIN, {}, 4, "0 25 50 100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        useFourStops();
        const size_t mark = host().callMark();
        EXPECT_EQ(native<jint>(stopListClass, "nativeRemove", kRemove, static_cast<jint>(gradient), kIgnored, c.from,
                               c.to),
                  c.answer);
        EXPECT_EQ(thrown.className, "") << thrown.message;
        std::vector<std::string> deleted;
        for (const qmhost::CallRecord& call : host().callsSince(mark))
            if (call.function == "DeleteGradientStop") deleted.push_back(call.arguments.at(1));
        EXPECT_EQ(deleted, c.deleted);
        EXPECT_EQ(rampPoints(gradient), c.left);
    }
}

TEST_F(GradientTest, ComponentsOfNoColourKindFailWithTheStoresMessageAndStoreNothing)
{
    struct Case {
        const char* native;
        const char* message;
    };
    const Case natives[] = {
        {"nativeSet", "Cannot set gradient stop"},
        {"nativeInsert", "Cannot insert gradient stop"},
    };
    const std::vector<std::vector<float>> arrays = {{}, {1, 0, 0}, {1, 0, 0, 0, 0, 0}};
    useFourStops();
    const size_t mark = host().callMark();
    for (const Case& c : natives) {
        SCOPED_TRACE(c.native);
        EXPECT_FALSE(store(c.native, gradient, 1, 40, 60, nullptr));
        EXPECT_EQ(thrown.className, "com.quillmorph.QuillmorphException");
        EXPECT_EQ(thrown.message, c.message) << "a null array";
        for (const std::vector<float>& values : arrays) {
            SCOPED_TRACE(std::to_string(values.size()) + " components");
            jfloatArray components = javaFloats(env, values);
            EXPECT_FALSE(store(c.native, gradient, 1, 40, 60, components));
            EXPECT_EQ(thrown.className, "com.quillmorph.QuillmorphException");
            EXPECT_EQ(thrown.message, c.message);
            env->DeleteLocalRef(components);
        }
    }
    EXPECT_EQ(rampPoints(gradient), "0 25 50 100");
    for (const qmhost::CallRecord& call : host().callsSince(mark))
        EXPECT_TRUE(call.function != "SetNthGradientStop" && call.function != "InsertGradientStop")
            << "the host was told " << call.function;
}

TEST_F(GradientTest, EachFailureRaisesItsOwnMessage)
{
    jfloatArray red = javaFloats(env, {1, 0, 0, -1});
    jobject stop = newStop();
    jobject dead = wrapGradient(0, document);
    struct Case {
        const char* what;
        std::function<void()> call;
        std::string message;
    };
    const Case cases[] = {
        {"a stop beyond the last", [&] { get(gradient, 2, stop); }, "Cannot get gradient stop"},
        {"a negative stop", [&] { get(gradient, -1, stop); }, "Cannot get gradient stop"},
        {"a gradient that is gone", [&] { get(0x7FFFFFF0, 0, stop); }, "Cannot get gradient stop"},
        {"set beyond the last", [&] { store("nativeSet", gradient, 2, 50, 50, red); }, "Cannot set gradient stop"},
        {"insert beyond the count", [&] { store("nativeInsert", gradient, 3, 50, 50, red); },
         "Cannot insert gradient stop"},
        {"set refused by the host",
         [&] {
             host().injectErrorOnCall(kAIGradientSuite, "SetNthGradientStop", 1, kInjected);
             store("nativeSet", gradient, 0, 50, 50, red);
         },
         "Cannot set gradient stop"},
        {"insert refused by the host",
         [&] {
             host().injectErrorOnCall(kAIGradientSuite, "InsertGradientStop", 1, kInjected);
             store("nativeInsert", gradient, 0, 50, 50, red);
         },
         "Cannot insert gradient stop"},
        {"a wrapper whose handle is 0", [&] { native<jint>(dead, "nativeGetType", "()I"); },
         "The gradient is no longer valid. Use isValid() checks to avoid this error."},
        {"isValid on a wrapper whose handle is 0", [&] { native<jboolean>(dead, "isValid", "()Z"); },
         "The gradient is no longer valid. Use isValid() checks to avoid this error."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.call();
        EXPECT_EQ(thrown.className, "com.quillmorph.QuillmorphException");
        EXPECT_EQ(thrown.message, c.message);
    }
    EXPECT_EQ(rampPoints(gradient), "0 100") << "no failure stored a stop";
    EXPECT_EQ(stopText(stop), "0.0 0.0 null") << "no failure filled the stop";
    for (jobject local : {static_cast<jobject>(red), stop, dead}) env->DeleteLocalRef(local);
}

TEST_F(GradientTest, ANullStopRaisesBeforeAnythingIsSet)
{
    EXPECT_FALSE(get(gradient, 0, nullptr));
    EXPECT_EQ(thrown.className, "java.lang.NullPointerException");
    EXPECT_EQ(thrown.message, "The object of the call is null.");
}

TEST_F(GradientTest, StopIndexesAreTheHostsSixteenBits)
{
    useFourStops();
    jobject stop = newStop();
    EXPECT_TRUE(get(gradient, 0x10001, stop)) << thrown.message;
    EXPECT_EQ(stopText(stop), "50.0 25.0 GrayColor 0.25 1.00") << "0x10001 narrows to stop 1";
    env->DeleteLocalRef(stop);
    EXPECT_EQ(native<jint>(stopListClass, "nativeGetSize", "(I)I", static_cast<jint>(gradient)), 4);
}

TEST_F(GradientTest, ATypeQueryThatFailsGivesZeroAndACreationTheHostRefusesGivesNoGradient)
{
    jobject wrapper = wrapGradient(gradient, document);
    native<void>(wrapper, "nativeSetType", "(I)V", jint{kRadialGradient});
    EXPECT_EQ(hostGradient(gradient).type, kRadialGradient);
    EXPECT_EQ(native<jint>(wrapper, "nativeGetType", "()I"), kRadialGradient);

    host().injectErrorOnCall(kAIGradientSuite, "GetGradientType", 1, kInjected);
    EXPECT_EQ(native<jint>(wrapper, "nativeGetType", "()I"), 0);
    EXPECT_EQ(thrown.className, "") << "a failed query is not an error";

    host().injectErrorOnCall(kAIGradientSuite, "NewGradient", 1, kInjected);
    EXPECT_EQ(native<jint>(gradientClass, "nativeCreate", "()I"), 0);
    EXPECT_EQ(qmhost::gradientsOf(document), std::vector<uint32_t>{gradient});
    env->DeleteLocalRef(wrapper);
}

// Each native called on a gradient of a second document while the script works in the first. The
// host validates and deletes only its current document's gradients, so a native that should
// activate and does not shows in its outcome as well.
TEST_F(GradientTest, OnlyTheWrappersWritingNativesAndItsValidityTestMakeItsDocumentCurrent)
{
    const uint32_t other = newDocument("B");
    struct Case {
        const char* native;
        std::function<std::string(jobject wrapper, uint32_t otherGradient)> call;
        bool activates;
        std::string outcome;
        std::function<void()> prepare = {};
    };
    jfloatArray red = javaFloats(env, {1, 0, 0, -1});
    auto stopList = [&](uint32_t target) { return static_cast<jint>(target); };
    const Case cases[] = {
        {"nativeGetType", [&](jobject w, uint32_t) { return std::to_string(native<jint>(w, "nativeGetType", "()I")); },
         false, "1"},
        {"nativeSetType",
         [&](jobject w, uint32_t g) {
             native<void>(w, "nativeSetType", "(I)V", jint{kLinearGradient});
             return std::to_string(hostGradient(g).type);
         },
         true, "0"},
        {"isValid", [&](jobject w, uint32_t) { return std::to_string(native<jboolean>(w, "isValid", "()Z")); }, true,
         "1"},
        {"nativeRemove",
         [&](jobject w, uint32_t g) {
             const std::string removed = std::to_string(native<jboolean>(w, "nativeRemove", "()Z"));
             return removed + " " + std::to_string(qmhost::findGradient(g, nullptr));
         },
         true, "1 0"},
        {"nativeCreate, the other document pending",
         [&](jobject, uint32_t) {
             auto made = static_cast<uint32_t>(native<jint>(gradientClass, "nativeCreate", "()I"));
             return std::to_string(hostGradient(made).document == other);
         },
         true, "1", [&] { gCreationDocument = handle<AIDocumentHandle>(other); }},
        {"nativeCreate, nothing pending",
         [&](jobject, uint32_t) {
             auto made = static_cast<uint32_t>(native<jint>(gradientClass, "nativeCreate", "()I"));
             return std::to_string(hostGradient(made).document == document);
         },
         false, "1"},
        {"GradientStopList.nativeGetSize",
         [&](jobject, uint32_t g) {
             return std::to_string(native<jint>(stopListClass, "nativeGetSize", "(I)I", stopList(g)));
         },
         false, "2"},
        {"GradientStopList.nativeGet",
         [&](jobject, uint32_t g) {
             jobject stop = newStop();
             get(g, 1, stop);
             std::string described = stopText(stop);
             env->DeleteLocalRef(stop);
             return described;
         },
         false, "50.0 100.0 GrayColor 1.00 1.00"},
        {"GradientStopList.nativeSet",
         [&](jobject, uint32_t g) {
             const std::string stored = std::to_string(store("nativeSet", g, 0, 50, 10, red));
             return stored + " " + rampPoints(g);
         },
         false, "1 10 100"},
        {"GradientStopList.nativeInsert",
         [&](jobject, uint32_t g) {
             const std::string stored = std::to_string(store("nativeInsert", g, 1, 50, 10, red));
             return stored + " " + rampPoints(g);
         },
         false, "1 0 10 100"},
        {"GradientStopList.nativeRemove",
         [&](jobject, uint32_t g) {
             qmhost::setGradientStops(g, {grayStop(0, 0), grayStop(0, 50), grayStop(1, 100)});
             const std::string left =
                 std::to_string(native<jint>(stopListClass, "nativeRemove", kRemove, stopList(g), kIgnored, 1, 2));
             return left + " " + rampPoints(g);
         },
         false, "2 0 100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.native);
        workIn(document);
        const uint32_t otherGradient = qmhost::newGradient(other);
        artwork().activate(other);
        ASSERT_EQ(sAIGradient->SetGradientType(handle<AIGradientHandle>(otherGradient), kRadialGradient), kNoErr);
        artwork().activate(document);
        if (c.prepare) c.prepare();
        jobject wrapper = wrapGradient(otherGradient, other);
        const int activations = artwork().activations();

        EXPECT_EQ(c.call(wrapper, otherGradient), c.outcome);
        EXPECT_EQ(thrown.className, "") << thrown.message;
        EXPECT_EQ(artwork().currentDocument(), c.activates ? other : document);
        EXPECT_EQ(artwork().activations() - activations, c.activates ? 1 : 0);
        EXPECT_EQ(gWorkingDocument, handle<AIDocumentHandle>(c.activates ? other : document));
        env->DeleteLocalRef(wrapper);
    }
    env->DeleteLocalRef(red);
}

}  // namespace
