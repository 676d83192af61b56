/*
 * Does the arithmetic on cubic Beziers and tablet profiles: flattening, length, area, fitting
 * curves to points and turning curves back into points. Coordinates come in as ASReal, are
 * computed as double in Vec and are converted back by real. Length and curvesToPoints build on
 * flatten, while fitCurves cuts its input into runs at corners and gives each run to CurveFitter,
 * which splits it further until the tolerance is met. Nothing is kept between calls; results go
 * into return values or the caller's objects.
 */
#include "host/PathGeometry.h"

#include <algorithm>
#include <cmath>

namespace qmhost {

namespace {

// Subdivision stops here whatever the flatness: 2^16 lines per curve.
constexpr int kMaxSubdivisions = 16;
// A flatness that is not above 0 means as fine as this.
constexpr double kFinestFlatness = 1e-3;
constexpr double kPi = 3.14159265358979323846;
// Newton steps that refine the fit's parameters before a run is split.
constexpr int kReparameterizations = 4;

struct Vec {
    double x, y;
};
Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
Vec operator*(Vec a, double s) { return {a.x * s, a.y * s}; }
double dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }
// Signed: positive when b lies counterclockwise from a with y pointing up, so (1,0) and (0,1) give
// 1.
double cross(Vec a, Vec b) { return a.x * b.y - a.y * b.x; }
double length(Vec a) { return std::sqrt(dot(a, a)); }
// A zero vector stays zero instead of dividing by zero, so coinciding points give an empty tangent
// and no NaN.
Vec normalized(Vec a)
{
    double size = length(a);
    return size > 0 ? a * (1 / size) : Vec{0, 0};
}
Vec vec(const RealPoint& point) { return {point.x, point.y}; }
RealPoint real(Vec v) { return {static_cast<ASReal>(v.x), static_cast<ASReal>(v.y)}; }
// Compares exactly, so a handle one rounding step away from its anchor counts as moved.
bool same(const RealPoint& a, const RealPoint& b) { return a.x == b.x && a.y == b.y; }

// A cubic with its ends in p[0] and p[3] and its controls between them. The first and second
// derivatives by t serve the Newton step in reparameterize, and sweptArea uses the first as well.
struct Bezier {
    Vec p[4];
    Vec at(double t) const
    {
        double u = 1 - t;
        return p[0] * (u * u * u) + p[1] * (3 * u * u * t) + p[2] * (3 * u * t * t) + p[3] * (t * t * t);
    }
    Vec derivative(double t) const
    {
        double u = 1 - t;
        return (p[1] - p[0]) * (3 * u * u) + (p[2] - p[1]) * (6 * u * t) + (p[3] - p[2]) * (3 * t * t);
    }
    Vec second(double t) const
    {
        return (p[2] - p[1] * 2 + p[0]) * (6 * (1 - t)) + (p[3] - p[2] * 2 + p[1]) * (6 * t);
    }
};
Bezier bezier(const RealBezier& curve) { return {{vec(curve.p0), vec(curve.p1), vec(curve.p2), vec(curve.p3)}}; }

// Measures to the endless line through both points, or to the point itself when they coincide. For
// (3,4) and the line from (0,0) to (10,0), the cross product 40 over the length 10 gives 4.
double distanceToLine(Vec point, Vec from, Vec to)
{
    Vec line = to - from;
    double size = length(line);
    return size > 0 ? std::abs(cross(line, point - from)) / size : length(point - from);
}

// Appends the end of each accepted piece and not the start of the curve, so neighbouring pieces
// add no duplicates and the caller has to supply the start. Recursing into the first half before
// the second keeps the points in curve order.
void flatten(const Bezier& curve, double flatness, int depth, std::vector<RealPoint>* points)
{
    // A point of the curve is a weighted mean of the four points, so when both controls lie within
    // the flatness of the chord's line, the whole curve does.
    bool flat = std::max(distanceToLine(curve.p[1], curve.p[0], curve.p[3]),
                         distanceToLine(curve.p[2], curve.p[0], curve.p[3])) <= flatness;
    if (flat || depth >= kMaxSubdivisions) {
        points->push_back(real(curve.p[3]));
        return;
    }
    // De Casteljau at the middle.
    Vec a = (curve.p[0] + curve.p[1]) * 0.5, b = (curve.p[1] + curve.p[2]) * 0.5, c = (curve.p[2] + curve.p[3]) * 0.5;
    Vec d = (a + b) * 0.5, e = (b + c) * 0.5, middle = (d + e) * 0.5;
    flatten(Bezier{{curve.p[0], a, d, middle}}, flatness, depth + 1, points);
    flatten(Bezier{{middle, e, c, curve.p[3]}}, flatness, depth + 1, points);
}

// The start comes separately because flattened points leave it out.
double polylineLength(const RealPoint& start, const std::vector<RealPoint>& points)
{
    double total = 0;
    Vec previous = vec(start);
    for (const RealPoint& point : points) {
        total += length(vec(point) - previous);
        previous = vec(point);
    }
    return total;
}

// The area swept by the curve, (x dy - y dx) / 2 over it: a polynomial of degree 5 in t, which
// three-point Gauss-Legendre integrates exactly.
double sweptArea(const Bezier& curve)
{
    const double nodes[] = {-std::sqrt(0.6), 0, std::sqrt(0.6)};
    const double weights[] = {5.0 / 9, 8.0 / 9, 5.0 / 9};
    double total = 0;
    for (int i = 0; i < 3; ++i) {
        // Maps a node from [-1, 1] to the curve's range [0, 1]; the node 0 becomes 0.5.
        double t = (nodes[i] + 1) / 2;
        total += weights[i] * cross(curve.at(t), curve.derivative(t));
    }
    return total / 4;  // half the interval's length times the half of the cross product
}

// Least-squares fitting of one cubic per run of points, split where the error stays too large.
class CurveFitter {
public:
    // The points are held by reference, so the vector must outlive the fitter and stay unchanged
    // while it is used.
    CurveFitter(const std::vector<Vec>& points, double tolerance) : points_(points), tolerance_(tolerance) {}

    // Beziers through points[first..last] leaving along tangent1 and arriving along tangent2.
    void fit(size_t first, size_t last, Vec tangent1, Vec tangent2, std::vector<Bezier>* out)
    {
        // Needs last > first. Two points leave none between them to measure or split at, so the
        // recursion ends here.
        if (last - first == 1) {
            out->push_back(straightish(first, last, tangent1, tangent2));
            return;
        }
        std::vector<double> u = chordLengths(first, last);
        Bezier curve = generate(first, last, u, tangent1, tangent2);
        size_t split = 0;
        double error = maxError(first, last, curve, u, &split);
        // maxError gives squared distances, so the tolerance is squared to match.
        double squared = tolerance_ * tolerance_;
        // Refines only a fit that is already near, within twice the tolerance: with a tolerance of
        // 2, errors above 4 and below 16 enter the loop. A worse fit goes straight to the split.
        for (int i = 0; error > squared && error < squared * 4 && i < kReparameterizations; ++i) {
            reparameterize(first, last, curve, &u);
            curve = generate(first, last, u, tangent1, tangent2);
            error = maxError(first, last, curve, u, &split);
        }
        if (error <= squared) {
            out->push_back(curve);
            return;
        }
        // split lies strictly between first and last, so both neighbours exist. The tangent points
        // back along the path: the first half arrives with it and the second leaves with its
        // opposite, which makes the two pieces join smoothly.
        Vec center = normalized(points_[split - 1] - points_[split + 1]);
        fit(first, split, tangent1, center, out);
        fit(split, last, center * -1, tangent2, out);
    }

private:
    Bezier straightish(size_t first, size_t last, Vec tangent1, Vec tangent2) const
    {
        // Both handles are a third of the chord long: points 9 apart get handles of length 3 along
        // their tangents.
        double third = length(points_[last] - points_[first]) / 3;
        return {{points_[first], points_[first] + tangent1 * third, points_[last] + tangent2 * third, points_[last]}};
    }

    std::vector<double> chordLengths(size_t first, size_t last) const
    {
        std::vector<double> u(last - first + 1, 0);
        for (size_t i = first + 1; i <= last; ++i) u[i - first] = u[i - first - 1] + length(points_[i] - points_[i - 1]);
        // The last entry holds the total until its own turn, when it becomes 1, so the earlier
        // ones divide by the full length. Steps of 3 and 1 give 0, 0.75 and 1.
        for (double& value : u) value = u.back() > 0 ? value / u.back() : 0;
        return u;
    }

    // The ends and the tangent directions are fixed, which leaves two unknowns: the handle lengths
    // alpha1 and alpha2. The loop sums up their least-squares equations, with c as the matrix and
    // x as the right-hand side; c is symmetric, so c[1][0] is never filled.
    Bezier generate(size_t first, size_t last, const std::vector<double>& u, Vec tangent1, Vec tangent2) const
    {
        double c[2][2] = {{0, 0}, {0, 0}}, x[2] = {0, 0};
        Vec start = points_[first], end = points_[last];
        for (size_t i = 0; i < u.size(); ++i) {
            double t = u[i], s = 1 - t;
            double b0 = s * s * s, b1 = 3 * s * s * t, b2 = 3 * s * t * t, b3 = t * t * t;
            Vec a1 = tangent1 * b1, a2 = tangent2 * b2;
            c[0][0] += dot(a1, a1);
            c[0][1] += dot(a1, a2);
            c[1][1] += dot(a2, a2);
            // What remains for the handles to explain once both controls are taken to sit on their
            // end points.
            Vec rest = points_[first + i] - (start * (b0 + b1) + end * (b2 + b3));
            x[0] += dot(a1, rest);
            x[1] += dot(a2, rest);
        }
        // Cramer's rule. A zero determinant, as with an empty tangent, leaves both lengths at 0
        // for the check below to replace.
        double determinant = c[0][0] * c[1][1] - c[0][1] * c[0][1];
        double alpha1 = determinant != 0 ? (x[0] * c[1][1] - x[1] * c[0][1]) / determinant : 0;
        double alpha2 = determinant != 0 ? (c[0][0] * x[1] - c[0][1] * x[0]) / determinant : 0;
        double span = length(end - start);
        double smallest = span * 1e-6;
        // A negative length would turn a handle against its tangent, and one near zero would
        // collapse it. One bad value replaces both: a chord of 30 gives handles of 10.
        if (alpha1 < smallest || alpha2 < smallest) alpha1 = alpha2 = span / 3;
        return {{start, start + tangent1 * alpha1, end + tangent2 * alpha2, end}};
    }

    // Compares each inner point with the curve at that point's own parameter, not with the nearest
    // place on the curve. Of equal errors the later point becomes the split.
    double maxError(size_t first, size_t last, const Bezier& curve, const std::vector<double>& u, size_t* split) const
    {
        double worst = 0;
        *split = (first + last) / 2;
        for (size_t i = first + 1; i < last; ++i) {
            Vec off = curve.at(u[i - first]) - points_[i];
            double error = dot(off, off);
            if (error >= worst) {
                worst = error;
                *split = i;
            }
        }
        return worst;
    }

    void reparameterize(size_t first, size_t last, const Bezier& curve, std::vector<double>* u) const
    {
        for (size_t i = first; i <= last; ++i) {
            double& t = (*u)[i - first];
            Vec off = curve.at(t) - points_[i];
            Vec d1 = curve.derivative(t);
            // Newton's method for the t where the offset is perpendicular to the curve: the
            // numerator is off times d1, and this is its derivative. If it is zero, t stays as it
            // is, and the clamp keeps t on the curve.
            double denominator = dot(d1, d1) + dot(off, curve.second(t));
            if (denominator != 0) t = std::clamp(t - dot(off, d1) / denominator, 0.0, 1.0);
        }
    }

    const std::vector<Vec>& points_;
    double tolerance_;
};

// Reads both neighbours, so i may be neither the first nor the last point; fitCurves tests for the
// last one before calling.
bool isCornerAt(const std::vector<Vec>& points, const std::vector<bool>& corners, size_t i, double thresholdDegrees)
{
    if (corners[i]) return true;
    if (thresholdDegrees <= 0) return false;
    Vec before = normalized(points[i] - points[i - 1]), after = normalized(points[i + 1] - points[i]);
    // The turn runs from 0, straight on, to 180, straight back. Directions (1,0) and (0,1) give
    // 90, a corner for a threshold of 60 but not for 90.
    double turn = std::atan2(std::abs(cross(before, after)), dot(before, after)) * 180 / kPi;
    return turn > thresholdDegrees;
}

bool handlesOnAnchor(const Segment& segment) { return same(segment.in, segment.anchor) && same(segment.out, segment.anchor); }

}  // namespace

RealBezier curveBetween(const Segment& from, const Segment& to) { return {from.anchor, from.out, to.in, to.anchor}; }

RealPoint pointOnCurve(const RealBezier& curve, double t) { return real(bezier(curve).at(t)); }

void flattenCurve(const RealBezier& curve, double flatness, std::vector<RealPoint>* points)
{
    flatten(bezier(curve), flatness > 0 ? flatness : kFinestFlatness, 0, points);
}

// Adds up chords between points on the curve, so apart from rounding the result is never too long,
// and a smaller flatness brings it closer.
double curveLength(const RealBezier& curve, double flatness)
{
    std::vector<RealPoint> points;
    flattenCurve(curve, flatness, &points);
    return polylineLength(curve.p0, points);
}

double pathLength(const std::vector<Segment>& segments, bool closed, double flatness)
{
    double total = 0;
    size_t count = segments.size();
    // A closed path has one more curve, from the last segment back to the first: 4 segments make 4
    // curves closed and 3 open. The test for 0 keeps the unsigned subtraction from wrapping.
    size_t curves = closed ? count : (count > 0 ? count - 1 : 0);
    for (size_t i = 0; i < curves; ++i) total += curveLength(curveBetween(segments[i], segments[(i + 1) % count]), flatness);
    return total;
}

// The closing curve is included in every case. The sign follows the direction: a unit square of
// straight sides run counterclockwise with y up gives 1, and the reverse gives -1.
double pathArea(const std::vector<Segment>& segments)
{
    double total = 0;
    for (size_t i = 0; i < segments.size(); ++i)
        total += sweptArea(bezier(curveBetween(segments[i], segments[(i + 1) % segments.size()])));
    return total;
}

std::vector<Segment> fitCurves(const std::vector<PathPoint>& input, double tolerance, double thresholdDegrees)
{
    std::vector<Vec> points;
    std::vector<bool> corners;
    for (const PathPoint& point : input) {
        Vec here{point.x, point.y};
        // Repeated neighbours are merged, because a step of length zero has no direction to take a
        // tangent from. A corner mark on either of them survives.
        if (!points.empty() && points.back().x == here.x && points.back().y == here.y) {
            corners.back() = corners.back() || point.corner != 0;
            continue;
        }
        points.push_back(here);
        corners.push_back(point.corner != 0);
    }
    std::vector<Segment> segments;
    if (points.empty()) return segments;
    auto anchor = [&](size_t i) {
        RealPoint at = real(points[i]);
        segments.push_back(Segment{at, at, at, corners[i] || i == 0 || i + 1 == points.size()});
    };
    // A single point gives just this segment, with both handles on the anchor, since the loop
    // below makes no pass.
    anchor(0);
    CurveFitter fitter(points, tolerance > 0 ? tolerance : kFinestFlatness);
    size_t runStart = 0;
    for (size_t i = 1; i < points.size(); ++i) {
        // The last point ends the last run and is a corner like every end of a run.
        if (i + 1 < points.size() && !isCornerAt(points, corners, i, thresholdDegrees)) continue;
        std::vector<Bezier> curves;
        // Both tangents point into the run: the first from its start to the next point, the second
        // from its end back to the point before.
        fitter.fit(runStart, i, normalized(points[runStart + 1] - points[runStart]), normalized(points[i - 1] - points[i]),
                   &curves);
        for (size_t k = 0; k < curves.size(); ++k) {
            // A curve's first control belongs to the segment already stored. The new segment's out
            // handle rests on its anchor until the next curve sets it here.
            segments.back().out = real(curves[k].p[1]);
            RealPoint end = real(curves[k].p[3]);
            // Only the last curve of a run ends in a corner; the joins inside a run are smooth.
            segments.push_back(Segment{end, real(curves[k].p[2]), end, k + 1 == curves.size()});
        }
        runStart = i;
    }
    return segments;
}

// Follows the segments in order and adds no curve from the last back to the first. False means
// that maxPoints would be exceeded, and the points gathered until then remain in the vector.
bool curvesToPoints(const std::vector<Segment>& segments, double maxDistance, double flatness, size_t maxPoints,
                    std::vector<PathPoint>* points)
{
    points->clear();
    if (segments.empty()) return true;
    if (maxPoints == 0) return false;
    auto add = [&](const RealPoint& at, bool corner) { points->push_back(PathPoint{at.x, at.y, corner ? 1 : 0}); };
    add(segments[0].anchor, segments[0].corner);
    for (size_t i = 0; i + 1 < segments.size(); ++i) {
        std::vector<RealPoint> along;
        flattenCurve(curveBetween(segments[i], segments[i + 1]), flatness, &along);
        for (size_t k = 0; k < along.size(); ++k) {
            Vec from{points->back().x, points->back().y}, to = vec(along[k]);
            // A chord lies within the flatness of the curve, so points on it do too. The count is
            // weighed as a double first: a tiny distance asks for more pieces than any integer holds.
            double pieces = maxDistance > 0 ? std::ceil(length(to - from) / maxDistance) : 1;
            // Negating the comparison also refuses a NaN. A chord of length zero has 0 pieces but
            // still adds its end, hence the maximum with 1. The subtraction cannot wrap, as no
            // more points are added than this check admits.
            if (!(std::max(pieces, 1.0) <= static_cast<double>(maxPoints - points->size()))) return false;
            // A chord of 10 with a distance of 4 gives 3 pieces: points at 1/3 and 2/3 here, and
            // the end below.
            for (int piece = 1; piece < pieces; ++piece) add(real(from + (to - from) * (piece / pieces)), false);
            add(along[k], k + 1 == along.size() && segments[i + 1].corner);
        }
    }
    return true;
}

std::vector<Segment> reduceSegments(const std::vector<Segment>& input, bool closed, double flatness)
{
    std::vector<Segment> segments = input;
    bool removed = true;
    while (removed) {
        removed = false;
        size_t count = segments.size();
        size_t minimum = closed ? 3 : 2;
        // An open path keeps its two ends, so the scan leaves them out; a closed one may lose any
        // segment but keeps at least three.
        for (size_t i = closed ? 0 : 1; count > minimum && i < (closed ? count : count - 1); ++i) {
            const Segment& before = segments[(i + count - 1) % count];
            const Segment& after = segments[(i + 1) % count];
            const Segment& here = segments[i];
            // The neighbours' handles on this side must rest on their anchors too, so that both
            // adjoining curves are straight lines.
            bool straight = handlesOnAnchor(here) && same(before.out, before.anchor) && same(after.in, after.anchor);
            if (!straight || distanceToLine(vec(here.anchor), vec(before.anchor), vec(after.anchor)) > flatness) continue;
            // Erasing invalidates the references above and gives the remaining segments new
            // neighbours, so the scan starts over.
            segments.erase(segments.begin() + static_cast<long>(i));
            removed = true;
            break;
        }
    }
    return segments;
}

bool adjustThroughPoint(RealBezier* curve, const RealPoint& through, double t)
{
    double s = 1 - t;
    double weight1 = 3 * s * s * t, weight2 = 3 * s * t * t;
    double norm = weight1 * weight1 + weight2 * weight2;
    // At either end of the curve the controls have no weight and cannot move it, so the curve is
    // left unchanged.
    if (!(t > 0 && t < 1) || norm == 0) return false;
    Vec off = vec(through) - bezier(*curve).at(t);
    // Sharing the offset by weight moves the point at t by exactly off and keeps both ends. At t =
    // 0.5 both weights are 0.375 and norm is 0.28125, so each control moves by 4/3 of off.
    curve->p1 = real(vec(curve->p1) + off * (weight1 / norm));
    curve->p2 = real(vec(curve->p2) + off * (weight2 / norm));
    return true;
}

// Interpolates between entries whose offsets must ascend, and holds the end values outside them.
// Entries (0,1) and (0.5,3) give 2 at 0.25; where two entries share an offset, that offset takes
// the value of the earlier one.
double profileValueAt(const TabletProfile& profile, double offset)
{
    if (profile.empty()) return 0;
    if (offset <= profile.front().offset) return profile.front().value;
    for (size_t i = 1; i < profile.size(); ++i) {
        const TabletProfilePoint &a = profile[i - 1], &b = profile[i];
        if (offset <= b.offset) return b.offset > a.offset ? a.value + (b.value - a.value) * (offset - a.offset) / (b.offset - a.offset) : b.value;
    }
    return profile.back().value;
}

void splitProfile(const TabletProfile& profile, double position, TabletProfile* first, TabletProfile* second)
{
    // Both outputs are emptied before the profile is read, so neither may be the same object as
    // the profile.
    first->clear();
    second->clear();
    if (profile.empty()) return;
    position = std::clamp(position, 0.0, 1.0);
    // Rescales an offset to its part: with a cut at 0.5, the entry at 0.25 moves to 0.5 in the
    // first part and the one at 0.75 to 0.5 in the second. A cut at 0 leaves a span of 0, which
    // must not be divided by.
    auto entry = [&](double offset, double from, double span) {
        return TabletProfilePoint{static_cast<ASReal>(span > 0 ? (offset - from) / span : offset - from),
                                  static_cast<ASReal>(profileValueAt(profile, offset))};
    };
    // Each part runs over its ends and the entries strictly inside it.
    first->push_back(entry(0, 0, position));
    for (const TabletProfilePoint& point : profile)
        if (point.offset > 0 && point.offset < position) first->push_back(entry(point.offset, 0, position));
    first->push_back(TabletProfilePoint{1, static_cast<ASReal>(profileValueAt(profile, position))});
    second->push_back(TabletProfilePoint{0, static_cast<ASReal>(profileValueAt(profile, position))});
    for (const TabletProfilePoint& point : profile)
        if (point.offset > position && point.offset < 1) second->push_back(entry(point.offset, position, 1 - position));
    second->push_back(TabletProfilePoint{1, static_cast<ASReal>(profileValueAt(profile, 1))});
}

// Squeezes the first profile into 0 to firstEnd and the second into secondStart to 1. With both at
// 0.4, an offset of 0.5 becomes 0.2 in the first and 0.7 in the second.
TabletProfile joinProfiles(const TabletProfile& first, const TabletProfile& second, double firstEnd, double secondStart)
{
    TabletProfile joined;
    for (const TabletProfilePoint& point : first)
        joined.push_back(TabletProfilePoint{static_cast<ASReal>(point.offset * firstEnd), point.value});
    for (const TabletProfilePoint& point : second) {
        TabletProfilePoint placed{static_cast<ASReal>(secondStart + point.offset * (1 - secondStart)), point.value};
        // Drops the repeated entry where both profiles meet with the same value; a different value
        // at that offset stays as a step.
        if (!joined.empty() && joined.back().offset == placed.offset && joined.back().value == placed.value) continue;
        joined.push_back(placed);
    }
    return joined;
}

}  // namespace qmhost
