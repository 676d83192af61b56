// Raster art as the raster suite sees it: its description, the pixels a description lays out, and
// tiles of pixels copied in and out. Every function works on art the caller has found under the
// host's lock.
#pragma once

#include <cstdint>

#include "host/ArtworkModel.h"
#include "sdk/AIRaster.h"
#include "sdk/ASTypes.h"

namespace qmhost {

// The raster's colour space and bits per pixel as pixels of the type have them.
int16_t rasterSpaceOf(ColorType type);
int16_t rasterBitsOf(const RasterImage& image);

RasterInfo rasterInfoOf(const Art& raster);
// A raster without pixels takes the description as it is; with a positive byte width it gets
// pixels of the description, zeroed, which the byte width must hold a row of (refused otherwise, as
// are colour spaces and depths the host keeps no pixels of). A raster with pixels keeps them: it
// takes a new flags value and a new first column and row, and refuses any other change.
ASErr setRasterInfo(Art& raster, const RasterInfo& info);
// Under its own matrix: the art's outline follows.
void setRasterMatrix(Art& raster, const RealMatrix& matrix);

// The pixels of the art slice into the tile at the tile slice (read), or the other way. Both slices
// hold the same rows and columns, each inside its raster or tile; the channels both have are
// copied, the first of the art slice with the first of the tile slice.
ASErr readRasterTile(const Art& raster, const RasterSlice& artSlice, const RasterTile& tile,
                     const RasterSlice& tileSlice);
ASErr writeRasterTile(Art& raster, const RasterSlice& artSlice, const RasterTile& tile, const RasterSlice& tileSlice);

// Raster art of the type inside the parent, on top of its other children, its pixels zeroed and one
// pixel to a point, for fixtures; 0 when the parent cannot hold it.
uint32_t newRasterArt(uint32_t parent, ColorType type, int32_t width, int32_t height);

}  // namespace qmhost
