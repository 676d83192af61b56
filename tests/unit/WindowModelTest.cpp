// The host's Windows side on its own: the US layout, the key messages a stroke posts and the two key
// states, the order a thread takes its messages in and what its hooks see, windows and their
// procedures, and the suite that hands out the main window.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "host/Host.h"
#include "host/WindowModel.h"
#include "sdk/ADMWinHost.h"
#include "tests/support/KeyStrokes.h"

namespace {

using namespace keys;

// GetKeyboardState and ToUnicode use one byte per key: the top bit means the key is held, the
// bottom bit that a lock key such as Caps Lock is on.
constexpr BYTE kDown = 0x80;
constexpr BYTE kToggled = 0x01;

// GetAsyncKeyState returns a signed 16-bit value whose top bit means down. Casting to unsigned and
// masking that one bit keeps the other bits out of the answer.
bool isAsyncDown(int virtualKey) { return (static_cast<uint16_t>(GetAsyncKeyState(virtualKey)) & 0x8000) != 0; }

// Reads the state that belongs to the calling thread. It lags behind isAsyncDown until the thread
// takes the key messages, so tests ask both to tell the two apart.
bool isDownForThread(int virtualKey)
{
    BYTE state[256];
    GetKeyboardState(state);
    return (state[virtualKey] & kDown) != 0;
}

// Takes the next message the way the plug-in's host loop does, without dispatching it.
MSG takeMessage()
{
    // Zeroed because the EXPECT below does not stop the function: with an empty queue the caller
    // still gets a defined message, and its own comparisons then fail cleanly.
    MSG message{};
    EXPECT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) << "a message was expected";
    return message;
}

struct ScanCodeCase {
    // A scan code or a virtual key, depending on the direction mapType asks for. For scan codes,
    // 0xE0 in the high byte marks an extended key.
    UINT code;
    UINT mapType;
    UINT expected;
};

TEST(WindowModelTest, MapVirtualKeyFollowsTheUsLayoutAndTellsLeftFromRightInTheExtendedMode)
{
    // The same scan code appears under both modes on purpose: 0x2A gives VK_LSHIFT in the extended
    // mode but plain VK_SHIFT in the other. With 0x1D the prefix picks the side, so 0xE01D is the
    // right Control, while 0x4B and 0xE04B both give VK_LEFT. An unmapped code gives 0.
    const ScanCodeCase cases[] = {
        {0x1E, MAPVK_VSC_TO_VK_EX, 'A'},          {0x02, MAPVK_VSC_TO_VK_EX, '1'},
        {0x0B, MAPVK_VSC_TO_VK_EX, '0'},          {0x0E, MAPVK_VSC_TO_VK_EX, VK_BACK},
        {0x2A, MAPVK_VSC_TO_VK_EX, VK_LSHIFT},    {0x36, MAPVK_VSC_TO_VK_EX, VK_RSHIFT},
        {0x1D, MAPVK_VSC_TO_VK_EX, VK_LCONTROL},  {0xE01D, MAPVK_VSC_TO_VK_EX, VK_RCONTROL},
        {0x38, MAPVK_VSC_TO_VK_EX, VK_LMENU},     {0xE038, MAPVK_VSC_TO_VK_EX, VK_RMENU},
        {0x4B, MAPVK_VSC_TO_VK_EX, VK_LEFT},      {0xE04B, MAPVK_VSC_TO_VK_EX, VK_LEFT},
        {0x5D, MAPVK_VSC_TO_VK_EX, VK_APPS},      {0x3A, MAPVK_VSC_TO_VK_EX, VK_CAPITAL},
        {0x7E, MAPVK_VSC_TO_VK_EX, 0},            {0x2A, MAPVK_VSC_TO_VK, VK_SHIFT},
        {0x36, MAPVK_VSC_TO_VK, VK_SHIFT},        {0xE01D, MAPVK_VSC_TO_VK, VK_CONTROL},
        {'A', MAPVK_VK_TO_VSC, 0x1E},             {VK_SHIFT, MAPVK_VK_TO_VSC, 0x2A},
        {VK_RSHIFT, MAPVK_VK_TO_VSC, 0x36},       {VK_OEM_2, MAPVK_VK_TO_VSC, 0x35},
        {0x1E, 2, 0},  // a mode the model leaves out
    };
    for (const ScanCodeCase& mapping : cases) {
        EXPECT_EQ(MapVirtualKeyA(mapping.code, mapping.mapType), mapping.expected)
            << "code 0x" << std::hex << mapping.code << ", mode " << mapping.mapType;
    }
}

struct CharacterCase {
    int virtualKey;
    // Only the keys listed count as held. The rows name the generic VK_SHIFT, VK_CONTROL and
    // VK_MENU, not the left or right key.
    std::vector<int> keysDown;
    bool capsLock;
    // Also settles the expected return value: any character other than 0 means ToUnicode must
    // report one unit, and 0 means it must report none.
    int expected;  // 0: no character
};

TEST(WindowModelTest, ToUnicodeTypesWhatAUsKeyboardTypes)
{
    // Caps Lock reverses Shift for letters only: 'A' with both gives 'a', while '1' with Caps Lock
    // stays '1'. Control turns a letter into its control code, so 'C' (0x43) keeps its low five
    // bits and gives 3. Control with Alt gives no character for 'A', yet Alt alone still gives
    // 'a'.
    const CharacterCase cases[] = {
        {'A', {}, false, 'a'},
        {'A', {VK_SHIFT}, false, 'A'},
        {'A', {}, true, 'A'},
        {'A', {VK_SHIFT}, true, 'a'},
        {'1', {}, false, '1'},
        {'1', {VK_SHIFT}, false, '!'},
        {'1', {}, true, '1'},
        {'0', {VK_SHIFT}, false, ')'},
        {VK_OEM_2, {VK_SHIFT}, true, '?'},
        {VK_OEM_1, {}, false, ';'},
        {VK_OEM_7, {VK_SHIFT}, false, '"'},
        {VK_OEM_5, {}, false, '\\'},
        {VK_SPACE, {}, false, ' '},
        {VK_BACK, {}, false, 8},
        {VK_RETURN, {}, false, 13},
        {VK_TAB, {VK_SHIFT}, false, 9},
        {'C', {VK_CONTROL}, false, 3},
        {VK_BACK, {VK_CONTROL}, false, 0x7F},
        {'A', {VK_CONTROL, VK_MENU}, false, 0},
        {'A', {VK_MENU}, false, 'a'},
        {VK_LEFT, {}, false, 0},
        {VK_LSHIFT, {VK_SHIFT}, false, 0},
    };
    for (const CharacterCase& typing : cases) {
        BYTE state[256] = {};
        for (int key : typing.keysDown) state[key] = kDown;
        // Caps Lock is marked as on but not held, since it is the toggle bit that changes the
        // letters.
        if (typing.capsLock) state[VK_CAPITAL] = kToggled;
        WCHAR units[4] = {};
        int count = ToUnicode(static_cast<UINT>(typing.virtualKey), MapVirtualKeyA(typing.virtualKey, MAPVK_VK_TO_VSC),
                              state, units, 4, 0);
        SCOPED_TRACE("virtual key 0x" + std::to_string(typing.virtualKey));
        EXPECT_EQ(count, typing.expected ? 1 : 0);
        // The buffer is read only when a unit was reported, so a row that expects nothing does not
        // depend on what the call left there.
        EXPECT_EQ(count ? units[0] : 0, typing.expected);
    }
    // Bit 15 of the scan code argument says the key is being released. With 'A' and no modifiers
    // the call would otherwise type 'a', so the flag alone accounts for the 0.
    BYTE none[256] = {};
    WCHAR unit = 0;
    EXPECT_EQ(ToUnicode('A', 0x1E | 0x8000, none, &unit, 1, 0), 0) << "a key going up types nothing";
    EXPECT_EQ(ToUnicode('A', 0x1E, none, &unit, 0, 0), 0) << "no room";
}

struct PostedKey {
    Stroke stroke;
    UINT message;
    WPARAM wParam;
    // Packed as the platform does it: repeat count in the low 16 bits, scan code in bits 16 to 23,
    // extended key in bit 24, Alt held in bit 29, key previously down in bit 30, key going up in
    // bit 31. Releasing VK_LEFT gives 0xC14B0001: bits 31 and 30, the extended bit, scan code 0x4B
    // and a count of 1.
    uint32_t lParam;
};

TEST(WindowModelTest, EachStrokePostsTheKeyMessageOfThePlatformToTheFocusWindow)
{
    // The rows are one continuous session, so their order matters: a key pressed in one row stays
    // down until a later row releases it. VK_MENU is held from its press to the last row, which is
    // why 'B' first arrives as WM_SYSKEYDOWN with bit 29 set, and then, once VK_CONTROL is down
    // too, as WM_KEYDOWN without it. A row added or moved must leave the held keys as the next
    // rows expect them.
    const PostedKey cases[] = {
        {press('A'), WM_KEYDOWN, 'A', 0x001E0001},
        {repeat('A'), WM_KEYDOWN, 'A', 0x401E0001},
        {release('A'), WM_KEYUP, 'A', 0xC01E0001},
        {press(VK_RSHIFT), WM_KEYDOWN, VK_SHIFT, 0x00360001},
        {release(VK_RSHIFT), WM_KEYUP, VK_SHIFT, 0xC0360001},
        {press(VK_RCONTROL), WM_KEYDOWN, VK_CONTROL, 0x011D0001},
        {press(VK_LEFT), WM_KEYDOWN, VK_LEFT, 0x014B0001},
        {release(VK_LEFT), WM_KEYUP, VK_LEFT, 0xC14B0001},
        {release(VK_RCONTROL), WM_KEYUP, VK_CONTROL, 0xC11D0001},
        {press(VK_MENU), WM_SYSKEYDOWN, VK_MENU, 0x20380001},
        {press('B'), WM_SYSKEYDOWN, 'B', 0x20300001},
        {release('B'), WM_SYSKEYUP, 'B', 0xE0300001},
        {press(VK_CONTROL), WM_KEYDOWN, VK_CONTROL, 0x001D0001},
        {press('B'), WM_KEYDOWN, 'B', 0x00300001},  // Control and Alt together type, as AltGr
        {release('B'), WM_KEYUP, 'B', 0xC0300001},
        {release(VK_CONTROL), WM_KEYUP, VK_CONTROL, 0xC01D0001},
        {release(VK_MENU), WM_SYSKEYUP, VK_MENU, 0xE0380001},
    };
    for (const PostedKey& posted : cases) {
        SCOPED_TRACE("key 0x" + std::to_string(posted.stroke.virtualKey) + " action " +
                     std::to_string(posted.stroke.action));
        // An ASSERT, because a refused stroke posts nothing and would put every later row out of
        // step with its message.
        ASSERT_TRUE(strike(posted.stroke));
        MSG message = takeMessage();
        EXPECT_EQ(message.hwnd, qmhost::mainWindow());
        EXPECT_EQ(message.message, posted.message);
        EXPECT_EQ(message.wParam, posted.wParam);
        // The expected value goes through uint32_t, so where LPARAM has 64 bits it is widened with
        // zeros. A release such as 0xC01E0001 must therefore not arrive sign-extended.
        EXPECT_EQ(message.lParam, static_cast<LPARAM>(posted.lParam)) << std::hex << message.lParam;
    }
    // Each row took one message, so an empty queue here shows that no stroke posted a second one.
    EXPECT_FALSE(qmhost::hasQueuedMessages());
}

TEST(WindowModelTest, StrokesTheKeyboardCannotMakeAreRefused)
{
    EXPECT_FALSE(qmhost::pressKey(0xFF)) << "a key the layout lacks";
    EXPECT_FALSE(qmhost::releaseKey('A')) << "a key that is up";
    EXPECT_FALSE(qmhost::repeatKey('A')) << "a key that is not held";
    // Without a focus window there is nowhere to post the message, so even a key the layout has is
    // refused. The queue check after it covers all four refused strokes.
    qmhost::setFocusWindow(nullptr);
    EXPECT_FALSE(qmhost::pressKey('A')) << "no window has the focus";
    EXPECT_FALSE(qmhost::hasQueuedMessages());
}

TEST(WindowModelTest, TheThreadsKeyStateMovesWhenItTakesTheKeyMessageAndTheAsynchronousOneAtOnce)
{
    ASSERT_TRUE(qmhost::pressKey(VK_RSHIFT));
    EXPECT_TRUE(isAsyncDown(VK_RSHIFT));
    EXPECT_TRUE(isAsyncDown(VK_SHIFT)) << "the generic key follows either of its pair";
    EXPECT_FALSE(isAsyncDown(VK_LSHIFT));
    EXPECT_FALSE(isDownForThread(VK_SHIFT)) << "not before the thread takes the key-down";
    takeMessage();
    EXPECT_TRUE(isDownForThread(VK_SHIFT));
    EXPECT_TRUE(isDownForThread(VK_RSHIFT));

    // Both strokes are made before either message is taken. The asynchronous state already has
    // left down and right up, while the thread still needs two messages to catch up. The generic
    // Shift must stay down throughout, because at every point at least one of the pair is held.
    ASSERT_TRUE(qmhost::pressKey(VK_LSHIFT));
    ASSERT_TRUE(qmhost::releaseKey(VK_RSHIFT));
    EXPECT_TRUE(isAsyncDown(VK_SHIFT)) << "the left Shift is still down";
    takeMessage();
    takeMessage();
    EXPECT_TRUE(isDownForThread(VK_SHIFT));
    EXPECT_FALSE(isDownForThread(VK_RSHIFT));
    ASSERT_TRUE(qmhost::releaseKey(VK_LSHIFT));
    takeMessage();
    EXPECT_FALSE(isDownForThread(VK_SHIFT));
    EXPECT_FALSE(isAsyncDown(VK_SHIFT));

    // Looking with PM_NOREMOVE must leave the thread's key state alone, or a loop that peeks and
    // then takes the message would toggle Caps Lock twice for one press.
    MSG peeked;
    ASSERT_TRUE(qmhost::pressKey(VK_CAPITAL));
    ASSERT_TRUE(PeekMessageA(&peeked, nullptr, 0, 0, PM_NOREMOVE));
    BYTE state[256];
    GetKeyboardState(state);
    EXPECT_EQ(state[VK_CAPITAL], 0) << "a message looked at has not been taken";
    takeMessage();
    GetKeyboardState(state);
    EXPECT_EQ(state[VK_CAPITAL], kDown | kToggled) << "Caps Lock turns on as its key-down is taken";
}

TEST(WindowModelTest, TheHostsAsyncKeySetterAndTheKeyboardAreOneState)
{
    // Sets the state without posting a message, so the message taken below can only come from
    // pressKey. As the key already counts as down, that press carries bit 30, the mark of an
    // auto-repeat.
    qmhost::Host::instance().setAsyncKeyState('Q', static_cast<int16_t>(0x8000));
    EXPECT_TRUE(isAsyncDown('Q'));
    ASSERT_TRUE(qmhost::pressKey('Q'));
    EXPECT_EQ(takeMessage().lParam & 0x40000000, 0x40000000) << "the key was already down: an auto-repeat";
    ASSERT_TRUE(qmhost::releaseKey('Q'));
    EXPECT_EQ(qmhost::Host::instance().asyncKeyState('Q'), 0);
    EXPECT_FALSE(isAsyncDown('Q'));
}

// Every hook call, newest hook first: which hook, the removal flag and the message it saw.
struct HookCall {
    char hook;
    // The hook's wParam: PM_REMOVE when the message is being taken, PM_NOREMOVE when it is only
    // looked at.
    WPARAM removal;
    UINT message;
    bool operator==(const HookCall& other) const
    {
        return hook == other.hook && removal == other.removal && message == other.message;
    }
};
// A hook procedure gets no context pointer, so the hooks report to the test, and take their orders
// from it, through these globals. The test clears the list before each new phase.
std::vector<HookCall> gHookCalls;
bool gNewerHookRewrites = false;
bool gNewerHookEndsTheChain = false;

LRESULT olderHook(int code, WPARAM wParam, LPARAM lParam)
{
    gHookCalls.push_back({'o', wParam, reinterpret_cast<MSG*>(lParam)->message});
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Kept at namespace scope because newerHook passes its own handle on to CallNextHookEx.
HHOOK gNewerHook = nullptr;

LRESULT newerHook(int code, WPARAM wParam, LPARAM lParam)
{
    auto* message = reinterpret_cast<MSG*>(lParam);
    // Recorded before the rewrite below, so the log shows the message as it reached this hook.
    // When rewriting is on, this entry holds the original number and the older hook's entry holds
    // WM_NULL.
    gHookCalls.push_back({'n', wParam, message->message});
    // Both hooks and the caller share the one MSG that lParam points to, so a change made here
    // reaches the older hook and then the caller.
    if (gNewerHookRewrites && wParam == PM_REMOVE) message->message = WM_NULL;
    if (gNewerHookEndsTheChain) return 0;
    return CallNextHookEx(gNewerHook, code, wParam, lParam);
}

// GoogleTest finds this through the argument's namespace and uses it to print the entries when two
// call lists differ.
void PrintTo(const HookCall& call, std::ostream* out)
{
    *out << call.hook << " " << (call.removal == PM_REMOVE ? "remove" : "peek") << " 0x" << std::hex << call.message;
}

TEST(WindowModelTest, HooksSeeEveryTakenMessageNewestFirstAndTheirRewriteIsWhatTheCallerGets)
{
    constexpr UINT kPing = 0x0400;
    // Only the older hook is given a module handle, which lets the check on hooks[0] tell the two
    // apart: the list is expected oldest first, although the calls run newest first.
    HHOOK older = SetWindowsHookExA(WH_GETMESSAGE, olderHook, GetModuleHandleA(nullptr), GetCurrentThreadId());
    gNewerHook = SetWindowsHookExA(WH_GETMESSAGE, newerHook, nullptr, GetCurrentThreadId());
    ASSERT_NE(older, nullptr);
    ASSERT_NE(gNewerHook, nullptr);
    std::vector<qmhost::InstalledHook> hooks = qmhost::installedHooks();
    ASSERT_EQ(hooks.size(), 2u);
    EXPECT_EQ(hooks[0].module, GetModuleHandleA(nullptr));
    EXPECT_EQ(hooks[1].thread, GetCurrentThreadId());

    MSG message;
    ASSERT_TRUE(PostMessageA(qmhost::mainWindow(), kPing, 1, 2));
    // Looking and then taking runs the whole chain twice for one message, hence four entries:
    // newer and older with PM_NOREMOVE, then both again with PM_REMOVE.
    ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE));
    ASSERT_EQ(GetMessageA(&message, nullptr, 0, 0), 1);
    EXPECT_EQ(gHookCalls, (std::vector<HookCall>{{'n', PM_NOREMOVE, kPing}, {'o', PM_NOREMOVE, kPing},
                                                 {'n', PM_REMOVE, kPing}, {'o', PM_REMOVE, kPing}}));

    gHookCalls.clear();
    gNewerHookRewrites = true;
    ASSERT_TRUE(PostMessageA(qmhost::mainWindow(), kPing, 1, 2));
    ASSERT_EQ(GetMessageA(&message, nullptr, 0, 0), 1);
    EXPECT_EQ(message.message, WM_NULL) << "the caller gets the rewritten message";
    EXPECT_EQ(message.wParam, WPARAM{1});
    EXPECT_EQ(gHookCalls, (std::vector<HookCall>{{'n', PM_REMOVE, kPing}, {'o', PM_REMOVE, WM_NULL}}));
    EXPECT_FALSE(qmhost::hasQueuedMessages()) << "and the message has left the queue";

    gHookCalls.clear();
    gNewerHookRewrites = false;
    gNewerHookEndsTheChain = true;
    ASSERT_TRUE(PostMessageA(qmhost::mainWindow(), kPing, 1, 2));
    ASSERT_EQ(GetMessageA(&message, nullptr, 0, 0), 1);
    EXPECT_EQ(gHookCalls, (std::vector<HookCall>{{'n', PM_REMOVE, kPing}})) << "a hook that calls no next one ends it";

    gHookCalls.clear();
    // From here the newer hook no longer runs, so the older one is reached again even though
    // gNewerHookEndsTheChain is still set. A handle works for one removal only.
    EXPECT_TRUE(UnhookWindowsHookEx(gNewerHook));
    EXPECT_FALSE(UnhookWindowsHookEx(gNewerHook)) << "already removed";
    ASSERT_TRUE(PostMessageA(qmhost::mainWindow(), kPing, 1, 2));
    ASSERT_EQ(GetMessageA(&message, nullptr, 0, 0), 1);
    EXPECT_EQ(gHookCalls, (std::vector<HookCall>{{'o', PM_REMOVE, kPing}}));
    EXPECT_TRUE(UnhookWindowsHookEx(older));
    EXPECT_TRUE(qmhost::installedHooks().empty());
}

// Each call spoils a single argument of an otherwise valid one. The null module is not the reason
// for refusal, since the newer hook in the test above is installed with one.
TEST(WindowModelTest, OnlyMessageHooksOnAThreadAreInstalled)
{
    EXPECT_EQ(SetWindowsHookExA(2, olderHook, nullptr, GetCurrentThreadId()), nullptr) << "another kind of hook";
    EXPECT_EQ(SetWindowsHookExA(WH_GETMESSAGE, olderHook, nullptr, 0), nullptr) << "every thread at once";
    EXPECT_EQ(SetWindowsHookExA(WH_GETMESSAGE, nullptr, nullptr, GetCurrentThreadId()), nullptr) << "no procedure";
    EXPECT_EQ(SetWindowsHookExA(WH_GETMESSAGE, olderHook, nullptr, 0x7FFFFFFF), nullptr) << "an unknown thread";
    EXPECT_TRUE(qmhost::installedHooks().empty());
}

TEST(WindowModelTest, ALoopGetsTheCharacterOfAKeyBeforeTheNextKeyAndStopsAtQuit)
{
    HWND main = qmhost::mainWindow();
    // Ten strokes give thirteen messages: one for each press and release, plus a character for
    // '1', 'A' and 'F'. The '1' gives '!' because the left Shift is held, and 'A' gives 'a'
    // because it is up again by then. VK_LSHIFT and VK_LMENU arrive under their generic codes, and
    // holding Alt turns the character of 'F' into WM_SYSCHAR.
    ASSERT_TRUE(typeAndPump({press(VK_LSHIFT), press('1'), release('1'), release(VK_LSHIFT), press('A'),
                             release('A'), press(VK_LMENU), press('F'), release('F'), release(VK_LMENU)}));
    std::vector<qmhost::ReceivedMessage> received = qmhost::receivedMessages(main);
    std::vector<std::pair<UINT, WPARAM>> seen;
    for (const qmhost::ReceivedMessage& message : received) seen.push_back({message.message, message.wParam});
    EXPECT_EQ(seen, (std::vector<std::pair<UINT, WPARAM>>{
                        {WM_KEYDOWN, VK_SHIFT}, {WM_KEYDOWN, '1'}, {WM_CHAR, '!'}, {WM_KEYUP, '1'}, {WM_KEYUP, VK_SHIFT},
                        {WM_KEYDOWN, 'A'}, {WM_CHAR, 'a'}, {WM_KEYUP, 'A'}, {WM_SYSKEYDOWN, VK_MENU},
                        {WM_SYSKEYDOWN, 'F'}, {WM_SYSCHAR, 'f'}, {WM_SYSKEYUP, 'F'}, {WM_SYSKEYUP, VK_MENU}}));

    constexpr UINT kPing = 0x0400;
    ASSERT_TRUE(PostMessageA(main, kPing, 1, 0));
    // Placed between two posts to show that quitting does not cut the queue short: the second ping
    // is still dispatched, and WM_QUIT ends the pump with its exit code without being counted.
    PostQuitMessage(3);
    ASSERT_TRUE(PostMessageA(main, kPing, 2, 0));
    qmhost::PumpResult first = qmhost::pumpMessages();
    EXPECT_EQ(first.dispatched, 2) << "posted messages come before WM_QUIT";
    EXPECT_TRUE(first.quit);
    EXPECT_EQ(first.exitCode, 3);
    EXPECT_FALSE(qmhost::hasQueuedMessages());
    EXPECT_EQ(qmhost::receivedMessages(main).back().wParam, WPARAM{2});
}

TEST(WindowModelTest, MessagesGoToTheThreadOfTheirWindowAndFiltersPickAmongThem)
{
    constexpr UINT kFirst = 0x0401;
    constexpr UINT kSecond = 0x0402;
    HWND main = qmhost::mainWindow();
    HWND child = qmhost::createWindow(0, main);
    ASSERT_TRUE(PostMessageA(main, kFirst, 0, 0));
    ASSERT_TRUE(PostMessageA(child, kSecond, 0, 0));
    ASSERT_TRUE(PostThreadMessageA(GetCurrentThreadId(), kFirst, 7, 0));
    EXPECT_FALSE(PostThreadMessageA(0x7FFFFFFF, kFirst, 0, 0)) << "a thread the host never saw";
    EXPECT_FALSE(PostMessageA(reinterpret_cast<HWND>(uintptr_t{0x7FFFFFFF}), kFirst, 0, 0)) << "no such window";

    MSG message;
    // The window filter picks the child's message although the main window's was posted first. The
    // range kFirst to kFirst then matches two messages, and the earlier one, for the main window,
    // comes out. That leaves the thread message, which has no window.
    ASSERT_TRUE(PeekMessageA(&message, child, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, kSecond);
    ASSERT_TRUE(PeekMessageA(&message, nullptr, kFirst, kFirst, PM_REMOVE));
    EXPECT_EQ(message.hwnd, main);
    ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.hwnd, nullptr);
    EXPECT_EQ(message.wParam, WPARAM{7});
    EXPECT_EQ(DispatchMessageA(&message), 0) << "a thread message goes to no window";
    EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
    // The error result is -1, not 0, so a loop that only tests for non-zero would take it for a
    // message.
    EXPECT_EQ(GetMessageA(&message, reinterpret_cast<HWND>(uintptr_t{0x7FFFFFFF}), 0, 0), -1);
}

HWND gSubclassedWindow = nullptr;
// What the window used before the swap. It must be set before any message is dispatched to the
// replaced procedure, which calls it for each one. The test is in order because it pumps only
// after the assignment.
WNDPROC gPreviousProcedure = nullptr;
std::vector<UINT> gSubclassSaw;

LRESULT subclassProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    gSubclassSaw.push_back(message);
    return CallWindowProcA(gPreviousProcedure, window, message, wParam, lParam);
}

TEST(WindowModelTest, AReplacedProcedureGetsTheWindowsMessagesAndHandsThemOnToThePreviousOne)
{
    constexpr UINT kPing = 0x0400;
    gSubclassedWindow = qmhost::createWindow(WS_TABSTOP, qmhost::mainWindow());
    EXPECT_EQ(GetWindowLongA(gSubclassedWindow, GWL_STYLE), WS_TABSTOP);
    EXPECT_EQ(GetParent(gSubclassedWindow), qmhost::mainWindow());
    EXPECT_EQ(GetParent(qmhost::mainWindow()), nullptr);
    // WS_CAPTION is made of two style bits, so the masked value is compared with the whole
    // constant; a non-zero test would pass with just one of them.
    EXPECT_EQ(GetWindowLongA(qmhost::mainWindow(), GWL_STYLE) & WS_CAPTION, WS_CAPTION);
    EXPECT_EQ(GetForegroundWindow(), qmhost::mainWindow()) << "the host starts in front";

    // Read before the swap, both to check what SetWindowLongPtrA returns as the previous value and
    // to put the procedure back later.
    LONG_PTR recording = GetWindowLongPtrA(gSubclassedWindow, GWLP_WNDPROC);
    gPreviousProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(gSubclassedWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(subclassProcedure)));
    EXPECT_EQ(reinterpret_cast<LONG_PTR>(gPreviousProcedure), recording);
    ASSERT_TRUE(PostMessageA(gSubclassedWindow, kPing, 5, 6));
    qmhost::pumpMessages();
    EXPECT_EQ(gSubclassSaw, std::vector<UINT>{kPing});
    // receivedMessages is filled by the window's original procedure, so an entry here shows that
    // subclassProcedure passed the message on.
    ASSERT_EQ(qmhost::receivedMessages(gSubclassedWindow).size(), 1u);
    EXPECT_EQ(qmhost::receivedMessages(gSubclassedWindow)[0].lParam, LPARAM{6});

    EXPECT_EQ(SetWindowLongPtrA(gSubclassedWindow, GWLP_WNDPROC, recording), reinterpret_cast<LONG_PTR>(subclassProcedure));
    ASSERT_TRUE(PostMessageA(gSubclassedWindow, kPing, 0, 0));
    qmhost::pumpMessages();
    EXPECT_EQ(gSubclassSaw.size(), 1u) << "put back: the replacement sees no more";
    EXPECT_EQ(qmhost::receivedMessages(gSubclassedWindow).size(), 2u);

    // A handle that names no window gives 0 or null from each call, including the attempt to set a
    // procedure.
    HWND unknown = reinterpret_cast<HWND>(uintptr_t{0x7FFFFFFF});
    EXPECT_EQ(GetWindowLongA(unknown, GWL_STYLE), 0);
    EXPECT_EQ(SetWindowLongPtrA(unknown, GWLP_WNDPROC, recording), 0);
    EXPECT_EQ(GetParent(unknown), nullptr);
}

TEST(WindowModelTest, TheWindowsHostSuiteGivesTheMainWindowOrNothingOnAnInjectedError)
{
    qmhost::Host& host = qmhost::Host::instance();
    // findSuite returns an untyped pointer, so the name and version asked for must belong to the
    // struct it is cast to.
    auto suite = static_cast<const ADMWinHostSuite*>(host.findSuite(kADMWinHostSuite, kADMWinHostSuiteVersion));
    ASSERT_NE(suite, nullptr);
    HWND main = suite->GetPlatformAppWindow();
    EXPECT_EQ(main, qmhost::mainWindow());
    EXPECT_NE(main, nullptr);
    EXPECT_LE(reinterpret_cast<uintptr_t>(main), uintptr_t{0xFFFFFFFF}) << "a 32-bit id, not an address";
    // GetPlatformAppWindow returns a bare handle with no room for an error code, so the injected
    // error can show only as null. The failed call is counted as well, which makes two.
    host.injectError(kADMWinHostSuite, "GetPlatformAppWindow", kNotImplementedErr);
    EXPECT_EQ(suite->GetPlatformAppWindow(), nullptr);
    EXPECT_EQ(host.callCount(kADMWinHostSuite, "GetPlatformAppWindow"), 2);
}

}  // namespace
