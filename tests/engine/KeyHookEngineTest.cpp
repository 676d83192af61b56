// The key hook with the engine in the test's own process, where the test can watch when the hook
// asks for Before Clear (whose answer the hook ignores) and call the key-event bridge itself.
#include "plugin/WindowHooks.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/KeyStrokes.h"

namespace {

using namespace keys;

// Puts a watcher in place of the function the key hook calls before a clear, then types strokes
// and compares when the hook asked with the key events Java recorded. SetUp starts the engine,
// swaps gKeyHookBeforeClear and installs the hook; TearDown removes the hook before it puts the
// pointer back. The watcher takes no arguments, so it works through the globals gJava and
// gBeforeClearAsked, and a test empties the list before it types. The last test leaves typing out
// and calls the bridge directly.
JNIEnv* gJava = nullptr;
// For each time the hook asked for Before Clear: how many key events Java had received by then.
std::vector<size_t> gBeforeClearAsked;

ASErr watchBeforeClear()
{
    // Stores the running total, since recorded events pile up over the cases of a test; the reader
    // subtracts the total from before its own strokes.
    gBeforeClearAsked.push_back(recordedKeyEvents(gJava).size());
    return kNoErr;
}

class KeyHookEngineTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so it has to be
        // checked before the engine and env are used.
        if (HasFatalFailure()) return;
        initializeEngine();
        gJava = env;
        engineBeforeClear = gKeyHookBeforeClear;
        gKeyHookBeforeClear = watchBeforeClear;
        installKeyHook();
        ASSERT_NE(gKeyHook, nullptr);
    }

    void TearDown() override
    {
        removeKeyHook();
        // Still null when SetUp returned early: the pointer was not swapped then and must not be
        // overwritten with null.
        if (engineBeforeClear) gKeyHookBeforeClear = engineBeforeClear;
        EngineFixture::TearDown();
    }

    ASErr (*engineBeforeClear)() = nullptr;
};

struct ClearCase {
    const char* what;
    std::vector<Stroke> strokes;
    std::vector<size_t> askedAfterEvents;  // counted from the case's first stroke
    size_t keyEventsSent;
};

TEST_F(KeyHookEngineTest, BeforeClearIsAskedAheadOfTheKeyEventOfEachFreshBackspace)
{
    // For Backspace struck twice, the first question comes before any event and the second after
    // one press and one release, hence {0, 2}. With Shift held, the Shift press has already been
    // sent, hence {1}.
    const ClearCase cases[] = {
        {"Backspace held: once, for the first key-down only",
         {press(VK_BACK), repeat(VK_BACK), repeat(VK_BACK), release(VK_BACK)}, {0}, 4},
        {"Backspace struck twice", {press(VK_BACK), release(VK_BACK), press(VK_BACK), release(VK_BACK)}, {0, 2}, 4},
        {"Shift+Backspace", {press(VK_LSHIFT), press(VK_BACK), release(VK_BACK), release(VK_LSHIFT)}, {1}, 4},
        {"Control+H types a backspace", {press(VK_LCONTROL), press('H'), release('H'), release(VK_LCONTROL)}, {1}, 4},
        {"Control+Backspace types a delete",
         {press(VK_LCONTROL), press(VK_BACK), release(VK_BACK), release(VK_LCONTROL)}, {}, 4},
        {"Alt+Backspace is a system key", {press(VK_LMENU), press(VK_BACK), release(VK_BACK), release(VK_LMENU)}, {}, 0},
        {"another key", {press('A'), release('A')}, {}, 2},
    };
    for (const ClearCase& clear : cases) {
        SCOPED_TRACE(clear.what);
        gBeforeClearAsked.clear();
        size_t eventsBefore = recordedKeyEvents(env).size();
        ASSERT_TRUE(typeAndPump(clear.strokes));
        std::vector<size_t> asked;
        for (size_t events : gBeforeClearAsked) asked.push_back(events - eventsBefore);
        EXPECT_EQ(asked, clear.askedAfterEvents);
        EXPECT_EQ(recordedKeyEvents(env).size() - eventsBefore, clear.keyEventsSent);
    }
}

TEST_F(KeyHookEngineTest, BackspaceIntoATextFieldAsksForNothing)
{
    HWND field = qmhost::createWindow(WS_TABSTOP, qmhost::mainWindow());
    qmhost::setFocusWindow(field);
    gBeforeClearAsked.clear();
    ASSERT_TRUE(typeAndPump({press(VK_BACK), release(VK_BACK)}));
    EXPECT_TRUE(gBeforeClearAsked.empty());
    EXPECT_TRUE(recordedKeyEvents(env).empty());
}

TEST_F(KeyHookEngineTest, TheKeyEventBridgeAnswersWhatJavaAnswers)
{
    jclass engineClass = findCoreClass(env, kEngineClass);
    ASSERT_NE(engineClass, nullptr);
    jfieldID answer = env->GetStaticFieldID(engineClass, "keyEventResult", "Z");
    ASSERT_FALSE(env->ExceptionCheck());
    for (jboolean swallow : {JNI_TRUE, JNI_FALSE}) {
        env->SetStaticBooleanField(engineClass, answer, swallow);
        // The character argument is 0xFFFF, which a signed 16-bit type would turn into -1.
        EXPECT_EQ(engine->callOnHandleKeyEvent(kKeyDown, 0x41, 0x10000 - 1, 0x408), swallow == JNI_TRUE);
    }
    env->DeleteLocalRef(engineClass);
    EXPECT_EQ(recordedKeyEvents(env), (std::vector<std::string>{keyEvent(kKeyDown, 0x41, 0xFFFF, 0x408),
                                                                keyEvent(kKeyDown, 0x41, 0xFFFF, 0x408)}))
        << "the character passes as an unsigned 16-bit char";
}

}  // namespace
