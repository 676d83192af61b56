// Which art, and which part of it, lies under a point.
#pragma once

#include <cstddef>

#include "sdk/AITypes.h"
#include "sdk/ASTypes.h"
#include "sdk/SuiteNames.h"

typedef struct _AIHitRef* AIHitRef;

// What a hit test looks for.
constexpr int32_t kAllHitRequest = 1;      // anchors, handles of selected art, segments and fills
constexpr int32_t kSegmentHitRequest = 2;  // anchors, handles and segments, no fills
constexpr int32_t kFillHitRequest = 3;     // fills only
constexpr int32_t kAllArtHitRequest = 8;   // what kAllHitRequest looks for, in locked and hidden art too

// What was hit, the first that applies in this order.
constexpr int16_t kAnchorHit = 1;   // an anchor point
constexpr int16_t kHandleHit = 2;   // a handle of a selected path's anchor
constexpr int16_t kSegmentHit = 3;  // the curve from the segment to the next one
constexpr int16_t kFillHit = 4;     // the inside of filled art, or the text area of a text frame
constexpr int16_t kCenterHit = 5;   // the centre point of art that shows it

// The part of a text frame that was hit.
constexpr int32_t kTextFrameNoPart = 0;    // the frame's path, not its text
constexpr int32_t kTextFrameTextPart = 1;  // the text of a point or area text frame

// The host's order of fields; the art handle is pointer-sized here.
struct HitData {
    int32_t request;    // the request that was answered
    int16_t type;
    int16_t segment;    // the anchor's or handle's segment, the curve's first; -1 for a fill
    AIArtHandle art;
    int32_t artType;
    RealPoint point;    // on what was hit
    ASReal parameter;   // along the curve of a segment hit, 0 to 1
};

static_assert(offsetof(HitData, type) == 4 && offsetof(HitData, segment) == 6 && offsetof(HitData, art) == 8 &&
                  offsetof(HitData, artType) == 16 && offsetof(HitData, point) == 20 &&
                  offsetof(HitData, parameter) == 28 && sizeof(HitData) == 32,
              "the art handle aligned to its 8 bytes");

// A hit belongs to the host: it lives until the next hit test, or for as long as references taken on
// it last.
struct AIHitTestSuite {
    // Tests the art and everything inside it; null art tests the current document from the top.
    ASErr (*HitTest)(AIArtHandle art, const RealPoint* point, ASReal tolerance, int32_t request, AIHitRef* hit);
    ASErr (*AddRef)(AIHitRef hit);
    ASErr (*Release)(AIHitRef hit);
    ASBoolean (*IsHit)(AIHitRef hit);
    ASErr (*GetHitData)(AIHitRef hit, HitData* data);
};

struct AITextFrameHitSuite {
    // Fails for a hit that is not on a text frame.
    ASErr (*GetPart)(AIHitRef hit, int32_t* part);
};
