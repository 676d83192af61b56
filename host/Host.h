// The stand-in host application: loads the plug-in, sends it messages, grants its suites and keeps
// the model those suites act on. One host per process, driven from the main thread.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "host/PluginModule.h"
#include "sdk/ASTypes.h"
#include "sdk/PlatformFileSpec.h"
#include "sdk/SPBasic.h"
#include "sdk/SPMessages.h"
#include "sdk/win32/Windows.h"

namespace qmhost {

struct Alert {
    enum Kind { kError, kMessage };
    Kind kind;
    std::string text;
};

// One call of a suite function, as the host's entry path recorded it.
struct CallRecord {
    std::string suite;
    std::string function;
    std::thread::id thread;
    // In the order of the function's parameters, as text (host/CallArguments.h says how each kind
    // of value reads); pointers to values the function reads carry the value instead.
    std::vector<std::string> arguments;
    // An injected failure answered the call: the function did nothing.
    bool injected = false;
};

// A table the host grants: its size is that of the suite's struct, or 0 for the untyped table that
// answers "not implemented" for suites sdk/ does not declare.
struct GrantedSuite {
    std::string name;
    int32_t version;
    const void* table;
    size_t size;
};

// Every suite function that enters through host/SuiteSupport.h is registered, with its suite's
// name and its member's, when the host is loaded.
bool registerHostFunction(const char* suite, const char* function);
bool isHostFunction(const std::string& suite, const std::string& function);
std::vector<std::pair<std::string, std::string>> hostFunctions();

// What the host does around the delivery of a queued message, each step optional: `prepare` sees the
// record as the plug-in will receive it (to point it at data that lives as long as the record),
// `answered` sees it after the plug-in's answer (to read back what the plug-in wrote into it).
struct MessageDelivery {
    std::function<void(PluginMessage* record)> prepare;
    std::function<void(const PluginMessage* record, ASErr answer)> answered;
};

struct RegisteredNotifier {
    uint32_t id;
    std::string name;
    std::string type;
};

class Host {
public:
    static Host& instance();

    // The plug-in. `load` reads and checks its property list before it loads the library.
    bool loadPlugin(const std::string& path, std::string* error);
    // A plug-in whose units a test links directly: the host knows its path but loads nothing, and
    // finds the plug-in's resources in the program itself, which links them too.
    void adoptPlugin(const std::string& path);
    // The data of one of the plug-in's resources (type 'ICON', id 130, ...); false when it has none.
    bool pluginResource(const char (&type)[5], int32_t id, std::vector<char>* data) const;
    const PluginModule* plugin() const { return plugin_.get(); }
    // The host never frees the plug-in's library on its own; this tries to, with dlclose, and forgets
    // the plug-in. False with the reason in `error` when dlclose refuses.
    bool freePluginLibrary(std::string* error);
    SPPluginRef pluginRef() const;
    SPBasicSuite* basicSuite() { return &basicSuite_; }
    void* globals() const { return globals_; }

    // Sends one message with a PluginMessage header of its own; the globals slot is kept.
    ASErr send(const char* caller, const char* selector);
    // Sends a message record that begins with a PluginMessage; fills the header first.
    ASErr sendRecord(const char* caller, const char* selector, PluginMessage* message);
    ASErr startup() { return send(kSPInterfaceCaller, kSPStartupSelector); }
    ASErr shutdown() { return send(kSPInterfaceCaller, kSPShutdownSelector); }
    ASErr unload() { return send(kSPAccessCaller, kSPUnloadSelector); }

    // Events the host raises on its own are queued and delivered by runPendingEvents, never from
    // inside a suite call.
    void postNotifier(const std::string& type, void* data = nullptr);
    // Delivers every queued event; returns the plug-in's answers in order.
    std::vector<ASErr> runPendingEvents();
    // Posts a notification and runs the queue; the answer to it, or kNoErr when no one listens.
    ASErr fireNotifier(const std::string& type, void* data = nullptr);
    // Queues a message the host raises on its own (a menu command, a tool event, a timer tick...):
    // the record, which begins with a PluginMessage, is copied and its header filled on delivery.
    template <class Record>
    void postRecord(const char* caller, const char* selector, const Record& record, MessageDelivery delivery = {})
    {
        const char* bytes = reinterpret_cast<const char*>(&record);
        postMessage(caller, selector, std::vector<char>(bytes, bytes + sizeof(Record)), std::move(delivery));
    }
    void postMessage(const std::string& caller, const std::string& selector, std::vector<char> record,
                     MessageDelivery delivery = {});

    // Suites. A granted table replaces the "not implemented" one of its name and version.
    template <class Suite>
    void grantSuite(const char* name, int32_t version, const Suite* table)
    {
        grantTable(name, version, table, sizeof(Suite));
    }
    // An untyped table: only for suites sdk/ does not declare.
    void grantSuite(const char* name, int32_t version, const void* table) { grantTable(name, version, table, 0); }
    std::vector<GrantedSuite> grantedSuites() const;
    const void* findSuite(const std::string& name, int32_t version) const;
    int heldCount(const std::string& name) const;
    // Every successful acquisition so far: name and version.
    std::vector<std::pair<std::string, int32_t>> acquisitions() const;
    int totalHeld() const;
    // Every successful release so far, and every release of a suite that was not held (refused).
    std::vector<std::pair<std::string, int32_t>> releases() const;
    std::vector<std::pair<std::string, int32_t>> refusedReleases() const;
    // Makes the nth acquisition (or release) from now fail with `error`; 1 is the next one.
    void failAcquisition(int nth, ASErr error);
    void failRelease(int nth, ASErr error);
    // Makes every call of a suite function answer `error` until cleared; kNoErr lets calls run
    // again. A function that answers a value answers its failure value instead (null, false, zero),
    // and one that answers nothing does nothing. A suite and function that no host function enters
    // with are refused with std::invalid_argument: such an injection would never fire.
    void injectError(const std::string& suite, const std::string& function, ASErr error);
    // Makes only the nth call of the function from now on (1: the next one) fail so, once; the
    // calls before and after it run. Refused as injectError refuses, and for an nth below 1.
    void injectErrorOnCall(const std::string& suite, const std::string& function, int nth, ASErr error);
    void clearInjectedErrors();
    // Every implemented suite function starts here: records the call, answers an injected error.
    ASErr enter(const char* suite, const char* function, std::vector<std::string> arguments = {});
    // Benchmarks turn the call records off, so that what they time is the plug-in's work.
    void setRecordingCalls(bool recording);
    bool recordingCalls() const { return recordingCalls_; }

    // What tests read. The calls, oldest first: every per-family record is a view over these.
    std::vector<CallRecord> calls() const;
    // The calls of one function, oldest first.
    std::vector<CallRecord> calls(const std::string& suite, const std::string& function) const;
    // The calls recorded since the mark, an earlier answer of callMark().
    std::vector<CallRecord> callsSince(size_t mark) const;
    size_t callMark() const;
    int callCount(const std::string& suite, const std::string& function) const;
    std::vector<Alert> alerts() const;
    std::vector<RegisteredNotifier> notifiers() const;
    std::string pluginName() const;
    int contextPushes() const;
    int contextPops() const;
    int heldAccessRefs() const;
    std::vector<int> cursors() const;
    void setMenuUpdateFlags(int32_t inArtwork, int32_t isSelected, int32_t isTrue);

    // Windows stand-ins, settable by tests.
    void setAsyncKeyState(int virtualKey, int16_t state);
    int16_t asyncKeyState(int virtualKey) const;
    void setPerformanceCounter(int64_t counter);  // a fixed value instead of the clock
    void setPerformanceFrequency(int64_t frequency);
    int64_t performanceCounter() const;
    int64_t performanceFrequency() const;

    // The registry, as paths under HKEY_LOCAL_MACHINE with backslashes. A key exists once it or a
    // key below it was given a value or created.
    void createRegistryKey(const std::string& key);
    void setRegistryValue(const std::string& key, const std::string& name, DWORD type, const std::string& data);
    // A REG_SZ value whose data holds the text and its terminating NUL.
    void setRegistryString(const std::string& key, const std::string& name, const std::string& value);
    void removeRegistryValue(const std::string& key, const std::string& name);
    void clearRegistry();
    // "Software\JavaSoft\Java Runtime Environment" naming one version whose "JavaHome" is javaHome.
    void fillJavaRegistry(const std::string& javaHome);
    int registryKeysOpened() const;
    int registryKeysOpenNow() const;
    std::vector<std::string> loadedLibraries() const;

    // Used by the Windows stand-ins.
    LONG openRegistryKey(HKEY parent, const char* subKey, HKEY* result);
    LONG queryRegistryValue(HKEY key, const char* name, DWORD* type, BYTE* data, DWORD* size);
    LONG closeRegistryKey(HKEY key);
    HMODULE loadLibrary(const char* path);
    FARPROC procAddress(HMODULE module, const char* name);

    // Dictionary keys: equal texts give equal keys.
    AIDictKey dictionaryKey(const char* text);
    std::string dictionaryKeyText(AIDictKey key) const;

    // Used by the suite implementations.
    std::recursive_mutex& mutex() { return mutex_; }
    void recordAlert(Alert::Kind kind, const char* text);
    void recordCursor(int cursorId);
    SPErr acquireSuite(const char* name, int32_t version, const void** suite);
    SPErr releaseSuite(const char* name, int32_t version);
    ASErr pluginFileSpec(SPPluginRef plugin, PlatformFileSpec* file);
    ASErr setPluginName(SPPluginRef plugin, const char* name);
    ASErr acquireAccess(SPPluginRef plugin, SPAccessRef* access);
    ASErr releaseAccess(SPAccessRef access);
    ASErr addNotifier(SPPluginRef plugin, const char* name, const char* type, AINotifierHandle* notifier);
    ASErr pushContext(SPPluginRef plugin, AIAppContextHandle* saved);
    ASErr popContext(AIAppContextHandle saved);
    void menuUpdateFlags(int32_t* inArtwork, int32_t* isSelected, int32_t* isTrue) const;

private:
    Host();
    void registerSuites();
    void grantTable(const char* name, int32_t version, const void* table, size_t size);
    // Throws for a function no one enters with.
    static void checkHostFunction(const std::string& suite, const std::string& function);
    bool isPlugin(SPPluginRef plugin) const;
    ASErr deliverNotification(const std::string& type, void* data);

    mutable std::recursive_mutex mutex_;
    SPBasicSuite basicSuite_;
    std::unique_ptr<PluginModule> plugin_;
    uint32_t pluginId_ = 0;
    std::string pluginPath_;
    bool adopted_ = false;
    std::string pluginName_;
    void* globals_ = nullptr;
    int messageDepth_ = 0;

    std::map<std::pair<std::string, int32_t>, const void*> suites_;
    std::map<std::pair<std::string, int32_t>, size_t> tableSizes_;
    std::map<std::string, int> held_;
    std::vector<std::pair<std::string, int32_t>> acquisitions_;
    std::vector<std::pair<std::string, int32_t>> releases_;
    std::vector<std::pair<std::string, int32_t>> refusedReleases_;
    int acquisitionsUntilFailure_ = 0;
    ASErr acquisitionFailure_ = kNoErr;
    int releasesUntilFailure_ = 0;
    ASErr releaseFailure_ = kNoErr;
    // On every call, and on the nth call from when each was asked for (the count left, the error).
    std::map<std::pair<std::string, std::string>, ASErr> injected_;
    std::map<std::pair<std::string, std::string>, std::vector<std::pair<int, ASErr>>> injectedOnCall_;

    std::vector<CallRecord> calls_;
    std::atomic<bool> recordingCalls_{true};
    std::vector<Alert> alerts_;
    std::vector<RegisteredNotifier> notifiers_;
    std::set<uint32_t> accessRefs_;
    std::vector<uint32_t> contextStack_;
    int contextPushes_ = 0;
    int contextPops_ = 0;
    std::vector<int> cursors_;
    int32_t menuUpdateFlags_[3] = {0, 0, 0};

    // A queued notification (a type) or a queued message (a caller, a selector and a record).
    struct PendingEvent {
        std::string type;
        void* data = nullptr;
        std::string caller;
        std::string selector;
        std::vector<char> record;
        MessageDelivery delivery;
    };
    std::deque<PendingEvent> pending_;

    struct RegistryValue {
        DWORD type;
        std::string data;
    };
    std::map<std::string, std::map<std::string, RegistryValue>> registry_;
    std::map<uint32_t, std::string> openRegistryKeys_;
    int registryKeysOpened_ = 0;
    std::map<uint32_t, void*> libraries_;
    std::vector<std::string> libraryPaths_;
    std::map<std::string, uint32_t> dictionaryKeys_;

    int16_t keyStates_[256] = {};
    bool counterFixed_ = false;
    int64_t fixedCounter_ = 0;
    int64_t frequency_ = 1000000000;
};

}  // namespace qmhost
