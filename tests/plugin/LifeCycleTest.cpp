// The plug-in's life cycle as a host may drive it: shutdown and unload after a start-up that failed
// or never came, messages out of order, and a host that frees the library while the VM lives on.
#include <dlfcn.h>

#include <algorithm>

#include "sdk/AISuites.h"
#include "sdk/SPSuites.h"
#include "sdk/SuiteNames.h"
#include "tests/support/PluginFixture.h"

namespace {

// An error code unlike kNoErr. The life cycle calls must return it unchanged, which ties their
// failure to the injected error and not to some other cause.
constexpr ASErr kInjected = fourCharCode("TEST");

using SuiteNames = std::vector<std::pair<std::string, int32_t>>;

// Works on its own copy and orders by name, then version. Two sorted lists are equal only if each
// suite occurs equally often in both, so a suite released twice is noticed while the order of
// release is left free.
SuiteNames sorted(SuiteNames names)
{
    std::sort(names.begin(), names.end());
    return names;
}

enum class FailingPhase { kNoStartup, kStartup, kPostStartup };

// Names one acquisition that is made to fail. Without a start-up the entry is 0 and the suite
// null, and neither is read.
struct FailurePoint {
    const char* name;
    FailingPhase phase;
    int failingEntry;         // 1-based position in the phase's table
    const char* failingSuite;
};

// Each table entry expands to +1, so a table of three suites yields 0 +1 +1 +1 = 3. The counts
// follow the tables, and the two "Last" points stay at the end when a suite is added.
#define QM_COUNT_SUITE(id, name, version) +1
constexpr int kStartupSuiteCount = 0 QM_STARTUP_SUITES(QM_COUNT_SUITE);
constexpr int kPostStartupSuiteCount = 0 QM_POSTSTARTUP_SUITES(QM_COUNT_SUITE);
#undef QM_COUNT_SUITE

// The fixed positions must agree with the order of the suite tables. When a table is reordered,
// the suite name looked for in the alert no longer matches and points to the row to change.
// Entries 3 and 5 leave one suite between them, so cleanup is tried on both sides of it.
const FailurePoint kFailurePoints[] = {
    {"NoStartup", FailingPhase::kNoStartup, 0, nullptr},
    {"FirstAcquisition", FailingPhase::kStartup, 1, kADMBasicSuite},
    {"BeforeTheAccessSuite", FailingPhase::kStartup, 3, kAIMdMemorySuite},
    {"AfterTheAccessSuite", FailingPhase::kStartup, 5, kSPFilesSuite},
    {"LastOfStartup", FailingPhase::kStartup, kStartupSuiteCount, kADMWinHostSuite},
    {"InPostStartup", FailingPhase::kPostStartup, 4, kAIArtSuite},
    {"LastAcquisition", FailingPhase::kPostStartup, kPostStartupSuiteCount, kAICropAreaSuite},
};

// GoogleTest finds this function by argument lookup and prints the point's name in messages
// instead of its raw bytes.
void PrintTo(const FailurePoint& point, std::ostream* out) { *out << point.name; }

class FailedStartupTest : public PluginFixture, public ::testing::WithParamInterface<FailurePoint> {
protected:
    // Runs the life cycle up to the failure point and checks that it failed there.
    void failAtThePoint()
    {
        const FailurePoint& point = GetParam();
        if (point.phase == FailingPhase::kNoStartup) return;
        if (point.phase == FailingPhase::kStartup) {
            host().failAcquisition(point.failingEntry, kInjected);
            ASSERT_EQ(resultText(host().startup()), resultText(kInjected));
        } else {
            ASSERT_EQ(resultText(host().startup()), resultText(kNoErr));
            // Armed only after start-up has succeeded, so the entry is counted from the first
            // suite of the second table.
            host().failAcquisition(point.failingEntry, kInjected);
            ASSERT_EQ(resultText(host().fireNotifier(kAIApplicationStartedNotifier)), resultText(kInjected));
        }
        // The acquisition that failed is not recorded, hence the minus one: entry 5 of start-up
        // leaves 4 suites, and entry 4 of post-start-up leaves kStartupSuiteCount + 3.
        int before = point.phase == FailingPhase::kStartup ? 0 : kStartupSuiteCount;
        int tableAcquisitions = static_cast<int>(host().acquisitions().size()) - alertSuiteAcquisitions();
        ASSERT_EQ(tableAcquisitions, before + point.failingEntry - 1);
        // No alert is demanded when the very first acquisition fails, which is that of the dialog
        // manager's basic suite.
        if (point.failingEntry > 1) {
            std::vector<qmhost::Alert> alerts = host().alerts();
            ASSERT_FALSE(alerts.empty());
            // The comma ends the suite name, so a longer name that begins with the same letters
            // does not match.
            EXPECT_NE(alerts.front().text.find(std::string("suite: ") + point.failingSuite + ","), std::string::npos)
                << alerts.front().text;
        }
    }

    // The alert helper takes the dialog manager's basic suite for each alert it shows.
    int alertSuiteAcquisitions() const
    {
        // Counts by name and version together. The tables' own acquisition of the basic suite
        // stays out of the count as long as it asks for a different version than the alert helper
        // does.
        SuiteNames taken = host().acquisitions();
        return static_cast<int>(std::count(taken.begin(), taken.end(),
                                           std::make_pair(std::string(kADMBasicSuite), kADMBasicSuiteAlertVersion)));
    }

    qmhost::Host& host() const { return qmhost::Host::instance(); }
};

TEST_P(FailedStartupTest, ShutdownAndUnloadGiveBackExactlyWhatWasTaken)
{
    failAtThePoint();
    // An ASSERT inside the helper only leaves the helper, so the test has to stop here by itself.
    if (HasFatalFailure()) return;

    EXPECT_EQ(resultText(host().shutdown()), resultText(kNoErr));
    EXPECT_EQ(resultText(host().unload()), resultText(kNoErr));

    // Covers the suites taken for alerts as well, not just those of the tables.
    EXPECT_EQ(sorted(host().releases()), sorted(host().acquisitions())) << "every suite taken is given back once";
    EXPECT_EQ(host().refusedReleases(), SuiteNames()) << "nothing was released that was not held";
    EXPECT_EQ(host().totalHeld(), 0);
    // Also holds for the points before the access suite, where both counts are 0.
    EXPECT_EQ(host().callCount(kSPAccessSuite, "ReleasePlugin"), host().callCount(kSPAccessSuite, "AcquirePlugin"))
        << "the access reference is released only when it was acquired";
    EXPECT_EQ(host().heldAccessRefs(), 0);
}

INSTANTIATE_TEST_SUITE_P(FailurePoints, FailedStartupTest, ::testing::ValuesIn(kFailurePoints),
                         [](const ::testing::TestParamInfo<FailurePoint>& info) { return info.param.name; });

using LifeCycleTest = PluginFixture;

TEST_F(LifeCycleTest, AnAccessReferenceTheHostRefusedIsNotReleased)
{
    host().injectError(kSPAccessSuite, "AcquirePlugin", kInjected);
    ASSERT_EQ(resultText(host().startup()), resultText(kNoErr)) << "start-up does not look at the answer";
    // Shutdown then meets a host that answers normally, so the missing release comes from the
    // plug-in's own bookkeeping.
    host().clearInjectedErrors();
    EXPECT_EQ(resultText(host().shutdown()), resultText(kNoErr));
    EXPECT_EQ(host().callCount(kSPAccessSuite, "ReleasePlugin"), 0);
}

TEST_F(LifeCycleTest, AShutdownAfterUnloadLeavesTheReleasedWindowSuiteAlone)
{
    ASSERT_EQ(resultText(host().startup()), resultText(kNoErr));
    ASSERT_EQ(resultText(host().fireNotifier(kAIApplicationStartedNotifier)), resultText(kNoErr));
    // Unload comes first here, against the usual order, and already gives back every suite. The
    // later shutdown must notice that and neither call through the window suite nor release
    // anything again.
    ASSERT_EQ(resultText(host().unload()), resultText(kNoErr));
    ASSERT_EQ(host().totalHeld(), 0);

    // The application window is still subclassed, but the suite that finds it is gone.
    int windowLookups = host().callCount(kADMWinHostSuite, "GetPlatformAppWindow");
    EXPECT_EQ(resultText(host().shutdown()), resultText(kNoErr));
    EXPECT_EQ(host().callCount(kADMWinHostSuite, "GetPlatformAppWindow"), windowLookups);
    EXPECT_EQ(host().refusedReleases(), SuiteNames());
}

void runExampleScript(JNIEnv* env)
{
    jclass engine = findCoreClass(env, "com/quillmorph/QuillmorphEngine");
    ASSERT_NE(engine, nullptr);
    jstring script = env->NewStringUTF("com.quillmorph.ai.ExampleDrawing");
    auto answer = static_cast<jstring>(env->CallStaticObjectMethod(
        engine, env->GetStaticMethodID(engine, "runScript", "(Ljava/lang/String;)Ljava/lang/String;"), script));
    ASSERT_FALSE(env->ExceptionCheck());
    EXPECT_EQ(javaText(env, answer), "done");
    // The test's thread stays attached to the VM, so these references would otherwise keep their
    // objects alive.
    for (jobject local : {static_cast<jobject>(answer), static_cast<jobject>(script), static_cast<jobject>(engine)})
        env->DeleteLocalRef(local);
}

void collectGarbageAndFinalize(JNIEnv* env)
{
    jclass system = env->FindClass("java/lang/System");
    ASSERT_NE(system, nullptr);
    // Two rounds, because objects held by a finalizable object may become collectable only after
    // its finalizer has run.
    for (const char* method : {"gc", "runFinalization", "gc", "runFinalization"}) {
        env->CallStaticVoidMethod(system, env->GetStaticMethodID(system, method, "()V"));
        ASSERT_FALSE(env->ExceptionCheck()) << method;
    }
    env->DeleteLocalRef(system);
}

TEST_F(LifeCycleTest, TheLibraryStaysMappedWhenTheHostFreesItWhileWrappersAwaitFinalization)
{
    ASSERT_EQ(resultText(host().startup()), resultText(kNoErr));
    ASSERT_EQ(resultText(host().fireNotifier(kAIApplicationStartedNotifier)), resultText(kNoErr));
    JNIEnv* env = attachToJava();
    ASSERT_NE(env, nullptr);
    // Its paths, layers and documents are wrapped and dropped: their finalizers are natives.
    runExampleScript(env);
    if (HasFatalFailure()) return;
    ASSERT_EQ(resultText(host().shutdown()), resultText(kNoErr));
    ASSERT_EQ(resultText(host().unload()), resultText(kNoErr));

    std::string error;
    ASSERT_TRUE(host().freePluginLibrary(&error)) << error;
    EXPECT_EQ(host().plugin(), nullptr);
    // Runs after the host has freed the library. The finalizers call native code inside it, so
    // with the library unmapped this step would jump to memory that is gone.
    collectGarbageAndFinalize(env);

    // RTLD_NOLOAD never loads anything: it returns a handle only if the library is still in the
    // process. That handle adds a reference, which the dlclose below gives back.
    void* stillMapped = dlopen(pluginPath.c_str(), RTLD_NOLOAD | RTLD_NOW);
    EXPECT_NE(stillMapped, nullptr) << "the library left the process while the VM may still call into it";
    if (stillMapped) dlclose(stillMapped);
}

}  // namespace
