// Live effects the plug-in registers with the host.
#pragma once

#include "sdk/ASTypes.h"
#include "sdk/SuiteNames.h"

struct AILiveEffectSuite {
    // Tells the host that the parameters of the context changed.
    ASErr (*UpdateParameters)(AILiveEffectParamContext context);
};
