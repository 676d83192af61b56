// Raster art's description, matrix and pixels, moved through tiles: boxes of pixels in memory that the
// host reads pixels into or writes them from.
#pragma once

#include <cstddef>

#include "sdk/AIArt.h"
#include "sdk/AITypes.h"
#include "sdk/ASTypes.h"
#include "sdk/SuiteNames.h"

// Colour spaces of raster pixels; kRasterAlphaSpace added means the same space with an alpha channel,
// which comes first in each pixel.
constexpr int16_t kRasterGraySpace = 0;
constexpr int16_t kRasterRGBSpace = 1;
constexpr int16_t kRasterCMYKSpace = 2;
constexpr int16_t kRasterAlphaSpace = 0x10;
// A flag of the description: the pixels carry an alpha channel.
constexpr uint32_t kRasterHasAlpha = 0x2;

// A box in pixel coordinates: rows from top to bottom and columns from left to right, each end
// exclusive.
struct RasterRect {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};

// A raster without pixels has a byte width of 0 or less and 0 bits per pixel.
struct RasterInfo {
    uint32_t flags;
    RasterRect bounds;
    int32_t byteWidth;  // bytes of a pixel row
    int16_t colorSpace;
    int16_t bitsPerPixel;
    uint8_t reserved[4];
};

// A box of pixels and, from front to back (exclusive), the bytes of each pixel in it.
struct RasterSlice {
    int32_t top;
    int32_t left;
    int32_t bottom;
    int32_t right;
    int32_t front;
    int32_t back;
};

constexpr int kRasterTileChannels = 32;

// Memory laid out as pixels: a pixel of row r and column c of the bounds starts
// (r - top) × rowBytes + (c - left) × columnBytes bytes into the data; its channel i lies
// channelInterleave[i] bytes further, or that many planes further when planeBytes is not 0.
struct RasterTile {
    void* data;
    RasterSlice bounds;
    int32_t rowBytes;
    int32_t columnBytes;
    int32_t planeBytes;
    int16_t channelInterleave[kRasterTileChannels];
};

static_assert(sizeof(RasterRect) == 16, "four 32-bit coordinates");
static_assert(offsetof(RasterInfo, bounds) == 4 && offsetof(RasterInfo, byteWidth) == 20 &&
                  offsetof(RasterInfo, colorSpace) == 24 && offsetof(RasterInfo, bitsPerPixel) == 26 &&
                  sizeof(RasterInfo) == 32,
              "the host's raster description is 32 bytes");
static_assert(offsetof(RasterSlice, left) == 4 && offsetof(RasterSlice, back) == 20 && sizeof(RasterSlice) == 24,
              "six 32-bit values");
static_assert(offsetof(RasterTile, bounds) == 8 && offsetof(RasterTile, rowBytes) == 32 &&
                  offsetof(RasterTile, columnBytes) == 36 && offsetof(RasterTile, planeBytes) == 40 &&
                  offsetof(RasterTile, channelInterleave) == 44 && sizeof(RasterTile) == 112,
              "the tile's data pointer-sized, its other fields after it in the host's order");

struct AIRasterSuite {
    ASErr (*GetRasterInfo)(AIArtHandle raster, RasterInfo* info);
    // A raster without pixels takes the description; with a positive byte width it gets pixels of it.
    ASErr (*SetRasterInfo)(AIArtHandle raster, const RasterInfo* info);
    // From the raster's pixel coordinates into the document's.
    ASErr (*GetRasterMatrix)(AIArtHandle raster, RealMatrix* matrix);
    ASErr (*SetRasterMatrix)(AIArtHandle raster, const RealMatrix* matrix);
    // The pixels of the art slice into the tile at the tile slice, and back.
    ASErr (*GetRasterTile)(AIArtHandle raster, const RasterSlice* artSlice, RasterTile* tile,
                           const RasterSlice* tileSlice);
    ASErr (*SetRasterTile)(AIArtHandle raster, const RasterSlice* artSlice, const RasterTile* tile,
                           const RasterSlice* tileSlice);
};
