// The swatches of the host's documents. Each open document has one list, made on first use with the
// host's default swatches, unless a test takes it away. Guarded by the host's lock, like the artwork.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sdk/AIColor.h"

namespace qmhost {

struct Swatch {
    uint32_t list = 0;  // the list that holds it
    std::u16string name;
    HostColor color = {ColorKind::Gray, {}};
};

// The swatches a new list starts with, first to last.
constexpr char16_t kFirstDefaultSwatch[] = u"White";
constexpr char16_t kSecondDefaultSwatch[] = u"Black";
// What a swatch inserted into a list starts as: black, under this name.
constexpr char16_t kNewSwatchName[] = u"New Swatch";

// The document's list; 0 when the document is not open or has none.
uint32_t swatchListOf(uint32_t document);
// The swatches of the document's list in order; empty when it has none.
std::vector<uint32_t> swatchesOf(uint32_t document);
// Null for a swatch that was removed, or whose document has closed.
Swatch* findSwatch(uint32_t swatch);
// A test's hook: the document has no swatch list from now on (with false), or one again.
void setHasSwatchList(uint32_t document, bool has);

}  // namespace qmhost
