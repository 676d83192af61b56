// The natives of ai.Document that work on a whole document, called through JNI on a Document wrapper
// as Java calls them: writing and opening, saving, matching items, the selection, the page and the
// history and clipboard, checked against the host model.
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>

#include "host/ArtSetSuites.h"
#include "host/DocumentIO.h"
#include "host/DocumentSuites.h"
#include "engine/ValueConversions.h"
#include "tests/support/ItemFixture.h"

namespace {

using qmhost::artwork;

constexpr ASErr kInjected = fourCharCode("TEST");
// The format name the host must receive when the caller passes format 0.
constexpr char kNativeWriter[] = "Adobe Illustrator Any Format Writer";
// Present in the write options exactly when the caller doesn't ask for a dialog.
constexpr int32_t kSuppressUI = 0x200000;

// Adds a wrapper for the fixture's own document, on which the instance natives are called, and the
// class for the static ones.
class DocumentTest : public ItemFixture {
protected:
    void SetUp() override
    {
        ItemFixture::SetUp();
        jclass local = findCoreClass(env, "com/quillmorph/ai/Document");
        documentClass = static_cast<jclass>(env->NewGlobalRef(local));
        env->DeleteLocalRef(local);
        wrapper = wrapDocumentHandle(env, handle<AIDocumentHandle>(document));
        // A fatal failure here keeps the test body from running, so the tests use the wrapper
        // without checking it.
        ASSERT_NE(wrapper, nullptr);
    }
    void TearDown() override
    {
        if (documentClass) env->DeleteGlobalRef(documentClass);
        ItemFixture::TearDown();
    }
    // For natives without arguments or result. A Java exception doesn't surface here; it is left
    // in thrown for the caller to check.
    void callDocument(const char* name) { native<void>(wrapper, name, "()V"); }
    // Format 0 stands for the native writer. The result is the native's own answer, and an
    // exception is again found in thrown.
    bool write(const std::string& path, jint format, bool ask)
    {
        return native<bool>(wrapper, "nativeWrite", "(Ljava/io/File;IZ)Z", newFile(path), format, ask);
    }
    // Calls getMatchingItems with an item class and a map from attribute bits to wanted states. It
    // gives null when the native raised, so callers check the list or thrown.
    jobject matching(const char* className, jobject map)
    {
        jclass itemClassOf = findCoreClass(env, className);
        jobject list = native<jobject>(wrapper, "getMatchingItems",
                                       "(Ljava/lang/Class;Ljava/util/HashMap;)Lcom/quillmorph/ai/ItemList;", itemClassOf, map);
        env->DeleteLocalRef(itemClassOf);
        return list;
    }
    // Builds a real java.util.HashMap, which takes null keys and null values; the test of wrong
    // entries depends on that. A put that raises fails the test but doesn't stop it.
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
    std::string temporaryFile(const char* name) { return temporaryRoot + "/" + name; }
    // Segments are given as anchor, in-handle, out-handle, in the order of the outline.
    static uint32_t path(uint32_t parent, std::vector<qmhost::Segment> segments, bool closed)
    {
        return artwork().newPath(parent, segments, closed);
    }

    jclass documentClass = nullptr;
    jobject wrapper = nullptr;
};

// Format and dialog are checked apart: with format 0 the options are 0x200, plus the suppress bit
// when ask is false, and the SVG export carries 0x2 in place of 0x200.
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
        const jint format = c.format ? fileFormatNamed(c.format) : 0;
        // All three cases write to the same path, so the host's record of the last call, not the
        // file, tells them apart.
        std::string target = temporaryFile("written");
        EXPECT_TRUE(write(target, format, c.ask)) << c.what;
        EXPECT_TRUE(thrown.className.empty()) << c.what << ": " << thrown.message;
        // Fatal, because taking the last element of an empty list is undefined.
        ASSERT_FALSE(qmhost::writeCalls().empty());
        qmhost::WriteCall call = qmhost::writeCalls().back();
        EXPECT_EQ(call.format, c.expectedName) << c.what;
        EXPECT_EQ(call.options, c.expectedOptions) << c.what;
        EXPECT_EQ(call.path, target) << c.what;
        EXPECT_EQ(call.ask, c.ask) << c.what;
    }
}

// Writes a document, opens the file as a second one and compares the two as JSON text. The tree
// has a nested layer, a group with a closed path and a path of a single point.
TEST_F(DocumentTest, WhatIsWrittenOpensAsTheSameTree)
{
    const uint32_t sublayer = artwork().newLayer(document, "Inner", layer);
    const uint32_t group = artwork().newArt(layerArt, kGroupArt);
    const uint32_t triangle = path(group, {{{0, 0}, {0, 0}, {10, 5}, true}, {{100, 0}, {90, -5}, {100, 0}}, {{50, 80}, {50, 80}, {50, 80}}}, true);
    path(groupArtOf(sublayer), {{{1, 2}, {1, 2}, {1, 2}}}, false);
    // 2.5 has an exact binary value, so it can't change through rounding on the way to text and
    // back.
    setStroke(triangle, 2.5f);
    // Both ends of the 16-bit range and a value between, so a channel that is scaled or swapped
    // would show.
    artwork().findLayer(sublayer)->color = {65535, 0, 32768};
    artwork().findDocument(document)->setup.width = 300;

    const std::string target = temporaryFile("drawing.qmd");
    ASSERT_TRUE(write(target, 0, false));
    // Taken from the source document before the file is opened, so it describes what was written
    // and not the copy.
    const std::string written = qmhost::documentToJson(document);

    // This overload takes a File where the other takes a title, and the signature string is what
    // selects it.
    jint opened = native<jint>(documentClass, "nativeCreate", "(Ljava/io/File;II)I", newFile(target), 1, 0);
    ASSERT_NE(opened, 0) << thrown.message;
    EXPECT_EQ(gWorkingDocument, handle<AIDocumentHandle>(static_cast<uint32_t>(opened)));
    // Text equality covers every value the JSON holds in one step, and a mismatch shows both
    // texts.
    EXPECT_EQ(qmhost::documentToJson(static_cast<uint32_t>(opened)), written);
    EXPECT_EQ(artwork().findDocument(static_cast<uint32_t>(opened))->file, target);
}

TEST_F(DocumentTest, NumbersThatAreNotFiniteAreWrittenAndReadBack)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The first segment puts one such value in each x: NaN in the anchor, infinity in the
    // in-handle, minus infinity in the out-handle. The y values and the second segment stay
    // finite.
    const uint32_t odd = path(layerArt, {{{nan, 1}, {inf, 2}, {-inf, 3}}, {{4, 5}, {4, 5}, {4, 5}}}, false);
    HostPathStyle style = qmhost::pathStyleOf(odd);
    style.fillPaint = 1;
    style.fill.color.kind = ColorKind::RGB;
    // Three channels for three kinds of value, so one that is read back as another shows.
    style.fill.color.content.rgb = RGBColorStyle{nan, inf, -inf};
    qmhost::setPathStyleOf(odd, style);
    artwork().findDocument(document)->setup.width = inf;
    artwork().findDocument(document)->setup.height = nan;
    artwork().findDocument(document)->rulerOrigin = RealPoint{-inf, nan};

    const std::string target = temporaryFile("not-finite.qmd");
    ASSERT_TRUE(write(target, 0, false)) << thrown.message;
    const std::string written = qmhost::documentToJson(document);
    jmethodID open = env->GetStaticMethodID(documentClass, "nativeCreate", "(Ljava/io/File;II)I");
    ASSERT_NE(open, nullptr);
    const auto opened = static_cast<uint32_t>(env->CallStaticIntMethod(documentClass, open, newFile(target), 1, 0));
    // Called through JNI directly, so the pending exception has to be taken here; most JNI
    // functions may not be called while one is pending.
    thrown = takePendingException(env);
    ASSERT_NE(opened, 0u) << "the file opens as a document: " << thrown.message;
    // Compared as text, since NaN is unequal even to itself and a comparison of numbers would fail
    // on a correct copy.
    EXPECT_EQ(qmhost::documentToJson(opened), written);

    const auto* copy = artwork().findDocument(opened);
    // Equal texts would also come from losing a value the same way on both sides, so the numbers
    // themselves are checked from here on.
    EXPECT_TRUE(std::isinf(copy->setup.width) && copy->setup.width > 0);
    EXPECT_TRUE(std::isnan(copy->setup.height));
    EXPECT_TRUE(copy->rulerOrigin.x == -inf && std::isnan(copy->rulerOrigin.y));
    const std::vector<uint32_t> art = childrenOf(groupArtOf(copy->layers.front()));
    // Fatal, as the next lines take the first child; the copy must hold just the one path.
    ASSERT_EQ(art.size(), 1u);
    const qmhost::Segment& first = artwork().findArt(art.front())->segments.at(0);
    EXPECT_TRUE(std::isnan(first.anchor.x));
    EXPECT_EQ(first.in.x, inf);
    EXPECT_EQ(first.out.x, -inf);
    const RGBColorStyle rgb = qmhost::pathStyleOf(art.front()).fill.color.content.rgb;
    EXPECT_TRUE(std::isnan(rgb.red) && rgb.green == inf && rgb.blue == -inf);
}

// Four paths are drawn, three with a value that makes their outline undrawable and one where such
// values don't matter. Only the last may reach the SVG.
TEST_F(DocumentTest, TheSvgExportLeavesOutWhatCannotBeDrawnAndClampsColours)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Gives fill and stroke the same colour, so the stroke's width alone decides whether a stroke
    // can be drawn.
    auto paint = [](uint32_t art, RGBColorStyle fill, float strokeWidth) {
        HostPathStyle style = qmhost::pathStyleOf(art);
        style.fillPaint = 1;
        style.fill.color.kind = ColorKind::RGB;
        style.fill.color.content.rgb = fill;
        style.strokePaint = 1;
        style.stroke.color = style.fill.color;
        style.stroke.width = strokeWidth;
        qmhost::setPathStyleOf(art, style);
    };
    // Outlines through a point that is not finite; the last is closed, so its first in-handle counts.
    for (std::vector<qmhost::Segment> outline : std::vector<std::vector<qmhost::Segment>>{
             {{{nan, 0}, {0, 0}, {0, 0}}, {{1, 1}, {1, 1}, {1, 1}}},
             {{{0, 0}, {0, 0}, {inf, 0}}, {{1, 1}, {1, 1}, {1, 1}}},
             {{{0, 0}, {0, -inf}, {0, 0}}, {{1, 1}, {1, 1}, {1, 1}}}}) {
        // The third outline alone has minus infinity in its first in-handle, so it alone is
        // closed. Left open, it would be drawable, because that handle shapes only the curve back
        // to the start.
        paint(path(layerArt, outline, outline[0].in.y == -inf), RGBColorStyle{0, 0, 1}, 1);
    }
    // Drawable: an open path's first in-handle and last out-handle shape no curve.
    paint(path(layerArt, {{{0, 0}, {nan, nan}, {0, 0}}, {{10, 10}, {10, 10}, {inf, inf}}}, false),
          RGBColorStyle{2, -1, nan}, inf);
    // Infinite as well, to show that a page size that can't be written is left out without losing
    // the drawing.
    artwork().findDocument(document)->setup.width = inf;

    const std::string svg = qmhost::documentToSvg(document);
    // Searches the whole text, so a stray value in any attribute is caught, in either spelling and
    // case.
    for (const char* notFinite : {"nan", "inf", "NaN", "Inf"})
        EXPECT_EQ(svg.find(notFinite), std::string::npos) << notFinite << " in\n" << svg;
    size_t paths = 0;
    // Each search starts one character past the last find; starting at the find itself would never
    // end.
    for (size_t at = svg.find("<path"); at != std::string::npos; at = svg.find("<path", at + 1)) ++paths;
    EXPECT_EQ(paths, 1u) << svg;
    // The curve runs from the first out-handle (0,0) to the second in-handle and anchor, both
    // (10,10). Red 2 is cut to 1 and written as 255, while green -1 and the NaN in blue become 0.
    // The tag ends right after the fill, so no stroke attribute follows.
    EXPECT_NE(svg.find("d=\"M0,0 C0,0 10,10 10,10\" fill=\"rgb(255,0,0)\"/>"), std::string::npos)
        << "channels clamped to 0-255, no stroke of no finite width:\n"
        << svg;
    // The tag closes straight after the namespace, which proves that no width, height or view box
    // was written.
    EXPECT_NE(svg.find("<svg xmlns=\"http://www.w3.org/2000/svg\">"), std::string::npos) << "no page size:\n" << svg;
}

TEST_F(DocumentTest, SavingAnUntitledDocumentRaisesTheHostsError)
{
    // The document has no file yet, so the host has nowhere to save and its error arrives as a
    // Java exception.
    callDocument("save");
    EXPECT_NE(thrown.message.find("ASErrException"), std::string::npos) << thrown.message;

    artwork().findDocument(document)->file = temporaryFile("saved.qmd");
    // Set by hand, so that finding it cleared afterwards is the work of save.
    artwork().findDocument(document)->modified = true;
    callDocument("save");
    // An empty class name relies on the second call replacing what the refused save left in
    // thrown.
    EXPECT_TRUE(thrown.className.empty()) << thrown.message;
    EXPECT_FALSE(artwork().findDocument(document)->modified);
    std::string text;
    EXPECT_TRUE(qmhost::readTextFile(temporaryFile("saved.qmd"), &text));
    // A save writes the same JSON that documentToJson gives for the document in memory.
    EXPECT_EQ(text, qmhost::documentToJson(document));
}

TEST_F(DocumentTest, MatchingLayersGivesEveryLayerAndMatchingSelectedItemsLeavesLayersOut)
{
    const uint32_t sublayer = artwork().newLayer(document, "Inner", layer);
    const uint32_t chosen = rectangle(layerArt, 0, 10, 10, 0);
    rectangle(layerArt, 20, 30, 30, 20);
    artwork().select(chosen, true);
    // The layer's own group gets the selected bit too. Without it the layer would fail the
    // attribute test anyway, and leaving it out would prove nothing.
    artwork().findArt(layerArt)->attributes |= kArtSelected;

    // An empty map sets no condition on attributes. The nested layer is listed after the one that
    // holds it.
    jobject layers = matching("com/quillmorph/ai/Layer", hashMap({}));
    ASSERT_NE(layers, nullptr) << thrown.message;
    std::vector<std::pair<uint32_t, std::string>> expectedLayers = {{layerArt, "Layer"}, {groupArtOf(sublayer), "Layer"}};
    EXPECT_EQ(listedItems(layers), expectedLayers);

    // The key is the attribute bit and the value the state it must have: true asks for items that
    // are selected. The second rectangle isn't, so one item remains.
    jobject selected = matching("com/quillmorph/ai/Item", hashMap({{toJavaInteger(env, kArtSelected), toJavaBoolean(env, true)}}));
    ASSERT_NE(selected, nullptr) << thrown.message;
    std::vector<std::pair<uint32_t, std::string>> listed = listedItems(selected);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].first, chosen);
}

// Each case has one wrong half and one right half, so the message can only come from the wrong
// one. Neither the text "1" nor the number 1 is converted: keys must be Integer and values
// Boolean.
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
        // The art set is a host object that no Java exception frees. An equal count before and
        // after shows that the error path disposes of it too.
        const int setsBefore = qmhost::liveArtSets();
        EXPECT_EQ(matching("com/quillmorph/ai/Item", hashMap({{c.key, c.value}})), nullptr) << c.what;
        EXPECT_EQ(thrown.message, c.message) << c.what;
        EXPECT_EQ(qmhost::liveArtSets(), setsBefore) << c.what << ": the set is disposed of";
    }
}

TEST_F(DocumentTest, NoSelectionGivesAnEmptyList)
{
    // Unselected art is present, so an empty answer comes from the selection and not from an empty
    // document.
    rectangle(layerArt, 0, 10, 10, 0);
    jobject list = native<jobject>(wrapper, "getSelectedItems", "()Lcom/quillmorph/ai/ItemList;");
    // No selection is an ordinary answer: a list without items, not null, and no exception.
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
    // Only membership is tested, so other art that the host also selects, or another order,
    // doesn't matter.
    EXPECT_NE(std::find(selected.begin(), selected.end(), a), selected.end());
    EXPECT_NE(std::find(selected.begin(), selected.end(), b), selected.end());
    // Every block the host handed out during the call must have been given back.
    EXPECT_EQ(artwork().outstandingBlocks(), 0);
}

TEST_F(DocumentTest, SetSizeChangesOnlyTheWidthAndHeight)
{
    // A copy, not a reference, since the call changes the document's setup in place.
    DocumentSetup before = artwork().findDocument(document)->setup;
    native<void>(wrapper, "setSize", "(DD)V", 200.0, 100.0);
    EXPECT_EQ(thrown.className, "") << thrown.message;
    DocumentSetup after = artwork().findDocument(document)->setup;
    EXPECT_EQ(after.width, 200);
    EXPECT_EQ(after.height, 100);
    // Two settings beside the size stand for the rest: they would change if the native sent a
    // setup it had not first read from the host.
    EXPECT_EQ(after.outputResolution, before.outputResolution);
    EXPECT_EQ(after.showPlacedImages, before.showPlacedImages);
}

// A failed query raises nothing, so the answer itself must show the failure. For the artboard this
// is -1, as 0 is a valid index; for the file format it is 0.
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
        // Removed at once, so that the injected error doesn't reach the next case.
        host().clearInjectedErrors();
        EXPECT_EQ(answer, c.expected) << c.native;
        EXPECT_TRUE(thrown.className.empty()) << c.native;
    }
}

TEST_F(DocumentTest, SettingAFileFormatTheHostRefusesRaises)
{
    // Writing accepts format 0 as the native writer, but a document can't be set to it; here the
    // host's refusal becomes an exception with a message.
    native<void>(wrapper, "nativeSetFileFormat", "(I)V", 0);
    EXPECT_EQ(thrown.message, "Cannot set file format on document");
}

TEST_F(DocumentTest, CutThenUndoBringsTheArtBackAndPasteCopiesIt)
{
    const uint32_t drawn = path(layerArt, {{{0, 0}, {0, 0}, {0, 0}}, {{100, 0}, {100, 0}, {100, 0}}}, false);
    artwork().select(drawn, true);
    callDocument("cut");
    // The cut leaves the layer empty, so whatever is found there after the paste came from the
    // clipboard.
    EXPECT_TRUE(artwork().findArt(layerArt)->children.empty());
    callDocument("paste");
    ASSERT_EQ(childrenOf(layerArt).size(), 1u);
    const uint32_t pasted = childrenOf(layerArt).front();
    // The pasted path has a handle of its own; one kept from before the cut doesn't lead to it.
    EXPECT_NE(pasted, drawn) << "a copy";
    EXPECT_EQ(artwork().findArt(pasted)->segments.size(), 2u);
    callDocument("undo");
    // An undo may leave the layer's art under another handle. The old one is therefore tested for
    // null before use, and the layer is reached through the document's list.
    EXPECT_TRUE(artwork().findArt(layerArt) == nullptr || childrenOf(artwork().findLayer(artwork().findDocument(document)->layers.front())->groupArt).empty());
    callDocument("redo");
    // Looked up again after the redo for the same reason; the pasted path must be there once more.
    const uint32_t restored = groupArtOf(artwork().findDocument(document)->layers.front());
    EXPECT_EQ(childrenOf(restored).size(), 1u);
    EXPECT_TRUE(thrown.className.empty()) << thrown.message;
}

TEST_F(DocumentTest, TheDocumentsDictionaryComesWithOneCountForItsWrapper)
{
    const uint32_t dictionary = artwork().dictionaryOfDocument(document);
    // Read after the lookup above, so any count the lookup itself takes is already in the
    // baseline.
    const int before = artwork().dictionaryReferences(dictionary);
    jint answer = native<jint>(wrapper, "nativeGetData", "()I");
    EXPECT_EQ(static_cast<uint32_t>(answer), dictionary);
    // The native adds one count and leaves it to the caller. On the Java side the wrapper owns it;
    // here the test releases it, and the number returns to where it began.
    EXPECT_EQ(artwork().dictionaryReferences(dictionary), before + 1);
    sAIDictionary->Release(fromJavaHandle<AIDictionaryRef>(answer));
    EXPECT_EQ(artwork().dictionaryReferences(dictionary), before);
}

}  // namespace
