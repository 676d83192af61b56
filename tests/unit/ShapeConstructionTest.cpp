// The host's ready-made shapes: their geometry on a rectangle that is not square, where they go, and
// the shapes it refuses.
#include <cmath>
#include <functional>
#include <vector>

#include "host/HostErrors.h"
#include "host/ShapeGeometry.h"
#include "sdk/AIShapeConstruction.h"
#include "tests/support/GeometryFixture.h"

namespace {

using qmhost::artwork;

// 80 across, 30 down, centred on (50, 35).
constexpr ASReal kTop = 50, kLeft = 10, kBottom = 20, kRight = 90;
// Not constexpr, because the standard does not make std::sqrt a constant expression.
const double kRoot2 = std::sqrt(2.0);
constexpr double kPi = 3.14159265358979323846;

class ShapeConstructionTest : public GeometryFixture {
protected:
    const AIShapeConstructionSuite& shapes()
    {
        return suite<AIShapeConstructionSuite>(kAIShapeConstructionSuite, kAIShapeConstructionSuiteVersion);
    }
};

struct ShapeCase {
    const char* what;
    // The suite is passed in rather than captured, so the tables need no fixture. The function
    // returns the host's error and writes the new handle through the pointer.
    std::function<ASErr(const AIShapeConstructionSuite&, AIArtHandle*)> make;
    size_t segments;
    bool closed;
    // In the order left, top, right, bottom, while the suite's calls take top, left, bottom,
    // right; the rows below use both.
    RealRect bounds;
};

TEST_F(ShapeConstructionTest, EachShapeIsARealPathOfItsBoundsAndSegmentsAtTheInsertionPoint)
{
    const ShapeCase cases[] = {
        {"a rectangle",
         [](const AIShapeConstructionSuite& s, AIArtHandle* art) {
             return s.NewRect(kTop, kLeft, kBottom, kRight, false, art);
         },
         4, true, RealRect{kLeft, kTop, kRight, kBottom}},
        {"a rounded rectangle",
         [](const AIShapeConstructionSuite& s, AIArtHandle* art) {
             // The radii are 20 across and 6 up. Each corner arc has an anchor at both ends, which
             // makes 8 segments.
             return s.NewRoundedRect(kTop, kLeft, kBottom, kRight, 20, 6, false, art);
         },
         8, true, RealRect{kLeft, kTop, kRight, kBottom}},
        {"the inscribed oval",
         [](const AIShapeConstructionSuite& s, AIArtHandle* art) {
             return s.NewInscribedOval(kTop, kLeft, kBottom, kRight, false, art);
         },
         4, true, RealRect{kLeft, kTop, kRight, kBottom}},
        {"the circumscribed oval, sqrt 2 times about the centre",
         [](const AIShapeConstructionSuite& s, AIArtHandle* art) {
             // This oval passes through the rectangle's corners. Its half axes are 40 and 15 times
             // the root of 2, about 56.57 and 21.21, so a corner gives 1/2 + 1/2 = 1 in the
             // ellipse's equation.
             return s.NewCircumscribedOval(kTop, kLeft, kBottom, kRight, false, art);
         },
         4, true,
         RealRect{static_cast<float>(50 - 40 * kRoot2), static_cast<float>(35 + 15 * kRoot2),
                  static_cast<float>(50 + 40 * kRoot2), static_cast<float>(35 - 15 * kRoot2)}},
        {"a hexagon",
         [](const AIShapeConstructionSuite& s, AIArtHandle* art) {
             // With an anchor straight above the centre the hexagon reaches the full radius of 10
             // up and down, but only 10 times cos 30°, about 8.66, to each side.
             return s.NewRegularPolygon(6, 50, 35, 10, false, art);
         },
         6, true,
         RealRect{static_cast<float>(50 - 5 * std::sqrt(3.0)), 45, static_cast<float>(50 + 5 * std::sqrt(3.0)), 25}},
        {"a five-pointed star",
         [](const AIShapeConstructionSuite& s, AIArtHandle* art) { return s.NewStar(5, 50, 35, 20, 8, false, art); },
         10, true,
         RealRect{static_cast<float>(50 - 20 * std::cos(0.1 * kPi)), 55,
                  static_cast<float>(50 + 20 * std::cos(0.1 * kPi)),
                  static_cast<float>(35 - 20 * std::cos(0.2 * kPi))}},
        {"a spiral of four quarter turns",
         [](const AIShapeConstructionSuite& s, AIArtHandle* art) {
             // Four arcs need five anchors, as the path is open. The first arc reaches the top at
             // 10 and the second the left at -5; the later ones stay inside that box.
             return s.NewSpiral(0, 0, 10, 0, 50, 4, false, art);
         },
         5, false, RealRect{-5, 10, 10, 0}},
    };
    for (const ShapeCase& shapeCase : cases) {
        SCOPED_TRACE(shapeCase.what);
        AIArtHandle made = nullptr;
        // Fatal, since the lines below look the art up through the handle.
        ASSERT_EQ(shapeCase.make(shapes(), &made), kNoErr);
        ASSERT_NE(artwork().findArt(idOf(made)), nullptr);
        const qmhost::Art& path = art(idOf(made));
        EXPECT_EQ(path.type, kPathArt);
        EXPECT_EQ(path.parent, layerArt);
        // The front of the child list is the topmost art. Earlier shapes stay in the layer, so
        // each new one must go above them.
        EXPECT_EQ(children(layerArt).front(), idOf(made)) << "on top";
        EXPECT_EQ(path.segments.size(), shapeCase.segments);
        EXPECT_EQ(path.closed, shapeCase.closed);
        // The tolerance covers the float arithmetic and the cubics that stand in for arcs.
        expectRect(boundsOf(idOf(made)), shapeCase.bounds, 0.01f);
        // The sign of the area gives the direction of a closed path; the open spiral is left to
        // its own test.
        if (shapeCase.closed) {
            EXPECT_GT(areaOf(idOf(made)), 0) << "counter-clockwise";
        }
    }
}

TEST_F(ShapeConstructionTest, OvalsAndCornersAreBezierQuarterArcs)
{
    AIArtHandle oval = nullptr;
    shapes().NewInscribedOval(kTop, kLeft, kBottom, kRight, false, &oval);
    // The point halfway along a quarter arc lies on the ellipse, within the cubic's error.
    RealBezier quarter = qmhost::curveBetween(art(idOf(oval)).segments[0], art(idOf(oval)).segments[1]);
    RealPoint middle = qmhost::pointOnCurve(quarter, 0.5);
    // Dividing by the half axes 40 and 15 turns the ellipse into a unit circle, so a point on it
    // is at distance 1.
    EXPECT_NEAR(std::hypot((middle.x - 50) / 40, (middle.y - 35) / 15), 1.0, 3e-4);
    // A cubic quarter arc has handles of 4/3 × (√2 - 1), about 0.5523, of the radius. From the top
    // anchor at x = 50 the handle points left to about 27.91, the counter-clockwise way round.
    EXPECT_NEAR(quarter.p1.x, 50 - 40 * 0.5523, 0.01) << "the handle's length";

    AIArtHandle rounded = nullptr;
    shapes().NewRoundedRect(kTop, kLeft, kBottom, kRight, 20, 6, false, &rounded);
    const std::vector<qmhost::Segment>& corners = art(idOf(rounded)).segments;
    // The top left corner: from 20 right of the left edge on the top, to 6 below the top on the left.
    EXPECT_FLOAT_EQ(corners[0].anchor.x, kLeft + 20);
    EXPECT_FLOAT_EQ(corners[0].anchor.y, kTop);
    EXPECT_FLOAT_EQ(corners[1].anchor.x, kLeft);
    EXPECT_FLOAT_EQ(corners[1].anchor.y, kTop - 6);
    // Each handle scales with its own radius: 20 gives 11.05, so x is about 18.95, and 6 gives
    // 3.31, so y is about 47.31.
    EXPECT_NEAR(corners[0].out.x, kLeft + 20 - 20 * 0.5523, 0.01);
    EXPECT_NEAR(corners[1].in.y, kTop - 6 + 6 * 0.5523, 0.01);

    AIArtHandle wide = nullptr;
    shapes().NewRoundedRect(kTop, kLeft, kBottom, kRight, 100, 100, false, &wide);
    // A radius of 100 is cut to 40 across and 15 up, so the left anchor lies at 50 - 15 = 35, the
    // middle of the side, and the bounds stay those of the rectangle.
    EXPECT_FLOAT_EQ(art(idOf(wide)).segments[1].anchor.y, 35) << "radii stop at half the sides";
    expectRect(boundsOf(idOf(wide)), RealRect{kLeft, kTop, kRight, kBottom}, 0.01f);
}

TEST_F(ShapeConstructionTest, PolygonsAndStarsStartStraightAboveTheCentreAndReversedRunClockwise)
{
    AIArtHandle star = nullptr;
    shapes().NewStar(5, 50, 35, 20, 8, false, &star);
    const std::vector<qmhost::Segment>& points = art(idOf(star)).segments;
    EXPECT_NEAR(points[0].anchor.x, 50, 1e-4);
    EXPECT_NEAR(points[0].anchor.y, 55, 1e-4);
    // Even anchors are the points, at the outer radius of 20, and odd ones the notches, at 8.
    for (size_t index = 0; index < points.size(); ++index)
        EXPECT_NEAR(std::hypot(points[index].anchor.x - 50, points[index].anchor.y - 35), index % 2 ? 8 : 20, 1e-4)
            << "anchor " << index;

    AIArtHandle reversed = nullptr;
    shapes().NewRegularPolygon(6, 50, 35, 10, true, &reversed);
    // A negative area means clockwise; the reversed flag changes the direction but not the number
    // of anchors.
    EXPECT_LT(areaOf(idOf(reversed)), 0);
    EXPECT_EQ(art(idOf(reversed)).segments.size(), 6u);
}

TEST_F(ShapeConstructionTest, ASpiralRunsFromItsStartInQuarterArcsThatShrinkInTheFlagsDirection)
{
    for (bool clockwise : {false, true}) {
        SCOPED_TRACE(clockwise ? "clockwise" : "counter-clockwise");
        // The flag mirrors the spiral in the x axis, so only the y values change sign.
        float sense = clockwise ? -1 : 1;
        AIArtHandle spiral = nullptr;
        ASSERT_EQ(shapes().NewSpiral(0, 0, 10, 0, 50, 4, clockwise, &spiral), kNoErr);
        const std::vector<qmhost::Segment>& arcs = art(idOf(spiral)).segments;
        // Each arc ends a quarter turn on, at half the last one's radius.
        const RealPoint anchors[] = {
            {10, 0}, {0, 10 * sense}, {-5, 5 * sense}, {-2.5f, 2.5f * sense}, {-1.25f, 3.75f * sense}};
        // Counter-clockwise the radii are 10, 5, 2.5 and 1.25, and the centre moves each time so
        // that the arcs join: about (0, 5) the second runs from (0, 10) to (-5, 5). The sizes must
        // match before the loop indexes both lists.
        ASSERT_EQ(arcs.size(), std::size(anchors));
        for (size_t index = 0; index < arcs.size(); ++index) {
            EXPECT_NEAR(arcs[index].anchor.x, anchors[index].x, 1e-4) << "anchor " << index;
            EXPECT_NEAR(arcs[index].anchor.y, anchors[index].y, 1e-4) << "anchor " << index;
        }
        // The middle of the first arc, about (7.07, 7.07), is 10 from the centre. The anchors
        // alone would not tell this arc from one bulging the other way.
        RealPoint halfway = qmhost::pointOnCurve(qmhost::curveBetween(arcs[0], arcs[1]), 0.5);
        EXPECT_NEAR(halfway.x, 10 / std::sqrt(2.0), 0.01);
        EXPECT_NEAR(halfway.y, sense * 10 / std::sqrt(2.0), 0.01) << "the first arc about the centre";
    }
}

TEST_F(ShapeConstructionTest, ShapesTheHostCannotCountOrMakeAreRefusedWithoutArt)
{
    struct RefusalCase {
        const char* what;
        std::function<ASErr(const AIShapeConstructionSuite&, AIArtHandle*)> make;
        ASErr error;
    };
    // The limits lie at each end. A polygon or star needs at least 3 sides or points. A star has
    // two segments a point, so 16384 make 32768, and 32767 spiral arcs need 32768 anchors: both
    // are one more than a signed 16-bit count can hold.
    const RefusalCase cases[] = {
        {"a polygon of two sides",
         [](const AIShapeConstructionSuite& s, AIArtHandle* art) {
             return s.NewRegularPolygon(2, 0, 0, 5, false, art);
         },
         qmhost::kBadParameterHostErr},
        {"a polygon of negative sides",
         [](const AIShapeConstructionSuite& s, AIArtHandle* art) {
             return s.NewRegularPolygon(-3, 0, 0, 5, false, art);
         },
         qmhost::kBadParameterHostErr},
        {"a star of two points",
         [](const AIShapeConstructionSuite& s, AIArtHandle* art) { return s.NewStar(2, 0, 0, 5, 2, false, art); },
         qmhost::kBadParameterHostErr},
        {"a star of more segments than 16 bits count",
         [](const AIShapeConstructionSuite& s, AIArtHandle* art) { return s.NewStar(16384, 0, 0, 5, 2, false, art); },
         qmhost::kBadParameterHostErr},
        {"a spiral without a turn",
         [](const AIShapeConstructionSuite& s, AIArtHandle* art) { return s.NewSpiral(0, 0, 1, 0, 90, 0, false, art); },
         qmhost::kBadParameterHostErr},
        {"a spiral of more anchors than 16 bits count",
         [](const AIShapeConstructionSuite& s, AIArtHandle* art) {
             return s.NewSpiral(0, 0, 1, 0, 90, 32767, false, art);
         },
         qmhost::kBadParameterHostErr},
    };
    for (const RefusalCase& refusal : cases) {
        SCOPED_TRACE(refusal.what);
        AIArtHandle made = nullptr;
        EXPECT_EQ(refusal.make(shapes(), &made), refusal.error);
        // The handle must stay as the caller set it, so it does not point to art that was not
        // made.
        EXPECT_EQ(made, nullptr);
    }
    // Checked before the accepted shapes below are added to the same layer.
    EXPECT_TRUE(children(layerArt).empty());

    AIArtHandle most = nullptr;
    // One point fewer than the refused star gives 2 × 16383 = 32766 segments, which fits.
    EXPECT_EQ(shapes().NewStar(16383, 0, 0, 5, 2, false, &most), kNoErr);
    EXPECT_EQ(art(idOf(most)).segments.size(), 32766u) << "the most a star can have";
    AIArtHandle narrowed = nullptr;
    // The cast narrows the count in the caller, 70000 - 65536 = 4464, so the host gets an ordinary
    // number and has nothing to refuse.
    EXPECT_EQ(shapes().NewRegularPolygon(static_cast<int16_t>(70000), 0, 0, 5, false, &narrowed), kNoErr);
    EXPECT_EQ(art(idOf(narrowed)).segments.size(), 4464u) << "70000 sides reach the host as 4464";
}

TEST_F(ShapeConstructionTest, ShapesGoToTheInsertionPointOfTheCurrentDocumentWhileItIsEditable)
{
    uint32_t group = artwork().newArt(layerArt, kGroupArt);
    artwork().setInsertionPoint(group);
    AIArtHandle inside = nullptr;
    EXPECT_EQ(shapes().NewRect(kTop, kLeft, kBottom, kRight, false, &inside), kNoErr);
    EXPECT_EQ(art(idOf(inside)).parent, group);

    // The lock is on the layer and not on the group that is the insertion point, so the refusal
    // shows that a locked ancestor is enough.
    art(layerArt).attributes |= kArtLocked;
    AIArtHandle locked = nullptr;
    EXPECT_EQ(shapes().NewInscribedOval(kTop, kLeft, kBottom, kRight, false, &locked), qmhost::kNotEditableErr);
    EXPECT_EQ(locked, nullptr);
    // Only the first rectangle; the refused oval left nothing behind.
    EXPECT_EQ(children(group).size(), 1u);

    // The new document becomes the current one. The insertion point set on the group and the
    // locked layer belong to the first document and do not affect shapes made here.
    uint32_t other = artwork().newDocument("Other");
    uint32_t otherLayer = artwork().findLayer(artwork().newLayer(other, "L"))->groupArt;
    AIArtHandle elsewhere = nullptr;
    EXPECT_EQ(shapes().NewRect(kTop, kLeft, kBottom, kRight, false, &elsewhere), kNoErr);
    EXPECT_EQ(art(idOf(elsewhere)).parent, otherLayer) << "the current document's";
    EXPECT_EQ(art(idOf(elsewhere)).document, other);
}

}  // namespace
