// The host's own document format and its SVG export. The own format is JSON and reads back exactly
// what it wrote: the page, the colour model, the origins, the layers and the whole art tree with its
// segments and path styles, what placed and raster art show and raster art's pixels. The SVG shows
// the visible paths as the host would draw them, gradient paints as SVG gradients, and symbol
// instances as their definitions under their matrices.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qmhost {

std::string documentToJson(uint32_t document);
// Replaces the document's layers and art (and its page) with those of the text; false when the text
// is not a document of this format.
bool documentFromJson(uint32_t document, const std::string& text);
std::string documentToSvg(uint32_t document);

// Art trees outside any document, as the clipboard holds them: the art in order, from the top.
std::string artToJson(const std::vector<uint32_t>& art);
// The art of the text placed on top of the parent's children, keeping its order; the new art.
std::vector<uint32_t> artFromJson(const std::string& text, uint32_t parent);

// Documents of this format placed into others: the page size of a text of the format, false for a
// text that is not one; and the art of each of its layers as a group of its own, placed on top of the
// parent's children in the text's order (empty for a text that is not one).
bool documentTextPage(const std::string& text, float* width, float* height);
std::vector<uint32_t> documentTextArt(const std::string& text, uint32_t parent);

// Undo history: a snapshot of the document's layers and art before an undoable change.
void recordUndoPoint(uint32_t document);
// Back to the last snapshot (or forward again); false when there is none.
bool undoDocument(uint32_t document);
bool redoDocument(uint32_t document);

bool readTextFile(const std::string& path, std::string* text);
bool writeTextFile(const std::string& path, const std::string& text);

}  // namespace qmhost
