// The suite behind the live effects' events: the parameter updates the plug-in tells the host of.
#include "host/EventModel.h"
#include "host/SuiteGrants.h"
#include "host/SuiteSupport.h"
#include "sdk/AILiveEffect.h"

namespace qmhost {

namespace {

ASErr liveEffectUpdateParameters(AILiveEffectParamContext context)
{
    QM_ENTER(AILiveEffect, UpdateParameters, context);
    return kNoErr;
}

const AILiveEffectSuite kLiveEffectSuite = {
    .UpdateParameters = liveEffectUpdateParameters,
};

}  // namespace

int parameterUpdates(uint32_t context)
{
    int updates = 0;
    for (const CallRecord& call : Host::instance().calls(kAILiveEffectSuite, "UpdateParameters"))
        if (!call.injected && call.arguments.size() == 1 && argumentNumber(call.arguments[0]) == context) ++updates;
    return updates;
}

void grantEventSuites(Host& host) { host.grantSuite(kAILiveEffectSuite, kAILiveEffectSuiteVersion, &kLiveEffectSuite); }

}  // namespace qmhost
