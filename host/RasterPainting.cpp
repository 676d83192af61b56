/*
 * Renders art through cairo into a 32-bit premultiplied ARGB surface, then converts each painted
 * pixel to the channels the caller asked for. paintArt drives it: it checks the size, sets a
 * matrix from document points to pixels, sorts the members, hands each to Painter and passes the
 * finished surface through storePixel. Painter walks the art tree recursively on one shared
 * context, so each piece must leave the path and matrix as it found them. Raster art is first
 * turned into a temporary cairo surface, which is then drawn.
 */
#include "host/RasterPainting.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "host/ArtworkModel.h"
#include "host/PathStyleModel.h"

namespace qmhost {

namespace {

constexpr double kPointsPerInch = 72;
// Larger rasters are not painted.
constexpr double kMaxPaintedPixels = double(int64_t{1} << 26);
// Cairo's images are at most this many pixels across and down.
constexpr int32_t kMaxCairoSide = 32767;
// What floating-point error may add to a whole number of pixels.
constexpr double kPixelTolerance = 1e-4;
constexpr int kMaxChannel = 255;
constexpr int kBitmapThreshold = 128;

bool isFinite(const RealPoint& point) { return std::isfinite(point.x) && std::isfinite(point.y); }

// Cairo puts a context into a lasting error state when given a matrix without an inverse, and
// later drawing on it would be lost. A NaN or infinity among a to d shows in the determinant.
bool drawable(const RealMatrix& m)
{
    double determinant = double{m.a} * m.d - double{m.b} * m.c;
    return std::isfinite(determinant) && determinant != 0 && std::isfinite(m.tx) && std::isfinite(m.ty);
}

// Pixels across a length of points, at least one for any length above 0; 0 for none or too many.
int32_t pixelsAcross(double points, double resolution)
{
    // At 300 to the inch, 100 points come to 416.67 and round up to 417; a product of 300.00003
    // stays at 300 because the tolerance comes off first.
    double count = std::ceil(points * resolution / kPointsPerInch - kPixelTolerance);
    // Negated comparisons, so that NaN fails them too.
    if (!(points > 0) || !(count <= kMaxPaintedPixels)) return 0;
    return count <= kMaxCairoSide ? std::max(1, static_cast<int32_t>(count)) : 0;
}

bool knownType(int32_t type)
{
    return type >= static_cast<int32_t>(ColorType::Rgb) && type <= static_cast<int32_t>(ColorType::Abitmap);
}

// Integer division drops the fraction: ink 100 under black 50 gives 155 * 205 / 255 = 124.
uint8_t inkLight(int ink, int black) { return static_cast<uint8_t>((kMaxChannel - ink) * (kMaxChannel - black) / kMaxChannel); }

// A pixel of the image as straight (not premultiplied) alpha, red, green and blue.
void straightPixel(const RasterImage& image, int32_t x, int32_t y, uint8_t argb[4])
{
    argb[0] = kMaxChannel;
    if (image.packed()) {
        std::memset(argb + 1, image.white(x, y) ? kMaxChannel : 0, 3);
        return;
    }
    const uint8_t* pixel = image.pixel(x, y);
    bool alpha = image.colorType == ColorType::Argb || image.colorType == ColorType::Acmyk ||
                 image.colorType == ColorType::Agrayscale;
    // Stepping past the alpha byte puts pixel[0] on the first colour channel, so types with and
    // without alpha share the cases below.
    if (alpha) argb[0] = *pixel++;
    switch (image.colorType) {
    case ColorType::Grayscale:
    case ColorType::Agrayscale:
        std::memset(argb + 1, pixel[0], 3);
        break;
    case ColorType::Cmyk:
    case ColorType::Acmyk:
        for (int channel = 0; channel < 3; ++channel) argb[1 + channel] = inkLight(pixel[channel], pixel[3]);
        break;
    default:
        std::memcpy(argb + 1, pixel, 3);
    }
}

// Adding 127 rounds to nearest: 200 at alpha 128 gives (25600 + 127) / 255 = 100. A full channel
// gives exactly alpha, so no colour exceeds alpha, as cairo's format requires.
uint8_t premultiplied(uint8_t channel, uint8_t alpha)
{
    return static_cast<uint8_t>((channel * alpha + kMaxChannel / 2) / kMaxChannel);
}

// The image as a cairo surface of its own; the caller destroys it.
cairo_surface_t* surfaceOf(const RasterImage& image)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height);
    // A failed surface is returned too, not a null pointer, so the caller tests the status and
    // destroys it either way.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) return surface;
    unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int32_t y = 0; y < image.height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int32_t x = 0; x < image.width; ++x) {
            uint8_t argb[4];
            straightPixel(image, x, y, argb);
            // One native-endian word with alpha on top: full red at alpha 128 becomes 0x80800000.
            row[x] = uint32_t{argb[0]} << 24 | uint32_t{premultiplied(argb[1], argb[0])} << 16 |
                     uint32_t{premultiplied(argb[2], argb[0])} << 8 | premultiplied(argb[3], argb[0]);
        }
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

cairo_matrix_t cairoMatrix(const RealMatrix& m)
{
    cairo_matrix_t matrix;
    cairo_matrix_init(&matrix, m.a, m.b, m.c, m.d, m.tx, m.ty);
    return matrix;
}

class Painter {
public:
    explicit Painter(cairo_t* cairo) : cairo(cairo) {}

    void paint(uint32_t artId)
    {
        const Art* art = artwork().findArt(artId);
        // Leaving here also skips everything below a hidden group, since its children are reached
        // through the loop below.
        if (!art || (art->attributes & kArtHidden)) return;
        switch (art->type) {
        case kPathArt:
            paintPath(artId, *art);
            break;
        case kRasterArt:
            paintImage(*art);
            break;
        default:
            // The bottommost child first: later paint covers earlier.
            for (auto child = art->children.rbegin(); child != art->children.rend(); ++child) paint(*child);
        }
    }

private:
    bool addOutline(const Art& art)
    {
        const std::vector<Segment>& segments = art.segments;
        if (segments.empty()) return false;
        // Every point is checked before cairo gets the first one, so false means that nothing was
        // added to the current path.
        for (const Segment& segment : segments)
            if (!isFinite(segment.anchor) || !isFinite(segment.in) || !isFinite(segment.out)) return false;
        cairo_move_to(cairo, segments[0].anchor.x, segments[0].anchor.y);
        auto curve = [&](const Segment& from, const Segment& to) {
            cairo_curve_to(cairo, from.out.x, from.out.y, to.in.x, to.in.y, to.anchor.x, to.anchor.y);
        };
        for (size_t index = 1; index < segments.size(); ++index) curve(segments[index - 1], segments[index]);
        if (art.closed) {
            // The closing side may be curved, so it is drawn explicitly; close_path then joins the
            // ends instead of capping them.
            curve(segments.back(), segments.front());
            cairo_close_path(cairo);
        }
        return true;
    }

    bool setSource(const HostColor& color)
    {
        DisplayColor display{};
        if (!displayColor(color, &display)) return false;
        cairo_set_source_rgb(cairo, display.red, display.green, display.blue);
        return true;
    }

    void paintPath(uint32_t artId, const Art& art)
    {
        if (!addOutline(art)) return;
        HostPathStyle style = pathStyleOf(artId);
        if (style.fillPaint && setSource(style.fill.color)) {
            cairo_set_fill_rule(cairo, style.evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
            cairo_fill_preserve(cairo);
        }
        if (style.strokePaint && std::isfinite(style.stroke.width) && style.stroke.width > 0 &&
            setSource(style.stroke.color)) {
            cairo_set_line_width(cairo, style.stroke.width);
            cairo_stroke_preserve(cairo);
        }
        // The preserving calls leave the outline behind; without this the next art's fill would
        // include it.
        cairo_new_path(cairo);
    }

    // The image fills the contents' box, its top row at the box's top, under the art's matrix.
    void paintImage(const Art& art)
    {
        const RasterImage& image = art.raster;
        const RealRect& box = art.placed.box;
        double width = double{box.right} - box.left;
        double height = double{box.top} - box.bottom;
        if (!image.complete() || image.channels() == 0 || !drawable(art.placed.matrix) || !(width > 0) ||
            !(height > 0) || !std::isfinite(width) || !std::isfinite(height))
            return;
        cairo_surface_t* surface = surfaceOf(image);
        if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
            cairo_save(cairo);
            // The transform added last applies first: a pixel position goes through fill into the
            // box, then through the art's matrix, then from points to output pixels.
            cairo_matrix_t placement = cairoMatrix(art.placed.matrix);
            cairo_transform(cairo, &placement);
            cairo_matrix_t fill;
            // Pixel (0, 0) lands on the box's left top corner and (width, height) on its right
            // bottom; 200 pixels over 100 points scale by 0.5.
            cairo_matrix_init(&fill, width / image.width, 0, 0, -height / image.height, box.left, box.top);
            cairo_transform(cairo, &fill);
            cairo_set_source_surface(cairo, surface, 0, 0);
            // Smoothing at the image's edge would otherwise mix in the transparency outside it.
            cairo_pattern_set_extend(cairo_get_source(cairo), CAIRO_EXTEND_PAD);
            cairo_rectangle(cairo, 0, 0, image.width, image.height);
            cairo_fill(cairo);
            cairo_restore(cairo);
        }
        cairo_surface_destroy(surface);
    }

    cairo_t* cairo;
};

uint8_t average(uint8_t red, uint8_t green, uint8_t blue) { return static_cast<uint8_t>((red + green + blue + 1) / 3); }

// Naive CMYK of an RGB pixel, as the host's colour conversion has it.
void inksOf(const uint8_t rgb[3], uint8_t* inks)
{
    // The brightest channel sets black, and the other inks are measured against it: 200, 100, 0
    // gives cyan 0, magenta 127, yellow 255 and black 55. Pure black would divide by zero, so its
    // three inks are 0.
    int white = std::max({rgb[0], rgb[1], rgb[2]});
    for (int channel = 0; channel < 3; ++channel)
        inks[channel] = static_cast<uint8_t>(white > 0 ? (white - rgb[channel]) * kMaxChannel / white : 0);
    inks[3] = static_cast<uint8_t>(kMaxChannel - white);
}

// One painted pixel (premultiplied, in cairo's native order) in the type's channels.
void storePixel(uint32_t painted, ColorType type, RasterImage* image, int32_t x, int32_t y)
{
    auto alpha = static_cast<uint8_t>(painted >> 24);
    uint8_t premultipliedRgb[3] = {static_cast<uint8_t>(painted >> 16), static_cast<uint8_t>(painted >> 8),
                                   static_cast<uint8_t>(painted)};
    // Alpha types keep the colour as it is; the others show it over white.
    uint8_t straight[3], overWhite[3];
    for (int channel = 0; channel < 3; ++channel) {
        // Undoes the premultiplication with rounding: 64 at alpha 128 gives (16320 + 64) / 128 =
        // 128. Alpha 0 holds no colour and cannot be divided by.
        straight[channel] =
            static_cast<uint8_t>(alpha ? std::min(kMaxChannel, (premultipliedRgb[channel] * kMaxChannel + alpha / 2) / alpha) : 0);
        // White fills what alpha leaves: 64 at alpha 128 gives 64 + 127 = 191. The sum stays
        // within 255 because a premultiplied channel is at most alpha.
        overWhite[channel] = static_cast<uint8_t>(premultipliedRgb[channel] + (kMaxChannel - alpha));
    }
    if (image->packed()) {
        // Bits are set but not cleared, so the image must start zeroed, as it does in paintArt.
        // The leftmost pixel is the highest bit: x = 10 goes to byte 1, mask 0x20.
        if (average(overWhite[0], overWhite[1], overWhite[2]) >= kBitmapThreshold)
            image->pixels[static_cast<size_t>(y) * image->rowSize() + static_cast<size_t>(x) / 8] |=
                static_cast<uint8_t>(0x80u >> (x % 8));
        return;
    }
    uint8_t* pixel = image->pixel(x, y);
    switch (type) {
    case ColorType::Rgb:
        std::memcpy(pixel, overWhite, 3);
        break;
    case ColorType::Argb:
        pixel[0] = alpha;
        std::memcpy(pixel + 1, straight, 3);
        break;
    case ColorType::Grayscale:
        pixel[0] = average(overWhite[0], overWhite[1], overWhite[2]);
        break;
    case ColorType::Agrayscale:
        pixel[0] = alpha;
        pixel[1] = average(straight[0], straight[1], straight[2]);
        break;
    case ColorType::Cmyk:
        inksOf(overWhite, pixel);
        break;
    default:
        pixel[0] = alpha;
        inksOf(straight, pixel + 1);
    }
}

// Tree order: the bottommost first.
void sortBottomFirst(std::vector<uint32_t>* members)
{
    std::stable_sort(members->begin(), members->end(), [](uint32_t first, uint32_t second) {
        // If the order call fails, neither member counts as below the other.
        ArtOrder order = ArtOrder::None;
        return artwork().order(first, second, &order) && order == ArtOrder::Below;
    });
}

}  // namespace

bool displayColor(const HostColor& color, DisplayColor* display)
{
    switch (color.kind) {
    case ColorKind::RGB:
        *display = {color.content.rgb.red, color.content.rgb.green, color.content.rgb.blue};
        return true;
    case ColorKind::Gray: {
        double light = 1.0 - color.content.gray.gray;
        *display = {light, light, light};
        return true;
    }
    case ColorKind::CMYK: {
        const CMYKColorStyle& cmyk = color.content.cmyk;
        // Black dims what each ink lets through: cyan 0.2 with black 0.5 gives red 0.8 * 0.5 =
        // 0.4.
        double white = 1.0 - cmyk.black;
        *display = {(1.0 - cmyk.cyan) * white, (1.0 - cmyk.magenta) * white, (1.0 - cmyk.yellow) * white};
        return true;
    }
    default:
        return false;
    }
}

RasterImage paintArt(const std::vector<uint32_t>& members, const RasterizeSettings& settings, const RealRect& bounds)
{
    RasterImage image;
    double resolution = settings.resolution > 0 && std::isfinite(settings.resolution) ? settings.resolution
                                                                                        : kDefaultRasterResolution;
    double width = double{bounds.right} - bounds.left;
    double height = double{bounds.top} - bounds.bottom;
    int32_t columns = pixelsAcross(width, resolution);
    int32_t rows = pixelsAcross(height, resolution);
    // Each side may fit while the product does not: 10000 by 10000 is above 2^26. With left and
    // top finite, right and bottom are too, because the width and height passed pixelsAcross.
    if (!knownType(settings.type) || !columns || !rows || double(columns) * rows > kMaxPaintedPixels ||
        !std::isfinite(bounds.left) || !std::isfinite(bounds.top))
        return image;

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, columns, rows);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return image;
    }
    cairo_t* cairo = cairo_create(surface);
    if (!settings.antialiasing) cairo_set_antialias(cairo, CAIRO_ANTIALIAS_NONE);
    // Pixels run down from the top left corner of the bounds; the document's y axis points up.
    cairo_matrix_t toPixels;
    // The scale comes from the rounded pixel counts, not the resolution, so the bounds fill the
    // image exactly: 100 points in 417 columns scale by 4.17. The offsets take the left edge to x
    // = 0 and the top edge to y = 0.
    cairo_matrix_init(&toPixels, columns / width, 0, 0, -rows / height, -bounds.left * (columns / width),
                      bounds.top * (rows / height));
    cairo_set_matrix(cairo, &toPixels);
    std::vector<uint32_t> ordered = members;
    sortBottomFirst(&ordered);
    Painter painter(cairo);
    for (uint32_t member : ordered) painter.paint(member);
    cairo_destroy(cairo);
    // Cairo may hold back drawing until a flush, and the pixels are read directly below.
    cairo_surface_flush(surface);

    image.width = columns;
    image.height = rows;
    image.colorType = static_cast<ColorType>(settings.type);
    image.pixels.assign(image.rowSize() * static_cast<size_t>(rows), 0);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int32_t y = 0; y < rows; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int32_t x = 0; x < columns; ++x) storePixel(row[x], image.colorType, &image, x, y);
    }
    // The data pointer belongs to the surface, so this waits until the last row is read.
    cairo_surface_destroy(surface);
    return image;
}

}  // namespace qmhost
