// The host's placed files: every image kind linked and embedded with its decoded pixels, PostScript
// and the host's own documents, the place request's refusals, the placed art's matrix, box, file and
// type, and embedding in place.
#include <stb_image_write.h>
#include <tiffio.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "host/ApplicationModel.h"
#include "host/DocumentIO.h"
#include "host/HostErrors.h"
#include "host/PathStyleModel.h"
#include "host/PlacedFiles.h"
#include "host/PlacedSuites.h"
#include "host/UnicodeStringSuite.h"
#include "sdk/AIPlaced.h"
#include "sdk/AITransformArt.h"
#include "sdk/HostFilePath.h"
#include "tests/support/GeometryFixture.h"

namespace {

using qmhost::artwork;

// Width and height differ, so an exchange of the two, or a wrong row length, shows up in the pixel
// checks.
constexpr int kWidth = 3;
constexpr int kHeight = 2;

// The fixture image: every pixel different, alpha falling from left to right.
uint8_t red(int x, int) { return static_cast<uint8_t>(10 + 40 * x); }
uint8_t green(int, int y) { return static_cast<uint8_t>(20 + 100 * y); }
uint8_t blue(int x, int y) { return static_cast<uint8_t>(60 + 10 * x + 5 * y); }
// The values are 255, 205 and 155. The colours are expected back unchanged beside them, so a
// decoder that multiplied colour by alpha would fail.
uint8_t alpha(int x, int) { return static_cast<uint8_t>(255 - 50 * x); }
uint8_t gray(int x, int y) { return static_cast<uint8_t>(30 + 40 * x + 80 * y); }

// The pixel as the host keeps it: alpha first. An image without alpha that decodes with it is opaque.
std::vector<uint8_t> expectedPixel(ColorType type, bool opaque, int x, int y)
{
    // For example, the pixel at (1, 0) is 205, 50, 20, 70 as Argb, and 255, 50, 20, 70 when the
    // file has no alpha. The default branch is gray with alpha, where the opaque flag plays no
    // part.
    switch (type) {
    case ColorType::Rgb:
        return {red(x, y), green(x, y), blue(x, y)};
    case ColorType::Argb:
        return {opaque ? uint8_t{255} : alpha(x, y), red(x, y), green(x, y), blue(x, y)};
    case ColorType::Grayscale:
        return {gray(x, y)};
    default:
        return {alpha(x, y), gray(x, y)};
    }
}

// Rows from the top in the decoders' order: gray, gray and alpha, RGB, RGBA.
std::vector<uint8_t> sourceRows(int channels)
{
    // Samples are interleaved, with alpha last and no padding between rows, so four channels make
    // 3 x 2 x 4 = 24 bytes. The host's alpha-first order is left to expectedPixel, so the
    // comparison covers the reordering too.
    std::vector<uint8_t> rows;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            if (channels <= 2)
                rows.push_back(gray(x, y));
            else
                rows.insert(rows.end(), {red(x, y), green(x, y), blue(x, y)});
            if (channels == 2 || channels == 4) rows.push_back(alpha(x, y));
        }
    return rows;
}

// A fatal assertion needs a function that returns void, and it leaves only that function. After a
// failed write the calling test goes on, and its place request then fails as well.
void writeBytes(const std::string& path, const std::string& bytes) { ASSERT_TRUE(qmhost::writeTextFile(path, bytes)); }

void writePng(const std::string& path, int channels)
{
    std::vector<uint8_t> rows = sourceRows(channels);
    // The last argument is the length of a row in bytes, here without padding.
    ASSERT_TRUE(stbi_write_png(path.c_str(), kWidth, kHeight, channels, rows.data(), kWidth * channels));
}

void writeTga(const std::string& path, int channels)
{
    std::vector<uint8_t> rows = sourceRows(channels);
    ASSERT_TRUE(stbi_write_tga(path.c_str(), kWidth, kHeight, channels, rows.data()));
}

// JPEG is lossy: one flat colour comes back close to itself.
constexpr uint8_t kFlat[] = {200, 100, 50};
void writeJpeg(const std::string& path)
{
    std::vector<uint8_t> rows;
    for (int index = 0; index < kWidth * kHeight; ++index) rows.insert(rows.end(), std::begin(kFlat), std::end(kFlat));
    // Even at the highest quality the bytes may come back slightly off, which is why the test
    // compares them with a tolerance.
    ASSERT_TRUE(stbi_write_jpg(path.c_str(), kWidth, kHeight, 3, rows.data(), 100));
}

// Writes one uncompressed strip holding both rows. The photometric value tells a reader whether
// the samples are RGB, or gray counted from black or from white.
void writeTiff(const std::string& path, int channels, uint16_t photometric)
{
    TIFF* tiff = TIFFOpen(path.c_str(), "w");
    ASSERT_NE(tiff, nullptr);
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, kWidth);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, kHeight);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, channels);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, photometric);
    // Contiguous planes keep the samples of a pixel together, which is how sourceRows lays them
    // out.
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, kHeight);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_NONE);
    // The extra sample has to be declared, or a reader could not know that it is alpha.
    // Unassociated means that the colours are not multiplied by it.
    if (channels == 2 || channels == 4) {
        uint16_t extra[] = {EXTRASAMPLE_UNASSALPHA};
        TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, extra);
    }
    // For the white-is-zero case the values are inverted below: a gray of 30 is stored as 225 and
    // must come back as 30.
    std::vector<uint8_t> rows = sourceRows(channels);
    // Stored the other way round, a white-is-zero image shows the fixture's grays.
    if (photometric == PHOTOMETRIC_MINISWHITE)
        for (uint8_t& value : rows) value = static_cast<uint8_t>(255 - value);
    for (int y = 0; y < kHeight; ++y) TIFFWriteScanline(tiff, rows.data() + y * kWidth * channels, y, 0);
    // Closing writes out what is still pending, including the directory a reader needs to find the
    // image.
    TIFFClose(tiff);
}

// GIF stores its numbers with the low byte first, so a width of 3 becomes the bytes 3, 0.
void appendLittle16(std::string* bytes, int value)
{
    bytes->push_back(static_cast<char>(value & 0xFF));
    bytes->push_back(static_cast<char>((value >> 8) & 0xFF));
}

// PSD stores its numbers with the high byte first. The size is in bytes: 3 in two bytes is written
// with the shifts 8 and 0 and gives 0, 3.
void appendBig(std::string* bytes, uint32_t value, int size)
{
    for (int shift = 8 * (size - 1); shift >= 0; shift -= 8)
        bytes->push_back(static_cast<char>((value >> shift) & 0xFF));
}

// A GIF of four palette colours: each pixel's code follows a clear code, so the code size stays 3.
constexpr uint8_t kPalette[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {40, 50, 60}};
// The rows are 0, 1, 2 and 2, 3, 0, so each palette colour is used at least once.
int paletteIndex(int x, int y) { return (x + 2 * y) % 4; }
// Builds the file by hand: header and palette, one image covering the whole screen, then its
// compressed codes in a single block. The order of the appended parts is the format itself, so
// none of them can be moved.
void writeGif(const std::string& path)
{
    std::string bytes = "GIF89a";
    appendLittle16(&bytes, kWidth);
    appendLittle16(&bytes, kHeight);
    // The length is given because the text contains zero bytes, at which a plain string literal
    // would end.
    bytes += std::string("\x91\x00\x00", 3);  // a global table of 4 colours
    for (const auto& colour : kPalette) bytes.append(reinterpret_cast<const char*>(colour), 3);
    bytes += '\x2C';
    appendLittle16(&bytes, 0);
    appendLittle16(&bytes, 0);
    appendLittle16(&bytes, kWidth);
    appendLittle16(&bytes, kHeight);
    // Appended as a character, since a string literal holding only a zero byte would add nothing.
    bytes += '\x00';
    bytes += '\x02';  // the smallest code size
    // With a smallest code size of 2, the codes 0 to 3 are the colours, 4 clears the table and 5
    // ends the data. Clearing before each pixel keeps the table from growing, so no code ever
    // needs a fourth bit.
    const int clear = 4, end = 5;
    std::vector<int> codes;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) codes.insert(codes.end(), {clear, paletteIndex(x, y)});
    codes.push_back(end);
    std::string data;
    unsigned buffer = 0;
    int bits = 0;
    // Codes are packed from the lowest bit up. The first three are 4, 0, 4: after two of them the
    // buffer is 4 with 6 bits, the third adds 4 << 6 and makes it 260 with 9 bits. One byte of
    // value 4 goes out and a single bit stays for the next code.
    for (int code : codes) {
        buffer |= static_cast<unsigned>(code) << bits;
        for (bits += 3; bits >= 8; bits -= 8, buffer >>= 8) data += static_cast<char>(buffer & 0xFF);
    }
    // Six pixels make 12 codes and the end code a 13th, 39 bits in all. Four bytes are full by
    // then, and the last 7 bits go out here in a fifth.
    if (bits > 0) data += static_cast<char>(buffer & 0xFF);
    // The block's length has to fit in one byte, so the data may not exceed 255 bytes. The fixture
    // needs 5; a larger image would have to be split into several blocks.
    bytes += static_cast<char>(data.size());
    bytes += data;
    bytes += '\x00';
    bytes += '\x3B';
    writeBytes(path, bytes);
}

// A PSD of three raw planes, no layers.
void writePsd(const std::string& path)
{
    std::string bytes = "8BPS";
    appendBig(&bytes, 1, 2);
    bytes += std::string(6, '\0');
    appendBig(&bytes, 3, 2);
    appendBig(&bytes, kHeight, 4);
    appendBig(&bytes, kWidth, 4);
    appendBig(&bytes, 8, 2);
    appendBig(&bytes, 3, 2);  // RGB
    // Each of the three sections before the pixels is present but empty, written as a length of
    // zero.
    for (int section = 0; section < 3; ++section) appendBig(&bytes, 0, 4);
    appendBig(&bytes, 0, 2);  // raw
    // The planes follow one another, all of red, then green, then blue, unlike the interleaved
    // rows of the other formats. Each plane is 6 bytes long.
    for (auto channel : {red, green, blue})
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) bytes += static_cast<char>(channel(x, y));
    writeBytes(path, bytes);
}

// The box in the comments reads left, bottom, right, top, so as a RealRect it becomes 10, 110, 60,
// 30.
constexpr char kPostScript[] =
    "%!PS-Adobe-3.0 EPSF-3.0\n%%Creator: test\n%%BoundingBox: 10 30 60 110\n%%EndComments\nnewpath\n";

// Each test writes its files into a temporary folder of its own and places them through the host's
// suite, as the plug-in would. The results are then read from the artwork model and through the
// suite's queries. HostFilePath works through the global sAIFilePath, so that has to be set before
// a test places its first file.
class PlacedFilesTest : public GeometryFixture {
protected:
    void SetUp() override
    {
        GeometryFixture::SetUp();
        // mkdtemp writes the final name over the X characters, so the pattern must be a writable
        // array, and the folder is read from it only afterwards.
        char pattern[] = "/tmp/qm-placed-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        // The plug-in's file path class over the host's suite, as the plug-in holds it.
        sAIFilePath = &suite<AIFilePathSuite>(kAIFilePathSuite, kAIFilePathSuiteVersion);
    }
    void TearDown() override
    {
        // The pointer is global and would otherwise stay set after the test that set it.
        sAIFilePath = nullptr;
        std::system(("rm -rf '" + folder + "'").c_str());
    }

    const AIPlacedSuite& placed() { return suite<AIPlacedSuite>(kAIPlacedSuite, kAIPlacedSuiteVersion); }
    std::string file(const std::string& name) { return folder + "/" + name; }

    // Sends a place request for the file, as the plug-in does; null without a file.
    ASErr place(const std::string* path, int16_t link, uint32_t* made, int32_t method = kPlaceNewArt)
    {
        PlatformFileSpec spec{};
        // Copying one byte less than the size keeps the terminating zero of the cleared buffer. A
        // longer path would be cut off.
        if (path) std::strncpy(spec.path, path->c_str(), sizeof(spec.path) - 1);
        // The request holds only a pointer to this object, so it has to live until the request has
        // been carried out.
        HostFilePath hostPath(spec);
        PlaceRequest request{};
        request.method = method;
        request.file = path ? &hostPath : nullptr;
        request.link = link;
        // The request starts zeroed, so when the host refuses and sets no art, the caller's id
        // becomes 0 in place of an earlier value.
        ASErr error = placed().ExecPlaceRequest(&request);
        *made = idOf(request.art);
        return error;
    }
    // A failure is reported without ending the test, and the id returned is then 0. Callers that
    // need the art check that it exists before they go on.
    uint32_t placeOrFail(const std::string& path, int16_t link)
    {
        uint32_t made = 0;
        EXPECT_EQ(place(&path, link, &made), kNoErr) << path;
        return made;
    }

    // An error from the suite becomes the text (none), so art without a file can be compared like
    // any other. The string received belongs to the caller and is disposed of once it has been
    // converted to UTF-8.
    std::string placedPath(uint32_t art)
    {
        AIUnicodeStringRef text = nullptr;
        if (placed().GetPlacedFilePath(handle(art), &text) != kNoErr) return "(none)";
        std::string path = qmhost::utf8FromUtf16(qmhost::unicodeStringText(text));
        suite<AIUnicodeStringSuite>(kAIUnicodeStringSuite, kAIUnicodeStringSuiteVersion).Dispose(text);
        return path;
    }

    std::string folder;
};

// The writer is a std::function so that writePsd fits as it is, while the other writers are
// wrapped in lambdas that fix their channels.
struct ImageCase {
    const char* what;
    const char* name;
    std::function<void(const std::string&)> write;
    ColorType type;  // of the embedded pixels
    bool opaque;     // the file has no alpha
};

// Most files keep their channels when decoded, so RGB without alpha stays Rgb. The PSD is the
// exception: its three planes come back as Argb with an alpha of 255, which is what the opaque
// flag stands for there.
const ImageCase kImageCases[] = {
    {"PNG with alpha", "image.png", [](const std::string& path) { writePng(path, 4); }, ColorType::Argb, false},
    {"gray PNG", "gray.png", [](const std::string& path) { writePng(path, 1); }, ColorType::Grayscale, true},
    {"gray PNG with alpha", "gray-alpha.png", [](const std::string& path) { writePng(path, 2); }, ColorType::Agrayscale,
     false},
    {"TGA", "image.tga", [](const std::string& path) { writeTga(path, 3); }, ColorType::Rgb, true},
    {"TIFF", "image.tif", [](const std::string& path) { writeTiff(path, 3, PHOTOMETRIC_RGB); }, ColorType::Rgb, true},
    {"TIFF with alpha", "alpha.tif", [](const std::string& path) { writeTiff(path, 4, PHOTOMETRIC_RGB); },
     ColorType::Argb, false},
    {"gray TIFF with alpha", "gray.tif", [](const std::string& path) { writeTiff(path, 2, PHOTOMETRIC_MINISBLACK); },
     ColorType::Agrayscale, false},
    {"white-is-zero TIFF", "white.tif", [](const std::string& path) { writeTiff(path, 1, PHOTOMETRIC_MINISWHITE); },
     ColorType::Grayscale, true},
    {"PSD", "image.psd", writePsd, ColorType::Argb, true},
};

void expectFixturePixels(const qmhost::RasterImage& image, ColorType type, bool opaque)
{
    ASSERT_EQ(image.width, kWidth);
    ASSERT_EQ(image.height, kHeight);
    ASSERT_EQ(image.colorType, type);
    // Size and type are checked first, and fatally, because the loop below reads channels() bytes
    // from each pixel's address. For Argb the size must be 3 x 2 x 4 = 24.
    ASSERT_EQ(image.pixels.size(), static_cast<size_t>(kWidth * kHeight * image.channels()));
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            std::vector<uint8_t> expected = expectedPixel(type, opaque, x, y);
            EXPECT_EQ(std::vector<uint8_t>(image.pixel(x, y), image.pixel(x, y) + image.channels()), expected)
                << "pixel " << x << ", " << y;
        }
}

TEST_F(PlacedFilesTest, EveryImageKindLinkedIsPlacedArtOfItsSizeAndEmbeddedItsPixelsAlphaFirst)
{
    for (const ImageCase& imageCase : kImageCases) {
        SCOPED_TRACE(imageCase.what);
        std::string path = file(imageCase.name);
        imageCase.write(path);

        uint32_t linked = placeOrFail(path, kPlaceLinked);
        // Placing may have failed and given 0, so the art is looked up before anything is read
        // from it.
        ASSERT_NE(artwork().findArt(linked), nullptr);
        EXPECT_EQ(art(linked).type, kPlacedArt);
        EXPECT_EQ(art(linked).parent, layerArt) << "at the insertion point";
        // The start value is none of the expected types, so an output the host never wrote is
        // noticed.
        int16_t type = -1;
        EXPECT_EQ(placed().GetPlacedType(handle(linked), &type), kNoErr);
        EXPECT_EQ(type, kImagePlacedType);
        RealRect box{};
        EXPECT_EQ(placed().GetPlacedBoundingBox(handle(linked), &box), kNoErr);
        // One pixel takes one unit, with the lower left corner at the origin. New art has not been
        // moved yet, so its bounds equal the box of its contents.
        expectRect(box, RealRect{0, kHeight, kWidth, 0});
        expectRect(boundsOf(linked), RealRect{0, kHeight, kWidth, 0});
        EXPECT_EQ(placedPath(linked), path);

        uint32_t embedded = placeOrFail(path, kPlaceEmbedded);
        ASSERT_NE(artwork().findArt(embedded), nullptr);
        EXPECT_EQ(art(embedded).type, kRasterArt);
        expectRect(boundsOf(embedded), RealRect{0, kHeight, kWidth, 0});
        expectFixturePixels(art(embedded).raster, imageCase.type, imageCase.opaque);
    }
}

// Palette colours and JPEG's flat colour, which a lossy round trip keeps only nearly.
TEST_F(PlacedFilesTest, GifAndJpegDecodeToTheirColours)
{
    writeGif(file("image.gif"));
    const qmhost::RasterImage& gif = art(placeOrFail(file("image.gif"), kPlaceEmbedded)).raster;
    ASSERT_EQ(gif.width, kWidth);
    ASSERT_EQ(gif.height, kHeight);
    ASSERT_EQ(gif.colorType, ColorType::Argb);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            // The pixel at (1, 1) has index (1 + 2) % 4 = 3 and so shows the last palette colour,
            // 40, 50, 60. GIF pixels decode to Argb, here with full alpha.
            const uint8_t* colour = kPalette[paletteIndex(x, y)];
            EXPECT_EQ(std::vector<uint8_t>(gif.pixel(x, y), gif.pixel(x, y) + 4),
                      (std::vector<uint8_t>{255, colour[0], colour[1], colour[2]}))
                << "pixel " << x << ", " << y;
        }

    writeJpeg(file("image.jpg"));
    const qmhost::RasterImage& jpeg = art(placeOrFail(file("image.jpg"), kPlaceEmbedded)).raster;
    ASSERT_EQ(jpeg.colorType, ColorType::Rgb);
    ASSERT_EQ(jpeg.pixels.size(), static_cast<size_t>(kWidth * kHeight * 3));
    // Every pixel has the same colour, so the byte's position modulo 3 tells which component it
    // is.
    for (size_t index = 0; index < jpeg.pixels.size(); ++index)
        EXPECT_NEAR(jpeg.pixels[index], kFlat[index % 3], 4) << "byte " << index;

    for (const char* name : {"image.gif", "image.jpg"}) {
        SCOPED_TRACE(name);
        uint32_t linked = placeOrFail(file(name), kPlaceLinked);
        EXPECT_EQ(art(linked).type, kPlacedArt);
        expectRect(boundsOf(linked), RealRect{0, kHeight, kWidth, 0});
    }
}

TEST_F(PlacedFilesTest, PostScriptIsPlacedArtOfItsBoundingBoxLinkedOrEmbedded)
{
    writeBytes(file("art.eps"), kPostScript);
    // PostScript does not become raster art, so embedding gives placed art as well. The only
    // difference visible here is that the embedded one has no file to report.
    for (int16_t link : {kPlaceLinked, kPlaceEmbedded}) {
        SCOPED_TRACE(link);
        uint32_t made = placeOrFail(file("art.eps"), link);
        EXPECT_EQ(art(made).type, kPlacedArt);
        int16_t type = -1;
        EXPECT_EQ(placed().GetPlacedType(handle(made), &type), kNoErr);
        EXPECT_EQ(type, kEPSPlacedType);
        RealRect box{};
        EXPECT_EQ(placed().GetPlacedBoundingBox(handle(made), &box), kNoErr);
        expectRect(box, RealRect{10, 110, 60, 30});
        EXPECT_EQ(placedPath(made), link == kPlaceLinked ? file("art.eps") : "(none)") << "only linked art has a file";
    }
}

TEST_F(PlacedFilesTest, AnOwnDocumentIsPlacedArtOfItsPageLinkedAndAGroupOfItsLayersEmbedded)
{
    uint32_t source = artwork().newDocument("Source");
    artwork().findDocument(source)->setup.width = 300;
    artwork().findDocument(source)->setup.height = 200;
    uint32_t sourceLayer = artwork().findLayer(artwork().newLayer(source, "Shapes"))->groupArt;
    artwork().newRectangle(sourceLayer, RealRect{10, 40, 30, 20});
    writeBytes(file("own.qmd"), qmhost::documentToJson(source));
    // Placing goes to the active document, so the fixture's own is made active again after the
    // source was created and saved.
    artwork().activate(document);

    uint32_t linked = placeOrFail(file("own.qmd"), kPlaceLinked);
    EXPECT_EQ(art(linked).type, kPlacedArt);
    int16_t type = -1;
    placed().GetPlacedType(handle(linked), &type);
    EXPECT_EQ(type, kDocumentPlacedType);
    // Linked, the document takes up its whole page of 300 x 200, although its only shape covers 20
    // x 20.
    expectRect(boundsOf(linked), RealRect{0, 200, 300, 0});

    uint32_t embedded = placeOrFail(file("own.qmd"), kPlaceEmbedded);
    EXPECT_EQ(art(embedded).type, kGroupArt);
    ASSERT_EQ(children(embedded).size(), 1u) << "one group per layer";
    uint32_t layerGroup = children(embedded).front();
    EXPECT_EQ(art(layerGroup).type, kGroupArt);
    EXPECT_EQ(art(layerGroup).layer, 0u) << "a plain group, no layer";
    ASSERT_EQ(children(layerGroup).size(), 1u);
    // Embedding does not move the contents, so the rectangle keeps the coordinates it had in the
    // source.
    expectRect(boundsOf(children(layerGroup).front()), RealRect{10, 40, 30, 20});
}

TEST_F(PlacedFilesTest, RequestsThatPlaceNothingAreRefusedAndMakeNoArt)
{
    writePng(file("image.png"), 3);
    writeBytes(file("notes.txt"), "not an image");
    // The header is that of PostScript, but the comments end without a bounding box, so there is
    // no size to place it at.
    writeBytes(file("empty.eps"), "%!PS-Adobe-3.0 EPSF-3.0\n%%EndComments\n");
    uint32_t locked = artwork().findLayer(artwork().newLayer(artwork().newDocument("Locked"), "L"))->groupArt;
    art(locked).attributes |= kArtLocked;
    // The cases keep pointers to these strings, with null for no file, so they need names and must
    // outlive the table.
    std::string image = file("image.png"), notes = file("notes.txt"), missing = file("missing.png"),
                boxless = file("empty.eps");
    struct RefusalCase {
        const char* what;
        uint32_t document;
        const std::string* path;
        int16_t link;
        int32_t method;
        ASErr error;
    };
    const RefusalCase cases[] = {
        {"no file", document, nullptr, kPlaceLinked, kPlaceNewArt, qmhost::kBadParameterHostErr},
        {"a file of no known content", document, &notes, kPlaceLinked, kPlaceNewArt, qmhost::kUnknownFileContentErr},
        {"PostScript without a bounding box", document, &boxless, kPlaceLinked, kPlaceNewArt,
         qmhost::kUnknownFileContentErr},
        {"a file that is not there", document, &missing, kPlaceEmbedded, kPlaceNewArt, qmhost::kUnreadableFileErr},
        {"a method the host does not know", document, &image, kPlaceLinked, 1, qmhost::kBadParameterHostErr},
        {"a link flag the host does not know", document, &image, 2, kPlaceNewArt, qmhost::kBadParameterHostErr},
        {"a locked insertion point", artwork().findArt(locked)->document, &image, kPlaceLinked, kPlaceNewArt,
         qmhost::kNotEditableErr},
    };
    // The host's log of place calls may already hold requests of earlier tests, so the new ones
    // are counted from here.
    size_t earlier = qmhost::placeCalls().size();
    for (const RefusalCase& refusal : cases) {
        SCOPED_TRACE(refusal.what);
        // The active document decides where the art would go. Only the last case uses the one
        // whose layer is locked.
        artwork().activate(refusal.document);
        uint32_t made = 0;
        EXPECT_EQ(place(refusal.path, refusal.link, &made, refusal.method), refusal.error);
        EXPECT_EQ(made, 0u);
    }
    EXPECT_TRUE(children(layerArt).empty());
    EXPECT_TRUE(children(locked).empty());
    std::vector<qmhost::PlaceCall> calls = qmhost::placeCalls();
    // Refused requests are logged too, one for each case and in the order of the table. The
    // offsets below depend on that order: 0 is the request without a file, 1 the text file and 5
    // the unknown link flag.
    ASSERT_EQ(calls.size(), earlier + std::size(cases));
    EXPECT_FALSE(calls[earlier].withFile);
    EXPECT_EQ(calls[earlier + 1].path, notes) << "the request's file as the host read it";
    EXPECT_EQ(calls[earlier + 5].link, 2);
}

TEST_F(PlacedFilesTest, TheMatrixMovesTheOutlineAndTransformingTheArtMovesTheMatrix)
{
    uint32_t made = qmhost::newPlacedArt(
        layerArt, qmhost::PlacedContent{"", kImagePlacedType, RealRect{0, 80, 50, 0}, RealMatrix{1, 0, 0, 1, 0, 0}});
    // The matrix doubles, then moves: x becomes 2x + 100 and y becomes 2y + 10. The corner (50,
    // 80) lands on (200, 170) and the origin on (100, 10).
    RealMatrix doubled{2, 0, 0, 2, 100, 10};
    EXPECT_EQ(placed().SetPlacedMatrix(handle(made), &doubled), kNoErr);
    expectRect(boundsOf(made), RealRect{100, 170, 200, 10});

    // The move is applied after the matrix the art already has, so tx becomes 100 - 100 = 0 and
    // the scale stays 2. Applied before it, the move would be doubled and tx would be -100.
    artwork().transform(made, RealMatrix{1, 0, 0, 1, -100, 0}, 1, kTransformObjects);
    RealMatrix matrix{};
    EXPECT_EQ(placed().GetPlacedMatrix(handle(made), &matrix), kNoErr);
    EXPECT_FLOAT_EQ(matrix.a, 2);
    EXPECT_FLOAT_EQ(matrix.d, 2);
    EXPECT_FLOAT_EQ(matrix.tx, 0);
    EXPECT_FLOAT_EQ(matrix.ty, 10);
    expectRect(boundsOf(made), RealRect{0, 170, 100, 10});
    RealRect box{};
    placed().GetPlacedBoundingBox(handle(made), &box);
    SCOPED_TRACE("the box stays in the contents' own coordinates");
    expectRect(box, RealRect{0, 80, 50, 0});
}

TEST_F(PlacedFilesTest, QueriesOfArtThatIsNotPlacedFailAndLeaveTheirOutValues)
{
    uint32_t path = artwork().newRectangle(layerArt, RealRect{0, 1, 1, 0});
    uint32_t gone = qmhost::newPlacedArt(layerArt, qmhost::PlacedContent{});
    artwork().dispose(gone);
    for (uint32_t target : {path, gone}) {
        SCOPED_TRACE(target == path ? "a path" : "disposed placed art");
        // A live handle to the wrong kind of art is a bad parameter, while a handle whose art is
        // gone is a bad handle.
        ASErr expected = target == path ? qmhost::kBadParameterHostErr : qmhost::kBadHandleErr;
        // Each output starts with a value the test can recognise, so a query that writes before it
        // checks its art is caught.
        int16_t type = 1;
        EXPECT_EQ(placed().GetPlacedType(handle(target), &type), expected);
        EXPECT_EQ(type, 1);
        RealRect box{1, 2, 3, 4};
        EXPECT_EQ(placed().GetPlacedBoundingBox(handle(target), &box), expected);
        EXPECT_FLOAT_EQ(box.top, 2);
        AIArtHandle embedded = nullptr;
        EXPECT_EQ(placed().EmbedPlaced(handle(target), &embedded, false), expected);
        EXPECT_EQ(embedded, nullptr);
    }
}

TEST_F(PlacedFilesTest, EmbeddingTakesThePlacedArtsPlaceMatrixAndSelection)
{
    writePng(file("image.png"), 4);
    // The document is saved while its layer is still empty. Only the type of the embedded result
    // matters for this case.
    writeBytes(file("own.qmd"), qmhost::documentToJson(document));
    uint32_t below = artwork().newRectangle(layerArt, RealRect{0, 1, 1, 0});
    struct EmbedCase {
        const char* what;
        std::string path;
        bool selected;
        int16_t type;
    };
    const EmbedCase cases[] = {
        {"a selected image", file("image.png"), true, kRasterArt},
        {"an unselected image", file("image.png"), false, kRasterArt},
        {"a document", file("own.qmd"), false, kGroupArt},
    };
    for (const EmbedCase& embedCase : cases) {
        SCOPED_TRACE(embedCase.what);
        uint32_t linked = placeOrFail(embedCase.path, kPlaceLinked);
        uint32_t above = artwork().newRectangle(layerArt, RealRect{0, 1, 1, 0});
        // From the top, the layer now holds above, linked and below. The new art is expected at
        // index 1 because of this order.
        artwork().reorder(linked, PaintOrder::Above, below);
        RealMatrix moved{1, 0, 0, 1, 40, 30};
        placed().SetPlacedMatrix(handle(linked), &moved);
        artwork().select(linked, embedCase.selected);
        // This neighbour is selected in every case, so an embedding that resets the document's
        // selection is noticed even when the placed art itself was not selected.
        artwork().select(above, true);

        AIArtHandle embedded = nullptr;
        EXPECT_EQ(placed().EmbedPlaced(handle(linked), &embedded, true), kNoErr);
        uint32_t made = idOf(embedded);
        ASSERT_NE(artwork().findArt(made), nullptr);
        EXPECT_EQ(artwork().findArt(linked), nullptr) << "the placed art is gone";
        EXPECT_EQ(art(made).type, embedCase.type);
        const qmhost::ArtChildren stack = children(layerArt);
        EXPECT_EQ(stack[1], made) << "between the art it was between";
        EXPECT_EQ(stack[2], below);
        EXPECT_EQ((art(made).attributes & kArtSelected) != 0, embedCase.selected);
        EXPECT_NE(art(above).attributes & kArtSelected, 0) << "other art keeps its selection";
        if (embedCase.type == kRasterArt) {
            // The image of 3 x 2 was moved by (40, 30), so it reaches from 40 to 43 and from 30 to
            // 32.
            expectRect(boundsOf(made), RealRect{40, 32, 43, 30});
            expectFixturePixels(art(made).raster, ColorType::Argb, false);
        }
        // Both are removed so that the next pass starts with only the lower rectangle, and the
        // positions checked above hold again.
        artwork().dispose(made);
        artwork().dispose(above);
    }
    ASSERT_FALSE(qmhost::embedCalls().empty());
    EXPECT_TRUE(qmhost::embedCalls().back().askForOptions);
}

TEST_F(PlacedFilesTest, EmbeddedArtAndArtWithoutAFileCannotBeEmbeddedAgain)
{
    writeBytes(file("art.eps"), kPostScript);
    // The art is of the placed type, as linked art would be, but has no file behind it. That is
    // why a second embedding is refused, and the art must survive the refusal.
    uint32_t embedded = placeOrFail(file("art.eps"), kPlaceEmbedded);
    AIArtHandle again = nullptr;
    EXPECT_EQ(placed().EmbedPlaced(handle(embedded), &again, false), qmhost::kBadParameterHostErr);
    EXPECT_EQ(again, nullptr);
    EXPECT_NE(artwork().findArt(embedded), nullptr);
}

TEST_F(PlacedFilesTest, TheOwnFormatKeepsWhatPlacedAndRasterArtShow)
{
    writePng(file("image.png"), 4);
    uint32_t linked = placeOrFail(file("image.png"), kPlaceLinked);
    RealMatrix moved{2, 0, 0, 2, 40, 30};
    placed().SetPlacedMatrix(handle(linked), &moved);
    // Placed second, the embedded image lies above the linked one, so it comes first among the
    // copied layer's children.
    placeOrFail(file("image.png"), kPlaceEmbedded);
    std::string text = qmhost::documentToJson(document);

    uint32_t copy = artwork().newDocument("Copy");
    ASSERT_TRUE(qmhost::documentFromJson(copy, text));
    uint32_t copyLayer = artwork().findLayer(artwork().findDocument(copy)->layers.front())->groupArt;
    ASSERT_EQ(children(copyLayer).size(), 2u);
    const qmhost::Art& raster = art(children(copyLayer)[0]);
    const qmhost::Art& linkedCopy = art(children(copyLayer)[1]);
    EXPECT_EQ(raster.type, kRasterArt);
    // The embedded pixels have to come from the saved text itself, while the linked art is saved
    // as its path, type, box and matrix.
    expectFixturePixels(raster.raster, ColorType::Argb, false);
    EXPECT_EQ(linkedCopy.type, kPlacedArt);
    EXPECT_EQ(linkedCopy.placed.file, file("image.png"));
    EXPECT_EQ(linkedCopy.placed.placedType, kImagePlacedType);
    // The box is still that of the untransformed image. Scale and position are kept apart from it
    // in the matrix.
    expectRect(linkedCopy.placed.box, RealRect{0, kHeight, kWidth, 0});
    EXPECT_FLOAT_EQ(linkedCopy.placed.matrix.a, 2);
    EXPECT_FLOAT_EQ(linkedCopy.placed.matrix.tx, 40);
    EXPECT_FLOAT_EQ(linkedCopy.placed.matrix.ty, 30);
}

TEST_F(PlacedFilesTest, FilePathsAreMadeFromPlatformPathsAndFileUrls)
{
    const AIFilePathSuite& paths = suite<AIFilePathSuite>(kAIFilePathSuite, kAIFilePathSuiteVersion);
    // The same text can be valid or not, depending on platformPath: it decides whether the text is
    // read as a path or as a file URL.
    struct TextCase {
        const char* what;
        std::u16string text;
        bool platformPath;
        ASErr error;
        std::string location;
    };
    const TextCase cases[] = {
        {"a platform path", u"/tmp/bild-\u00e4.png", true, kNoErr, "/tmp/bild-\xc3\xa4.png"},
        {"a file URL", u"file:///tmp/a.png", false, kNoErr, "/tmp/a.png"},
        {"a text that is no URL", u"/tmp/a.png", false, qmhost::kBadParameterHostErr, ""},
        {"an empty text", u"", true, qmhost::kBadParameterHostErr, ""},
    };
    // Text arrives as UTF-16 and the stored location is UTF-8, so the one character U+00E4 becomes
    // the two bytes C3 A4.
    for (const TextCase& textCase : cases) {
        SCOPED_TRACE(textCase.what);
        AIUnicodeStringRef text = qmhost::newUnicodeString(textCase.text);
        AIFilePathRef path = nullptr;
        EXPECT_EQ(paths.NewFromUnicodeString(text, textCase.platformPath, &path), textCase.error);
        // After a refusal there is no path to look at or to release.
        if (!textCase.error) {
            ASSERT_NE(qmhost::filePathOf(qmhost::idFromHandle(path)), nullptr);
            EXPECT_EQ(*qmhost::filePathOf(qmhost::idFromHandle(path)), textCase.location);
            paths.Dispose(path);
        }
        // The path does not take over the text it was made from, so the text is released here in
        // every case, refused or not.
        suite<AIUnicodeStringSuite>(kAIUnicodeStringSuite, kAIUnicodeStringSuiteVersion).Dispose(text);
    }
}

}  // namespace
