// The host's Unicode strings: UTF-16 texts held by the host under ids of their own.
#pragma once

namespace qmhost {

class Host;

// Granted with the colour suites.
void grantUnicodeStringSuite(Host& host);

// How many strings the plug-in holds, for checks that every one is given back.
int liveUnicodeStrings();

}  // namespace qmhost
