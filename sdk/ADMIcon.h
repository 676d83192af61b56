// Dialog-manager icons: pictures for tools and items.
#pragma once

#include "sdk/ASTypes.h"
#include "sdk/SuiteNames.h"

struct ADMIconSuite {
    // An icon from a plug-in's own resources, found by name or, when the name is null, by id; the
    // index picks one of several pictures of the resource. Null when the plug-in has no such icon.
    ADMIconRef (*GetFromResource)(SPPluginRef plugin, const char* name, int32_t iconId, int32_t iconIndex);
};
