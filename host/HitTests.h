// Hit tests on the art's real geometry: anchors and handles by distance, curves by cairo's stroke
// test and insides by its fill test. What the hit test suite handed out is counted for tests.
#pragma once

#include <cstdint>
#include <vector>

#include "sdk/AIHitTest.h"
#include "sdk/AITypes.h"

namespace qmhost {

struct HitFound {
    int16_t type = 0;
    int16_t segment = -1;
    uint32_t art = 0;
    RealPoint point = {0, 0};
    float parameter = 0;
    int32_t textFramePart = kTextFrameNoPart;  // of a hit on a text frame
};

// What lies under the point within the tolerance, for a known request: in the art and everything
// inside it, or, for art 0, in the current document from the top. False when nothing is hit.
bool findHit(uint32_t art, const RealPoint& point, double tolerance, int32_t request, HitFound* found);
bool isHitRequest(int32_t request);

// A hit test as the suite received it.
struct HitTestCall {
    uint32_t art;
    RealPoint point;
    float tolerance;
    int32_t request;
};
std::vector<HitTestCall> hitTestCalls();

// References the plug-in took on hits and gave back, and the hits still alive (the latest one
// included).
struct HitReferenceCounts {
    int addReferences = 0;
    int releases = 0;
    int liveHits = 0;
};
HitReferenceCounts hitReferenceCounts();

}  // namespace qmhost
