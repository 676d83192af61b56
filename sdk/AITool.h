// Tools the plug-in adds to the host's tool palette.
#pragma once

#include <cstddef>

#include "sdk/ASTypes.h"
#include "sdk/SuiteNames.h"

// A tool's place in the palette, counted from 0 in palette order.
using AIToolType = int16_t;
// A group or tool set number that names no tool: the new tool starts a group or set of its own.
constexpr AIToolType kNoTool = -2;
// Set on every tool the plug-in adds.
constexpr int32_t kToolWantsToTrackCursorOption = 1;

// What the host is told of a tool it adds; texts are the caller's, copied by the host.
struct AddToolRecord {
    const char* title;
    const char* tooltip;
    int32_t reserved;  // 0
    ADMIconRef icon;
    AIToolType sameGroupAs;
    AIToolType sameToolsetAs;
};

static_assert(offsetof(AddToolRecord, tooltip) == 8 && offsetof(AddToolRecord, reserved) == 16 &&
                  offsetof(AddToolRecord, icon) == 24 && offsetof(AddToolRecord, sameGroupAs) == 32 &&
                  offsetof(AddToolRecord, sameToolsetAs) == 34 && sizeof(AddToolRecord) == 40,
              "the texts and the icon are pointer-sized, the numbers 16 bits");

struct AIToolSuite {
    ASErr (*AddTool)(SPPluginRef self, const char* name, const AddToolRecord* data, int32_t options,
                     AIToolHandle* tool);
    // Texts are the host's; they stay valid while the tool lives or until they are set again.
    ASErr (*GetToolName)(AIToolHandle tool, const char** name);
    ASErr (*GetToolOptions)(AIToolHandle tool, int32_t* options);
    ASErr (*SetToolOptions)(AIToolHandle tool, int32_t options);
    ASErr (*GetToolPlugin)(AIToolHandle tool, SPPluginRef* plugin);
    ASErr (*GetSelectedTool)(AIToolHandle* tool);
    ASErr (*SetSelectedTool)(AIToolHandle tool);
    ASErr (*CountTools)(int32_t* count);
    ASErr (*GetNthTool)(int32_t index, AIToolHandle* tool);
    ASErr (*GetToolHandleFromNumber)(AIToolType number, AIToolHandle* tool);
    ASErr (*GetToolNumberFromHandle)(AIToolHandle tool, AIToolType* number);
    ASErr (*GetTooltip)(AIToolHandle tool, const char** tooltip);
    ASErr (*SetTooltip)(AIToolHandle tool, const char* tooltip);
    ASErr (*GetToolTitle)(AIToolHandle tool, const char** title);
    ASErr (*SetToolTitle)(AIToolHandle tool, const char* title);
    ASErr (*SetToolIcon)(AIToolHandle tool, ADMIconRef icon);
    ASErr (*SetToolRolloverIcon)(AIToolHandle tool, ADMIconRef icon);
    // Whether the system has a pressure-sensitive input device.
    ASErr (*SystemHasPressure)(ASBoolean* hasPressure);
    // How often, in seconds, the tool hears of the mouse while nothing else happens; negative for never.
    ASErr (*GetToolNullEventInterval)(AIToolHandle tool, double* seconds);
    ASErr (*SetToolNullEventInterval)(AIToolHandle tool, double seconds);
};
