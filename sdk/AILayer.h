// Layers of the current document. Each layer keeps its art in a group art of its own; a sublayer's
// group art lies inside its parent layer's.
#pragma once

#include "sdk/AIArt.h"
#include "sdk/ASTypes.h"
#include "sdk/SuiteNames.h"

struct AILayerSuite {
    ASErr (*GetCurrentLayer)(AILayerHandle* layer);
    // A new layer next to the prep layer, inside it as a sublayer, or above all layers (prep null).
    ASErr (*InsertLayer)(AILayerHandle prep, PaintOrder order, AILayerHandle* layer);
    // Deletes the layer with its art and sublayers.
    ASErr (*DeleteLayer)(AILayerHandle layer);
};
