// The gradients of each document, as the gradient suite hands them out. A gradient lives until it is
// deleted or its document closes. Each function takes the host's lock.
#pragma once

#include <cstdint>
#include <vector>

#include "sdk/AIGradient.h"

namespace qmhost {

struct Gradient {
    uint32_t document = 0;
    int16_t type = kLinearGradient;
    std::vector<AIGradientStop> stops;
};

// A new gradient of an open document, white to black as the suite makes one; 0 when the document is
// not open.
uint32_t newGradient(uint32_t document);
// A copy of a live gradient; false for one deleted or of a closed document.
bool findGradient(uint32_t gradient, Gradient* found);
// Replaces a live gradient's stops, as a test lays them out; false when it is not live.
bool setGradientStops(uint32_t gradient, const std::vector<AIGradientStop>& stops);
// The live gradients of the document, oldest first.
std::vector<uint32_t> gradientsOf(uint32_t document);

}  // namespace qmhost
