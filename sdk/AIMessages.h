// The records of the messages the host sends for menus, tools, live effects, timers and
// annotations. Each begins with the PluginMessage header; pointer-sized fields are 8 bytes here.
#pragma once

#include <cstddef>

#include "sdk/AITypes.h"
#include "sdk/ASTypes.h"
#include "sdk/SPMessages.h"

// A live effect's parameters are a dictionary of the host's.
using AILiveEffectParameters = AIDictionaryRef;

// The platform event behind a tool message.
struct AIEventRecord {
    int32_t what;
    int32_t message;
    int32_t when;
    int32_t pointV;
    int32_t pointH;
    uint16_t modifiers;
};
static_assert(offsetof(AIEventRecord, modifiers) == 20, "the modifiers lie at offset 20");

struct AIToolMessage {
    PluginMessage d;
    AIToolHandle tool;
    RealPoint cursor;
    int16_t pressure;
    AIEventRecord* event;  // may be null
};

struct AILiveEffectEditMessage {
    PluginMessage d;
    AILiveEffectHandle effect;
    AILiveEffectParameters parameters;
    AILiveEffectParamContext context;
    ASBoolean allowPreview;
};

struct AILiveEffectGoMessage {
    PluginMessage d;
    AILiveEffectHandle effect;
    AILiveEffectParameters parameters;
    void* reserved;
    AIArtHandle art;  // replaced by the art the effect gives
};

struct AILiveEffectInputTypeMessage {
    PluginMessage d;
    AILiveEffectHandle effect;
    AILiveEffectParameters parameters;
    AIArtHandle art;
    int32_t typeMask;  // written by the plug-in
};

struct AIMenuMessage {
    PluginMessage d;
    AIMenuItemHandle menuItem;
};

struct AITimerMessage {
    PluginMessage d;
    AITimerHandle timer;
};

struct AIAnnotatorMessage {
    PluginMessage d;
    AIAnnotatorHandle annotator;
    AIDocumentViewHandle view;
    int32_t reserved[3];
    AIPortRef port;
};

// Tool selectors.
constexpr char kSelectToolSelector[] = "AI Select";
constexpr char kTrackToolCursorSelector[] = "AI Track Tool Cursor";
constexpr char kToolMouseDownSelector[] = "AI Tool Mouse Down";
constexpr char kToolMouseDragSelector[] = "AI Tool Mouse Drag";
constexpr char kToolMouseUpSelector[] = "AI Tool Mouse Up";
