// The host's live tracings: plug-in art reported as a tracing, placed next to the raster art it
// traces, with an options dictionary of its own that holds the host's tracing options under its
// "adobe/tracing/" keys, each of its kind, at the host's defaults when the tracing is made. The
// tracing and its options die with the art; a copy of the art gets a copy of the options. Guarded
// by the host's lock, like the artwork.
#pragma once

#include <cstdint>
#include <string>

#include "sdk/AIArt.h"

namespace qmhost {

// A tracing of the raster art, placed relative to the prep art, in the prep art's document; 0 when
// the raster is no raster art or the tracing cannot go there.
uint32_t newTracing(uint32_t raster, PaintOrder order, uint32_t prep);
// The raster the tracing traces; 0 for art that is no tracing.
uint32_t tracedRaster(uint32_t tracing);
// How often the tracing was traced again since it was made.
int tracingUpdates(uint32_t tracing);
// The tracing's options dictionary; 0 when it has none.
uint32_t tracingOptionsOf(uint32_t tracing);

// Hooks for tests: the options lose the entry under the key, or the tracing loses its options
// dictionary (counts still out keep it alive until they are given back). False when there was none.
bool dropTracingOption(uint32_t tracing, const std::string& key);
bool dropTracingOptions(uint32_t tracing);

}  // namespace qmhost
