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

// A new string of the text that the host hands out, as its queries do; its holder disposes of it.
AIUnicodeStringRef newUnicodeString(const std::u16string& text);

// The text of a live string; empty for one the host does not know.
std::u16string unicodeStringText(AIUnicodeStringRef string);
bool isLiveUnicodeString(AIUnicodeStringRef string);
// Changes a live string's text in place, as host functions that fix up a caller's text do; false
// for a string the host does not know.
bool setUnicodeStringText(AIUnicodeStringRef string, const std::u16string& text);

// Host texts that the platform keeps in UTF-8, such as file paths, and back; an ill-formed sequence
// becomes U+FFFD.
std::u16string utf16FromUtf8(const std::string& text);
std::string utf8FromUtf16(const std::u16string& text);

}  // namespace qmhost
