// The host's two coordinate systems: its internal (hard) coordinates and the current document's
// ruler-relative (soft) ones.
#pragma once

#include "sdk/AITypes.h"
#include "sdk/ASTypes.h"
#include "sdk/SuiteNames.h"

struct AIHardSoftSuite {
    // A matrix's translation converts as a point does; its other values stay.
    ASErr (*RealMatrixHarden)(RealMatrix* matrix);
    ASErr (*RealMatrixSoften)(RealMatrix* matrix);
};
