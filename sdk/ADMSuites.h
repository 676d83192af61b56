// Dialog manager suites.
#pragma once

#include <cstddef>

#include "sdk/ASTypes.h"
#include "sdk/SuiteNames.h"

// The version-2 layout used by the one-call alert holds the alert functions at the same places.
struct ADMBasicSuite {
    void (*ErrorAlert)(const char* text);
    void (*MessageAlert)(const char* text);
    void (*SetPlatformCursor)(SPPluginRef plugin, int32_t cursorId);
};

// The alerts show texts of at most this many characters.
constexpr size_t kADMMaxAlertText = 1023;
