// The native log: where it lives, how its lines end, and that outside text is never a format.
#include <filesystem>

#include "sdk/AISuites.h"
#include "tests/support/PluginFixture.h"

namespace {

using NativeLogTest = PluginFixture;

TEST_F(NativeLogTest, LivesInTheLogsFolderOfThePluginFolderAndEndsEveryLineWithCrLf)
{
    ASSERT_EQ(resultText(host().startup()), resultText(kNoErr));
    // This message gives the log a last line with known text, which the check of the back line
    // below relies on.
    host().send(kSPCacheCaller, kSPPluginPurgeSelector);
    ASSERT_TRUE(std::filesystem::exists(logPath()));

    std::string log = readLog();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.substr(log.size() - 2), "\r\n");
    // Every line end is checked, not just the last. The search resumes at `at + 1`, since starting
    // at `at` would find the same line feed forever.
    for (size_t at = log.find('\n'); at != std::string::npos; at = log.find('\n', at + 1)) {
        // `at` is unsigned, so this must stop the test before `at - 2` can wrap around. In "a\r\n"
        // the line feed is at 2, the smallest index that passes.
        ASSERT_GE(at, 2u);
        EXPECT_EQ(log[at - 1], '\r') << "line end at " << at;
        // A doubled "\r\r\n" passes the check above and is caught only here.
        EXPECT_NE(log[at - 2], '\r') << "an extra carriage return at " << at;
    }
    std::vector<std::string> lines = logLines();
    EXPECT_EQ(lines.front(), "Starting Quillmorph with plugin path: " + pluginFolder());
    EXPECT_EQ(lines.back(), "handleMessage: SP Cache Plug-in Purge");
}

TEST_F(NativeLogTest, ASecondStartUpTruncatesTheFirstRunsLog)
{
    ASSERT_EQ(resultText(host().startup()), resultText(kNoErr));
    host().shutdown();
    host().unload();
    // Shows that the first run did write this line. Without that, its absence from the second log
    // would prove nothing.
    ASSERT_EQ(logLines().back(), "onUnloadPlugin");

    // The second run cannot start a second VM in the process; what matters here is its log.
    host().startup();
    std::vector<std::string> lines = logLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "Starting Quillmorph with plugin path: " + pluginFolder());
    for (const std::string& line : lines) EXPECT_NE(line, "onUnloadPlugin") << "a line of the first run";
}

TEST_F(NativeLogTest, OutsideTextWithFormatDirectivesIsLoggedLiterally)
{
    ASSERT_EQ(resultText(host().startup()), resultText(kNoErr));
    // Used as a printf format, this text would read arguments nobody passed, write through one for
    // %n and shrink %% to %. The expected line keeps both percent signs.
    host().send("Caller %s %d %n", "Selector %x%%");
    EXPECT_EQ(logLines().back(), "handleMessage: Caller %s %d %n Selector %x%%");
}

class FolderWithDirectivesTest : public PluginFixture {
protected:
    void SetUp() override
    {
        PluginFixture::SetUp();
        // The folder's own name holds a blank and two directives, so the path line written at
        // start-up gets the same proof as message text.
        loadFrom(folder + "/odd %s %d", layout());
    }
};

TEST_F(FolderWithDirectivesTest, TheFolderIsLoggedAsItStands)
{
    ASSERT_EQ(resultText(host().startup()), resultText(kNoErr));
    EXPECT_EQ(logLines().front(), "Starting Quillmorph with plugin path: " + pluginFolder());
}

class MissingLogsFolderTest : public PluginFixture {
protected:
    // Only the Logs folder differs from the usual layout, so a changed outcome can come from
    // nothing else.
    qmhost::PluginFolderLayout layout() const override
    {
        qmhost::PluginFolderLayout withoutLogs = PluginFixture::layout();
        withoutLogs.createLogs = false;
        return withoutLogs;
    }
};

TEST_F(MissingLogsFolderTest, StartUpSucceedsAndNothingIsLogged)
{
    EXPECT_EQ(resultText(host().startup()), resultText(kNoErr));
    EXPECT_EQ(resultText(host().fireNotifier(kAIApplicationStartedNotifier)), resultText(kNoErr));
    EXPECT_EQ(resultText(host().send(kSPCacheCaller, kSPPluginPurgeSelector)), resultText(kNoErr));
    // The plug-in must not make the folder by itself either.
    EXPECT_FALSE(std::filesystem::exists(folder + "/Logs"));
}

}  // namespace
