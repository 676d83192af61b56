// The ready-made shapes as paths: rectangles with square or elliptic corners, ovals, regular
// polygons, stars and spirals. Closed shapes run counter-clockwise, the host's positive direction.
#pragma once

#include <vector>

#include "host/ArtGeometry.h"

namespace qmhost {

// The handle length, for a radius of 1, of a quarter circle drawn as one cubic: 4/3 (sqrt 2 - 1).
constexpr double kQuarterArcHandle = 0.5522847498307936;

// The rectangle from its top left corner down, whichever way round its edges are given.
std::vector<Segment> rectangleShape(const RealRect& rect);
// Corners of the radii, each at most half the rectangle's side; without a radius a rectangle.
std::vector<Segment> roundedRectangleShape(const RealRect& rect, double horizontalRadius, double verticalRadius);
// From the top.
std::vector<Segment> ovalShape(const RealPoint& center, double horizontalRadius, double verticalRadius);
// Corners on the circle, the first straight above the centre.
std::vector<Segment> regularPolygonShape(int sides, const RealPoint& center, double radius);
// Points at the first radius, the first straight above the centre, corners between them at the
// second.
std::vector<Segment> starShape(int points, const RealPoint& center, double radius1, double radius2);
// Quarter arcs from the start, the first about the centre; each next arc's radius is the last one's
// times decayPercent / 100, its centre on the line from where the last arc ended to that arc's
// centre, so that the curve runs on smoothly. An open path of quarterTurns + 1 anchors.
std::vector<Segment> spiralShape(const RealPoint& center, const RealPoint& start, double decayPercent,
                                 int quarterTurns, bool clockwise);

// The same path run the other way round.
void reverseSegments(std::vector<Segment>* segments);

}  // namespace qmhost
