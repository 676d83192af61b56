// Dialog-manager drawers: drawing onto dialog items and images.
#pragma once

#include "sdk/AITypes.h"
#include "sdk/ASTypes.h"
#include "sdk/SuiteNames.h"

struct ADMDrawerSuite {
    // A drawer onto a platform drawing port, clipped to the bounds; the font is the dialog manager's
    // (0 for its default). Null for a port the host does not know.
    ADMDrawerRef (*Create)(AIPortRef port, const DialogRect* bounds, int32_t font);
    // The platform drawing port the drawer draws into; null for a drawer that is gone.
    AIPortRef (*GetAIPortRef)(ADMDrawerRef drawer);
};
