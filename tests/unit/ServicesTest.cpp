// The small services natives reach through the plug-in object.
#include <cstring>

#include "plugin/PluginContextScope.h"
#include "sdk/ADMSuites.h"
#include "sdk/AISuites.h"
#include "tests/support/UnitFixture.h"

namespace {

using ServicesTest = UnitFixture;

TEST_F(ServicesTest, TheClockCountsMicrosecondsExactlyWithAFastCounterAndALargeCount)
{
    // The frequency is read once per process, so it is set before the first reading.
    constexpr int64_t kFrequency = 3000000000;  // above 2^31
    // At 3000 ticks a microsecond, the readings divide evenly except the last.
    host().setPerformanceFrequency(kFrequency);
    struct Reading {
        int64_t counter;
        int64_t microseconds;
    };
    // Despite its name, getNanoTime answers in microseconds. A count of 9e18 is 3e9 seconds, or
    // 3e15 microseconds, but multiplying by a million before dividing would pass through 9e24.
    const Reading readings[] = {
        {0, 0},
        {2147483647LL * 3000, 2147483647LL},
        {2147483648LL * 3000, 2147483648LL},  // past 2^31 microseconds
        {9000000000000000000LL, 3000000000000000LL},  // counter times a million is far beyond 64 bits
        {INT64_MAX, 3074457345618258LL},  // the largest counter: (2^63 - 1) / 3000, rounded down
    };
    for (const Reading& reading : readings) {
        host().setPerformanceCounter(reading.counter);
        EXPECT_EQ(plugin->getNanoTime(), reading.microseconds) << "counter " << reading.counter;
    }
}

TEST_F(ServicesTest, AKeyIsDownWhenItsAsynchronousStateHasTheHighBit)
{
    constexpr int kShift = 0x10;
    // Only the high bit counts: 0x0001 alone is not down, and 0x8001 is. The casts are needed
    // because 0x8000 does not fit a positive int16_t.
    const std::pair<int16_t, bool> states[] = {
        {0, false}, {0x0001, false}, {static_cast<int16_t>(0x8000), true}, {static_cast<int16_t>(0x8001), true}};
    for (const auto& state : states) {
        host().setAsyncKeyState(kShift, state.first);
        EXPECT_EQ(plugin->isKeyDown(kShift), state.second) << "state " << state.first;
    }
}

TEST_F(ServicesTest, AFileRecordGivesItsPathOnlyWhenItIsTerminatedAndFits)
{
    PlatformFileSpec file;
    std::memset(&file, 0, sizeof(file));
    std::strcpy(file.path, "/a/b/c.ai");
    char path[kPlatformFileSpecSize];
    ASSERT_TRUE(plugin->fileSpecToPath(&file, path, sizeof(path)));
    EXPECT_STREQ(path, "/a/b/c.ai");

    char small[9];
    EXPECT_FALSE(plugin->fileSpecToPath(&file, small, sizeof(small))) << "9 characters and the NUL need 10";

    // The whole field is filled, so the search for the end must stop at the record's size instead
    // of running on into other memory.
    std::memset(file.path, 'x', sizeof(file.path));
    EXPECT_FALSE(plugin->fileSpecToPath(&file, path, sizeof(path))) << "no NUL within the record";
}

TEST_F(ServicesTest, APathBecomesAFileRecordThroughTheHostOnlyWhenItFits)
{
    // The conversion goes through the host's user suite, which has to be acquired first.
    ASSERT_EQ(plugin->acquireSuites(startupSuites), kNoErr);
    PlatformFileSpec file;
    // The longest path that still leaves one byte for the terminator.
    std::string fits(kPlatformFileSpecSize - 1, 'p');
    EXPECT_TRUE(plugin->pathToFileSpec(fits.c_str(), &file));
    EXPECT_EQ(std::string(file.path), fits);

    std::string tooLong(kPlatformFileSpecSize, 'p');
    EXPECT_FALSE(plugin->pathToFileSpec(tooLong.c_str(), &file));
    EXPECT_EQ(host().callCount(kAIUserSuite, "PathToFileSpec"), 1) << "a path that cannot fit never reaches the host";

    // The path is short enough to fit, so this failure can only come from the host's error being
    // passed on.
    host().injectError(kAIUserSuite, "PathToFileSpec", fourCharCode("FAIL"));
    EXPECT_FALSE(plugin->pathToFileSpec("/x", &file));
}

TEST_F(ServicesTest, TheCursorIsSetThroughTheDialogManager)
{
    ASSERT_EQ(plugin->acquireSuites(startupSuites), kNoErr);
    plugin->setCursor(128);
    EXPECT_EQ(host().cursors(), std::vector<int>{128});
}

TEST_F(ServicesTest, TheContextScopePushesAndPopsOnlyWhileTheContextSuiteIsHeld)
{
    { PluginContextScope withoutSuite; }
    // Without the suite the scope does nothing at either end, so it can be used before the suites
    // are acquired.
    EXPECT_EQ(host().contextPushes(), 0);

    ASSERT_EQ(plugin->acquireSuites(startupSuites), kNoErr);
    {
        PluginContextScope outer;
        // Nested scopes are not merged; each pushes on its own.
        PluginContextScope inner;
        EXPECT_EQ(host().contextPushes(), 2);
    }
    // Both destructors have run at the closing brace, so pushes and pops balance.
    EXPECT_EQ(host().contextPops(), 2);
    EXPECT_EQ(host().callCount(kAIContextSuite, "PopAppContext"), 2);
}

}  // namespace
