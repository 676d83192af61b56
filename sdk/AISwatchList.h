// The swatches palette of a document: named colours, in the palette's order.
#pragma once

#include "sdk/AIColor.h"
#include "sdk/ASTypes.h"
#include "sdk/SuiteNames.h"

typedef struct _AISwatchList* AISwatchListRef;
typedef struct _AIUnicodeString* AIUnicodeStringRef;

// The index that inserts after the last swatch.
constexpr int32_t kSwatchListEnd = -1;

// The list functions that answer a swatch or a count answer 0 when they cannot.
struct AISwatchListSuite {
    // Document 0 stands for the current document.
    ASErr (*GetSwatchList)(AIDocumentHandle document, AISwatchListRef* list);
    int32_t (*CountSwatches)(AISwatchListRef list);
    AISwatchRef (*GetNthSwatch)(AISwatchListRef list, int32_t index);
    // The first swatch of that name.
    AISwatchRef (*GetSwatchByName)(AISwatchListRef list, AIUnicodeStringRef name);
    // A new swatch before the one at the index, or after the last at kSwatchListEnd.
    AISwatchRef (*InsertNthSwatch)(AISwatchListRef list, int32_t index);
    // The flag asks for the swatch's global custom colour to go too, when it has one.
    ASErr (*RemoveSwatch)(AISwatchListRef list, AISwatchRef swatch, ASBoolean deleteCustomColor);
    ASErr (*GetSwatchColor)(AISwatchRef swatch, HostColor* color);
    ASErr (*SetSwatchColor)(AISwatchRef swatch, const HostColor* color);
    // A new host string for the caller to dispose of.
    ASErr (*GetSwatchName)(AISwatchRef swatch, AIUnicodeStringRef* name);
    ASErr (*SetSwatchName)(AISwatchRef swatch, AIUnicodeStringRef name);
};
