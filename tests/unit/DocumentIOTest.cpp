// The stand-in host's SVG export on its own: how it writes the colours of a path it paints, and the
// images it shows for placed and raster art.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <stb_image_write.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "host/ArtGeometry.h"
#include "host/ArtworkModel.h"
#include "host/DocumentIO.h"
#include "host/PathStyleModel.h"
#include "host/PlacedFiles.h"

namespace {

using qmhost::artwork;

HostColor rgb(float red, float green, float blue)
{
    HostColor color = {ColorKind::RGB, {}};
    color.content.rgb = {red, green, blue};
    return color;
}

HostColor gray(float value)
{
    HostColor color = {ColorKind::Gray, {}};
    color.content.gray = {value};
    return color;
}

// The fill attribute of the one path the export shows.
std::string exportedFill(const HostColor& color)
{
    uint32_t document = artwork().newDocument("SVG");
    uint32_t layer = artwork().newLayer(document, "Layer 1");
    uint32_t path = artwork().newPath(artwork().findLayer(layer)->groupArt,
                                      {qmhost::Segment{{0, 0}, {0, 0}, {0, 0}, true},
                                       qmhost::Segment{{10, 10}, {10, 10}, {10, 10}, true}},
                                      false);
    HostPathStyle style = qmhost::defaultPathStyle();
    style.fillPaint = true;
    style.fill.color = color;
    qmhost::setPathStyleOf(path, style);
    std::string svg = qmhost::documentToSvg(document);
    size_t start = svg.find(" fill=\"");
    if (start == std::string::npos) return "no fill in " + svg;
    start += 7;
    return svg.substr(start, svg.find('"', start) - start);
}

TEST(DocumentIOTest, SvgChannelsOutsideTheUnitRangeSaturate)
{
    constexpr float kHuge = std::numeric_limits<float>::max();
    struct Case {
        const char* what;
        HostColor color;
        const char* fill;
    } cases[] = {
        {"in range, rounded", rgb(1, 0.5f, 0), "rgb(255,128,0)"},
        {"a little out of range", rgb(1.5f, -0.2f, 0.2f), "rgb(255,0,51)"},
        {"beyond any integer", rgb(kHuge, -kHuge, 1e30f), "rgb(255,0,255)"},
        {"not a number", rgb(std::nanf(""), 0, 1), "rgb(0,0,255)"},
        {"infinite", rgb(INFINITY, -INFINITY, 0), "rgb(255,0,0)"},
        {"a gray drawn as 1 - gray", gray(-kHuge), "rgb(255,255,255)"},
    };
    for (const Case& c : cases) EXPECT_EQ(exportedFill(c.color), c.fill) << c.what;
}

// One <image> of an export: where its top left and bottom right corners land in document coordinates
// (inside the export's flip of the page), and its pixels as PNG decodes them.
struct ExportedImage {
    RealPoint topLeft = {0, 0};
    RealPoint bottomRight = {0, 0};
    int width = 0, height = 0, channels = 0;
    std::vector<uint8_t> pixels;
};

std::string attribute(const std::string& element, const std::string& name)
{
    size_t start = element.find(" " + name + "=\"");
    if (start == std::string::npos) return "";
    start += name.size() + 3;
    return element.substr(start, element.find('"', start) - start);
}

std::string fromBase64(const std::string& text)
{
    static const std::string digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string bytes;
    uint32_t group = 0;
    int bits = 0;
    for (char digit : text) {
        size_t value = digits.find(digit);
        if (value == std::string::npos) break;
        group = group << 6 | static_cast<uint32_t>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes += static_cast<char>((group >> bits) & 0xFF);
        }
    }
    return bytes;
}

std::vector<ExportedImage> exportedImages(const std::string& svg)
{
    constexpr char kPngData[] = "data:image/png;base64,";
    std::vector<ExportedImage> images;
    for (size_t start = svg.find("<image "); start != std::string::npos; start = svg.find("<image ", start + 1)) {
        std::string element = svg.substr(start, svg.find("/>", start) - start);
        ExportedImage image;
        float width = std::stof(attribute(element, "width"));
        float height = std::stof(attribute(element, "height"));
        RealMatrix m = {};
        EXPECT_EQ(std::sscanf(attribute(element, "transform").c_str(), "matrix(%f %f %f %f %f %f)", &m.a, &m.b, &m.c,
                              &m.d, &m.tx, &m.ty),
                  6)
            << element.substr(0, 200);
        image.topLeft = qmhost::transformPoint(m, RealPoint{0, 0});
        image.bottomRight = qmhost::transformPoint(m, RealPoint{width, height});
        std::string href = attribute(element, "href");
        EXPECT_EQ(href.compare(0, sizeof kPngData - 1, kPngData), 0) << href.substr(0, 40);
        std::string png = fromBase64(href.substr(sizeof kPngData - 1));
        stbi_uc* decoded = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(png.data()),
                                                 static_cast<int>(png.size()), &image.width, &image.height,
                                                 &image.channels, 0);
        EXPECT_NE(decoded, nullptr) << "not a PNG";
        if (decoded) {
            image.pixels.assign(decoded, decoded + image.width * image.height * image.channels);
            stbi_image_free(decoded);
        }
        images.push_back(image);
    }
    return images;
}

struct RasterCase {
    const char* what;
    ColorType type;
    std::vector<uint8_t> pixels;  // 2 × 1, as the host keeps them: alpha first
    int channels;                 // as PNG decodes them
    std::vector<uint8_t> decoded;
};

TEST(DocumentIOTest, SvgShowsRasterArtAsAnImageOfItsPixelsOverItsBounds)
{
    const RasterCase cases[] = {
        {"RGB", ColorType::Rgb, {10, 20, 30, 40, 50, 60}, 3, {10, 20, 30, 40, 50, 60}},
        {"RGB with alpha", ColorType::Argb, {255, 10, 20, 30, 128, 40, 50, 60}, 4, {10, 20, 30, 255, 40, 50, 60, 128}},
        {"gray", ColorType::Grayscale, {0, 200}, 1, {0, 200}},
        {"gray with alpha", ColorType::Agrayscale, {7, 100, 255, 200}, 2, {100, 7, 200, 255}},
        {"CMYK as the light its inks leave", ColorType::Cmyk, {255, 0, 0, 0, 0, 0, 0, 255}, 3, {0, 255, 255, 0, 0, 0}},
        {"CMYK with alpha", ColorType::Acmyk, {9, 0, 255, 0, 0, 99, 0, 0, 0, 0}, 4,
         {255, 0, 255, 9, 255, 255, 255, 99}},
        {"one bit a pixel, a set bit white", ColorType::Bitmap, {0x40}, 1, {0, 255}},
    };
    // Scaled, turned a quarter and moved, so that a wrong order of the maps lands elsewhere.
    const RealMatrix matrix = {0, 2, -2, 0, 100, 50};
    for (const RasterCase& rasterCase : cases) {
        SCOPED_TRACE(rasterCase.what);
        uint32_t document = artwork().newDocument("SVG");
        uint32_t layer = artwork().findLayer(artwork().newLayer(document, "Layer 1"))->groupArt;
        uint32_t raster = artwork().newArt(layer, kRasterArt);
        qmhost::Art* art = artwork().findArt(raster);
        art->placed.box = RealRect{0, 1, 2, 0};
        art->placed.matrix = matrix;
        art->segments = qmhost::contentOutline(art->placed);
        art->closed = true;
        art->raster = qmhost::RasterImage{2, 1, rasterCase.type, rasterCase.pixels};

        std::vector<ExportedImage> images = exportedImages(qmhost::documentToSvg(document));
        ASSERT_EQ(images.size(), 1u);
        // The first row at the content's top, the box filled, all under the matrix: the box's top left
        // (0, 1) goes to (98, 50), its bottom right (2, 0) to (100, 54).
        EXPECT_NEAR(images[0].topLeft.x, 98, 1e-4);
        EXPECT_NEAR(images[0].topLeft.y, 50, 1e-4);
        EXPECT_NEAR(images[0].bottomRight.x, 100, 1e-4);
        EXPECT_NEAR(images[0].bottomRight.y, 54, 1e-4);
        EXPECT_EQ(images[0].width, 2);
        EXPECT_EQ(images[0].height, 1);
        EXPECT_EQ(images[0].channels, rasterCase.channels);
        EXPECT_EQ(images[0].pixels, rasterCase.decoded);
        artwork().closeDocument(document);
    }
}

TEST(DocumentIOTest, RasterArtKeepsItsPixelLayoutAndWhatTheRasterSuiteWasToldOfIt)
{
    uint32_t document = artwork().newDocument("Layout");
    uint32_t layer = artwork().findLayer(artwork().newLayer(document, "Layer 1"))->groupArt;
    qmhost::Art* padded = artwork().findArt(artwork().newArt(layer, kRasterArt));
    padded->raster = qmhost::RasterImage{2, 1, ColorType::Rgb, {1, 2, 3, 0, 4, 5, 6, 0, 9}, 4, 9};
    padded->rasterFrame = qmhost::RasterFrame{0x2, -3, 7, 1};
    qmhost::Art* empty = artwork().findArt(artwork().newArt(layer, kRasterArt));
    empty->raster.width = 5;
    empty->raster.height = 6;
    empty->rasterFrame = qmhost::RasterFrame{0, 1, 2, 7};

    uint32_t copy = artwork().newDocument("Copy");
    ASSERT_TRUE(qmhost::documentFromJson(copy, qmhost::documentToJson(document)));
    const uint32_t copyLayer = artwork().findLayer(artwork().findDocument(copy)->layers[0])->groupArt;
    const qmhost::ArtChildren& art = artwork().findArt(copyLayer)->children;
    ASSERT_EQ(art.size(), 2u);
    for (size_t index = 0; index < art.size(); ++index) {
        const qmhost::Art* original = index == 0 ? empty : padded;
        const qmhost::Art* read = artwork().findArt(art[index]);
        EXPECT_EQ(read->raster.width, original->raster.width);
        EXPECT_EQ(read->raster.height, original->raster.height);
        EXPECT_EQ(read->raster.pixels, original->raster.pixels);
        EXPECT_EQ(read->raster.pixelBytes, original->raster.pixelBytes);
        EXPECT_EQ(read->raster.rowBytes, original->raster.rowBytes);
        EXPECT_EQ(read->rasterFrame.flags, original->rasterFrame.flags);
        EXPECT_EQ(read->rasterFrame.left, original->rasterFrame.left);
        EXPECT_EQ(read->rasterFrame.top, original->rasterFrame.top);
        EXPECT_EQ(read->rasterFrame.colorSpace, original->rasterFrame.colorSpace);
    }
    artwork().closeDocument(copy);
    artwork().closeDocument(document);
}

TEST(DocumentIOTest, SvgShowsALinkedImageFromItsFileAndNoImageForWhatHasNoPixels)
{
    char folder[] = "/tmp/qm-svg-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string png = std::string(folder) + "/image.png";
    const uint8_t pixels[] = {255, 0, 0, 255, 0, 0, 255, 128, 0, 255, 0, 255, 10, 20, 30, 40};
    ASSERT_TRUE(stbi_write_png(png.c_str(), 2, 2, 4, pixels, 8));
    const std::string eps = std::string(folder) + "/art.eps";
    ASSERT_TRUE(qmhost::writeTextFile(eps, "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 10 10\n%%EndComments\n"));

    uint32_t document = artwork().newDocument("SVG");
    uint32_t layer = artwork().findLayer(artwork().newLayer(document, "Layer 1"))->groupArt;
    uint32_t linked = qmhost::newPlacedArt(layer, {png, kImagePlacedType, {0, 2, 2, 0}, {3, 0, 0, 3, 10, 20}});
    qmhost::newPlacedArt(layer, {eps, kEPSPlacedType, {0, 10, 10, 0}, {1, 0, 0, 1, 0, 0}});
    uint32_t hidden = qmhost::newPlacedArt(layer, {png, kImagePlacedType, {0, 2, 2, 0}, {1, 0, 0, 1, 0, 0}});
    artwork().setAttributes(hidden, kArtHidden, kArtHidden);

    std::vector<ExportedImage> images = exportedImages(qmhost::documentToSvg(document));
    ASSERT_EQ(images.size(), 1u) << "only the visible image shows";
    RealRect bounds = {};
    ASSERT_TRUE(artwork().bounds(linked, nullptr, 0, &bounds));
    EXPECT_EQ(bounds.top, 26) << "2 points high, 3 times, above 20";
    EXPECT_EQ(images[0].topLeft.x, bounds.left);
    EXPECT_EQ(images[0].topLeft.y, bounds.top);
    EXPECT_EQ(images[0].bottomRight.x, bounds.right);
    EXPECT_EQ(images[0].bottomRight.y, bounds.bottom);
    EXPECT_EQ(images[0].channels, 4);
    EXPECT_EQ(images[0].pixels, std::vector<uint8_t>(std::begin(pixels), std::end(pixels)));

    // Its file gone, linked art has nothing to show.
    ASSERT_EQ(unlink(png.c_str()), 0);
    EXPECT_TRUE(exportedImages(qmhost::documentToSvg(document)).empty());
    unlink(eps.c_str());
    rmdir(folder);
}

}  // namespace
