// What placed and raster art show: a file or pixels, the box of the contents in their own
// coordinates, and the matrix that puts the contents into the document. The art's outline is the box
// under the matrix.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/ArtGeometry.h"
#include "sdk/AIPlaced.h"
#include "sdk/AIRasterize.h"
#include "sdk/AITypes.h"

namespace qmhost {

// The channels of a pixel of the colour type, alpha included; 0 for a type the host keeps no pixels of.
constexpr int channelCount(ColorType type)
{
    switch (type) {
    case ColorType::Grayscale:
    case ColorType::Bitmap:
    case ColorType::Abitmap:
        return 1;
    case ColorType::Agrayscale:
        return 2;
    case ColorType::Rgb:
        return 3;
    case ColorType::Argb:
    case ColorType::Cmyk:
        return 4;
    case ColorType::Acmyk:
        return 5;
    default:
        return 0;
    }
}

// Pixels: rows from the top, each pixel's channels together, alpha first, 8 bits each, as decoders
// give them. Rasters the raster suite lays out may have more bytes to a pixel than channels (the
// channels first) and more to a row than its pixels take. The 1-bit types pack eight pixels to a
// byte, the leftmost in the high bit; a set bit is white.
struct RasterImage {
    int32_t width = 0;
    int32_t height = 0;
    ColorType colorType = ColorType::Rgb;
    std::vector<uint8_t> pixels;
    int32_t pixelBytes = 0;  // 0: one a channel
    int32_t rowBytes = 0;    // 0: what the row's pixels take

    int channels() const { return channelCount(colorType); }
    bool packed() const { return colorType == ColorType::Bitmap || colorType == ColorType::Abitmap; }
    // A packed type's is 1: the tiles carry its pixels one byte each.
    int bytesPerPixel() const { return pixelBytes > 0 ? pixelBytes : channels(); }
    size_t rowSize() const
    {
        if (rowBytes > 0) return static_cast<size_t>(rowBytes);
        size_t columns = static_cast<size_t>(width);
        return packed() ? (columns + 7) / 8 : columns * static_cast<size_t>(bytesPerPixel());
    }
    // Whether the pixels are all there, as the size and layout say.
    bool complete() const { return width > 0 && height > 0 && pixels.size() == rowSize() * static_cast<size_t>(height); }
    // The channels of the pixel in column x of row y, from the top; not for the packed types.
    const uint8_t* pixel(int32_t x, int32_t y) const
    {
        return pixels.data() + static_cast<size_t>(y) * rowSize() +
               static_cast<size_t>(x) * static_cast<size_t>(bytesPerPixel());
    }
    uint8_t* pixel(int32_t x, int32_t y) { return const_cast<uint8_t*>(static_cast<const RasterImage&>(*this).pixel(x, y)); }
    // A packed type's pixel: whether its bit is set.
    bool white(int32_t x, int32_t y) const
    {
        return (pixels[static_cast<size_t>(y) * rowSize() + static_cast<size_t>(x) / 8] & (0x80u >> (x % 8))) != 0;
    }
};

// What the raster suite keeps of raster art beside its pixels: the flags it was given and the pixel
// coordinates of its first column and row; for a raster without pixels also the colour space it was
// given (its size is its image's width and height).
struct RasterFrame {
    uint32_t flags = 0;
    int32_t left = 0;
    int32_t top = 0;
    int16_t colorSpace = 0;
};

struct PlacedContent {
    std::string file;  // the linked file; empty for contents the document holds
    int16_t placedType = kImagePlacedType;
    RealRect box = {0, 0, 0, 0};  // an image's is its size, a point per pixel
    RealMatrix matrix = {1, 0, 0, 1, 0, 0};
};

// The box under the matrix, as a closed path.
std::vector<Segment> contentOutline(const PlacedContent& content);

}  // namespace qmhost
