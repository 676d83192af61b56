// Cairo answers whether a point lies inside a path and within a stroke's width of it; where on a curve
// the point lies closest is found by sampling the curve and narrowing down.
#include "host/HitTests.h"

#include <cairo.h>

#include <cmath>
#include <limits>

#include "host/ArtworkModel.h"
#include "host/PathGeometry.h"
#include "host/PathStyleModel.h"
#include "host/SuiteSupport.h"

namespace qmhost {

namespace {

// Samples lie 1/32 apart in t. They only have to land near the right dip of the distance; the
// search after them does the exact work.
constexpr int kCurveSamples = 32;
// Each step keeps about 0.618 of the interval. It starts no wider than 2/32, so after 40 steps
// less than a billionth of the curve's range of t is left.
constexpr int kRefinements = 40;
constexpr double kGoldenSection = 0.6180339887498949;

bool same(const RealPoint& a, const RealPoint& b) { return a.x == b.x && a.y == b.y; }

// A path in a cairo context of its own, on a surface that is never drawn on.
class CairoPath {
public:
    // surface_ must stay declared before cairo_: members are initialised in the order of
    // declaration, and the context is made from the surface.
    CairoPath() : surface_(cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1)), cairo_(cairo_create(surface_)) {}
    ~CairoPath()
    {
        cairo_destroy(cairo_);
        cairo_surface_destroy(surface_);
    }
    // A copy would hold the same two cairo pointers, and both destructors would release them.
    CairoPath(const CairoPath&) = delete;
    CairoPath& operator=(const CairoPath&) = delete;

    // May be called more than once: each call starts a new subpath in the same context, which is
    // how hitCompound builds one shape from several paths.
    void add(const std::vector<Segment>& segments, bool closed)
    {
        if (segments.empty()) return;
        cairo_move_to(cairo_, segments[0].anchor.x, segments[0].anchor.y);
        for (size_t index = 1; index < segments.size(); ++index) curve(segments[index - 1], segments[index]);
        // The curve from the last segment to the first is drawn first, as closing alone would add
        // a straight line. Three closed segments thus give the curves 0-1, 1-2 and 2-0.
        if (closed) {
            curve(segments.back(), segments.front());
            cairo_close_path(cairo_);
        }
    }
    bool inFill(const RealPoint& point, bool evenOdd)
    {
        cairo_set_fill_rule(cairo_, evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
        return cairo_in_fill(cairo_, point.x, point.y);
    }
    // `width` is the full width, half of it on each side. Round caps and joins make the stroke
    // cover what lies within that half of the path, at ends and corners too, where butt caps would
    // cut it off.
    bool inStroke(const RealPoint& point, double width)
    {
        cairo_set_line_width(cairo_, width);
        cairo_set_line_cap(cairo_, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cairo_, CAIRO_LINE_JOIN_ROUND);
        return cairo_in_stroke(cairo_, point.x, point.y);
    }

private:
    // Cairo's fill test misses the inside next to a curve whose handles both lie on its anchors; such a
    // curve is a line.
    void curve(const Segment& from, const Segment& to)
    {
        if (same(from.out, from.anchor) && same(to.in, to.anchor))
            cairo_line_to(cairo_, to.anchor.x, to.anchor.y);
        else
            cairo_curve_to(cairo_, from.out.x, from.out.y, to.in.x, to.in.y, to.anchor.x, to.anchor.y);
    }

    cairo_surface_t* surface_;
    cairo_t* cairo_;
};

struct Query {
    RealPoint point;
    double tolerance;
    bool outlines;  // anchors, handles and curves
    bool fills;
    bool anyArt;    // locked and hidden art too
};

double distance(const RealPoint& a, const RealPoint& b) { return std::hypot(double{a.x} - b.x, double{a.y} - b.y); }

// The nearest of the candidates within the tolerance.
struct Nearest {
    // Infinity until something is offered, so a path with no candidates fails every finite
    // tolerance.
    double distance = std::numeric_limits<double>::infinity();
    int16_t segment = -1;
    RealPoint point = {0, 0};
    double parameter = 0;

    void offer(double candidate, size_t index, const RealPoint& at, double t = 0)
    {
        // An equal distance does not replace what is held: of two anchors on the same spot, the
        // one with the lower index is reported.
        if (candidate >= distance) return;
        distance = candidate;
        segment = static_cast<int16_t>(index);
        point = at;
        parameter = t;
    }
    bool within(double tolerance) const { return distance <= tolerance; }
};

// Returns true so that callers can chain it after their test with &&; `found` is written only once
// there is a hit.
bool report(int16_t type, const Nearest& nearest, uint32_t art, HitFound* found)
{
    *found = HitFound{type, nearest.segment, art, nearest.point, static_cast<float>(nearest.parameter)};
    return true;
}

// Looks at every anchor before it judges the tolerance, so the nearest wins and not the first one
// close enough.
bool hitAnchor(const Art& path, uint32_t art, const Query& query, HitFound* found)
{
    Nearest nearest;
    for (size_t index = 0; index < path.segments.size(); ++index)
        nearest.offer(distance(path.segments[index].anchor, query.point), index, path.segments[index].anchor);
    return nearest.within(query.tolerance) && report(kAnchorHit, nearest, art, found);
}

// Handles show only on selected art; a handle on its anchor is none.
bool hitHandle(const Art& path, uint32_t art, const Query& query, HitFound* found)
{
    if (!(path.attributes & kArtSelected)) return false;
    Nearest nearest;
    for (size_t index = 0; index < path.segments.size(); ++index) {
        const Segment& segment = path.segments[index];
        // The in handle is offered before the out handle, so it wins when both are equally far
        // away.
        for (const RealPoint* handle : {&segment.in, &segment.out})
            if (!same(*handle, segment.anchor)) nearest.offer(distance(*handle, query.point), index, *handle);
    }
    return nearest.within(query.tolerance) && report(kHandleHit, nearest, art, found);
}

// The closest point of one curve: the best of evenly spaced samples, then a golden-section search
// around it.
void closestOnCurve(const RealBezier& curve, size_t index, const RealPoint& point, Nearest* nearest)
{
    auto away = [&](double t) { return distance(pointOnCurve(curve, t), point); };
    double best = 0;
    for (int sample = 1; sample <= kCurveSamples; ++sample) {
        double t = static_cast<double>(sample) / kCurveSamples;
        if (away(t) < away(best)) best = t;
    }
    // The best sample's neighbours bound the search, kept within the curve: a best of 0.5 gives
    // 0.46875 to 0.53125, a best of 0 gives 0 to 0.03125.
    double low = std::max(0.0, best - 1.0 / kCurveSamples), high = std::min(1.0, best + 1.0 / kCurveSamples);
    for (int step = 0; step < kRefinements; ++step) {
        double a = high - (high - low) * kGoldenSection, b = low + (high - low) * kGoldenSection;
        // With a below b, a smaller distance at a means that the low point is not beyond b, so the
        // part above b goes; otherwise the part below a goes.
        if (away(a) < away(b))
            high = b;
        else
            low = a;
    }
    double t = (low + high) / 2;
    nearest->offer(away(t), index, pointOnCurve(curve, t), t);
}

bool hitCurve(const Art& path, uint32_t art, const Query& query, HitFound* found)
{
    CairoPath outline;
    outline.add(path.segments, path.closed);
    // Tolerance 3 needs a stroke 6 wide, 3 to each side. Cairo alone decides whether the path is
    // hit; the costlier search below then only finds where, and its distance is not tested again.
    if (!outline.inStroke(query.point, 2 * query.tolerance)) return false;
    Nearest nearest;
    size_t count = path.segments.size();
    // An open path has one curve fewer than segments; a closed one has another from the last back
    // to the first, which the remainder below wraps to. The subtraction needs at least one
    // segment, which hitOutline makes sure of.
    size_t curves = path.closed ? count : count - 1;
    for (size_t index = 0; index < curves; ++index)
        closestOnCurve(curveBetween(path.segments[index], path.segments[(index + 1) % count]), index, query.point,
                       &nearest);
    return report(kSegmentHit, nearest, art, found);
}

bool hitOutline(const Art& path, uint32_t art, const Query& query, HitFound* found)
{
    if (!query.outlines || path.segments.empty()) return false;
    // The order is the priority: an anchor within the tolerance is reported even when a handle or
    // the curve itself lies closer to the point.
    return hitAnchor(path, art, query, found) || hitHandle(path, art, query, found) ||
           hitCurve(path, art, query, found);
}

// A fill has no segment and no parameter, so these are -1 and 0, and the point is the one asked
// about.
bool reportFill(uint32_t art, const Query& query, int32_t part, HitFound* found)
{
    *found = HitFound{kFillHit, -1, art, query.point, 0, part};
    return true;
}

// Images are opaque, the text of point and area text frames is hit wherever the frame lies; other
// art only where it is filled.
bool hitInside(const Art& leaf, uint32_t art, const Query& query, HitFound* found)
{
    bool image = leaf.type == kPlacedArt || leaf.type == kRasterArt;
    bool text =
        leaf.type == kTextFrameArt && (leaf.textFrameKind == kPointTextFrame || leaf.textFrameKind == kAreaTextFrame);
    HostPathStyle style = pathStyleOf(art);
    if (!query.fills || leaf.segments.empty() || !(image || text || style.fillPaint)) return false;
    CairoPath outline;
    // Closed even when the leaf is open, since a fill covers an open path as if its ends were
    // joined.
    outline.add(leaf.segments, true);
    return outline.inFill(query.point, style.evenOdd != 0) &&
           reportFill(art, query, text ? kTextFrameTextPart : kTextFrameNoPart, found);
}

bool hitLeaf(const Art& leaf, uint32_t art, const Query& query, HitFound* found)
{
    bool image = leaf.type == kPlacedArt || leaf.type == kRasterArt;
    // Images skip the outline test, so a request for segments alone never hits one.
    return (!image && hitOutline(leaf, art, query, found)) || hitInside(leaf, art, query, found);
}

// A compound path's paths show their outlines each; it is filled as one, as its first path's style
// says.
bool hitCompound(const Art& compound, uint32_t art, const Query& query, HitFound* found)
{
    // An outline hit names the child path, whereas the fill hit at the end names the compound path
    // itself.
    for (uint32_t child : compound.children)
        if (const Art* path = artwork().findArt(child))
            if (hitOutline(*path, child, query, found)) return true;
    if (!query.fills || compound.children.empty()) return false;
    HostPathStyle style = pathStyleOf(compound.children.front());
    if (!style.fillPaint) return false;
    CairoPath outline;
    // All paths go into one outline, so that the fill rule sees them together: under even-odd, a
    // point inside both an outer and an inner path is in a hole and no hit.
    for (uint32_t child : compound.children)
        if (const Art* path = artwork().findArt(child)) outline.add(path->segments, true);
    return outline.inFill(query.point, style.evenOdd != 0) && reportFill(art, query, kTextFrameNoPart, found);
}

bool hitTree(uint32_t art, const Query& query, HitFound* found)
{
    const Art* target = artwork().findArt(art);
    // Hidden or locked art ends the search for all that is inside it, not just for itself, unless
    // the request asks for any art.
    if (!target || (!query.anyArt && (target->attributes & (kArtHidden | kArtLocked)))) return false;
    if (target->type == kCompoundPathArt) return hitCompound(*target, art, query, found);
    // Art that has children is searched as a group whatever its type. The first child in the list
    // with a hit ends the search, even if a later one lies nearer.
    if (target->type == kGroupArt || !target->children.empty()) {
        for (uint32_t child : target->children)
            if (hitTree(child, query, found)) return true;
        return false;
    }
    return hitLeaf(*target, art, query, found);
}

}  // namespace

// The gate for requests: findHit itself does not refuse an unknown value but would treat it like
// kAllHitRequest, so callers test it here first.
bool isHitRequest(int32_t request)
{
    return request == kAllHitRequest || request == kSegmentHitRequest || request == kFillHitRequest ||
           request == kAllArtHitRequest;
}

bool findHit(uint32_t art, const RealPoint& point, double tolerance, int32_t request, HitFound* found)
{
    SuiteLock lock(Host::instance().mutex());
    // Each flag is on unless the request is for the other kind alone: the segment request drops
    // fills, the fill request drops outlines, and the remaining two keep both.
    Query query{point, tolerance, request != kFillHitRequest, request != kSegmentHitRequest,
                request == kAllArtHitRequest};
    if (art) return hitTree(art, query, found);
    Document* document = artwork().findDocument(artwork().currentDocument());
    if (!document) return false;
    // Without art to start from, each layer's group is searched in the document's order, and the
    // first hit ends it.
    for (uint32_t layer : document->layers)
        if (hitTree(artwork().findLayer(layer)->groupArt, query, found)) return true;
    return false;
}

}  // namespace qmhost
