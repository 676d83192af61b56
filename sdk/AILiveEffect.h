// Live effects the plug-in registers with the host.
#pragma once

#include <cstddef>

#include "sdk/ASTypes.h"
#include "sdk/SuiteNames.h"

// What the host is told of an effect it registers; texts are the caller's, copied by the host.
struct LiveEffectRecord {
    SPPluginRef self;
    const char* name;  // the host's own name of the effect, unique
    const char* title;
    int32_t majorVersion;
    int32_t minorVersion;
    int32_t prefersAsInput;
    // The effect's type in the low 16 bits, its further flags in the high 16.
    int32_t styleFilterFlags;
};

static_assert(offsetof(LiveEffectRecord, name) == 8 && offsetof(LiveEffectRecord, title) == 16 &&
                  offsetof(LiveEffectRecord, majorVersion) == 24 && offsetof(LiveEffectRecord, minorVersion) == 28 &&
                  offsetof(LiveEffectRecord, prefersAsInput) == 32 && offsetof(LiveEffectRecord, styleFilterFlags) == 36 &&
                  sizeof(LiveEffectRecord) == 40,
              "the plug-in and the texts pointer-sized, then four 32-bit words");

// A menu item that applies an effect.
struct EffectMenuRecord {
    const char* category;
    const char* title;
    int32_t options;  // 0
};

static_assert(offsetof(EffectMenuRecord, title) == 8 && offsetof(EffectMenuRecord, options) == 16 &&
                  sizeof(EffectMenuRecord) == 24,
              "the texts pointer-sized, then the options");

struct AILiveEffectSuite {
    ASErr (*AddLiveEffect)(const LiveEffectRecord* effectInfo, AILiveEffectHandle* effect);
    // A null group leaves the item out of any group of the caller's.
    ASErr (*AddLiveEffectMenuItem)(AILiveEffectHandle effect, const char* menuName, const EffectMenuRecord* menuData,
                                   AIMenuItemHandle* menuItem, AIMenuGroup* menuGroup);
    ASErr (*CountLiveEffects)(int32_t* count);
    ASErr (*GetNthLiveEffect)(int32_t index, AILiveEffectHandle* effect);
    // Texts are the host's; they stay valid while the effect lives.
    ASErr (*GetLiveEffectName)(AILiveEffectHandle effect, const char** name);
    ASErr (*GetLiveEffectTitle)(AILiveEffectHandle effect, const char** title);
    ASErr (*GetLiveEffectVersion)(AILiveEffectHandle effect, int32_t* major, int32_t* minor);
    ASErr (*GetInputPreference)(AILiveEffectHandle effect, int32_t* inputPreference);
    ASErr (*GetStyleFilterFlags)(AILiveEffectHandle effect, int32_t* styleFilterFlags);
    // Tells the host that the parameters of the context changed.
    ASErr (*UpdateParameters)(AILiveEffectParamContext context);
    // The menu item the context's effect was applied through.
    ASErr (*GetMenuItem)(AILiveEffectParamContext context, AIMenuItemHandle* menuItem);
};
