// Images are decoded by stb_image (JPEG, PNG, GIF, TGA, PSD) and libtiff (TIFF), the host's own
// documents read by host/DocumentIO.cpp; PostScript is only measured, never drawn.
#include "host/PlacedFiles.h"

#include <stb_image.h>
#include <tiffio.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "host/ArtworkModel.h"
#include "host/DocumentIO.h"
#include "host/SuiteSupport.h"

namespace qmhost {

namespace {

// Larger images are refused rather than decoded.
constexpr uint64_t kMaxPixels = uint64_t{1} << 28;
constexpr uint8_t kOpaque = 255;

constexpr char kPostScriptMagic[] = "%!PS-Adobe-";
// Searched for in the first line only, as in "%!PS-Adobe-3.0 EPSF-3.0"; PostScript without the
// mark is not taken as placeable.
constexpr char kEncapsulatedMark[] = " EPSF-";
constexpr char kBoundingBoxComment[] = "%%BoundingBox:";
constexpr char kEndCommentsComment[] = "%%EndComments";

// Bytes shorter than the prefix do not match: compare takes what there is and finds it shorter.
bool startsWith(const std::string& bytes, const char* prefix)
{
    return bytes.compare(0, std::strlen(prefix), prefix) == 0;
}

// The y axis points up, so the height is the top: an image of 300 by 200 pixels gets left 0, top
// 200, right 300, bottom 0.
RealRect imageBox(int32_t width, int32_t height)
{
    return RealRect{0, static_cast<float>(height), static_cast<float>(width), 0};
}

// The 64-bit arguments keep the product of two 32-bit sizes from wrapping before it is compared.
// 20000 by 20000 gives 400,000,000, more than the 268,435,456 allowed, and is refused.
bool sizeAllowed(uint64_t width, uint64_t height) { return width > 0 && height > 0 && width * height <= kMaxPixels; }

// Pixels as decoders give them (gray; gray and alpha; RGB; RGBA), with alpha moved first.
bool fromDecoderOrder(const uint8_t* data, int32_t width, int32_t height, int channels, RasterImage* image)
{
    // Indexed by the channel count less one, so the order must stay that of one to four channels.
    static const ColorType kTypes[] = {ColorType::Grayscale, ColorType::Agrayscale, ColorType::Rgb, ColorType::Argb};
    if (channels < 1 || channels > 4) return false;
    image->width = width;
    image->height = height;
    image->colorType = kTypes[channels - 1];
    size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    size_t size = static_cast<size_t>(channels);
    image->pixels.resize(count * size);
    bool alpha = channels == 2 || channels == 4;
    for (size_t index = 0; index < count; ++index) {
        const uint8_t* from = data + index * size;
        uint8_t* to = image->pixels.data() + index * size;
        if (alpha) {
            // Decoders put alpha last and RasterImage wants it first: R G B A becomes A R G B, and
            // gray with alpha becomes alpha, gray.
            to[0] = from[size - 1];
            std::memcpy(to + 1, from, size - 1);
        } else {
            std::memcpy(to, from, size);
        }
    }
    return true;
}

bool readStbImage(const std::string& bytes, RasterImage* image)
{
    // stb_image takes the length as an int, so a longer file could not be described to it.
    if (bytes.size() > static_cast<size_t>(INT_MAX)) return false;
    const auto* buffer = reinterpret_cast<const stbi_uc*>(bytes.data());
    int length = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    // The header alone gives the size, so an image over the limit is turned down before memory is
    // taken for its pixels.
    if (!stbi_info_from_memory(buffer, length, &width, &height, &channels) ||
        !sizeAllowed(static_cast<uint64_t>(width), static_cast<uint64_t>(height)))
        return false;
    // The last argument, 0, keeps the channels the file has, and the count it stores matches the
    // data that fromDecoderOrder walks.
    stbi_uc* data = stbi_load_from_memory(buffer, length, &width, &height, &channels, 0);
    if (!data) return false;
    bool read = fromDecoderOrder(data, width, height, channels, image);
    stbi_image_free(data);
    return read;
}

bool isTiff(const std::string& bytes)
{
    // The length is given with each mark because it holds a zero byte, at which a plain C string
    // would end. The two marks are the little-endian and the big-endian byte order.
    return bytes.compare(0, 4, std::string("II*\0", 4)) == 0 || bytes.compare(0, 4, std::string("MM\0*", 4)) == 0;
}

// libtiff reports to standard error unless told otherwise; the host answers with its error codes.
void silenceTiff()
{
    // The handlers belong to the whole process, so setting them once serves every later TIFF.
    static std::once_flag once;
    std::call_once(once, [] {
        TIFFSetErrorHandler(nullptr);
        TIFFSetWarningHandler(nullptr);
    });
}

// The defaults stand for tags the file lacks; readTiff overwrites them with what libtiff finds.
struct TiffLayout {
    uint32_t width = 0, height = 0;
    uint16_t samples = 1, bits = 8, photometric = PHOTOMETRIC_RGB, planar = PLANARCONFIG_CONTIG;
    uint16_t extraCount = 0;
    bool gray() const
    {
        // Extra samples are not colour: two samples of which one is extra still count as gray.
        return (photometric == PHOTOMETRIC_MINISBLACK || photometric == PHOTOMETRIC_MINISWHITE) &&
               samples - extraCount == 1;
    }
    // Channels in decoder order that the image reduces to.
    int channels() const { return (gray() ? 1 : 3) + (extraCount > 0 ? 1 : 0); }
};

// Eight-bit interleaved gray or RGB samples come as they are, row by row.
bool readTiffRows(TIFF* tiff, const TiffLayout& layout, std::vector<uint8_t>* decoded)
{
    // Each condition rules out a layout whose bytes would need converting. White-is-zero gray
    // would come out inverted, separate planes or tiles are not whole interleaved rows, and a
    // second extra sample makes samples exceed channels(). The scanline size must equal the row
    // computed below, since libtiff writes that many bytes into it.
    bool direct = layout.bits == 8 && layout.planar == PLANARCONFIG_CONTIG && !TIFFIsTiled(tiff) &&
                  (layout.photometric == PHOTOMETRIC_MINISBLACK || layout.photometric == PHOTOMETRIC_RGB) &&
                  layout.samples == layout.channels() &&
                  TIFFScanlineSize(tiff) == static_cast<tmsize_t>(layout.width) * layout.samples;
    if (!direct) return false;
    size_t row = static_cast<size_t>(layout.width) * layout.samples;
    decoded->resize(row * layout.height);
    for (uint32_t y = 0; y < layout.height; ++y)
        if (TIFFReadScanline(tiff, decoded->data() + row * y, y, 0) < 0) return false;
    return true;
}

// Anything else through libtiff's RGBA reading, whose alpha comes premultiplied.
bool readTiffRgba(TIFF* tiff, const TiffLayout& layout, std::vector<uint8_t>* decoded)
{
    // One 32-bit word holds a pixel's R, G, B and A, whatever the file's own layout; the top-left
    // orientation gives the rows from the top, as RasterImage keeps them.
    std::vector<uint32_t> rgba(static_cast<size_t>(layout.width) * layout.height);
    if (!TIFFReadRGBAImageOriented(tiff, layout.width, layout.height, rgba.data(), ORIENTATION_TOPLEFT, 0))
        return false;
    bool alpha = layout.extraCount > 0;
    size_t channels = static_cast<size_t>(layout.channels());
    decoded->resize(rgba.size() * channels);
    for (size_t index = 0; index < rgba.size(); ++index) {
        uint32_t pixel = rgba[index];
        unsigned a = TIFFGetA(pixel);
        auto straight = [&](unsigned value) {
            // Divides the alpha back out, rounding to nearest: a value of 100 under alpha 200
            // gives (25500 + 100) / 200 = 128. Alpha 0 keeps the value and avoids dividing by
            // zero, and the minimum holds a value larger than its alpha at 255.
            return static_cast<uint8_t>(!alpha || a == 0 ? value : std::min(255u, (value * 255 + a / 2) / a));
        };
        uint8_t* to = decoded->data() + index * channels;
        if (layout.gray()) {
            // libtiff repeats gray in R, G and B, so one of them is enough.
            to[0] = straight(TIFFGetR(pixel));
        } else {
            to[0] = straight(TIFFGetR(pixel));
            to[1] = straight(TIFFGetG(pixel));
            to[2] = straight(TIFFGetB(pixel));
        }
        if (alpha) to[channels - 1] = static_cast<uint8_t>(a);
    }
    return true;
}

bool readTiff(const std::string& path, RasterImage* image)
{
    silenceTiff();
    TIFF* tiff = TIFFOpen(path.c_str(), "r");
    if (!tiff) return false;
    TiffLayout layout;
    uint16_t* extra = nullptr;
    // Width and height have no defaults, so a file without them is not read, nor is one over the
    // pixel limit.
    bool known = TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &layout.width) &&
                 TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &layout.height) && sizeAllowed(layout.width, layout.height);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &layout.samples);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &layout.bits);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_PLANARCONFIG, &layout.planar);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_EXTRASAMPLES, &layout.extraCount, &extra);
    TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &layout.photometric);
    std::vector<uint8_t> decoded;
    // The RGBA reading is also the second try when a direct row fails; it resizes the buffer and
    // writes each byte of it anew, so nothing of the first try remains.
    bool read = known && (readTiffRows(tiff, layout, &decoded) || readTiffRgba(tiff, layout, &decoded));
    TIFFClose(tiff);
    return read && fromDecoderOrder(decoded.data(), static_cast<int32_t>(layout.width),
                                    static_cast<int32_t>(layout.height), layout.channels(), image);
}

// Encapsulated PostScript: its first line says so, and a header comment gives its bounding box.
bool readPostScriptBox(const std::string& bytes, RealRect* box)
{
    // Without a line break this is npos: the whole text is then the first line, the loop does not
    // run, and there is no box.
    size_t end = bytes.find_first_of("\r\n");
    if (!startsWith(bytes, kPostScriptMagic) || bytes.substr(0, end).find(kEncapsulatedMark) == std::string::npos)
        return false;
    for (size_t start = end; start < bytes.size(); start = end) {
        // Skipping a run of both characters makes LF, CR and CRLF files alike, and passes over
        // empty lines.
        start = bytes.find_first_not_of("\r\n", start);
        if (start == std::string::npos) break;
        end = bytes.find_first_of("\r\n", start);
        std::string line = bytes.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // The header ends at its end comment or at the first line that is no "%%" comment, so a
        // bounding box further down, such as that of a nested file, is not picked up.
        if (line.compare(0, 2, "%%") != 0 || startsWith(line, kEndCommentsComment)) break;
        float left = 0, bottom = 0, right = 0, top = 0;
        // "%%BoundingBox: 0 0 200 100" gives left 0, top 100, right 200, bottom 0. A line such as
        // "%%BoundingBox: (atend)" yields no four numbers, so the search goes on through the
        // header.
        if (startsWith(line, kBoundingBoxComment) &&
            std::sscanf(line.c_str() + std::strlen(kBoundingBoxComment), "%f %f %f %f", &left, &bottom, &right,
                        &top) == 4 &&
            left <= right && bottom <= top) {
            *box = RealRect{left, top, right, bottom};
            return true;
        }
    }
    return false;
}

bool readOwnDocument(const std::string& bytes, PlaceableFile* file)
{
    size_t first = bytes.find_first_not_of(" \t\r\n");
    float width = 0, height = 0;
    // The opening brace is a cheap test that spares other files the parse; documentTextPage then
    // decides and gives the page size.
    if (first == std::string::npos || bytes[first] != '{' || !documentTextPage(bytes, &width, &height)) return false;
    file->placedType = kDocumentPlacedType;
    file->box = RealRect{0, height, width, 0};
    file->document = bytes;
    return true;
}

// The art that embedding gives. PostScript stays placed art because the host has neither pixels
// nor art to make of it.
int16_t embeddedType(int16_t placedType)
{
    switch (placedType) {
    case kImagePlacedType:
        return kRasterArt;
    case kDocumentPlacedType:
        return kGroupArt;
    default:
        return kPlacedArt;
    }
}

// Sets contents and outline together, as the outline must always be the box under the matrix. The
// art must exist: the result of findArt is used at once.
void setContent(uint32_t art, const PlacedContent& content)
{
    Art* target = artwork().findArt(art);
    target->placed = content;
    target->segments = contentOutline(content);
    target->closed = true;
}

// Art made from a document sits where the document had it, under the placed art's matrix.
void transformContents(uint32_t art, const RealMatrix& matrix)
{
    Art* target = artwork().findArt(art);
    transformSegments(matrix, target->segments);
    // Contents carry their own matrix beside the outline, so both must change or a later
    // contentOutline would undo the move.
    if (target->type == kPlacedArt || target->type == kRasterArt)
        target->placed.matrix = concatenate(target->placed.matrix, matrix);
    for (uint32_t child : target->children) transformContents(child, matrix);
}

// Fills art made of the file's embedded type with what the document now holds of the file.
void fillEmbedded(uint32_t art, const PlaceableFile& file, PlacedContent content)
{
    // Embedded contents have no file, and an empty name is how embedPlacedArt tells that there is
    // nothing left to embed.
    content.file.clear();
    content.placedType = file.placedType;
    // Type and box come from the file as just read, the matrix from the caller. If a file placed
    // at half scale has since become 400 by 200 pixels, the new outline is 200 by 100.
    content.box = file.box;
    switch (artwork().findArt(art)->type) {
    case kGroupArt:
        // transformContents goes down into children itself, so the ids gone through here must be
        // the outermost art, or nested art would be moved twice.
        for (uint32_t made : documentTextArt(file.document, art)) transformContents(made, content.matrix);
        break;
    case kRasterArt:
        setContent(art, content);
        artwork().findArt(art)->raster = file.image;
        break;
    default:
        setContent(art, content);
    }
}

}  // namespace

std::vector<Segment> contentOutline(const PlacedContent& content)
{
    std::vector<Segment> outline = rectangleSegments(content.box);
    transformSegments(content.matrix, outline);
    return outline;
}

ASErr readPlaceableFile(const std::string& path, PlaceableFile* file)
{
    std::string bytes;
    // The kinds are told apart by content, not by the file's extension, with the decoders last
    // because they do the most work.
    if (!readTextFile(path, &bytes)) return kUnreadableFileErr;
    if (readOwnDocument(bytes, file)) return kNoErr;
    if (readPostScriptBox(bytes, &file->box)) {
        file->placedType = kEPSPlacedType;
        return kNoErr;
    }
    // stb_image does not read TIFF, so those files are picked out first. readTiff opens the path
    // itself rather than using the bytes read above.
    if (!(isTiff(bytes) ? readTiff(path, &file->image) : readStbImage(bytes, &file->image)))
        return kUnknownFileContentErr;
    file->placedType = kImagePlacedType;
    file->box = imageBox(file->image.width, file->image.height);
    return kNoErr;
}

ASErr placeFile(const std::string& path, bool linked, uint32_t* art)
{
    PlaceableFile file;
    // Reading and decoding happen before the lock is taken, so a slow file does not hold up other
    // users of the host.
    if (ASErr error = readPlaceableFile(path, &file)) return error;
    SuiteLock lock(Host::instance().mutex());
    PlacedContent content{path, file.placedType, file.box, RealMatrix{1, 0, 0, 1, 0, 0}};
    uint32_t made = 0;
    if (ASErr error = artwork().newArtAtInsertionPoint(linked ? kPlacedArt : embeddedType(file.placedType), &made))
        return error;
    // Linked art keeps just the path, type and box; the pixels or text that were read go away with
    // the local file.
    if (linked)
        setContent(made, content);
    else
        fillEmbedded(made, file, content);
    *art = made;
    return kNoErr;
}

ASErr embedPlacedArt(uint32_t placed, uint32_t* embedded)
{
    SuiteLock lock(Host::instance().mutex());
    Art* target = artwork().findArt(placed);
    if (!target) return kBadHandleErr;
    // Only linked art can be embedded; art already embedded has an empty file name.
    if (target->type != kPlacedArt || target->placed.file.empty()) return kBadParameterHostErr;
    // Contents and selection are taken now because the placed art is gone by the time they are
    // needed.
    PlacedContent content = target->placed;
    bool selected = (target->attributes & kArtSelected) != 0;
    PlaceableFile file;
    // Read before the document is touched, so a missing or unknown file leaves the placed art as
    // it was.
    if (ASErr error = readPlaceableFile(content.file, &file)) return error;
    uint32_t made = artwork().placeNewArt(embeddedType(file.placedType), PaintOrder::Above, placed);
    if (!made) return kBadParameterHostErr;
    fillEmbedded(made, file, content);
    // The new art was put directly above, so removing the old one leaves it in the same place in
    // the stacking order.
    artwork().dispose(placed);
    if (selected) artwork().select(made, true);
    *embedded = made;
    return kNoErr;
}

uint32_t newPlacedArt(uint32_t parent, const PlacedContent& content)
{
    SuiteLock lock(Host::instance().mutex());
    uint32_t art = artwork().newArt(parent, kPlacedArt);
    // A failed newArt gives 0, which is passed on; setContent needs art that exists.
    if (art) setContent(art, content);
    return art;
}

}  // namespace qmhost
