// The stand-in host's SVG export on its own: how it writes the colours of a path it paints, the
// gradients it paints with, and the images it shows for placed and raster art.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <stb_image_write.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "host/ArtGeometry.h"
#include "host/ArtworkModel.h"
#include "host/DocumentIO.h"
#include "host/GradientModel.h"
#include "host/Host.h"
#include "host/HostHandles.h"
#include "host/PathStyleModel.h"
#include "host/PlacedFiles.h"
#include "sdk/AIGradient.h"

namespace {

using qmhost::artwork;

// Channels are stored as given, without clamping, because the tests pass values outside 0 to 1,
// infinities and NaN to see what the export makes of them.
HostColor rgb(float red, float green, float blue)
{
    HostColor color = {ColorKind::RGB, {}};
    color.content.rgb = {red, green, blue};
    return color;
}

// Gray counts ink, not light: 0 is white and 1 is black, so the export writes 1 - value on each
// channel.
HostColor gray(float value)
{
    HostColor color = {ColorKind::Gray, {}};
    color.content.gray = {value};
    return color;
}

// The fill attribute of the one path the export shows.
std::string exportedFill(const HostColor& color)
{
    // Each call makes a new document with a single path, so the first fill attribute found in the
    // export is that path's.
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
    // The leading space keeps out longer attribute names that merely end in fill. The 7 added
    // below is the length of this search text, which leaves start on the first character of the
    // value.
    size_t start = svg.find(" fill=\"");
    // A text that can equal no colour makes the comparison fail and prints the whole export with
    // it.
    if (start == std::string::npos) return "no fill in " + svg;
    start += 7;
    return svg.substr(start, svg.find('"', start) - start);
}

// Each channel is scaled to 255, rounded and held to 0..255: 0.5 gives 127.5 and so 128, 0.2 gives
// 51, 1.5 stops at 255 and NaN counts as 0. The limit has to come before the conversion to an
// integer, since converting a float that the integer type cannot hold is undefined in C++. For the
// gray, 1 - (-kHuge) is hugely positive and ends as white.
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
    // The corners are kept apart instead of as a sorted rectangle, so that a flipped or turned
    // image shows in the comparison.
    RealPoint topLeft = {0, 0};
    RealPoint bottomRight = {0, 0};
    int width = 0, height = 0, channels = 0;
    // Rows run from the top, with width × height × channels bytes in all and the channels of each
    // pixel side by side.
    std::vector<uint8_t> pixels;
};

// Gives the text between the quotes, or an empty string when the element lacks the attribute; an
// attribute with an empty value looks the same. The space before the name keeps a search for x1
// from matching inside a longer name.
std::string attribute(const std::string& element, const std::string& name)
{
    size_t start = element.find(" " + name + "=\"");
    if (start == std::string::npos) return "";
    // Skips the space, the name, the equals sign and the opening quote: for width that is 5 + 3 =
    // 8 characters.
    start += name.size() + 3;
    return element.substr(start, element.find('"', start) - start);
}

// Each digit adds 6 bits at the low end of group, and a byte is taken from the top of the pending
// bits as soon as there are 8. For "TWFu", T and W (19 and 22) make 12 bits, whose upper 8 are 77,
// the letter M; the 4 left over begin the next byte.
std::string fromBase64(const std::string& text)
{
    static const std::string digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string bytes;
    uint32_t group = 0;
    int bits = 0;
    for (char digit : text) {
        size_t value = digits.find(digit);
        // The padding sign = is not among the digits, so it ends the loop. Fewer than 8 bits are
        // pending then, and they are dropped: "TQ==" gives the one byte M.
        if (value == std::string::npos) break;
        group = group << 6 | static_cast<uint32_t>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            // Bits already used stay in group above the pending ones, so the mask is needed to cut
            // them off. Their overflow out of the 32 bits does no harm, as group is unsigned.
            bytes += static_cast<char>((group >> bits) & 0xFF);
        }
    }
    return bytes;
}

// Reads each image element back into pixels and corners, in the order of the export. A broken
// transform, link or PNG fails the running test through EXPECT, but the image is still added, so
// callers can check the count separately.
std::vector<ExportedImage> exportedImages(const std::string& svg)
{
    constexpr char kPngData[] = "data:image/png;base64,";
    std::vector<ExportedImage> images;
    for (size_t start = svg.find("<image "); start != std::string::npos; start = svg.find("<image ", start + 1)) {
        // Base64 has the slash among its digits but not the closing angle bracket, so the first
        // "/>" after the start cannot lie inside the image data.
        std::string element = svg.substr(start, svg.find("/>", start) - start);
        ExportedImage image;
        // std::stof throws on an empty text, so an image without a width or height ends the test
        // instead of counting as 0.
        float width = std::stof(attribute(element, "width"));
        float height = std::stof(attribute(element, "height"));
        RealMatrix m = {};
        EXPECT_EQ(std::sscanf(attribute(element, "transform").c_str(), "matrix(%f %f %f %f %f %f)", &m.a, &m.b, &m.c,
                              &m.d, &m.tx, &m.ty),
                  6)
            << element.substr(0, 200);
        // SVG draws an image from (0, 0) to (width, height) with y running down its rows. Mapping
        // both corners checks size and transform together, however the export divides the scale
        // between them.
        image.topLeft = qmhost::transformPoint(m, RealPoint{0, 0});
        image.bottomRight = qmhost::transformPoint(m, RealPoint{width, height});
        std::string href = attribute(element, "href");
        // sizeof counts the terminating null of kPngData, hence the - 1 here and where the prefix
        // is cut off.
        EXPECT_EQ(href.compare(0, sizeof kPngData - 1, kPngData), 0) << href.substr(0, 40);
        std::string png = fromBase64(href.substr(sizeof kPngData - 1));
        // The last argument, 0, asks for as many channels as the file has, so image.channels tells
        // whether the PNG was written as gray or RGB, with or without alpha. The samples come as 8
        // bits each, even from a PNG with one bit a pixel.
        stbi_uc* decoded = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(png.data()),
                                                 static_cast<int>(png.size()), &image.width, &image.height,
                                                 &image.channels, 0);
        EXPECT_NE(decoded, nullptr) << "not a PNG";
        if (decoded) {
            // The decoded buffer belongs to stb, so its bytes are copied before it is freed. When
            // decoding fails the pixels stay empty.
            image.pixels.assign(decoded, decoded + image.width * image.height * image.channels);
            stbi_image_free(decoded);
        }
        images.push_back(image);
    }
    return images;
}

// Gradient paints. Each case makes a document of its own, with one path painted as given.
HostColor gradientPaint(uint32_t gradient, RealPoint origin, float angle, float length, RealMatrix matrix,
                        float highlightAngle = 0, float highlightLength = 0)
{
    // The gradient is named by its host id, stored as a signed 32-bit number. The initializer
    // below goes by position, so its order has to follow the fields of the struct.
    HostColor color = {ColorKind::Gradient, {}};
    color.content.gradient = {static_cast<int32_t>(gradient), origin, angle,          length,
                              matrix,                         highlightAngle, highlightLength};
    return color;
}

const RealMatrix kIdentity = {1, 0, 0, 1, 0, 0};

uint32_t newSvgDocument() { return artwork().newDocument("SVG"); }

// Every call adds a layer of its own holding one closed triangle, so a document can take several
// paints. Without a stroke the path is only filled.
void addPaintedPath(uint32_t document, const HostColor& fill, const HostColor* stroke = nullptr)
{
    uint32_t layer = artwork().findLayer(artwork().newLayer(document, "Layer 1"))->groupArt;
    uint32_t path = artwork().newPath(layer,
                                      {qmhost::Segment{{0, 0}, {0, 0}, {0, 0}, true},
                                       qmhost::Segment{{10, 10}, {10, 10}, {10, 10}, true},
                                       qmhost::Segment{{10, 0}, {10, 0}, {10, 0}, true}},
                                      true);
    HostPathStyle style = qmhost::defaultPathStyle();
    style.fillPaint = true;
    style.fill.color = fill;
    // Painting is set explicitly both ways, so the outcome does not depend on what the default
    // style says about strokes.
    style.strokePaint = stroke != nullptr;
    if (stroke) style.stroke.color = *stroke;
    qmhost::setPathStyleOf(path, style);
}

// An ASSERT in a helper returns from the helper only. The test is marked as failed but goes on
// after the call.
void setGradientType(uint32_t gradient, int16_t type)
{
    const auto* suite = static_cast<const AIGradientSuite*>(
        qmhost::Host::instance().findSuite(kAIGradientSuite, kAIGradientSuiteVersion));
    ASSERT_NE(suite, nullptr);
    ASSERT_EQ(suite->SetGradientType(qmhost::handleFromId<AIGradientHandle>(gradient), type), kNoErr);
}

// The elements of the export that start with the tag, each up to the end of its opening tag, or (for
// gradients) to its closing tag.
std::vector<std::string> elements(const std::string& svg, const std::string& tag)
{
    std::vector<std::string> found;
    // substr drops the opening bracket of the tag, so "<linearGradient" looks for
    // "</linearGradient>".
    const std::string close = "</" + tag.substr(1) + ">";
    // The space after the tag keeps out elements whose names merely begin the same way.
    for (size_t start = svg.find(tag + " "); start != std::string::npos; start = svg.find(tag + " ", start + 1)) {
        // A gradient's text therefore includes its stops. An element that closes itself has no
        // closing tag to find and ends at its own bracket, which the substr leaves out.
        size_t end = svg.find(close, start);
        if (end == std::string::npos) end = svg.find('>', start);
        found.push_back(svg.substr(start, end - start));
    }
    return found;
}

// Angles are in degrees, counterclockwise with y up. The highlight's length is a fraction of the
// radius, while the gradient's own length is in the path's units.
struct GradientGeometryCase {
    const char* what;
    int16_t type;
    float angle;
    float length;
    float highlightAngle;
    float highlightLength;
    const char* element;
    // Only the attributes named here are compared, so each case lists those its kind of gradient
    // has.
    std::vector<std::pair<const char*, float>> geometry;
};

// The end of a linear gradient is the origin plus length times (cos, sin) of the angle: at 225
// degrees and 10√2 that adds (-10, -10) to (10, 20), which gives (0, 10). For a radial one the
// length is the radius, and the highlight lies 0.5 × 50 = 25 from the centre at its own angle, so
// 90 degrees puts it at (10, 45).
TEST(DocumentIOTest, SvgGradientRunsAlongTheFillsVectorInItsPathsCoordinatesUnderItsMatrix)
{
    constexpr RealPoint kOrigin = {10, 20};
    const GradientGeometryCase cases[] = {
        {"linear, to the right", kLinearGradient, 0, 50, 0, 0, "<linearGradient",
         {{"x1", 10}, {"y1", 20}, {"x2", 60}, {"y2", 20}}},
        {"linear, counterclockwise with the page's y up", kLinearGradient, 90, 50, 0, 0, "<linearGradient",
         {{"x1", 10}, {"y1", 20}, {"x2", 10}, {"y2", 70}}},
        {"linear, down to the left", kLinearGradient, 225, 10 * std::sqrt(2.0f), 0, 0, "<linearGradient",
         {{"x1", 10}, {"y1", 20}, {"x2", 0}, {"y2", 10}}},
        {"radial, brightest halfway up its radius", kRadialGradient, 30, 50, 90, 0.5f, "<radialGradient",
         {{"cx", 10}, {"cy", 20}, {"r", 50}, {"fx", 10}, {"fy", 45}}},
        {"radial, brightest at its centre", kRadialGradient, 0, 40, 45, 0, "<radialGradient",
         {{"cx", 10}, {"cy", 20}, {"r", 40}, {"fx", 10}, {"fy", 20}}},
    };
    for (const GradientGeometryCase& c : cases) {
        SCOPED_TRACE(c.what);
        uint32_t document = newSvgDocument();
        uint32_t gradient = qmhost::newGradient(document);
        setGradientType(gradient, c.type);
        // The matrix must reach the export as gradientTransform alone. Applied to the points as
        // well it would count twice: the first case expects x2 to be 60, not 2 × 60 + 5 = 125.
        addPaintedPath(document, gradientPaint(gradient, kOrigin, c.angle, c.length, {2, 0, 0, 2, 5, 6},
                                               c.highlightAngle, c.highlightLength));
        std::string svg = qmhost::documentToSvg(document);
        std::vector<std::string> gradients = elements(svg, c.element);
        ASSERT_EQ(gradients.size(), 1u) << svg;
        const std::string& element = gradients[0];
        for (const auto& [name, value] : c.geometry) {
            std::string text = attribute(element, name);
            // Checked before the conversion, because std::stof would throw on a missing attribute.
            ASSERT_FALSE(text.empty()) << name << " in " << element;
            EXPECT_NEAR(std::stof(text), value, 1e-4) << name;
        }
        EXPECT_EQ(attribute(element, "gradientUnits"), "userSpaceOnUse");
        EXPECT_EQ(attribute(element, "gradientTransform"), "matrix(2 0 0 2 5 6)");
        // find gives npos, the largest value, when there are no definitions, so a missing <defs>
        // fails here too.
        EXPECT_LT(svg.find("<defs>"), svg.find("<g ")) << "defined before the art";
        EXPECT_EQ(attribute(elements(svg, "<path")[0], "fill"), "url(#" + attribute(element, "id") + ")");
        artwork().closeDocument(document);
    }
}

// Ramp point and midpoint are percentages, opacity runs from 0 to 1. The midpoint is measured from
// this stop towards the next and marks where the two are mixed evenly. The arguments come in
// another order than the fields are set, which is easy to miss among floats.
AIGradientStop stopOf(HostColor color, float rampPoint, float midPoint, float opacity)
{
    AIGradientStop stop{};
    stop.midPoint = midPoint;
    stop.rampPoint = rampPoint;
    stop.color = color;
    stop.opacity = opacity;
    return stop;
}

// Amounts of ink from 0 to 1, so more of them means less light in the exported RGB.
HostColor cmyk(float cyan, float magenta, float yellow, float black)
{
    HostColor color = {ColorKind::CMYK, {}};
    color.content.cmyk = {cyan, magenta, yellow, black};
    return color;
}

// SVG has no midpoints, so one away from 50 needs an extra stop. From 30 to 100 with a midpoint of
// 25 it falls at 30 + 0.25 × 70 = 47.5, written 0.475, and red and cyan average to 128 on each
// channel. Its opacity is (0.25 + 1) / 2 = 0.625, which shows that the 1.5 is limited to 1 before
// mixing; otherwise it would be 0.875. The first stop's midpoint of 50 adds nothing.
TEST(DocumentIOTest, SvgGradientStopsCarryTheirColourRampPointAndOpacityAndBendAtTheirMidpoint)
{
    uint32_t document = newSvgDocument();
    uint32_t gradient = qmhost::newGradient(document);
    ASSERT_TRUE(qmhost::setGradientStops(gradient, {stopOf(gray(0.25f), 0, 50, 1), stopOf(rgb(1, 0, 0), 30, 25, 0.25f),
                                                    stopOf(cmyk(1, 0, 0, 0), 100, 50, 1.5f)}));
    addPaintedPath(document, gradientPaint(gradient, {0, 0}, 0, 100, kIdentity));
    std::string svg = qmhost::documentToSvg(document);

    struct Stop {
        std::string offset, color, opacity;
        bool operator==(const Stop& other) const
        {
            return offset == other.offset && color == other.color && opacity == other.opacity;
        }
    };
    std::vector<Stop> stops;
    for (const std::string& stop : elements(svg, "<stop"))
        stops.push_back({attribute(stop, "offset"), attribute(stop, "stop-color"), attribute(stop, "stop-opacity")});
    const std::vector<Stop> expected = {
        {"0", "rgb(191,191,191)", "1"},      // gray 0.25 leaves three quarters of the light
        {"0.3", "rgb(255,0,0)", "0.25"},     //
        {"0.475", "rgb(128,128,128)", "0.625"},  // a quarter of the way to the next, the two even
        {"1", "rgb(0,255,255)", "1"},        // cyan ink; an opacity beyond 1 is opaque
    };
    // An ASSERT, because the loop below indexes both lists by the expected size.
    ASSERT_EQ(stops.size(), expected.size()) << svg;
    for (size_t index = 0; index < expected.size(); ++index) {
        EXPECT_EQ(stops[index].offset, expected[index].offset) << "stop " << index;
        EXPECT_EQ(stops[index].color, expected[index].color) << "stop " << index;
        EXPECT_EQ(stops[index].opacity, expected[index].opacity) << "stop " << index;
    }
    artwork().closeDocument(document);
}

// Each case spoils one thing in a paint that could otherwise be drawn, so any single one of them
// has to be enough for the gray fallback.
TEST(DocumentIOTest, SvgGradientThatCannotBeDrawnPaintsGrayAndDefinesNothing)
{
    constexpr float kInfinite = std::numeric_limits<float>::infinity();
    // The first case holds only as long as the host has not given this id to a gradient.
    constexpr uint32_t kNeverMade = 0x7654321;
    struct Case {
        const char* what;
        bool known;
        RealPoint origin;
        float length;
        RealMatrix matrix;
    } cases[] = {
        {"a gradient the host never made", false, {0, 0}, 10, kIdentity},
        {"an origin not a number", true, {std::nanf(""), 0}, 10, kIdentity},
        {"an infinite length", true, {0, 0}, kInfinite, kIdentity},
        {"a matrix that is not finite", true, {0, 0}, 10, {1, 0, 0, 1, kInfinite, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        uint32_t document = newSvgDocument();
        uint32_t gradient = c.known ? qmhost::newGradient(document) : kNeverMade;
        addPaintedPath(document, gradientPaint(gradient, c.origin, 0, c.length, c.matrix));
        std::string svg = qmhost::documentToSvg(document);
        EXPECT_EQ(attribute(elements(svg, "<path")[0], "fill"), "gray");
        // The paint has to be judged before its definition is written, or an unused <defs> would
        // remain in the file.
        EXPECT_EQ(svg.find("<defs>"), std::string::npos) << svg;
        artwork().closeDocument(document);
    }
}

// There are three paints of one gradient, and the first path's fill equals the second's. Even so
// three definitions are expected, since each carries the geometry of its paint and equal ones are
// not shared.
TEST(DocumentIOTest, SvgGivesEachGradientPaintADefinitionOfItsOwn)
{
    uint32_t document = newSvgDocument();
    uint32_t gradient = qmhost::newGradient(document);
    HostColor across = gradientPaint(gradient, {0, 0}, 0, 10, kIdentity);
    HostColor up = gradientPaint(gradient, {0, 0}, 90, 10, kIdentity);
    addPaintedPath(document, across, &up);
    addPaintedPath(document, across);
    std::string svg = qmhost::documentToSvg(document);

    std::vector<std::string> ids;
    for (const std::string& element : elements(svg, "<linearGradient")) ids.push_back(attribute(element, "id"));
    ASSERT_EQ(ids.size(), 3u) << svg;
    EXPECT_NE(ids[0], ids[1]);
    EXPECT_NE(ids[1], ids[2]);
    EXPECT_NE(ids[0], ids[2]);
    std::vector<std::string> paints;
    for (const std::string& path : elements(svg, "<path")) {
        paints.push_back(attribute(path, "fill"));
        // Any stroke value is collected, even "none", so the comparison below also requires the
        // second path, which has no stroke, to leave the attribute out.
        if (!attribute(path, "stroke").empty()) paints.push_back(attribute(path, "stroke"));
    }
    std::vector<std::string> references;
    for (const std::string& id : ids) references.push_back("url(#" + id + ")");
    // Sorting both lists leaves the order of the definitions free. As the ids are distinct, equal
    // lists mean that each definition is used exactly once.
    std::sort(paints.begin(), paints.end());
    std::sort(references.begin(), references.end());
    EXPECT_EQ(paints, references) << "each path's fill and stroke name one definition each";
    artwork().closeDocument(document);
}

// One color type with the bytes that go into the art and the bytes expected back from the PNG.
struct RasterCase {
    const char* what;
    ColorType type;
    std::vector<uint8_t> pixels;  // 2 × 1, as the host keeps them: alpha first
    int channels;                 // as PNG decodes them
    std::vector<uint8_t> decoded;
};

// PNG puts alpha last, so {255, 10, 20, 30} comes back as {10, 20, 30, 255}. It has no CMYK, so
// inks become light: full cyan {255, 0, 0, 0} gives {0, 255, 255}, and full black gives {0, 0, 0}.
// In the bitmap 0x40 is 01000000 in binary: the leftmost pixel is the highest bit, here clear and
// so black, and the next is white.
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
        // The order is left, top, right, bottom. The top, 1, is above the bottom, 0, because y
        // runs up in the document.
        art->placed.box = RealRect{0, 1, 2, 0};
        // This matrix takes (x, y) to (100 - 2y, 50 + 2x).
        art->placed.matrix = matrix;
        // The outline is computed from the box and the matrix, so both have to be set before it.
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

// Writes a document to JSON, reads it into a second one and compares the raster fields of both.
TEST(DocumentIOTest, RasterArtKeepsItsPixelLayoutAndWhatTheRasterSuiteWasToldOfIt)
{
    uint32_t document = artwork().newDocument("Layout");
    uint32_t layer = artwork().findLayer(artwork().newLayer(document, "Layer 1"))->groupArt;
    qmhost::Art* padded = artwork().findArt(artwork().newArt(layer, kRasterArt));
    // Two pixels of 4 bytes, three channels and one of padding, make 8, and one more byte at the
    // end makes the row 9 long. A reader that assumed tight RGB would expect 6.
    padded->raster = qmhost::RasterImage{2, 1, ColorType::Rgb, {1, 2, 3, 0, 4, 5, 6, 0, 9}, 4, 9};
    // The four values differ and one is negative, so fields stored in each other's place or
    // without their sign would show.
    padded->rasterFrame = qmhost::RasterFrame{0x2, -3, 7, 1};
    // padded is still read after this and after the second document is filled, so the test relies
    // on pointers from findArt staying valid while more art is made.
    qmhost::Art* empty = artwork().findArt(artwork().newArt(layer, kRasterArt));
    // A size without any pixel bytes must survive as well, instead of being worked out from the
    // data.
    empty->raster.width = 5;
    empty->raster.height = 6;
    empty->rasterFrame = qmhost::RasterFrame{0, 1, 2, 7};

    uint32_t copy = artwork().newDocument("Copy");
    ASSERT_TRUE(qmhost::documentFromJson(copy, qmhost::documentToJson(document)));
    const uint32_t copyLayer = artwork().findLayer(artwork().findDocument(copy)->layers[0])->groupArt;
    const qmhost::ArtChildren& art = artwork().findArt(copyLayer)->children;
    ASSERT_EQ(art.size(), 2u);
    for (size_t index = 0; index < art.size(); ++index) {
        // Art made later comes first among the children, so empty is at index 0 although padded
        // was made before it.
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
    // mkdtemp replaces the X's in place, so this has to be a writable array and not a pointer to a
    // literal.
    char folder[] = "/tmp/qm-svg-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string png = std::string(folder) + "/image.png";
    const uint8_t pixels[] = {255, 0, 0, 255, 0, 0, 255, 128, 0, 255, 0, 255, 10, 20, 30, 40};
    // The last argument is the length of a row in bytes: 2 pixels × 4 channels.
    ASSERT_TRUE(stbi_write_png(png.c_str(), 2, 2, 4, pixels, 8));
    const std::string eps = std::string(folder) + "/art.eps";
    // A header with a bounding box and no drawing: art placed from it has an extent but no pixels
    // to show.
    ASSERT_TRUE(qmhost::writeTextFile(eps, "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 10 10\n%%EndComments\n"));

    uint32_t document = artwork().newDocument("SVG");
    uint32_t layer = artwork().findLayer(artwork().newLayer(document, "Layer 1"))->groupArt;
    // The box is 2 by 2, and the matrix scales it by 3 and moves it by (10, 20), so it covers 10
    // to 16 across and 20 to 26 upwards.
    uint32_t linked = qmhost::newPlacedArt(layer, {png, kImagePlacedType, {0, 2, 2, 0}, {3, 0, 0, 3, 10, 20}});
    qmhost::newPlacedArt(layer, {eps, kEPSPlacedType, {0, 10, 10, 0}, {1, 0, 0, 1, 0, 0}});
    // It uses the same file as the visible art, so only the hidden attribute can keep it out of
    // the export.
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
    // The colours come back unchanged even where alpha is 40 or 128, so they are not multiplied by
    // alpha on the way.
    EXPECT_EQ(images[0].pixels, std::vector<uint8_t>(std::begin(pixels), std::end(pixels)));

    // Its file gone, linked art has nothing to show.
    ASSERT_EQ(unlink(png.c_str()), 0);
    // The same document showed the image a moment ago. The export has to read the file each time,
    // not keep its pixels from before.
    EXPECT_TRUE(exportedImages(qmhost::documentToSvg(document)).empty());
    // rmdir removes only an empty folder, so the EPS file has to go first.
    unlink(eps.c_str());
    rmdir(folder);
}

}  // namespace

namespace {

// A damaged file's whole numbers: a real, or one its field cannot hold, whose cast into the field
// would be undefined, refuses the file as a number of the wrong type does.
TEST(DocumentIOTest, AFileWhoseWholeNumbersDoNotFitTheirFieldsDoesNotOpen)
{
    uint32_t document = artwork().newDocument("Numbers");
    uint32_t layer = artwork().findLayer(artwork().newLayer(document, "Layer 1"))->groupArt;
    // The path gives the layer a first child, which the cases on /layers/0/children/0 need.
    artwork().newArt(layer, kPathArt);
    const nlohmann::json written = nlohmann::json::parse(qmhost::documentToJson(document));
    // The values sit at the edges of the fields: 4294967296 is 2^32 and would wrap to 0 in 32
    // bits, 70000 is too large for 16 bits, -32768 and 65535 are the last that a signed and an
    // unsigned 16-bit field hold, and -2147483649 is one below the signed 32-bit range. 2.5 is
    // refused instead of being cut to 2.
    struct Case {
        const char* field;
        nlohmann::json value;
        bool opens;
    } cases[] = {
        {"/units", 7, true},
        {"/units", 1e30, false},
        {"/units", 2.5, false},
        {"/units", 4294967296LL, false},
        {"/colorModel", 70000, false},
        {"/colorModel", -32768, true},
        {"/layers/0/layer/color/0", -1, false},
        {"/layers/0/layer/color/0", 65535, true},
        {"/layers/0/children/0/type", 1e300, false},
        {"/layers/0/children/0/attributes", -2147483649LL, false},
    };
    for (const Case& c : cases) {
        // Every case starts from a fresh copy of the good file, so exactly one value is wrong at a
        // time.
        nlohmann::json damaged = written;
        // With a pointer, operator[] creates a missing member instead of failing, so the paths
        // must match what documentToJson writes.
        damaged[nlohmann::json::json_pointer(c.field)] = c.value;
        uint32_t copy = artwork().newDocument("Copy");
        EXPECT_EQ(qmhost::documentFromJson(copy, damaged.dump()), c.opens) << c.field << " = " << c.value.dump();
        artwork().closeDocument(copy);
    }
    artwork().closeDocument(document);
}

}  // namespace
