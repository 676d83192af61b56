// The host's path-combining operations. Each works on the record's art, all of one document, and
// replaces it by the result, which it leaves selected; a result with nothing in it leaves the art as
// it was and selects nothing.
#pragma once

#include <cstddef>

#include "sdk/ASTypes.h"
#include "sdk/SuiteNames.h"

// The host's order of fields; the art pointer is pointer-sized here.
struct PathfinderRecord {
    double precision;               // how far flattened curves may stray from the outlines
    int32_t removeRedundantPoints;  // 1: no anchors between straight lines that run on
    int32_t keepUnpaintedArt;       // 1: divide and outline keep the pieces of art without paint
    uint8_t reserved[60];           // zero
    AIArtHandle* art;               // the art to combine: `artCount` handles
    int32_t artCount;
    int32_t reserved2;              // zero
};

static_assert(offsetof(PathfinderRecord, removeRedundantPoints) == 8 &&
                  offsetof(PathfinderRecord, keepUnpaintedArt) == 12 && offsetof(PathfinderRecord, reserved) == 16,
              "the leading fields keep the host's offsets");
static_assert(offsetof(PathfinderRecord, art) == 80 && offsetof(PathfinderRecord, artCount) == 88 &&
                  offsetof(PathfinderRecord, reserved2) == 92 && sizeof(PathfinderRecord) == 96,
              "the art pointer aligned to its 8 bytes");

// The front and the back go by the art's stacking order, whatever the record's order. A result is a
// path, or a compound path for holes and pieces; divide, outline, trim, merge and crop give a group
// of pieces. The second argument is for options of the operation: none are defined, it is null.
struct AIPathfinderSuite {
    ASErr (*DoUniteEffect)(PathfinderRecord* record, void* options);
    ASErr (*DoIntersectEffect)(PathfinderRecord* record, void* options);
    ASErr (*DoExcludeEffect)(PathfinderRecord* record, void* options);
    // The backmost art without what the others cover.
    ASErr (*DoBackMinusFrontEffect)(PathfinderRecord* record, void* options);
    // The frontmost art without what the others cover.
    ASErr (*DoFrontMinusBackEffect)(PathfinderRecord* record, void* options);
    // Every area that a different set of the art covers, painted as the frontmost art over it.
    ASErr (*DoDivideEffect)(PathfinderRecord* record, void* options);
    // The divided pieces' outlines, stroked in their fill colours and not filled.
    ASErr (*DoOutlineEffect)(PathfinderRecord* record, void* options);
    // What shows of each art.
    ASErr (*DoTrimEffect)(PathfinderRecord* record, void* options);
    // What shows of each art, pieces of one fill colour joined.
    ASErr (*DoMergeEffect)(PathfinderRecord* record, void* options);
    // The art behind the frontmost within it; the frontmost goes.
    ASErr (*DoCropEffect)(PathfinderRecord* record, void* options);
};
