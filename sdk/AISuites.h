// Application suites.
#pragma once

#include "sdk/ASTypes.h"
#include "sdk/SuiteNames.h"

// Tables of host function pointers for notifiers, application contexts, files, progress, URLs,
// versions and timers, with the notifier type strings and the includes that bring in further
// suites. Fallible calls return an ASErr and write their results through pointer parameters, while
// version numbers and the cancel query come back directly. A handle that one call writes is what
// later calls of the same table take. The file specification is only declared, which is enough for
// a pointer to it.
struct PlatformFileSpec;

struct AINotifierSuite {
    ASErr (*AddNotifier)(SPPluginRef self, const char* name, const char* type, AINotifierHandle* notifier);
};

// PushAppContext writes the handle that PopAppContext takes, so the caller has to keep it between
// the two calls.
struct AIContextSuite {
    ASErr (*PushAppContext)(SPPluginRef plugin, AIAppContextHandle* appContext);
    ASErr (*PopAppContext)(AIAppContextHandle appContext);
};

// Other headers repeat this typedef; C++ accepts that only while each names the same type, so
// change them together.
typedef struct _AIUnicodeString* AIUnicodeStringRef;
typedef struct _AIFilePath* AIFilePathRef;

struct AIUserSuite {
    ASErr (*PathToFileSpec)(const char* path, PlatformFileSpec* file);
    // The host's one progress bar.
    ASErr (*SetProgressText)(AIUnicodeStringRef text);
    ASErr (*UpdateProgress)(int32_t current, int32_t maximum);
    ASBoolean (*Cancelled)();
    ASErr (*CloseProgress)();
    // Opens the file with the application the platform gives it.
    ASErr (*LaunchApp)(AIFilePathRef file, ASBoolean openDocument);
};

struct AIURLSuite {
    ASErr (*OpenURL)(const char* url);
};

struct AIRuntimeSuite {
    int32_t (*GetAppMajorVersion)();
    int32_t (*GetAppMinorVersion)();
    int32_t (*GetAppRevisionVersion)();
};

// CountTimers and GetNthTimer reach timers by index, and GetTimerPlugin then tells which plug-in a
// timer belongs to.
struct AITimerSuite {
    ASErr (*AddTimer)(SPPluginRef self, const char* name, int32_t period, AITimerHandle* timer);
    ASErr (*SetTimerActive)(AITimerHandle timer, ASBoolean active);
    ASErr (*SetTimerPeriod)(AITimerHandle timer, int32_t period);
    ASErr (*CountTimers)(int32_t* count);
    ASErr (*GetNthTimer)(int32_t index, AITimerHandle* timer);
    ASErr (*GetTimerPlugin)(AITimerHandle timer, SPPluginRef* plugin);
};

// Host notifier types the plug-in listens to.
constexpr char kAIApplicationStartedNotifier[] = "AI Application Started Notifier";
constexpr char kAIArtSelectionChangedNotifier[] = "AI Art Selection Changed Notifier";
constexpr char kAIDocumentClosedNotifier[] = "AI Document Closed Notifier";
// Command notifiers share a prefix, and Before or After is part of the text, so each moment needs
// its own AddNotifier call.
constexpr char kAIAfterUndoNotifier[] = "AI Command Notifier: After Undo";
constexpr char kAIAfterRedoNotifier[] = "AI Command Notifier: After Redo";
constexpr char kAIBeforeRevertNotifier[] = "AI Command Notifier: Before Revert To Saved";
constexpr char kAIAfterRevertNotifier[] = "AI Command Notifier: After Revert To Saved";
constexpr char kAIBeforeClearNotifier[] = "AI Command Notifier: Before Clear";

// The suites of the artwork and the application, each family in a header of its own.
#include "sdk/AIAnnotator.h"
#include "sdk/AIArt.h"
#include "sdk/AIArtSet.h"
#include "sdk/AIBlendStyle.h"
#include "sdk/AIDictionary.h"
#include "sdk/AIDocument.h"
#include "sdk/AIDrawArt.h"
#include "sdk/AIExpand.h"
#include "sdk/AIGradient.h"
#include "sdk/AIGroup.h"
#include "sdk/AIHardSoft.h"
#include "sdk/AIHitTest.h"
#include "sdk/AILayer.h"
#include "sdk/AILiveEffect.h"
#include "sdk/AIMenu.h"
#include "sdk/AIPath.h"
#include "sdk/AIPathfinder.h"
#include "sdk/AIPlaced.h"
#include "sdk/AIRaster.h"
#include "sdk/AIRasterize.h"
#include "sdk/AIRealMath.h"
#include "sdk/AIShapeConstruction.h"
#include "sdk/AITool.h"
#include "sdk/AITracing.h"
#include "sdk/AITransformArt.h"
