// Application suites.
#pragma once

#include "sdk/ASTypes.h"
#include "sdk/SuiteNames.h"

struct PlatformFileSpec;

struct AINotifierSuite {
    ASErr (*AddNotifier)(SPPluginRef self, const char* name, const char* type, AINotifierHandle* notifier);
};

struct AIContextSuite {
    ASErr (*PushAppContext)(SPPluginRef plugin, AIAppContextHandle* appContext);
    ASErr (*PopAppContext)(AIAppContextHandle appContext);
};

struct AIUserSuite {
    ASErr (*PathToFileSpec)(const char* path, PlatformFileSpec* file);
};

// Host notifier types the plug-in listens to.
constexpr char kAIApplicationStartedNotifier[] = "AI Application Started Notifier";
constexpr char kAIArtSelectionChangedNotifier[] = "AI Art Selection Changed Notifier";
constexpr char kAIDocumentClosedNotifier[] = "AI Document Closed Notifier";
constexpr char kAIAfterUndoNotifier[] = "AI Command Notifier: After Undo";
constexpr char kAIAfterRedoNotifier[] = "AI Command Notifier: After Redo";
constexpr char kAIBeforeRevertNotifier[] = "AI Command Notifier: Before Revert To Saved";
constexpr char kAIAfterRevertNotifier[] = "AI Command Notifier: After Revert To Saved";
constexpr char kAIBeforeClearNotifier[] = "AI Command Notifier: Before Clear";

// The suites of the artwork and the application, each family in a header of its own.
#include "sdk/AIArt.h"
#include "sdk/AIArtSet.h"
#include "sdk/AIDictionary.h"
#include "sdk/AIDocument.h"
#include "sdk/AILiveEffect.h"
#include "sdk/AIMenu.h"
