// Outlines become polygons on an integer grid (Clipper works in integers), curves flattened within
// the record's precision; the results come back as paths of corner anchors.
#include "host/Pathfinder.h"

#include <clipper.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include "host/ArtworkModel.h"
#include "host/PathGeometry.h"
#include "host/PathStyleModel.h"
#include "host/SuiteSupport.h"

namespace qmhost {

namespace {

using ClipperLib::ClipType;
using ClipperLib::IntPoint;
using ClipperLib::Path;
using ClipperLib::Paths;
using ClipperLib::PolyFillType;

// A power of two, so that float coordinates land on the grid exactly.
constexpr double kGridScale = 65536;
// Coordinates are held within this, far inside Clipper's range.
constexpr double kCoordinateLimit = 1e12;
// Used as the flattening tolerance when the options give a precision of 0, below 0 or NaN, none of
// which passes the test in Combiner's constructor.
constexpr double kFinestPrecision = 1e-3;

// Written by setPathfinderGroupsPieces and read by combineArt, both while they hold the host's
// mutex.
bool groupsPieces = true;

// A region of the plane and how it is painted.
struct Piece {
    Paths region;
    HostPathStyle style;
};

// Scales each coordinate and rounds it to the nearest grid step, so 1.5 becomes 98304. A NaN or
// infinite coordinate becomes 0 before the rounding, because llround has no defined result for it.
IntPoint onGrid(const RealPoint& point)
{
    auto scale = [](float value) {
        double held = std::isfinite(value) ? std::clamp(double{value}, -kCoordinateLimit, kCoordinateLimit) : 0.0;
        return static_cast<ClipperLib::cInt>(std::llround(held * kGridScale));
    };
    return IntPoint(scale(point.x), scale(point.y));
}

// The inverse of onGrid: 98304 gives 1.5 again. The division is done in double, because kGridScale
// is one, and only the quotient is narrowed to float.
RealPoint offGrid(const IntPoint& point)
{
    return RealPoint{static_cast<float>(point.X / kGridScale), static_cast<float>(point.Y / kGridScale)};
}

// True when both handles that shape the curve lie exactly on their anchors. The comparison is
// exact, so a handle that is off by the smallest amount sends the segment through flattening
// instead.
bool isStraight(const Segment& from, const Segment& to)
{
    return from.out.x == from.anchor.x && from.out.y == from.anchor.y && to.in.x == to.anchor.x &&
           to.in.y == to.anchor.y;
}

std::vector<Segment> cornersOf(const Path& polygon)
{
    std::vector<Segment> segments;
    for (const IntPoint& point : polygon) {
        RealPoint anchor = offGrid(point);
        segments.push_back(Segment{anchor, anchor, anchor, true});
    }
    return segments;
}

// Groups and compound paths take the paint of their first child, followed down level by level
// until art without children is reached.
HostPathStyle paintOf(uint32_t art)
{
    const Art* target = artwork().findArt(art);
    if (target && !target->children.empty()) return paintOf(target->children.front());
    return pathStyleOf(art);
}

bool isPainted(const HostPathStyle& style) { return style.fillPaint || style.strokePaint; }

// Two fills match only when both are painted and their bytes are identical, so two pieces without
// a fill do not count as the same and merged keeps them apart.
bool sameFill(const HostPathStyle& a, const HostPathStyle& b)
{
    return a.fillPaint && b.fillPaint && std::memcmp(&a.fill, &b.fill, sizeof(a.fill)) == 0;
}

class Combiner {
public:
    // Collinear points are kept unless the caller asked for redundant points to go; Clipper drops
    // them by itself when PreserveCollinear is off.
    explicit Combiner(const PathfinderOptions& options)
        : flatness_(options.precision > 0 ? options.precision : kFinestPrecision),
          preserveCollinear_(!options.removeRedundantPoints)
    {
    }

    // What the art covers: a path as if closed, a compound path by its first path's fill rule, a
    // group all that its contents cover.
    Paths shapeOf(uint32_t art) const
    {
        // The handle is used without a null test: combineArt runs checkOperands on the operands
        // first, and the recursion passes only children listed in the tree.
        const Art* target = artwork().findArt(art);
        if (target->type == kCompoundPathArt) {
            Paths outlines;
            // The raw outlines are gathered first and resolved together, so that an inner outline
            // can cut a hole in an outer one. Normalizing them one at a time would lose that
            // relation.
            for (uint32_t child : target->children) outlines.push_back(polygonOf(*artwork().findArt(child)));
            bool evenOdd = !target->children.empty() && pathStyleOf(target->children.front()).evenOdd;
            return normalized(outlines, evenOdd);
        }
        if (target->type == kGroupArt || !target->children.empty()) {
            Paths covered;
            for (uint32_t child : target->children) {
                // Each child is resolved by its own fill rule before the shapes are joined. Raw
                // outlines drawn in opposite directions would cancel where they overlap (1 - 1 =
                // 0) and leave a hole under the non-zero rule.
                Paths shape = shapeOf(child);
                covered.insert(covered.end(), shape.begin(), shape.end());
            }
            // Non-zero keeps the overlap of two children covered, with a winding of 2; even-odd
            // would cut it out.
            return normalized(covered, false);
        }
        // Art with neither children nor segments arrives here too. Its polygon is empty, and
        // Clipper skips closed outlines of fewer than three points, so it covers nothing.
        return normalized(Paths{polygonOf(*target)}, pathStyleOf(art).evenOdd != 0);
    }

    Paths unite(const Paths& a, const Paths& b) const { return run(ClipperLib::ctUnion, a, b); }
    Paths intersect(const Paths& a, const Paths& b) const { return run(ClipperLib::ctIntersection, a, b); }
    Paths subtract(const Paths& a, const Paths& b) const { return run(ClipperLib::ctDifference, a, b); }
    Paths exclude(const Paths& a, const Paths& b) const { return run(ClipperLib::ctXor, a, b); }

    // The region in pieces that do not touch: each outline with its holes; islands inside holes are
    // pieces of their own.
    std::vector<Paths> piecesOf(const Paths& region) const
    {
        // The union with nothing changes no area. It is run for its PolyTree, which nests
        // outlines, holes and islands, where a flat list of paths would not tell which hole
        // belongs to which outline.
        ClipperLib::Clipper clipper;
        clipper.PreserveCollinear(preserveCollinear_);
        clipper.AddPaths(region, ClipperLib::ptSubject, true);
        ClipperLib::PolyTree tree;
        clipper.Execute(ClipperLib::ctUnion, tree, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
        std::vector<Paths> pieces;
        // Levels of the tree alternate: the children of the root or of a hole are outer outlines,
        // and the children of an outline are its holes. A std::function is used because the lambda
        // calls itself.
        std::function<void(const ClipperLib::PolyNode&)> collect = [&](const ClipperLib::PolyNode& node) {
            for (const ClipperLib::PolyNode* outline : node.Childs) {
                Paths piece{outline->Contour};
                for (const ClipperLib::PolyNode* hole : outline->Childs) {
                    piece.push_back(hole->Contour);
                    // Islands are collected before the piece around them is pushed, so a ring with
                    // a disc in its hole gives the disc first and then the ring.
                    collect(*hole);
                }
                pieces.push_back(piece);
            }
        };
        collect(tree);
        return pieces;
    }

private:
    // An open path is closed by a straight line, which the polygon draws by itself.
    Path polygonOf(const Art& art) const
    {
        Path polygon;
        // Points are compared after rounding to the grid, so neighbours that fall on the same grid
        // point become one vertex.
        auto add = [&polygon](const RealPoint& point) {
            IntPoint next = onGrid(point);
            if (polygon.empty() || !(polygon.back() == next)) polygon.push_back(next);
        };
        const std::vector<Segment>& segments = art.segments;
        // This return must come before the count below, where size() - 1 would wrap around for an
        // open path without segments.
        if (segments.empty()) return polygon;
        add(segments.front().anchor);
        // Four segments give four curves when the path is closed, the last running from segment 3
        // back to segment 0 through the modulo, and three when it is open.
        size_t curves = art.closed ? segments.size() : segments.size() - 1;
        for (size_t index = 0; index < curves; ++index) {
            const Segment& from = segments[index];
            const Segment& to = segments[(index + 1) % segments.size()];
            if (isStraight(from, to)) {
                add(to.anchor);
                continue;
            }
            std::vector<RealPoint> points;
            flattenCurve(curveBetween(from, to), flatness_, &points);
            for (const RealPoint& point : points) add(point);
        }
        // Clipper closes polygons implicitly, so a last point that repeats the first is dropped.
        if (polygon.size() > 1 && polygon.back() == polygon.front()) polygon.pop_back();
        return polygon;
    }

    // Resolves self-crossings and overlaps by the given rule. What comes out can be combined
    // further under the non-zero rule, which is the default in run, whatever rule the art itself
    // had.
    Paths normalized(const Paths& outlines, bool evenOdd) const
    {
        return run(ClipperLib::ctUnion, outlines, Paths{}, evenOdd ? ClipperLib::pftEvenOdd : ClipperLib::pftNonZero);
    }

    Paths run(ClipType type, const Paths& subject, const Paths& clip,
              PolyFillType fill = ClipperLib::pftNonZero) const
    {
        ClipperLib::Clipper clipper;
        // Must be set before AddPaths, since Clipper already consults it while it builds the
        // edges.
        clipper.PreserveCollinear(preserveCollinear_);
        clipper.AddPaths(subject, ClipperLib::ptSubject, true);
        clipper.AddPaths(clip, ClipperLib::ptClip, true);
        Paths result;
        // The same fill rule serves subject and clip. The public operations leave it at non-zero,
        // because their inputs come from shapeOf or from earlier results.
        clipper.Execute(type, result, fill, fill);
        return result;
    }

    double flatness_;
    bool preserveCollinear_;
};

// The operands from the back to the front, and what each covers and is painted with.
struct Operands {
    // The three vectors run in parallel: index i is the same operand in each, 0 the backmost and
    // the last the frontmost.
    std::vector<uint32_t> art;
    std::vector<Paths> shapes;
    std::vector<HostPathStyle> styles;

    // Covers the half-open range from `from` up to, but not including, `to`. An empty range gives
    // an empty region, so subtracting it changes nothing; trimmed and single rely on this at their
    // ends.
    Paths uniteAll(const Combiner& combiner, size_t from, size_t to) const
    {
        Paths covered;
        for (size_t index = from; index < to; ++index) covered = combiner.unite(covered, shapes[index]);
        return covered;
    }
};

ASErr checkOperands(const std::vector<uint32_t>& art)
{
    // Stays 0 until the first art has been looked at, so the comparison begins with the second. An
    // empty list passes, and combineArt deals with it afterwards.
    uint32_t document = 0;
    for (uint32_t each : art) {
        const Art* target = artwork().findArt(each);
        if (!target) return kBadHandleErr;
        // Layers' group art and art outside the tree cannot be replaced.
        if (target->layer || target->heldBy || !target->parent) return kBadParameterHostErr;
        if (document && target->document != document) return kBadParameterHostErr;
        document = target->document;
    }
    return kNoErr;
}

// Each art once, without art inside other operands (what they cover counts already), from the back.
std::vector<uint32_t> backToFront(const std::vector<uint32_t>& art)
{
    std::vector<uint32_t> operands;
    for (uint32_t each : art) {
        // The test other != each keeps art that is listed twice from being weighed against itself;
        // the find below then drops the repeat.
        bool inside = std::any_of(art.begin(), art.end(),
                                  [each](uint32_t other) { return other != each && artwork().isInside(each, other); });
        if (!inside && std::find(operands.begin(), operands.end(), each) == operands.end()) operands.push_back(each);
    }
    // Pairs for which the artwork reports no order compare as equal, and the stable sort leaves
    // them in the order the caller gave.
    std::stable_sort(operands.begin(), operands.end(), [](uint32_t a, uint32_t b) {
        ArtOrder order = ArtOrder::None;
        return artwork().order(a, b, &order) && order == ArtOrder::Below;
    });
    return operands;
}

std::vector<Piece> divided(const Combiner& combiner, const Operands& operands, bool keepUnpainted)
{
    std::vector<Piece> pieces;
    // Before each round, the pieces do not overlap and together make up exactly `covered`. With A
    // behind B, the second round yields A minus B in A's style, then A and B's overlap and B minus
    // A, both in B's style.
    Paths covered;
    for (size_t index = 0; index < operands.shapes.size(); ++index) {
        const Paths& shape = operands.shapes[index];
        const HostPathStyle& style = operands.styles[index];
        std::vector<Piece> next;
        auto keep = [&next](Paths region, const HostPathStyle& paint) {
            if (!region.empty()) next.push_back({std::move(region), paint});
        };
        // Each piece so far splits into what the art leaves and what it covers, painted as the art.
        for (const Piece& piece : pieces) {
            keep(combiner.subtract(piece.region, shape), piece.style);
            keep(combiner.intersect(piece.region, shape), style);
        }
        // Has to precede the update of `covered`: once the shape is part of it, this difference
        // would be empty and the art's own new area would be lost.
        keep(combiner.subtract(shape, covered), style);
        covered = combiner.unite(covered, shape);
        pieces = std::move(next);
    }
    // The unpainted test looks at the style before outlined turns strokes on, so Outline drops the
    // same pieces as Divide does.
    std::vector<Piece> separate;
    for (const Piece& piece : pieces)
        if (keepUnpainted || isPainted(piece.style))
            for (Paths& part : combiner.piecesOf(piece.region)) separate.push_back({part, piece.style});
    return separate;
}

std::vector<Piece> trimmed(const Combiner& combiner, const Operands& operands)
{
    // Each shape loses everything in front of it. Of three, the first loses the second and third,
    // the second loses the third, and the last loses an empty union and stays whole. Regions may
    // come out empty; combineArt removes them.
    std::vector<Piece> pieces;
    for (size_t index = 0; index < operands.shapes.size(); ++index)
        pieces.push_back({combiner.subtract(operands.shapes[index],
                                            operands.uniteAll(combiner, index + 1, operands.shapes.size())),
                          operands.styles[index]});
    return pieces;
}

std::vector<Piece> merged(const Combiner& combiner, const Operands& operands)
{
    std::vector<Piece> pieces;
    for (Piece& piece : trimmed(combiner, operands)) {
        // A later piece with the same fill joins the backmost one, which keeps its place in the
        // list and its whole style, stroke included.
        auto same = std::find_if(pieces.begin(), pieces.end(),
                                 [&piece](const Piece& kept) { return sameFill(kept.style, piece.style); });
        if (same == pieces.end())
            pieces.push_back(piece);
        else
            same->region = combiner.unite(same->region, piece.region);
    }
    return pieces;
}

std::vector<Piece> cropped(const Combiner& combiner, const Operands& operands)
{
    std::vector<Piece> pieces;
    // The frontmost shape only serves as the mask and gives no piece of its own. A single operand
    // therefore yields no pieces, and combineArt leaves the art as it was.
    for (size_t index = 0; index + 1 < operands.shapes.size(); ++index)
        pieces.push_back({combiner.intersect(operands.shapes[index], operands.shapes.back()), operands.styles[index]});
    return pieces;
}

// The pieces' outlines keep their fill colours as strokes.
std::vector<Piece> outlined(std::vector<Piece> pieces)
{
    for (Piece& piece : pieces) {
        // A piece without a fill keeps the stroke colour it has, though its stroke is turned on as
        // well.
        if (piece.style.fillPaint) piece.style.stroke.color = piece.style.fill.color;
        piece.style.fillPaint = 0;
        piece.style.strokePaint = 1;
    }
    return pieces;
}

Piece single(PathfinderOperation operation, const Combiner& combiner, const Operands& operands)
{
    // Needs at least one operand, which combineArt ensures; front() and count - 1 depend on it.
    const std::vector<Paths>& shapes = operands.shapes;
    size_t count = shapes.size();
    switch (operation) {
    case PathfinderOperation::Intersect: {
        Paths common = shapes.front();
        for (size_t index = 1; index < count; ++index) common = combiner.intersect(common, shapes[index]);
        return {common, operands.styles.back()};
    }
    case PathfinderOperation::Exclude: {
        Paths odd = shapes.front();
        // Folding exclusive-or over the shapes keeps what an odd number of them cover: an area
        // under two is removed, an area under three stays.
        for (size_t index = 1; index < count; ++index) odd = combiner.exclude(odd, shapes[index]);
        return {odd, operands.styles.back()};
    }
    case PathfinderOperation::BackMinusFront:
        // The backmost style is kept because the result is what remains of the backmost shape; the
        // other operations here take the frontmost style.
        return {combiner.subtract(shapes.front(), operands.uniteAll(combiner, 1, count)), operands.styles.front()};
    case PathfinderOperation::FrontMinusBack:
        return {combiner.subtract(shapes.back(), operands.uniteAll(combiner, 0, count - 1)), operands.styles.back()};
    default:
        return {operands.uniteAll(combiner, 0, count), operands.styles.back()};
    }
}

std::vector<Piece> piecesOf(PathfinderOperation operation, const Combiner& combiner, const Operands& operands,
                            bool keepUnpainted)
{
    // Operations that can give several pieces have their own case; the rest yield exactly one
    // piece through single, which may have several outlines or be empty.
    switch (operation) {
    case PathfinderOperation::Divide:
        return divided(combiner, operands, keepUnpainted);
    case PathfinderOperation::Outline:
        return outlined(divided(combiner, operands, keepUnpainted));
    case PathfinderOperation::Trim:
        return trimmed(combiner, operands);
    case PathfinderOperation::Merge:
        return merged(combiner, operands);
    case PathfinderOperation::Crop:
        return cropped(combiner, operands);
    default:
        return {single(operation, combiner, operands)};
    }
}

bool givesGroup(PathfinderOperation operation)
{
    // Goes together with the switch in piecesOf. An operation that gets a case there but is not
    // listed here would have its pieces placed side by side whatever groupsPieces says.
    return operation == PathfinderOperation::Divide || operation == PathfinderOperation::Outline ||
           operation == PathfinderOperation::Trim || operation == PathfinderOperation::Merge ||
           operation == PathfinderOperation::Crop;
}

// A path for a single outline, else a compound path of them all, the first on top.
uint32_t newPieceArt(const Piece& piece, PaintOrder order, uint32_t prep)
{
    // A region with holes or separate parts has several outlines. A bar cut in two by Trim, for
    // example, becomes one compound path of two paths. Empty regions must be removed beforehand,
    // or they would become empty compound paths.
    if (piece.region.size() == 1) {
        uint32_t path = artwork().placeNewArt(kPathArt, order, prep);
        Art* made = artwork().findArt(path);
        made->segments = cornersOf(piece.region.front());
        made->closed = true;
        setPathStyleOf(path, piece.style);
        return path;
    }
    uint32_t compound = artwork().placeNewArt(kCompoundPathArt, order, prep);
    for (auto outline = piece.region.rbegin(); outline != piece.region.rend(); ++outline)
        setPathStyleOf(artwork().newPath(compound, cornersOf(*outline), true), piece.style);
    // The compound path gets the style as well as its paths, although paintOf and shapeOf read it
    // from the first child.
    setPathStyleOf(compound, piece.style);
    return compound;
}

// The result goes where the frontmost operand was.
std::vector<uint32_t> placeResult(const std::vector<Piece>& pieces, bool group, uint32_t front)
{
    if (group) {
        uint32_t made = artwork().placeNewArt(kGroupArt, PaintOrder::Above, front);
        // Pieces arrive from back to front, so putting each new one on top inside the group keeps
        // that order.
        for (const Piece& piece : pieces) newPieceArt(piece, PaintOrder::InsideOnTop, made);
        return {made};
    }
    // Each piece goes above the one before, so that they keep their order.
    std::vector<uint32_t> placed;
    for (const Piece& piece : pieces)
        placed.push_back(newPieceArt(piece, PaintOrder::Above, placed.empty() ? front : placed.back()));
    return placed;
}

}  // namespace

void setPathfinderGroupsPieces(bool grouped)
{
    SuiteLock lock(Host::instance().mutex());
    groupsPieces = grouped;
}

ASErr combineArt(PathfinderOperation operation, const std::vector<uint32_t>& art, const PathfinderOptions& options)
{
    // Held throughout, from the checks to the selection, so the tree and groupsPieces are read and
    // changed under one lock.
    SuiteLock lock(Host::instance().mutex());
    if (ASErr error = checkOperands(art)) return error;
    if (art.empty()) return kNoErr;
    Combiner combiner(options);
    Operands operands;
    operands.art = backToFront(art);
    std::vector<Piece> pieces;
    // All geometry is worked out before the tree is touched, so a Clipper exception, raised for
    // instance by coordinates out of its range, leaves the artwork unchanged.
    try {
        for (uint32_t each : operands.art) {
            operands.shapes.push_back(combiner.shapeOf(each));
            operands.styles.push_back(paintOf(each));
        }
        pieces = piecesOf(operation, combiner, operands, options.keepUnpaintedArt);
    } catch (const ClipperLib::clipperException&) {
        return kCantHappenErr;
    }
    // Empty regions come from shapes that are fully hidden or do not meet, such as an Intersect of
    // separate squares. When nothing remains, the return comes before anything is placed or
    // disposed.
    pieces.erase(std::remove_if(pieces.begin(), pieces.end(), [](const Piece& piece) { return piece.region.empty(); }),
                 pieces.end());
    if (pieces.empty()) return kNoErr;
    // The frontmost operand marks the position of the result, so placing has to come before the
    // operands are disposed of.
    std::vector<uint32_t> result = placeResult(pieces, givesGroup(operation) && groupsPieces, operands.art.back());
    for (uint32_t each : operands.art) artwork().dispose(each);
    for (uint32_t made : result) artwork().select(made, true);
    return kNoErr;
}

}  // namespace qmhost
