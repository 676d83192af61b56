// The families of suites over the artwork that the artwork unit grants with its own, and the
// functions it lends to the tables of other units.
#pragma once

#include "sdk/AIArt.h"
#include "sdk/ASTypes.h"

namespace qmhost {

class Host;

// "AI Hard Soft Suite", "AI Real Math Suite" and "AI Transform Art Suite".
void grantGeometrySuites(Host& host);
// "AI Blend Style Suite", "AI Rasterize Suite" and "AI Expand Suite".
void grantAppearanceSuites(Host& host);
// "AI Draw Art Suite".
void grantDrawingSuites(Host& host);

// Of the "AI Dictionary Suite": art held by an entry, into the art tree.
ASErr dictionaryCopyEntryToArt(AIDictionaryRef dictionary, AIDictKey key, PaintOrder order, AIArtHandle prep,
                               AIArtHandle* art);
ASErr dictionaryMoveEntryToArt(AIDictionaryRef dictionary, AIDictKey key, PaintOrder order, AIArtHandle prep,
                               AIArtHandle* art);
// Of the "AI Document Suite".
ASErr documentGetDocumentColorModel(int16_t* model);

}  // namespace qmhost
