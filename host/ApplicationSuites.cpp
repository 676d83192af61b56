// The suites of the application's own services: the user suite's progress bar and launching, URLs,
// the runtime's version, timers and file paths.
#include <cstring>
#include <fstream>
#include <map>

#include "host/ApplicationModel.h"
#include "host/SuiteGrants.h"
#include "host/SuiteSupport.h"
#include "host/UnicodeStringSuite.h"
#include "sdk/AIMessages.h"
#include "sdk/AISuites.h"
#include "sdk/HostFilePath.h"
#include "sdk/HostUnicodeString.h"

namespace qmhost {

namespace {

// The single state behind every suite function and accessor here. The lists of URLs, launched
// files and timers only grow, so an entry keeps its position once added.
struct ApplicationModel {
    ProgressState progress;
    std::vector<std::string> urls;
    std::vector<std::string> files;
    // Major, minor and revision in that order, which is the order the three runtime getters index
    // it by.
    int32_t version[3] = {14, 0, 2};
    std::vector<HostTimer> timers;
    // Keyed by handle id. Being in this map is what makes a file path handle live: creating one
    // adds an entry and disposing erases it.
    std::map<uint32_t, std::string> filePaths;
    // The owner id given to timers from addForeignTimer. postTimerTicks compares owners with the
    // plug-in's id and so passes these timers over.
    uint32_t foreignPlugin = newHandleId();
};

// The model is built on the first call, so code that runs during static initialization elsewhere
// can use it too.
ApplicationModel& application()
{
    static ApplicationModel model;
    return model;
}

// Declared early because timerAdd needs it. The definition is in the second unnamed namespace
// below, which is the same namespace within this translation unit.
uint32_t addTimer(uint32_t owner, const std::string& name, int32_t period);

// Finds timers of any owner. The pointer goes into the vector and is good only until the next
// addTimer, whose push_back may move the elements.
HostTimer* findTimer(AITimerHandle timer)
{
    for (HostTimer& candidate : application().timers)
        if (candidate.id == id(timer)) return &candidate;
    return nullptr;
}

ASErr userPathToFileSpec(const char* path, PlatformFileSpec* file)
{
    QM_ENTER(AIUser, PathToFileSpec, path, file);
    // Cleared before the length check, so a path that is too long leaves the caller with an empty
    // spec and not with old contents.
    std::memset(file, 0, sizeof(*file));
    size_t length = std::strlen(path);
    // The terminator needs a place as well: with a field of N bytes, a path of N - 1 bytes fits
    // and one of N bytes is refused.
    if (length >= sizeof(file->path)) return kPathTooLongErr;
    std::memcpy(file->path, path, length + 1);
    return kNoErr;
}

// Replaces the text only; it does not count as an update.
ASErr userSetProgressText(AIUnicodeStringRef text)
{
    QM_ENTER(AIUser, SetProgressText, text);
    application().progress.text = unicodeStringText(text);
    return kNoErr;
}

// Stores both numbers as given, without clamping, and counts the call so that a test can tell how
// often the bar was moved.
ASErr userUpdateProgress(int32_t current, int32_t maximum)
{
    QM_ENTER(AIUser, UpdateProgress, current, maximum);
    ProgressState& progress = application().progress;
    progress.current = current;
    progress.maximum = maximum;
    ++progress.updates;
    return kNoErr;
}

// Reading the flag does not clear it: the answer stays the same until requestCancel changes it.
ASBoolean userCancelled()
{
    QM_ENTER_VALUE(AIUser, Cancelled, false);
    return application().progress.cancelRequested;
}

// Counts the call and leaves the text and numbers alone, so the last state can still be read after
// closing.
ASErr userCloseProgress()
{
    QM_ENTER(AIUser, CloseProgress);
    ++application().progress.closes;
    return kNoErr;
}

// Launches nothing: it records the path for launchedFiles. The second argument is ignored.
ASErr userLaunchApp(AIFilePathRef file, ASBoolean)
{
    QM_ENTER(AIUser, LaunchApp, file);
    auto path = application().filePaths.find(id(file));
    if (path == application().filePaths.end()) return kBadHandleErr;
    // The temporary stream tests whether the file can be opened for reading and closes again at
    // once. A file that cannot be opened is not recorded.
    if (!std::ifstream(path->second)) return kNoSuchEntryErr;
    application().files.push_back(path->second);
    return kNoErr;
}

// Records the URL as given and opens nothing. Repeated URLs are kept, in call order.
ASErr urlOpenURL(const char* url)
{
    QM_ENTER(AIURL, OpenURL, url);
    application().urls.push_back(url);
    return kNoErr;
}

int32_t runtimeMajor()
{
    QM_ENTER_VALUE(AIRuntime, GetAppMajorVersion, 0);
    return application().version[0];
}

int32_t runtimeMinor()
{
    QM_ENTER_VALUE(AIRuntime, GetAppMinorVersion, 0);
    return application().version[1];
}

int32_t runtimeRevision()
{
    QM_ENTER_VALUE(AIRuntime, GetAppRevisionVersion, 0);
    return application().version[2];
}

// Takes only the plug-in's own reference; timers of other owners come in through addForeignTimer.
// A null name becomes an empty one.
ASErr timerAdd(SPPluginRef self, const char* name, int32_t period, AITimerHandle* timer)
{
    QM_ENTER(AITimer, AddTimer, self, name, period, timer);
    if (id(self) != id(Host::instance().pluginRef())) return kBadHandleErr;
    // As the host adds them: running.
    *timer = handleFromId<AITimerHandle>(addTimer(id(self), name ? name : "", period));
    return kNoErr;
}

// Pauses or resumes without removing: an inactive timer is still counted and indexed but gets no
// ticks from postTimerTicks.
ASErr timerSetActive(AITimerHandle timer, ASBoolean active)
{
    QM_ENTER(AITimer, SetTimerActive, timer, active);
    HostTimer* target = findTimer(timer);
    if (!target) return kBadHandleErr;
    target->active = active != 0;
    return kNoErr;
}

// The period is only stored and reported. postTimerTicks ticks a timer whatever its period.
ASErr timerSetPeriod(AITimerHandle timer, int32_t period)
{
    QM_ENTER(AITimer, SetTimerPeriod, timer, period);
    HostTimer* target = findTimer(timer);
    if (!target) return kBadHandleErr;
    target->period = period;
    return kNoErr;
}

// Counts timers of all owners, active or not, so it gives the bound for the index of timerGetNth.
ASErr timerCount(int32_t* count)
{
    QM_ENTER(AITimer, CountTimers, count);
    *count = static_cast<int32_t>(application().timers.size());
    return kNoErr;
}

ASErr timerGetNth(int32_t index, AITimerHandle* timer)
{
    QM_ENTER(AITimer, GetNthTimer, index, timer);
    // Indexes start at zero: with three timers, 0 to 2 are accepted and 3 is refused.
    if (index < 0 || static_cast<size_t>(index) >= application().timers.size()) return kBadParameterHostErr;
    *timer = handleFromId<AITimerHandle>(application().timers[index].id);
    return kNoErr;
}

// Hands the owner id back as a plug-in reference, by which a caller walking all timers can tell
// its own from foreign ones.
ASErr timerGetPlugin(AITimerHandle timer, SPPluginRef* plugin)
{
    QM_ENTER(AITimer, GetTimerPlugin, timer, plugin);
    HostTimer* target = findTimer(timer);
    if (!target) return kBadHandleErr;
    *plugin = handleFromId<SPPluginRef>(target->owner);
    return kNoErr;
}

ASErr filePathNew(const PlatformFileSpec* file, AIFilePathRef* path)
{
    QM_ENTER(AIFilePath, NewFromPlatformSpec, file, path);
    uint32_t made = newHandleId();
    // strnlen stops at the end of the field, so a path that fills it without a terminator is not
    // read past. Each call makes a new handle, even for a location that already has one.
    application().filePaths[made] = std::string(file->path, strnlen(file->path, sizeof(file->path)));
    *path = handleFromId<AIFilePathRef>(made);
    return kNoErr;
}

ASErr filePathDispose(AIFilePathRef path)
{
    QM_ENTER(AIFilePath, Dispose, path);
    // erase returns how many entries went, so disposing of the same handle twice gives
    // kBadHandleErr the second time.
    return application().filePaths.erase(id(path)) ? kNoErr : kBadHandleErr;
}

// The suite tables have static storage because grantApplicationSuites hands out their addresses.
// An entry left out of the initializer would be a null function pointer.
const AIUserSuite kUserSuite = {
    .PathToFileSpec = userPathToFileSpec,
    .SetProgressText = userSetProgressText,
    .UpdateProgress = userUpdateProgress,
    .Cancelled = userCancelled,
    .CloseProgress = userCloseProgress,
    .LaunchApp = userLaunchApp,
};
const AIURLSuite kURLSuite = {
    .OpenURL = urlOpenURL,
};
const AIRuntimeSuite kRuntimeSuite = {
    .GetAppMajorVersion = runtimeMajor,
    .GetAppMinorVersion = runtimeMinor,
    .GetAppRevisionVersion = runtimeRevision,
};
const AITimerSuite kTimerSuite = {
    .AddTimer = timerAdd,
    .SetTimerActive = timerSetActive,
    .SetTimerPeriod = timerSetPeriod,
    .CountTimers = timerCount,
    .GetNthTimer = timerGetNth,
    .GetTimerPlugin = timerGetPlugin,
};
ASErr filePathGetPlatformSpec(AIFilePathRef path, PlatformFileSpec* file)
{
    QM_ENTER(AIFilePath, GetPlatformSpec, path, file);
    auto found = application().filePaths.find(id(path));
    if (found == application().filePaths.end()) return kBadHandleErr;
    // Checked before anything is written, so on this error the caller's spec stays as it was.
    if (found->second.size() >= sizeof(file->path)) return kPathTooLongErr;
    // The zeros also end the string, since the copy below brings only the characters and no
    // terminator.
    std::memset(file->path, 0, sizeof(file->path));
    std::memcpy(file->path, found->second.data(), found->second.size());
    return kNoErr;
}

constexpr char kFileURLScheme[] = "file://";

ASErr filePathNewFromUnicodeString(AIUnicodeStringRef text, ASBoolean platformPath, AIFilePathRef* path)
{
    QM_ENTER(AIFilePath, NewFromUnicodeString, text, platformPath, path);
    std::string location = utf8FromUtf16(unicodeStringText(text));
    if (!platformPath) {
        // compare stops at the end of a shorter text, which then counts as different, so a text
        // shorter than the scheme is refused too.
        if (location.compare(0, std::strlen(kFileURLScheme), kFileURLScheme) != 0) return kBadParameterHostErr;
        location.erase(0, std::strlen(kFileURLScheme));
    }
    // Catches an empty text as well as a URL that is nothing but the scheme.
    if (location.empty()) return kBadParameterHostErr;
    uint32_t made = newHandleId();
    application().filePaths[made] = location;
    *path = handleFromId<AIFilePathRef>(made);
    return kNoErr;
}

const AIFilePathSuite kFilePathSuite = {
    .NewFromPlatformSpec = filePathNew,
    .Dispose = filePathDispose,
    .GetPlatformSpec = filePathGetPlatformSpec,
    .NewFromUnicodeString = filePathNewFromUnicodeString,
};

}  // namespace

// The pointer goes into a map node, which stays in place while other paths come and go. It is
// valid until this path is disposed of.
const std::string* filePathOf(uint32_t path)
{
    SuiteLock lock(Host::instance().mutex());
    auto found = application().filePaths.find(path);
    return found == application().filePaths.end() ? nullptr : &found->second;
}

// Changes the location in place, so the handle keeps its id and later suite calls with it see the
// new location.
bool setFilePathOf(uint32_t path, const std::string& location)
{
    SuiteLock lock(Host::instance().mutex());
    auto found = application().filePaths.find(path);
    if (found == application().filePaths.end()) return false;
    found->second = location;
    return true;
}

// Returns a copy taken under the lock; later calls of the plug-in do not change it.
ProgressState progress()
{
    SuiteLock lock(Host::instance().mutex());
    return application().progress;
}

void requestCancel(bool cancel)
{
    SuiteLock lock(Host::instance().mutex());
    application().progress.cancelRequested = cancel;
}

std::vector<std::string> openedURLs()
{
    SuiteLock lock(Host::instance().mutex());
    return application().urls;
}

std::vector<std::string> launchedFiles()
{
    SuiteLock lock(Host::instance().mutex());
    return application().files;
}

// All three parts change under one lock, so other holders of the lock do not meet a half-set
// version.
void setApplicationVersion(int32_t major, int32_t minor, int32_t revision)
{
    SuiteLock lock(Host::instance().mutex());
    application().version[0] = major;
    application().version[1] = minor;
    application().version[2] = revision;
}

std::vector<HostTimer> timers()
{
    SuiteLock lock(Host::instance().mutex());
    return application().timers;
}

namespace {

// The one place where timers are made, for the suite and for tests. New timers start active and go
// to the end, which keeps the order that timerGetNth indexes.
uint32_t addTimer(uint32_t owner, const std::string& name, int32_t period)
{
    SuiteLock lock(Host::instance().mutex());
    HostTimer added;
    added.id = newHandleId();
    added.owner = owner;
    added.name = name;
    added.period = period;
    added.active = true;
    application().timers.push_back(added);
    return added.id;
}

}  // namespace

uint32_t addForeignTimer(const std::string& name, int32_t period)
{
    return addTimer(application().foreignPlugin, name, period);
}

// Goes straight to addTimer and not through the suite's AddTimer, so it makes no suite call on the
// plug-in's behalf.
uint32_t addPluginTimer(const std::string& name, int32_t period)
{
    return addTimer(id(Host::instance().pluginRef()), name, period);
}

int postTimerTicks()
{
    // The timers to tick are copied under the lock and posted after it is released, so the loop
    // below does not depend on the shared list staying unchanged.
    std::vector<HostTimer> ticking;
    {
        SuiteLock lock(Host::instance().mutex());
        for (const HostTimer& timer : application().timers)
            if (timer.active && timer.owner == id(Host::instance().pluginRef())) ticking.push_back(timer);
    }
    for (const HostTimer& timer : ticking) {
        AITimerMessage tick{};
        tick.timer = handleFromId<AITimerHandle>(timer.id);
        Host::instance().postRecord(kAITimerCaller, kAIGoSelector, tick);
    }
    // The number of ticks queued: two active timers of the plug-in, one paused and one foreign
    // give 2.
    return static_cast<int>(ticking.size());
}

// Name, version and table must belong together on each line, as the host receives them as one
// grant.
void grantApplicationSuites(Host& host)
{
    host.grantSuite(kAIUserSuite, kAIUserSuiteVersion, &kUserSuite);
    host.grantSuite(kAIURLSuite, kAIURLSuiteVersion, &kURLSuite);
    host.grantSuite(kAIRuntimeSuite, kAIRuntimeSuiteVersion, &kRuntimeSuite);
    host.grantSuite(kAITimerSuite, kAITimerSuiteVersion, &kTimerSuite);
    host.grantSuite(kAIFilePathSuite, kAIFilePathSuiteVersion, &kFilePathSuite);
}

}  // namespace qmhost
