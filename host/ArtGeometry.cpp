/*
 * Works out where Bézier paths lie and maps them by affine matrices. Curve extents start from the
 * anchors and then take in the points where a cubic turns back in x or y, found by solving its
 * derivative per axis. All points pass through Extent, which computes in double and narrows to
 * float only when it gives out a rectangle. The functions keep no state between calls.
 */
#include "host/ArtGeometry.h"

#include <algorithm>
#include <cmath>

namespace qmhost {

namespace {

// Below this a coefficient of the derivative counts as zero: the curve is of a lower degree there.
constexpr double kNegligible = 1e-12;

// One coordinate of a cubic Bézier curve: p0 and p3 are the anchors' values, p1 and p2 those of
// the handles between them.
struct Cubic {
    double p0, p1, p2, p3;

    double at(double t) const
    {
        double u = 1 - t;
        return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
    }
};

// The parameters inside (0, 1) where the cubic's derivative, a quadratic, is zero.
std::vector<double> extremeParameters(const Cubic& cubic)
{
    // The derivative is 3(at² + bt + c); the factor 3 is dropped because it does not move the
    // roots. For 0, 4, 4, 0 this gives a = 0, b = -8, c = 4, so t = 0.5, where the curve reaches
    // 3.
    double a = -cubic.p0 + 3 * cubic.p1 - 3 * cubic.p2 + cubic.p3;
    double b = 2 * (cubic.p0 - 2 * cubic.p1 + cubic.p2);
    double c = cubic.p1 - cubic.p0;
    std::vector<double> roots;
    if (std::abs(a) < kNegligible) {
        // With a and b both negligible the derivative is constant and there is no single turning
        // point to report.
        if (std::abs(b) >= kNegligible) roots.push_back(-c / b);
    } else {
        double discriminant = b * b - 4 * a * c;
        if (discriminant >= 0) {
            double root = std::sqrt(discriminant);
            roots.push_back((-b + root) / (2 * a));
            roots.push_back((-b - root) / (2 * a));
        }
    }
    // The ends are left out because curveExtent adds the anchors itself. The negated test also
    // drops a NaN.
    roots.erase(std::remove_if(roots.begin(), roots.end(), [](double t) { return !(t > 0 && t < 1); }), roots.end());
    return roots;
}

// Each turning point is added with both coordinates. The point lies on the curve, so the other
// axis does not grow beyond it.
void addCubicExtremes(const Segment& from, const Segment& to, Extent& extent)
{
    Cubic x{from.anchor.x, from.out.x, to.in.x, to.anchor.x};
    Cubic y{from.anchor.y, from.out.y, to.in.y, to.anchor.y};
    for (const Cubic* axis : {&x, &y})
        for (double t : extremeParameters(*axis)) extent.add(x.at(t), y.at(t));
}

}  // namespace

// The first point sets all four sides. Without that, the initial zeros would pull the origin into
// every extent.
void Extent::add(double x, double y)
{
    if (empty_) {
        left_ = right_ = x;
        bottom_ = top_ = y;
        empty_ = false;
        return;
    }
    left_ = std::min(left_, x);
    right_ = std::max(right_, x);
    bottom_ = std::min(bottom_, y);
    top_ = std::max(top_, y);
}

// Two opposite corners are enough to take in the other rectangle. An empty one is skipped, as its
// zeros are not a place.
void Extent::add(const Extent& other)
{
    if (other.empty_) return;
    add(other.left_, other.bottom_);
    add(other.right_, other.top_);
}

void Extent::widen(double amount)
{
    if (empty_) return;
    left_ -= amount;
    bottom_ -= amount;
    right_ += amount;
    top_ += amount;
}

// The y axis points up, so the top is the largest y.
RealRect Extent::rect() const
{
    if (empty_) return RealRect{0, 0, 0, 0};
    return RealRect{static_cast<float>(left_), static_cast<float>(top_), static_cast<float>(right_),
                    static_cast<float>(bottom_)};
}

RealPoint transformPoint(const RealMatrix& matrix, const RealPoint& point)
{
    double x = point.x, y = point.y;
    return RealPoint{static_cast<float>(matrix.a * x + matrix.c * y + matrix.tx),
                     static_cast<float>(matrix.b * x + matrix.d * y + matrix.ty)};
}

// Order matters: doubling and then moving by 3 takes x = 1 to 5, moving first takes it to 8.
// Products are formed in double and narrowed once.
RealMatrix concatenate(const RealMatrix& first, const RealMatrix& second)
{
    auto narrow = [](double value) { return static_cast<float>(value); };
    return RealMatrix{narrow(double{first.a} * second.a + double{first.b} * second.c),
                      narrow(double{first.a} * second.b + double{first.b} * second.d),
                      narrow(double{first.c} * second.a + double{first.d} * second.c),
                      narrow(double{first.c} * second.b + double{first.d} * second.d),
                      narrow(double{first.tx} * second.a + double{first.ty} * second.c + second.tx),
                      narrow(double{first.tx} * second.b + double{first.ty} * second.d + second.ty)};
}

// Mapping anchors and handles is enough, since an affine map of a cubic's control points gives the
// mapped curve.
void transformSegments(const RealMatrix& matrix, std::vector<Segment>& segments)
{
    for (Segment& segment : segments)
        for (RealPoint* point : {&segment.anchor, &segment.in, &segment.out}) *point = transformPoint(matrix, *point);
}

Extent curveExtent(const std::vector<Segment>& segments, bool closed)
{
    Extent extent;
    for (const Segment& segment : segments) extent.add(segment.anchor);
    // Written as i + 1 < size because size - 1 would wrap around for an empty list.
    for (size_t i = 0; i + 1 < segments.size(); ++i) addCubicExtremes(segments[i], segments[i + 1], extent);
    if (closed && segments.size() > 1) addCubicExtremes(segments.back(), segments.front(), extent);
    return extent;
}

// A cubic stays within the hull of its control points, so this holds the curve but may be larger
// than curveExtent.
Extent controlExtent(const std::vector<Segment>& segments)
{
    Extent extent;
    for (const Segment& segment : segments)
        for (const RealPoint* point : {&segment.anchor, &segment.in, &segment.out}) extent.add(*point);
    return extent;
}

// The corners run top left, bottom left, bottom right, top right. The caller must store the path
// as closed to get the last side.
std::vector<Segment> rectangleSegments(const RealRect& rect)
{
    std::vector<Segment> segments;
    for (RealPoint corner : {RealPoint{rect.left, rect.top}, RealPoint{rect.left, rect.bottom},
                             RealPoint{rect.right, rect.bottom}, RealPoint{rect.right, rect.top}})
        segments.push_back(Segment{corner, corner, corner, true});
    return segments;
}

}  // namespace qmhost
