// Art sets: ordered sets of art handles that the host hands out and takes. Whoever makes a set, or
// receives one from a query, disposes of it.
#pragma once

#include "sdk/ASTypes.h"
#include "sdk/SuiteNames.h"

struct ArtMatchSpec;

struct AIArtSetSuite {
    ASErr (*NewArtSet)(AIArtSet* artSet);
    // Clears the handle it is given.
    ASErr (*DisposeArtSet)(AIArtSet* artSet);
    ASErr (*CountArtSet)(AIArtSet artSet, int32_t* count);
    ASErr (*IndexArtSet)(AIArtSet artSet, int32_t index, AIArtHandle* art);
    // Adding art the set holds already changes nothing.
    ASErr (*AddArtToArtSet)(AIArtSet artSet, AIArtHandle art);
    ASErr (*RemoveArtFromArtSet)(AIArtSet artSet, AIArtHandle art);
    // Adds the selected art of the current document.
    ASErr (*SelectedArtSet)(AIArtSet artSet);
    // Adds the art of the layer: everything inside its group art, down to and with the group art of
    // its sublayers, whose contents are their own layers' art.
    ASErr (*LayerArtSet)(AILayerHandle layer, AIArtSet artSet);
    // Adds the art of the current document that matches any of the specifications (sdk/AIArt.h).
    ASErr (*MatchingArtSet)(const ArtMatchSpec* specs, int16_t numSpecs, AIArtSet artSet);
};
