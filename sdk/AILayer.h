// Layers of the current document. Each layer keeps its art in a group art of its own; a sublayer's
// group art lies inside its parent layer's. A layer's visibility and lock are the hidden and locked
// attributes of its group art, so art attributes and layer flags always agree.
#pragma once

#include "sdk/AIArt.h"
#include "sdk/AITypes.h"
#include "sdk/ASTypes.h"
#include "sdk/HostUnicodeString.h"
#include "sdk/SuiteNames.h"

struct AILayerSuite {
    ASErr (*GetCurrentLayer)(AILayerHandle* layer);
    // A new layer next to the prep layer, inside it as a sublayer, or above all layers (prep null).
    ASErr (*InsertLayer)(AILayerHandle prep, PaintOrder order, AILayerHandle* layer);
    // Deletes the layer with its art and sublayers.
    ASErr (*DeleteLayer)(AILayerHandle layer);
    ASErr (*SetCurrentLayer)(AILayerHandle layer);
    // Top-level layers of the current document, counted and indexed from the topmost one.
    ASErr (*CountLayers)(int32_t* count);
    // An index outside the layers gives no error and no layer.
    ASErr (*GetNthLayer)(int32_t index, AILayerHandle* layer);
    // Any layer of the current document, sublayers included; no layer when none has the title.
    ASErr (*GetLayerByTitle)(AILayerHandle* layer, AIUnicodeStringRef title);
    ASErr (*GetLayerVisible)(AILayerHandle layer, ASBoolean* visible);
    ASErr (*SetLayerVisible)(AILayerHandle layer, ASBoolean visible);
    ASErr (*GetLayerPreview)(AILayerHandle layer, ASBoolean* preview);
    ASErr (*SetLayerPreview)(AILayerHandle layer, ASBoolean preview);
    ASErr (*GetLayerEditable)(AILayerHandle layer, ASBoolean* editable);
    ASErr (*SetLayerEditable)(AILayerHandle layer, ASBoolean editable);
    ASErr (*GetLayerPrinted)(AILayerHandle layer, ASBoolean* printed);
    ASErr (*SetLayerPrinted)(AILayerHandle layer, ASBoolean printed);
    ASErr (*GetLayerSelected)(AILayerHandle layer, ASBoolean* selected);
    ASErr (*SetLayerSelected)(AILayerHandle layer, ASBoolean selected);
    // The colour the host draws the layer's selection in.
    ASErr (*GetLayerColor)(AILayerHandle layer, RGB16Color* color);
    ASErr (*SetLayerColor)(AILayerHandle layer, RGB16Color color);
};
