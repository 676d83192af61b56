// Text reflow held suspended while a script reads text frames, and resumed at the end.
#include "engine/DocumentSwitch.h"
#include "engine/HandleAccess.h"
#include "engine/HandleConversion.h"
#include "engine/TextReflow.h"
#include "engine/Wrapping.h"
#include "host/ArtworkModel.h"
#include "tests/support/EngineFixture.h"

namespace {

using qmhost::artwork;

// Each test starts with documents A and B open and A both active and working. Reading a text frame
// with activation is what suspends reflow, and the checks compare three records of it that have to
// agree: the document's own suspension count, the engine's list of suspended documents and a key
// in the document's dictionary.
class TextReflowTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        initializeEngine();
        a = artwork().newDocument("A");
        b = artwork().newDocument("B");
        artwork().activate(a);
        // The engine's two globals are set here to match the activation just made in the artwork
        // model; the tests rely on both sides starting at A.
        gWorkingDocument = gActiveDocument = document(a);
    }

    static AIDocumentHandle document(uint32_t id) { return fromJavaHandle<AIDocumentHandle>(static_cast<jint>(id)); }
    // The layer is made on first use, so later frames of the same document join the same group.
    // The id has to belong to an open document.
    uint32_t groupOf(uint32_t documentId)
    {
        qmhost::Document* owner = artwork().findDocument(documentId);
        if (owner->layers.empty()) artwork().newLayer(documentId, "Layer 1");
        return artwork().findLayer(owner->layers[0])->groupArt;
    }
    // A wrapped text frame of the document, read with activation.
    void readFrame(uint32_t documentId, bool activate = true, int16_t type = kTextFrameArt)
    {
        uint32_t artId = type == kTextFrameArt ? artwork().newTextFrame(groupOf(documentId), kPointTextFrame)
                                               : artwork().newArt(groupOf(documentId), type);
        jobject item = wrapArtHandle(env, fromJavaHandle<AIArtHandle>(static_cast<jint>(artId)), document(documentId));
        getArtHandle(env, item, activate ? Activation::Activate : Activation::None);
        // There is no LocalFrame in these tests, so the reference is released by hand.
        env->DeleteLocalRef(item);
    }
    bool holdsReflowKey(uint32_t documentId)
    {
        qmhost::Dictionary* dictionary = artwork().findDictionary(artwork().dictionaryOfDocument(documentId));
        return dictionary->entries.count(static_cast<uint32_t>(toJavaHandle(engine->docReflowSuspendedKey))) > 0;
    }

    uint32_t a = 0, b = 0;
};

TEST_F(TextReflowTest, ADocumentIsSuspendedOnceHoweverManyFramesAreRead)
{
    // Each pass makes a new frame, so a count of 1 shows that suspension goes by document.
    for (int i = 0; i < 3; ++i) readFrame(a);
    EXPECT_EQ(artwork().findDocument(a)->reflowSuspensions, 1);
    EXPECT_EQ(engine->getSuspendedDocuments().size(), 1);
    EXPECT_TRUE(holdsReflowKey(a));
    EXPECT_EQ(artwork().outstandingDictionaryReferences(), 0);
}

TEST_F(TextReflowTest, OnlyTextFramesReadWithActivationSuspend)
{
    readFrame(a, false);
    readFrame(a, true, kPathArt);
    EXPECT_EQ(artwork().findDocument(a)->reflowSuspensions, 0);
    EXPECT_EQ(engine->getSuspendedDocuments().size(), 0);
}

TEST_F(TextReflowTest, DocumentsResumeLastSuspendedFirstAndTheFirstEndsWorking)
{
    readFrame(a);
    readFrame(b);
    // A is already suspended, so this read adds no entry to the expected changes below.
    readFrame(a);
    ASSERT_EQ(engine->getSuspendedDocuments().size(), 2);
    resumeSuspendedDocuments();

    const std::vector<std::pair<uint32_t, int>> expected = {{a, 1}, {b, 1}, {b, -1}, {a, -1}};
    EXPECT_EQ(artwork().reflowChanges(), expected);
    EXPECT_EQ(gWorkingDocument, document(a));
    EXPECT_EQ(artwork().currentDocument(), a);
    EXPECT_FALSE(holdsReflowKey(a));
    EXPECT_FALSE(holdsReflowKey(b));
    EXPECT_EQ(engine->getSuspendedDocuments().size(), 0);
    EXPECT_EQ(artwork().outstandingDictionaryReferences(), 0);
}

TEST_F(TextReflowTest, ADocumentClosedDuringTheRunIsSkipped)
{
    readFrame(b);
    readFrame(a);
    // B is closed while the engine still lists it, ahead of A.
    artwork().closeDocument(b);
    // Counted after the reads, so that a difference can come from the resume alone.
    int activations = host().callCount(kAIDocumentListSuite, "Activate");
    resumeSuspendedDocuments();
    EXPECT_EQ(host().callCount(kAIDocumentListSuite, "Activate"), activations) << "A is working; B is gone";
    EXPECT_EQ(gWorkingDocument, document(a));
    EXPECT_EQ(artwork().findDocument(a)->reflowSuspensions, 0);
    EXPECT_EQ(engine->getSuspendedDocuments().size(), 0);
}

}  // namespace
