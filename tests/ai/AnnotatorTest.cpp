// The natives of ai.Annotator, called through JNI as Java calls them: adding, switching on and off,
// the area to draw again as the host's 16-bit edges, the list of this plug-in's annotators and the
// drawer made on the host's drawing port.
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "host/EventModel.h"
#include "sdk/AIAnnotator.h"
#include "tests/support/ScriptObjectFixture.h"

namespace {

// The tests call a native method, then compare what it returned with what the simulated host
// recorded under qmhost. Host failures are injected by suite and function name before the call,
// which shows whether the native answers false, skips an item or ignores the error. The number
// that nativeCreate returns ties the two sides together: it is passed to later natives and also
// finds the host's record of that annotator.
constexpr ASErr kInjected = fourCharCode("TEST");
constexpr char kAnnotatorClass[] = "com/quillmorph/ai/Annotator";
// The largest Java int, used to push x + width past what 32 bits can hold.
constexpr jint kIntMax = std::numeric_limits<jint>::max();

// Adds the annotator class and short calls for its natives to the shared script object fixture,
// which supplies env, the host and the record of thrown exceptions.
class AnnotatorTest : public ScriptObjectFixture {
protected:
    void SetUp() override
    {
        // Runs before the class lookup, which uses the fixture's env.
        ScriptObjectFixture::SetUp();
        annotatorClass = findCoreClass(env, kAnnotatorClass);
    }

    // Makes an annotator through the native and returns its number, or 0 when the host refuses it.
    // A null name is allowed and reaches the native as a null Java string, hence the check before
    // the local reference is deleted. An exception fails the test without stopping it.
    jint create(const char* name)
    {
        jstring text = newString(name);
        jint made = native<jint>(annotatorClass, "nativeCreate", "(Ljava/lang/String;)I", text);
        EXPECT_TRUE(thrown.className.empty()) << thrown.message;
        if (text) env->DeleteLocalRef(text);
        return made;
    }
    // Returns a copy of the host's record, so call it again after a native call to see the new
    // state. An unknown number marks the test as failed and yields a default record, which lets
    // the remaining checks run.
    qmhost::HostAnnotator hostAnnotator(jint annotator)
    {
        std::optional<qmhost::HostAnnotator> found = qmhost::findAnnotator(static_cast<uint32_t>(annotator));
        EXPECT_TRUE(found.has_value()) << "no host annotator " << annotator;
        return found.value_or(qmhost::HostAnnotator());
    }
    bool setActive(jint annotator, bool active)
    {
        return native<bool>(annotatorClass, "nativeSetActive", "(IZ)Z", annotator, active);
    }

    jclass annotatorClass = nullptr;
};

// What the host receives is the low 16 bits of each true edge, as a signed number.
int32_t low16(int64_t value) { return static_cast<int16_t>(static_cast<uint16_t>(value & 0xFFFF)); }

// One call of nativeInvalidate and the edges the host should receive: left and top come from x and
// y, right and bottom from x + width and y + height, each cut to 16 bits.
struct InvalidateCase {
    const char* what;
    jint x, y, width, height;
    AnnotatorRect expected;
};

TEST_F(AnnotatorTest, TheAreaToDrawAgainReachesTheHostAsSixteenBitEdges)
{
    jint annotator = create("Marks");
    // In the second row 32768 is 0x8000, which reads as -32768, and the right edge 32798 becomes
    // 32798 - 65536 = -32738. In the third, x is 0x7FFFFFF5, giving -11, and the right edge is
    // 0x80000059, giving 89; the expected sum is formed in 64 bits because it does not fit a jint.
    // The last row shows that a negative extent is passed on with its edges unswapped: 100 - 150 =
    // -50.
    const InvalidateCase cases[] = {
        {"an area", 10, 20, 30, 40, {10, 20, 40, 60}},
        {"an x beyond 32767", 32768, 0, 30, 40, {-32768, 0, -32738, 40}},
        {"an x + width beyond the int range", kIntMax - 10, 5, 100, 1,
         {low16(kIntMax - 10), 5, low16(int64_t{kIntMax} + 90), 6}},
        {"a negative extent", 100, 100, -150, -300, {100, 100, -50, -200}},
    };
    for (const InvalidateCase& row : cases) {
        SCOPED_TRACE(row.what);
        native<void>(annotatorClass, "nativeInvalidate", "(IIIII)V", annotator, row.x, row.y, row.width, row.height);
        EXPECT_TRUE(thrown.className.empty()) << thrown.message;
        // The newest rectangle belongs to this row, as the host's record of the annotator grows
        // with each call.
        const AnnotatorRect received = hostAnnotator(annotator).invalidated.back();
        EXPECT_EQ(received.left, row.expected.left);
        EXPECT_EQ(received.top, row.expected.top);
        EXPECT_EQ(received.right, row.expected.right);
        EXPECT_EQ(received.bottom, row.expected.bottom);
    }
    // One rectangle per row: none was dropped, merged or split, not even the one with negative
    // extents.
    EXPECT_EQ(hostAnnotator(annotator).invalidated.size(), std::size(cases));
    // Injected after the count, so the failing call cannot disturb it. The native returns nothing,
    // which leaves a Java exception as the one sign of failure to check for.
    host().injectError(kAIAnnotatorSuite, "InvalAnnotationRect", kInjected);
    native<void>(annotatorClass, "nativeInvalidate", "(IIIII)V", annotator, 1, 2, 3, 4);
    EXPECT_TRUE(thrown.className.empty()) << "the host's answer is ignored";
}

TEST_F(AnnotatorTest, SwitchingAnnotatorsAnswersWhetherTheHostDidIt)
{
    jint annotator = create("Marks");
    EXPECT_TRUE(hostAnnotator(annotator).active) << "as the host adds them";
    EXPECT_TRUE(setActive(annotator, false));
    EXPECT_FALSE(hostAnnotator(annotator).active);
    // The annotator is inactive at this point, so a failed attempt to switch it on must leave it
    // inactive, which is checked once the error is cleared.
    host().injectError(kAIAnnotatorSuite, "SetAnnotatorActive", kInjected);
    EXPECT_FALSE(setActive(annotator, true)) << "a host error";
    // Without this the injected error could also meet the later calls, which are meant to reach
    // the working host function.
    host().clearInjectedErrors();
    EXPECT_FALSE(hostAnnotator(annotator).active);
    EXPECT_TRUE(setActive(annotator, true));
    EXPECT_TRUE(hostAnnotator(annotator).active);
    EXPECT_FALSE(setActive(12345, true)) << "an annotator the host does not know";
}

TEST_F(AnnotatorTest, OnlyThisPluginsAnnotatorsAreListedAndANullNameMakesNone)
{
    // Annotators of other plug-ins are placed before and between this plug-in's own, giving the
    // order Rulers, Marks, Guides, Grid. A listing that went by position or count instead of by
    // owner would show the wrong ones.
    qmhost::addForeignAnnotator("Rulers");
    jint marks = create("Marks");
    qmhost::addForeignAnnotator("Guides");
    jint grid = create("Grid");
    EXPECT_EQ(hostAnnotator(grid).name, "Grid");
    jobject first = nullptr;
    // The list is compared as text, "Annotator " and the number, in the order of creation; the
    // object stored in first is kept for the identity check below.
    EXPECT_EQ(listed(annotatorClass, "nativeGetAnnotators", &first),
              (std::vector<std::string>{"Annotator " + std::to_string(marks), "Annotator " + std::to_string(grid)}));
    jobject second = nullptr;
    listed(annotatorClass, "nativeGetAnnotators", &second);
    // IsSameObject compares identity, not content, and also answers true for two nulls, so a call
    // that stored no object would fail here as well.
    EXPECT_FALSE(env->IsSameObject(first, second)) << "new Java annotators every call";

    // The second annotator read is Marks, after Rulers, so Marks alone goes missing. Grid still
    // being listed shows that the loop carries on after an error.
    host().injectErrorOnCall(kAIAnnotatorSuite, "GetNthAnnotator", 2, kInjected);
    EXPECT_EQ(listed(annotatorClass, "nativeGetAnnotators"),
              std::vector<std::string>{"Annotator " + std::to_string(grid)})
        << "an annotator that cannot be read is skipped";

    // The count before the refused call, taken to show that the host gained no annotator as well
    // as that the answer was 0.
    size_t annotators = qmhost::annotators().size();
    EXPECT_EQ(create(nullptr), 0);
    EXPECT_EQ(qmhost::annotators().size(), annotators) << "the host refuses a nameless annotator";
}

TEST_F(AnnotatorTest, ADrawerIsMadeOnTheHostsPortWithBoundsCoveringEveryArea)
{
    // A port made by the host, so that the drawer can be traced back to it through the host's list
    // of port drawers.
    uint32_t port = qmhost::newWindowPort();
    jobject drawer = native<jobject>(annotatorClass, "nativeCreateDrawer", "(I)Lcom/quillmorph/ui/Drawer;",
                                     static_cast<jint>(port));
    ASSERT_TRUE(isA(drawer, "com/quillmorph/ui/Drawer"));
    std::vector<qmhost::PortDrawer> drawers = qmhost::portDrawers();
    // Stops the test unless exactly one drawer exists, since the checks below read drawers[0].
    ASSERT_EQ(drawers.size(), 1u);
    // The Java object keeps the host's drawer as a number in its handle field.
    EXPECT_EQ(intField(drawer, "handle"), static_cast<jint>(drawers[0].drawer));
    EXPECT_EQ(drawers[0].port, port);
    EXPECT_EQ(drawers[0].bounds.left, 0);
    EXPECT_EQ(drawers[0].bounds.top, 0);
    // The bounds are a fixed 0 to 10000 in both directions.
    EXPECT_EQ(drawers[0].bounds.right, 10000);
    EXPECT_EQ(drawers[0].bounds.bottom, 10000);
    EXPECT_EQ(drawers[0].font, 0);

    // No port has been made with this number. The native still returns a Drawer object, with a
    // handle of 0, so Java code must look at the handle and not for null.
    jobject none = native<jobject>(annotatorClass, "nativeCreateDrawer", "(I)Lcom/quillmorph/ui/Drawer;", 12345);
    ASSERT_TRUE(isA(none, "com/quillmorph/ui/Drawer")) << "a Drawer holding no drawer";
    EXPECT_EQ(intField(none, "handle"), 0);
}

}  // namespace
