// Symbols: art that a document keeps once, outside its artwork, and shows wherever an instance of
// it is placed. A symbol is a pattern handle of the symbol kind; its instances are art of type
// kSymbolArt, each with a matrix of its own that places the definition.
#pragma once

#include "sdk/AIArt.h"
#include "sdk/AITypes.h"
#include "sdk/ASTypes.h"
#include "sdk/SuiteNames.h"

typedef struct _AIUnicodeString* AIUnicodeStringRef;

// A document's symbols are held in the symbols palette's order, listed or not; a symbol that is not
// listed is left out of what the palette shows, nothing else.
struct AISymbolSuite {
    ASErr (*CountSymbols)(int32_t* count, AIDocumentHandle document);
    ASErr (*GetNthSymbol)(int32_t index, AIPatternHandle* symbol, AIDocumentHandle document);
    // The first symbol of that name in the palette's order.
    ASErr (*GetSymbolByName)(AIUnicodeStringRef name, AIPatternHandle* symbol, AIDocumentHandle document);
    // A symbol of the current document whose definition is a copy of the art; the art stays where it is.
    ASErr (*NewSymbol)(AIPatternHandle* symbol, AIArtHandle definition, ASBoolean unlisted);
    // The symbol's instances go with it.
    ASErr (*DeleteSymbol)(AIPatternHandle symbol);
    ASBoolean (*IsValidSymbol)(AIPatternHandle symbol);
    // A new host string for the caller to dispose of.
    ASErr (*GetSymbolName)(AIPatternHandle symbol, AIUnicodeStringRef* name);
    // An empty name is refused.
    ASErr (*SetSymbolName)(AIPatternHandle symbol, AIUnicodeStringRef name);
    // Makes a text fit to name a symbol, in place: the blanks at either end go.
    ASErr (*PrepareSymbolName)(AIUnicodeStringRef name);
    // The definition lives as long as the symbol; it is never placed in the artwork.
    ASErr (*GetSymbolDefinition)(AIPatternHandle symbol, AIArtHandle* definition);
    // A copy of the art replaces the definition; every instance shows the new one.
    ASErr (*SetSymbolDefinition)(AIPatternHandle symbol, AIArtHandle definition);
    ASBoolean (*IsSymbolListed)(AIPatternHandle symbol);
    ASErr (*ListSymbol)(AIPatternHandle symbol);
    ASErr (*UnlistSymbol)(AIPatternHandle symbol);
    // To that position of the palette's order, from 0.
    ASErr (*MoveSymbolInList)(AIPatternHandle symbol, int32_t index);

    // A new instance of the symbol relative to the prep art, which lies in the symbol's document. The
    // matrix is in the host's internal coordinates; the paint order is a PaintOrder's value.
    ASErr (*NewSymbolInstance)(AIPatternHandle symbol, const RealMatrix* matrix, int16_t paintOrder, AIArtHandle prep,
                               AIArtHandle* instance);
    ASErr (*GetInstanceSymbol)(AIArtHandle instance, AIPatternHandle* symbol);
    // A symbol of the instance's own document.
    ASErr (*SetInstanceSymbol)(AIArtHandle instance, AIPatternHandle symbol);
    ASErr (*GetInstanceMatrix)(AIArtHandle instance, RealMatrix* matrix);
    ASErr (*SetInstanceMatrix)(AIArtHandle instance, const RealMatrix* matrix);
};
