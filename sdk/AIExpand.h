// Turning art into the plain art it shows.
#pragma once

#include "sdk/ASTypes.h"
#include "sdk/SuiteNames.h"

// What an expansion takes apart.
constexpr int32_t kExpandPluginArt = 0x1;
constexpr int32_t kExpandText = 0x2;
constexpr int32_t kExpandSymbolInstances = 0x80;

struct AIExpandSuite {
    // Replaces the art by what it expands to and selects that; the steps are those of gradients.
    ASErr (*Expand)(AIArtHandle art, int32_t flags, int32_t steps);
};
