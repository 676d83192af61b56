// The natives of QuillmorphEngine and qm.Timer, called as Java calls them.
#include <fstream>

#include "engine/HandleConversion.h"
#include "host/ApplicationModel.h"
#include "host/WindowModel.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/NativeCall.h"

namespace {

// Calls static natives through their Java classes and checks the effects in the host models. Both
// class references are local ones, looked up for each test and released before the base class
// takes env down.
class EngineNativesTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        initializeEngine();
        engineClass = findCoreClass(env, "com/quillmorph/QuillmorphEngine");
        timerClass = findCoreClass(env, "com/quillmorph/qm/Timer");
    }
    void TearDown() override
    {
        for (jclass cls : {engineClass, timerClass})
            if (cls) env->DeleteLocalRef(cls);
        EngineFixture::TearDown();
    }

    // A static native of the class, called as Java calls it; an exception it leaves fails the test.
    template <class Value, class... Arguments>
    Value callStatic(jclass cls, const char* name, const char* signature, Arguments... arguments)
    {
        // The check does not stop the test, so after an exception the value is still returned.
        // Tests of natives that are meant to throw need callNative directly.
        NativeResult<Value> result = callNative<Value>(env, cls, name, signature, arguments...);
        EXPECT_FALSE(result.threw()) << name << ": " << result.thrown.className << " " << result.thrown.message;
        if constexpr (!std::is_void<Value>::value) return result.value;
    }
    bool launch(const char* target)
    {
        // A null target is passed on as a null Java string, so the native has to handle it itself.
        jstring text = target ? env->NewStringUTF(target) : nullptr;
        bool result = callStatic<bool>(engineClass, "launch", "(Ljava/lang/String;)Z", text);
        if (text) env->DeleteLocalRef(text);
        return result;
    }
    bool updateProgress(jlong current, jlong maximum, bool visible)
    {
        return callStatic<bool>(engineClass, "nativeUpdateProgress", "(JJZ)Z", current, maximum, visible);
    }
    void dispatchNextEvent() { callStatic<void>(engineClass, "dispatchNextEvent", "()V"); }
    // Returns the timer's handle, or 0 when the host refuses to add it.
    jint createTimer(const char* name, jint period)
    {
        jstring text = env->NewStringUTF(name);
        jint timer = callStatic<jint>(timerClass, "nativeCreate", "(Ljava/lang/String;I)I", text, period);
        env->DeleteLocalRef(text);
        return timer;
    }
    bool setActive(jint timer, bool active)
    {
        return callStatic<bool>(timerClass, "nativeSetActive", "(IZ)Z", timer, active);
    }
    // The handles of the Java timers nativeGetTimers lists, or -1 for a null list.
    std::vector<jint> listedTimers(jobject* firstTimer = nullptr)
    {
        jobject list = callStatic<jobject>(timerClass, "nativeGetTimers", "()Ljava/util/ArrayList;");
        // No real list can look like this: an empty one gives an empty vector, so the two cases
        // stay apart.
        if (!list) return {-1};
        const jint size = callNative<jint>(env, list, "size", "()I").value;
        std::vector<jint> handles;
        for (jint i = 0; i < size; ++i) {
            jobject timer = callNative<jobject>(env, list, "get", "(I)Ljava/lang/Object;", i).value;
            handles.push_back(intField(timer, "handle"));
            // The first timer's local reference passes to the caller, who must delete it. The
            // others are deleted here, as is the first when nobody asks for it.
            if (i == 0 && firstTimer) *firstTimer = timer;
            else env->DeleteLocalRef(timer);
        }
        env->DeleteLocalRef(list);
        return handles;
    }

    jclass engineClass = nullptr;
    jclass timerClass = nullptr;
};

TEST_F(EngineNativesTest, LaunchOpensURLsByTheirSchemeAndEverythingElseAsAFile)
{
    std::string existing = folder + "readme.txt";
    // The temporary stream closes at the end of this statement, so the file is complete on disk
    // before it is launched.
    std::ofstream(existing) << "hello";
    struct LaunchCase {
        const char* target;
        bool opened;
        bool asURL;
    };
    const LaunchCase cases[] = {
        {"http://a", false, false},  // under 10 characters: a file that does not exist
        {"http://ab", false, false},
        {"http://abc", true, true},
        {"https://x", true, true},
        {"mailto://x", true, true},
        {"ftp://x", true, true},
        {"file://x", true, true},
        {existing.c_str(), true, false},
        {"/no/such/file.ai", false, false},
        {nullptr, false, false},
    };
    for (const LaunchCase& launchCase : cases) {
        SCOPED_TRACE(launchCase.target ? launchCase.target : "(null)");
        // The list of opened URLs grows over the cases, so each case looks only at what it added.
        size_t urls = qmhost::openedURLs().size();
        EXPECT_EQ(launch(launchCase.target), launchCase.opened);
        EXPECT_EQ(qmhost::openedURLs().size() - urls, launchCase.asURL ? 1u : 0u);
    }
    // Checked once after all cases: the missing paths and the null target left no entry, and no
    // URL was launched as a file as well.
    EXPECT_EQ(qmhost::launchedFiles(), std::vector<std::string>{existing});
}

TEST_F(EngineNativesTest, ProgressUpdatesUnlessInvisibleStoppedByRightArrowOrCancelled)
{
    EXPECT_TRUE(updateProgress(1, 2, false));
    EXPECT_EQ(qmhost::progress().updates, 0) << "an invisible progress touches nothing";

    // Both values lie above 32 bits: 2^32 + 5 is cut to 5 and 2^32 + 10 to 10. Passing them as
    // jlong keeps the upper half until the native drops it.
    EXPECT_TRUE(updateProgress((jlong{1} << 32) + 5, (jlong{1} << 32) + 10, true));
    EXPECT_EQ(qmhost::progress().current, 5) << "values are cut to their low 32 bits";
    EXPECT_EQ(qmhost::progress().maximum, 10);

    qmhost::requestCancel(true);
    EXPECT_FALSE(updateProgress(6, 10, true)) << "the user asked to stop";
    qmhost::requestCancel(false);

    // 0x27 is the virtual key code of Right Arrow, and the top bit of the 16-bit state means the
    // key is down. The key is looked at before visibility, so this returns false where the first
    // call of the test returned true.
    host().setAsyncKeyState(0x27, static_cast<int16_t>(0x8000));
    int updates = qmhost::progress().updates;
    EXPECT_FALSE(updateProgress(7, 10, false)) << "Right Arrow held stops even an invisible progress";
    EXPECT_EQ(qmhost::progress().updates, updates);
    // The key state would otherwise stay set for the calls that follow.
    host().setAsyncKeyState(0x27, 0);

    // The literal is split before the last letter because e is a hex digit and would be read as
    // part of the \x9f escape. The bytes are UTF-8, and the progress text must arrive as UTF-16.
    jstring text = env->NewStringUTF("Gr\xc3\xb6\xc3\x9f" "e");
    callStatic<void>(engineClass, "nativeSetProgressText", "(Ljava/lang/String;)V", text);
    EXPECT_EQ(qmhost::progress().text, u"Größe");
    callStatic<void>(engineClass, "nativeCloseProgress", "()V");
    EXPECT_EQ(qmhost::progress().closes, 1);
    env->DeleteLocalRef(text);
}

// Three cases for one call: an ordinary message is dispatched to its window, a quit is handed on,
// and a failed wait leaves the queue as it was.
TEST_F(EngineNativesTest, DispatchingTheNextEventLeavesAQuitForTheHostsOwnLoop)
{
    HWND window = qmhost::createWindow(0);
    PostMessageA(window, 0x400, 7, 8);
    dispatchNextEvent();
    std::vector<qmhost::ReceivedMessage> received = qmhost::receivedMessages(window);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].message, 0x400u);

    // The call takes the quit message off the queue, so without posting it again the host's loop
    // would never end. The exit code 3 has to survive the round trip.
    PostQuitMessage(3);
    dispatchNextEvent();
    qmhost::PumpResult result = qmhost::pumpMessages();
    EXPECT_TRUE(result.quit) << "the quit is posted again for the host's loop";
    EXPECT_EQ(result.exitCode, 3);

    PostMessageA(window, 0x401, 0, 0);
    // The message is already queued, so only the failed wait can keep it from the window. The
    // count of 1 is the message from the first case.
    qmhost::failNextMessageWait();
    dispatchNextEvent();
    EXPECT_EQ(qmhost::receivedMessages(window).size(), 1u) << "a failed wait dispatches nothing";
    EXPECT_TRUE(qmhost::hasQueuedMessages());
}

TEST_F(EngineNativesTest, VersionClockKeysAndReload)
{
    // The third number is left out of the version text and is read through getApplicationRevision
    // instead.
    qmhost::setApplicationVersion(14, 1, 9);
    auto version = callStatic<jstring>(engineClass, "getApplicationVersion", "()Ljava/lang/String;");
    EXPECT_EQ(javaText(env, version), "14.1");
    EXPECT_EQ(callStatic<jint>(engineClass, "getApplicationRevision", "()I"), 9);

    // The counter moves from 5000000 to 6000000, which is 1000000 ticks or one second at this
    // frequency. Only the difference is compared, so the starting point of the clock does not
    // matter.
    host().setPerformanceFrequency(1000000);
    host().setPerformanceCounter(5000000);
    jlong first = callStatic<jlong>(engineClass, "getNanoTime", "()J");
    host().setPerformanceCounter(6000000);
    jlong second = callStatic<jlong>(engineClass, "getNanoTime", "()J");
    EXPECT_EQ(second - first, 1000000) << "one second apart";

    // Only the key with code 0x41 is held, so its neighbour 0x42 shows that the native asks for
    // the code it is given.
    host().setAsyncKeyState(0x41, static_cast<int16_t>(0x8000));
    EXPECT_TRUE(callStatic<bool>(engineClass, "nativeIsDown", "(I)Z", 0x41));
    EXPECT_FALSE(callStatic<bool>(engineClass, "nativeIsDown", "(I)Z", 0x42));

    auto reloaded = callStatic<jstring>(engineClass, "nativeReload", "()Ljava/lang/String;");
    EXPECT_EQ(javaText(env, reloaded), "reloaded");
    env->DeleteLocalRef(reloaded);
    env->DeleteLocalRef(version);
}

TEST_F(EngineNativesTest, ANewTimerWaitsUntilSwitchedOnAndOnlyOwnTimersAreListed)
{
    // Added before the own timers, so a listing that did not filter by owner would begin with it.
    qmhost::addForeignTimer("another plug-in's", 10);
    jint first = createTimer("first", 30);
    jint second = createTimer("second", 60);
    ASSERT_NE(first, 0);
    // The timer is created with its period but switched off; ticks start only after
    // nativeSetActive.
    EXPECT_EQ(qmhost::postTimerTicks(), 0) << "a new timer does not tick";

    EXPECT_TRUE(setActive(first, true));
    EXPECT_EQ(qmhost::postTimerTicks(), 1) << "only the timer switched on ticks";

    EXPECT_TRUE(callStatic<bool>(timerClass, "nativeSetPeriod", "(II)Z", second, 90));
    // The second timer was created last, so it is the last in the model.
    EXPECT_EQ(qmhost::timers().back().period, 90);
    // An unknown handle is reported by the return value. An exception would fail the test inside
    // callStatic.
    EXPECT_FALSE(setActive(12345, true)) << "a timer the host does not know";

    // Both first timers are kept alive together so that their identity can be compared; they stand
    // for the same host timer but are separate Java objects.
    jobject firstListed = nullptr;
    EXPECT_EQ(listedTimers(&firstListed), (std::vector<jint>{first, second}));
    jobject again = nullptr;
    listedTimers(&again);
    EXPECT_FALSE(env->IsSameObject(firstListed, again)) << "new Java timers every time";
    env->DeleteLocalRef(firstListed);
    env->DeleteLocalRef(again);

    // The pointer is put back before the test ends, so that teardown finds the engine in place.
    QuillmorphEngine* running = gEngine;
    gEngine = nullptr;
    EXPECT_EQ(listedTimers(), std::vector<jint>{-1}) << "no engine: no list";
    gEngine = running;
}

// Creating a timer takes two host calls, AddTimer and then SetTimerActive to switch it off. When
// the first fails there is no timer to pass to the second, so it must be skipped and 0 returned.
TEST_F(EngineNativesTest, ATimerTheHostRefusesIsNotSwitchedOff)
{
    host().injectError(kAITimerSuite, "AddTimer", fourCharCode("FAIL"));
    EXPECT_EQ(createTimer("refused", 30), 0);
    EXPECT_EQ(host().callCount(kAITimerSuite, "SetTimerActive"), 0);
}

}  // namespace
