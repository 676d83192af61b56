// Which document is current: the switch natives use, the execution bracket and deselection.
#include "engine/DocumentSwitch.h"
#include "engine/HandleConversion.h"
#include "engine/Wrapping.h"
#include "host/ArtworkModel.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/NativeCall.h"

namespace {

using qmhost::artwork;

// Runs the natives of Document and the switching functions against the artwork model. The tests
// compare the model's current document with three globals: the working document, the active
// document and the pending creation document.
class DocumentSwitchTest : public EngineFixture {
protected:
    void SetUp() override
    {
        // The base class goes first because it supplies env, which the class lookup needs.
        // TearDown runs in the reverse order, so the local reference is deleted while env is still
        // usable.
        EngineFixture::SetUp();
        initializeEngine();
        documentClass = findCoreClass(env, "com/quillmorph/ai/Document");
    }
    void TearDown() override
    {
        if (documentClass) env->DeleteLocalRef(documentClass);
        EngineFixture::TearDown();
    }

    // The count runs on through a test, so tests compare it with an earlier reading unless they
    // expect no activation at all.
    int hostActivations() { return host().callCount(kAIDocumentListSuite, "Activate"); }
    // Goes through the same jint conversion as a handle stored in a Java wrapper, so the result
    // can be compared directly with the globals.
    static AIDocumentHandle document(uint32_t id) { return fromJavaHandle<AIDocumentHandle>(static_cast<jint>(id)); }

    // Document.nativeBeginExecution into a fresh array; the three values it wrote.
    std::vector<jint> beginExecution()
    {
        jintArray values = env->NewIntArray(3);
        // The marks differ from every value the tests expect, so a zero in the result was written
        // by the native and is not just Java's initial array content.
        const jint marks[3] = {-7, -7, -7};
        env->SetIntArrayRegion(values, 0, 3, marks);
        expectNothingThrown(callStatic("nativeBeginExecution", "([I)V", values));
        std::vector<jint> written(3);
        env->GetIntArrayRegion(values, 0, 3, written.data());
        env->DeleteLocalRef(values);
        return written;
    }
    void endExecution() { expectNothingThrown(callStatic("endExecution", "()V")); }
    static void expectNothingThrown(const NativeResult<void>& result)
    {
        EXPECT_FALSE(result.threw()) << result.thrown.className << ": " << result.thrown.message;
    }
    // Calls Document.nativeActivate on a fresh wrapper. With forCreation the document becomes the
    // pending creation document and the active one stays; with focus alone it becomes the active
    // one.
    void activate(uint32_t handle, bool focus, bool forCreation)
    {
        jobject wrapper = wrapDocumentHandle(env, document(handle));
        expectNothingThrown(callNative<void>(env, wrapper, "nativeActivate", "(ZZ)V", focus, forCreation));
        env->DeleteLocalRef(wrapper);
    }
    // Returns the result unchecked, so a test can either look at the exception or hand the result
    // to expectNothingThrown.
    template <class... Arguments>
    NativeResult<void> callStatic(const char* name, const char* signature, Arguments... arguments)
    {
        return callNative<void>(env, documentClass, name, signature, arguments...);
    }

    jclass documentClass = nullptr;
};

TEST_F(DocumentSwitchTest, BeginningAnExecutionReadsTheCurrentDocumentAndTheUndoCounts)
{
    uint32_t a = artwork().newDocument("A");
    artwork().findDocument(a)->undoCount = 4;
    artwork().findDocument(a)->redoCount = 2;
    // A leftover from earlier work that matches no document here. Beginning an execution has to
    // drop it, or the first creation of the new script would be sent to it.
    gCreationDocument = document(12345);
    EXPECT_EQ(beginExecution(), (std::vector<jint>{static_cast<jint>(a), 4, 2}));
    EXPECT_EQ(gWorkingDocument, document(a));
    EXPECT_EQ(gActiveDocument, document(a));
    EXPECT_EQ(gCreationDocument, nullptr);
}

TEST_F(DocumentSwitchTest, BeginningWithoutADocumentLeavesEverythingZero)
{
    EXPECT_EQ(beginExecution(), (std::vector<jint>{0, 0, 0}));
    EXPECT_EQ(gWorkingDocument, nullptr);
    EXPECT_EQ(gActiveDocument, nullptr);
    // With no argument, no creation document and no active document there is nothing to switch to,
    // so the call returns before it reaches the host.
    activateDocument(nullptr);
    EXPECT_EQ(hostActivations(), 0) << "no document is never activated";
}

TEST_F(DocumentSwitchTest, BeginningWithANullOrShortArrayWritesNothing)
{
    artwork().newDocument("A");
    // Document A is there to be read, so a working document that is still null shows that the
    // array is checked before any state changes.
    EXPECT_EQ(callStatic("nativeBeginExecution", "([I)V", nullptr).thrown.className,
              "com.quillmorph.QuillmorphException");
    EXPECT_EQ(gWorkingDocument, nullptr) << "nothing was read or written";

    // Two elements cannot take the three values, and JNI itself raises the bounds exception for a
    // region that runs past the end.
    jintArray shortArray = env->NewIntArray(2);
    EXPECT_EQ(callStatic("nativeBeginExecution", "([I)V", shortArray).thrown.className,
              "java.lang.ArrayIndexOutOfBoundsException");
    env->DeleteLocalRef(shortArray);
}

// A null argument lets activateDocument choose: the pending creation document if there is one,
// otherwise the active document.
TEST_F(DocumentSwitchTest, ACreationDocumentServesOneSwitchAndTheActiveOneTheRest)
{
    uint32_t a = artwork().newDocument("A");
    uint32_t b = artwork().newDocument("B");
    artwork().activate(a);
    beginExecution();

    // Set after beginExecution, which would have cleared it.
    gCreationDocument = document(b);
    activateDocument(nullptr);
    EXPECT_EQ(artwork().currentDocument(), b);
    EXPECT_EQ(gWorkingDocument, document(b));
    EXPECT_EQ(gCreationDocument, nullptr);

    activateDocument(nullptr);
    EXPECT_EQ(artwork().currentDocument(), a) << "then the active document";
    // The working document is A by now, so asking for A needs no host call. The pending B is still
    // dropped, although the explicit argument means it was never used.
    int activations = hostActivations();
    gCreationDocument = document(b);
    activateDocument(document(a));
    EXPECT_EQ(hostActivations(), activations) << "the working document is not activated again";
    EXPECT_EQ(gCreationDocument, nullptr) << "but the pending creation document is dropped";
}

// After beginExecution A is both working and active. Activating B for creation moves only the
// working document, so the first null switch resolves to B and uses up the pending entry, and the
// second falls back to A.
TEST_F(DocumentSwitchTest, ActivatingForCreationThenCreatingGoesToThatDocumentOnce)
{
    uint32_t a = artwork().newDocument("A");
    uint32_t b = artwork().newDocument("B");
    artwork().activate(a);
    beginExecution();
    activate(b, false, true);
    EXPECT_EQ(artwork().currentDocument(), b);
    EXPECT_EQ(gCreationDocument, document(b));
    EXPECT_EQ(gActiveDocument, document(a));

    activateDocument(nullptr);  // the next creation
    EXPECT_EQ(artwork().currentDocument(), b);
    activateDocument(nullptr);  // the one after
    EXPECT_EQ(artwork().currentDocument(), a);

    // A is the working document again here, so this is a real switch. If B were still the working
    // one, the call would return early and leave the active document alone.
    activate(b, true, false);
    EXPECT_EQ(gActiveDocument, document(b)) << "activated for the script: the new active document";
}

TEST_F(DocumentSwitchTest, ActivatingTheWorkingDocumentChangesNothingEvenWhenItIsNotActive)
{
    uint32_t a = artwork().newDocument("A");
    uint32_t b = artwork().newDocument("B");
    artwork().activate(a);
    beginExecution();
    // Makes B the working document while A stays active. The early return in nativeActivate
    // compares with the working document only, so even focus does not make B active.
    makeDocumentCurrent(document(b));
    int activations = hostActivations();
    activate(b, true, false);
    EXPECT_EQ(hostActivations(), activations);
    EXPECT_EQ(gActiveDocument, document(a));
}

TEST_F(DocumentSwitchTest, EndingAnExecutionMakesTheActiveDocumentCurrentAgain)
{
    uint32_t a = artwork().newDocument("A");
    uint32_t b = artwork().newDocument("B");
    artwork().activate(a);
    beginExecution();
    // Working and active document are both A, so ending the execution has nothing to restore.
    int activations = hostActivations();
    endExecution();
    EXPECT_EQ(hostActivations(), activations) << "nothing to do, no host call";

    activateDocument(document(b));
    endExecution();
    EXPECT_EQ(artwork().currentDocument(), a);
    EXPECT_EQ(gWorkingDocument, document(a));
    // Shows that endExecution also reset the working document. Had that still been B, this switch
    // would be skipped as already done and the host would stay on A.
    activateDocument(document(b));
    EXPECT_EQ(artwork().currentDocument(), b) << "the next switch to B activates it again";
}

TEST_F(DocumentSwitchTest, ASwitchTheHostRefusesKeepsTheWorkingDocumentAndRaisesTheHostsError)
{
    constexpr ASErr kRefused = fourCharCode("NOPE");
    // The exception text carries the error code as a decimal number, not as its four characters,
    // and ends with a line break.
    const std::string refusal = "ASErrException " + std::to_string(kRefused) + "\n";
    uint32_t a = artwork().newDocument("A");
    uint32_t b = artwork().newDocument("B");
    artwork().activate(a);
    beginExecution();
    // The error stays in force until it is cleared below, so it refuses both the direct switch and
    // the one through the wrapper.
    host().injectError(kAIDocumentListSuite, "Activate", kRefused);

    gCreationDocument = document(b);
    EXPECT_EQ(failureOf([&] { activateDocument(nullptr); }), refusal);
    // The working document may change only after the host has accepted the switch. If it were set
    // to B beforehand, the retry at the end would be taken for a switch already made and never
    // reach the host.
    EXPECT_EQ(gWorkingDocument, document(a));
    EXPECT_EQ(gCreationDocument, nullptr) << "the pending creation document serves one switch, refused or not";

    jobject wrapper = wrapDocumentHandle(env, document(b));
    EXPECT_EQ(callNative<void>(env, wrapper, "nativeActivate", "(ZZ)V", JNI_FALSE, JNI_FALSE).thrown.className,
              "com.quillmorph.QuillmorphException")
        << "Document.nativeActivate";
    EXPECT_EQ(gWorkingDocument, document(a));
    EXPECT_EQ(gActiveDocument, document(a)) << "a refused document does not become the active one";

    // With the error gone, the same request succeeds, without a new beginExecution.
    host().clearInjectedErrors();
    activateDocument(document(b));
    EXPECT_EQ(gWorkingDocument, document(b)) << "the next switch asks the host again";
}

TEST_F(DocumentSwitchTest, DeselectingAllThroughTheHostOrArtByArt)
{
    uint32_t a = artwork().newDocument("A");
    uint32_t layer = artwork().newLayer(a, "Layer 1");
    uint32_t group = artwork().findLayer(layer)->groupArt;
    uint32_t first = artwork().newArt(group, kPathArt);
    uint32_t second = artwork().newArt(group, kPathArt);
    // Both ways must leave the same empty selection. Each pass selects the two paths again,
    // because the pass before it has deselected them.
    for (bool artByArt : {false, true}) {
        SCOPED_TRACE(artByArt ? "art by art" : "through the host");
        artwork().select(first, true);
        artwork().select(second, true);
        // The counts carry over from one pass to the next, so only the differences are checked:
        // two attribute calls for two selected paths, or a single DeselectAll.
        int attributeCalls = host().callCount(kAIArtSuite, "SetArtUserAttr");
        int deselectCalls = host().callCount(kAIMatchingArtSuite, "DeselectAll");
        deselectAll(artByArt);
        EXPECT_TRUE(artwork().selectedArt().empty());
        EXPECT_EQ(host().callCount(kAIArtSuite, "SetArtUserAttr") - attributeCalls, artByArt ? 2 : 0);
        EXPECT_EQ(host().callCount(kAIMatchingArtSuite, "DeselectAll") - deselectCalls, artByArt ? 0 : 1);
        EXPECT_EQ(artwork().outstandingBlocks(), 0) << "the selection block is given back";
    }

    artwork().select(first, true);
    // The art by art way needs the list of selected art first. When that fails it returns without
    // an exception and without touching any art, so the first path stays selected.
    host().injectError(kAIMatchingArtSuite, "GetSelectedArt", fourCharCode("FAIL"));
    deselectAll(true);
    EXPECT_EQ(artwork().selectedArt(), std::vector<uint32_t>{first}) << "silent when the selection cannot be read";
}

}  // namespace
