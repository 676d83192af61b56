// What the host's event suites read and record: trackers and the dialog manager's notifiers are
// the dialog manager's (host/DialogModel.h); the live-effect parameter updates are counted here.
#pragma once

#include <cstdint>

#include "host/DialogModel.h"

namespace qmhost {

// How often the plug-in told the host that the parameters of a context changed: a view over the
// call recorder.
int parameterUpdates(uint32_t context);

}  // namespace qmhost
