// The "AI Shape Construction Suite": each shape a new path at the insertion point of the current
// document.
#include <cmath>
#include <limits>

#include "host/ShapeGeometry.h"
#include "host/SuiteGrants.h"
#include "host/SuiteSupport.h"
#include "sdk/AIShapeConstruction.h"

namespace qmhost {

namespace {

// A path's segments are counted in 16 bits.
constexpr size_t kMaxSegments = std::numeric_limits<int16_t>::max();
// Used for the sides of a polygon and for the points of a star.
constexpr int kFewestSides = 3;

// The suite passes top before left, while RealRect starts with left; this is the one place where
// the order changes.
RealRect rectOf(ASReal top, ASReal left, ASReal bottom, ASReal right) { return RealRect{left, top, right, bottom}; }

// Sums do not depend on order, so the centre is right even when opposite edges are swapped.
RealPoint centerOf(const RealRect& rect)
{
    return RealPoint{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// The common end of every entry here. It runs under the lock its caller took with QM_ENTER, and
// writes the handle only once the path is complete.
ASErr newShape(std::vector<Segment> segments, bool closed, bool reversed, AIArtHandle* art)
{
    // Checked before any art is made, so that a refused call leaves no empty path in the document.
    if (!art || segments.size() > kMaxSegments) return kBadParameterHostErr;
    uint32_t made = 0;
    if (ASErr error = artwork().newArtAtInsertionPoint(kPathArt, &made)) return error;
    // The shapes are built counter-clockwise; the flag makes this one clockwise.
    if (reversed) reverseSegments(&segments);
    Art* path = artwork().findArt(made);
    path->segments = std::move(segments);
    path->closed = closed;
    *art = handleFromId<AIArtHandle>(made);
    return kNoErr;
}

ASErr shapeNewRect(ASReal top, ASReal left, ASReal bottom, ASReal right, ASBoolean reversed, AIArtHandle* art)
{
    QM_ENTER(AIShapeConstruction, NewRect, top, left, bottom, right, reversed, art);
    return newShape(rectangleShape(rectOf(top, left, bottom, right)), true, reversed, art);
}

ASErr shapeNewRoundedRect(ASReal top, ASReal left, ASReal bottom, ASReal right, ASReal horizontalRadius,
                          ASReal verticalRadius, ASBoolean reversed, AIArtHandle* art)
{
    QM_ENTER(AIShapeConstruction, NewRoundedRect, top, left, bottom, right, horizontalRadius, verticalRadius, reversed, art);
    // The radii go in unchecked: the geometry drops their signs, limits them to half the sides,
    // and falls back to a rectangle when either is zero.
    return newShape(roundedRectangleShape(rectOf(top, left, bottom, right), horizontalRadius, verticalRadius), true,
                    reversed, art);
}

// The oval through the corners has the proportions of the rectangle, its radii sqrt 2 times the
// half sides.
ASErr shapeNewCircumscribedOval(ASReal top, ASReal left, ASReal bottom, ASReal right, ASBoolean reversed,
                                AIArtHandle* art)
{
    QM_ENTER(AIShapeConstruction, NewCircumscribedOval, top, left, bottom, right, reversed, art);
    RealRect rect = rectOf(top, left, bottom, right);
    // Applied to the whole side, this is sqrt 2 times the half side. A rectangle of 200 by 100
    // gets radii of about 141.4 and 70.7, and its corner at (100, 50) from the centre satisfies
    // 0.5 + 0.5 = 1, so it lies on the oval.
    double factor = std::sqrt(2.0) / 2;
    return newShape(ovalShape(centerOf(rect), std::abs(right - left) * factor, std::abs(top - bottom) * factor), true,
                    reversed, art);
}

ASErr shapeNewInscribedOval(ASReal top, ASReal left, ASReal bottom, ASReal right, ASBoolean reversed,
                            AIArtHandle* art)
{
    QM_ENTER(AIShapeConstruction, NewInscribedOval, top, left, bottom, right, reversed, art);
    RealRect rect = rectOf(top, left, bottom, right);
    // The radii are the half sides, so the oval touches the middle of each edge. The absolute
    // values keep them positive when the edges come swapped.
    return newShape(ovalShape(centerOf(rect), std::abs(right - left) / 2.0, std::abs(top - bottom) / 2.0), true,
                    reversed, art);
}

ASErr shapeNewRegularPolygon(int16_t sides, ASReal centerX, ASReal centerY, ASReal radius, ASBoolean reversed,
                             AIArtHandle* art)
{
    QM_ENTER(AIShapeConstruction, NewRegularPolygon, sides, centerX, centerY, radius, reversed, art);
    // No upper limit is needed: a 16-bit count of sides cannot exceed kMaxSegments.
    if (sides < kFewestSides) return kBadParameterHostErr;
    return newShape(regularPolygonShape(sides, RealPoint{centerX, centerY}, radius), true, reversed, art);
}

ASErr shapeNewStar(int16_t points, ASReal centerX, ASReal centerY, ASReal radius1, ASReal radius2, ASBoolean reversed,
                   AIArtHandle* art)
{
    // The lower bound is tested before the cast to size_t, which would turn a negative count into
    // a huge one. The most points accepted is 16383, making 32766 segments; 16384 would make
    // 32768, one more than the limit.
    QM_ENTER(AIShapeConstruction, NewStar, points, centerX, centerY, radius1, radius2, reversed, art);
    // Two segments a point.
    if (points < kFewestSides || 2 * static_cast<size_t>(points) > kMaxSegments) return kBadParameterHostErr;
    return newShape(starShape(points, RealPoint{centerX, centerY}, radius1, radius2), true, reversed, art);
}

ASErr shapeNewSpiral(ASReal centerX, ASReal centerY, ASReal startX, ASReal startY, ASReal decayPercent,
                     int16_t quarterTurns, ASBoolean clockwise, AIArtHandle* art)
{
    // At least one arc is required, and 32766 is the highest count, as it makes 32767 anchors.
    QM_ENTER(AIShapeConstruction, NewSpiral, centerX, centerY, startX, startY, decayPercent, quarterTurns, clockwise, art);
    // One anchor more than arcs.
    if (quarterTurns < 1 || static_cast<size_t>(quarterTurns) + 1 > kMaxSegments) return kBadParameterHostErr;
    // The path is left open, and it is not reversed: the clockwise flag already decided its
    // direction, and a reversal would move the start to the inner or outer end.
    return newShape(
        spiralShape(RealPoint{centerX, centerY}, RealPoint{startX, startY}, decayPercent, quarterTurns, clockwise),
        false, false, art);
}

AIShapeConstructionSuite shapeConstructionSuite()
{
    // Value-initialized, so a member of the suite that is not assigned below is null instead of
    // indeterminate.
    AIShapeConstructionSuite suite{};
    suite.NewRect = shapeNewRect;
    suite.NewRoundedRect = shapeNewRoundedRect;
    suite.NewCircumscribedOval = shapeNewCircumscribedOval;
    suite.NewInscribedOval = shapeNewInscribedOval;
    suite.NewRegularPolygon = shapeNewRegularPolygon;
    suite.NewStar = shapeNewStar;
    suite.NewSpiral = shapeNewSpiral;
    return suite;
}

}  // namespace

void grantShapeSuites(Host& host)
{
    // Static because the host is given its address, which must outlive this call. It is filled in
    // once, on the first grant.
    static const AIShapeConstructionSuite kShapeConstructionSuite = shapeConstructionSuite();
    host.grantSuite(kAIShapeConstructionSuite, kAIShapeConstructionSuiteVersion, &kShapeConstructionSuite);
}

}  // namespace qmhost
