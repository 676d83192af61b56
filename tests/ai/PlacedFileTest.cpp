// The natives of ai.PlacedFile and Document.place, called through JNI as Java calls them, on files the
// tests write: an image, encapsulated PostScript, one of the host's own documents and a file the host
// cannot place. Checked against the host model and the place requests the host received.
#include <stb_image_write.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "host/DocumentIO.h"
#include "host/HostErrors.h"
#include "host/PlacedFiles.h"
#include "host/PlacedSuites.h"
#include "host/UnicodeStringSuite.h"
#include "tests/support/ItemFixture.h"

namespace {

using qmhost::artwork;

// What injectError() makes a host function return. The tests check how a native reacts to a
// failure and never look for this code, so its value does not matter to them.
constexpr ASErr kInjected = fourCharCode("TEST");
constexpr char kCannotPlace[] = "Unable to create placed item.";
constexpr char kMatrix[] = "Lcom/quillmorph/ai/Matrix;";

// The fixture image: 3 × 2 RGB pixels, each one different.
constexpr int kImageWidth = 3;
// Width and height differ, so that swapping them anywhere shows up in sizes, bounds and pixels.
constexpr int kImageHeight = 2;
// Row by row, three bytes to a pixel. Red follows the column, green the row and blue both: the
// pixel at x = 2, y = 1 is 10 + 80 = 90, 20 + 100 = 120, 60 + 20 + 5 = 85. A mix-up of rows,
// columns or channels therefore changes the bytes.
std::vector<uint8_t> imagePixels()
{
    std::vector<uint8_t> pixels;
    for (int y = 0; y < kImageHeight; ++y)
        for (int x = 0; x < kImageWidth; ++x)
            pixels.insert(pixels.end(), {static_cast<uint8_t>(10 + 40 * x), static_cast<uint8_t>(20 + 100 * y),
                                         static_cast<uint8_t>(60 + 10 * x + 5 * y)});
    return pixels;
}

// The bounding box runs from (10, 30) to (60, 110), 50 wide and 80 high.
constexpr char kPostScript[] =
    "%!PS-Adobe-3.0 EPSF-3.0\n%%Creator: test\n%%BoundingBox: 10 30 60 110\n%%EndComments\nnewpath\n";

class PlacedFileTest : public ItemFixture {
protected:
    // The assertions here are fatal: without the files on disk the test bodies would have nothing
    // to place, and the framework does not run a body whose SetUp failed this way.
    void SetUp() override
    {
        ItemFixture::SetUp();
        placedClass = findCoreClass(env, "com/quillmorph/ai/PlacedFile");
        image = temporaryRoot + "/image.png";
        std::vector<uint8_t> pixels = imagePixels();
        // The last argument is the length of a row in bytes, 3 pixels of 3 bytes with no padding.
        // PNG keeps pixels without loss, which lets the tests compare embedded rasters with
        // imagePixels() exactly.
        ASSERT_TRUE(stbi_write_png(image.c_str(), kImageWidth, kImageHeight, 3, pixels.data(), kImageWidth * 3));
        postScript = temporaryRoot + "/art.eps";
        ASSERT_TRUE(qmhost::writeTextFile(postScript, kPostScript));
        unplaceable = temporaryRoot + "/notes.txt";
        ASSERT_TRUE(qmhost::writeTextFile(unplaceable, "no image, no document"));
        // An own document of one rectangle on its one layer.
        uint32_t source = newDocument("Source");
        rectangle(layerArtOf(source), 10, 40, 30, 20);
        ownDocument = temporaryRoot + "/own.qmd";
        // The source document is written out as the host's own format, so placing this file should
        // bring back one layer holding one path.
        ASSERT_TRUE(qmhost::writeTextFile(ownDocument, qmhost::documentToJson(source)));
        other = newDocument("B");
        // Several documents have been made by now. Every test starts with the fixture's own one
        // current and with "B" as the place to put things.
        workIn(document);
    }

    // PlacedFile.nativeCreate of the file; null for no file.
    uint32_t create(const std::string* path)
    {
        // A failure gives 0, which is no art, and the reason is then in thrown.
        return static_cast<uint32_t>(
            native<jint>(placedClass, "nativeCreate", "(Ljava/io/File;)I", path ? newFile(*path) : nullptr));
    }
    // Document.place into the document.
    jobject place(uint32_t into, const std::string* path, bool linked)
    {
        jobject wrapper = wrapDocumentHandle(env, handle<AIDocumentHandle>(into));
        return native<jobject>(wrapper, "place", "(Ljava/io/File;Z)Lcom/quillmorph/ai/Item;",
                               path ? newFile(*path) : nullptr, linked);
    }
    // Placed art of the file, linked, on top of the document's layer.
    uint32_t placedArt(const std::string& path, uint32_t into)
    {
        // Builds the art straight in the host model, without nativeCreate, so the tests of the
        // other natives do not depend on it. Type and box come from reading the file, and the
        // matrix starts as the identity.
        qmhost::PlaceableFile file;
        EXPECT_EQ(qmhost::readPlaceableFile(path, &file), kNoErr) << path;
        return qmhost::newPlacedArt(layerArtOf(into), {path, file.placedType, file.box, {1, 0, 0, 1, 0, 0}});
    }
    // A null item gives 0, so a test can go on to its expectations without reading a field of a
    // null object.
    uint32_t handleOf(jobject item) { return item ? static_cast<uint32_t>(intField(item, "handle")) : 0; }
    std::vector<double> matrixValues(jobject matrix)
    {
        std::vector<double> values;
        // The getters are listed in the order a, b, c, d, tx, ty, with shearY before shearX. That
        // is the order valuesOf() uses, so the Java matrix and the host's can be checked against
        // the same numbers.
        for (const char* getter :
             {"getScaleX", "getShearY", "getShearX", "getScaleY", "getTranslateX", "getTranslateY"})
            values.push_back(callDouble(env, matrix, getter));
        return values;
    }
    static std::vector<double> valuesOf(const RealMatrix& m) { return {m.a, m.b, m.c, m.d, m.tx, m.ty}; }
    // The art must exist, since the lookup is used unchecked.
    static bool selected(uint32_t art) { return (artwork().findArt(art)->attributes & kArtSelected) != 0; }

    jclass placedClass = nullptr;
    std::string image, postScript, unplaceable, ownDocument;
    uint32_t other = 0;
};

TEST_F(PlacedFileTest, AFileThatCannotBePlacedFailsWithTheMessageAndLeavesTheTargetDocumentCurrent)
{
    const std::string missing = temporaryRoot + "/missing.png";
    // The file name alone is 404 characters long, with the directory still to be added. This is
    // the one case that fails before the host receives a request.
    const std::string tooLong = temporaryRoot + "/" + std::string(400, 'n') + ".png";
    enum class Request { WithFile, WithoutFile, None };
    struct Case {
        const char* what;
        const std::string* file;
        // Separates a refusal by the host from one made earlier, and a request without a file from
        // one with it. The thrown message is the same in all of them and cannot tell them apart.
        Request request;  // what reached the host
    } cases[] = {
        {"a file of no kind the host knows", &unplaceable, Request::WithFile},
        {"a file that is not there", &missing, Request::WithFile},
        {"no file", nullptr, Request::WithoutFile},
        {"a path too long to name to the host", &tooLong, Request::None},
    };
    // Through the pending creation document, and into a named one.
    const std::function<bool(const std::string*)> placers[] = {
        [&](const std::string* file) {
            // Set inside the function because each creation uses the pending document up; set once
            // outside, it would serve the first case alone.
            gCreationDocument = handle<AIDocumentHandle>(other);
            return create(file) != 0;
        },
        [&](const std::string* file) { return place(other, file, true) != nullptr; },
    };
    for (const Case& failing : cases)
        for (const auto& placeInto : placers) {
            SCOPED_TRACE(failing.what);
            // Starting elsewhere makes the check on the current document meaningful: the target
            // was made current by the native, which does not switch back when it fails.
            workIn(document);
            const size_t before = childrenOf(layerArtOf(other)).size();
            const size_t requests = qmhost::placeCalls().size();
            EXPECT_FALSE(placeInto(failing.file));
            EXPECT_EQ(thrown.className, "com.quillmorph.QuillmorphException");
            EXPECT_EQ(thrown.message, kCannotPlace);
            EXPECT_EQ(artwork().currentDocument(), other);
            EXPECT_EQ(gWorkingDocument, handle<AIDocumentHandle>(other));
            EXPECT_EQ(gCreationDocument, nullptr);
            EXPECT_EQ(childrenOf(layerArtOf(other)).size(), before) << "nothing placed";
            std::vector<qmhost::PlaceCall> received = qmhost::placeCalls();
            // The request log keeps growing through the test, so it is measured against the count
            // taken before the call. The assertion stops the test before back() could read an
            // older request or an empty list.
            ASSERT_EQ(received.size(), requests + (failing.request == Request::None ? 0 : 1));
            if (failing.request != Request::None) {
                EXPECT_EQ(received.back().withFile, failing.request == Request::WithFile);
            }
        }
}

TEST_F(PlacedFileTest, ALockedLayerRefusesThePlacedArt)
{
    // The first value says which attribute to change and the second what to set it to. No creation
    // document is pending, so the art would have gone into this layer.
    artwork().setAttributes(layerArt, kArtLocked, kArtLocked);
    EXPECT_EQ(create(&image), 0u);
    EXPECT_EQ(thrown.message, kCannotPlace);
    EXPECT_TRUE(childrenOf(layerArt).empty());
}

TEST_F(PlacedFileTest, CreatingLinksTheFileInThePendingCreationDocumentAtTheImagesSize)
{
    gCreationDocument = handle<AIDocumentHandle>(other);
    uint32_t made = create(&image);
    ASSERT_NE(made, 0u) << thrown.message;
    EXPECT_EQ(gCreationDocument, nullptr) << "the pending document is used once";
    EXPECT_EQ(artwork().currentDocument(), other);
    const qmhost::Art* art = artwork().findArt(made);
    EXPECT_EQ(art->type, kPlacedArt);
    EXPECT_EQ(art->document, other);
    // The front of the list is the top of the stack, so new art goes above whatever the layer
    // holds.
    EXPECT_EQ(childrenOf(layerArtOf(other)).front(), made);
    const qmhost::PlaceCall request = qmhost::placeCalls().back();
    EXPECT_EQ(request.path, image);
    // nativeCreate has no parameter for this: it asks for a link, unlike Document.place, which is
    // told by its caller.
    EXPECT_EQ(request.link, kPlaceLinked);

    jobject placed = wrap(made);
    ASSERT_TRUE(isA(placed, "com/quillmorph/ai/PlacedFile"));
    EXPECT_EQ(text(native<jobject>(placed, "getSize", "()Lcom/quillmorph/ui/Size;")), "(3, 2)");
    RealRect bounds = {};
    ASSERT_TRUE(artwork().bounds(made, nullptr, 0, &bounds));
    // One pixel becomes one point, so the 3 by 2 image covers 3 by 2 points.
    EXPECT_EQ(bounds.right - bounds.left, kImageWidth);
    EXPECT_EQ(bounds.top - bounds.bottom, kImageHeight);
}

TEST_F(PlacedFileTest, TheSizeIsTheBoxsWidthAndHeightTruncated)
{
    // Left, top, right, bottom. The first box is 60 - 10 = 50 wide and 110 - 30 = 80 high.
    // Fractions are cut towards zero, so -2.5 becomes -2 and -0.5 becomes 0, where rounding down
    // would give -3 and -1. A width of 3e9 is beyond a Java int and stops at 2147483647.
    struct Case {
        RealRect box;
        const char* size;
    } cases[] = {
        {{10, 110, 60, 30}, "(50, 80)"},
        {{0, 10.9f, 5.7f, 0}, "(5, 10)"},
        {{0, -0.5f, -2.5f, 0}, "(-2, 0)"},
        {{0, 3e9f, 3e9f, 0}, "(2147483647, 2147483647)"},
    };
    for (const Case& sized : cases) {
        SCOPED_TRACE(sized.size);
        jobject placed = wrap(qmhost::newPlacedArt(layerArt, {image, kImagePlacedType, sized.box, {1, 0, 0, 1, 0, 0}}));
        EXPECT_EQ(text(native<jobject>(placed, "getSize", "()Lcom/quillmorph/ui/Size;")), sized.size);
        EXPECT_EQ(thrown.message, "");
    }
    // When the host cannot give the box the native returns null and throws nothing, so Java
    // callers have to expect a null size.
    host().injectError(kAIPlacedSuite, "GetPlacedBoundingBox", kInjected);
    EXPECT_EQ(native<jobject>(wrap(placedArt(image, document)), "getSize", "()Lcom/quillmorph/ui/Size;"), nullptr);
    EXPECT_EQ(thrown.message, "") << "a failed query is no failure of the native";
}

TEST_F(PlacedFileTest, OnlyPostScriptIsEps)
{
    struct Case {
        const char* what;
        std::string file;
        bool queryFails;
        bool eps;
    } cases[] = {
        {"PostScript", postScript, false, true},
        {"an image", image, false, false},
        {"an own document", ownDocument, false, false},
        {"PostScript whose type the host does not give", postScript, true, false},
    };
    for (const Case& kind : cases) {
        SCOPED_TRACE(kind.what);
        jobject placed = wrap(placedArt(kind.file, document));
        // Injected after the art is made and just before the native runs. A type that cannot be
        // read counts as not being PostScript, and no error is expected.
        if (kind.queryFails) host().injectError(kAIPlacedSuite, "GetPlacedType", kInjected);
        EXPECT_EQ(native<jboolean>(placed, "isEps", "()Z"), kind.eps);
    }
}

TEST_F(PlacedFileTest, TheFileIsTheLinkedFileAndNullWithoutOne)
{
    // Counted before both calls, so the final comparison covers the path with a file as well as
    // the one without.
    const int strings = qmhost::liveUnicodeStrings();
    jobject linked = native<jobject>(wrap(placedArt(image, document)), "getFile", "()Ljava/io/File;");
    EXPECT_EQ(text(linked), image);
    // Built by hand and not through placedArt(), which needs a readable file to take type and box
    // from.
    jobject unlinked = wrap(qmhost::newPlacedArt(layerArt, {"", kImagePlacedType, {0, 2, 3, 0}, {1, 0, 0, 1, 0, 0}}));
    EXPECT_EQ(native<jobject>(unlinked, "getFile", "()Ljava/io/File;"), nullptr);
    EXPECT_EQ(thrown.message, "");
    EXPECT_EQ(qmhost::liveUnicodeStrings(), strings) << "the host's path text is given back";
}

TEST_F(PlacedFileTest, APathTheFilePathClassCannotMakeIsAnUnknownError)
{
    jobject placed = wrap(placedArt(image, document));
    // Unlike a failed size query, this failure does reach Java as an exception: the host gave a
    // path, but no file could be made from it.
    host().injectError(kAIFilePathSuite, "NewFromUnicodeString", kInjected);
    EXPECT_EQ(native<jobject>(placed, "getFile", "()Ljava/io/File;"), nullptr);
    EXPECT_EQ(thrown.message, "Unknown error");
}

TEST_F(PlacedFileTest, TheMatrixIsReadWithoutActivationAndWrittenWithIt)
{
    uint32_t made = placedArt(image, other);
    jobject placed = wrap(made);
    workIn(document);
    // Scales by 2 across and 3 up, then moves by (10, 20). The image's left edge goes to 2 * 0 +
    // 10 = 10 and its top to 3 * 2 + 20 = 26. Unequal scales and offsets keep swapped entries from
    // passing.
    native<void>(placed, "setMatrix", "(Lcom/quillmorph/ai/Matrix;)V", newMatrix(2, 0, 0, 3, 10, 20));
    EXPECT_EQ(artwork().currentDocument(), other) << "set with activation";
    EXPECT_EQ(valuesOf(artwork().findArt(made)->placed.matrix), (std::vector<double>{2, 0, 0, 3, 10, 20}));
    RealRect bounds = {};
    ASSERT_TRUE(artwork().bounds(made, nullptr, 0, &bounds));
    EXPECT_EQ(bounds.left, 10);
    EXPECT_EQ(bounds.top, 26) << "the image's 2 points of height, 3 times, above 20";

    // The setter left the other document current. Going back first shows that the getter leaves
    // the current document alone.
    workIn(document);
    EXPECT_EQ(matrixValues(native<jobject>(placed, "getMatrix", (std::string("()") + kMatrix).c_str())),
              (std::vector<double>{2, 0, 0, 3, 10, 20}));
    EXPECT_EQ(artwork().currentDocument(), document) << "read without activation";

    // A null matrix is accepted and stands for the identity, so the earlier scale and offset are
    // replaced and not kept.
    native<void>(placed, "setMatrix", "(Lcom/quillmorph/ai/Matrix;)V", nullptr);
    EXPECT_EQ(valuesOf(artwork().findArt(made)->placed.matrix), (std::vector<double>{1, 0, 0, 1, 0, 0}))
        << "no matrix puts the contents back as they are";
}

struct EmbedCase {
    const char* what;
    // Whether the placed art is selected beforehand, which decides whether the raster that
    // replaces it must be selected afterwards.
    bool placedSelected;
    jboolean askForOptions;
};

TEST_F(PlacedFileTest, EmbeddingKeepsTheSelectionWithTheNewArtInThePlacedArtsPlace)
{
    const EmbedCase cases[] = {
        {"selected with other art", true, JNI_FALSE},
        {"unselected, other art selected", false, JNI_TRUE},
    };
    for (const EmbedCase& embedding : cases) {
        SCOPED_TRACE(embedding.what);
        // Made from the bottom up, so the placed art lies between two rectangles. Only a raster
        // put in the same position gives the order above, raster, below.
        uint32_t below = rectangle(layerArt, 0, 10, 10, 0);
        uint32_t made = placedArt(image, document);
        uint32_t above = rectangle(layerArt, 20, 30, 30, 20);
        // Other art is selected in both rows, and the upper rectangle in neither, so a native that
        // dropped the selection or selected too much would be caught either way.
        artwork().select(below, true);
        artwork().select(made, embedding.placedSelected);
        jobject embedded = native<jobject>(wrap(made), "embed", "(Z)Lcom/quillmorph/ai/Item;", embedding.askForOptions);
        ASSERT_TRUE(isA(embedded, "com/quillmorph/ai/Raster")) << thrown.message;
        uint32_t raster = handleOf(embedded);
        EXPECT_EQ(artwork().findArt(made), nullptr) << "the placed art is replaced";
        EXPECT_EQ(artwork().findArt(raster)->raster.pixels, imagePixels());
        EXPECT_EQ(childrenOf(layerArt), (std::vector<uint32_t>{above, raster, below})) << "in the placed art's place";
        EXPECT_TRUE(selected(below));
        EXPECT_FALSE(selected(above));
        EXPECT_EQ(selected(raster), embedding.placedSelected);
        EXPECT_NE(stamp(raster), -1) << "wrapped as new art";
        EXPECT_EQ(qmhost::embedCalls().back().askForOptions, embedding.askForOptions != JNI_FALSE);
        // The order check compares the layer's whole list of children, so the layer has to be
        // empty again before the next row.
        for (uint32_t each : childrenOf(layerArt)) artwork().dispose(each);
    }
}

TEST_F(PlacedFileTest, AnOwnDocumentEmbedsAsAGroupOfItsLayers)
{
    jobject embedded = native<jobject>(wrap(placedArt(ownDocument, document)), "embed", "(Z)Lcom/quillmorph/ai/Item;",
                                       JNI_FALSE);
    ASSERT_TRUE(isA(embedded, "com/quillmorph/ai/Group")) << thrown.message;
    // The nesting mirrors the file written in SetUp: the group holds one layer, and that layer
    // holds the one rectangle as a path.
    std::vector<uint32_t> layers = childrenOf(handleOf(embedded));
    ASSERT_EQ(layers.size(), 1u);
    ASSERT_EQ(childrenOf(layers.front()).size(), 1u);
    EXPECT_EQ(artwork().findArt(childrenOf(layers.front()).front())->type, kPathArt);
}

TEST_F(PlacedFileTest, AFailedEmbeddingGivesNullAndTheSelectionAsItWas)
{
    uint32_t path = rectangle(layerArt, 0, 10, 10, 0);
    uint32_t made = placedArt(image, document);
    artwork().select(path, true);
    artwork().select(made, true);
    // The file goes only after the art has been made from it. The placed art is then valid, and it
    // is the embedding that finds nothing to read.
    ASSERT_EQ(unlink(image.c_str()), 0);
    EXPECT_EQ(native<jobject>(wrap(made), "embed", "(Z)Lcom/quillmorph/ai/Item;", JNI_FALSE), nullptr);
    EXPECT_EQ(thrown.message, "");
    // The placed art was made last and so lies on top. Both the order and the two selected flags
    // must be as before, since a failed embedding replaces nothing.
    EXPECT_EQ(childrenOf(layerArt), (std::vector<uint32_t>{made, path}));
    EXPECT_TRUE(selected(path));
    EXPECT_TRUE(selected(made));
}

TEST_F(PlacedFileTest, PlacingIntoADocumentGivesWhatTheFileIsLinkedOrEmbedded)
{
    // The class follows from the file as much as from the flag: embedding turns an image into a
    // raster and an own document into a group, while PostScript remains placed art even when
    // embedding was asked for.
    struct Case {
        const char* what;
        const std::string* file;
        bool linked;
        const char* itemClass;
        int16_t type;
    } cases[] = {
        {"an image, linked", &image, true, "com/quillmorph/ai/PlacedFile", kPlacedArt},
        {"an image, embedded", &image, false, "com/quillmorph/ai/Raster", kRasterArt},
        {"an own document, embedded", &ownDocument, false, "com/quillmorph/ai/Group", kGroupArt},
        {"PostScript, embedded", &postScript, false, "com/quillmorph/ai/PlacedFile", kPlacedArt},
    };
    for (const Case& placing : cases) {
        SCOPED_TRACE(placing.what);
        // The call before made the other document current, so each row returns to the first one to
        // show that place() switches by itself.
        workIn(document);
        jobject item = place(other, placing.file, placing.linked);
        ASSERT_TRUE(isA(item, placing.itemClass)) << thrown.message;
        uint32_t made = handleOf(item);
        EXPECT_EQ(artwork().findArt(made)->type, placing.type);
        EXPECT_EQ(artwork().findArt(made)->document, other) << "placed into the named document";
        EXPECT_EQ(artwork().currentDocument(), other);
        // What was asked of the host is checked apart from the resulting type, because the
        // PostScript row gives placed art although its request was to embed.
        EXPECT_EQ(qmhost::placeCalls().back().link, placing.linked ? kPlaceLinked : kPlaceEmbedded);
        EXPECT_NE(stamp(made), -1);
        jclass itemClassOf = env->GetObjectClass(item);
        jobject itemDocument =
            env->GetObjectField(item, env->GetFieldID(itemClassOf, "document", "Lcom/quillmorph/ai/Document;"));
        ASSERT_NE(itemDocument, nullptr);
        // The wrapper must carry the document named in the call, not the one that was current when
        // the call began.
        EXPECT_EQ(intField(itemDocument, "handle"), static_cast<jint>(other)) << "wrapped in the named document";
        // Only a raster holds pixels of its own to compare; the linked image, the group and the
        // PostScript art are settled by class and type.
        if (placing.type == kRasterArt) {
            EXPECT_EQ(artwork().findArt(made)->raster.pixels, imagePixels()) << "the image's own pixels";
        }
    }
}

}  // namespace
