// The plug-in's notifiers routed to the document events through the host's own loop.
#include "engine/HandleConversion.h"
#include "host/ArtworkModel.h"
#include "sdk/AISuites.h"
#include "tests/support/PluginFixture.h"

namespace {

using qmhost::artwork;

// Each test begins with a started plug-in, an attached thread and one open document, whose id the
// expected event texts carry. A failed ASSERT in SetUp keeps the test body from running.
class NotifierRoutingTest : public PluginFixture {
protected:
    void SetUp() override
    {
        PluginFixture::SetUp();
        ASSERT_EQ(resultText(host().startup()), resultText(kNoErr));
        ASSERT_EQ(resultText(host().fireNotifier(kAIApplicationStartedNotifier)), resultText(kNoErr));
        env = attachToJava();
        ASSERT_NE(env, nullptr);
        documentId = artwork().newDocument("A");
    }
    // Java holds the handle as a signed 32-bit number, so an id above 0x7FFFFFFF turns negative.
    // The expected texts make the same cast to match.
    void* closed() const { return fromJavaHandle<AIDocumentHandle>(static_cast<jint>(documentId)); }
    std::vector<std::string> documentEvents() { return recordedCalls(env, "com/quillmorph/ai/Document"); }

    JNIEnv* env = nullptr;
    uint32_t documentId = 0;
};

TEST_F(NotifierRoutingTest, ARevertSwallowsTheCloseItCausesAndEndsEvenWhenItsHandlerFails)
{
    const std::string id = std::to_string(static_cast<jint>(documentId));
    // Neither this notifier nor the close after it leads to a Java call, and both are answered as
    // unhandled.
    EXPECT_EQ(resultText(host().fireNotifier(kAIBeforeRevertNotifier)), resultText(kUnhandledMsgErr));
    EXPECT_EQ(resultText(host().fireNotifier(kAIDocumentClosedNotifier, closed())), resultText(kUnhandledMsgErr));
    EXPECT_TRUE(documentEvents().empty()) << "the close during a revert is not delivered";

    makeJavaCallbackFail(env, "Document.onRevert");
    EXPECT_EQ(resultText(host().fireNotifier(kAIAfterRevertNotifier)), resultText(kExceptionErr));
    // Null takes the failure away again, so that the close below is judged on its own.
    makeJavaCallbackFail(env, nullptr);
    EXPECT_EQ(documentEvents(), std::vector<std::string>{"onRevert " + id});
    // With 0 as its start, rfind can match only at the beginning, which makes this a prefix check.
    EXPECT_EQ(logLines().back().rfind("Exception: ", 0), 0u) << logLines().back();

    // The same close as before now gets through. Had the failing handler left the revert open, the
    // answer would still be kUnhandledMsgErr.
    EXPECT_EQ(resultText(host().fireNotifier(kAIDocumentClosedNotifier, closed())), resultText(kNoErr));
    EXPECT_EQ(documentEvents().back(), "onClosed " + id) << "the revert is over";
}

TEST_F(NotifierRoutingTest, HostEventsArriveThroughTheQueueInOrder)
{
    host().postNotifier(kAIAfterUndoNotifier);
    host().postNotifier(kAIArtSelectionChangedNotifier);
    host().postNotifier(kAIAfterRedoNotifier);
    EXPECT_TRUE(documentEvents().empty()) << "nothing is delivered before the host's loop runs";
    std::vector<ASErr> answers = host().runPendingEvents();
    // One answer per posted event, in the order of posting.
    EXPECT_EQ(answers, (std::vector<ASErr>{kNoErr, kNoErr, kNoErr}));
    const std::string id = std::to_string(static_cast<jint>(documentId));
    EXPECT_EQ(documentEvents(), (std::vector<std::string>{"onUndo " + id + " 0 0", "onSelectionChanged " + id + " null 0 0",
                                                          "onRedo " + id + " 0 0"}));
}

}  // namespace
