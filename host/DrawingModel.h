// The art the plug-in drew into the ports of dialog-manager images; the images and their drawers
// are the dialog manager's (host/DialogModel.h).
#pragma once

#include <cstdint>
#include <vector>

#include "host/DialogModel.h"
#include "sdk/AIDrawArt.h"

namespace qmhost {

struct ArtDrawing {
    uint32_t image;  // whose drawer's port received the drawing
    DrawArtRecord record;
    int32_t colorOptions;
};

// Every drawing the host took, oldest first: a view over the call recorder.
std::vector<ArtDrawing> artDrawings();

}  // namespace qmhost
