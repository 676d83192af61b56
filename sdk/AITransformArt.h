// Transforming art by a matrix.
#pragma once

#include "sdk/AITypes.h"
#include "sdk/ASTypes.h"
#include "sdk/SuiteNames.h"

// What a transformation changes.
constexpr int32_t kTransformObjects = 0x1;     // the art's own geometry
constexpr int32_t kTransformLineWidths = 0x10;  // stroke widths, by the line scale
constexpr int32_t kTransformChildren = 0x40;   // everything inside the art as well

struct AITransformArtSuite {
    ASErr (*TransformArt)(AIArtHandle art, const RealMatrix* matrix, ASReal lineScale, int32_t flags);
};
