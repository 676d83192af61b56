/*
 * Keeps a raster's pixels, its description and its outline in step, and copies pixels between the
 * raster and tiles laid out by the caller. setRasterInfo checks a description against existing
 * pixels, allocates new ones or records a size without pixels, then rebuilds the outline. Reads
 * and writes share TileCopy: its constructor settles whether the slices are valid, and run picks
 * one block copy, one copy per row, or single bytes. Slices are given in the frame's coordinates,
 * so the frame's left and top come off before pixels are addressed. newRasterArt takes the host's
 * lock itself; the other functions here do not.
 */
#include "host/RasterPixels.h"

#include <algorithm>
#include <cstring>

#include "host/SuiteSupport.h"

namespace qmhost {

namespace {

// Larger rasters are refused rather than allocated.
constexpr int64_t kMaxRasterBytes = int64_t{1} << 28;
constexpr int16_t kPackedBits = 1;
constexpr int kBitsPerByte = 8;
constexpr uint8_t kWhiteTileByte = 0x80;

struct TypeSpace {
    ColorType type;
    int16_t space;
};

// Read both ways: typeOf looks up a type by space, rasterSpaceOf a space by type. Grayscale and
// Bitmap share a space, as do their alpha forms, so typeOf needs the depth to tell them apart.
constexpr TypeSpace kTypeSpaces[] = {
    {ColorType::Rgb, kRasterRGBSpace},
    {ColorType::Cmyk, kRasterCMYKSpace},
    {ColorType::Grayscale, kRasterGraySpace},
    {ColorType::Bitmap, kRasterGraySpace},
    {ColorType::Argb, kRasterAlphaSpace | kRasterRGBSpace},
    {ColorType::Acmyk, kRasterAlphaSpace | kRasterCMYKSpace},
    {ColorType::Agrayscale, kRasterAlphaSpace | kRasterGraySpace},
    {ColorType::Abitmap, kRasterAlphaSpace | kRasterGraySpace},
};

bool isPacked(ColorType type) { return type == ColorType::Bitmap || type == ColorType::Abitmap; }

// The type whose pixels have the space and depth; false for those the host keeps no pixels of. A
// depth of more bytes than the space has channels leaves the bytes after the channels unused.
bool typeOf(int16_t space, int16_t bits, ColorType* type, int32_t* pixelBytes)
{
    for (const TypeSpace& known : kTypeSpaces) {
        if (known.space != space || (bits == kPackedBits) != isPacked(known.type)) continue;
        int channels = channelCount(known.type);
        // The depth must be whole bytes with room for the channels, up to a tile's limit. Rgb at
        // 24 bits gives pixelBytes 0, meaning no spare bytes; at 32 it gives 4; at 16 it is
        // refused.
        if (bits != kPackedBits && (bits % kBitsPerByte != 0 || bits / kBitsPerByte < channels ||
                                    bits / kBitsPerByte > kRasterTileChannels))
            return false;
        *type = known.type;
        *pixelBytes = bits == kPackedBits || bits / kBitsPerByte == channels ? 0 : bits / kBitsPerByte;
        return true;
    }
    return false;
}

// The box the pixels cover before the matrix, a point to a pixel, and the outline it gives.
void refreshOutline(Art& raster)
{
    // Both box and segments follow from the pixel size, so this must run after each change of
    // size. The matrix is kept.
    raster.placed.box = RealRect{0, static_cast<float>(raster.raster.height), static_cast<float>(raster.raster.width), 0};
    raster.segments = contentOutline(raster.placed);
    raster.closed = true;
}

// A slice as 64-bit bounds, so that nothing a caller passes overflows on the way.
struct Box {
    int64_t top, left, bottom, right, front, back;

    explicit Box(const RasterSlice& slice)
        : top(slice.top), left(slice.left), bottom(slice.bottom), right(slice.right), front(slice.front),
          back(slice.back)
    {
    }
    Box(int64_t top, int64_t left, int64_t bottom, int64_t right, int64_t front, int64_t back)
        : top(top), left(left), bottom(bottom), right(right), front(front), back(back)
    {
    }
    int64_t rows() const { return bottom - top; }
    int64_t columns() const { return right - left; }
    int64_t channels() const { return back - front; }
    // Empty is well formed; inverted is not, since it would give negative counts.
    bool wellFormed() const { return top <= bottom && left <= right && front <= back; }
    bool inside(const Box& outer) const
    {
        return wellFormed() && top >= outer.top && left >= outer.left && bottom <= outer.bottom &&
               right <= outer.right && front >= outer.front && back <= outer.back;
    }
};

Box pixelBox(const Art& raster)
{
    const RasterFrame& frame = raster.rasterFrame;
    // The channel range counts bytes, so the unused bytes of a wide pixel can be addressed as
    // well.
    return Box(frame.top, frame.left, int64_t{frame.top} + raster.raster.height, int64_t{frame.left} + raster.raster.width,
               0, raster.raster.bytesPerPixel());
}

// The channels a tile has room for: its interleave names 32, from 0.
Box tileBox(const RasterTile& tile)
{
    Box box(tile.bounds);
    box.front = std::max<int64_t>(box.front, 0);
    box.back = std::min<int64_t>(box.back, kRasterTileChannels);
    return box;
}

// One copy between a raster's pixels and a tile, checked once, then row by row.
class TileCopy {
public:
    TileCopy(const Art& raster, const RasterSlice& artSlice, const RasterTile& tile, const RasterSlice& tileSlice)
        : image(raster.raster), frame(raster.rasterFrame), tile(tile), art(artSlice), inTile(tileSlice)
    {
        Box pixels = pixelBox(raster);
        // Slices may differ in channel count, and the shared ones are copied: 4 against 3 copies
        // 3.
        channels = std::min(art.channels(), inTile.channels());
        valid = image.complete() && art.inside(pixels) && inTile.inside(tileBox(tile)) &&
                art.rows() == inTile.rows() && art.columns() == inTile.columns();
        bool empty = art.rows() == 0 || art.columns() == 0 || channels <= 0;
        // A tile without data is accepted as long as there is nothing to copy.
        if (valid && !empty && !tile.data) valid = false;
        nothing = empty;
        // Worked out after valid, because sameLayout reads channelInterleave at indexes that are
        // in range only once the tile slice has been checked.
        layoutMatches = valid && !empty && !image.packed() && sameLayout();
    }

    ASErr run(bool read, uint8_t* rasterPixels) const
    {
        // Tested before nothing, so an empty slice outside the raster is still an error. No byte
        // has moved yet.
        if (!valid) return kBadParameterHostErr;
        if (nothing) return kNoErr;
        if (wholeRows()) {
            copyBlock(read, rasterPixels);
            return kNoErr;
        }
        for (int64_t row = 0; row < art.rows(); ++row) copyRow(row, read, rasterPixels);
        return kNoErr;
    }

private:
    ptrdiff_t channelOffset(int64_t channel) const
    {
        // The interleave gives a byte's place within a pixel, or a plane's number when the tile
        // has planes: place 2 with planes of 1000 bytes is offset 2000.
        ptrdiff_t position = tile.channelInterleave[inTile.front + channel];
        return tile.planeBytes ? position * tile.planeBytes : position;
    }
    uint8_t* tilePixel(int64_t row, int64_t column) const
    {
        // Positions count from the tile's own bounds: with bounds from row 10 and a slice from row
        // 12, row 0 lies two rows into the data.
        return static_cast<uint8_t*>(tile.data) + (inTile.top + row - tile.bounds.top) * tile.rowBytes +
               (inTile.left + column - tile.bounds.left) * tile.columnBytes;
    }
    // The tile's pixels lie as the raster's do: a row copies at once.
    bool sameLayout() const
    {
        // The slice must take every byte of the raster's pixel, unused ones included, and the
        // tile's pixels must follow each other without gaps.
        if (tile.planeBytes != 0 || art.front != 0 || channels != image.bytesPerPixel() || tile.columnBytes != channels)
            return false;
        for (int64_t channel = 0; channel < channels; ++channel)
            if (channelOffset(channel) != channel) return false;
        return true;
    }

    // Whole rows of the raster, laid out as the tile's rows follow one another: one copy takes them all.
    bool wholeRows() const
    {
        // Equality with rowSize means that the slice spans the full width and the rows have no
        // padding. With the same step in the tile, both sides are one unbroken run of bytes.
        size_t row = static_cast<size_t>(art.columns()) * static_cast<size_t>(image.bytesPerPixel());
        return layoutMatches && art.left == frame.left && row == image.rowSize() &&
               tile.rowBytes == static_cast<int64_t>(row);
    }
    void copyBlock(bool read, uint8_t* rasterPixels) const
    {
        uint8_t* first = rasterPixels + static_cast<size_t>(art.top - frame.top) * image.rowSize();
        size_t length = static_cast<size_t>(art.rows()) * image.rowSize();
        if (read)
            std::memcpy(tilePixel(0, 0), first, length);
        else
            std::memcpy(first, tilePixel(0, 0), length);
    }

    void copyRow(int64_t row, bool read, uint8_t* rasterPixels) const
    {
        size_t rasterRow = static_cast<size_t>(art.top + row - frame.top) * image.rowSize();
        int64_t firstColumn = art.left - frame.left;
        if (image.packed()) {
            copyPackedRow(row, read, rasterPixels + rasterRow, firstColumn);
            return;
        }
        auto bytesPerPixel = static_cast<size_t>(image.bytesPerPixel());
        uint8_t* rasterPixel = rasterPixels + rasterRow + static_cast<size_t>(firstColumn) * bytesPerPixel +
                               static_cast<size_t>(art.front);
        if (layoutMatches) {
            size_t length = static_cast<size_t>(art.columns()) * bytesPerPixel;
            if (read)
                std::memcpy(tilePixel(row, 0), rasterPixel, length);
            else
                std::memcpy(rasterPixel, tilePixel(row, 0), length);
            return;
        }
        // Stepping by the raster's whole pixel leaves channels outside the slice untouched on a
        // write.
        for (int64_t column = 0; column < art.columns(); ++column, rasterPixel += bytesPerPixel) {
            uint8_t* tiled = tilePixel(row, column);
            for (int64_t channel = 0; channel < channels; ++channel) {
                uint8_t* tileByte = tiled + channelOffset(channel);
                if (read)
                    *tileByte = rasterPixel[channel];
                else
                    rasterPixel[channel] = *tileByte;
            }
        }
    }

    // One bit a pixel in the raster, one byte in the tile.
    void copyPackedRow(int64_t row, bool read, uint8_t* rasterRow, int64_t firstColumn) const
    {
        for (int64_t column = 0; column < art.columns(); ++column) {
            int64_t x = firstColumn + column;
            uint8_t& packed = rasterRow[x / kBitsPerByte];
            auto bit = static_cast<uint8_t>(0x80u >> (x % kBitsPerByte));
            uint8_t* tileByte = tilePixel(row, column) + channelOffset(0);
            // Reading gives 0x80 or 0, while writing takes any nonzero byte as white. A write
            // changes one bit, so neighbours in the same byte that lie outside the slice survive.
            // For x = 10 that is byte 1, mask 0x20.
            if (read)
                *tileByte = (packed & bit) ? kWhiteTileByte : 0;
            else
                packed = static_cast<uint8_t>(*tileByte ? packed | bit : packed & ~bit);
        }
    }

    // References, not copies: the raster and tile must outlive this object, which the callers
    // ensure by using it within one expression.
    const RasterImage& image;
    const RasterFrame& frame;
    const RasterTile& tile;
    Box art;
    Box inTile;
    int64_t channels = 0;
    bool valid = false;
    bool nothing = false;
    bool layoutMatches = false;
};

// The size a description gives, when both ends are in order.
bool sizeOf(const RasterRect& bounds, int32_t* width, int32_t* height)
{
    int64_t columns = int64_t{bounds.right} - bounds.left;
    int64_t rows = int64_t{bounds.bottom} - bounds.top;
    // Taken in 64 bits because the ends may lie further apart than int32_t can hold. A size of
    // zero passes.
    if (columns < 0 || rows < 0 || columns > INT32_MAX || rows > INT32_MAX) return false;
    *width = static_cast<int32_t>(columns);
    *height = static_cast<int32_t>(rows);
    return true;
}

ASErr allocatePixels(Art& raster, const RasterInfo& info, int32_t width, int32_t height)
{
    // Built aside and moved in at the end, so a refused description leaves the raster as it was.
    RasterImage image;
    if (!typeOf(info.colorSpace, info.bitsPerPixel, &image.colorType, &image.pixelBytes) || width <= 0 || height <= 0)
        return kBadParameterHostErr;
    image.width = width;
    image.height = height;
    size_t row = image.rowSize();
    if (static_cast<int64_t>(info.byteWidth) < static_cast<int64_t>(row) ||
        int64_t{info.byteWidth} * height > kMaxRasterBytes)
        return kBadParameterHostErr;
    // Kept only for padded rows: an Rgb row of 10 pixels needs 30 bytes, so a byteWidth of 32 is
    // stored and one of 30 is not.
    if (static_cast<size_t>(info.byteWidth) != row) image.rowBytes = info.byteWidth;
    image.pixels.assign(image.rowSize() * static_cast<size_t>(height), 0);
    raster.raster = std::move(image);
    return kNoErr;
}

}  // namespace

int16_t rasterSpaceOf(ColorType type)
{
    for (const TypeSpace& known : kTypeSpaces)
        if (known.type == type) return known.space;
    return kRasterRGBSpace;
}

int16_t rasterBitsOf(const RasterImage& image)
{
    // Unused bytes count, so an Rgb image with 4-byte pixels reports 32 bits, the depth typeOf
    // accepts for it.
    return static_cast<int16_t>(image.packed() ? kPackedBits : image.bytesPerPixel() * kBitsPerByte);
}

RasterInfo rasterInfoOf(const Art& raster)
{
    const RasterImage& image = raster.raster;
    const RasterFrame& frame = raster.rasterFrame;
    RasterInfo info{};
    info.flags = frame.flags;
    info.bounds = RasterRect{frame.left, frame.top, static_cast<int32_t>(int64_t{frame.left} + image.width),
                             static_cast<int32_t>(int64_t{frame.top} + image.height)};
    // Without pixels, byteWidth and bitsPerPixel stay 0 and the colour space is the one last
    // recorded in the frame.
    if (image.complete()) {
        info.byteWidth = static_cast<int32_t>(image.rowSize());
        info.colorSpace = rasterSpaceOf(image.colorType);
        info.bitsPerPixel = rasterBitsOf(image);
    } else {
        info.colorSpace = frame.colorSpace;
    }
    return info;
}

ASErr setRasterInfo(Art& raster, const RasterInfo& info)
{
    int32_t width = 0, height = 0;
    if (!sizeOf(info.bounds, &width, &height)) return kBadParameterHostErr;
    // Once there are pixels, their size and layout are fixed; flags and position may still change.
    // What rasterInfoOf returns is therefore accepted back unchanged.
    if (raster.raster.complete()) {
        RasterInfo now = rasterInfoOf(raster);
        if (width != raster.raster.width || height != raster.raster.height || info.byteWidth != now.byteWidth ||
            info.colorSpace != now.colorSpace || info.bitsPerPixel != now.bitsPerPixel)
            return kBadParameterHostErr;
    } else if (info.byteWidth > 0) {
        // An error returns before the frame is touched.
        if (ASErr error = allocatePixels(raster, info, width, height)) return error;
    } else {
        raster.raster = RasterImage();
        raster.raster.width = width;
        raster.raster.height = height;
        raster.rasterFrame.colorSpace = info.colorSpace;
    }
    raster.rasterFrame.flags = info.flags;
    raster.rasterFrame.left = info.bounds.left;
    raster.rasterFrame.top = info.bounds.top;
    refreshOutline(raster);
    return kNoErr;
}

void setRasterMatrix(Art& raster, const RealMatrix& matrix)
{
    // The box does not depend on the matrix, so only the outline is rebuilt. A matrix without an
    // inverse is stored too, and painting skips such art.
    raster.placed.matrix = matrix;
    raster.segments = contentOutline(raster.placed);
    raster.closed = true;
}

ASErr readRasterTile(const Art& raster, const RasterSlice& artSlice, const RasterTile& tile,
                     const RasterSlice& tileSlice)
{
    // A read only reads the raster's pixels.
    return TileCopy(raster, artSlice, tile, tileSlice).run(true, const_cast<uint8_t*>(raster.raster.pixels.data()));
}

ASErr writeRasterTile(Art& raster, const RasterSlice& artSlice, const RasterTile& tile, const RasterSlice& tileSlice)
{
    // Writes go into the existing buffer and change no size, so the outline needs no refresh.
    return TileCopy(raster, artSlice, tile, tileSlice).run(false, raster.raster.pixels.data());
}

uint32_t newRasterArt(uint32_t parent, ColorType type, int32_t width, int32_t height)
{
    SuiteLock lock(Host::instance().mutex());
    uint32_t made = artwork().newArt(parent, kRasterArt);
    Art* raster = artwork().findArt(made);
    if (!raster) return 0;
    raster->raster.width = width;
    raster->raster.height = height;
    raster->raster.colorType = type;
    // The row size follows from the width and type set above. A negative height gives no rows.
    raster->raster.pixels.assign(raster->raster.rowSize() * static_cast<size_t>(std::max(height, 0)), 0);
    refreshOutline(*raster);
    return made;
}

}  // namespace qmhost
