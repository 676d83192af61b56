// Painting art into pixels, as rasterizing does: paths filled and stroked in their colours, raster
// art drawn as its pixels, groups and compound paths through their contents; other art paints
// nothing. Painted with cairo.
#pragma once

#include <cstdint>
#include <vector>

#include "host/PlacedContent.h"
#include "sdk/AIColor.h"
#include "sdk/AIRasterize.h"
#include "sdk/AITypes.h"

namespace qmhost {

// A colour as the screen shows it, each channel from 0 to 1 (gray and naive CMYK through RGB);
// false for colours of no process kind (patterns, gradients, none, custom).
struct DisplayColor {
    double red;
    double green;
    double blue;
};
bool displayColor(const HostColor& color, DisplayColor* display);

// A resolution of 0 (or one that is no number above 0): this many pixels to the inch.
constexpr float kDefaultRasterResolution = 300;

// The members painted, the bottommost first, into pixels of the settings' type over the bounds (in
// points) at the settings' resolution; a type without alpha paints over white. No pixels (an empty
// image) for a type the host keeps none of, an empty box or one too large to paint. Under the host's
// lock.
RasterImage paintArt(const std::vector<uint32_t>& members, const RasterizeSettings& settings, const RealRect& bounds);

}  // namespace qmhost
