// Suites of the plug-in manager.
#pragma once

#include "sdk/ASTypes.h"
#include "sdk/SuiteNames.h"

// Function tables for holding a plug-in through an access reference, and for reading a plug-in's
// file specification or setting its name.
struct PlatformFileSpec;

struct SPAccessSuite {
    // The reference stored through access is what ReleasePlugin takes, so the caller keeps it
    // until then.
    SPErr (*AcquirePlugin)(SPPluginRef plugin, SPAccessRef* access);
    SPErr (*ReleasePlugin)(SPAccessRef access);
};

struct SPPluginsSuite {
    SPErr (*GetPluginFileSpecification)(SPPluginRef plugin, PlatformFileSpec* file);
    SPErr (*SetPluginName)(SPPluginRef plugin, const char* name);
};
