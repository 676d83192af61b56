// Records the host passes to the plug-in's entry point.
#pragma once

#include "sdk/ASTypes.h"

struct SPBasicSuite;

// Every message record begins with this.
struct PluginMessage {
    int32_t checkWord;
    SPPluginRef self;
    void* globals;  // kept by the host for the plug-in from one message to the next
    SPBasicSuite* basic;
};

// "AI Notifier" messages.
struct NotifierMessage {
    PluginMessage d;
    AINotifierHandle notifier;
    const char* type;
    void* notifyData;  // for "AI Document Closed Notifier": the closed document
};

// Callers and selectors of the messages the plug-in answers.
constexpr char kSPInterfaceCaller[] = "SP Interface";
constexpr char kSPStartupSelector[] = "Startup";
constexpr char kSPShutdownSelector[] = "Shutdown";
constexpr char kSPAboutSelector[] = "About";
constexpr char kSPAccessCaller[] = "SP Access";
constexpr char kSPUnloadSelector[] = "Unload";
constexpr char kSPReloadSelector[] = "Reload";
constexpr char kSPCacheCaller[] = "SP Cache";
constexpr char kSPPluginPurgeSelector[] = "Plug-in Purge";
constexpr char kSPPropertiesCaller[] = "SP Properties";
constexpr char kSPPropertiesAcquireSelector[] = "Acquire";
constexpr char kSPPropertiesReleaseSelector[] = "Release";
constexpr char kAINotifierCaller[] = "AI Notifier";
constexpr char kAINotifySelector[] = "AI Notify";
constexpr char kAIMenuCaller[] = "AI Menu";
constexpr char kAIGoSelector[] = "AI Go";
constexpr char kAIUpdateSelector[] = "AI Update";
constexpr char kAIFilterCaller[] = "AI Filter";
constexpr char kAIGetParametersSelector[] = "AI Get Parameters";
constexpr char kAIPluginGroupCaller[] = "AI Plugin Group";
constexpr char kAINotifyEditsSelector[] = "AI Notify Edits";
constexpr char kAIFileFormatCaller[] = "AI File Format";
constexpr char kAICheckSelector[] = "AI Check";
constexpr char kAIToolCaller[] = "AI Tool";
constexpr char kAILiveEffectCaller[] = "AI Live Effect";
constexpr char kAILiveEffectEditParametersSelector[] = "AI Live Effect Edit Parameters";
constexpr char kAILiveEffectGoLiveSelector[] = "AI Live Effect Go Live";
constexpr char kAILiveEffectInterpolateParametersSelector[] = "AI Live Effect Interpolate Parameters";
constexpr char kAILiveEffectInputTypeSelector[] = "AI Live Effect Input Type";
constexpr char kAITimerCaller[] = "AI Timer";
constexpr char kAIAnnotationCaller[] = "AI Annotation";
constexpr char kAIDrawSelector[] = "AI Draw";
constexpr char kAIInvalidateSelector[] = "AI Invalidate";
