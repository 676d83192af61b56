// The plug-in object: answers the host's messages, brings the system up and down, and offers the
// small services that natives reach through it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "sdk/ASTypes.h"
#include "sdk/PlatformFileSpec.h"
#include "sdk/SPMessages.h"

class QuillmorphEngine;
struct SuiteEntry;
struct SuiteList;

// Made by main on the first message and deleted by main after unload. It cannot be copied: gPlugin
// points to this one object, which also owns the engine.
class QuillmorphPlugin {
public:
    // Indexes both the notifiers array and the name table in the source file, so a new value needs
    // a table row at the same position, and kNotifierCount must stay last.
    enum Notifier {
        kStartedNotifier,
        kSelectionChangedNotifier,
        kDocumentClosedNotifier,
        kAfterUndoNotifier,
        kAfterRedoNotifier,
        kBeforeRevertNotifier,
        kAfterRevertNotifier,
        kBeforeClearNotifier,
        kNotifierCount
    };

    explicit QuillmorphPlugin(PluginMessage* message);
    ~QuillmorphPlugin();
    QuillmorphPlugin(const QuillmorphPlugin&) = delete;
    QuillmorphPlugin& operator=(const QuillmorphPlugin&) = delete;

    ASErr handleMessage(const char* caller, const char* selector, void* message);

    SPPluginRef getPluginRef() const { return pluginRef; }
    // True once onPostStartupPlugin has initialized the engine; shutdown does not reset it.
    bool isStarted() const { return started; }
    bool isKeyDown(int virtualKey) const;
    // Microseconds of the performance counter.
    int64_t getNanoTime() const;
    // Copies the path that begins the record; false when it is not terminated within the record or
    // does not fit the buffer.
    bool fileSpecToPath(const PlatformFileSpec* file, char* path, size_t pathSize) const;
    bool pathToFileSpec(const char* path, PlatformFileSpec* file) const;
    void setCursor(int cursorId) const;

    // The attribute counts the hidden this as argument 1, so the format is argument 2 and its
    // values begin at 3.
    void log(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void showErrorAlert(const char* text) const;

    // An entry without a suite pointer is skipped and counts as success.
    ASErr acquireSuite(const SuiteEntry& entry) const;
    ASErr acquireSuites(SuiteList& list) const;
    ASErr releaseSuite(const SuiteEntry& entry) const;
    ASErr releaseSuites(SuiteList& list) const;

private:
    ASErr onStartupPlugin(PluginMessage* message);
    ASErr onPostStartupPlugin();
    ASErr onShutdownPlugin(PluginMessage* message);
    ASErr onUnloadPlugin(PluginMessage* message);

    ASErr registerNotifiers();
    bool findPluginFolder(char* folder, size_t folderSize) const;
    void openLog(const char* folder);
    ASErr dispatchNotifier(NotifierMessage* message);
    bool isNotifier(AINotifierHandle handle, Notifier which) const;
    ASErr dispatchMenu(const char* selector, void* message);
    ASErr dispatchLiveEffect(const char* selector, void* message);
    ASErr dispatchAnnotation(const char* selector, void* message);
    ASErr dispatchAccess(const char* selector, PluginMessage* message);
    ASErr dispatchInterface(const char* selector, PluginMessage* message);

    SPPluginRef pluginRef;
    // Points to a constant in the source file; not owned.
    const char* name;
    SPAccessRef accessRef;
    // A null slot means that the notifier is not registered.
    AINotifierHandle notifiers[kNotifierCount];
    bool started;
    // True from the before-revert notifier until the after-revert one has been handled.
    bool reverting;
    // Owned; null until startup has created it and again after shutdown.
    QuillmorphEngine* engine;
    // Null until openLog succeeds, which turns log into a no-op.
    FILE* logFile;
};

extern QuillmorphPlugin* gPlugin;
extern bool gLoaded;
