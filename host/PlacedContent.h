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
int channelCount(ColorType type);

// Decoded pixels: rows from the top, each pixel's channels interleaved, alpha first, 8 bits each.
struct RasterImage {
    int32_t width = 0;
    int32_t height = 0;
    ColorType colorType = ColorType::Rgb;  // Rgb, Grayscale, Argb or Agrayscale
    std::vector<uint8_t> pixels;

    int channels() const { return channelCount(colorType); }
    // The channels of the pixel in column x of row y, from the top.
    const uint8_t* pixel(int32_t x, int32_t y) const
    {
        return pixels.data() + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) *
                                   static_cast<size_t>(channels());
    }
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
