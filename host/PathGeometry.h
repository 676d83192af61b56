// What the stand-in host measures and builds on paths: lengths by flattening, enclosed areas, curves
// fitted to points by least squares, points along curves, fewer segments, a curve bent through a
// point, and tablet profiles cut and joined.
#pragma once

#include <vector>

#include "host/ArtGeometry.h"
#include "sdk/AIPath.h"

namespace qmhost {

// The cubic from one segment's anchor and out-handle to the next one's in-handle and anchor.
RealBezier curveBetween(const Segment& from, const Segment& to);
RealPoint pointOnCurve(const RealBezier& curve, double t);
// The curve as lines whose ends lie on it and that stay within `flatness` of it: the points after
// the start, the end included.
void flattenCurve(const RealBezier& curve, double flatness, std::vector<RealPoint>* points);
double curveLength(const RealBezier& curve, double flatness);

// A closed path also runs from its last anchor back to its first.
double pathLength(const std::vector<Segment>& segments, bool closed, double flatness);
// Counter-clockwise positive; an open path counts as closed by a straight line.
double pathArea(const std::vector<Segment>& segments);

// Curves through the points within `tolerance`; corner points, and points where the direction turns
// by more than `thresholdDegrees` (when above 0), stay corners.
std::vector<Segment> fitCurves(const std::vector<PathPoint>& points, double tolerance, double thresholdDegrees);
// The curves between neighbouring segments as points: the first anchor, then along each curve within
// `flatness`, no two points farther apart than `maxDistance` when it is above 0. Anchors keep their
// corner flag, points between them are smooth. False, the points cut short, when there would be more
// than `maxPoints`.
bool curvesToPoints(const std::vector<Segment>& segments, double maxDistance, double flatness, size_t maxPoints,
                    std::vector<PathPoint>* points);
// Without the anchors between straight lines that lie within `flatness` of the line past them.
std::vector<Segment> reduceSegments(const std::vector<Segment>& segments, bool closed, double flatness);

// Moves the handles by the least amount that puts the curve's point at `t` on `through`; false for
// a parameter at or beyond an end, where the handles cannot move the curve.
bool adjustThroughPoint(RealBezier* curve, const RealPoint& through, double t);

using TabletProfile = std::vector<TabletProfilePoint>;
// The value at an offset, interpolated between entries; an empty profile gives 0.
double profileValueAt(const TabletProfile& profile, double offset);
// The part before and the part after `position`, each running from 0 to 1 again.
void splitProfile(const TabletProfile& profile, double position, TabletProfile* first, TabletProfile* second);
// The first over 0 to firstEnd, the second over secondStart to 1; an entry where they meet once.
TabletProfile joinProfiles(const TabletProfile& first, const TabletProfile& second, double firstEnd,
                           double secondStart);

}  // namespace qmhost
