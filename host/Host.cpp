/*
 * Keeps the host's state in one process-wide object and mediates between it and the plug-in. Suite
 * functions pass through `enter`, which applies injected failures and logs the call; what they did
 * is read back through accessors that return copies. Messages go the other way: posted events wait
 * in `pending_` until `runPendingEvents` hands them to `sendRecord`, which fills the header and
 * calls the module. State is guarded by one recursive mutex, so a method holding it may call
 * another that takes it. Handle ids and the function registry sit outside the object, each with
 * its own mutex.
 */
#include "host/Host.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "host/HostErrors.h"
#include "host/HostHandles.h"
#include "host/SuiteSupport.h"
#include "sdk/SPBasic.h"

namespace qmhost {

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

// The suite table holds plain function pointers, so these free functions forward to the single
// host.
SPErr basicAcquireSuite(const char* name, int32_t version, const void** suite)
{
    return Host::instance().acquireSuite(name, version, suite);
}

SPErr basicReleaseSuite(const char* name, int32_t version) { return Host::instance().releaseSuite(name, version); }

ASBoolean basicIsEqual(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

// Fails when the path and its terminating NUL do not both fit; the spec is then left zeroed, not
// filled with a truncated path.
bool copyPath(const std::string& path, PlatformFileSpec* file)
{
    std::memset(file, 0, sizeof(*file));
    if (path.size() >= sizeof(file->path)) return false;
    std::memcpy(file->path, path.c_str(), path.size() + 1);
    return true;
}

// Being function-local, the mutex is built on first use, so ids can be drawn even during static
// initialisation.
std::mutex& handleIdMutex()
{
    static std::mutex idMutex;
    return idMutex;
}

// A base at this limit still leaves 0x0FFFFFFF ids, about 268 million, before the 32-bit counter
// would wrap to 0.
constexpr unsigned long kLastHandleIdBase = 0xF0000000ul;

// A base may come from the environment, so that a whole run can use low ids for comparison.
uint32_t initialHandleIdBase()
{
    const char* text = std::getenv(kHandleIdBaseVariable);
    if (!text || !*text) return kDefaultHandleIdBase;
    char* end = nullptr;
    // Base 0 lets the text be decimal, octal or hex: "0x1000" gives 4096, so the first id is 4097.
    // Trailing characters, as in "12abc", or a number too large select the default.
    unsigned long base = std::strtoul(text, &end, 0);
    // Room is left above the base for every id a run hands out.
    return *end == '\0' && base <= kLastHandleIdBase ? static_cast<uint32_t>(base) : kDefaultHandleIdBase;
}

uint32_t& lastHandleId()
{
    static uint32_t lastId = initialHandleIdBase();
    return lastId;
}

}  // namespace

// Increments before returning, so the base itself is not handed out. One counter serves plug-in,
// notifier, access and context handles, which keeps an id of one kind from equalling one of
// another.
uint32_t newHandleId()
{
    std::lock_guard<std::mutex> lock(handleIdMutex());
    return ++lastHandleId();
}

// The base can only stay or move up, since lowering it would hand out ids already in use. After id
// 4100, a base of 4099 is refused and 5000 makes the next id 5001.
bool setHandleIdBase(uint32_t base)
{
    std::lock_guard<std::mutex> lock(handleIdMutex());
    if (base < lastHandleId()) return false;
    lastHandleId() = base;
    return true;
}

namespace {

using FunctionName = std::pair<std::string, std::string>;

// Filled while the host library loads, before any Host exists.
std::set<FunctionName>& functionNames()
{
    static std::set<FunctionName> names;
    return names;
}

std::mutex& functionNamesMutex()
{
    static std::mutex namesMutex;
    return namesMutex;
}

}  // namespace

// Registering a pair twice leaves one entry. The constant result allows a call from the
// initialiser of a static variable.
bool registerHostFunction(const char* suite, const char* function)
{
    std::lock_guard<std::mutex> lock(functionNamesMutex());
    functionNames().insert({suite, function});
    return true;
}

bool isHostFunction(const std::string& suite, const std::string& function)
{
    std::lock_guard<std::mutex> lock(functionNamesMutex());
    return functionNames().count({suite, function}) > 0;
}

std::vector<std::pair<std::string, std::string>> hostFunctions()
{
    std::lock_guard<std::mutex> lock(functionNamesMutex());
    return std::vector<FunctionName>(functionNames().begin(), functionNames().end());
}

// The first call constructs the host. Nothing the constructor runs may call `instance()`, because
// re-entering the initialisation of a static is undefined behaviour.
Host& Host::instance()
{
    static Host host;
    return host;
}

Host::Host()
    : basicSuite_{.AcquireSuite = basicAcquireSuite, .ReleaseSuite = basicReleaseSuite, .IsEqual = basicIsEqual}
{
    registerSuites();
}

// A successful load draws a new id, so plug-in references from an earlier load stop matching.
// `plugin_` is assigned before the check, so a failed load also drops the module held before.
bool Host::loadPlugin(const std::string& path, std::string* error)
{
    Lock lock(mutex_);
    plugin_ = PluginModule::load(path, error);
    if (!plugin_) return false;
    pluginId_ = newHandleId();
    pluginPath_ = path;
    adopted_ = false;
    return true;
}

// When the library refuses to go, `plugin_` stays and messages can still be sent. After success
// `sendRecord` answers kBadParameterHostErr until another load.
bool Host::freePluginLibrary(std::string* error)
{
    Lock lock(mutex_);
    if (!plugin_) {
        *error = "no plug-in is loaded";
        return false;
    }
    if (!plugin_->freeLibrary(error)) return false;
    plugin_.reset();
    return true;
}

// Gives the plug-in an id, so suite calls that check a plug-in reference accept it, but sets no
// module: messages still need `loadPlugin`.
void Host::adoptPlugin(const std::string& path)
{
    Lock lock(mutex_);
    pluginId_ = newHandleId();
    pluginPath_ = path;
    adopted_ = true;
}

bool Host::pluginResource(const char (&type)[5], int32_t id, std::vector<char>* data) const
{
    static constexpr char kThisProgram[] = "/proc/self/exe";
    std::string library;
    {
        // Only the choice of file needs the lock; the resource is read after it is released.
        Lock lock(mutex_);
        if (!pluginId_) return false;
        library = adopted_ ? kThisProgram : pluginPath_;
    }
    return readPluginResource(library, type, id, data);
}

SPPluginRef Host::pluginRef() const { return handleFromId<SPPluginRef>(pluginId_); }

// The test against 0 keeps a handle with id 0 from passing as the plug-in before one is loaded or
// adopted.
bool Host::isPlugin(SPPluginRef plugin) const { return pluginId_ != 0 && idFromHandle(plugin) == pluginId_; }

ASErr Host::send(const char* caller, const char* selector)
{
    PluginMessage message;
    return sendRecord(caller, selector, &message);
}

// Takes no lock itself, so suite calls the plug-in makes from other threads meanwhile are not held
// up. The record must stay valid until the call returns.
ASErr Host::sendRecord(const char* caller, const char* selector, PluginMessage* message)
{
    if (!plugin_) return kBadParameterHostErr;
    message->checkWord = 0;
    message->self = pluginRef();
    message->globals = globals_;
    message->basic = &basicSuite_;
    // A depth above 0 makes `runPendingEvents` return at once, so a suite call made inside this
    // message cannot start delivering another.
    ++messageDepth_;
    ASErr result = plugin_->call(caller, selector, message);
    --messageDepth_;
    // The plug-in may have stored a new globals pointer in the record; keeping it here passes it
    // on in the next message.
    globals_ = message->globals;
    return result;
}

// Only the pointer is queued, so `data` must stay valid until delivery. The caller is left empty,
// which is how the queue tells a notification from a message.
void Host::postNotifier(const std::string& type, void* data)
{
    Lock lock(mutex_);
    PendingEvent event;
    event.type = type;
    event.data = data;
    pending_.push_back(std::move(event));
}

// `caller` must not be empty, or the event would be delivered as a notification. The record must
// be at least as large as the PluginMessage it begins with.
void Host::postMessage(const std::string& caller, const std::string& selector, std::vector<char> record,
                       MessageDelivery delivery)
{
    Lock lock(mutex_);
    PendingEvent event;
    event.caller = caller;
    event.selector = selector;
    event.record = std::move(record);
    event.delivery = std::move(delivery);
    pending_.push_back(std::move(event));
}

std::vector<ASErr> Host::runPendingEvents()
{
    std::vector<ASErr> results;
    // Events raised while a message is being handled wait for the host's loop.
    if (messageDepth_ > 0) return results;
    for (;;) {
        PendingEvent next;
        {
            // The lock covers only taking the event out, so handlers run without it and may post
            // more. Those join the back of the queue and are delivered by this same loop.
            Lock lock(mutex_);
            if (pending_.empty()) break;
            next = std::move(pending_.front());
            pending_.pop_front();
        }
        if (next.caller.empty()) {
            results.push_back(deliverNotification(next.type, next.data));
        } else {
            auto* message = reinterpret_cast<PluginMessage*>(next.record.data());
            // Runs before `sendRecord` fills the header, so whatever it writes to `checkWord`,
            // `self`, `globals` or `basic` is overwritten. The pointers it sets elsewhere reach
            // the plug-in.
            if (next.delivery.prepare) next.delivery.prepare(message);
            ASErr answer = sendRecord(next.caller.c_str(), next.selector.c_str(), message);
            if (next.delivery.answered) next.delivery.answered(message, answer);
            results.push_back(answer);
        }
    }
    return results;
}

// Events already waiting are delivered first: with two queued, this one is third. The answer is
// that of the last event delivered. Called while a message is being handled, it only queues and
// returns kNoErr.
ASErr Host::fireNotifier(const std::string& type, void* data)
{
    postNotifier(type, data);
    std::vector<ASErr> results = runPendingEvents();
    return results.empty() ? kNoErr : results.back();
}

ASErr Host::deliverNotification(const std::string& type, void* data)
{
    // Works on copies, because a listener may call `addNotifier` during its message and reallocate
    // `notifiers_`. The listeners are thus those registered when delivery began.
    std::vector<RegisteredNotifier> listeners;
    {
        Lock lock(mutex_);
        for (const RegisteredNotifier& notifier : notifiers_)
            if (notifier.type == type) listeners.push_back(notifier);
    }
    ASErr result = kNoErr;
    for (const RegisteredNotifier& notifier : listeners) {
        NotifierMessage message;
        message.notifier = handleFromId<AINotifierHandle>(notifier.id);
        // Points into the local copy, so the text lasts only as long as this delivery.
        message.type = notifier.type.c_str();
        message.notifyData = data;
        // Each answer replaces the one before: if the first listener fails and the second
        // succeeds, the result is kNoErr.
        result = sendRecord(kAINotifierCaller, kAINotifySelector, &message.d);
    }
    return result;
}

// Both maps are written under the same key, so a replaced table never keeps its predecessor's
// size.
void Host::grantTable(const char* name, int32_t version, const void* table, size_t size)
{
    Lock lock(mutex_);
    suites_[{name, version}] = table;
    tableSizes_[{name, version}] = size;
}

std::vector<GrantedSuite> Host::grantedSuites() const
{
    Lock lock(mutex_);
    std::vector<GrantedSuite> granted;
    for (const auto& entry : suites_) {
        auto size = tableSizes_.find(entry.first);
        granted.push_back({entry.first.first, entry.first.second, entry.second, size == tableSizes_.end() ? 0 : size->second});
    }
    return granted;
}

// A plain look-up: it neither counts as an acquisition nor appears in the call log.
const void* Host::findSuite(const std::string& name, int32_t version) const
{
    Lock lock(mutex_);
    auto found = suites_.find({name, version});
    return found == suites_.end() ? nullptr : found->second;
}

// Holds are counted per name across versions: acquiring versions 1 and 2 of a suite gives 2.
int Host::heldCount(const std::string& name) const
{
    Lock lock(mutex_);
    auto found = held_.find(name);
    return found == held_.end() ? 0 : found->second;
}

std::vector<std::pair<std::string, int32_t>> Host::acquisitions() const
{
    Lock lock(mutex_);
    return acquisitions_;
}

std::vector<std::pair<std::string, int32_t>> Host::releases() const
{
    Lock lock(mutex_);
    return releases_;
}

std::vector<std::pair<std::string, int32_t>> Host::refusedReleases() const
{
    Lock lock(mutex_);
    return refusedReleases_;
}

int Host::totalHeld() const
{
    Lock lock(mutex_);
    int total = 0;
    for (const auto& entry : held_) total += entry.second;
    return total;
}

// A new request replaces the pending one, and 0 or less cancels it. With 2, the next acquisition
// lowers the count to 1 and goes on; the one after reaches 0 and fails.
void Host::failAcquisition(int nth, ASErr error)
{
    Lock lock(mutex_);
    acquisitionsUntilFailure_ = nth;
    acquisitionFailure_ = error;
}

void Host::failRelease(int nth, ASErr error)
{
    Lock lock(mutex_);
    releasesUntilFailure_ = nth;
    releaseFailure_ = error;
}

void Host::checkHostFunction(const std::string& suite, const std::string& function)
{
    if (!isHostFunction(suite, function))
        throw std::invalid_argument("the host has no function \"" + function + "\" in \"" + suite + "\" to fail");
}

void Host::injectError(const std::string& suite, const std::string& function, ASErr error)
{
    checkHostFunction(suite, function);
    Lock lock(mutex_);
    injected_[{suite, function}] = error;
}

// Requests add up, each counting from when it was made: asking for 1 and 3 together fails the
// first and third calls and lets the second run.
void Host::injectErrorOnCall(const std::string& suite, const std::string& function, int nth, ASErr error)
{
    checkHostFunction(suite, function);
    if (nth < 1) throw std::invalid_argument("calls are counted from 1");
    Lock lock(mutex_);
    injectedOnCall_[{suite, function}].push_back({nth, error});
}

void Host::clearInjectedErrors()
{
    Lock lock(mutex_);
    injected_.clear();
    injectedOnCall_.clear();
}

// Failure counts advance even when recording is off. A counted error that falls due takes
// precedence over the standing one from `injectError`.
ASErr Host::enter(const char* suite, const char* function, std::vector<std::string> arguments)
{
    Lock lock(mutex_);
    ASErr answer = kNoErr;
    if (!injected_.empty() || !injectedOnCall_.empty()) {
        FunctionName name(suite, function);
        auto always = injected_.find(name);
        if (always != injected_.end()) answer = always->second;
        auto counted = injectedOnCall_.find(name);
        if (counted != injectedOnCall_.end()) {
            auto& pending = counted->second;
            // Every pending count drops on each call, whether or not another one fires. From
            // counts 1 and 3, the first call leaves 0 and 2: the first answers and is erased, the
            // second waits for two more calls.
            for (auto& entry : pending)
                if (--entry.first == 0 && entry.second) answer = entry.second;
            pending.erase(std::remove_if(pending.begin(), pending.end(), [](const auto& entry) { return entry.first <= 0; }),
                          pending.end());
            if (pending.empty()) injectedOnCall_.erase(counted);
        }
    }
    if (recordingCalls_) {
        CallRecord call{suite, function, std::this_thread::get_id(), std::move(arguments)};
        call.injected = answer != kNoErr;
        calls_.push_back(std::move(call));
    }
    return answer;
}

void Host::setRecordingCalls(bool recording)
{
    Lock lock(mutex_);
    recordingCalls_ = recording;
}

SPErr Host::acquireSuite(const char* name, int32_t version, const void** suite)
{
    QM_ENTER(SPBasic, AcquireSuite, name, version, suite);
    // The countdown comes before the look-up, so acquiring an unknown suite uses up a count too. A
    // failure here leaves `*suite` unwritten and the hold count unchanged.
    if (acquisitionsUntilFailure_ > 0 && --acquisitionsUntilFailure_ == 0) return acquisitionFailure_;
    auto found = suites_.find({name, version});
    if (found == suites_.end()) return kSuiteNotFoundErr;
    *suite = found->second;
    ++held_[name];
    acquisitions_.push_back({name, version});
    return kNoErr;
}

// A release failed on request changes no count and is not listed as refused; only an unknown suite
// or one with no hold left is. The refusal keeps counts from going below 0.
SPErr Host::releaseSuite(const char* name, int32_t version)
{
    QM_ENTER(SPBasic, ReleaseSuite, name, version);
    if (releasesUntilFailure_ > 0 && --releasesUntilFailure_ == 0) return releaseFailure_;
    SPErr refusal = kNoErr;
    auto held = held_.find(name);
    if (suites_.find({name, version}) == suites_.end()) refusal = kSuiteNotFoundErr;
    else if (held == held_.end() || held->second == 0) refusal = kSuiteNotHeldErr;
    if (refusal) {
        refusedReleases_.push_back({name, version});
        return refusal;
    }
    --held->second;
    releases_.push_back({name, version});
    return kNoErr;
}

std::vector<CallRecord> Host::calls() const
{
    Lock lock(mutex_);
    return calls_;
}

std::vector<CallRecord> Host::calls(const std::string& suite, const std::string& function) const
{
    Lock lock(mutex_);
    std::vector<CallRecord> found;
    for (const CallRecord& call : calls_)
        if (call.function == function && call.suite == suite) found.push_back(call);
    return found;
}

// The mark is clamped to the log's size, so one past the end gives an empty list: mark 10 with 7
// calls starts at 7.
std::vector<CallRecord> Host::callsSince(size_t mark) const
{
    Lock lock(mutex_);
    return std::vector<CallRecord>(calls_.begin() + static_cast<std::ptrdiff_t>(std::min(mark, calls_.size())), calls_.end());
}

size_t Host::callMark() const
{
    Lock lock(mutex_);
    return calls_.size();
}

int Host::callCount(const std::string& suite, const std::string& function) const
{
    Lock lock(mutex_);
    int count = 0;
    for (const CallRecord& call : calls_)
        if (call.suite == suite && call.function == function) ++count;
    return count;
}

std::vector<Alert> Host::alerts() const
{
    Lock lock(mutex_);
    return alerts_;
}

std::vector<RegisteredNotifier> Host::notifiers() const
{
    Lock lock(mutex_);
    return notifiers_;
}

std::string Host::pluginName() const
{
    Lock lock(mutex_);
    return pluginName_;
}

int Host::contextPushes() const
{
    Lock lock(mutex_);
    return contextPushes_;
}

int Host::contextPops() const
{
    Lock lock(mutex_);
    return contextPops_;
}

int Host::heldAccessRefs() const
{
    Lock lock(mutex_);
    return static_cast<int>(accessRefs_.size());
}

std::vector<int> Host::cursors() const
{
    Lock lock(mutex_);
    return cursors_;
}

void Host::recordAlert(Alert::Kind kind, const char* text)
{
    Lock lock(mutex_);
    alerts_.push_back({kind, text});
    std::fprintf(stderr, "[host %s alert] %s\n", kind == Alert::kError ? "error" : "message", text);
}

void Host::recordCursor(int cursorId)
{
    Lock lock(mutex_);
    cursors_.push_back(cursorId);
}

ASErr Host::pluginFileSpec(SPPluginRef plugin, PlatformFileSpec* file)
{
    Lock lock(mutex_);
    if (!isPlugin(plugin)) return kBadHandleErr;
    return copyPath(pluginPath_, file) ? kNoErr : kPathTooLongErr;
}

ASErr Host::setPluginName(SPPluginRef plugin, const char* name)
{
    Lock lock(mutex_);
    if (!isPlugin(plugin)) return kBadHandleErr;
    pluginName_ = name;
    return kNoErr;
}

ASErr Host::acquireAccess(SPPluginRef plugin, SPAccessRef* access)
{
    Lock lock(mutex_);
    if (!isPlugin(plugin)) return kBadHandleErr;
    uint32_t id = newHandleId();
    accessRefs_.insert(id);
    *access = handleFromId<SPAccessRef>(id);
    return kNoErr;
}

// An access reference can be given back once; a second release no longer finds its id and answers
// kBadHandleErr.
ASErr Host::releaseAccess(SPAccessRef access)
{
    Lock lock(mutex_);
    return accessRefs_.erase(idFromHandle(access)) ? kNoErr : kBadHandleErr;
}

// Registrations are not merged: adding the same name and type twice gives two ids, and the plug-in
// is then messaged twice per event.
ASErr Host::addNotifier(SPPluginRef plugin, const char* name, const char* type, AINotifierHandle* notifier)
{
    Lock lock(mutex_);
    if (!isPlugin(plugin)) return kBadHandleErr;
    uint32_t id = newHandleId();
    notifiers_.push_back({id, name, type});
    *notifier = handleFromId<AINotifierHandle>(id);
    return kNoErr;
}

// Hands back the context that was on top, 0 for none, for the matching pop. Two pushes creating A
// then B save 0 then A.
ASErr Host::pushContext(SPPluginRef plugin, AIAppContextHandle* saved)
{
    Lock lock(mutex_);
    if (!isPlugin(plugin)) return kBadHandleErr;
    *saved = handleFromId<AIAppContextHandle>(contextStack_.empty() ? 0 : contextStack_.back());
    contextStack_.push_back(newHandleId());
    ++contextPushes_;
    return kNoErr;
}

// `saved` must be what the matching push returned. With A and B stacked, popping with A uncovers A
// and succeeds. A mismatch answers kBadHandleErr, but the context is still popped and counted.
ASErr Host::popContext(AIAppContextHandle saved)
{
    Lock lock(mutex_);
    if (contextStack_.empty()) return kBadParameterHostErr;
    contextStack_.pop_back();
    uint32_t restored = contextStack_.empty() ? 0 : contextStack_.back();
    ++contextPops_;
    return restored == idFromHandle(saved) ? kNoErr : kBadHandleErr;
}

void Host::setMenuUpdateFlags(int32_t inArtwork, int32_t isSelected, int32_t isTrue)
{
    Lock lock(mutex_);
    menuUpdateFlags_[0] = inArtwork;
    menuUpdateFlags_[1] = isSelected;
    menuUpdateFlags_[2] = isTrue;
}

void Host::menuUpdateFlags(int32_t* inArtwork, int32_t* isSelected, int32_t* isTrue) const
{
    Lock lock(mutex_);
    *inArtwork = menuUpdateFlags_[0];
    *isSelected = menuUpdateFlags_[1];
    *isTrue = menuUpdateFlags_[2];
}

// Codes outside 0 to 255 are ignored here and read as 0 in `asyncKeyState`, which keeps both
// inside the array.
void Host::setAsyncKeyState(int virtualKey, int16_t state)
{
    Lock lock(mutex_);
    if (virtualKey >= 0 && virtualKey < 256) keyStates_[virtualKey] = state;
}

int16_t Host::asyncKeyState(int virtualKey) const
{
    Lock lock(mutex_);
    return virtualKey >= 0 && virtualKey < 256 ? keyStates_[virtualKey] : 0;
}

// The fixed value is returned as given, not scaled by the frequency, and does not advance between
// reads.
void Host::setPerformanceCounter(int64_t counter)
{
    Lock lock(mutex_);
    counterFixed_ = true;
    fixedCounter_ = counter;
}

void Host::setPerformanceFrequency(int64_t frequency)
{
    Lock lock(mutex_);
    frequency_ = frequency;
}

// The product needs 128 bits: at the default frequency each second adds 10^18, so 64 bits would
// overflow after about nine seconds. At a frequency of 10,000,000, a clock at 2.5 s gives
// 25,000,000.
int64_t Host::performanceCounter() const
{
    Lock lock(mutex_);
    if (counterFixed_) return fixedCounter_;
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    // The clock ticks in nanoseconds; scale it to the frequency the host reports.
    return static_cast<int64_t>((static_cast<__int128>(now.tv_sec) * 1000000000 + now.tv_nsec) * frequency_ / 1000000000);
}

int64_t Host::performanceFrequency() const
{
    Lock lock(mutex_);
    return frequency_;
}

}  // namespace qmhost
