// Dialog-manager images and the drawers that draw onto them, and the art the plug-in drew there.
#pragma once

#include <cstdint>
#include <vector>

#include "sdk/AIDrawArt.h"

namespace qmhost {

struct ArtDrawing {
    uint32_t image;  // whose drawer's port received the drawing
    DrawArtRecord record;
    int32_t colorOptions;
};

uint32_t newImage(int32_t width, int32_t height);
// Whether a drawer onto the image is open.
bool imageHasDrawer(uint32_t image);
std::vector<ArtDrawing> artDrawings();

}  // namespace qmhost
