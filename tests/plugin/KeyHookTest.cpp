// Keys and the application's activation, through the plug-in: the host's keyboard is struck, its
// queue pumped, and what reached Java read back from the Java side's record.
#include <string>
#include <vector>

#include "host/WindowModel.h"
#include "sdk/ADMWinHost.h"
#include "sdk/AISuites.h"
#include "tests/support/KeyStrokes.h"
#include "tests/support/PluginFixture.h"

namespace {

using namespace keys;

// Modifier values are joined with bitwise or in the expected events: Control with Alt is 0x1800.
// kCapsLock has two bits set, so with Shift it makes 0x608, and a comparison against either bit
// alone would fail.
constexpr int kShift = 0x200;
constexpr int kControl = 0x1000;
constexpr int kAlt = 0x800;
constexpr int kMenuKey = 0x100;
constexpr int kCapsLock = 0x408;

// The trailing space belongs to the prefix: engineEvent(2) gives "onHandleEvent 2". The same
// constant selects the recorded calls in engineEvents(), so expected and recorded texts stay in
// step.
constexpr char kEngineEventPrefix[] = "onHandleEvent ";

std::string engineEvent(int event) { return kEngineEventPrefix + std::to_string(event); }

// What a second WH_GETMESSAGE hook, installed before the plug-in's, sees of removed messages.
std::vector<UINT> gMessagesSeenByOlderHook;

// Windows calls the most recently installed hook first. A hook set before the plug-in's therefore
// runs after it and sees the message as the plug-in left it. A hook procedure receives no user
// pointer, which is why the record is a global.
LRESULT olderHook(int code, WPARAM wParam, LPARAM lParam)
{
    // A WH_GETMESSAGE hook also runs for peeks that leave the message queued, with PM_NOREMOVE in
    // wParam. Recording those would list one message several times.
    if (wParam == PM_REMOVE) gMessagesSeenByOlderHook.push_back(reinterpret_cast<MSG*>(lParam)->message);
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Reduces received messages to their numbers, in order, so that a whole sequence can be compared
// with one expected list.
std::vector<UINT> messageNumbers(const std::vector<qmhost::ReceivedMessage>& received)
{
    std::vector<UINT> numbers;
    for (const qmhost::ReceivedMessage& message : received) numbers.push_back(message.message);
    return numbers;
}

// A test calls start() before it reads or sets anything on the Java side, because env is null
// until then. Whatever has to exist before the plug-in starts, such as an older hook, an injected
// error or a foreground window, is set up ahead of that call.
class KeyHookTest : public PluginFixture {
protected:
    // Start-up and the Started notification, after which the hook and the window procedure are in.
    void start()
    {
        ASSERT_EQ(resultText(host().startup()), resultText(kNoErr));
        ASSERT_EQ(resultText(host().fireNotifier(kAIApplicationStartedNotifier)), resultText(kNoErr));
        env = attachToJava();
        ASSERT_NE(env, nullptr);
    }

    void type(const std::vector<Stroke>& strokes) { ASSERT_TRUE(typeAndPump(strokes)) << "a stroke was refused"; }
    std::vector<std::string> keyEvents() { return recordedKeyEvents(env); }
    std::vector<std::string> engineEvents() { return recordedEngineCalls(env, kEngineEventPrefix); }

    // What the Java side answers to every key event from now on.
    void setJavaSwallowsKeys(bool swallows)
    {
        // The swallow answer is a static boolean on the Java engine class, so it holds until it is
        // set again. A missing field would leave a Java exception pending, hence the check before
        // the field id is used. The local reference is deleted by hand because this native thread
        // has no returning Java call to free it.
        jclass engineClass = findCoreClass(env, kEngineClass);
        ASSERT_NE(engineClass, nullptr);
        jfieldID field = env->GetStaticFieldID(engineClass, "keyEventResult", "Z");
        ASSERT_FALSE(env->ExceptionCheck());
        env->SetStaticBooleanField(engineClass, field, swallows ? JNI_TRUE : JNI_FALSE);
        env->DeleteLocalRef(engineClass);
    }

    // The key events one run of strokes sends, and nothing left over from an earlier run.
    std::vector<std::string> keyEventsOf(const std::vector<Stroke>& strokes)
    {
        // The record keeps growing over a test, so the result is the part past the old length:
        // with 2 events before and 4 after, the last 2 are returned. An empty stroke list still
        // pumps the queue, which tests use to collect messages that are already waiting.
        size_t before = keyEvents().size();
        type(strokes);
        // Each call of keyEvents() returns a new vector, so both iterators have to come from this
        // one copy.
        std::vector<std::string> all = keyEvents();
        return std::vector<std::string>(all.begin() + static_cast<long>(before), all.end());
    }

    JNIEnv* env = nullptr;
};

// One row of the typing table: the Caps Lock state set before the strokes, the strokes, and the
// exact events they must send, in order. An empty expected list means that nothing may reach Java.
struct TypingCase {
    const char* what;
    bool capsLockOn;
    std::vector<Stroke> strokes;
    std::vector<std::string> expected;
};

TEST_F(KeyHookTest, EachKeyDownAndKeyUpReachesJavaWithItsKeyCharacterAndModifiers)
{
    start();
    // The arguments of keyEvent are the kind, the key, the character and the modifiers. Modifiers
    // describe the state after the stroke, so Shift's own key-down carries kShift and its key-up
    // carries 0. Shift, Control and Alt give the left or right key as the key, but the general
    // VK_SHIFT, VK_CONTROL or VK_MENU in place of a character. A key-up repeats the character of
    // its key-down even if the modifiers have changed: in the second case 'A' comes up with
    // modifiers 0 and still reports 'A', not 'a'.
    const TypingCase cases[] = {
        {"A pressed and released", false, {press('A'), release('A')},
         {keyEvent(kKeyDown, 'A', 'a', 0), keyEvent(kKeyUp, 'A', 'a', 0)}},
        {"Shift+A, Shift released first: the key-up keeps the character of its key-down", false,
         {press(VK_LSHIFT), press('A'), release(VK_LSHIFT), release('A')},
         {keyEvent(kKeyDown, VK_LSHIFT, VK_SHIFT, kShift), keyEvent(kKeyDown, 'A', 'A', kShift),
          keyEvent(kKeyUp, VK_LSHIFT, VK_SHIFT, 0), keyEvent(kKeyUp, 'A', 'A', 0)}},
        {"the right Shift is told apart by its scan code", false,
         {press(VK_RSHIFT), press('1'), release('1'), release(VK_RSHIFT)},
         {keyEvent(kKeyDown, VK_RSHIFT, VK_SHIFT, kShift), keyEvent(kKeyDown, '1', '!', kShift),
          keyEvent(kKeyUp, '1', '!', kShift), keyEvent(kKeyUp, VK_RSHIFT, VK_SHIFT, 0)}},
        {"Control+C types the control character", false,
         {press(VK_LCONTROL), press('C'), release('C'), release(VK_LCONTROL)},
         {keyEvent(kKeyDown, VK_LCONTROL, VK_CONTROL, kControl), keyEvent(kKeyDown, 'C', 3, kControl),
          keyEvent(kKeyUp, 'C', 3, kControl), keyEvent(kKeyUp, VK_LCONTROL, VK_CONTROL, 0)}},
        {"the right Control reads as the left one: its scan code alone is the left one's", false,
         {press(VK_RCONTROL), release(VK_RCONTROL)},
         {keyEvent(kKeyDown, VK_LCONTROL, VK_CONTROL, kControl), keyEvent(kKeyUp, VK_LCONTROL, VK_CONTROL, 0)}},
        {"Control+Alt+A: no character, so the virtual key stands in", false,
         {press(VK_LCONTROL), press(VK_LMENU), press('A'), release('A'), release(VK_LMENU), release(VK_LCONTROL)},
         {keyEvent(kKeyDown, VK_LCONTROL, VK_CONTROL, kControl), keyEvent(kKeyDown, VK_LMENU, VK_MENU, kControl | kAlt),
          keyEvent(kKeyDown, 'A', 'A', kControl | kAlt), keyEvent(kKeyUp, 'A', 'A', kControl | kAlt),
          keyEvent(kKeyUp, VK_LMENU, VK_MENU, kControl), keyEvent(kKeyUp, VK_LCONTROL, VK_CONTROL, 0)}},
        {"the application menu key", false, {press(VK_APPS), press('A'), release('A'), release(VK_APPS)},
         {keyEvent(kKeyDown, VK_APPS, VK_APPS, kMenuKey), keyEvent(kKeyDown, 'A', 'a', kMenuKey),
          keyEvent(kKeyUp, 'A', 'a', kMenuKey), keyEvent(kKeyUp, VK_APPS, VK_APPS, 0)}},
        {"Caps Lock on: every event carries it, and Shift turns letters back to lower case", true,
         {press('A'), release('A'), press(VK_LSHIFT), press('A'), release('A'), release(VK_LSHIFT)},
         {keyEvent(kKeyDown, 'A', 'A', kCapsLock), keyEvent(kKeyUp, 'A', 'A', kCapsLock),
          keyEvent(kKeyDown, VK_LSHIFT, VK_SHIFT, kCapsLock | kShift),
          keyEvent(kKeyDown, 'A', 'a', kCapsLock | kShift), keyEvent(kKeyUp, 'A', 'a', kCapsLock | kShift),
          keyEvent(kKeyUp, VK_LSHIFT, VK_SHIFT, kCapsLock)}},
        {"Caps Lock struck on and off again", false,
         {press(VK_CAPITAL), release(VK_CAPITAL), press('B'), release('B'), press(VK_CAPITAL), release(VK_CAPITAL)},
         {keyEvent(kKeyDown, VK_CAPITAL, VK_CAPITAL, kCapsLock), keyEvent(kKeyUp, VK_CAPITAL, VK_CAPITAL, kCapsLock),
          keyEvent(kKeyDown, 'B', 'B', kCapsLock), keyEvent(kKeyUp, 'B', 'B', kCapsLock),
          keyEvent(kKeyDown, VK_CAPITAL, VK_CAPITAL, 0), keyEvent(kKeyUp, VK_CAPITAL, VK_CAPITAL, 0)}},
        {"an arrow has no character: its virtual key stands in", false, {press(VK_LEFT), release(VK_LEFT)},
         {keyEvent(kKeyDown, VK_LEFT, VK_LEFT, 0), keyEvent(kKeyUp, VK_LEFT, VK_LEFT, 0)}},
        {"Enter, Tab and shifted punctuation", false,
         {press(VK_RETURN), release(VK_RETURN), press(VK_TAB), release(VK_TAB), press(VK_RSHIFT), press(VK_OEM_2),
          release(VK_OEM_2), release(VK_RSHIFT)},
         {keyEvent(kKeyDown, VK_RETURN, 13, 0), keyEvent(kKeyUp, VK_RETURN, 13, 0), keyEvent(kKeyDown, VK_TAB, 9, 0),
          keyEvent(kKeyUp, VK_TAB, 9, 0), keyEvent(kKeyDown, VK_RSHIFT, VK_SHIFT, kShift),
          keyEvent(kKeyDown, VK_OEM_2, '?', kShift), keyEvent(kKeyUp, VK_OEM_2, '?', kShift),
          keyEvent(kKeyUp, VK_RSHIFT, VK_SHIFT, 0)}},
        {"Backspace held: a key-down for every repeat", false,
         {press(VK_BACK), repeat(VK_BACK), repeat(VK_BACK), release(VK_BACK)},
         {keyEvent(kKeyDown, VK_BACK, 8, 0), keyEvent(kKeyDown, VK_BACK, 8, 0), keyEvent(kKeyDown, VK_BACK, 8, 0),
          keyEvent(kKeyUp, VK_BACK, 8, 0)}},
        {"Alt+A arrives as system keys, which are not seen", false,
         {press(VK_LMENU), press('A'), release('A'), release(VK_LMENU)}, {}},
        {"a key released while Alt is down goes up as a system key, which is not seen", false,
         {press('D'), press(VK_LMENU), release('D'), release(VK_LMENU)}, {keyEvent(kKeyDown, 'D', 'd', 0)}},
    };
    // All rows run in one started plug-in, so each row has to release every key it presses. A key
    // left down would change the modifiers expected by the next row.
    for (const TypingCase& typing : cases) {
        SCOPED_TRACE(typing.what);
        // The toggle is set directly, without a stroke, so it adds no key event of its own. It is
        // switched off again after the row, which also holds when the comparison fails, since
        // EXPECT_EQ does not leave the loop.
        qmhost::setKeyToggled(VK_CAPITAL, typing.capsLockOn);
        EXPECT_EQ(keyEventsOf(typing.strokes), typing.expected);
        qmhost::setKeyToggled(VK_CAPITAL, false);
    }
}

TEST_F(KeyHookTest, AKeyUpWithoutARememberedCharacterSendsNothing)
{
    // Held since before the hook was installed: its key-down was never sent.
    ASSERT_TRUE(qmhost::pressKey('A'));
    // Pumping takes the key-down out of the queue while no hook is installed. Left queued, it
    // would be seen by the hook after start() and its character would be remembered.
    qmhost::pumpMessages();
    start();
    EXPECT_EQ(keyEventsOf({release('A')}), std::vector<std::string>());
    // A key-up the host posts on its own, for a key no one pressed.
    ASSERT_TRUE(PostMessageA(qmhost::mainWindow(), WM_KEYUP, 'Z', 0xC02C0001));
    // No strokes are passed, so only the posted key-up is pumped. Its lParam has the form of a
    // real release: repeat count 1, scan code 0x2C, and the two top bits set for a key that was
    // down and is going up. It is dropped just because no character was stored for 'Z'.
    EXPECT_EQ(keyEventsOf({}), std::vector<std::string>());
    // The stray key-up of 'A' must leave nothing behind: a full press and release afterwards sends
    // its normal pair.
    EXPECT_EQ(keyEventsOf({press('A'), release('A')}),
              (std::vector<std::string>{keyEvent(kKeyDown, 'A', 'a', 0), keyEvent(kKeyUp, 'A', 'a', 0)}));
}

struct FocusCase {
    const char* what;
    LONG style;
    bool sent;
};

// Keys are withheld from Java when the focused window has WS_TABSTOP and neither caption bit.
// WS_CAPTION is 0x00C00000, two bits, and the third row shows that 0x00800000 alone is enough to
// have the keys sent. A test for the full WS_CAPTION value would get that row wrong.
TEST_F(KeyHookTest, KeysOfATabStopControlWithoutACaptionAreLeftToIt)
{
    start();
    const LONG kBorder = 0x00800000;  // one of the two caption bits
    const FocusCase cases[] = {
        {"a text field that takes Tab", WS_TABSTOP, false},
        {"a tab stop with a caption", WS_TABSTOP | WS_CAPTION, true},
        {"a tab stop with one of the caption bits", WS_TABSTOP | kBorder, true},
        {"a window that is no tab stop", 0, true},
    };
    for (const FocusCase& focus : cases) {
        SCOPED_TRACE(focus.what);
        // A new window for each row starts with an empty message record, so the check below sees
        // this row's three messages and no others.
        HWND field = qmhost::createWindow(focus.style, qmhost::mainWindow());
        qmhost::setFocusWindow(field);
        std::vector<std::string> expected;
        if (focus.sent) expected = {keyEvent(kKeyDown, 'K', 'k', 0), keyEvent(kKeyUp, 'K', 'k', 0)};
        EXPECT_EQ(keyEventsOf({press('K'), release('K')}), expected);
        // WM_CHAR between the two key messages shows that the key-down was still translated.
        // Whether a key is sent to Java and whether the control receives it are separate matters.
        EXPECT_EQ(messageNumbers(qmhost::receivedMessages(field)), (std::vector<UINT>{WM_KEYDOWN, WM_CHAR, WM_KEYUP}))
            << "the control gets its keys either way";
    }
}

// Moves the focus between the two halves of one keystroke. The main window would normally have its
// key-up sent, but the key-down was withheld at the field and so stored no character, and a key-up
// without one is dropped.
TEST_F(KeyHookTest, AKeyUpWhoseKeyDownWentToATextFieldIsNotSentWhereverItArrives)
{
    start();
    HWND field = qmhost::createWindow(WS_TABSTOP, qmhost::mainWindow());
    qmhost::setFocusWindow(field);
    EXPECT_EQ(keyEventsOf({press('T')}), std::vector<std::string>());
    qmhost::setFocusWindow(qmhost::mainWindow());
    EXPECT_EQ(keyEventsOf({release('T')}), std::vector<std::string>());
}

TEST_F(KeyHookTest, ASwallowedKeyBecomesANullMessageForTheHostWhileTheNextHookIsStillCalled)
{
    // Installed ahead of start() so that the plug-in's hook is the newer one and runs first. In
    // the opposite order this hook would see the original WM_KEYDOWN.
    HHOOK older = SetWindowsHookExA(WH_GETMESSAGE, olderHook, nullptr, GetCurrentThreadId());
    ASSERT_NE(older, nullptr);
    start();
    HWND main = qmhost::mainWindow();
    // Start-up may already have brought messages to the main window, so later checks count from
    // here.
    size_t receivedBefore = qmhost::receivedMessages(main).size();

    setJavaSwallowsKeys(true);
    // Java is told about the key before its answer can swallow it, so the event is recorded either
    // way.
    EXPECT_EQ(keyEventsOf({press('A')}), std::vector<std::string>{keyEvent(kKeyDown, 'A', 'a', 0)});
    EXPECT_EQ(gMessagesSeenByOlderHook, std::vector<UINT>{WM_NULL}) << "the older hook sees the rewritten message";
    std::vector<qmhost::ReceivedMessage> received = qmhost::receivedMessages(main);
    // Exactly one message more: a WM_KEYDOWN left intact would have produced a WM_CHAR as a second
    // one.
    ASSERT_EQ(received.size(), receivedBefore + 1);
    EXPECT_EQ(received.back().message, WM_NULL) << "dispatched as WM_NULL, and so not translated into a character";
    // Only the message number is rewritten; wParam still holds the key.
    EXPECT_EQ(received.back().wParam, WPARAM{'A'});

    // The key-up is looked up by the character stored at key-down. Were that stored only for keys
    // Java lets through, this release would send nothing.
    EXPECT_EQ(keyEventsOf({release('A')}), std::vector<std::string>{keyEvent(kKeyUp, 'A', 'a', 0)})
        << "the character is remembered even for a swallowed key-down";
    EXPECT_EQ(qmhost::receivedMessages(main).back().message, WM_NULL);

    setJavaSwallowsKeys(false);
    EXPECT_EQ(keyEventsOf({press('B'), release('B')}),
              (std::vector<std::string>{keyEvent(kKeyDown, 'B', 'b', 0), keyEvent(kKeyUp, 'B', 'b', 0)}));
    received = qmhost::receivedMessages(main);
    // Only the last three messages belong to 'B'; the two WM_NULL of 'A' come before them.
    EXPECT_EQ(messageNumbers(std::vector<qmhost::ReceivedMessage>(received.end() - 3, received.end())),
              (std::vector<UINT>{WM_KEYDOWN, WM_CHAR, WM_KEYUP}));
    // The list covers the whole test: two nulls for the swallowed 'A', then three untouched
    // messages for 'B'. WM_CHAR is among them because translation posts it to the queue, from
    // where it passes the hooks like any other message.
    EXPECT_EQ(gMessagesSeenByOlderHook, (std::vector<UINT>{WM_NULL, WM_NULL, WM_KEYDOWN, WM_CHAR, WM_KEYUP}));
    UnhookWindowsHookEx(older);
}

TEST_F(KeyHookTest, AMessageThatIsOnlyPeekedAtSendsNothingUntilItIsRemoved)
{
    start();
    ASSERT_TRUE(qmhost::pressKey('P'));
    MSG message;
    // Each peek runs the hook with PM_NOREMOVE. If the plug-in ignored that value, Java would get
    // three key-downs for this one press: two from the peeks and one from the removal.
    for (int peek = 0; peek < 2; ++peek) {
        ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE));
        EXPECT_EQ(message.message, WM_KEYDOWN);
    }
    EXPECT_TRUE(keyEvents().empty());
    EXPECT_EQ(keyEventsOf({}), std::vector<std::string>{keyEvent(kKeyDown, 'P', 'p', 0)});
    // Lets the key go so that it is not still held when the test ends.
    ASSERT_TRUE(qmhost::releaseKey('P'));
    qmhost::pumpMessages();
}

struct ActivationCase {
    WPARAM wParam;
    std::vector<std::string> expected;
};

// Only the low 16 bits of wParam decide: 0x10001 counts as 1 and gives event 2, 0x10000 counts as
// 0 and gives event 3. The values 2 and 0xFFFF give none, so the plug-in has to compare with
// exactly 1 and 0 and not merely test for non-zero.
TEST_F(KeyHookTest, ApplicationActivationBecomesEngineEventsAndTheHostsProcedureGetsEveryMessage)
{
    start();
    HWND main = qmhost::mainWindow();
    const ActivationCase cases[] = {
        {1, {engineEvent(2)}},       {0, {engineEvent(3)}},       {2, {}},
        {0x10001, {engineEvent(2)}}, {0x10000, {engineEvent(3)}}, {0xFFFF, {}},
    };
    for (const ActivationCase& activation : cases) {
        SCOPED_TRACE("wParam " + std::to_string(activation.wParam));
        // Start-up has already recorded an engine event, so each row looks only at what was added
        // after this count.
        size_t eventsBefore = engineEvents().size();
        ASSERT_TRUE(PostMessageA(main, WM_ACTIVATEAPP, activation.wParam, 0));
        qmhost::pumpMessages();
        std::vector<std::string> events = engineEvents();
        EXPECT_EQ(std::vector<std::string>(events.begin() + static_cast<long>(eventsBefore), events.end()),
                  activation.expected);
        // Checked for the rows without an event too: the plug-in's window procedure passes on
        // every one of these messages with wParam whole, high bits included.
        qmhost::ReceivedMessage last = qmhost::receivedMessages(main).back();
        EXPECT_EQ(last.message, WM_ACTIVATEAPP);
        EXPECT_EQ(last.wParam, activation.wParam);
    }

    size_t eventsBefore = engineEvents().size();
    // Deactivation is posted first, so after pumping the order must be event 3, then event 2.
    qmhost::postActivation(false);
    qmhost::postActivation(true);
    EXPECT_EQ(engineEvents().size(), eventsBefore) << "the host's own activation waits for its loop";
    qmhost::pumpMessages();
    std::vector<std::string> events = engineEvents();
    EXPECT_EQ(std::vector<std::string>(events.begin() + static_cast<long>(eventsBefore), events.end()),
              (std::vector<std::string>{engineEvent(3), engineEvent(2)}));
}

TEST_F(KeyHookTest, ShutdownPutsBackTheHostsProcedureAndRemovesTheHook)
{
    HWND main = qmhost::mainWindow();
    // Read before start(), while the window still has the host's own procedure; both later
    // comparisons need this value.
    LONG_PTR hostProcedure = GetWindowLongPtrA(main, GWLP_WNDPROC);
    start();
    EXPECT_NE(GetWindowLongPtrA(main, GWLP_WNDPROC), hostProcedure);
    std::vector<qmhost::InstalledHook> hooks = qmhost::installedHooks();
    // The plug-in may install one hook and no more. It is bound to a single thread, so the checks
    // below look at its module and its thread as well.
    ASSERT_EQ(hooks.size(), 1u);
    EXPECT_EQ(hooks[0].type, WH_GETMESSAGE);
    EXPECT_EQ(hooks[0].module, GetModuleHandleA(nullptr)) << "the host process's module";
    EXPECT_EQ(hooks[0].thread, GetCurrentThreadId()) << "the host's user-interface thread";
    EXPECT_EQ(host().callCount(kADMWinHostSuite, "GetPlatformAppWindow"), 1);

    ASSERT_EQ(resultText(host().shutdown()), resultText(kNoErr));
    EXPECT_EQ(GetWindowLongPtrA(main, GWLP_WNDPROC), hostProcedure);
    EXPECT_TRUE(qmhost::installedHooks().empty());
    EXPECT_EQ(host().callCount(kADMWinHostSuite, "GetPlatformAppWindow"), 2) << "the main window is found again";

    // Counted after shutdown, so the four messages below all arrive with the plug-in detached.
    size_t receivedBefore = qmhost::receivedMessages(main).size();
    type({press('A'), release('A')});
    qmhost::postActivation(true);
    qmhost::pumpMessages();
    EXPECT_TRUE(keyEvents().empty());
    // Event 0 comes from start-up and event 1 from shutdown. The activation posted afterwards adds
    // no event 2, which shows that the window procedure is really out of the way. The Java record
    // can still be read here because the VM outlives the shutdown.
    EXPECT_EQ(engineEvents(), (std::vector<std::string>{engineEvent(0), engineEvent(1)}));
    EXPECT_EQ(qmhost::receivedMessages(main).size(), receivedBefore + 4) << "key-down, character, key-up, activation";
}

// The keyboard hook and the window procedure are set up independently: a failed window lookup
// costs the activation events but not the keys, and start-up still succeeds.
TEST_F(KeyHookTest, WithoutAMainWindowFromTheHostKeysStillArriveAndNothingIsSubclassed)
{
    host().injectError(kADMWinHostSuite, "GetPlatformAppWindow", kNotImplementedErr);
    LONG_PTR hostProcedure = GetWindowLongPtrA(qmhost::mainWindow(), GWLP_WNDPROC);
    start();
    EXPECT_EQ(GetWindowLongPtrA(qmhost::mainWindow(), GWLP_WNDPROC), hostProcedure);
    // Pumped together with the strokes below. Without the plug-in's procedure on the window it
    // becomes no engine event, so event 0 stays the only one.
    qmhost::postActivation(true);
    EXPECT_EQ(keyEventsOf({press('A'), release('A')}),
              (std::vector<std::string>{keyEvent(kKeyDown, 'A', 'a', 0), keyEvent(kKeyUp, 'A', 'a', 0)}));
    EXPECT_EQ(engineEvents(), std::vector<std::string>{engineEvent(0)});

    ASSERT_EQ(resultText(host().shutdown()), resultText(kNoErr));
    // The single call is the failed one from start-up. Shutdown does not look for the window again
    // when no procedure was saved.
    EXPECT_EQ(host().callCount(kADMWinHostSuite, "GetPlatformAppWindow"), 1) << "nothing saved, nothing to put back";
    EXPECT_TRUE(qmhost::installedHooks().empty());
}

enum class Foreground { kChildOfMainWindow, kMainWindow, kOtherWindow };

class ForegroundAtStartTest : public KeyHookTest, public ::testing::WithParamInterface<Foreground> {};

// The host may already be in front when the plug-in starts, and then no activation message is on
// its way. Event 2 is expected only for a child of the main window; the main window itself in
// front gives none, and neither does a window without a parent.
TEST_P(ForegroundAtStartTest, AWindowOfTheMainWindowInFrontActivatesRightAfterStartUp)
{
    HWND main = qmhost::mainWindow();
    HWND foreground = main;
    if (GetParam() == Foreground::kChildOfMainWindow) foreground = qmhost::createWindow(WS_CAPTION, main);
    if (GetParam() == Foreground::kOtherWindow) foreground = qmhost::createWindow(WS_CAPTION, nullptr);
    // Has to precede start(), since the foreground window is examined during start-up.
    qmhost::setForegroundWindow(foreground);
    start();
    bool activated = GetParam() == Foreground::kChildOfMainWindow;
    // Order matters: event 0 of start-up comes before the activation.
    std::vector<std::string> expected = {engineEvent(0)};
    if (activated) expected.push_back(engineEvent(2));
    EXPECT_EQ(engineEvents(), expected);
    std::vector<UINT> expectedMessages;
    if (activated) expectedMessages.push_back(WM_ACTIVATEAPP);
    // This test pumps nothing itself, so the activation has to reach the window within start(). It
    // travels as a WM_ACTIVATEAPP message through the window procedure, not as a direct call to
    // Java, which is why the host sees it as well.
    EXPECT_EQ(messageNumbers(qmhost::receivedMessages(main)), expectedMessages)
        << "the host's procedure gets the activation too";
}

// The result becomes part of the test's name, where GoogleTest accepts only letters, digits and
// underscores, and each value needs a name of its own.
std::string foregroundName(const ::testing::TestParamInfo<Foreground>& info)
{
    switch (info.param) {
    case Foreground::kChildOfMainWindow: return "ChildOfTheMainWindow";
    case Foreground::kMainWindow: return "TheMainWindow";
    case Foreground::kOtherWindow: return "AnotherWindow";
    }
    return "Unknown";
}

INSTANTIATE_TEST_SUITE_P(Foregrounds, ForegroundAtStartTest,
                         ::testing::Values(Foreground::kChildOfMainWindow, Foreground::kMainWindow,
                                           Foreground::kOtherWindow),
                         foregroundName);

}  // namespace
