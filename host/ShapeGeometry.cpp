/*
 * Computes the anchors and handles of ready-made shapes as plain segment lists, without touching
 * the artwork or the host's lock. Straight-sided shapes use corner segments whose handles lie on
 * the anchor; curved ones use smooth segments with handles of radius times kQuarterArcHandle, one
 * cubic to a quarter turn. Angles are in radians with y growing upwards, so increasing angles run
 * counter-clockwise. Whether a path is closed is not recorded in the list, so the caller has to
 * set it.
 */
#include "host/ShapeGeometry.h"

#include <algorithm>
#include <cmath>

namespace qmhost {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Narrows to float only when a point is stored; the arithmetic before it stays in double.
RealPoint point(double x, double y) { return RealPoint{static_cast<float>(x), static_cast<float>(y)}; }

// With both handles on the anchor, the path between two corners is a straight line.
Segment corner(const RealPoint& anchor) { return Segment{anchor, anchor, anchor, true}; }

Segment smooth(const RealPoint& anchor, const RealPoint& in, const RealPoint& out)
{
    return Segment{anchor, in, out, false};
}

// An angle of 0 lies to the right of the centre and pi/2 straight above it.
RealPoint onCircle(const RealPoint& center, double radius, double angle)
{
    return point(center.x + radius * std::cos(angle), center.y + radius * std::sin(angle));
}

}  // namespace

std::vector<Segment> rectangleShape(const RealRect& rect)
{
    // Sorts the edges so that top is the larger y: left 10, top 0, right 0, bottom 20 becomes left
    // 0, top 20, right 10, bottom 0. Without this, swapping one pair of edges would reverse the
    // direction of the path.
    return rectangleSegments(RealRect{std::min(rect.left, rect.right), std::max(rect.top, rect.bottom),
                                      std::max(rect.left, rect.right), std::min(rect.top, rect.bottom)});
}

std::vector<Segment> roundedRectangleShape(const RealRect& rect, double horizontalRadius, double verticalRadius)
{
    double left = std::min(rect.left, rect.right), right = std::max(rect.left, rect.right);
    double bottom = std::min(rect.top, rect.bottom), top = std::max(rect.top, rect.bottom);
    // The sign of a radius is dropped, and half the side is the limit: a radius of 80 on a side of
    // 100 becomes 50. The two anchors on that side then coincide but both stay in the path, so the
    // result has eight segments whatever the radii.
    double rx = std::min(std::abs(horizontalRadius), (right - left) / 2);
    double ry = std::min(std::abs(verticalRadius), (top - bottom) / 2);
    // Written as a negation so that a NaN radius, which fails every comparison, also gives the
    // plain rectangle.
    if (!(rx > 0 && ry > 0)) return rectangleShape(rect);
    // Measured from the end of the arc towards the corner: with rx 10 the handle is about 5.52
    // long and stops 4.48 short of the corner.
    double hx = rx * kQuarterArcHandle, hy = ry * kQuarterArcHandle;
    // Each corner's two ends, counter-clockwise from the top edge's left end; the handles reach into
    // the corner.
    return {
        smooth(point(left + rx, top), point(left + rx, top), point(left + rx - hx, top)),
        smooth(point(left, top - ry), point(left, top - ry + hy), point(left, top - ry)),
        smooth(point(left, bottom + ry), point(left, bottom + ry), point(left, bottom + ry - hy)),
        smooth(point(left + rx, bottom), point(left + rx - hx, bottom), point(left + rx, bottom)),
        smooth(point(right - rx, bottom), point(right - rx, bottom), point(right - rx + hx, bottom)),
        smooth(point(right, bottom + ry), point(right, bottom + ry - hy), point(right, bottom + ry)),
        smooth(point(right, top - ry), point(right, top - ry), point(right, top - ry + hy)),
        smooth(point(right - rx, top), point(right - rx + hx, top), point(right - rx, top)),
    };
}

std::vector<Segment> ovalShape(const RealPoint& center, double horizontalRadius, double verticalRadius)
{
    double cx = center.x, cy = center.y, rx = horizontalRadius, ry = verticalRadius;
    // For radii 10 and 5 about the origin, the top anchor (0, 5) gets its in handle at (5.52, 5)
    // and its out handle at (-5.52, 5), so the path leaves to the left, counter-clockwise.
    double hx = rx * kQuarterArcHandle, hy = ry * kQuarterArcHandle;
    return {
        smooth(point(cx, cy + ry), point(cx + hx, cy + ry), point(cx - hx, cy + ry)),
        smooth(point(cx - rx, cy), point(cx - rx, cy + hy), point(cx - rx, cy - hy)),
        smooth(point(cx, cy - ry), point(cx - hx, cy - ry), point(cx + hx, cy - ry)),
        smooth(point(cx + rx, cy), point(cx + rx, cy - hy), point(cx + rx, cy + hy)),
    };
}

std::vector<Segment> regularPolygonShape(int sides, const RealPoint& center, double radius)
{
    std::vector<Segment> segments;
    // Four sides give the angles 90, 180, 270 and 360 degrees, a square standing on its corner. A
    // count of zero or less gives an empty list.
    for (int index = 0; index < sides; ++index)
        segments.push_back(corner(onCircle(center, radius, kPi / 2 + 2 * kPi * index / sides)));
    return segments;
}

std::vector<Segment> starShape(int points, const RealPoint& center, double radius1, double radius2)
{
    std::vector<Segment> segments;
    // Even corners take radius1 and odd ones radius2, half a point's angle apart: five points make
    // ten corners at steps of 36 degrees.
    for (int index = 0; index < 2 * points; ++index)
        segments.push_back(corner(onCircle(center, index % 2 ? radius2 : radius1, kPi / 2 + kPi * index / points)));
    return segments;
}

std::vector<Segment> spiralShape(const RealPoint& center, const RealPoint& start, double decayPercent,
                                 int quarterTurns, bool clockwise)
{
    double cx = center.x, cy = center.y;
    // The first arc's radius is the distance from centre to start; the decay applies from the
    // second arc on.
    double radius = std::hypot(start.x - cx, start.y - cy);
    double angle = std::atan2(start.y - cy, start.x - cx);
    double turn = clockwise ? -kPi / 2 : kPi / 2;
    // Turns the counter-clockwise tangent round for a clockwise spiral, so that the out handles
    // point along the travel.
    double sense = clockwise ? -1 : 1;
    // The direction of travel at an angle, scaled by the handle length of an arc of the radius.
    auto handle = [&](double at, double arcRadius) {
        double length = arcRadius * kQuarterArcHandle * sense;
        return std::pair<double, double>{-std::sin(at) * length, std::cos(at) * length};
    };
    std::vector<Segment> segments{corner(start)};
    // From (100, 0) about the origin, counter-clockwise with a decay of 50: the first arc ends at
    // (0, 100), the centre moves to (0, 50) with radius 50, and the second arc ends at (-50, 50).
    for (int index = 0; index < quarterTurns; ++index) {
        double end = angle + turn;
        // This reference is good only until the push_back below, which may move the segments, so
        // the out handle is set first.
        Segment& from = segments.back();
        auto out = handle(angle, radius);
        from.out = point(from.anchor.x + out.first, from.anchor.y + out.second);
        RealPoint arrival = onCircle(point(cx, cy), radius, end);
        auto in = handle(end, radius);
        segments.push_back(smooth(arrival, point(arrival.x - in.first, arrival.y - in.second), arrival));
        double next = radius * decayPercent / 100;
        // Puts the new centre one new radius back from the arrival, along the same line. Both arcs
        // thus share their tangent at the joint.
        cx = arrival.x - next * std::cos(end);
        cy = arrival.y - next * std::sin(end);
        radius = next;
        angle = end;
    }
    // The start was made by corner(), before its out handle was known.
    segments.front().corner = false;
    segments.back().corner = false;
    return segments;
}

void reverseSegments(std::vector<Segment>* segments)
{
    std::reverse(segments->begin(), segments->end());
    // Reversing the order alone would leave each handle on the wrong side: the one that led into
    // an anchor now leads out of it.
    for (Segment& segment : *segments) std::swap(segment.in, segment.out);
}

}  // namespace qmhost
