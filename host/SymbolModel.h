// The patterns and symbols of the host's documents. A symbol is a pattern of the symbol kind, with a
// name, a place in its document's symbols palette and a listed flag. Each keeps its definition:
// art of its document that lies outside the art tree and goes only with it. Instances of a symbol
// are art of type kSymbolArt whose placed content is the definition's box under the instance's
// matrix. Guarded by the host's lock, like the artwork.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sdk/AIArt.h"
#include "sdk/AITypes.h"

namespace qmhost {

struct Pattern {
    uint32_t document = 0;
    uint32_t definition = 0;
    bool symbol = false;
    // Of symbols only.
    std::u16string name;
    bool listed = true;
    bool selected = false;  // in the symbols palette
};

// A pattern of the document whose definition is an empty group; 0 when the document is not open.
uint32_t newPattern(uint32_t document);
// A symbol of the document whose definition is a copy of the art, last in the palette's order, with
// a name no other symbol of the document has; 0 when the document is not open or the art unknown.
uint32_t newSymbol(uint32_t document, uint32_t art, bool listed);
// Null for a handle of neither kind, or one whose document has closed.
Pattern* findPattern(uint32_t pattern);
// Of the symbol kind only.
Pattern* findSymbol(uint32_t symbol);
// A copy of the art replaces the definition, and every instance of a symbol shows it; false for an
// unknown pattern or art.
bool setDefinition(uint32_t pattern, uint32_t art);
// With its definition and its instances.
bool deleteSymbol(uint32_t symbol);

// A document's symbols in the palette's order; empty for a document that is not open.
std::vector<uint32_t> symbolsOf(uint32_t document);
// To that position of the palette's order; false outside it.
bool moveSymbol(uint32_t symbol, int32_t index);
// The symbols palette's selection; making a symbol current selects it alone.
void selectSymbol(uint32_t symbol, bool selected);
bool makeSymbolCurrent(uint32_t symbol);

// A new instance placed relative to the prep art of the symbol's document; 0 when it cannot go there.
uint32_t newInstance(uint32_t symbol, const RealMatrix& matrix, PaintOrder order, uint32_t prep);
// The instances of the symbol, in no particular order.
std::vector<uint32_t> instancesOf(uint32_t symbol);
// What an instance shows; false for art that is no instance, or a symbol of another document.
bool setInstanceSymbol(uint32_t instance, uint32_t symbol);
bool setInstanceMatrix(uint32_t instance, const RealMatrix& matrix);

}  // namespace qmhost
