// A script's timer ticks from the host's own loop, through the plug-in, into Java.
#include "host/ApplicationModel.h"
#include "sdk/AISuites.h"
#include "tests/support/PluginFixture.h"

namespace {

using TimerTest = PluginFixture;

TEST_F(TimerTest, ATimerSwitchedOnTicksIntoJavaFromTheHostsLoop)
{
    ASSERT_EQ(resultText(host().startup()), resultText(kNoErr));
    // Has to come before attachToJava, which only looks up a virtual machine that already exists
    // and never creates one.
    ASSERT_EQ(resultText(host().fireNotifier(kAIApplicationStartedNotifier)), resultText(kNoErr));
    JNIEnv* env = attachToJava();
    ASSERT_NE(env, nullptr);
    jclass timerClass = findCoreClass(env, "com/quillmorph/qm/Timer");
    jstring name = env->NewStringUTF("blink");
    jint timer = env->CallStaticIntMethod(timerClass, env->GetStaticMethodID(timerClass, "nativeCreate", "(Ljava/lang/String;I)I"),
                                          name, 5);
    ASSERT_FALSE(env->ExceptionCheck());
    // Zero would mean no timer. The value identifies the timer again in nativeSetActive and in the
    // recorded onExecute line.
    ASSERT_NE(timer, 0);
    // The control case: a tick posted while the timer is off must leave Java untouched, otherwise
    // the later check could not credit the tick to switching it on.
    qmhost::postTimerTicks();
    host().runPendingEvents();
    EXPECT_TRUE(recordedCalls(env, "com/quillmorph/qm/Timer").empty()) << "not switched on yet";

    env->CallStaticBooleanMethod(timerClass, env->GetStaticMethodID(timerClass, "nativeSetActive", "(IZ)Z"), timer, JNI_TRUE);
    ASSERT_FALSE(env->ExceptionCheck());
    qmhost::postTimerTicks();
    // Exactly one result is expected, so the tick posted before activation must not have left an
    // event waiting in the queue.
    EXPECT_EQ(host().runPendingEvents(), std::vector<ASErr>{kNoErr});
    EXPECT_EQ(recordedCalls(env, "com/quillmorph/qm/Timer"), std::vector<std::string>{"onExecute " + std::to_string(timer)});
    EXPECT_EQ(logLines().back(), "handleMessage: AI Timer AI Go");
    env->DeleteLocalRef(name);
    env->DeleteLocalRef(timerClass);
}

}  // namespace
