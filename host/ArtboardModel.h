// The artboards of each document, in order, as the crop area suite hands them out. A document starts
// with one artboard, its page, and always keeps at least one. Guarded by the host's lock.
#pragma once

#include <cstdint>
#include <vector>

#include "sdk/AIDocument.h"

namespace qmhost {

// A document holds no more.
constexpr int32_t kMaxArtboards = 1000;

// Copies; empty for a document that is not open.
std::vector<ArtboardRecord> artboardsOf(uint32_t document);
// Replaces an open document's artboards (at least one), as a test lays them out; the first becomes
// the active one.
bool setArtboards(uint32_t document, const std::vector<ArtboardRecord>& artboards);

}  // namespace qmhost
