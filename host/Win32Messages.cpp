// Threads' message queues and their WH_GETMESSAGE hooks: what GetMessage and PeekMessage take, the
// hooks see and may rewrite before the caller gets it; posting, translating and dispatching.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>

#include "host/HostHandles.h"
#include "host/Win32Internals.h"
#include "host/WindowModel.h"

namespace qmhost {

namespace {

// The model's mutex guards every field, and `arrived` waits on that same mutex, so a message can't
// slip in unseen between the check of a queue and the sleep.
struct ThreadQueue {
    std::deque<MSG> posted;
    std::deque<MSG> input;  // taken only once no posted message is left
    // Quitting is a flag, not a queue entry: PostQuitMessage(1) followed by PostQuitMessage(2)
    // before the next take yields one WM_QUIT, with code 2.
    bool quitPosted = false;
    int quitCode = 0;
    std::condition_variable arrived;
};

struct Hook {
    uint32_t id;
    int type;
    HOOKPROC procedure;
    HMODULE module;
    DWORD thread;
};

struct MessageModel {
    std::mutex mutex;
    // A map keeps its elements in place, so GetMessageA can hold a reference to its queue across
    // the wait while other threads add theirs.
    std::map<DWORD, ThreadQueue> queues;
    std::vector<Hook> hooks;  // in the order they were installed
};

using Lock = std::lock_guard<std::mutex>;

MessageModel& model()
{
    static MessageModel messages;
    return messages;
}

// Thread ids as the platform hands them out: small multiples of four.
constexpr DWORD kFirstThreadId = 0x100;
constexpr DWORD kThreadIdStep = 4;
std::atomic<DWORD> nextThreadId{kFirstThreadId};

// After two threads have asked for their ids the counter stands at 0x108: 0x100 and 0x104 pass,
// 0x102 and 0x108 do not. The 0 that windowThread gives for an unknown window fails too.
bool isIssuedThreadId(DWORD thread)
{
    return thread >= kFirstThreadId && thread < nextThreadId.load() && (thread - kFirstThreadId) % kThreadIdStep == 0;
}

DWORD messageTime()
{
    // The first call sets the zero point, so times count from the first message made; the 32-bit
    // value wraps after about 49.7 days.
    static const auto start = std::chrono::steady_clock::now();
    auto elapsed = std::chrono::steady_clock::now() - start;
    return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

MSG makeMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return MSG{window, message, wParam, lParam, messageTime(), POINT{0, 0}};
}

// `list` picks the posted or the input queue. The id is checked first because the map lookup
// creates a queue for whatever id it gets; a thread that has not yet read messages gets its queue
// here.
bool postToThread(DWORD thread, std::deque<MSG> ThreadQueue::*list, const MSG& message)
{
    if (!isIssuedThreadId(thread)) return false;
    Lock lock(model().mutex);
    ThreadQueue& queue = model().queues[thread];
    (queue.*list).push_back(message);
    queue.arrived.notify_all();
    return true;
}

bool postToWindow(HWND window, std::deque<MSG> ThreadQueue::*list, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The window's thread is looked up before postToThread takes the lock, so this unit's mutex is
    // not held during the call into the window unit.
    return postToThread(windowThread(window), list, makeMessage(window, message, wParam, lParam));
}

struct Filter {
    HWND window;  // null: every message of the thread
    UINT first;
    UINT last;    // both 0: every message number

    bool matches(const MSG& message) const
    {
        // Thread messages carry a null window, so a filter that names a window passes them over.
        if (window && message.hwnd != window) return false;
        return (first == 0 && last == 0) || (message.message >= first && message.message <= last);
    }
};

// Takes the oldest match and leaves skipped messages in their order. On false, `message` is
// untouched.
bool takeFrom(std::deque<MSG>& list, const Filter& filter, bool remove, MSG* message)
{
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (!filter.matches(*it)) continue;
        *message = *it;
        if (remove) list.erase(it);
        return true;
    }
    return false;
}

// Under the model's lock. Posted messages first, then WM_QUIT (whatever the filter), then input.
bool takeMessage(ThreadQueue& queue, const Filter& filter, bool remove, MSG* message)
{
    if (takeFrom(queue.posted, filter, remove, message)) return true;
    // Posted messages that the filter rejects do not hold WM_QUIT back. A peek without removal
    // leaves the flag set, so the next call finds it again.
    if (queue.quitPosted) {
        *message = makeMessage(nullptr, WM_QUIT, static_cast<WPARAM>(queue.quitCode), 0);
        if (remove) queue.quitPosted = false;
        return true;
    }
    return takeFrom(queue.input, filter, remove, message);
}

// Under the model's lock.
const Hook* findHook(uint32_t id)
{
    // The pointer is good only while the lock is held, as installing or removing a hook can move
    // the vector's elements.
    for (const Hook& hook : model().hooks)
        if (hook.id == id) return &hook;
    return nullptr;
}

// The hook called after `newer` on its thread (the newest one when `newer` is 0), or none; a chain
// whose hook was removed while it ran ends there.
bool nextHook(uint32_t newer, DWORD thread, Hook* next)
{
    Lock lock(model().mutex);
    const std::vector<Hook>& hooks = model().hooks;
    auto start = hooks.rbegin();
    if (newer) {
        while (start != hooks.rend() && start->id != newer) ++start;
        if (start == hooks.rend()) return false;
        ++start;
    }
    for (auto it = start; it != hooks.rend(); ++it) {
        if (it->thread != thread || it->type != WH_GETMESSAGE) continue;
        *next = *it;
        return true;
    }
    return false;
}

// The hook whose procedure runs now on this thread, for a CallNextHookEx without a known handle.
thread_local uint32_t tRunningHook = 0;

LRESULT callHook(const Hook& hook, int code, WPARAM wParam, LPARAM lParam)
{
    // Hooks can nest, as when a hook procedure itself peeks for a message, so the outer id is put
    // back afterwards.
    uint32_t outer = tRunningHook;
    tRunningHook = hook.id;
    LRESULT result = hook.procedure(code, wParam, lParam);
    tRunningHook = outer;
    return result;
}

LRESULT callHookAfter(uint32_t newer, int code, WPARAM wParam, LPARAM lParam)
{
    Hook next;
    if (!nextHook(newer, GetCurrentThreadId(), &next)) return 0;
    return callHook(next, code, wParam, lParam);
}

// What happens to every message a thread takes: its key state moves on when the message leaves the
// queue, and its hooks see the very message the caller gets.
void messageTaken(MSG* message, UINT removal)
{
    // The key state moves before the hooks run, so a hook that reads the keyboard sees this key
    // already applied. A mere peek must not move it, or Caps Lock would toggle once for the peek
    // and again for the removal.
    if (removal == PM_REMOVE) noteKeyMessageTaken(*message);
    callHookAfter(0, HC_ACTION, removal, reinterpret_cast<LPARAM>(message));
}

}  // namespace

bool postInputMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return postToWindow(window, &ThreadQueue::input, message, wParam, lParam);
}

bool hasQueuedMessages()
{
    MSG ignored;
    Lock lock(model().mutex);
    // Looks without removing and without calling hooks; a pending quit counts as a message.
    return takeMessage(model().queues[GetCurrentThreadId()], Filter{nullptr, 0, 0}, false, &ignored);
}

PumpResult pumpMessages()
{
    PumpResult result;
    MSG message;
    // The check keeps GetMessageA from blocking: only this thread takes from its queue, so what
    // was seen is still there. Messages posted during dispatch are handled in the same run.
    while (hasQueuedMessages()) {
        BOOL taken = GetMessageA(&message, nullptr, 0, 0);
        if (taken == 0) {
            result.quit = true;
            result.exitCode = static_cast<int>(message.wParam);
            break;
        }
        // A wait made to fail takes nothing from the queue, so the message is still there for a
        // later pump.
        if (taken < 0) break;
        TranslateMessage(&message);
        DispatchMessageA(&message);
        ++result.dispatched;
    }
    return result;
}

namespace {

// The flag is per thread: the failure must be requested on the thread that will call GetMessageA.
thread_local bool tFailNextMessageWait = false;

}  // namespace

void failNextMessageWait() { tFailNextMessageWait = true; }

bool takeMessageWaitFailure()
{
    bool failing = tFailNextMessageWait;
    tFailNextMessageWait = false;
    return failing;
}

std::vector<InstalledHook> installedHooks()
{
    Lock lock(model().mutex);
    std::vector<InstalledHook> hooks;
    for (const Hook& hook : model().hooks)
        hooks.push_back({handleFromId<HHOOK>(hook.id), hook.type, hook.module, hook.thread});
    return hooks;
}

}  // namespace qmhost

using qmhost::Lock;
using qmhost::model;

DWORD GetCurrentThreadId()
{
    // A thread gets its id on its first call here, not when it starts; until then no id exists by
    // which others could post to it.
    thread_local const DWORD id = qmhost::nextThreadId.fetch_add(qmhost::kThreadIdStep);
    return id;
}

HMODULE GetModuleHandleA(LPCSTR moduleName)
{
    // Only the host process itself is known by name: its null one.
    static const HMODULE process = qmhost::handleFromId<HMODULE>(qmhost::newHandleId());
    return moduleName ? nullptr : process;
}

HHOOK SetWindowsHookExA(int hookType, HOOKPROC procedure, HINSTANCE module, DWORD threadId)
{
    // Only hooks on one thread's message retrieval are modelled.
    if (hookType != WH_GETMESSAGE || !procedure || !qmhost::isIssuedThreadId(threadId)) return nullptr;
    // The id must not be 0, which stands for "no hook" in nextHook and tRunningHook.
    uint32_t id = qmhost::newHandleId();
    Lock lock(model().mutex);
    model().hooks.push_back({id, hookType, procedure, module, threadId});
    return qmhost::handleFromId<HHOOK>(id);
}

BOOL UnhookWindowsHookEx(HHOOK hook)
{
    Lock lock(model().mutex);
    std::vector<qmhost::Hook>& hooks = model().hooks;
    for (auto it = hooks.begin(); it != hooks.end(); ++it) {
        if (it->id != qmhost::idFromHandle(hook)) continue;
        // A hook may remove itself while it runs: callHook works on a copy, and the chain is
        // followed by id, not by position.
        hooks.erase(it);
        return 1;
    }
    return 0;
}

LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam)
{
    uint32_t newer = qmhost::idFromHandle(hook);
    {
        // The lock ends with this block because callHookAfter locks the same mutex, which is not
        // recursive.
        Lock lock(model().mutex);
        if (!newer || !qmhost::findHook(newer)) newer = qmhost::tRunningHook;
    }
    // Outside every hook, a handle that names none has no chain to go on with.
    if (!newer) return 0;
    return qmhost::callHookAfter(newer, code, wParam, lParam);
}

BOOL GetMessageA(MSG* message, HWND window, UINT filterMin, UINT filterMax)
{
    // The requested failure is tested last, so a call already refused for its arguments does not
    // use it up.
    if (!message || (window && !qmhost::windowExists(window)) || qmhost::takeMessageWaitFailure()) return -1;
    qmhost::Filter filter{window, filterMin, filterMax};
    {
        std::unique_lock<std::mutex> lock(model().mutex);
        qmhost::ThreadQueue& queue = model().queues[GetCurrentThreadId()];
        // The predicate both tests and takes: a wake-up for a message the filter rejects removes
        // nothing and the wait goes on.
        queue.arrived.wait(lock, [&] { return qmhost::takeMessage(queue, filter, true, message); });
    }
    // Read before the hooks run, since they may rewrite the message; the return value follows what
    // was taken from the queue.
    bool quit = message->message == WM_QUIT;
    qmhost::messageTaken(message, PM_REMOVE);
    return quit ? 0 : 1;
}

BOOL PeekMessageA(MSG* message, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags)
{
    if (!message || (window && !qmhost::windowExists(window))) return 0;
    // Hooks get this value as wParam, reduced to the one flag, and can tell a peek from a removal.
    // A message peeked at first reaches them again when it is removed.
    UINT removal = (removeFlags & PM_REMOVE) ? PM_REMOVE : PM_NOREMOVE;
    {
        Lock lock(model().mutex);
        qmhost::Filter filter{window, filterMin, filterMax};
        if (!qmhost::takeMessage(model().queues[GetCurrentThreadId()], filter, removal == PM_REMOVE, message)) return 0;
    }
    qmhost::messageTaken(message, removal);
    return 1;
}

BOOL TranslateMessage(const MSG* message)
{
    if (!message || !qmhost::isKeyMessage(message->message)) return 0;
    if (!qmhost::isKeyDownMessage(message->message)) return 1;
    constexpr int kKeyCount = 256;
    constexpr int kCharacterRoom = 4;
    BYTE state[kKeyCount];
    // This is the state as of the last key message taken, so translation has to come before the
    // next one is taken.
    GetKeyboardState(state);
    WCHAR units[kCharacterRoom];
    int count = ToUnicode(static_cast<UINT>(message->wParam), qmhost::keyScanCode(message->lParam), state, units,
                          kCharacterRoom, 0);
    UINT character = message->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
    // Characters go to the posted list, which is read before input: with A and B already struck,
    // the WM_CHAR for A arrives before the WM_KEYDOWN for B.
    for (int i = 0; i < count; ++i) PostMessageA(message->hwnd, character, units[i], message->lParam);
    return 1;
}

LRESULT DispatchMessageA(const MSG* message)
{
    if (!message || !message->hwnd) return 0;
    WNDPROC procedure = qmhost::windowProcedure(message->hwnd);
    // The window procedure runs on the calling thread with no lock of this unit held, so it may
    // post or read messages itself.
    return procedure ? procedure(message->hwnd, message->message, message->wParam, message->lParam) : 0;
}

BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!window) return PostThreadMessageA(GetCurrentThreadId(), message, wParam, lParam);
    return qmhost::postToWindow(window, &qmhost::ThreadQueue::posted, message, wParam, lParam);
}

BOOL PostThreadMessageA(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam)
{
    // With no window, such a message is dropped by DispatchMessageA; only the thread's own loop
    // and its hooks can act on it.
    return qmhost::postToThread(threadId, &qmhost::ThreadQueue::posted,
                                qmhost::makeMessage(nullptr, message, wParam, lParam));
}

void PostQuitMessage(int exitCode)
{
    Lock lock(model().mutex);
    qmhost::ThreadQueue& queue = model().queues[GetCurrentThreadId()];
    queue.quitPosted = true;
    queue.quitCode = exitCode;
    queue.arrived.notify_all();
}
