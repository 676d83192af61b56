// JSON through nlohmann::json; path styles are kept as the bytes of the host's record, so that they
// come back exactly. The SVG's images are PNG written by stb_image_write.
#include "host/DocumentIO.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

#include "host/ArtworkModel.h"
#include "host/GradientModel.h"
#include "host/PathStyleModel.h"
#include "host/PlacedFiles.h"
#include "host/RasterPainting.h"
#include "host/SuiteSupport.h"
#include "host/SymbolModel.h"

namespace qmhost {

namespace {

using nlohmann::json;

constexpr char kFormatTag[] = "quillmorph-document";
constexpr int kFormatVersion = 1;
// JSON has no numbers that are not finite; the format spells them as JavaScript does, in strings.
constexpr char kNotANumber[] = "NaN";
constexpr char kInfinity[] = "Infinity";
constexpr char kNegativeInfinity[] = "-Infinity";

// The bytes of a record as hex text, and back.
template <class Record>
std::string toHex(const Record& record)
{
    static const char digits[] = "0123456789abcdef";
    const auto* bytes = reinterpret_cast<const unsigned char*>(&record);
    std::string text;
    for (size_t index = 0; index < sizeof(Record); ++index) {
        text += digits[bytes[index] >> 4];
        text += digits[bytes[index] & 0xF];
    }
    return text;
}

template <class Record>
bool fromHex(const std::string& text, Record* record)
{
    if (text.size() != 2 * sizeof(Record)) return false;
    auto* bytes = reinterpret_cast<unsigned char*>(record);
    for (size_t index = 0; index < sizeof(Record); ++index) {
        unsigned value = 0;
        if (std::sscanf(text.c_str() + 2 * index, "%2x", &value) != 1) return false;
        bytes[index] = static_cast<unsigned char>(value);
    }
    return true;
}

// A whole number within the field's type. A real, or a number the type cannot hold (whose cast would
// be undefined), marks a damaged file and is refused as a value of the wrong type is.
template <class Integer>
Integer integerFromJson(const json& value)
{
    using Limits = std::numeric_limits<Integer>;
    if (value.is_number_unsigned()) {
        uint64_t number = value.get<uint64_t>();
        if (number <= static_cast<uint64_t>(Limits::max())) return static_cast<Integer>(number);
    } else if (value.is_number_integer()) {
        int64_t number = value.get<int64_t>();
        bool fits = number < 0 ? Limits::is_signed && number >= static_cast<int64_t>(Limits::min())
                               : static_cast<uint64_t>(number) <= static_cast<uint64_t>(Limits::max());
        if (fits) return static_cast<Integer>(number);
    }
    throw json::type_error::create(302, "a whole number within the field's range is expected", &value);
}

json floatToJson(float value)
{
    if (std::isnan(value)) return kNotANumber;
    if (std::isinf(value)) return value > 0 ? kInfinity : kNegativeInfinity;
    return value;
}

// Any other text fails as a number would.
float floatFromJson(const json& value)
{
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        if (text == kNotANumber) return std::numeric_limits<float>::quiet_NaN();
        if (text == kInfinity) return std::numeric_limits<float>::infinity();
        if (text == kNegativeInfinity) return -std::numeric_limits<float>::infinity();
    }
    return value.get<float>();
}

json pointToJson(const RealPoint& point) { return json::array({floatToJson(point.x), floatToJson(point.y)}); }
RealPoint pointFromJson(const json& value) { return RealPoint{floatFromJson(value.at(0)), floatFromJson(value.at(1))}; }

json segmentToJson(const Segment& segment)
{
    return json{{"anchor", pointToJson(segment.anchor)}, {"in", pointToJson(segment.in)},
                {"out", pointToJson(segment.out)},       {"corner", segment.corner},
                {"selection", segment.selection}};
}

Segment segmentFromJson(const json& value)
{
    Segment segment;
    segment.anchor = pointFromJson(value.at("anchor"));
    segment.in = pointFromJson(value.at("in"));
    segment.out = pointFromJson(value.at("out"));
    segment.corner = value.at("corner").get<bool>();
    segment.selection = integerFromJson<int16_t>(value.at("selection"));
    return segment;
}

json layerToJson(const Layer& layer)
{
    return json{{"title", layer.title},
                {"preview", layer.preview},
                {"printed", layer.printed},
                {"selected", layer.selected},
                {"color", json::array({layer.color.red, layer.color.green, layer.color.blue})}};
}

void layerFromJson(const json& value, Layer* layer)
{
    layer->preview = value.at("preview").get<bool>();
    layer->printed = value.at("printed").get<bool>();
    layer->selected = value.at("selected").get<bool>();
    const json& color = value.at("color");
    layer->color = {integerFromJson<uint16_t>(color.at(0)), integerFromJson<uint16_t>(color.at(1)),
                    integerFromJson<uint16_t>(color.at(2))};
}

json rectToJson(const RealRect& rect) { return json::array({rect.left, rect.top, rect.right, rect.bottom}); }
RealRect rectFromJson(const json& value)
{
    return RealRect{value.at(0).get<float>(), value.at(1).get<float>(), value.at(2).get<float>(),
                    value.at(3).get<float>()};
}

json matrixToJson(const RealMatrix& matrix)
{
    return json::array({matrix.a, matrix.b, matrix.c, matrix.d, matrix.tx, matrix.ty});
}
RealMatrix matrixFromJson(const json& value)
{
    return RealMatrix{value.at(0).get<float>(), value.at(1).get<float>(), value.at(2).get<float>(),
                      value.at(3).get<float>(), value.at(4).get<float>(), value.at(5).get<float>()};
}

// What a digit of hex text stands for; 0 for what is none.
int hexDigit(char digit)
{
    if (digit >= '0' && digit <= '9') return digit - '0';
    if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
    if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
    return 0;
}

// What placed and raster art show, and raster art's pixels as hex text.
void contentToJson(const Art& art, json* value)
{
    if (art.type != kPlacedArt && art.type != kRasterArt) return;
    (*value)["placed"] = json{{"file", art.placed.file},
                              {"placedType", art.placed.placedType},
                              {"box", rectToJson(art.placed.box)},
                              {"matrix", matrixToJson(art.placed.matrix)}};
    if (art.type == kRasterArt)
        (*value)["rasterFrame"] = json{{"flags", art.rasterFrame.flags},
                                       {"left", art.rasterFrame.left},
                                       {"top", art.rasterFrame.top},
                                       {"colorSpace", art.rasterFrame.colorSpace},
                                       {"width", art.raster.width},
                                       {"height", art.raster.height}};
    if (art.raster.pixels.empty()) return;
    static const char digits[] = "0123456789abcdef";
    std::string pixels;
    for (uint8_t byte : art.raster.pixels) {
        pixels += digits[byte >> 4];
        pixels += digits[byte & 0xF];
    }
    (*value)["raster"] = json{{"width", art.raster.width},
                              {"height", art.raster.height},
                              {"colorType", static_cast<int32_t>(art.raster.colorType)},
                              {"pixelBytes", art.raster.pixelBytes},
                              {"rowBytes", art.raster.rowBytes},
                              {"pixels", pixels}};
}

void contentFromJson(const json& value, Art* art)
{
    if (value.contains("placed")) {
        const json& placed = value.at("placed");
        art->placed.file = placed.at("file").get<std::string>();
        art->placed.placedType = integerFromJson<int16_t>(placed.at("placedType"));
        art->placed.box = rectFromJson(placed.at("box"));
        art->placed.matrix = matrixFromJson(placed.at("matrix"));
    }
    if (value.contains("rasterFrame")) {
        const json& frame = value.at("rasterFrame");
        art->rasterFrame.flags = integerFromJson<uint32_t>(frame.at("flags"));
        art->rasterFrame.left = integerFromJson<int32_t>(frame.at("left"));
        art->rasterFrame.top = integerFromJson<int32_t>(frame.at("top"));
        art->rasterFrame.colorSpace = integerFromJson<int16_t>(frame.at("colorSpace"));
        art->raster.width = integerFromJson<int32_t>(frame.at("width"));
        art->raster.height = integerFromJson<int32_t>(frame.at("height"));
    }
    if (value.contains("raster")) {
        const json& raster = value.at("raster");
        art->raster.width = integerFromJson<int32_t>(raster.at("width"));
        art->raster.height = integerFromJson<int32_t>(raster.at("height"));
        art->raster.colorType = static_cast<ColorType>(integerFromJson<int32_t>(raster.at("colorType")));
        art->raster.pixelBytes = raster.value("pixelBytes", 0);
        art->raster.rowBytes = raster.value("rowBytes", 0);
        std::string pixels = raster.at("pixels").get<std::string>();
        art->raster.pixels.resize(pixels.size() / 2);
        for (size_t index = 0; index < art->raster.pixels.size(); ++index)
            art->raster.pixels[index] =
                static_cast<uint8_t>(hexDigit(pixels[2 * index]) << 4 | hexDigit(pixels[2 * index + 1]));
    }
}

json artToJsonTree(uint32_t artId)
{
    Art* art = artwork().findArt(artId);
    json value{{"type", art->type},
               {"attributes", art->attributes},
               {"name", json(std::vector<uint16_t>(art->name.begin(), art->name.end()))},
               {"closed", art->closed},
               {"clipped", art->clipped},
               {"textFrameKind", art->textFrameKind},
               {"centerVisible", art->centerVisible},
               {"style", toHex(pathStyleOf(artId))}};
    json segments = json::array();
    for (const Segment& segment : art->segments) segments.push_back(segmentToJson(segment));
    value["segments"] = segments;
    if (Layer* layer = artwork().findLayer(art->layer)) value["layer"] = layerToJson(*layer);
    contentToJson(*art, &value);
    json children = json::array();
    for (uint32_t child : art->children) children.push_back(artToJsonTree(child));
    value["children"] = children;
    return value;
}

void fillArt(uint32_t artId, const json& value)
{
    Art* art = artwork().findArt(artId);
    art->attributes = integerFromJson<int32_t>(value.at("attributes"));
    std::vector<uint16_t> name = value.at("name").get<std::vector<uint16_t>>();
    art->name.assign(name.begin(), name.end());
    art->closed = value.at("closed").get<bool>();
    art->clipped = value.at("clipped").get<bool>();
    art->textFrameKind = integerFromJson<int16_t>(value.at("textFrameKind"));
    art->centerVisible = value.at("centerVisible").get<bool>();
    for (const json& segment : value.at("segments")) art->segments.push_back(segmentFromJson(segment));
    contentFromJson(value, art);
    HostPathStyle style;
    if (fromHex(value.at("style").get<std::string>(), &style)) setPathStyleOf(artId, style);
}

void buildChildren(uint32_t document, uint32_t parentArt, uint32_t parentLayer, const json& children);

// Made on top of the parent's children; a sublayer's group art makes a sublayer.
uint32_t buildArt(uint32_t document, uint32_t parentArt, uint32_t parentLayer, const json& value)
{
    uint32_t made = 0;
    uint32_t layer = 0;
    if (value.contains("layer")) {
        layer = artwork().newLayer(document, value.at("layer").at("title").get<std::string>(), parentLayer);
        if (!layer) return 0;
        layerFromJson(value.at("layer"), artwork().findLayer(layer));
        made = artwork().findLayer(layer)->groupArt;
    } else {
        made = artwork().newArt(parentArt, integerFromJson<int16_t>(value.at("type")));
        if (!made) return 0;
    }
    fillArt(made, value);
    buildChildren(document, made, layer ? layer : parentLayer, value.at("children"));
    return made;
}

// The bottommost first, so that each goes on top of the ones made before it.
void buildChildren(uint32_t document, uint32_t parentArt, uint32_t parentLayer, const json& children)
{
    for (auto child = children.rbegin(); child != children.rend(); ++child)
        buildArt(document, parentArt, parentLayer, *child);
}

json treeToJson(uint32_t document)
{
    json layers = json::array();
    for (uint32_t layer : artwork().findDocument(document)->layers)
        layers.push_back(artToJsonTree(artwork().findLayer(layer)->groupArt));
    return layers;
}

void clearTree(uint32_t document)
{
    std::vector<uint32_t> layers = artwork().findDocument(document)->layers;
    for (uint32_t layer : layers) artwork().deleteLayer(layer);
}

void restoreTree(uint32_t document, const json& layers)
{
    clearTree(document);
    buildChildren(document, 0, 0, layers);
}

// SVG.

std::string number(float value)
{
    std::ostringstream text;
    text << value;
    return text.str();
}

bool isFinite(const RealPoint& point) { return std::isfinite(point.x) && std::isfinite(point.y); }

// The light a process colour gives, in RGB; false for other kinds (patterns, gradients, none).
bool lightOf(const HostColor& color, RGBColorStyle* light)
{
    DisplayColor display{};
    if (!displayColor(color, &display)) return false;
    *light = {static_cast<float>(display.red), static_cast<float>(display.green), static_cast<float>(display.blue)};
    return true;
}

// A value outside 0 to 1 is clamped to it, and one that is not a number is `otherwise`.
float unitValue(float value, float otherwise) { return std::isnan(value) ? otherwise : std::clamp(value, 0.0f, 1.0f); }

std::string svgRgb(const RGBColorStyle& light)
{
    auto channel = [](float value) { return std::to_string(static_cast<int>(unitValue(value, 0) * 255 + 0.5f)); };
    return "rgb(" + channel(light.red) + "," + channel(light.green) + "," + channel(light.blue) + ")";
}

// What has no light of its own to show (a pattern, a gradient that is gone) is drawn gray.
std::string svgColor(const HostColor& color)
{
    RGBColorStyle light{};
    return lightOf(color, &light) ? svgRgb(light) : "gray";
}

// The symbols whose definitions are being written, outermost first: an instance of one of them
// inside its own definition would never end, and is left out.
using SymbolsDrawn = std::vector<uint32_t>;

// What the export collects on its way through the art: the paint servers the paths refer to, and
// the symbols it is inside.
struct SvgContext {
    std::string defs;
    int gradients = 0;
    SymbolsDrawn drawn;
};

constexpr float kPercent = 100;
constexpr float kEvenMidPoint = 50;
constexpr float kRadiansPerDegree = static_cast<float>(M_PI / 180);

// A stop as SVG draws it: its light and opacity within 0 to 1 (an opacity that is not a number hides
// nothing).
struct SvgStop {
    float offset;
    RGBColorStyle light;
    float opacity;
};

SvgStop svgStopOf(const AIGradientStop& stop)
{
    RGBColorStyle light{};
    lightOf(stop.color, &light);
    return {stop.rampPoint / kPercent,
            {unitValue(light.red, 0), unitValue(light.green, 0), unitValue(light.blue, 0)},
            unitValue(stop.opacity, 1)};
}

std::string svgStop(const SvgStop& stop)
{
    return "    <stop offset=\"" + number(unitValue(stop.offset, 0)) + "\" stop-color=\"" + svgRgb(stop.light) +
           "\" stop-opacity=\"" + number(stop.opacity) + "\"/>\n";
}

// The stops at their ramp points. SVG blends two stops evenly; where the host's midpoint leaves them
// even elsewhere, a stop of the even mixture goes there, so the blend bends at the same place.
std::string svgStops(const std::vector<AIGradientStop>& stops)
{
    std::string text;
    for (size_t index = 0; index < stops.size(); ++index) {
        SvgStop stop = svgStopOf(stops[index]);
        text += svgStop(stop);
        float midPoint = stops[index].midPoint;
        if (index + 1 == stops.size() || midPoint == kEvenMidPoint || !(midPoint > 0) || !(midPoint < kPercent))
            continue;
        SvgStop next = svgStopOf(stops[index + 1]);
        auto even = [](float one, float other) { return (one + other) / 2; };
        text += svgStop({stop.offset + (next.offset - stop.offset) * midPoint / kPercent,
                         {even(stop.light.red, next.light.red), even(stop.light.green, next.light.green),
                          even(stop.light.blue, next.light.blue)},
                         even(stop.opacity, next.opacity)});
    }
    return text;
}

bool isFinite(const RealMatrix& m)
{
    return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
           std::isfinite(m.tx) && std::isfinite(m.ty);
}

std::string svgMatrix(const RealMatrix& matrix)
{
    return "matrix(" + number(matrix.a) + " " + number(matrix.b) + " " + number(matrix.c) + " " + number(matrix.d) +
           " " + number(matrix.tx) + " " + number(matrix.ty) + ")";
}

// A gradient fill as an SVG gradient in the defs; its id, or empty when the gradient is gone or its
// geometry is not finite. The gradient runs from the origin along the angle (degrees,
// counterclockwise) for the length; a radial one is a circle of that radius around the origin, its
// first stop at the highlight, which lies at the highlight angle and the highlight length (a
// fraction of the radius) from the origin. All of it is under the fill's matrix, in the coordinates of the
// path it paints: the host's page, or a symbol's definition.
std::string svgGradient(const GradientColorStyle& fill, SvgContext* context)
{
    Gradient gradient;
    if (!findGradient(static_cast<uint32_t>(fill.gradient), &gradient) || gradient.stops.empty()) return "";
    const RealPoint& origin = fill.origin;
    if (!isFinite(origin) || !std::isfinite(fill.angle) || !std::isfinite(fill.length) || !isFinite(fill.matrix))
        return "";
    std::string id = "gradient" + std::to_string(++context->gradients);
    std::string element;
    std::string geometry;
    if (gradient.type == kRadialGradient) {
        float highlight = fill.highlightLength * fill.length;
        RealPoint focus = {origin.x + highlight * std::cos(fill.highlightAngle * kRadiansPerDegree),
                           origin.y + highlight * std::sin(fill.highlightAngle * kRadiansPerDegree)};
        if (!isFinite(focus)) focus = origin;
        element = "radialGradient";
        geometry = " cx=\"" + number(origin.x) + "\" cy=\"" + number(origin.y) + "\" r=\"" + number(fill.length) +
                   "\" fx=\"" + number(focus.x) + "\" fy=\"" + number(focus.y) + "\"";
    } else {
        RealPoint end = {origin.x + fill.length * std::cos(fill.angle * kRadiansPerDegree),
                         origin.y + fill.length * std::sin(fill.angle * kRadiansPerDegree)};
        element = "linearGradient";
        geometry = " x1=\"" + number(origin.x) + "\" y1=\"" + number(origin.y) + "\" x2=\"" + number(end.x) +
                   "\" y2=\"" + number(end.y) + "\"";
    }
    context->defs += "  <" + element + " id=\"" + id + "\" gradientUnits=\"userSpaceOnUse\"" + geometry +
                     " gradientTransform=\"" + svgMatrix(fill.matrix) + "\">\n" + svgStops(gradient.stops) + "  </" +
                     element + ">\n";
    return id;
}

// A fill's or a stroke's paint: a colour, or a reference to the gradient it paints with.
std::string svgPaintOf(const HostColor& color, SvgContext* context)
{
    if (color.kind == ColorKind::Gradient) {
        std::string id = svgGradient(color.content.gradient, context);
        if (!id.empty()) return "url(#" + id + ")";
    }
    return svgColor(color);
}

std::string svgPaint(uint32_t artId, SvgContext* context)
{
    HostPathStyle style = pathStyleOf(artId);
    std::string paint =
        " fill=\"" + (style.fillPaint ? svgPaintOf(style.fill.color, context) : std::string("none")) + "\"";
    if (style.fillPaint && style.evenOdd) paint += " fill-rule=\"evenodd\"";
    // A stroke of no finite width cannot be drawn.
    if (style.strokePaint && std::isfinite(style.stroke.width))
        paint += " stroke=\"" + svgPaintOf(style.stroke.color, context) + "\" stroke-width=\"" +
                 number(style.stroke.width) + "\"";
    return paint;
}

std::string svgCurve(const Segment& from, const Segment& to)
{
    return " C" + number(from.out.x) + "," + number(from.out.y) + " " + number(to.in.x) + "," + number(to.in.y) + " " +
           number(to.anchor.x) + "," + number(to.anchor.y);
}

// Whether every point the outline passes through or bends by is finite: one that is not cannot be
// drawn, and the path is left out. The first in-handle and the last out-handle of an open path
// shape no curve.
bool drawableOutline(const Art& art)
{
    const size_t count = art.segments.size();
    for (size_t index = 0; index < count; ++index) {
        const Segment& segment = art.segments[index];
        bool curveArrives = index > 0 || art.closed;
        bool curveLeaves = index + 1 < count || art.closed;
        if (!isFinite(segment.anchor) || (curveArrives && !isFinite(segment.in)) ||
            (curveLeaves && !isFinite(segment.out)))
            return false;
    }
    return true;
}

std::string svgPathData(const Art& art)
{
    if (art.segments.empty()) return "";
    std::string data = "M" + number(art.segments[0].anchor.x) + "," + number(art.segments[0].anchor.y);
    for (size_t index = 1; index < art.segments.size(); ++index)
        data += svgCurve(art.segments[index - 1], art.segments[index]);
    if (art.closed) data += svgCurve(art.segments.back(), art.segments.front()) + " Z";
    return data;
}

// What placed or raster art shows as an image: raster art's pixels, or those of the image file that
// placed art links to. Other contents (PostScript, documents) have no pixels to show.
bool shownImage(const Art& art, RasterImage* image)
{
    if (art.type == kRasterArt) {
        *image = art.raster;
    } else {
        PlaceableFile file;
        if (art.placed.placedType != kImagePlacedType || art.placed.file.empty() ||
            readPlaceableFile(art.placed.file, &file) || file.placedType != kImagePlacedType)
            return false;
        *image = std::move(file.image);
    }
    return image->channels() > 0 && image->complete();
}

// A pixel in PNG's channel order (gray, gray and alpha, RGB, RGBA) from the host's (alpha first); ink
// amounts of CMYK become the light they leave.
void appendPngPixel(const RasterImage& image, int32_t x, int32_t y, std::vector<uint8_t>* rows)
{
    if (image.packed()) {
        rows->push_back(image.white(x, y) ? 255 : 0);
        return;
    }
    const uint8_t* pixel = image.pixel(x, y);
    auto light = [&](int ink, int black) { return static_cast<uint8_t>((255 - ink) * (255 - black) / 255); };
    switch (image.colorType) {
    case ColorType::Agrayscale:
    case ColorType::Argb:
        rows->insert(rows->end(), pixel + 1, pixel + image.channels());
        rows->push_back(pixel[0]);
        break;
    case ColorType::Cmyk:
    case ColorType::Acmyk: {
        const uint8_t* inks = image.colorType == ColorType::Acmyk ? pixel + 1 : pixel;
        for (int channel = 0; channel < 3; ++channel) rows->push_back(light(inks[channel], inks[3]));
        if (inks != pixel) rows->push_back(pixel[0]);
        break;
    }
    default:
        rows->insert(rows->end(), pixel, pixel + image.channels());
    }
}

int pngChannels(ColorType type)
{
    switch (type) {
    case ColorType::Cmyk:
        return 3;
    case ColorType::Acmyk:
        return 4;
    default:
        return channelCount(type);
    }
}

void appendToText(void* context, void* data, int size)
{
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

// The image as a PNG; empty when it cannot be written.
std::string pngOf(const RasterImage& image)
{
    std::vector<uint8_t> rows;
    for (int32_t y = 0; y < image.height; ++y)
        for (int32_t x = 0; x < image.width; ++x) appendPngPixel(image, x, y, &rows);
    int channels = pngChannels(image.colorType);
    std::string png;
    if (!stbi_write_png_to_func(appendToText, &png, image.width, image.height, channels, rows.data(),
                                image.width * channels))
        png.clear();
    return png;
}

std::string base64(const std::string& bytes)
{
    static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (size_t index = 0; index < bytes.size(); index += 3) {
        size_t count = std::min<size_t>(3, bytes.size() - index);
        uint32_t group = 0;
        for (size_t byte = 0; byte < 3; ++byte)
            group = group << 8 | (byte < count ? static_cast<uint8_t>(bytes[index + byte]) : 0u);
        for (size_t digit = 0; digit < 4; ++digit)
            text += digit <= count ? digits[(group >> (18 - 6 * digit)) & 0x3F] : '=';
    }
    return text;
}

// The image fills the contents' box, its top row at the box's top, under the art's matrix.
std::string svgImage(const Art& art, const std::string& indent)
{
    const RealRect& box = art.placed.box;
    float width = box.right - box.left;
    float height = box.top - box.bottom;
    RasterImage image;
    if (!(width > 0 && height > 0 && std::isfinite(width) && std::isfinite(height)) || !shownImage(art, &image))
        return "";
    std::string png = pngOf(image);
    if (png.empty()) return "";
    // SVG's image runs down from its top left corner; the host's y axis points up.
    RealMatrix m = concatenate(RealMatrix{1, 0, 0, -1, box.left, box.top}, art.placed.matrix);
    return indent + "<image width=\"" + number(width) + "\" height=\"" + number(height) +
           "\" preserveAspectRatio=\"none\" transform=\"matrix(" + number(m.a) + " " + number(m.b) + " " + number(m.c) +
           " " + number(m.d) + " " + number(m.tx) + " " + number(m.ty) + ")\" href=\"data:image/png;base64," +
           base64(png) + "\"/>\n";
}

void appendSvg(uint32_t artId, const std::string& indent, std::string* svg, SvgContext* context)
{
    const Art* art = artwork().findArt(artId);
    if (art->attributes & kArtHidden) return;
    if (art->type == kPlacedArt || art->type == kRasterArt) {
        *svg += svgImage(*art, indent);
        return;
    }
    if (art->type == kPathArt) {
        if (!drawableOutline(*art)) return;
        *svg += indent + "<path d=\"" + svgPathData(*art) + "\"" + svgPaint(artId, context) + "/>\n";
        return;
    }
    if (art->type == kSymbolArt) {
        const Pattern* symbol = findSymbol(art->symbol);
        SymbolsDrawn& drawn = context->drawn;
        if (!symbol || std::find(drawn.begin(), drawn.end(), art->symbol) != drawn.end()) return;
        // The instance's matrix places its symbol's definition.
        *svg += indent + "<g transform=\"" + svgMatrix(art->placed.matrix) + "\">\n";
        drawn.push_back(art->symbol);
        appendSvg(symbol->definition, indent + "  ", svg, context);
        drawn.pop_back();
        *svg += indent + "</g>\n";
        return;
    }
    *svg += indent + "<g>\n";
    // SVG paints later elements over earlier ones: the bottommost child first.
    for (auto child = art->children.rbegin(); child != art->children.rend(); ++child)
        appendSvg(*child, indent + "  ", svg, context);
    *svg += indent + "</g>\n";
}

}  // namespace

std::string documentToJson(uint32_t document)
{
    SuiteLock lock(Host::instance().mutex());
    const Document* owner = artwork().findDocument(document);
    if (!owner) return "";
    json value{{"format", kFormatTag},
               {"version", kFormatVersion},
               {"setup", toHex(owner->setup)},
               {"colorModel", owner->colorModel},
               {"units", owner->units},
               {"rulerOrigin", pointToJson(owner->rulerOrigin)},
               {"pageOrigin", pointToJson(owner->pageOrigin)},
               {"layers", treeToJson(document)}};
    return value.dump(1);
}

bool documentFromJson(uint32_t document, const std::string& text)
{
    SuiteLock lock(Host::instance().mutex());
    Document* owner = artwork().findDocument(document);
    json value = json::parse(text, nullptr, false);
    if (!owner || value.is_discarded() || !value.is_object() || value.value("format", "") != kFormatTag) return false;
    try {
        DocumentSetup setup;
        if (!fromHex(value.at("setup").get<std::string>(), &setup)) return false;
        owner->setup = setup;
        owner->colorModel = integerFromJson<int16_t>(value.at("colorModel"));
        owner->units = integerFromJson<int32_t>(value.at("units"));
        owner->rulerOrigin = pointFromJson(value.at("rulerOrigin"));
        owner->pageOrigin = pointFromJson(value.at("pageOrigin"));
        restoreTree(document, value.at("layers"));
    } catch (const json::exception&) {
        return false;
    }
    return true;
}

std::string documentToSvg(uint32_t document)
{
    SuiteLock lock(Host::instance().mutex());
    const Document* owner = artwork().findDocument(document);
    if (!owner) return "";
    // A page of no finite size has no size to give: the SVG then says none, and flips at 0.
    const bool sized = std::isfinite(owner->setup.width) && std::isfinite(owner->setup.height);
    std::string width = number(owner->setup.width);
    std::string height = sized ? number(owner->setup.height) : "0";
    std::string page;
    if (sized)
        page = " width=\"" + width + "\" height=\"" + height + "\" viewBox=\"0 0 " + width + " " + height + "\"";
    // The host's y axis points up, SVG's down.
    std::string art;
    SvgContext context;
    for (auto layer = owner->layers.rbegin(); layer != owner->layers.rend(); ++layer)
        appendSvg(artwork().findLayer(*layer)->groupArt, "  ", &art, &context);
    std::string defs = context.defs.empty() ? "" : "<defs>\n" + context.defs + "</defs>\n";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\"" + page + ">\n" +
           defs + "<g transform=\"matrix(1 0 0 -1 0 " + height + ")\">\n" + art + "</g>\n</svg>\n";
}

std::string artToJson(const std::vector<uint32_t>& art)
{
    SuiteLock lock(Host::instance().mutex());
    json trees = json::array();
    for (uint32_t each : art) {
        json tree = artToJsonTree(each);
        tree.erase("layer");  // a layer's group art travels as a plain group
        trees.push_back(tree);
    }
    return trees.dump();
}

std::vector<uint32_t> artFromJson(const std::string& text, uint32_t parent)
{
    SuiteLock lock(Host::instance().mutex());
    std::vector<uint32_t> made;
    json trees = json::parse(text, nullptr, false);
    Art* container = artwork().findArt(parent);
    if (!container || !trees.is_array()) return made;
    uint32_t layer = artwork().layerOfArt(parent);
    for (auto tree = trees.rbegin(); tree != trees.rend(); ++tree)
        made.insert(made.begin(), buildArt(container->document, parent, layer, *tree));
    return made;
}

namespace {

// The document of the text, or a discarded value when the text is not one of this format.
json parseDocument(const std::string& text)
{
    json value = json::parse(text, nullptr, false);
    if (value.is_discarded() || !value.is_object() || value.value("format", "") != kFormatTag)
        return json(json::value_t::discarded);
    return value;
}

}  // namespace

bool documentTextPage(const std::string& text, float* width, float* height)
{
    json value = parseDocument(text);
    DocumentSetup setup;
    if (value.is_discarded() || !value.contains("setup") || !value.at("setup").is_string() ||
        !fromHex(value.at("setup").get<std::string>(), &setup))
        return false;
    *width = setup.width;
    *height = setup.height;
    return true;
}

std::vector<uint32_t> documentTextArt(const std::string& text, uint32_t parent)
{
    json value = parseDocument(text);
    if (value.is_discarded() || !value.contains("layers") || !value.at("layers").is_array()) return {};
    // A layer's group art travels as a plain group.
    json groups = value.at("layers");
    for (json& group : groups)
        if (group.is_object()) group.erase("layer");
    try {
        return artFromJson(groups.dump(), parent);
    } catch (const json::exception&) {
        return {};
    }
}

void recordUndoPoint(uint32_t document)
{
    SuiteLock lock(Host::instance().mutex());
    Document* owner = artwork().findDocument(document);
    if (!owner) return;
    owner->undoSnapshots.push_back(treeToJson(document).dump());
    owner->redoSnapshots.clear();
    owner->undoCount = static_cast<int>(owner->undoSnapshots.size());
    owner->redoCount = 0;
}

namespace {

// Restores the newest snapshot of `from`, keeping the present state in `to`.
bool stepHistory(uint32_t document, bool backward)
{
    SuiteLock lock(Host::instance().mutex());
    Document* owner = artwork().findDocument(document);
    if (!owner) return false;
    std::vector<std::string>& from = backward ? owner->undoSnapshots : owner->redoSnapshots;
    std::vector<std::string>& to = backward ? owner->redoSnapshots : owner->undoSnapshots;
    if (from.empty()) return false;
    to.push_back(treeToJson(document).dump());
    std::string snapshot = from.back();
    from.pop_back();
    restoreTree(document, json::parse(snapshot));
    owner->undoCount = static_cast<int>(owner->undoSnapshots.size());
    owner->redoCount = static_cast<int>(owner->redoSnapshots.size());
    owner->modified = true;
    return true;
}

}  // namespace

bool undoDocument(uint32_t document) { return stepHistory(document, true); }
bool redoDocument(uint32_t document) { return stepHistory(document, false); }

bool readTextFile(const std::string& path, std::string* text)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    text->assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return true;
}

bool writeTextFile(const std::string& path, const std::string& text)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    return static_cast<bool>(file.flush());
}

}  // namespace qmhost
