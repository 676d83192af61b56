// The natives of ai.Document one row each, as ItemTest's table has Item's: called on the wrapper of a
// document the script is not working in, which of them make that document current, which commit
// Java's pending changes first, and what the host answered or received for that document; and the
// static natives that create a document or name the script's.
#include <functional>
#include <sstream>
#include <string>

#include "host/ArtboardModel.h"
#include "host/DocumentIO.h"
#include "host/DocumentSuites.h"
#include "tests/support/ItemFixture.h"

namespace {

using qmhost::artwork;

constexpr ASErr kInjected = fourCharCode("TEST");

// Keeps Document's class for the whole test, because the static natives are called on the class
// and not on a wrapper.
class DocumentActivationTest : public ItemFixture {
protected:
    // The base fixture runs first, since env comes from it. The class found is a local reference,
    // so it is turned into a global one, which lives until it is deleted, and the local one is
    // given back.
    void SetUp() override
    {
        ItemFixture::SetUp();
        jclass local = findCoreClass(env, "com/quillmorph/ai/Document");
        documentClass = static_cast<jclass>(env->NewGlobalRef(local));
        env->DeleteLocalRef(local);
    }
    // The null check covers a SetUp that ended before the global reference was made. The reference
    // goes before the base teardown, while env is still at hand.
    void TearDown() override
    {
        if (documentClass) env->DeleteGlobalRef(documentClass);
        ItemFixture::TearDown();
    }
    // Only joins the path; no file is made, so a test that needs one on disk writes it itself.
    std::string temporaryFile(const char* name) { return temporaryRoot + "/" + name; }

    jclass documentClass = nullptr;
};

// One native of Document, called on the wrapper of a second document while the script works in the
// first; the first holds none of the values the second does, so a native that reads or writes the
// wrong document shows in its outcome as well as in the activation.
struct DocumentNative {
    // Serves as the label in failure messages only; the name that is looked up through JNI stands
    // again inside call, so the two have to be kept alike.
    const char* native;
    // Gets the wrapper of the second document. The two rows for static natives ignore it and use
    // documentClass.
    std::function<std::string(jobject document)> call;  // what the host answered or received, as text
    // When false, both the host's current document and gWorkingDocument must stay as they were
    // just before the call, whichever document that was.
    bool activates;  // the wrapper's document is current afterwards
    // Judged by whether the recorded CommitManager calls grew during the row, so one call or
    // several count alike.
    bool commits;    // Java's pending changes were committed before the host was asked
    // Worked out while the table is built, before any row has run, so it can't depend on what an
    // earlier row changed.
    std::string outcome;
    // Runs after the common start and may override it; left empty, it tests false and is skipped.
    std::function<void()> prepare = {};  // what differs from the common start
};

std::string flagText(bool value) { return value ? "true" : "false"; }

// Joins the values with single spaces: the separator is empty for the first value and is set to a
// space after each. Default stream formatting drops a trailing ".0", so 5.0 and 6.0 give "5 6",
// while the points that Java describes read "(10.0, 20.0)".
template <class... Values>
std::string numbers(Values... values)
{
    std::ostringstream text;
    const char* separator = "";
    ((text << separator << values, separator = " "), ...);
    return text.str();
}

// Runs one table of natives against a single second document, B. The rows share it, so each starts
// from startOther, and a row that adds art either disposes of it or stands where no later row
// counts art.
TEST_F(DocumentActivationTest, EachNativeMakesItsDocumentCurrentOnlyWhenItMustAndReachesTheHostForThatDocument)
{
    const uint32_t other = newDocument("B");
    // Read before "Layer 2" is added, so it stays the layer B was created with, however the list
    // is ordered afterwards.
    const uint32_t firstLayer = artwork().findDocument(other)->layers.front();
    artwork().newLayer(other, "Layer 2");  // on top: the current layer is not the topmost one
    // One square from (0, 10) to (10, 0) serves the selection, hit test and copy rows. It is the
    // only art in its layer, which the count in the copy row relies on.
    const uint32_t selectedPath = rectangle(groupArtOf(firstLayer), 0, 10, 10, 0);
    // A name only. The test writes nothing there; the getFile row just expects the path back.
    const std::string otherFile = temporaryFile("other.qmd");
    const std::string postScript = temporaryFile("placed.eps");
    // The place row needs a file that exists; this is a bare header with a 10 by 10 bounding box.
    ASSERT_TRUE(qmhost::writeTextFile(postScript, "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 10 10\n%%EndComments\n"));
    // Two different formats, so that the setter's row shows a change: startOther puts B on the
    // first and the row moves it to the second. Both must be nonzero, or a failed lookup could be
    // compared with another zero and pass.
    const jint svg = fileFormatNamed("SVG Export");
    const jint plain = fileFormatNamed("Plain Document Writer");
    ASSERT_NE(svg, 0);
    ASSERT_NE(plain, 0);
    // Read as a signed jint this is -2147462831, and the row compares that text with what idText
    // makes of the same bits.
    constexpr uint32_t kSymbol = 0x80005151;  // with the top bit: a handle crosses as its 32 bits
    // The view is asked for by position and without naming a document, so B has to be current at
    // this moment. Each row goes back to the first document through workIn.
    artwork().activate(other);
    AIDocumentViewHandle view = nullptr;
    ASSERT_EQ(sAIDocumentView->GetNthDocumentView(0, &view), kNoErr);
    const std::string otherView = std::to_string(toJavaHandle(view));
    // Everything a native reads differs from the first document's.
    auto startOther = [&] {
        // Four artboards make 0 to 3 the valid indices: every row starts at 2, and the setter's
        // row moves to 3, the last one.
        ASSERT_TRUE(qmhost::setArtboards(other, std::vector<ArtboardRecord>(4)));
        // Looked up again on every run instead of being kept, and used without a null check, which
        // is why no row may follow the one that closes B.
        qmhost::Document* b = artwork().findDocument(other);
        b->currentLayer = firstLayer;
        b->activeCropArea = 2;
        b->currentSymbol = kSymbol;
        b->pageOrigin = {10, 20};
        b->rulerOrigin = {30, 40};
        b->setup.width = 300;
        b->setup.height = 400;
        b->colorModel = kDocumentCMYKModel;
        b->modified = true;
        b->file = otherFile;
        b->fileFormat = static_cast<uint32_t>(svg);
        // These three pile up as the host receives calls. Emptied before each row, they hold only
        // what that row caused, so "1" redraw means exactly one.
        b->prints.clear();
        b->redraws = 0;
        b->invalidations.clear();
        // Repeated for each row, because the deselecting row clears the selection and copy needs
        // it again.
        artwork().select(selectedPath, true);
    };
    // A fresh lookup per use. It gives null once B is closed, which the last row takes as its
    // answer.
    auto otherDocument = [&] { return artwork().findDocument(other); };
    auto point = [&](double x, double y) {
        jclass cls = findCoreClass(env, "com/quillmorph/ai/Point");
        jobject made = newJavaObject(env, cls, env->GetMethodID(cls, "<init>", "(DD)V"), x, y);
        env->DeleteLocalRef(cls);
        return made;
    };
    auto integer = [&](jobject d, const char* name) { return std::to_string(native<jint>(d, name, "()I")); };
    auto object = [&](jobject d, const char* name, const char* signature) {
        // Described before the local reference is deleted; a null answer is described as well but
        // has no reference to delete.
        jobject answer = native<jobject>(d, name, signature);
        std::string described = text(answer);
        if (answer) env->DeleteLocalRef(answer);
        return described;
    };
    // Rows run in this order. The lambdas hold the locals above by reference, so they see B's
    // state at the time of the call, while the expected texts are fixed here.
    const DocumentNative natives[] = {
        // The two handles the script keeps, whatever the host's current document is.
        {"nativeGetActiveDocumentHandle",
         [&](jobject) { return std::to_string(native<jint>(documentClass, "nativeGetActiveDocumentHandle", "()I")); },
         false, false, idText(document),
         [&] {
             // B becomes both the current and the working document, yet the expected handle is the
             // first document's: the active document is kept apart from both.
             artwork().activate(other);
             gWorkingDocument = handle<AIDocumentHandle>(other);
         }},
        {"nativeGetWorkingDocumentHandle",
         [&](jobject) { return std::to_string(native<jint>(documentClass, "nativeGetWorkingDocumentHandle", "()I")); },
         false, false, idText(other), [&] { gWorkingDocument = handle<AIDocumentHandle>(other); }},
        {"getActiveLayer",
         [&](jobject d) {
             // The wrapper's handle is that of the layer's group art and not the layer's own id,
             // hence groupArtOf in the expected value.
             jobject active = native<jobject>(d, "getActiveLayer", "()Lcom/quillmorph/ai/Layer;");
             return active ? std::to_string(intField(active, "handle")) : "null";
         },
         true, false, idText(groupArtOf(firstLayer))},
        {"getActiveViewHandle", [&](jobject d) { return integer(d, "getActiveViewHandle"); }, true, false, otherView},
        {"getActiveSymbolHandle", [&](jobject d) { return integer(d, "getActiveSymbolHandle"); }, true, false,
         idText(kSymbol)},
        {"getActiveArtboardIndex", [&](jobject d) { return integer(d, "getActiveArtboardIndex"); }, true, false, "2"},
        {"setActiveArtboardIndex",
         [&](jobject d) {
             // Setters are checked by reading the host's model of B directly, so a getter with the
             // same mistake can't hide one.
             native<void>(d, "setActiveArtboardIndex", "(I)V", 3);
             return numbers(otherDocument()->activeCropArea);
         },
         true, false, "3"},
        {"getPageOrigin", [&](jobject d) { return object(d, "getPageOrigin", "()Lcom/quillmorph/ai/Point;"); }, true,
         false, "(10.0, 20.0)"},
        {"setPageOrigin",
         [&](jobject d) {
             native<void>(d, "setPageOrigin", "(Lcom/quillmorph/ai/Point;)V", point(5, 6));
             return numbers(otherDocument()->pageOrigin.x, otherDocument()->pageOrigin.y);
         },
         true, false, "5 6"},
        {"getRulerOrigin", [&](jobject d) { return object(d, "getRulerOrigin", "()Lcom/quillmorph/ai/Point;"); }, true,
         false, "(30.0, 40.0)"},
        {"setRulerOrigin",
         [&](jobject d) {
             native<void>(d, "setRulerOrigin", "(Lcom/quillmorph/ai/Point;)V", point(7, 8));
             return numbers(otherDocument()->rulerOrigin.x, otherDocument()->rulerOrigin.y);
         },
         true, false, "7 8"},
        {"getSize", [&](jobject d) { return object(d, "getSize", "()Lcom/quillmorph/ai/Size;"); }, true, false,
         "(300.0, 400.0)"},
        {"setSize",
         [&](jobject d) {
             native<void>(d, "setSize", "(DD)V", 200.0, 100.0);
             return numbers(otherDocument()->setup.width, otherDocument()->setup.height);
         },
         true, false, "200 100"},
        {"nativeGetColormodel", [&](jobject d) { return integer(d, "nativeGetColormodel"); }, true, false,
         numbers(kDocumentCMYKModel)},
        {"nativeSetColormodel",
         [&](jobject d) {
             native<void>(d, "nativeSetColormodel", "(I)V", kDocumentGrayModel);
             return numbers(otherDocument()->colorModel);
         },
         true, false, numbers(kDocumentGrayModel)},
        {"isModified", [&](jobject d) { return flagText(native<bool>(d, "isModified", "()Z")); }, true, false, "true"},
        {"setModified",
         [&](jobject d) {
             native<void>(d, "setModified", "(Z)V", false);
             return flagText(otherDocument()->modified);
         },
         true, false, "false"},
        {"getFile", [&](jobject d) { return object(d, "getFile", "()Ljava/io/File;"); }, true, false, otherFile},
        {"nativeGetFileFormat", [&](jobject d) { return integer(d, "nativeGetFileFormat"); }, true, false,
         std::to_string(svg)},
        {"nativeSetFileFormat",
         [&](jobject d) {
             // B starts on the SVG format, so finding the plain one proves that the call reached
             // B.
             native<void>(d, "nativeSetFileFormat", "(I)V", plain);
             return idText(otherDocument()->fileFormat);
         },
         true, false, std::to_string(plain)},
        {"isValid", [&](jobject d) { return flagText(native<bool>(d, "isValid", "()Z")); }, false, false, "true"},
        {"hasSelectedItems", [&](jobject d) { return flagText(native<bool>(d, "hasSelectedItems", "()Z")); }, true,
         false, "true"},
        {"nativeDeselectAll",
         [&](jobject d) {
             native<void>(d, "nativeDeselectAll", "()V");
             // Stays 0 unless the host reports the bit; only kArtSelected is asked for, so other
             // attributes don't matter.
             int32_t selected = 0;
             artwork().attributes(selectedPath, kArtSelected, &selected);
             return flagText(selected != 0);
         },
         true, false, "false"},
        {"invalidate",
         [&](jobject d) {
             // The arguments are a corner and a size, and the host gets edges: 1 + 3 gives right
             // 4, and 2 + 4 gives bottom 6. A second invalidation would add another bracket and
             // fail the row.
             native<void>(d, "invalidate", "(FFFF)V", 1.0f, 2.0f, 3.0f, 4.0f);
             std::string received;
             for (const RealRect& rect : otherDocument()->invalidations)
                 received += "[" + numbers(rect.left, rect.top, rect.right, rect.bottom) + "]";
             return received;
         },
         true, false, "[1 2 4 6]"},
        // Taken out again, so that the rows after it find the document's art as it was.
        {"place",
         [&](jobject d) {
             jobject item = native<jobject>(d, "place", "(Ljava/io/File;Z)Lcom/quillmorph/ai/Item;", newFile(postScript),
                                            JNI_TRUE);
             if (!item) return std::string("nothing placed");
             auto placed = static_cast<uint32_t>(intField(item, "handle"));
             // The art's own document field decides, as the handle alone doesn't tell where the
             // item went.
             std::string where = artwork().findArt(placed)->document == other ? "placed in B" : "placed elsewhere";
             artwork().dispose(placed);
             env->DeleteLocalRef(item);
             return where;
         },
         true, false, "placed in B"},
        // A shape goes where the script makes new art, the active document: not the wrapper's.
        {"nativeCreateRectangle",
         [&](jobject d) {
             jobject rectangle = newCoreObject(env, "com/quillmorph/ai/Rectangle", "(DDDD)V", 0.0, 0.0, 5.0, 5.0);
             jobject path = native<jobject>(d, "nativeCreateRectangle",
                                            "(Lcom/quillmorph/ai/Rectangle;)Lcom/quillmorph/ai/Path;", rectangle);
             if (!path) return std::string("nothing made");
             auto made = static_cast<uint32_t>(intField(path, "handle"));
             // Compared with the first document, although the call was made on B's wrapper.
             std::string where = artwork().findArt(made)->document == document ? "made in A" : "made elsewhere";
             artwork().dispose(made);
             env->DeleteLocalRef(path);
             return where;
         },
         false, false, "made in A"},
        {"nativeHitTest",
         [&](jobject d) {
             // The point (0.5, 9.5) lies half a unit inside the square's corner at (0, 10), so the
             // hit must name that path.
             jobject hit = native<jobject>(
                 d, "nativeHitTest", "(Lcom/quillmorph/ai/Point;IFLcom/quillmorph/ai/Item;)Lcom/quillmorph/ai/HitResult;",
                 point(0.5, 9.5), jint{kAllHitRequest}, 2.0f, nullptr);
             if (!hit) return std::string("no hit");
             jobject item = callNative<jobject>(env, hit, "getItem", "()Lcom/quillmorph/ai/Item;").value;
             return "hit " + std::to_string(intField(item, "handle"));
         },
         true, true, "hit " + idText(selectedPath)},
        {"redraw",
         [&](jobject d) {
             native<void>(d, "redraw", "()V");
             return numbers(otherDocument()->redraws);
         },
         true, true, "1"},
        // What was copied shows when the host pastes it: the selected path, once more.
        {"copy",
         [&](jobject d) {
             native<void>(d, "copy", "()V");
             // Paste names no document, so it lands in B only because copy left B current. The
             // layer then holds the original and its copy, 2 in all. The copy stays, so a later
             // row must not count this layer's art.
             sAIDocument->Paste();
             return numbers(childrenOf(groupArtOf(firstLayer)).size());
         },
         true, true, "2"},
        {"reflowText",
         [&](jobject d) {
             // The log of reflow changes covers all documents and is never emptied here, so only
             // entries added by this call and belonging to B are collected. A -1 followed by a 1
             // leaves the setting where it was.
             const size_t before = artwork().reflowChanges().size();
             native<void>(d, "reflowText", "()V");
             std::string changes;
             for (size_t i = before; i < artwork().reflowChanges().size(); ++i)
                 if (artwork().reflowChanges()[i].first == other)
                     changes += (changes.empty() ? "" : " ") + std::to_string(artwork().reflowChanges()[i].second);
             return changes;
         },
         true, false, "-1 1"},
        {"nativePrint",
         [&](jobject d) {
             native<void>(d, "nativePrint", "(I)V", 2);
             std::string received;
             // Joined without a separator, so printing twice would read "22" and fail.
             for (int32_t status : otherDocument()->prints) received += numbers(status);
             return received;
         },
         false, false, "2"},
        // Closes the second document: the last row.
        {"close",
         [&](jobject d) {
             native<void>(d, "close", "()V");
             // After this the lookup gives null. The checks that follow in the loop compare
             // handles only and don't touch B's data.
             return std::string(otherDocument() ? "open" : "closed");
         },
         false, false, "closed"},
    };
    // One wrapper for all rows, made from the handle; the host data behind it is reset between
    // rows, not the wrapper.
    jobject otherWrapper = wrapDocumentHandle(env, handle<AIDocumentHandle>(other));
    for (const DocumentNative& row : natives) {
        SCOPED_TRACE(row.native);
        // The order matters: B's values first, then the first document made the working one, then
        // the row's own changes, which would be undone if they came earlier.
        startOther();
        workIn(document);
        if (row.prepare) row.prepare();
        // Taken after prepare, so a row that moves the current or working document beforehand is
        // measured from there.
        const uint32_t currentBefore = artwork().currentDocument();
        const AIDocumentHandle workingBefore = gWorkingDocument;
        const size_t commitsBefore = recordedCalls(env, "com/quillmorph/CommitManager").size();
        // Cleared so that the exception check below sees this row's failure and not an earlier
        // one's.
        thrown = {};
        EXPECT_EQ(row.call(otherWrapper), row.outcome);
        EXPECT_EQ(thrown.className, "") << thrown.message;
        // The host's current document and the script's working document must move together or not
        // at all. Expectations and not assertions, so one failing row doesn't stop the rest.
        EXPECT_EQ(artwork().currentDocument(), row.activates ? other : currentBefore);
        EXPECT_EQ(gWorkingDocument, row.activates ? handle<AIDocumentHandle>(other) : workingBefore);
        EXPECT_EQ(recordedCalls(env, "com/quillmorph/CommitManager").size() > commitsBefore, row.commits);
    }
}

TEST_F(DocumentActivationTest, ANewDocumentByTitleGetsItsSizeAndColourModelAndTheCurrentDocumentsRulerUnits)
{
    constexpr char kCreateByTitle[] = "(Ljava/lang/String;FFII)I";
    // The call takes no units argument, so finding millimetres on the new document shows that they
    // came from the document that was current.
    artwork().findDocument(document)->units = kMillimetersUnits;
    // 240.5 has an exact float value, so the height can be compared without a tolerance.
    jint made = native<jint>(documentClass, "nativeCreate", kCreateByTitle, javaString(env, u"Plan"), 320.0f, 240.5f,
                             jint{kDocumentCMYKModel}, 0);
    ASSERT_NE(made, 0) << thrown.message;
    const qmhost::Document* created = artwork().findDocument(static_cast<uint32_t>(made));
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->name, "Plan");
    EXPECT_EQ(created->setup.width, 320);
    EXPECT_EQ(created->setup.height, 240.5f);
    EXPECT_EQ(created->colorModel, kDocumentCMYKModel);
    EXPECT_EQ(created->units, kMillimetersUnits);
    // A successful creation also makes the new document the script's working one.
    EXPECT_EQ(gWorkingDocument, handle<AIDocumentHandle>(static_cast<uint32_t>(made)));

    // Back to the first document, since the creation above moved away from it; the last check
    // needs a known starting point.
    workIn(document);
    host().injectError(kAIDocumentListSuite, "New", kInjected);
    // A refusal by the host is answered with 0 and raises nothing, so the caller has to test the
    // handle.
    EXPECT_EQ(native<jint>(documentClass, "nativeCreate", kCreateByTitle, javaString(env, u"Refused"), 1.0f, 1.0f,
                           jint{kDocumentRGBModel}, 0),
              0);
    host().clearInjectedErrors();
    EXPECT_EQ(thrown.className, "") << thrown.message;
    EXPECT_EQ(gWorkingDocument, handle<AIDocumentHandle>(document)) << "the working document stays";
}

}  // namespace
