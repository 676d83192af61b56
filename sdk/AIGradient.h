// Gradient definitions of a document: a type and a row of colour stops. A new gradient belongs to the
// current document; the validity test and deletion know only the current document's gradients, while
// the type and the stops are reached through the handle from any open document. Stop indexes and
// the stop count are signed 16-bit values.
#pragma once

#include <cstddef>
#include <cstdint>

#include "sdk/AIColor.h"
#include "sdk/ASTypes.h"
#include "sdk/SuiteNames.h"

// The host's gradient types.
constexpr int16_t kLinearGradient = 0;
constexpr int16_t kRadialGradient = 1;

// One colour stop, in the host's order of fields.
struct AIGradientStop {
    ASReal midPoint;   // where between this stop and the next the two colours are even, in percent
    ASReal rampPoint;  // where along the gradient the stop lies, in percent
    HostColor color;   // gray, RGB or CMYK
    ASReal opacity;    // 0 to 1
};

static_assert(offsetof(AIGradientStop, rampPoint) == 4 && offsetof(AIGradientStop, color) == 8 &&
                  offsetof(AIGradientStop, opacity) == 76 && sizeof(AIGradientStop) == 80,
              "the host's stop record is 80 bytes");

struct AIGradientSuite {
    // A new gradient of the current document, linear from white to black.
    ASErr (*NewGradient)(AIGradientHandle* gradient);
    // A gradient of the current document.
    ASErr (*DeleteGradient)(AIGradientHandle gradient);
    ASErr (*GetGradientType)(AIGradientHandle gradient, int16_t* type);
    ASErr (*SetGradientType)(AIGradientHandle gradient, int16_t type);
    // Whether the handle names a gradient of the current document.
    ASBoolean (*ValidateGradient)(AIGradientHandle gradient);
    ASErr (*GetGradientStopCount)(AIGradientHandle gradient, int16_t* count);
    // An index outside the stops is an error.
    ASErr (*GetNthGradientStop)(AIGradientHandle gradient, int16_t index, AIGradientStop* stop);
    ASErr (*SetNthGradientStop)(AIGradientHandle gradient, int16_t index, const AIGradientStop* stop);
    // Before the stop at the index; the count itself appends.
    ASErr (*InsertGradientStop)(AIGradientHandle gradient, int16_t index, const AIGradientStop* stop);
    // A gradient keeps at least two stops.
    ASErr (*DeleteGradientStop)(AIGradientHandle gradient, int16_t index);
};
