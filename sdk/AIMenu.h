// The host's menus.
#pragma once

#include "sdk/ASTypes.h"
#include "sdk/SuiteNames.h"

struct AIMenuSuite {
    // The three flags of the menu update the host is running now, in this order.
    ASErr (*GetUpdateFlags)(int32_t* inArtwork, int32_t* isSelected, int32_t* isTrue);
    // Names are the host's; they stay valid while the item or group lives.
    ASErr (*GetMenuItemName)(AIMenuItemHandle item, const char** name);
    ASErr (*GetMenuItemMenuGroup)(AIMenuItemHandle item, AIMenuGroup* group);
    ASErr (*GetMenuGroupName)(AIMenuGroup group, const char** name);
};
