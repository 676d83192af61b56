// The dispatcher's fixed answers.
#include "sdk/AISuites.h"
#include "tests/support/PluginFixture.h"

namespace {

class DispatchTest : public PluginFixture {
protected:
    void SetUp() override
    {
        PluginFixture::SetUp();
        ASSERT_EQ(resultText(host().startup()), resultText(kNoErr));
    }
};

struct Dispatch {
    const char* caller;
    const char* selector;
    ASErr expected;
};

// Messages whose events do not reach Java yet answer "not handled".
const Dispatch kDispatches[] = {
    {"AI Menu", "AI Go", kUnhandledMsgErr},
    {"AI Menu", "AI Update", kUnhandledMsgErr},
    {"AI Menu", "AI Something Else", kUnhandledMsgErr},
    {"AI Filter", "AI Get Parameters", kUnhandledMsgErr},
    {"AI Filter", "AI Go", kUnhandledMsgErr},
    {"AI Plugin Group", "AI Notify Edits", kUnhandledMsgErr},
    {"AI Plugin Group", "AI Update", kUnhandledMsgErr},
    {"AI File Format", "AI Get Parameters", kUnhandledMsgErr},
    {"AI File Format", "AI Go", kUnhandledMsgErr},
    {"AI File Format", "AI Check", kUnhandledMsgErr},
    {"AI Tool", "AI Track Tool Cursor", kUnhandledMsgErr},
    {"AI Live Effect", "AI Live Effect Edit Parameters", kUnhandledMsgErr},
    {"AI Live Effect", "AI Live Effect Go Live", kUnhandledMsgErr},
    {"AI Live Effect", "AI Live Effect Interpolate Parameters", kNoErr},
    {"AI Live Effect", "AI Live Effect Input Type", kUnhandledMsgErr},
    {"AI Timer", "AI Go", kUnhandledMsgErr},
    {"AI Annotation", "AI Draw", kUnhandledMsgErr},
    {"AI Annotation", "AI Invalidate", kUnhandledMsgErr},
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
        EXPECT_EQ(resultText(host().send(dispatch.caller, dispatch.selector)), resultText(dispatch.expected));
        EXPECT_EQ(logLines().back(), std::string("handleMessage: ") + dispatch.caller + " " + dispatch.selector);
    }
}

TEST_F(DispatchTest, NotificationsRunInsideThePluginsApplicationContext)
{
    ASSERT_EQ(host().contextPushes(), 0);
    NotifierMessage message{};
    message.notifier = nullptr;  // no notifier of the plug-in's
    EXPECT_EQ(resultText(host().sendRecord(kAINotifierCaller, kAINotifySelector, &message.d)),
              resultText(kUnhandledMsgErr));
    EXPECT_EQ(host().contextPushes(), 1);
    EXPECT_EQ(host().contextPops(), 1);
    EXPECT_EQ(host().callCount(kAIContextSuite, "PopAppContext"), 1);
}

TEST_F(DispatchTest, ShutdownReleasesTheAccessReference)
{
    ASSERT_EQ(host().heldAccessRefs(), 1);
    EXPECT_EQ(resultText(host().shutdown()), resultText(kNoErr));
    EXPECT_EQ(host().heldAccessRefs(), 0);
    EXPECT_EQ(logLines().back(), "onShutdownPlugin");
}

}  // namespace
