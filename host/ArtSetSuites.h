// The host's art sets, for tests that look at what the plug-in made and left behind.
#pragma once

#include <cstdint>
#include <vector>

namespace qmhost {

// The members of a live set, or an empty list for one that was disposed of or never made.
std::vector<uint32_t> artSetMembers(uint32_t artSet);
// Sets made and not yet disposed of.
int liveArtSets();
// A set the host hands out, as its queries do.
uint32_t newArtSet(const std::vector<uint32_t>& members);

}  // namespace qmhost
