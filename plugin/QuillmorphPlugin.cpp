/*
 * Routes the host's messages by caller and selector to the engine or to the plug-in's own start
 * and stop steps. The constructor takes the basic suite; the startup message then acquires suites,
 * registers notifiers, opens the log and creates the engine. The application-started notifier
 * later initializes the engine and installs the key hook and window procedure. Shutdown undoes the
 * hooks and deletes the engine; unload releases the suites and has main delete this object.
 * Messages meant for the engine go through gEngine and get kUnhandledMsgErr while it is null.
 */
#include "plugin/QuillmorphPlugin.h"

#include <cstring>

#include "engine/QuillmorphEngine.h"
#include "engine/QuillmorphException.h"
#include "plugin/PluginContextScope.h"
#include "plugin/Suites.h"
#include "plugin/WindowHooks.h"
#include "sdk/win32/Windows.h"

// Set by the constructor and cleared by the destructor; PluginContextScope reads it without a null
// check, so a scope needs a living plug-in object.
QuillmorphPlugin* gPlugin = nullptr;
// Set by main once the object exists and cleared by main when it is deleted on unload.
bool gLoaded = false;

namespace {

constexpr char kPluginName[] = "Quillmorph";

// Pairs the name a notifier is registered under with the host event type it listens for.
struct NotifierName {
    const char* name;
    const char* hostType;
};

// In the order of QuillmorphPlugin::Notifier.
constexpr NotifierName kNotifierNames[QuillmorphPlugin::kNotifierCount] = {
    {"Quillmorph Started", kAIApplicationStartedNotifier},
    {"Quillmorph Selection Changed", kAIArtSelectionChangedNotifier},
    {"Quillmorph Document Closed", kAIDocumentClosedNotifier},
    {"Quillmorph After Undo", kAIAfterUndoNotifier},
    {"Quillmorph After Redo", kAIAfterRedoNotifier},
    {"Quillmorph Before Revert", kAIBeforeRevertNotifier},
    {"Quillmorph After Revert", kAIAfterRevertNotifier},
    {"Quillmorph Before Clear", kAIBeforeClearNotifier},
};

constexpr char kLogPathFormat[] = "%s/Logs/native.log";

// Compares through sSPBasic, so it works only once the constructor has stored that pointer.
bool isEqual(const char* a, const char* b) { return sSPBasic->IsEqual(a, b) != 0; }

}  // namespace

QuillmorphPlugin::QuillmorphPlugin(PluginMessage* message)
    : pluginRef(message->self),
      name(kPluginName),
      accessRef(nullptr),
      notifiers{},
      started(false),
      reverting(false),
      engine(nullptr),
      logFile(nullptr)
{
    // The basic suite arrives with the message; the other suites are acquired through it, so it
    // must be stored before anything else is asked of the host.
    sSPBasic = message->basic;
    gPlugin = this;
}

QuillmorphPlugin::~QuillmorphPlugin() { gPlugin = nullptr; }

// The caller chooses the branch and the selector usually chooses the action within it. The result
// starts as kUnhandledMsgErr, so a branch that does nothing reports the message as not handled.
ASErr QuillmorphPlugin::handleMessage(const char* caller, const char* selector, void* message)
{
    log("handleMessage: %s %s", caller, selector);
    ASErr result = kUnhandledMsgErr;
    if (isEqual(caller, kAINotifierCaller)) {
        // Lives to the end of this branch, so the context is popped again after the notifier's
        // handler has returned.
        PluginContextScope context;
        result = dispatchNotifier(static_cast<NotifierMessage*>(message));
    } else if (isEqual(caller, kAIMenuCaller)) {
        result = dispatchMenu(selector, message);
    } else if (isEqual(caller, kAIFilterCaller) || isEqual(caller, kAIPluginGroupCaller) ||
               isEqual(caller, kAIFileFormatCaller)) {
        // Filters, plug-in groups and file formats are registered by no one here.
    } else if (isEqual(caller, kAIToolCaller)) {
        if (gEngine) result = gEngine->toolHandleEvent(selector, message);
    } else if (isEqual(caller, kAILiveEffectCaller)) {
        result = dispatchLiveEffect(selector, message);
    } else if (isEqual(caller, kAITimerCaller)) {
        if (isEqual(selector, kAIGoSelector) && gEngine) result = gEngine->timerExecute(message);
    } else if (isEqual(caller, kAIAnnotationCaller)) {
        result = dispatchAnnotation(selector, message);
    } else if (isEqual(caller, kSPAccessCaller)) {
        result = dispatchAccess(selector, static_cast<PluginMessage*>(message));
    } else if (isEqual(caller, kSPInterfaceCaller)) {
        result = dispatchInterface(selector, static_cast<PluginMessage*>(message));
    } else if (isEqual(caller, kSPCacheCaller)) {
        if (isEqual(selector, kSPPluginPurgeSelector)) result = kNoErr;  // nothing to purge
    } else if (isEqual(caller, kSPPropertiesCaller)) {
        // Properties are neither acquired nor released through this plug-in.
    }
    return result;
}

ASErr QuillmorphPlugin::dispatchMenu(const char* selector, void* message)
{
    if (!gEngine) return kUnhandledMsgErr;
    if (isEqual(selector, kAIGoSelector)) return gEngine->menuItemExecute(message);
    if (isEqual(selector, kAIUpdateSelector)) {
        int32_t inArtwork = 0, isSelected = 0, isTrue = 0;
        // The host's update flags are fetched here and handed to the engine as plain values along
        // with the message.
        sAIMenu->GetUpdateFlags(&inArtwork, &isSelected, &isTrue);
        return gEngine->menuItemUpdate(message, inArtwork, isSelected, isTrue);
    }
    return kUnhandledMsgErr;
}

ASErr QuillmorphPlugin::dispatchLiveEffect(const char* selector, void* message)
{
    // Answered before the engine check, so it succeeds even without an engine; the parameters are
    // left as they are.
    if (isEqual(selector, kAILiveEffectInterpolateParametersSelector)) return kNoErr;
    if (!gEngine) return kUnhandledMsgErr;
    if (isEqual(selector, kAILiveEffectEditParametersSelector)) return gEngine->liveEffectEditParameters(message);
    if (isEqual(selector, kAILiveEffectGoLiveSelector)) return gEngine->liveEffectCalculate(message);
    if (isEqual(selector, kAILiveEffectInputTypeSelector)) return gEngine->liveEffectGetInputType(message);
    return kUnhandledMsgErr;
}

ASErr QuillmorphPlugin::dispatchAnnotation(const char* selector, void* message)
{
    if (!gEngine) return kUnhandledMsgErr;
    if (isEqual(selector, kAIDrawSelector)) return gEngine->annotatorDraw(message);
    if (isEqual(selector, kAIInvalidateSelector)) return gEngine->annotatorInvalidate(message);
    return kUnhandledMsgErr;
}

ASErr QuillmorphPlugin::dispatchAccess(const char* selector, PluginMessage* message)
{
    // Passes kUnloadPluginErr up through handleMessage to main, which deletes the object.
    if (isEqual(selector, kSPUnloadSelector)) return onUnloadPlugin(message);
    if (isEqual(selector, kSPReloadSelector)) return kNoErr;
    return kUnhandledMsgErr;
}

ASErr QuillmorphPlugin::dispatchInterface(const char* selector, PluginMessage* message)
{
    if (isEqual(selector, kSPAboutSelector)) {
        return gEngine ? gEngine->callOnHandleEvent(QuillmorphEngine::kAboutEvent) : kUnhandledMsgErr;
    }
    if (isEqual(selector, kSPStartupSelector)) return onStartupPlugin(message);
    if (isEqual(selector, kSPShutdownSelector)) return onShutdownPlugin(message);
    return kUnhandledMsgErr;
}

bool QuillmorphPlugin::isNotifier(AINotifierHandle handle, Notifier which) const
{
    // A slot whose registration never happened matches nothing.
    return notifiers[which] != nullptr && handle == notifiers[which];
}

// Finds the event by comparing the message's handle with those AddNotifier stored. A revert is
// bracketed by two notifiers: the first sets reverting, a document-closed notice in between is
// ignored, and the second clears the flag.
ASErr QuillmorphPlugin::dispatchNotifier(NotifierMessage* message)
{
    AINotifierHandle handle = message->notifier;
    if (isNotifier(handle, kSelectionChangedNotifier)) return gEngine ? gEngine->selectionChanged() : kUnhandledMsgErr;
    if (isNotifier(handle, kAfterUndoNotifier)) return gEngine ? gEngine->afterUndo() : kUnhandledMsgErr;
    if (isNotifier(handle, kAfterRedoNotifier)) return gEngine ? gEngine->afterRedo() : kUnhandledMsgErr;
    if (isNotifier(handle, kBeforeClearNotifier)) return gEngine ? gEngine->beforeClear() : kUnhandledMsgErr;
    if (isNotifier(handle, kBeforeRevertNotifier)) {
        reverting = true;
        return kUnhandledMsgErr;
    }
    if (isNotifier(handle, kAfterRevertNotifier)) {
        ASErr result = gEngine ? gEngine->afterRevert() : kUnhandledMsgErr;
        // Cleared only after the engine call, so a close notice that arrives during afterRevert is
        // still ignored.
        reverting = false;
        return result;
    }
    if (isNotifier(handle, kDocumentClosedNotifier)) {
        if (reverting || !gEngine) return kUnhandledMsgErr;
        return gEngine->documentClosed(message->notifyData);
    }
    if (isNotifier(handle, kStartedNotifier)) return onPostStartupPlugin();
    return kUnhandledMsgErr;
}

ASErr QuillmorphPlugin::registerNotifiers()
{
    // The index serves both the name table and the handle slots, so the table must follow the
    // enum's order. A failure ends the loop and leaves the later slots null, which isNotifier
    // never matches.
    for (int i = 0; i < kNotifierCount; ++i) {
        ASErr error = sAINotifier->AddNotifier(pluginRef, kNotifierNames[i].name, kNotifierNames[i].hostType,
                                               &notifiers[i]);
        if (error) return error;
    }
    return kNoErr;
}

// Asks the host for the plug-in's own file and cuts the name off its path. False means that the
// host call failed, the path did not fit or it held no separator.
bool QuillmorphPlugin::findPluginFolder(char* folder, size_t folderSize) const
{
    PlatformFileSpec file;
    std::memset(&file, 0, sizeof(file));
    if (sSPPlugins->GetPluginFileSpecification(pluginRef, &file)) return false;
    if (!fileSpecToPath(&file, folder, folderSize)) return false;
    char* lastSeparator = std::strrchr(folder, kPathSeparator);
    if (!lastSeparator) return false;
    // Keeps the separator: with a backslash as kPathSeparator, C:\Plug\Q.aip becomes C:\Plug\. If
    // the separator is the last character, this just rewrites the terminator.
    lastSeparator[1] = '\0';
    return true;
}

void QuillmorphPlugin::openLog(const char* folder)
{
    // Always large enough: the folder has at most kPlatformFileSpecSize - 1 characters, and the
    // format's size covers the fixed part and the terminator.
    char path[kPlatformFileSpecSize + sizeof(kLogPathFormat)];
    std::snprintf(path, sizeof(path), kLogPathFormat, folder);
    // Binary mode: the log writes its own CR LF line ends.
    logFile = std::fopen(path, "wb");
}

ASErr QuillmorphPlugin::onStartupPlugin(PluginMessage*)
{
    // Comes first because the steps below call the host through suite pointers that are null until
    // acquired.
    if (ASErr error = acquireSuites(startupSuites)) return error;
    // Held until onShutdownPlugin releases it.
    sSPAccess->AcquirePlugin(pluginRef, &accessRef);
    if (ASErr error = registerNotifiers()) return error;
    char folder[kPlatformFileSpecSize];
    if (!findPluginFolder(folder, sizeof(folder))) return kCantHappenErr;
    // Opened as soon as the folder is known; what was logged earlier, such as the line in
    // handleMessage for this very message, is dropped.
    openLog(folder);
    log("Starting Quillmorph with plugin path: %s", folder);
    if (ASErr error = sSPPlugins->SetPluginName(pluginRef, name)) return error;
    try {
        engine = new QuillmorphEngine(folder);
    } catch (QuillmorphException* failure) {
        failure->report(nullptr);
        delete failure;
        return kCantHappenErr;
    }
    return kNoErr;
}

// Second half of the start, run when the application-started notifier arrives. The engine is
// initialized before the key hook and window procedure go in, since both pass events to it.
ASErr QuillmorphPlugin::onPostStartupPlugin()
{
    // The cast keeps the low 32 bits of the pointer, to match the %x format.
    log("onPostStartupPlugin. Engine: %x", static_cast<unsigned>(reinterpret_cast<uintptr_t>(engine)));
    if (!engine) return kCantHappenErr;
    if (ASErr error = acquireSuites(postStartupSuites)) return error;
    engine->initialize();
    started = true;
    // Hooks the calling thread, so this must run on the thread that removes the key messages from
    // its queue.
    installKeyHook();
    HWND appWindow = sADMWinHost->GetPlatformAppWindow();
    subclassAppWindow(appWindow);
    // Started while one of its windows is in front: Java hears that the application is active.
    if (appWindow && GetParent(GetForegroundWindow()) == appWindow) appWindowProc(appWindow, WM_ACTIVATEAPP, 1, 0);
    return kNoErr;
}

// A host may send shutdown to every plug-in at quit, also to one whose start-up failed or never
// came, or after unload released the suites: only what is held is given back.
ASErr QuillmorphPlugin::onShutdownPlugin(PluginMessage*)
{
    log("onShutdownPlugin");
    // Without the suite the window cannot be found: it keeps our procedure, which still forwards.
    if (gSavedWindowProc && sADMWinHost) restoreAppWindow(sADMWinHost->GetPlatformAppWindow());
    // Removed before the engine is shut down and deleted, so that no further key message is sent
    // into it.
    removeKeyHook();
    if (engine) engine->onShutdown();
    if (accessRef) sSPAccess->ReleasePlugin(accessRef);
    accessRef = nullptr;
    delete engine;
    // Null again, so a repeated shutdown skips the engine.
    engine = nullptr;
    return kNoErr;
}

// Returns kUnloadPluginErr even when all went well, because main takes that value as the order to
// delete the object.
ASErr QuillmorphPlugin::onUnloadPlugin(PluginMessage*)
{
    log("onUnloadPlugin");
    releaseSuites(startupSuites);
    releaseSuites(postStartupSuites);
    return kUnloadPluginErr;
}

bool QuillmorphPlugin::isKeyDown(int virtualKey) const
{
    // The high bit tells whether the key is down now; the other bits are ignored.
    return (static_cast<uint16_t>(GetAsyncKeyState(virtualKey)) & 0x8000) != 0;
}

int64_t QuillmorphPlugin::getNanoTime() const
{
    // Queried once, on the first call, since the frequency does not change while the system runs.
    static const int64_t counterFrequency = [] {
        LARGE_INTEGER frequency;
        frequency.QuadPart = 0;
        QueryPerformanceFrequency(&frequency);
        return frequency.QuadPart;
    }();
    // Without a usable frequency the time is 0, which also avoids a division by zero.
    if (counterFrequency <= 0) return 0;
    LARGE_INTEGER counter;
    counter.QuadPart = 0;
    QueryPerformanceCounter(&counter);
    // 128 bits in between: counter times a million overflows 64 bits after hours at a fast counter.
    constexpr int64_t kMicrosecondsPerSecond = 1000000;
    // At a frequency of 10,000,000, a counter of 25,000,000 gives 2,500,000 microseconds.
    return static_cast<int64_t>(static_cast<__int128>(counter.QuadPart) * kMicrosecondsPerSecond / counterFrequency);
}

bool QuillmorphPlugin::fileSpecToPath(const PlatformFileSpec* file, char* path, size_t pathSize) const
{
    // strnlen stops at the record's end, so an unterminated path is not read past it; the length
    // then equals the record's size and is refused.
    size_t length = strnlen(file->path, sizeof(file->path));
    if (length == sizeof(file->path) || length >= pathSize) return false;
    // The extra byte copies the terminator; a pathSize of 10 thus admits at most 9 characters.
    std::memcpy(path, file->path, length + 1);
    return true;
}

bool QuillmorphPlugin::pathToFileSpec(const char* path, PlatformFileSpec* file) const
{
    // The path and its terminator must fit the record, or the host is not asked at all.
    if (std::strlen(path) >= sizeof(file->path)) return false;
    return sAIUser->PathToFileSpec(path, file) == kNoErr;
}

// Uses sADMBasic directly, so that suite must be held when this is called.
void QuillmorphPlugin::setCursor(int cursorId) const { sADMBasic->SetPlatformCursor(pluginRef, cursorId); }
