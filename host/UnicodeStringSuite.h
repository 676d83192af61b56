// The host's Unicode strings: UTF-16 texts held by the host under ids of their own.
#pragma once

#include <string>

#include "sdk/HostUnicodeString.h"

namespace qmhost {

class Host;

// Granted with the colour suites.
void grantUnicodeStringSuite(Host& host);

// How many strings the plug-in holds, for checks that every one is given back.
int liveUnicodeStrings();

// The text of a live string; empty for one the host does not know.
std::u16string unicodeStringText(AIUnicodeStringRef string);

}  // namespace qmhost
