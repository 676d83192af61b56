// The dispatcher's fixed answers.
#include "sdk/AISuites.h"
#include "tests/support/PluginFixture.h"

namespace {

// Sends messages to the plug-in by caller and selector and compares the answers, the log and the
// host's counters with fixed expectations. SetUp first starts the plug-in and then fires the
// application-started notifier, so the engine is running before a test begins; without an engine,
// rows such as the About message would be answered as unhandled. One test walks the table of
// messages, and the others look at the context around notifications and at what shutdown gives
// back.
class DispatchTest : public PluginFixture {
protected:
    void SetUp() override
    {
        PluginFixture::SetUp();
        ASSERT_EQ(resultText(host().startup()), resultText(kNoErr));
        ASSERT_EQ(resultText(host().fireNotifier(kAIApplicationStartedNotifier)), resultText(kNoErr));
    }
};

// One message and its answer. The two strings serve twice: they are sent to the plug-in and make
// up the expected log line.
struct Dispatch {
    const char* caller;
    const char* selector;
    ASErr expected;
};

// With the engine running, every message that carries an event is delivered to Java.
const Dispatch kDispatches[] = {
    {"AI Menu", "AI Go", kNoErr},
    {"AI Menu", "AI Update", kNoErr},
    {"AI Menu", "AI Something Else", kUnhandledMsgErr},
    {"AI Filter", "AI Get Parameters", kUnhandledMsgErr},
    {"AI Filter", "AI Go", kUnhandledMsgErr},
    {"AI Plugin Group", "AI Notify Edits", kUnhandledMsgErr},
    {"AI Plugin Group", "AI Update", kUnhandledMsgErr},
    {"AI File Format", "AI Get Parameters", kUnhandledMsgErr},
    {"AI File Format", "AI Go", kUnhandledMsgErr},
    {"AI File Format", "AI Check", kUnhandledMsgErr},
    {"AI Tool", "AI Track Tool Cursor", kNoErr},
    {"AI Live Effect", "AI Live Effect Edit Parameters", kNoErr},
    {"AI Live Effect", "AI Live Effect Go Live", kNoErr},
    {"AI Live Effect", "AI Live Effect Interpolate Parameters", kNoErr},
    {"AI Live Effect", "AI Live Effect Input Type", kNoErr},
    {"AI Live Effect", "Something Else", kUnhandledMsgErr},
    {"AI Timer", "AI Go", kNoErr},
    {"AI Timer", "Something Else", kUnhandledMsgErr},
    {"AI Annotation", "AI Draw", kNoErr},
    {"AI Annotation", "AI Invalidate", kNoErr},
    {"SP Access", "Reload", kNoErr},
    {"SP Access", "Something Else", kUnhandledMsgErr},
    {"SP Interface", "About", kNoErr},
    {"SP Interface", "Something Else", kUnhandledMsgErr},
    {"SP Cache", "Plug-in Purge", kNoErr},
    {"SP Properties", "Acquire", kUnhandledMsgErr},
    {"SP Properties", "Release", kUnhandledMsgErr},
    {"No Such Caller", "AI Go", kUnhandledMsgErr},
};

TEST_F(DispatchTest, EachCallerAndSelectorGetsItsFixedAnswerAndIsLogged)
{
    for (const Dispatch& dispatch : kDispatches) {
        SCOPED_TRACE(std::string(dispatch.caller) + " / " + dispatch.selector);
        // Room for the largest message record, all of it zero: no tool event, no art, no item.
        alignas(8) char record[256] = {};
        // The buffer is declared inside the loop, so nothing a handler writes into it reaches the
        // next row.
        ASErr answer = host().sendRecord(dispatch.caller, dispatch.selector, reinterpret_cast<PluginMessage*>(record));
        EXPECT_EQ(resultText(answer), resultText(dispatch.expected));
        // Refused messages are logged too: the last row must leave "handleMessage: No Such Caller
        // AI Go". As this is the last line, handling a message may not log anything after it.
        EXPECT_EQ(logLines().back(), std::string("handleMessage: ") + dispatch.caller + " " + dispatch.selector);
    }
}

TEST_F(DispatchTest, NotificationsRunInsideThePluginsApplicationContext)
{
    // SetUp has already sent messages, so the counters are compared with a starting value instead
    // of zero.
    int pushes = host().contextPushes();
    NotifierMessage message{};
    message.notifier = nullptr;  // no notifier of the plug-in's
    // The answer is "unhandled", yet the context must have been entered: the push and pop surround
    // the handling whether or not the notifier is recognised.
    EXPECT_EQ(resultText(host().sendRecord(kAINotifierCaller, kAINotifySelector, &message.d)),
              resultText(kUnhandledMsgErr));
    EXPECT_EQ(host().contextPushes(), pushes + 1);
    // Compared with the starting number of pushes, so this also fails if an earlier context was
    // left without its pop.
    EXPECT_EQ(host().contextPops(), pushes + 1);
}

TEST_F(DispatchTest, ShutdownReleasesTheAccessReference)
{
    // The one reference was taken during SetUp's start; shutdown has to bring the count back to 0.
    ASSERT_EQ(host().heldAccessRefs(), 1);
    EXPECT_EQ(resultText(host().shutdown()), resultText(kNoErr));
    EXPECT_EQ(host().heldAccessRefs(), 0);
    EXPECT_EQ(logLines().back(), "onShutdownPlugin");
}

}  // namespace
