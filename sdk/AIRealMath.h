// The host's arithmetic on reals and matrices.
#pragma once

#include "sdk/AITypes.h"
#include "sdk/ASTypes.h"
#include "sdk/SuiteNames.h"

struct AIRealMathSuite {
    void (*RealMatrixSetIdentity)(RealMatrix* matrix);
    // A matrix that only scales, by the horizontal and the vertical factor.
    void (*RealMatrixSetScale)(RealMatrix* matrix, ASReal horizontal, ASReal vertical);
    // The horizontal and the vertical scale factor; a mirrored matrix has a negative vertical one.
    void (*RealMatrixGetScale)(const RealMatrix* matrix, ASReal* horizontal, ASReal* vertical);
    ASReal (*RealSqrt)(ASReal value);
    // Whether the two points lie no farther apart than the tolerance.
    ASBoolean (*RealPointClose)(const RealPoint* first, const RealPoint* second, ASReal tolerance);
};
