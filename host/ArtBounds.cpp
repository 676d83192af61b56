// Bounds and transformations of art in the stand-in host, from the art's own geometry.
#include <algorithm>

#include "host/ArtworkModel.h"
#include "host/PathStyleModel.h"
#include "host/SuiteSupport.h"
#include "sdk/AITransformArt.h"

namespace qmhost {

namespace {

// A style without a painted stroke counts as width 0, whatever width it stores.
double strokeWidthOf(uint32_t art)
{
    HostPathStyle style = pathStyleOf(art);
    return style.strokePaint ? style.stroke.width : 0;
}

// Reads the whole style, changes the width and writes it back, so the other style settings
// survive. The width is scaled even when no stroke is painted.
void scaleStrokeWidth(uint32_t art, float lineScale)
{
    HostPathStyle style = pathStyleOf(art);
    style.stroke.width *= lineScale;
    setPathStyleOf(art, style);
}

}  // namespace

// Writes the result only on success. Art that adds nothing, such as an empty group, gives a
// rectangle of zeros.
bool ArtworkModel::bounds(uint32_t art, const RealMatrix* matrix, int32_t flags, RealRect* bounds)
{
    Extent extent;
    if (!addBounds(art, matrix, flags, &extent)) return false;
    *bounds = extent.rect();
    return true;
}

// Adds to what the extent already holds, so several calls with the same extent give the union.
bool ArtworkModel::addBounds(uint32_t art, const RealMatrix* matrix, int32_t flags, Extent* extent)
{
    SuiteLock lock(Host::instance().mutex());
    // Needed before addExtent, whose art_ lookup takes for granted that the id exists.
    if (!findArt(art)) return false;
    addExtent(art, matrix, flags, extent);
    return true;
}

void ArtworkModel::addExtent(uint32_t art, const RealMatrix* matrix, int32_t flags, Extent* extent)
{
    const Art& target = art_[art];
    if ((flags & kNoHiddenBounds) && (target.attributes & kArtHidden)) return;
    if (!target.children.empty()) {
        auto isClip = [this](uint32_t child) { return (art_[child].attributes & kArtClipMask) != 0; };
        // When visible bounds are asked for and a child is a clipping mask, only the masks count:
        // art outside them does not show.
        bool clipped = (flags & kVisibleBounds) && std::any_of(target.children.begin(), target.children.end(), isClip);
        for (uint32_t child : target.children)
            if (!clipped || isClip(child)) addExtent(child, matrix, flags, extent);
        return;
    }
    // A copy, so that trying out a matrix does not move the art itself.
    std::vector<Segment> segments = target.segments;
    if (matrix) transformSegments(*matrix, segments);
    Extent own = (flags & kControlBounds) ? controlExtent(segments) : curveExtent(segments, target.closed);
    // Half the stroke lies on each side of the path, so a width of 4 moves each side out by 2. The
    // matrix does not scale this width.
    if (!(flags & (kControlBounds | kNoStrokeBounds))) own.widen(strokeWidthOf(art) / 2);
    extent->add(own);
}

bool ArtworkModel::transform(uint32_t art, const RealMatrix& matrix, float lineScale, int32_t flags)
{
    SuiteLock lock(Host::instance().mutex());
    if (!findArt(art)) return false;
    transformTree(art, matrix, lineScale, flags);
    return true;
}

// Each flag acts on its own at every level: objects moves outlines, line widths scales strokes,
// and children decides whether the walk goes below this art.
void ArtworkModel::transformTree(uint32_t art, const RealMatrix& matrix, float lineScale, int32_t flags)
{
    Art& target = art_[art];
    if (flags & kTransformObjects) {
        transformSegments(matrix, target.segments);
        // Placed and raster art and symbol instances keep their outline as their box under their matrix.
        if (target.type == kPlacedArt || target.type == kRasterArt || target.type == kSymbolArt)
            target.placed.matrix = concatenate(target.placed.matrix, matrix);
    }
    if (flags & kTransformLineWidths) scaleStrokeWidth(art, lineScale);
    if (flags & kTransformChildren)
        for (uint32_t child : target.children) transformTree(child, matrix, lineScale, flags);
}

}  // namespace qmhost
