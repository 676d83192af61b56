// The natives of ai.Document, called through JNI on a Document wrapper as Java calls them: one row
// per native for which document it works in and what the host answered or received, then writing
// and opening, saving, matching items, the selection, the page and the history and clipboard,
// checked against the host model.
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>

#include "host/ArtSetSuites.h"
#include "host/DocumentIO.h"
#include "host/DocumentSuites.h"
#include "engine/ValueConversions.h"
#include "tests/support/ItemFixture.h"

namespace {

using qmhost::artwork;

constexpr ASErr kInjected = fourCharCode("TEST");
constexpr char kNativeWriter[] = "Adobe Illustrator Any Format Writer";
constexpr int32_t kSuppressUI = 0x200000;

class DocumentTest : public ItemFixture {
protected:
    void SetUp() override
    {
        ItemFixture::SetUp();
        jclass local = findCoreClass(env, "com/quillmorph/ai/Document");
        documentClass = static_cast<jclass>(env->NewGlobalRef(local));
        env->DeleteLocalRef(local);
        wrapper = wrapDocumentHandle(env, handle<AIDocumentHandle>(document));
        ASSERT_NE(wrapper, nullptr);
    }
    void TearDown() override
    {
        if (documentClass) env->DeleteGlobalRef(documentClass);
        ItemFixture::TearDown();
    }
    void callDocument(const char* name) { native<void>(wrapper, name, "()V"); }
    jobject newFile(const std::string& path)
    {
        jclass fileClass = env->FindClass("java/io/File");
        jstring text = env->NewStringUTF(path.c_str());
        jobject file = env->NewObject(fileClass, env->GetMethodID(fileClass, "<init>", "(Ljava/lang/String;)V"), text);
        EXPECT_FALSE(env->ExceptionCheck());
        env->DeleteLocalRef(text);
        env->DeleteLocalRef(fileClass);
        return file;
    }
    bool write(const std::string& path, jint format, bool ask)
    {
        return native<bool>(wrapper, "nativeWrite", "(Ljava/io/File;IZ)Z", newFile(path), format, ask);
    }
    jobject matching(const char* className, jobject map)
    {
        jclass itemClassOf = findCoreClass(env, className);
        jobject list = native<jobject>(wrapper, "getMatchingItems",
                                       "(Ljava/lang/Class;Ljava/util/HashMap;)Lcom/quillmorph/ai/ItemList;", itemClassOf, map);
        env->DeleteLocalRef(itemClassOf);
        return list;
    }
    jobject hashMap(std::initializer_list<std::pair<jobject, jobject>> entries)
    {
        jclass mapClass = env->FindClass("java/util/HashMap");
        jobject map = env->NewObject(mapClass, env->GetMethodID(mapClass, "<init>", "()V"));
        for (const auto& entry : entries) {
            NativeResult<jobject> put = callNative<jobject>(
                env, map, "put", "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;", entry.first, entry.second);
            EXPECT_FALSE(put.threw()) << put.thrown.message;
        }
        env->DeleteLocalRef(mapClass);
        return map;
    }
    // The host's file format of that name, as Java holds it; 0 when there is none.
    static jint formatNamed(const std::string& wanted)
    {
        int32_t count = 0;
        sAIFileFormat->CountFileFormats(&count);
        for (int32_t index = 0; index < count; ++index) {
            AIFileFormatHandle each = nullptr;
            const char* name = nullptr;
            sAIFileFormat->GetNthFileFormat(index, &each);
            sAIFileFormat->GetFileFormatName(each, &name);
            if (name && wanted == name) return toJavaHandle(each);
        }
        return 0;
    }
    std::string temporaryFile(const char* name) { return temporaryRoot + "/" + name; }
    static uint32_t path(uint32_t parent, std::vector<qmhost::Segment> segments, bool closed)
    {
        return artwork().newPath(parent, segments, closed);
    }

    jclass documentClass = nullptr;
    jobject wrapper = nullptr;
};

// One native of Document, called on the wrapper of a second document while the script works in the
// first; the first holds none of the values the second does, so a native that reads or writes the
// wrong document shows in its outcome as well as in the activation.
struct DocumentNative {
    const char* native;
    std::function<std::string(jobject document)> call;  // what the host answered or received, as text
    bool activates;  // the wrapper's document is current afterwards
    bool commits;    // Java's pending changes were committed before the host was asked
    std::string outcome;
    std::function<void()> prepare = {};  // what differs from the common start
};

std::string flagText(bool value) { return value ? "true" : "false"; }

template <class... Values>
std::string numbers(Values... values)
{
    std::ostringstream text;
    const char* separator = "";
    ((text << separator << values, separator = " "), ...);
    return text.str();
}

TEST_F(DocumentTest, EachNativeMakesItsDocumentCurrentOnlyWhenItMustAndReachesTheHostForThatDocument)
{
    const uint32_t other = newDocument("B");
    const uint32_t firstLayer = artwork().findDocument(other)->layers.front();
    artwork().newLayer(other, "Layer 2");  // on top: the current layer is not the topmost one
    const uint32_t selectedPath = rectangle(groupArtOf(firstLayer), 0, 10, 10, 0);
    const std::string otherFile = temporaryFile("other.qmd");
    const jint svg = formatNamed("SVG Export");
    const jint plain = formatNamed("Plain Document Writer");
    ASSERT_NE(svg, 0);
    ASSERT_NE(plain, 0);
    constexpr uint32_t kSymbol = 0x80005151;  // with the top bit: a handle crosses as its 32 bits
    artwork().activate(other);
    AIDocumentViewHandle view = nullptr;
    ASSERT_EQ(sAIDocumentView->GetNthDocumentView(0, &view), kNoErr);
    const std::string otherView = std::to_string(toJavaHandle(view));
    // Everything a native reads differs from the first document's.
    auto startOther = [&] {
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
        b->prints.clear();
        b->redraws = 0;
        b->invalidations.clear();
        artwork().select(selectedPath, true);
    };
    auto otherDocument = [&] { return artwork().findDocument(other); };
    auto point = [&](double x, double y) {
        jclass cls = findCoreClass(env, "com/quillmorph/ai/Point");
        jobject made = newJavaObject(env, cls, env->GetMethodID(cls, "<init>", "(DD)V"), x, y);
        env->DeleteLocalRef(cls);
        return made;
    };
    auto integer = [&](jobject d, const char* name) { return std::to_string(native<jint>(d, name, "()I")); };
    auto object = [&](jobject d, const char* name, const char* signature) {
        jobject answer = native<jobject>(d, name, signature);
        std::string described = text(answer);
        if (answer) env->DeleteLocalRef(answer);
        return described;
    };
    const DocumentNative natives[] = {
        // The two handles the script keeps, whatever the host's current document is.
        {"nativeGetActiveDocumentHandle",
         [&](jobject) { return std::to_string(native<jint>(documentClass, "nativeGetActiveDocumentHandle", "()I")); },
         false, false, idText(document),
         [&] {
             artwork().activate(other);
             gWorkingDocument = handle<AIDocumentHandle>(other);
         }},
        {"nativeGetWorkingDocumentHandle",
         [&](jobject) { return std::to_string(native<jint>(documentClass, "nativeGetWorkingDocumentHandle", "()I")); },
         false, false, idText(other), [&] { gWorkingDocument = handle<AIDocumentHandle>(other); }},
        {"getActiveLayer",
         [&](jobject d) {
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
             int32_t selected = 0;
             artwork().attributes(selectedPath, kArtSelected, &selected);
             return flagText(selected != 0);
         },
         true, false, "false"},
        {"invalidate",
         [&](jobject d) {
             native<void>(d, "invalidate", "(FFFF)V", 1.0f, 2.0f, 3.0f, 4.0f);
             std::string received;
             for (const RealRect& rect : otherDocument()->invalidations)
                 received += "[" + numbers(rect.left, rect.top, rect.right, rect.bottom) + "]";
             return received;
         },
         true, false, "[1 2 4 6]"},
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
             sAIDocument->Paste();
             return numbers(childrenOf(groupArtOf(firstLayer)).size());
         },
         true, true, "2"},
        {"reflowText",
         [&](jobject d) {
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
             for (int32_t status : otherDocument()->prints) received += numbers(status);
             return received;
         },
         false, false, "2"},
        // Closes the second document: the last row.
        {"close",
         [&](jobject d) {
             native<void>(d, "close", "()V");
             return std::string(otherDocument() ? "open" : "closed");
         },
         false, false, "closed"},
    };
    jobject otherWrapper = wrapDocumentHandle(env, handle<AIDocumentHandle>(other));
    for (const DocumentNative& row : natives) {
        SCOPED_TRACE(row.native);
        startOther();
        workIn(document);
        if (row.prepare) row.prepare();
        const uint32_t currentBefore = artwork().currentDocument();
        const AIDocumentHandle workingBefore = gWorkingDocument;
        const size_t commitsBefore = recordedCalls(env, "com/quillmorph/CommitManager").size();
        thrown = {};
        EXPECT_EQ(row.call(otherWrapper), row.outcome);
        EXPECT_EQ(thrown.className, "") << thrown.message;
        EXPECT_EQ(artwork().currentDocument(), row.activates ? other : currentBefore);
        EXPECT_EQ(gWorkingDocument, row.activates ? handle<AIDocumentHandle>(other) : workingBefore);
        EXPECT_EQ(recordedCalls(env, "com/quillmorph/CommitManager").size() > commitsBefore, row.commits);
    }
}

TEST_F(DocumentTest, WriteNamesTheFormatAndAsksOnlyWhenTold)
{
    struct Case {
        const char* what;
        const char* format;  // null: format 0
        bool ask;
        const char* expectedName;
        int32_t expectedOptions;
    } cases[] = {
        {"format 0 without asking", nullptr, false, kNativeWriter, 0x200 | kSuppressUI},
        {"format 0, asking", nullptr, true, kNativeWriter, 0x200},
        {"the SVG export without asking", "SVG Export", false, "SVG Export", 0x2 | kSuppressUI},
    };
    for (const Case& c : cases) {
        const jint format = c.format ? formatNamed(c.format) : 0;
        std::string target = temporaryFile("written");
        EXPECT_TRUE(write(target, format, c.ask)) << c.what;
        EXPECT_TRUE(thrown.className.empty()) << c.what << ": " << thrown.message;
        ASSERT_FALSE(qmhost::writeCalls().empty());
        qmhost::WriteCall call = qmhost::writeCalls().back();
        EXPECT_EQ(call.format, c.expectedName) << c.what;
        EXPECT_EQ(call.options, c.expectedOptions) << c.what;
        EXPECT_EQ(call.path, target) << c.what;
        EXPECT_EQ(call.ask, c.ask) << c.what;
    }
}

TEST_F(DocumentTest, WhatIsWrittenOpensAsTheSameTree)
{
    const uint32_t sublayer = artwork().newLayer(document, "Inner", layer);
    const uint32_t group = artwork().newArt(layerArt, kGroupArt);
    const uint32_t triangle = path(group, {{{0, 0}, {0, 0}, {10, 5}, true}, {{100, 0}, {90, -5}, {100, 0}}, {{50, 80}, {50, 80}, {50, 80}}}, true);
    path(groupArtOf(sublayer), {{{1, 2}, {1, 2}, {1, 2}}}, false);
    setStroke(triangle, 2.5f);
    artwork().findLayer(sublayer)->color = {65535, 0, 32768};
    artwork().findDocument(document)->setup.width = 300;

    const std::string target = temporaryFile("drawing.qmd");
    ASSERT_TRUE(write(target, 0, false));
    const std::string written = qmhost::documentToJson(document);

    jint opened = native<jint>(documentClass, "nativeCreate", "(Ljava/io/File;II)I", newFile(target), 1, 0);
    ASSERT_NE(opened, 0) << thrown.message;
    EXPECT_EQ(gWorkingDocument, handle<AIDocumentHandle>(static_cast<uint32_t>(opened)));
    EXPECT_EQ(qmhost::documentToJson(static_cast<uint32_t>(opened)), written);
    EXPECT_EQ(artwork().findDocument(static_cast<uint32_t>(opened))->file, target);
}

TEST_F(DocumentTest, ANewDocumentByTitleGetsItsSizeAndColourModelAndTheCurrentDocumentsRulerUnits)
{
    constexpr char kCreateByTitle[] = "(Ljava/lang/String;FFII)I";
    artwork().findDocument(document)->units = kMillimetersUnits;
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
    EXPECT_EQ(gWorkingDocument, handle<AIDocumentHandle>(static_cast<uint32_t>(made)));

    workIn(document);
    host().injectError(kAIDocumentListSuite, "New", kInjected);
    EXPECT_EQ(native<jint>(documentClass, "nativeCreate", kCreateByTitle, javaString(env, u"Refused"), 1.0f, 1.0f,
                           jint{kDocumentRGBModel}, 0),
              0);
    host().clearInjectedErrors();
    EXPECT_EQ(thrown.className, "") << thrown.message;
    EXPECT_EQ(gWorkingDocument, handle<AIDocumentHandle>(document)) << "the working document stays";
}

TEST_F(DocumentTest, SavingAnUntitledDocumentRaisesTheHostsError)
{
    callDocument("save");
    EXPECT_NE(thrown.message.find("ASErrException"), std::string::npos) << thrown.message;

    artwork().findDocument(document)->file = temporaryFile("saved.qmd");
    artwork().findDocument(document)->modified = true;
    callDocument("save");
    EXPECT_TRUE(thrown.className.empty()) << thrown.message;
    EXPECT_FALSE(artwork().findDocument(document)->modified);
    std::string text;
    EXPECT_TRUE(qmhost::readTextFile(temporaryFile("saved.qmd"), &text));
    EXPECT_EQ(text, qmhost::documentToJson(document));
}

TEST_F(DocumentTest, MatchingLayersGivesEveryLayerAndMatchingSelectedItemsLeavesLayersOut)
{
    const uint32_t sublayer = artwork().newLayer(document, "Inner", layer);
    const uint32_t chosen = rectangle(layerArt, 0, 10, 10, 0);
    rectangle(layerArt, 20, 30, 30, 20);
    artwork().select(chosen, true);
    artwork().findArt(layerArt)->attributes |= kArtSelected;

    jobject layers = matching("com/quillmorph/ai/Layer", hashMap({}));
    ASSERT_NE(layers, nullptr) << thrown.message;
    std::vector<std::pair<uint32_t, std::string>> expectedLayers = {{layerArt, "Layer"}, {groupArtOf(sublayer), "Layer"}};
    EXPECT_EQ(listedItems(layers), expectedLayers);

    jobject selected = matching("com/quillmorph/ai/Item", hashMap({{toJavaInteger(env, kArtSelected), toJavaBoolean(env, true)}}));
    ASSERT_NE(selected, nullptr) << thrown.message;
    std::vector<std::pair<uint32_t, std::string>> listed = listedItems(selected);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].first, chosen);
}

TEST_F(DocumentTest, AWrongEntryInTheMatchingMapRaisesAfterTheSetIsGone)
{
    struct Case {
        const char* what;
        jobject key;
        jobject value;
        const char* message;
    } cases[] = {
        {"a null key", nullptr, toJavaBoolean(env, true), "The attribute map's keys must be Integer attribute bits."},
        {"a text key", env->NewStringUTF("1"), toJavaBoolean(env, true), "The attribute map's keys must be Integer attribute bits."},
        {"a null value", toJavaInteger(env, 1), nullptr, "The attribute map's values must be Boolean."},
        {"an Integer value", toJavaInteger(env, 1), toJavaInteger(env, 1), "The attribute map's values must be Boolean."},
    };
    for (const Case& c : cases) {
        const int setsBefore = qmhost::liveArtSets();
        EXPECT_EQ(matching("com/quillmorph/ai/Item", hashMap({{c.key, c.value}})), nullptr) << c.what;
        EXPECT_EQ(thrown.message, c.message) << c.what;
        EXPECT_EQ(qmhost::liveArtSets(), setsBefore) << c.what << ": the set is disposed of";
    }
}

TEST_F(DocumentTest, NoSelectionGivesAnEmptyList)
{
    rectangle(layerArt, 0, 10, 10, 0);
    jobject list = native<jobject>(wrapper, "getSelectedItems", "()Lcom/quillmorph/ai/ItemList;");
    ASSERT_NE(list, nullptr) << thrown.message;
    EXPECT_TRUE(listedItems(list).empty());
    EXPECT_FALSE(native<bool>(wrapper, "hasSelectedItems", "()Z"));
    EXPECT_EQ(thrown.className, "");
}

TEST_F(DocumentTest, SelectAllSelectsEveryArtObject)
{
    const uint32_t a = rectangle(layerArt, 0, 10, 10, 0);
    const uint32_t b = rectangle(layerArt, 20, 30, 30, 20);
    callDocument("nativeSelectAll");
    EXPECT_TRUE(thrown.className.empty()) << thrown.message;
    std::vector<uint32_t> selected = artwork().selectedArt();
    EXPECT_NE(std::find(selected.begin(), selected.end(), a), selected.end());
    EXPECT_NE(std::find(selected.begin(), selected.end(), b), selected.end());
    EXPECT_EQ(artwork().outstandingBlocks(), 0);
}

TEST_F(DocumentTest, SetSizeChangesOnlyTheWidthAndHeight)
{
    DocumentSetup before = artwork().findDocument(document)->setup;
    native<void>(wrapper, "setSize", "(DD)V", 200.0, 100.0);
    EXPECT_EQ(thrown.className, "") << thrown.message;
    DocumentSetup after = artwork().findDocument(document)->setup;
    EXPECT_EQ(after.width, 200);
    EXPECT_EQ(after.height, 100);
    EXPECT_EQ(after.outputResolution, before.outputResolution);
    EXPECT_EQ(after.showPlacedImages, before.showPlacedImages);
}

TEST_F(DocumentTest, FailedQueriesAnswerTheirPresets)
{
    struct Case {
        const char* suite;
        const char* function;
        const char* native;
        jint expected;
    } cases[] = {
        {kAIDocumentSuite, "GetDocumentColorModel", "nativeGetColormodel", -1},
        {kAICropAreaSuite, "GetActive", "getActiveArtboardIndex", -1},
        {kAIDocumentSuite, "GetDocumentFileFormat", "nativeGetFileFormat", 0},
    };
    for (const Case& c : cases) {
        host().injectError(c.suite, c.function, kInjected);
        jint answer = native<jint>(wrapper, c.native, "()I");
        host().clearInjectedErrors();
        EXPECT_EQ(answer, c.expected) << c.native;
        EXPECT_TRUE(thrown.className.empty()) << c.native;
    }
}

TEST_F(DocumentTest, SettingAFileFormatTheHostRefusesRaises)
{
    native<void>(wrapper, "nativeSetFileFormat", "(I)V", 0);
    EXPECT_EQ(thrown.message, "Cannot set file format on document");
}

TEST_F(DocumentTest, CutThenUndoBringsTheArtBackAndPasteCopiesIt)
{
    const uint32_t drawn = path(layerArt, {{{0, 0}, {0, 0}, {0, 0}}, {{100, 0}, {100, 0}, {100, 0}}}, false);
    artwork().select(drawn, true);
    callDocument("cut");
    EXPECT_TRUE(artwork().findArt(layerArt)->children.empty());
    callDocument("paste");
    ASSERT_EQ(childrenOf(layerArt).size(), 1u);
    const uint32_t pasted = childrenOf(layerArt).front();
    EXPECT_NE(pasted, drawn) << "a copy";
    EXPECT_EQ(artwork().findArt(pasted)->segments.size(), 2u);
    callDocument("undo");
    EXPECT_TRUE(artwork().findArt(layerArt) == nullptr || childrenOf(artwork().findLayer(artwork().findDocument(document)->layers.front())->groupArt).empty());
    callDocument("redo");
    const uint32_t restored = groupArtOf(artwork().findDocument(document)->layers.front());
    EXPECT_EQ(childrenOf(restored).size(), 1u);
    EXPECT_TRUE(thrown.className.empty()) << thrown.message;
}

TEST_F(DocumentTest, TheDocumentsDictionaryComesWithOneCountForItsWrapper)
{
    const uint32_t dictionary = artwork().dictionaryOfDocument(document);
    const int before = artwork().dictionaryReferences(dictionary);
    jint answer = native<jint>(wrapper, "nativeGetData", "()I");
    EXPECT_EQ(static_cast<uint32_t>(answer), dictionary);
    EXPECT_EQ(artwork().dictionaryReferences(dictionary), before + 1);
    sAIDictionary->Release(fromJavaHandle<AIDictionaryRef>(answer));
    EXPECT_EQ(artwork().dictionaryReferences(dictionary), before);
}

}  // namespace
