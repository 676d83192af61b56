// The host's colour profiles, for tests that check every one handed out is given back.
#pragma once

namespace qmhost {

int liveColorProfiles();

}  // namespace qmhost
