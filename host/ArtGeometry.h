// The geometry of art in the stand-in host: paths as anchors with their two handles, the exact
// extent of the cubic curves between them, and affine maps of it all.
#pragma once

#include <cstdint>
#include <vector>

#include "sdk/AITypes.h"

namespace qmhost {

struct Segment {
    RealPoint anchor;
    RealPoint in;   // the handle toward the previous anchor
    RealPoint out;  // the handle toward the next anchor
    bool corner = false;
    int16_t selection = 0;  // the host's selection state of the segment
};

// A rectangle that grows to take in points; empty until the first.
class Extent {
public:
    void add(double x, double y);
    void add(const RealPoint& point) { add(point.x, point.y); }
    void add(const Extent& other);
    // Every side moves out by `amount`.
    void widen(double amount);
    bool empty() const { return empty_; }
    // Top at or above bottom; all zeros when empty.
    RealRect rect() const;

private:
    bool empty_ = true;
    double left_ = 0, bottom_ = 0, right_ = 0, top_ = 0;
};

RealPoint transformPoint(const RealMatrix& matrix, const RealPoint& point);
// The map that applies `first`, then `second`.
RealMatrix concatenate(const RealMatrix& first, const RealMatrix& second);
void transformSegments(const RealMatrix& matrix, std::vector<Segment>& segments);

// Where the curve through the segments lies: every anchor, and the extremes inside each cubic, found
// where its derivative vanishes. A closed path also runs from the last anchor back to the first.
Extent curveExtent(const std::vector<Segment>& segments, bool closed);
// Every anchor and every handle.
Extent controlExtent(const std::vector<Segment>& segments);

// A closed rectangle with corner anchors and handles on them, from the top left corner down.
std::vector<Segment> rectangleSegments(const RealRect& rect);

}  // namespace qmhost
