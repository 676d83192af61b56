// Dialog-manager drawers: drawing onto dialog items and images.
#pragma once

#include "sdk/ASTypes.h"
#include "sdk/SuiteNames.h"

struct ADMDrawerSuite {
    // The platform drawing port the drawer draws into; null for a drawer that is gone.
    AIPortRef (*GetAIPortRef)(ADMDrawerRef drawer);
};
