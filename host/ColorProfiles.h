// The host's colour profiles, for tests that check every one handed out is given back.
#pragma once

namespace qmhost {

int liveColorProfiles();
// While on, every profile handed out holds data that is no colour profile at all, as a damaged
// profile file would.
void handOutDamagedProfiles(bool damaged);

}  // namespace qmhost
