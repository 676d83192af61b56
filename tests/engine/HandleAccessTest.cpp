// Reading host handles out of Java wrappers.
#include "engine/DocumentSwitch.h"
#include "engine/HandleAccess.h"
#include "engine/HandleConversion.h"
#include "engine/Wrapping.h"
#include "host/ArtworkModel.h"
#include "host/TextModel.h"
#include "tests/support/EngineFixture.h"

namespace {

using qmhost::artwork;

// Sets up two documents with one layer each. The first is the current document of the host and
// also the engine's working and active document, so any read that switches to the second can be
// seen in the globals and in the host's call count.
class HandleAccessTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        initializeEngine();
        first = artwork().newDocument("first");
        firstGroup = artwork().findLayer(artwork().newLayer(first, "Layer 1"))->groupArt;
        second = artwork().newDocument("second");
        secondGroup = artwork().findLayer(artwork().newLayer(second, "Layer 1"))->groupArt;
        // The host's current document and the engine's globals must agree before a test starts.
        // This goes to the model directly and is not counted by hostActivations, which the tests
        // expect to begin at 0.
        artwork().activate(first);
        gWorkingDocument = gActiveDocument = document(first);
    }

    // Model IDs are unsigned, whereas Java holds handles as signed ints. Going through jint gives
    // the same handle the engine gets from a wrapper.
    static AIDocumentHandle document(uint32_t id) { return fromJavaHandle<AIDocumentHandle>(static_cast<jint>(id)); }
    static AIArtHandle art(uint32_t id) { return fromJavaHandle<AIArtHandle>(static_cast<jint>(id)); }
    jobject wrap(uint32_t artId, uint32_t documentId) { return wrapArtHandle(env, art(artId), document(documentId)); }
    // Counts the calls made through the host's suite, and with them the switches the engine asked
    // for.
    int hostActivations() { return host().callCount(kAIDocumentListSuite, "Activate"); }

    uint32_t first = 0, firstGroup = 0, second = 0, secondGroup = 0;
};

// Null is an allowed argument: each reader answers null and raises nothing, even when it is asked
// to activate.
TEST_F(HandleAccessTest, ANullWrapperReadsAsNoHandleWithoutError)
{
    EXPECT_EQ(getArtHandle(env, nullptr, Activation::Activate), nullptr);
    EXPECT_EQ(getDocumentHandle(env, nullptr, Activation::Activate), nullptr);
    EXPECT_EQ(getDictionaryHandle(env, nullptr), nullptr);
    EXPECT_EQ(getGradientHandle(env, nullptr, Activation::Activate), nullptr);
    EXPECT_EQ(getItemDictionaryHandle(env, nullptr), nullptr);
    EXPECT_FALSE(env->ExceptionCheck());
}

// A wrapper class, the reader that belongs to it and the whole message expected. The read takes
// the environment as a parameter, so the table needs no captures.
struct DeadWrapper {
    const char* javaClass;
    std::function<void(JNIEnv*, jobject)> read;
    std::string message;
};

// The wrappers are allocated with no handle given. Unlike a null wrapper, such an object is an
// error, and the message has to name the kind of thing that is gone.
TEST_F(HandleAccessTest, AWrapperWhoseObjectIsGoneFailsNamingItsKind)
{
    const DeadWrapper cases[] = {
        {"com/quillmorph/ai/Gradient", [](JNIEnv* e, jobject o) { getGradientHandle(e, o, Activation::None); },
         "The gradient is no longer valid. Use isValid() checks to avoid this error."},
        {"com/quillmorph/ai/Path", [](JNIEnv* e, jobject o) { getArtHandle(e, o, Activation::None); },
         "The art is no longer valid. Use isValid() checks to avoid this error."},
        {"com/quillmorph/ai/Document", [](JNIEnv* e, jobject o) { getDocumentHandle(e, o, Activation::None); },
         "The document is no longer valid. Use isValid() checks to avoid this error."},
        {"com/quillmorph/ai/Dictionary", [](JNIEnv* e, jobject o) { getDictionaryHandle(e, o); },
         "The dictionary is no longer valid. Use isValid() checks to avoid this error."},
        {"com/quillmorph/ai/TextStory", [](JNIEnv* e, jobject o) { getTextStoryHandle(e, o, Activation::Activate); },
         "The text story is no longer valid. Use isValid() checks to avoid this error."},
        {"com/quillmorph/ai/Tool", [](JNIEnv* e, jobject o) { getToolHandle(e, o); },
         "The tool is no longer valid. Use isValid() checks to avoid this error."},
    };
    for (const DeadWrapper& dead : cases) {
        SCOPED_TRACE(dead.javaClass);
        jobject wrapper = allocate(dead.javaClass);
        // A null wrapper would read as no handle without any error, so the case could not test
        // what it is meant to.
        ASSERT_NE(wrapper, nullptr);
        EXPECT_EQ(failureOf([&] { dead.read(env, wrapper); }), dead.message);
        env->DeleteLocalRef(wrapper);
    }
}

// The art still exists in the host and the wrapper still has its handle; only the Java field
// removed is set. The reader must therefore ask Java as well, and the message differs from the one
// for a missing handle.
TEST_F(HandleAccessTest, AnItemThatJavaCallsInvalidFailsWithTheItemMessage)
{
    jobject item = wrap(artwork().newArt(firstGroup, kPathArt), first);
    jclass cls = env->GetObjectClass(item);
    env->SetBooleanField(item, env->GetFieldID(cls, "removed", "Z"), JNI_TRUE);
    EXPECT_EQ(failureOf([&] { getArtHandle(env, item, Activation::None); }),
              "The item is no longer valid, either due to deletion or undoing. Use isValid() checks to avoid this error.");
    env->DeleteLocalRef(cls);
    env->DeleteLocalRef(item);
}

// Reads one item from each document. The local one causes no switch, the remote one exactly one,
// and a repeated read none, because the working document has already become the second.
TEST_F(HandleAccessTest, ReadingWithActivationSwitchesOnlyToAnotherDocumentAndOnlyOnce)
{
    uint32_t here = artwork().newArt(firstGroup, kPathArt);
    uint32_t there = artwork().newArt(secondGroup, kPathArt);
    jobject local = wrap(here, first);
    jobject remote = wrap(there, second);
    // Set to a known document only so that the end of the test can show that the switch did not
    // touch it.
    gCreationDocument = document(first);

    EXPECT_EQ(getArtHandle(env, local, Activation::Activate), art(here));
    EXPECT_EQ(hostActivations(), 0) << "an item of the working document activates nothing";

    AIDocumentHandle documentOut = nullptr;
    // The optional last argument receives the item's document along with the art.
    EXPECT_EQ(getArtHandle(env, remote, Activation::Activate, &documentOut), art(there));
    EXPECT_EQ(documentOut, document(second));
    EXPECT_EQ(hostActivations(), 1);
    EXPECT_EQ(artwork().currentDocument(), second);
    EXPECT_EQ(gWorkingDocument, document(second));
    getArtHandle(env, remote, Activation::Activate);
    EXPECT_EQ(hostActivations(), 1) << "the second read activates nothing";

    EXPECT_EQ(gActiveDocument, document(first)) << "the active document is left alone";
    EXPECT_EQ(gCreationDocument, document(first)) << "and so is the pending creation document";
    env->DeleteLocalRef(local);
    env->DeleteLocalRef(remote);
}

// The item keeps its own handle while its document wrapper is set to 0. The art is still returned,
// but there is no document to switch to, so the working document stays the first.
TEST_F(HandleAccessTest, AnItemWhoseDocumentIsGoneActivatesNothing)
{
    jobject item = wrap(artwork().newArt(secondGroup, kPathArt), second);
    jclass cls = env->GetObjectClass(item);
    jobject documentWrapper =
        env->GetObjectField(item, env->GetFieldID(cls, "document", "Lcom/quillmorph/ai/Document;"));
    setIntField(documentWrapper, "handle", 0);
    EXPECT_NE(getArtHandle(env, item, Activation::Activate), nullptr);
    EXPECT_EQ(hostActivations(), 0);
    EXPECT_EQ(gWorkingDocument, document(first));
    for (jobject reference : {documentWrapper, static_cast<jobject>(cls), item}) env->DeleteLocalRef(reference);
}

// A view without a document reads as null, where a Document wrapper without a handle fails. The
// view's own handle, 77, is still readable, and activation is skipped.
TEST_F(HandleAccessTest, ADocumentObjectWithoutADocumentReadsAsNoDocument)
{
    jobject view = allocate("com/quillmorph/ai/DocumentView", {{"handle", 77}});
    EXPECT_EQ(getDocumentHandle(env, view, Activation::Activate), nullptr);
    EXPECT_EQ(getDocumentViewHandle(env, view, Activation::Activate), fromJavaHandle<AIDocumentViewHandle>(77));
    EXPECT_EQ(hostActivations(), 0);
    env->DeleteLocalRef(view);
}

// Each of these readers starts from an item and finds something through its art. Where the art has
// no such thing, the answer is null and not an error.
TEST_F(HandleAccessTest, LayerFrameAndDictionaryReadersFollowTheirArt)
{
    uint32_t path = artwork().newArt(firstGroup, kPathArt);
    jobject item = wrap(path, first);
    EXPECT_EQ(getItemDictionaryHandle(env, item), nullptr) << "art in the tree lives in no dictionary";
    EXPECT_EQ(getItemDictionaryKey(env, item), nullptr);
    // The group and its path are in the document's only layer, so the reader must arrive at that
    // one.
    EXPECT_EQ(getLayerHandle(env, item, Activation::None),
              fromJavaHandle<AILayerHandle>(static_cast<jint>(artwork().findDocument(first)->layers[0])));

    uint32_t frame = artwork().newTextFrame(firstGroup, kPointTextFrame);
    jobject text = wrap(frame, first);
    // Taken after the frame is wrapped, so that the difference below comes from the reader alone.
    int outstanding = qmhost::textEngine().outstandingReferences();
    TextFrameRef reference = getTextFrameHandle(env, text, Activation::None);
    ASSERT_NE(reference, nullptr);
    EXPECT_EQ(qmhost::textEngine().outstandingReferences(), outstanding + 1) << "the caller holds one count";
    // getTextFrameHandle hands its caller a counted reference, and the caller must release it. The
    // count is then back where it began.
    sATETextFrame->Release(reference);
    EXPECT_EQ(qmhost::textEngine().outstandingReferences(), outstanding);
    EXPECT_EQ(getTextFrameHandle(env, item, Activation::None), nullptr) << "a path has no text frame";
    env->DeleteLocalRef(text);
    env->DeleteLocalRef(item);
}

}  // namespace
