// Group art. A clipping group clips its contents to the art marked with the clip-mask attribute
// (kArtClipMask), by convention its first child.
#pragma once

#include "sdk/ASTypes.h"
#include "sdk/SuiteNames.h"

struct AIGroupSuite {
    ASErr (*GetGroupClipped)(AIArtHandle group, ASBoolean* clipped);
    // Only the group's flag: marking the mask is the caller's work.
    ASErr (*SetGroupClipped)(AIArtHandle group, ASBoolean clipped);
};
