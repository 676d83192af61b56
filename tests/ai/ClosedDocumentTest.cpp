// A document closed while a Java wrapper still names it: the wrapper's natives fail with the host's
// error instead of acting on the document that is current, and the host's closed notification leaves
// the wrapper no longer valid.
#include <cstring>
#include <string>
#include <vector>

#include "engine/ValueConversions.h"
#include "host/DocumentIO.h"
#include "host/HostErrors.h"
#include "tests/support/ItemFixture.h"

namespace {

using qmhost::artwork;

// Opens documents A and B, closes B, and calls the natives of B's wrapper while A is the host's
// current document. documentNatives lists the calls with the outcome expected of each, callAny
// makes one of them, and DocumentState holds what is compared of A before and after. The tests
// differ in how B is closed: directly in the host's suite, through the wrapper's own close, or in
// the host model followed by the engine's notification. After the first two the wrapper's calls
// fail with the host's error; after the third its handle is zero and the engine's own message
// comes instead.
constexpr char kDocumentNoLongerValid[] = "The document is no longer valid. Use isValid() checks to avoid this error.";

// The message must match to the last character, including the newline: error 5 would read
// "ASErrException 5" followed by a line break.
std::string hostErrorText(ASErr error) { return "ASErrException " + std::to_string(error) + "\n"; }

// One argument of a call through the JNI's jvalue arrays.
template <class Value>
jvalue javaArgument(Value jvalue::*slot, Value value)
{
    jvalue argument{};
    argument.*slot = value;
    return argument;
}
// JNI_TRUE and JNI_FALSE are plain int constants. Without the cast, Value would be deduced as
// jboolean from the slot and as int from the value, and the call would not compile.
jvalue booleanValue(bool value) { return javaArgument(&jvalue::z, static_cast<jboolean>(value ? JNI_TRUE : JNI_FALSE)); }
jvalue intValue(jint value) { return javaArgument(&jvalue::i, value); }
jvalue floatValue(jfloat value) { return javaArgument(&jvalue::f, value); }
jvalue doubleValue(jdouble value) { return javaArgument(&jvalue::d, value); }
jvalue objectValue(jobject value) { return javaArgument(&jvalue::l, value); }

// What a native of the closed document's wrapper does.
enum class Outcome {
    HostError,  // fails with the host's error
    False,      // answers false (isValid)
    Nothing,    // names the document to the host, which refuses; nothing to raise (print, close)
};

// One row of the table. The signature does double duty: it finds the method, and its return type
// tells callAny which JNI call to make. Object arguments are local references, so a row is of use
// only while those last.
struct NativeCase {
    const char* name;
    const char* signature;
    std::vector<jvalue> arguments;
    Outcome outcome;
};

class ClosedDocumentTest : public ItemFixture {
protected:
    void SetUp() override
    {
        ItemFixture::SetUp();
        jclass local = findCoreClass(env, "com/quillmorph/ai/Document");
        // A global reference stays valid until TearDown deletes it, whatever becomes of the local
        // references made along the way.
        documentClass = static_cast<jclass>(env->NewGlobalRef(local));
        env->DeleteLocalRef(local);
        // Something in A for every native to change: one rectangle selected, one not.
        selected = rectangle(layerArt, 0, 10, 10, 0);
        rectangle(layerArt, 20, 30, 30, 20);
        artwork().select(selected, true);
        closed = newDocument("B");
        // Goes back to A after B was made, because the tests need A to be the current document
        // while B's wrapper is used.
        workIn(document);
    }
    void TearDown() override
    {
        if (documentClass) env->DeleteGlobalRef(documentClass);
        ItemFixture::TearDown();
    }

    jobject newHashMap()
    {
        jclass mapClass = env->FindClass("java/util/HashMap");
        jobject map = newJavaObject(env, mapClass, env->GetMethodID(mapClass, "<init>", "()V"));
        env->DeleteLocalRef(mapClass);
        return map;
    }

    // Every native of Document that reads its wrapper.
    std::vector<NativeCase> documentNatives()
    {
        // One point serves both origin setters, since the calls are expected to fail before its
        // values matter.
        jobject point = toJavaPoint(env, 7, 8);
        return {
            {"nativeActivate", "(ZZ)V", {booleanValue(false), booleanValue(false)}, Outcome::HostError},
            {"getActiveLayer", "()Lcom/quillmorph/ai/Layer;", {}, Outcome::HostError},
            {"getActiveViewHandle", "()I", {}, Outcome::HostError},
            {"getActiveSymbolHandle", "()I", {}, Outcome::HostError},
            {"getActiveArtboardIndex", "()I", {}, Outcome::HostError},
            {"setActiveArtboardIndex", "(I)V", {intValue(0)}, Outcome::HostError},
            {"getPageOrigin", "()Lcom/quillmorph/ai/Point;", {}, Outcome::HostError},
            {"setPageOrigin", "(Lcom/quillmorph/ai/Point;)V", {objectValue(point)}, Outcome::HostError},
            {"getRulerOrigin", "()Lcom/quillmorph/ai/Point;", {}, Outcome::HostError},
            {"setRulerOrigin", "(Lcom/quillmorph/ai/Point;)V", {objectValue(point)}, Outcome::HostError},
            {"getSize", "()Lcom/quillmorph/ai/Size;", {}, Outcome::HostError},
            {"setSize", "(DD)V", {doubleValue(1), doubleValue(2)}, Outcome::HostError},
            {"nativeGetColormodel", "()I", {}, Outcome::HostError},
            {"nativeSetColormodel", "(I)V", {intValue(2)}, Outcome::HostError},
            {"isModified", "()Z", {}, Outcome::HostError},
            {"setModified", "(Z)V", {booleanValue(true)}, Outcome::HostError},
            {"getFile", "()Ljava/io/File;", {}, Outcome::HostError},
            {"nativeGetFileFormat", "()I", {}, Outcome::HostError},
            {"nativeSetFileFormat", "(I)V", {intValue(0)}, Outcome::HostError},
            {"nativeGetData", "()I", {}, Outcome::HostError},
            {"isValid", "()Z", {}, Outcome::False},
            {"nativePrint", "(I)V", {intValue(0)}, Outcome::Nothing},
            {"save", "()V", {}, Outcome::HostError},
            {"close", "()V", {}, Outcome::Nothing},
            {"nativeWrite", "(Ljava/io/File;IZ)Z",
             {objectValue(newFile(temporaryRoot + "/closed.qmd")), intValue(0), booleanValue(false)},
             Outcome::HostError},
            {"redraw", "()V", {}, Outcome::HostError},
            {"undo", "()V", {}, Outcome::HostError},
            {"redo", "()V", {}, Outcome::HostError},
            {"copy", "()V", {}, Outcome::HostError},
            {"cut", "()V", {}, Outcome::HostError},
            {"paste", "()V", {}, Outcome::HostError},
            {"invalidate", "(FFFF)V", {floatValue(0), floatValue(0), floatValue(5), floatValue(5)}, Outcome::HostError},
            {"hasSelectedItems", "()Z", {}, Outcome::HostError},
            {"getSelectedItems", "()Lcom/quillmorph/ai/ItemList;", {}, Outcome::HostError},
            {"nativeSelectAll", "()V", {}, Outcome::HostError},
            {"nativeDeselectAll", "()V", {}, Outcome::HostError},
            {"getMatchingItems", "(Ljava/lang/Class;Ljava/util/HashMap;)Lcom/quillmorph/ai/ItemList;",
             {objectValue(itemClass), objectValue(newHashMap())}, Outcome::HostError},
            {"reflowText", "()V", {}, Outcome::HostError},
        };
    }

    // Calls the method as Java does, whatever it answers; an int or boolean answer comes back in
    // `i`, and what the call left pending in `thrown`.
    jint callAny(jobject receiver, const NativeCase& c)
    {
        jmethodID id = env->GetMethodID(documentClass, c.name, c.signature);
        EXPECT_NE(id, nullptr) << c.name << c.signature;
        if (!id) return 0;
        // A method without parameters gets a null argument array, spelled out because data() of an
        // empty vector may or may not be null.
        const jvalue* arguments = c.arguments.empty() ? nullptr : c.arguments.data();
        jint answer = 0;
        // The character after the closing parenthesis is the return type: "(I)V" gives V and "()Z"
        // gives Z. Objects, whose type starts with L, fall to the default branch.
        switch (std::strchr(c.signature, ')')[1]) {
        case 'V': env->CallVoidMethodA(receiver, id, arguments); break;
        case 'Z': answer = env->CallBooleanMethodA(receiver, id, arguments); break;
        case 'I': answer = env->CallIntMethodA(receiver, id, arguments); break;
        default: {
            // An object answer is dropped, as the cases judge such a native by its exception
            // alone; the reference is deleted so that the loop over the table does not pile them
            // up.
            jobject result = env->CallObjectMethodA(receiver, id, arguments);
            if (result) env->DeleteLocalRef(result);
        }
        }
        // Taken straight after the call, since a pending exception would forbid most of the JNI
        // calls that follow.
        thrown = takePendingException(env);
        return answer;
    }

    // What of A a native could change: its file as written, and what the file leaves out.
    struct DocumentState {
        // The file text covers the content of the document; the other fields are compared on their
        // own because the text leaves them out, so a native that altered just one of them would
        // otherwise go unnoticed.
        std::string written;
        bool modified;
        int16_t colorModel;
        uint32_t fileFormat;
        size_t prints;
        bool operator==(const DocumentState& other) const
        {
            return written == other.written && modified == other.modified && colorModel == other.colorModel &&
                   fileFormat == other.fileFormat && prints == other.prints;
        }
    };
    DocumentState stateOf(uint32_t documentId)
    {
        // The document must still be open: the model found here is read at once, without a test
        // for null.
        const auto* model = artwork().findDocument(documentId);
        return {qmhost::documentToJson(documentId), model->modified, model->colorModel, model->fileFormat,
                model->prints.size()};
    }

    // Each native of the closed document's wrapper, and Item.copyTo it: none of them touches A.
    void expectEveryNativeLeavesTheCurrentDocumentAlone(jobject wrapper)
    {
        // Wrapped before the first state is taken, because wrapping stamps the art with its handle
        // and that change to A must not be blamed on a native.
        jobject item = wrap(selected);
        for (const NativeCase& c : documentNatives()) {
            // Taken anew for each native, so that a change is reported under the name of the one
            // that made it and not again for those after it.
            const DocumentState before = stateOf(document);
            // Compared with its own earlier value and not with A, because it is null here when the
            // working document was closed through its wrapper.
            const AIDocumentHandle working = gWorkingDocument;
            jint answer = callAny(wrapper, c);
            switch (c.outcome) {
            case Outcome::HostError:
                EXPECT_EQ(thrown.className, "com.quillmorph.QuillmorphException") << c.name;
                EXPECT_EQ(thrown.message, hostErrorText(qmhost::kBadHandleErr)) << c.name;
                break;
            case Outcome::False:
                // Checked along with the answer, because a call that throws also leaves a zero,
                // which equals JNI_FALSE.
                EXPECT_TRUE(thrown.className.empty()) << c.name << ": " << thrown.message;
                EXPECT_EQ(answer, JNI_FALSE) << c.name;
                break;
            case Outcome::Nothing:
                EXPECT_TRUE(thrown.className.empty()) << c.name << ": " << thrown.message;
                break;
            }
            EXPECT_TRUE(stateOf(document) == before) << c.name << " changed document A";
            EXPECT_EQ(gWorkingDocument, working) << c.name << ": a refused document was recorded as working";
            EXPECT_EQ(artwork().currentDocument(), document) << c.name;
        }

        const DocumentState before = stateOf(document);
        // Here the closed document is the argument and not the receiver, so this call cannot be a
        // row of the table and is checked by hand.
        jobject copied = native<jobject>(item, "copyTo", "(Lcom/quillmorph/ai/Document;)Lcom/quillmorph/ai/Item;",
                                    wrapper);
        EXPECT_EQ(copied, nullptr);
        EXPECT_EQ(thrown.message, hostErrorText(qmhost::kBadHandleErr)) << "Item.copyTo";
        EXPECT_TRUE(stateOf(document) == before) << "Item.copyTo changed document A";
    }

    // Called while B is still open, so that the wrapper exists before the document is closed.
    jobject closedWrapper() { return wrapDocumentHandle(env, handle<AIDocumentHandle>(closed)); }

    jclass documentClass = nullptr;
    uint32_t selected = 0;
    uint32_t closed = 0;
};

TEST_F(ClosedDocumentTest, ADocumentTheHostClosedFailsWithTheHostsErrorAndLeavesTheCurrentOneAlone)
{
    jobject wrapper = closedWrapper();
    // Closes B in the host's suite, and the next line makes sure that the wrapper's handle was not
    // cleared by it. With a zero handle the natives would fail with the engine's own message and
    // the host's refusal would not be tested.
    ASSERT_EQ(sAIDocumentList->Close(handle<AIDocumentHandle>(closed)), kNoErr);
    ASSERT_EQ(intField(wrapper, "handle"), static_cast<jint>(closed)) << "the wrapper still holds its handle";
    expectEveryNativeLeavesTheCurrentDocumentAlone(wrapper);
    EXPECT_EQ(gWorkingDocument, handle<AIDocumentHandle>(document));
}

TEST_F(ClosedDocumentTest, ClosingTheWorkingDocumentLeavesNoRecordOfItAsWorking)
{
    jobject wrapper = closedWrapper();
    // callAny does not look at the outcome, so the one given here is only there to fill the row.
    // The call makes B both working and active, which the two assertions below confirm before the
    // close.
    callAny(wrapper, {"nativeActivate", "(ZZ)V", {booleanValue(false), booleanValue(false)}, Outcome::Nothing});
    ASSERT_EQ(gWorkingDocument, handle<AIDocumentHandle>(closed));
    ASSERT_EQ(gActiveDocument, handle<AIDocumentHandle>(closed));
    callAny(wrapper, {"close", "()V", {}, Outcome::Nothing});
    ASSERT_TRUE(thrown.className.empty()) << thrown.message;
    // Both records must be null and not A, even though the host has made A current; a record still
    // naming B would pass a closed document to later calls.
    EXPECT_EQ(gWorkingDocument, nullptr);
    EXPECT_EQ(gActiveDocument, nullptr);
    ASSERT_EQ(artwork().currentDocument(), document) << "the host made A current";
    expectEveryNativeLeavesTheCurrentDocumentAlone(wrapper);
}

TEST_F(ClosedDocumentTest, TheClosedNotificationLeavesTheWrapperNoLongerValid)
{
    jobject wrapper = closedWrapper();
    // B is made working first, so that the notification has a record to clear. The model's close
    // and the notification are separate steps here, the second delivered by the test itself.
    makeDocumentCurrent(handle<AIDocumentHandle>(closed));
    artwork().closeDocument(closed);
    EXPECT_EQ(engine->documentClosed(handle<AIDocumentHandle>(closed)), kNoErr);
    EXPECT_EQ(intField(wrapper, "handle"), 0);
    EXPECT_EQ(gWorkingDocument, nullptr) << "a closed document is not working";
    // The handle is zero by now, so the failure carries the engine's own text and no host error
    // number.
    callAny(wrapper, {"getSize", "()Lcom/quillmorph/ai/Size;", {}, Outcome::HostError});
    EXPECT_EQ(thrown.message, kDocumentNoLongerValid);
    // The handle still leads to the same Java object, although that object's own field no longer
    // holds it.
    EXPECT_TRUE(env->IsSameObject(wrapDocumentHandle(env, handle<AIDocumentHandle>(closed)), wrapper))
        << "one wrapper per handle, still";
}

}  // namespace
