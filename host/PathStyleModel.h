// The host's path styles, for tests that set up and read what the path style suite acts on. Each
// art object has its own style; the selection's style is the one its objects share.
#pragma once

#include <cstdint>

#include "sdk/AIPathStyle.h"

namespace qmhost {

// What art has until it is given a style: neither filled nor stroked, no colours, a stroke 1 wide
// with a miter limit of 4, and a resolution of 800.
HostPathStyle defaultPathStyle();
HostPathStyle pathStyleOf(uint32_t art);
void setPathStyleOf(uint32_t art, const HostPathStyle& style);

}  // namespace qmhost
