// Document's shape creators, called through JNI on a Document wrapper as Java calls them: what the
// host's shape construction receives from the Java geometry, the paths it makes on a rectangle that
// is not square, where they go, and the shapes that give no path.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "host/Host.h"
#include "host/HostErrors.h"
#include "sdk/AIShapeConstruction.h"
#include "tests/support/ItemFixture.h"

namespace {

using qmhost::artwork;

// The text is compared whole, so it has to match the native's message to the letter.
constexpr char kNotEditable[] = "Unable to create item. The active layer is not editable.";
// The shape natives called here differ in their parameters but share this return type, so create()
// adds it to each descriptor.
constexpr char kPathSignatureEnd[] = ")Lcom/quillmorph/ai/Path;";

// Java's rectangle is its left and bottom edge and its extent: 80 across, 30 down, centred on (50, 35).
constexpr double kX = 10, kY = 20, kWidth = 80, kHeight = 30;
// The same rectangle as edges, the form the host takes: right is 10 + 80 and top is 20 + 30. Top
// is the larger number because y grows upwards. With sides of 80 and 30, width and height can't be
// exchanged unnoticed.
constexpr float kLeft = 10, kBottom = 20, kRight = 90, kTop = 50;
// An ellipse with the rectangle's proportions that passes through its corners has half axes sqrt 2
// times half the rectangle's sides.
const double kRoot2 = std::sqrt(2.0);
constexpr double kPi = 3.14159265358979323846;

class ShapesTest : public ItemFixture {
protected:
    // The wrapper needs the document that the base fixture makes. A fatal failure here keeps the
    // test body from running with a null wrapper.
    void SetUp() override
    {
        ItemFixture::SetUp();
        wrapper = wrapDocumentHandle(env, handle<AIDocumentHandle>(document));
        ASSERT_NE(wrapper, nullptr);
    }

    jobject rectangle(double x, double y, double width, double height)
    {
        return newCoreObject(env, "com/quillmorph/ai/Rectangle", "(DDDD)V", x, y, width, height);
    }
    jobject testRectangle() { return rectangle(kX, kY, kWidth, kHeight); }
    jobject size(double width, double height) { return newCoreObject(env, "com/quillmorph/ai/Size", "(DD)V", width, height); }
    jobject point(double x, double y) { return newCoreObject(env, "com/quillmorph/ai/Point", "(DD)V", x, y); }

    // A shape native on a document's wrapper; its parameters' part of the descriptor is given.
    template <class... Arguments>
    jobject create(jobject on, const char* name, const std::string& parameters, Arguments... arguments)
    {
        // A polygon's parameters, for example, give
        // "(Lcom/quillmorph/ai/Point;IF)Lcom/quillmorph/ai/Path;". The arguments have to follow
        // that descriptor in number, order and type, and the compiler can't check this against a
        // string.
        const std::string descriptor = "(" + parameters + kPathSignatureEnd;
        return native<jobject>(on, name, descriptor.c_str(), arguments...);
    }

    // The arguments of the construction's latest call, the out art left off.
    std::vector<std::string> lastConstruction(const char* function)
    {
        std::vector<qmhost::CallRecord> calls = host().calls(kAIShapeConstructionSuite, function);
        // The placeholder turns a construction that was not called into a readable mismatch, and
        // keeps pop_back below from running on an empty list.
        if (calls.empty()) return {"(not called)"};
        std::vector<std::string> arguments = calls.back().arguments;
        // The last argument is where the host puts the new art. It is an address that no table
        // could predict.
        arguments.pop_back();
        return arguments;
    }
    int constructions(const char* function) { return host().callCount(kAIShapeConstructionSuite, function); }

    // Bounds are taken without the stroke, whose width would push them outside the geometry the
    // tests compute.
    static RealRect boundsOf(uint32_t artId)
    {
        RealRect bounds{};
        artwork().bounds(artId, nullptr, kNoStrokeBounds, &bounds);
        return bounds;
    }
    // The Java item keeps its art's id in an int field. The cast restores the host's unsigned
    // form.
    uint32_t artOf(jobject item) { return static_cast<uint32_t>(intField(item, "handle")); }
    jobject documentOf(jobject item)
    {
        // The field is looked up through the object's own class. The class reference is released
        // here, while the owner is returned as a local reference, which the caller may compare
        // with IsSameObject.
        jclass cls = env->GetObjectClass(item);
        jobject owner = env->GetObjectField(item, env->GetFieldID(cls, "document", "Lcom/quillmorph/ai/Document;"));
        env->DeleteLocalRef(cls);
        return owner;
    }

    jobject wrapper = nullptr;
};

void expectRect(const RealRect& actual, const RealRect& expected)
{
    // The expected edges include roots and cosines rounded to float, so they are compared within a
    // thousandth of a point.
    EXPECT_NEAR(actual.left, expected.left, 1e-3);
    EXPECT_NEAR(actual.top, expected.top, 1e-3);
    EXPECT_NEAR(actual.right, expected.right, 1e-3);
    EXPECT_NEAR(actual.bottom, expected.bottom, 1e-3);
}

// One row of the table: what to call, what the host must have received and what the finished path
// must look like. Nothing is created while the table is built, because the call runs when the loop
// reaches its row.
struct ShapeCase {
    const char* what;
    const char* function;  // of the shape construction suite
    std::function<jobject()> call;
    std::vector<std::string> received;  // the construction's arguments, the out art left off
    size_t segments;
    RealRect bounds;
};

TEST_F(ShapesTest, EachShapeReachesTheHostFromTheJavaGeometryAndComesBackAsAPathOfThisDocument)
{
    // Half the sides times sqrt 2: about 56.57 across and 21.21 down.
    const float circumscribedX = static_cast<float>(40 * kRoot2), circumscribedY = static_cast<float>(15 * kRoot2);
    const ShapeCase cases[] = {
        {"a rectangle", "NewRect",
         [&] { return create(wrapper, "nativeCreateRectangle", "Lcom/quillmorph/ai/Rectangle;", testRectangle()); },
         {"50", "10", "20", "90", "0"}, 4, RealRect{kLeft, kTop, kRight, kBottom}},
        {"a rounded rectangle", "NewRoundedRect",
         [&] {
             // The corner size follows the four edges as 20 and 6. Each rounded corner needs two
             // anchors, which makes eight segments.
             return create(wrapper, "nativeCreateRoundRectangle", "Lcom/quillmorph/ai/Rectangle;Lcom/quillmorph/ai/Size;",
                           testRectangle(), size(20, 6));
         },
         {"50", "10", "20", "90", "20", "6", "0"}, 8, RealRect{kLeft, kTop, kRight, kBottom}},
        {"the inscribed oval", "NewInscribedOval",
         [&] {
             // The boolean chooses the host function: false asks for the oval inside the
             // rectangle, true for the one around it. The table's function name catches a reversed
             // choice.
             return create(wrapper, "nativeCreateOval", "Lcom/quillmorph/ai/Rectangle;Z", testRectangle(), JNI_FALSE);
         },
         {"50", "10", "20", "90", "0"}, 4, RealRect{kLeft, kTop, kRight, kBottom}},
        {"the circumscribed oval, sqrt 2 times the rectangle about its centre", "NewCircumscribedOval",
         [&] {
             // The host receives the plain rectangle and does the enlarging itself. If the native
             // scaled the edges too, the received arguments would differ. The resulting bounds run
             // from about -6.57 to 106.57 across and from 13.79 to 56.21 in height.
             return create(wrapper, "nativeCreateOval", "Lcom/quillmorph/ai/Rectangle;Z", testRectangle(), JNI_TRUE);
         },
         {"50", "10", "20", "90", "0"}, 4,
         RealRect{50 - circumscribedX, 35 + circumscribedY, 50 + circumscribedX, 35 - circumscribedY}},
        {"a hexagon", "NewRegularPolygon",
         [&] {
             // The hexagon has a vertex at the top and one at the bottom, so its height is the
             // full 10 either side of 35. Its vertical sides lie 10 cos 30 degrees, or about 8.66,
             // from the centre.
             return create(wrapper, "nativeCreateRegularPolygon", "Lcom/quillmorph/ai/Point;IF", point(50, 35), 6,
                           10.0f);
         },
         {"6", "50", "35", "10", "0"}, 6,
         RealRect{static_cast<float>(50 - 5 * std::sqrt(3.0)), 45, static_cast<float>(50 + 5 * std::sqrt(3.0)), 25}},
        {"a five-pointed star", "NewStar",
         [&] {
             // Five tips of radius 10 and five notches of radius 4 make ten segments. One tip
             // points straight up to 45. The widest tips lie 18 degrees above the horizontal,
             // about 9.51 to each side, and the lowest 36 degrees off straight down, about 8.09
             // below the centre.
             return create(wrapper, "nativeCreateStar", "Lcom/quillmorph/ai/Point;IFF", point(50, 35), 5, 10.0f, 4.0f);
         },
         {"5", "50", "35", "10", "4", "0"}, 10,
         RealRect{static_cast<float>(50 - 10 * std::cos(kPi / 10)), 45, static_cast<float>(50 + 10 * std::cos(kPi / 10)),
                  static_cast<float>(35 - 10 * std::cos(kPi / 5))}},
    };
    for (const ShapeCase& shape : cases) {
        SCOPED_TRACE(shape.what);
        jobject path = shape.call();
        EXPECT_EQ(thrown.className, "") << thrown.message;
        ASSERT_NE(path, nullptr);
        EXPECT_EQ(javaClassName(env, path), "com.quillmorph.ai.Path");
        // JNI references to one object may differ as pointers, so identity has to be asked of the
        // environment.
        EXPECT_TRUE(env->IsSameObject(documentOf(path), wrapper));
        // The received arguments are checked apart from the bounds, so a failure tells whether the
        // geometry was passed on wrongly or built wrongly.
        EXPECT_EQ(lastConstruction(shape.function), shape.received);
        const qmhost::Art* made = artwork().findArt(artOf(path));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->parent, layerArt);
        EXPECT_TRUE(made->closed);
        EXPECT_EQ(made->segments.size(), shape.segments);
        expectRect(boundsOf(artOf(path)), shape.bounds);
        // Wrapping the art leaves a stamp on it that equals its own handle.
        EXPECT_EQ(stamp(artOf(path)), static_cast<int32_t>(artOf(path))) << "stamped as wrapped";
    }
}

TEST_F(ShapesTest, ARoundedRectanglesCornersSpanTheSizesWidthAcrossAndItsHeightDown)
{
    // The width and height of the size are far apart, so exchanging them would give corners 6
    // across and 20 down and fail.
    jobject path = create(wrapper, "nativeCreateRoundRectangle", "Lcom/quillmorph/ai/Rectangle;Lcom/quillmorph/ai/Size;",
                          testRectangle(), size(20, 6));
    ASSERT_NE(path, nullptr) << thrown.message;
    const std::vector<qmhost::Segment>& segments = artwork().findArt(artOf(path))->segments;
    ASSERT_EQ(segments.size(), 8u);
    // Each corner is the curve between a pair of anchors: the top left one from the top edge to the
    // left edge, the bottom right one from the bottom edge to the right edge.
    for (size_t first : {0u, 4u}) {
        SCOPED_TRACE(first == 0 ? "top left" : "bottom right");
        EXPECT_FLOAT_EQ(std::fabs(segments[first + 1].anchor.x - segments[first].anchor.x), 20);
        EXPECT_FLOAT_EQ(std::fabs(segments[first + 1].anchor.y - segments[first].anchor.y), 6);
    }
    // The path starts on the top edge at x 30, where the top left corner begins, and reaches the
    // left edge at y 44.
    EXPECT_FLOAT_EQ(segments[0].anchor.x, kLeft + 20);
    EXPECT_FLOAT_EQ(segments[1].anchor.y, kTop - 6);
}

TEST_F(ShapesTest, ASpiralStartsAtItsStartPointWithAnArcPerQuarterTurnInTheFlagsDirection)
{
    for (bool clockwise : {false, true}) {
        SCOPED_TRACE(clockwise ? "clockwise" : "counter-clockwise");
        // With y growing upwards, a counter-clockwise turn from the point right of the centre
        // leads up, to y 110, and a clockwise one down, to y 90. The two spirals mirror each other
        // about y 100, so one sign serves both.
        const float sense = clockwise ? -1 : 1;
        // The first point is the centre and the second the start, which gives a radius of 10. The
        // 50 is a percentage that halves the radius with each quarter turn, and 4 is the number of
        // those turns.
        jobject path = create(wrapper, "nativeCreateSpiral", "Lcom/quillmorph/ai/Point;Lcom/quillmorph/ai/Point;FIZ",
                              point(100, 100), point(110, 100), 50.0f, 4, clockwise ? JNI_TRUE : JNI_FALSE);
        ASSERT_NE(path, nullptr) << thrown.message;
        EXPECT_EQ(lastConstruction("NewSpiral"),
                  (std::vector<std::string>{"100", "100", "110", "100", "50", "4", clockwise ? "1" : "0"}));
        const qmhost::Art* spiral = artwork().findArt(artOf(path));
        // A spiral has two loose ends, unlike the other shapes, whose paths are closed.
        EXPECT_FALSE(spiral->closed);
        // From the start a quarter turn about the first centre, then about ever closer centres at half
        // the radius.
        const RealPoint anchors[] = {{110, 100}, {100, 100 + 10 * sense}, {95, 100 + 5 * sense},
                                     {97.5f, 100 + 2.5f * sense}, {98.75f, 100 + 3.75f * sense}};
        // Four quarter turns need five anchors. Counter-clockwise the radii are 10, 5, 2.5 and
        // 1.25 about (100, 100), (100, 105), (97.5, 105) and (97.5, 103.75). Each new centre lies
        // on the line from the last anchor to the old centre, which lets the arcs join smoothly.
        ASSERT_EQ(spiral->segments.size(), std::size(anchors));
        for (size_t index = 0; index < std::size(anchors); ++index) {
            EXPECT_NEAR(spiral->segments[index].anchor.x, anchors[index].x, 1e-4) << "anchor " << index;
            EXPECT_NEAR(spiral->segments[index].anchor.y, anchors[index].y, 1e-4) << "anchor " << index;
        }
    }
}

// Which document takes new art: the pending creation document, once, else the script's active one,
// whichever document's native is called; the path names the document whose native was called.
TEST_F(ShapesTest, ShapesGoToThePendingCreationDocumentElseTheActiveOneAndNameTheCalledDocument)
{
    const uint32_t other = newDocument("B");
    // A second wrapper makes it possible to call the native on a document other than the active
    // one.
    jobject otherWrapper = wrapDocumentHandle(env, handle<AIDocumentHandle>(other));
    struct WhereCase {
        const char* what;
        jobject called;
        uint32_t pending;  // 0: none
        uint32_t receiving;
    } cases[] = {
        {"called on A with B pending", wrapper, other, other},
        {"called on B with nothing pending, A active", otherWrapper, 0, document},
        {"called on A with nothing pending", wrapper, 0, document},
    };
    for (const WhereCase& where : cases) {
        SCOPED_TRACE(where.what);
        // The creation in the previous case may have changed the current document, so each case
        // starts again from the fixture's.
        workIn(document);
        gCreationDocument = handle<AIDocumentHandle>(where.pending);
        jobject path = create(where.called, "nativeCreateRectangle", "Lcom/quillmorph/ai/Rectangle;", testRectangle());
        ASSERT_NE(path, nullptr) << thrown.message;
        // The parent layer shows where the art really went. In the first case that is B, although
        // the native was called on A.
        EXPECT_EQ(artwork().findArt(artOf(path))->parent, layerArtOf(where.receiving));
        // Creating art makes the receiving document current, so a pending document also becomes
        // the active one.
        EXPECT_EQ(artwork().currentDocument(), where.receiving);
        EXPECT_EQ(gCreationDocument, nullptr) << "the pending document is used once";
        // The Java side names the called document even when the art lies in another, as in the
        // first case.
        EXPECT_TRUE(env->IsSameObject(documentOf(path), where.called));
    }
}

// A smaller row for calls that are expected to fail. The function is named so that its absence
// from the host's log can be checked.
struct NativeCase {
    const char* what;
    const char* function;
    std::function<jobject()> call;
};

TEST_F(ShapesTest, ALockedLayerRefusesEveryShapeBeforeTheHostIsAsked)
{
    const NativeCase cases[] = {
        {"a rectangle", "NewRect",
         [&] { return create(wrapper, "nativeCreateRectangle", "Lcom/quillmorph/ai/Rectangle;", testRectangle()); }},
        {"a rounded rectangle", "NewRoundedRect",
         [&] {
             return create(wrapper, "nativeCreateRoundRectangle", "Lcom/quillmorph/ai/Rectangle;Lcom/quillmorph/ai/Size;",
                           testRectangle(), size(2, 2));
         }},
        {"an oval", "NewInscribedOval",
         [&] {
             return create(wrapper, "nativeCreateOval", "Lcom/quillmorph/ai/Rectangle;Z", testRectangle(), JNI_FALSE);
         }},
        {"a polygon", "NewRegularPolygon",
         [&] { return create(wrapper, "nativeCreateRegularPolygon", "Lcom/quillmorph/ai/Point;IF", point(0, 0), 5, 3.0f); }},
        {"a star", "NewStar",
         [&] {
             return create(wrapper, "nativeCreateStar", "Lcom/quillmorph/ai/Point;IFF", point(0, 0), 5, 3.0f, 1.0f);
         }},
        {"a spiral", "NewSpiral",
         [&] {
             return create(wrapper, "nativeCreateSpiral", "Lcom/quillmorph/ai/Point;Lcom/quillmorph/ai/Point;FIZ",
                           point(0, 0), point(5, 0), 80.0f, 6, JNI_FALSE);
         }},
    };
    // The lock is set on the layer that would receive the art, not on the document, before the
    // first shape is tried.
    artwork().findArt(layerArt)->attributes |= kArtLocked;
    for (const NativeCase& shape : cases) {
        SCOPED_TRACE(shape.what);
        EXPECT_EQ(shape.call(), nullptr);
        EXPECT_EQ(thrown.className, "com.quillmorph.QuillmorphException");
        EXPECT_EQ(thrown.message, kNotEditable);
        // The count covers the whole test, and zero shows that the layer was checked before the
        // construction was requested.
        EXPECT_EQ(constructions(shape.function), 0);
    }
    EXPECT_TRUE(childrenOf(layerArt).empty());
}

TEST_F(ShapesTest, CountsAreNarrowedTo16BitsAndAShapeTheHostRefusesGivesNull)
{
    struct CountCase {
        const char* what;
        const char* function;
        std::function<jobject()> call;
        std::string count;  // as the host received it
        size_t segments;    // 0: refused
    } cases[] = {
        {"70000 sides", "NewRegularPolygon",
         [&] {
             // 70000 - 65536 = 4464, so the path has that many sides instead of failing.
             return create(wrapper, "nativeCreateRegularPolygon", "Lcom/quillmorph/ai/Point;IF", point(0, 0), 70000, 5.0f);
         },
         "4464", 4464},
        {"65538 sides, two", "NewRegularPolygon",
         [&] {
             // 65538 becomes 2. The host refuses a polygon of two sides, although the number Java
             // passed was a large one.
             return create(wrapper, "nativeCreateRegularPolygon", "Lcom/quillmorph/ai/Point;IF", point(0, 0), 65538, 5.0f);
         },
         "2", 0},
        {"a star of more segments than the host counts", "NewStar",
         [&] {
             // 16384 fits in sixteen bits and arrives unchanged. A star has two segments for each
             // point, though, which makes 32768, one more than a signed 16-bit count can hold.
             return create(wrapper, "nativeCreateStar", "Lcom/quillmorph/ai/Point;IFF", point(0, 0), 16384, 5.0f, 2.0f);
         },
         "16384", 0},
        {"65541 quarter turns, five", "NewSpiral",
         [&] {
             // 65541 becomes 5, and five quarter turns have six anchors.
             return create(wrapper, "nativeCreateSpiral", "Lcom/quillmorph/ai/Point;Lcom/quillmorph/ai/Point;FIZ",
                           point(0, 0), point(5, 0), 80.0f, 65541, JNI_TRUE);
         },
         "5", 6},
        {"a spiral without a turn", "NewSpiral",
         [&] {
             return create(wrapper, "nativeCreateSpiral", "Lcom/quillmorph/ai/Point;Lcom/quillmorph/ai/Point;FIZ",
                           point(0, 0), point(5, 0), 80.0f, 0, JNI_TRUE);
         },
         "0", 0},
    };
    for (const CountCase& count : cases) {
        SCOPED_TRACE(count.what);
        const size_t before = childrenOf(layerArt).size();
        jobject path = count.call();
        // A refusal by the host raises nothing here, so the null result is what a caller has to
        // look for. A locked layer does raise an exception.
        EXPECT_EQ(thrown.className, "") << thrown.message;
        std::vector<std::string> received = lastConstruction(count.function);
        // The count is the first argument of a polygon and a star. In a spiral it comes after two
        // points and the decay, at position 5.
        const size_t countAt = std::string(count.function) == "NewSpiral" ? 5 : 0;
        // If the spiral construction was not called, the list holds a single placeholder, and
        // reading position 5 would run past its end.
        ASSERT_GT(received.size(), countAt);
        EXPECT_EQ(received[countAt], count.count);
        if (!count.segments) {
            EXPECT_EQ(path, nullptr);
            // The number of children is compared with the count before the call, because earlier
            // cases leave their paths on the layer.
            EXPECT_EQ(childrenOf(layerArt).size(), before);
            continue;
        }
        ASSERT_NE(path, nullptr);
        EXPECT_EQ(artwork().findArt(artOf(path))->segments.size(), count.segments);
    }
}

TEST_F(ShapesTest, AHostErrorInTheConstructionGivesNullAndNothingRaised)
{
    // The arguments are valid and the layer is editable, so the injected error is the one reason
    // for the construction to fail.
    host().injectError(kAIShapeConstructionSuite, "NewRect", qmhost::kBadParameterHostErr);
    EXPECT_EQ(create(wrapper, "nativeCreateRectangle", "Lcom/quillmorph/ai/Rectangle;", testRectangle()), nullptr);
    EXPECT_EQ(thrown.className, "") << thrown.message;
    // The injection lives in the host, so it is removed once the call has been checked.
    host().clearInjectedErrors();
    EXPECT_TRUE(childrenOf(layerArt).empty());
}

// Null Java geometry converts to nothing: the natives' own zeros reach the host, after the creation
// point has used up the pending document.
TEST_F(ShapesTest, NullGeometryReachesTheHostAsZeros)
{
    const uint32_t other = newDocument("B");
    struct NullCase {
        const char* what;
        const char* function;
        std::function<jobject()> call;
        std::vector<std::string> received;
    } cases[] = {
        {"a null rectangle", "NewRect",
         [&] { return create(wrapper, "nativeCreateRectangle", "Lcom/quillmorph/ai/Rectangle;", nullptr); },
         {"0", "0", "0", "0", "0"}},
        {"a null oval rectangle", "NewCircumscribedOval",
         [&] { return create(wrapper, "nativeCreateOval", "Lcom/quillmorph/ai/Rectangle;Z", nullptr, JNI_TRUE); },
         {"0", "0", "0", "0", "0"}},
        {"a null corner size", "NewRoundedRect",
         [&] {
             // One missing object doesn't blank the others: the rectangle arrives whole and just
             // the corner's width and height become 0.
             return create(wrapper, "nativeCreateRoundRectangle", "Lcom/quillmorph/ai/Rectangle;Lcom/quillmorph/ai/Size;",
                           testRectangle(), nullptr);
         },
         {"50", "10", "20", "90", "0", "0", "0"}},
        {"a null centre", "NewStar",
         [&] { return create(wrapper, "nativeCreateStar", "Lcom/quillmorph/ai/Point;IFF", nullptr, 5, 3.0f, 1.0f); },
         {"5", "0", "0", "3", "1", "0"}},
        {"null spiral points", "NewSpiral",
         [&] {
             // Both points become (0, 0), while the numbers passed beside them, 80 and 3, arrive
             // as given.
             return create(wrapper, "nativeCreateSpiral", "Lcom/quillmorph/ai/Point;Lcom/quillmorph/ai/Point;FIZ",
                           nullptr, nullptr, 80.0f, 3, JNI_FALSE);
         },
         {"0", "0", "0", "0", "80", "3", "0"}},
    };
    for (const NullCase& shape : cases) {
        SCOPED_TRACE(shape.what);
        // Each case uses up the pending document and makes B current, so both are put back before
        // the next call.
        workIn(document);
        gCreationDocument = handle<AIDocumentHandle>(other);
        // The result is ignored on purpose: what matters here is what the host received and which
        // document was chosen, not whether a shape of size zero gives a path.
        shape.call();
        EXPECT_EQ(thrown.className, "") << thrown.message;
        EXPECT_EQ(lastConstruction(shape.function), shape.received);
        EXPECT_EQ(gCreationDocument, nullptr);
        // Null geometry doesn't end the native early: the pending document has been taken and made
        // current just as for a real shape.
        EXPECT_EQ(artwork().currentDocument(), other);
    }
}

}  // namespace
