// The host's raster suite and rasterizing: tiles read and written through both slices and every
// layout a tile may have, the slices it refuses, 1-bit rasters packed, descriptions that give a
// raster its pixels, and art painted into pixels.
#include <cstring>
#include <string>
#include <vector>

#include "host/HostErrors.h"
#include "host/PathStyleModel.h"
#include "host/RasterPixels.h"
#include "sdk/AIRaster.h"
#include "sdk/AIRasterize.h"
#include "sdk/AIRealMath.h"
#include "tests/support/GeometryFixture.h"
#include "tests/support/StyleRecords.h"

namespace {

using qmhost::artwork;

// The fixture raster: 4 × 3 RGB, each channel of each pixel different.
constexpr int32_t kWidth = 4;
constexpr int32_t kHeight = 3;
// The value spells out its own place: the hundreds are the channel, the tens the row and the units
// the column, so pixel (2, 1) holds 12, 112 and 212. The largest is 223, for the blue of (3, 2),
// so no value wraps in the byte.
uint8_t fixtureByte(int32_t x, int32_t y, int channel) { return static_cast<uint8_t>(100 * channel + 10 * y + x); }

class RasterSuiteTest : public GeometryFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the raster is then added under layerArt.
        GeometryFixture::SetUp();
        raster = qmhost::newRasterArt(layerArt, ColorType::Rgb, kWidth, kHeight);
        for (int32_t y = 0; y < kHeight; ++y)
            for (int32_t x = 0; x < kWidth; ++x)
                for (int channel = 0; channel < 3; ++channel) art(raster).raster.pixel(x, y)[channel] = fixtureByte(x, y, channel);
    }

    static const AIRasterSuite& rasters() { return suite<AIRasterSuite>(kAIRasterSuite, kAIRasterSuiteVersion); }

    // An interleaved tile over the buffer, channels in order.
    static RasterTile tileOver(std::vector<uint8_t>& buffer, const RasterSlice& bounds, int32_t rowBytes,
                               int32_t columnBytes)
    {
        // Value-initialised, so planeBytes stays 0 and the tile is interleaved until a test sets
        // it. The tile only borrows the buffer's pointer, so the buffer must outlive it and not be
        // resized while the tile is in use.
        RasterTile tile{};
        tile.data = buffer.data();
        tile.bounds = bounds;
        tile.rowBytes = rowBytes;
        tile.columnBytes = columnBytes;
        // Entry n is where channel n sits within a pixel. A test that wants another order
        // overwrites entries after this call.
        for (int16_t channel = 0; channel < kRasterTileChannels; ++channel) tile.channelInterleave[channel] = channel;
        return tile;
    }
    RasterInfo infoOf(uint32_t id)
    {
        RasterInfo info{};
        // An ASSERT cannot be used in a function that returns a value, so a failed call is
        // recorded and the test goes on with the info as the call left it.
        EXPECT_EQ(rasters().GetRasterInfo(handle(id), &info), kNoErr);
        return info;
    }

    uint32_t raster = 0;
};

TEST_F(RasterSuiteTest, ARasterWithPixelsDescribesThemAndAPointToAPixelUnderItsMatrix)
{
    RasterInfo info = infoOf(raster);
    EXPECT_EQ(info.bounds.left, 0);
    EXPECT_EQ(info.bounds.top, 0);
    EXPECT_EQ(info.bounds.right, kWidth);
    EXPECT_EQ(info.bounds.bottom, kHeight);
    // 4 pixels of 3 bytes make 12, so a raster made with newRasterArt has no padding at the end of
    // its rows.
    EXPECT_EQ(info.byteWidth, kWidth * 3);
    EXPECT_EQ(info.colorSpace, kRasterRGBSpace);
    EXPECT_EQ(info.bitsPerPixel, 24);
    // Raster rows count down from the top, while art coordinates grow upwards. RealRect lists
    // left, top, right, bottom, so the 3 rows give a top of 3 and a bottom of 0.
    expectRect(boundsOf(raster), RealRect{0, kHeight, kWidth, 0});

    RealMatrix doubled = {2, 0, 0, 2, 10, 20};
    ASSERT_EQ(rasters().SetRasterMatrix(handle(raster), &doubled), kNoErr);
    RealMatrix read = {};
    ASSERT_EQ(rasters().GetRasterMatrix(handle(raster), &read), kNoErr);
    EXPECT_EQ(read.a, 2);
    EXPECT_EQ(read.ty, 20);
    // Scaling by 2 and moving by (10, 20) takes the 4 × 3 box to 10..18 across and 20..26 up,
    // which shows that the art's bounds follow the matrix and not just the pixel size.
    expectRect(boundsOf(raster), RealRect{10, 20 + 2 * kHeight, 10 + 2 * kWidth, 20});

    // The handle belongs to existing art, so the refusal below comes from the kind of art and not
    // from an unknown handle.
    uint32_t path = artwork().newRectangle(layerArt, RealRect{0, 1, 1, 0});
    EXPECT_EQ(rasters().GetRasterInfo(handle(path), &info), qmhost::kBadHandleErr) << "art that is no raster";
}

TEST_F(RasterSuiteTest, ATileReadTakesTheArtSliceIntoTheTileSliceInTheTilesOwnLayout)
{
    // A slice lists top, left, bottom, right, then the first channel and the one past the last.
    // Bottom and right are exclusive too, so 1 to 3 covers two rows.
    const RasterSlice artSlice = {1, 1, 3, 3, 0, 3};  // rows 1-2, columns 1-2
    // Interleaved, the channels reversed, rows padded, the tile's box away from the origin.
    {
        // The filler 0xEE is 238, above the fixture's largest value of 223, so a byte that was not
        // written cannot be mistaken for a copied one.
        std::vector<uint8_t> buffer(64, 0xEE);
        // The tile's data pointer stands for the corner of its bounds, so row 10, column 20 is
        // buffer[0]. A row takes 8 bytes, of which two pixels use 6.
        RasterTile tile = tileOver(buffer, RasterSlice{10, 20, 12, 22, 0, 3}, 8, 3);
        // Swapping entries 0 and 2 stores each pixel as blue, green, red; green keeps offset 1.
        tile.channelInterleave[0] = 2;
        tile.channelInterleave[2] = 0;
        RasterSlice tileSlice = {10, 20, 12, 22, 0, 3};
        ASSERT_EQ(rasters().GetRasterTile(handle(raster), &artSlice, &tile, &tileSlice), kNoErr);
        // For row 1, column 1, channel 0 the index is 8 + 3 + 2 = 13, which must hold the red of
        // raster pixel (2, 2), 22.
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < 2; ++column)
                for (int channel = 0; channel < 3; ++channel)
                    EXPECT_EQ(buffer[row * 8 + column * 3 + (2 - channel)], fixtureByte(1 + column, 1 + row, channel))
                        << row << " " << column << " " << channel;
        EXPECT_EQ(buffer[6], 0xEE) << "the padding of a row is not written";
    }
    // Planar: a plane of 2 × 2 bytes for each channel.
    {
        std::vector<uint8_t> buffer(12, 0);
        RasterTile tile = tileOver(buffer, RasterSlice{0, 0, 2, 2, 0, 3}, 2, 1);
        // A plane is 2 rows of 2 bytes. With planeBytes set, the next channel of a pixel lies 4
        // bytes on, and the 0, 1, 2 in channelInterleave are not added as byte offsets as well.
        tile.planeBytes = 4;
        RasterSlice tileSlice = {0, 0, 2, 2, 0, 3};
        ASSERT_EQ(rasters().GetRasterTile(handle(raster), &artSlice, &tile, &tileSlice), kNoErr);
        // Row 1, column 1 of a plane is byte 1 * 2 + 1 = 3, so bytes 3, 7 and 11 must hold 22, 122
        // and 222.
        for (int channel = 0; channel < 3; ++channel)
            EXPECT_EQ(buffer[channel * 4 + 3], fixtureByte(2, 2, channel)) << "the last pixel of plane " << channel;
    }
}

TEST_F(RasterSuiteTest, OnlyTheChannelsBothSidesHaveAreCopied)
{
    struct Case {
        const char* what;
        // Half-open channel ranges. The tile's range starts at 0 in each case, so only its end is
        // listed.
        int32_t artFront, artBack, tileBack;
        std::vector<uint8_t> expected;  // the tile's pixel, 3 bytes wide
    } cases[] = {
        {"all three", 0, 3, 3, {fixtureByte(2, 1, 0), fixtureByte(2, 1, 1), fixtureByte(2, 1, 2)}},
        {"one in the tile", 0, 3, 1, {fixtureByte(2, 1, 0), 0xEE, 0xEE}},
        {"green and blue of the raster", 1, 3, 3, {fixtureByte(2, 1, 1), fixtureByte(2, 1, 2), 0xEE}},
    };
    for (const Case& copied : cases) {
        SCOPED_TRACE(copied.what);
        std::vector<uint8_t> buffer(3, 0xEE);
        RasterTile tile = tileOver(buffer, RasterSlice{0, 0, 1, 1, 0, 3}, 3, 3);
        // One pixel, row 1 and column 2. The number of channels copied is the smaller of the two
        // depths, and they are matched by position within the slices, not by channel number: art
        // channels 1 to 3 land in tile bytes 0 and 1, giving 112, 212 and an untouched 0xEE.
        // Unlike width and height, the depths may differ without a refusal.
        RasterSlice artSlice = {1, 2, 2, 3, copied.artFront, copied.artBack};
        RasterSlice tileSlice = {0, 0, 1, 1, 0, copied.tileBack};
        ASSERT_EQ(rasters().GetRasterTile(handle(raster), &artSlice, &tile, &tileSlice), kNoErr);
        EXPECT_EQ(buffer, copied.expected);
    }
}

TEST_F(RasterSuiteTest, AWriteCopiesTheTileIntoTheArtSliceAndNothingElse)
{
    // A copy, not a reference, so that the write cannot change what it is compared with.
    std::vector<uint8_t> before = art(raster).raster.pixels;
    std::vector<uint8_t> buffer = {1, 2, 3, 4, 5, 6};
    RasterTile tile = tileOver(buffer, RasterSlice{0, 0, 1, 2, 0, 3}, 6, 3);
    // Row 2, columns 2 and 3: the last two pixels of the raster, where writing too far would run
    // past its end.
    RasterSlice artSlice = {2, 2, 3, 4, 0, 3};
    RasterSlice tileSlice = {0, 0, 1, 2, 0, 3};
    ASSERT_EQ(rasters().SetRasterTile(handle(raster), &artSlice, &tile, &tileSlice), kNoErr);
    std::vector<uint8_t> expected = before;
    // The offset is 2 rows of 12 bytes plus 2 pixels of 3, which is 30, and the six bytes end
    // exactly at the raster's 36. Comparing the whole vector also catches a byte written anywhere
    // else.
    std::memcpy(expected.data() + 2 * kWidth * 3 + 2 * 3, buffer.data(), buffer.size());
    EXPECT_EQ(art(raster).raster.pixels, expected);
}

TEST_F(RasterSuiteTest, SlicesOutsideTheRasterOrTheTileAreRefusedAndNothingMoves)
{
    const RasterSlice wholeTile = {0, 0, 1, 1, 0, 3};
    struct Case {
        const char* what;
        // Each case spoils one slice and leaves the other usable, so both arguments are shown to
        // be checked.
        RasterSlice artSlice;
        RasterSlice tileSlice;
    } cases[] = {
        {"above the raster", {-1, 0, 0, 1, 0, 3}, wholeTile},
        {"left of it", {0, -1, 1, 0, 0, 3}, wholeTile},
        {"below it", {3, 0, 4, 1, 0, 3}, wholeTile},
        {"right of it", {0, 4, 1, 5, 0, 3}, wholeTile},
        {"beyond a pixel's bytes", {0, 0, 1, 1, 0, 4}, wholeTile},
        {"before them", {0, 0, 1, 1, -1, 3}, wholeTile},
        {"upside down", {1, 0, 0, 1, 0, 3}, wholeTile},
        {"outside the tile", {0, 0, 1, 1, 0, 3}, {0, 1, 1, 2, 0, 3}},
        {"beyond the tile's channels", {0, 0, 1, 1, 0, 3}, {0, 0, 1, 1, 0, 4}},
        {"of another size than the tile slice", {0, 0, 1, 2, 0, 3}, wholeTile},
        {"channels before the tile's first", {0, 0, 1, 1, 0, 3}, {0, 0, 1, 1, -1, 3}},
    };
    const std::vector<uint8_t> pixels = art(raster).raster.pixels;
    for (const Case& refused : cases) {
        SCOPED_TRACE(refused.what);
        // The tile needs 3 bytes; the 5 beyond it are there to show writes that run past its end.
        std::vector<uint8_t> buffer(8, 0xEE);
        // The tile's own bounds begin at channel -1, so the case with a tile slice from -1 lies
        // inside those bounds. It must be refused for the negative channel itself, not for leaving
        // the tile.
        RasterTile tile = tileOver(buffer, RasterSlice{0, 0, 1, 1, -1, 3}, 3, 3);
        EXPECT_EQ(rasters().GetRasterTile(handle(raster), &refused.artSlice, &tile, &refused.tileSlice),
                  qmhost::kBadParameterHostErr);
        EXPECT_EQ(buffer, std::vector<uint8_t>(8, 0xEE));
        // The write is tried with a filler the raster does not contain: 0x11 is 17, and no column
        // goes beyond 3. Even a single byte let through would change the pixels.
        std::fill(buffer.begin(), buffer.end(), 0x11);
        EXPECT_EQ(rasters().SetRasterTile(handle(raster), &refused.artSlice, &tile, &refused.tileSlice),
                  qmhost::kBadParameterHostErr);
        EXPECT_EQ(art(raster).raster.pixels, pixels);
    }
}

TEST_F(RasterSuiteTest, OneBitRastersArePackedAndTheirTilesCarryAByteAPixel)
{
    // Rows are rounded up to whole bytes, each on its own: 10 bits need 2 bytes, and two rows make
    // 4 where packing the 20 bits together would take 3.
    uint32_t bitmap = qmhost::newRasterArt(layerArt, ColorType::Bitmap, 10, 2);
    EXPECT_EQ(art(bitmap).raster.pixels.size(), 4u) << "two bytes a row for ten pixels";
    RasterInfo info = infoOf(bitmap);
    EXPECT_EQ(info.bitsPerPixel, 1);
    EXPECT_EQ(info.byteWidth, 2);
    // A bitmap is reported in the gray space, so a caller can tell it from 8-bit gray only by
    // bitsPerPixel.
    EXPECT_EQ(info.colorSpace, kRasterGraySpace);

    // Pixels 0, 1 and 9 of the second row set by any byte that is not 0.
    std::vector<uint8_t> row = {0x80, 1, 0, 0, 0, 0, 0, 0, 0, 0xFF};
    RasterTile tile = tileOver(row, RasterSlice{0, 0, 1, 10, 0, 1}, 10, 1);
    // Only the second row is written, so the first row's two bytes must stay 0.
    RasterSlice artSlice = {1, 0, 2, 10, 0, 1};
    RasterSlice tileSlice = {0, 0, 1, 10, 0, 1};
    ASSERT_EQ(rasters().SetRasterTile(handle(bitmap), &artSlice, &tile, &tileSlice), kNoErr);
    // The leftmost pixel is the highest bit of its byte. Pixels 0 and 1 give 0x80 + 0x40 = 0xC0,
    // and pixel 9 is the second bit of the next byte, 0x40.
    EXPECT_EQ(art(bitmap).raster.pixels, (std::vector<uint8_t>{0, 0, 0xC0, 0x40}));

    std::vector<uint8_t> read(10, 0xEE);
    RasterTile readTile = tileOver(read, RasterSlice{0, 0, 1, 10, 0, 1}, 10, 1);
    ASSERT_EQ(rasters().GetRasterTile(handle(bitmap), &artSlice, &readTile, &tileSlice), kNoErr);
    // What went in as 0x80, 1 and 0xFF comes back as 0x80 each time, since one bit cannot keep the
    // byte that set it. The clear pixels must be written as 0 over the 0xEE filler.
    EXPECT_EQ(read, (std::vector<uint8_t>{0x80, 0x80, 0, 0, 0, 0, 0, 0, 0, 0x80})) << "0x80 for white";
}

TEST_F(RasterSuiteTest, ADescriptionWithAByteWidthGivesARasterWithoutPixelsItsPixels)
{
    struct Case {
        const char* what;
        int16_t colorSpace, bitsPerPixel;
        // byteWidth must hold at least a full row: 10 RGB pixels need 30, so 33 is accepted and 29
        // refused, and 10 single bits need 2.
        int32_t width, byteWidth;
        ASErr answer;
        ColorType type;
        // For a packed bitmap this is 1 although a pixel takes only a bit. In the refused cases
        // the type and this value are fillers that are not compared.
        int32_t bytesPerPixel;
    } cases[] = {
        {"RGB, a row's bytes", kRasterRGBSpace, 24, 10, 30, kNoErr, ColorType::Rgb, 3},
        {"RGB, padded rows", kRasterRGBSpace, 24, 10, 33, kNoErr, ColorType::Rgb, 3},
        {"RGB, a byte short", kRasterRGBSpace, 24, 10, 29, qmhost::kBadParameterHostErr, ColorType::Rgb, 0},
        {"1 bit, rounded up", kRasterGraySpace, 1, 10, 2, kNoErr, ColorType::Bitmap, 1},
        {"1 bit, a byte short", kRasterGraySpace, 1, 10, 1, qmhost::kBadParameterHostErr, ColorType::Rgb, 0},
        {"ACMYK in 48 bits", kRasterAlphaSpace | kRasterCMYKSpace, 48, 2, 12, kNoErr, ColorType::Acmyk, 6},
        {"gray in 4 bits", kRasterGraySpace, 4, 2, 2, qmhost::kBadParameterHostErr, ColorType::Rgb, 0},
        {"a space the host has no pixels of", 5, 24, 2, 6, qmhost::kBadParameterHostErr, ColorType::Rgb, 0},
    };
    for (const Case& described : cases) {
        SCOPED_TRACE(described.what);
        // Art made through newArt is a raster without pixels; the SetRasterInfo call below is what
        // allocates them.
        uint32_t made = artwork().newArt(layerArt, kRasterArt);
        RasterInfo info = infoOf(made);
        EXPECT_EQ(info.bitsPerPixel, 0) << "no pixels yet";
        EXPECT_EQ(info.byteWidth, 0);
        info.bounds = RasterRect{0, 0, described.width, 3};
        info.colorSpace = described.colorSpace;
        info.bitsPerPixel = described.bitsPerPixel;
        info.byteWidth = described.byteWidth;
        EXPECT_EQ(rasters().SetRasterInfo(handle(made), &info), described.answer);
        const qmhost::RasterImage& image = art(made).raster;
        if (described.answer != kNoErr) {
            // A refused description must not leave pixels half made.
            EXPECT_TRUE(image.pixels.empty());
            continue;
        }
        EXPECT_EQ(image.colorType, described.type);
        EXPECT_EQ(image.bytesPerPixel(), described.bytesPerPixel);
        // The padding is stored as well: 33 bytes a row for 3 rows make 99, not 90.
        EXPECT_EQ(image.pixels.size(), static_cast<size_t>(described.byteWidth) * 3);
        RasterInfo after = infoOf(made);
        EXPECT_EQ(after.byteWidth, described.byteWidth);
        EXPECT_EQ(after.bitsPerPixel, described.bitsPerPixel);
        expectRect(boundsOf(made), RealRect{0, 3, static_cast<float>(described.width), 0});
    }
}

TEST_F(RasterSuiteTest, ARasterWithoutPixelsKeepsItsDescriptionAndOneWithPixelsRefusesAnotherLayout)
{
    uint32_t empty = artwork().newArt(layerArt, kRasterArt);
    // byteWidth stays 0, which is what keeps this a mere description. Space 7 is therefore
    // accepted here, although a space without pixels is refused once a byte width asks for them.
    RasterInfo info{};
    info.flags = kRasterHasAlpha;
    info.bounds = RasterRect{-5, 2, 5, 8};
    info.colorSpace = 7;
    info.bitsPerPixel = 24;
    ASSERT_EQ(rasters().SetRasterInfo(handle(empty), &info), kNoErr);
    RasterInfo kept = infoOf(empty);
    EXPECT_EQ(kept.flags, kRasterHasAlpha);
    EXPECT_EQ(kept.bounds.left, -5);
    EXPECT_EQ(kept.bounds.bottom, 8);
    EXPECT_EQ(kept.colorSpace, 7);
    // The 24 passed in is not handed back: without pixels the depth reads as 0, while flags,
    // bounds and space are returned as they were set.
    EXPECT_EQ(kept.bitsPerPixel, 0) << "still without pixels";
    EXPECT_EQ(kept.byteWidth, 0);

    // Starting from the raster's own info makes the flags the only difference, so the layout check
    // has nothing to object to.
    RasterInfo same = infoOf(raster);
    same.flags = kRasterHasAlpha;
    EXPECT_EQ(rasters().SetRasterInfo(handle(raster), &same), kNoErr) << "flags change";
    EXPECT_EQ(infoOf(raster).flags, kRasterHasAlpha);
    RasterInfo wider = same;
    // Five pixels would need 15 bytes a row and the existing rows have 12, so the bounds cannot
    // change without making the pixels anew.
    wider.bounds.right += 1;
    EXPECT_EQ(rasters().SetRasterInfo(handle(raster), &wider), qmhost::kBadParameterHostErr);
    EXPECT_EQ(infoOf(raster).bounds.right, kWidth);
}

TEST_F(RasterSuiteTest, RasterizingPaintsTheArtOverWhiteAtTheResolutionInsideBoundsInPoints)
{
    uint32_t red = artwork().newRectangle(layerArt, RealRect{0, 10, 10, 0});
    uint32_t blue = artwork().newRectangle(layerArt, RealRect{10, 10, 20, 0});
    for (auto [square, color] : {std::pair{red, style_records::rgb(1, 0, 0)}, std::pair{blue, style_records::rgb(0, 0, 1)}}) {
        // The style is read, changed and written back, so whatever else it holds is kept.
        HostPathStyle style = qmhost::pathStyleOf(square);
        style.fillPaint = 1;
        style.fill.color = color;
        qmhost::setPathStyleOf(square, style);
    }
    // The size in pixels is points times resolution over 72, so 72 gives one pixel a point and 144
    // two. A resolution of 0 gives the size 300 would: 30 points make 125 pixels, and 10 points
    // make 41.67, which becomes 42.
    struct Case {
        float resolution;
        int32_t width, height;  // pixels across the 30 points and down the 10
    } cases[] = {{72, 30, 10}, {0, 125, 42}, {144, 60, 20}};
    for (const Case& painted : cases) {
        SCOPED_TRACE(painted.resolution);
        RasterizeSettings settings;
        settings.type = static_cast<int32_t>(ColorType::Rgb);
        settings.resolution = painted.resolution;
        settings.antialiasing = 0;
        const RealRect bounds = {0, 10, 30, 0};
        uint32_t made = artwork().rasterize({red, blue}, settings, bounds, PaintOrder::Above, blue);
        // 0 is the answer for failure, and the lookup below needs art that exists.
        ASSERT_NE(made, 0u);
        const qmhost::RasterImage& image = art(made).raster;
        ASSERT_EQ(image.width, painted.width);
        ASSERT_EQ(image.height, painted.height);
        // The bounds stay exactly as asked even when 41.67 rows became 42; the pixels are fitted
        // to the box, not the box to the pixels.
        expectRect(boundsOf(made), bounds);
        auto pixel = [&](double x, double y) {
            // Converts a point to a pixel, turning y over because rows count down from the top. At
            // 125 × 42 the point (15, 5) is column 62, row 21. The points tested are the middles
            // of the squares, so rounding at an edge cannot change the result.
            const uint8_t* channels = image.pixel(static_cast<int32_t>(x * image.width / 30),
                                                  static_cast<int32_t>((10 - y) * image.height / 10));
            return std::vector<int>(channels, channels + 3);
        };
        EXPECT_EQ(pixel(5, 5), (std::vector<int>{255, 0, 0}));
        EXPECT_EQ(pixel(15, 5), (std::vector<int>{0, 0, 255}));
        EXPECT_EQ(pixel(25, 5), (std::vector<int>{255, 255, 255})) << "nothing painted there";
    }
}

TEST_F(RasterSuiteTest, RasterizingARasterRedrawsItsPixelsAndTypesWithAlphaKeepWhatIsUnpainted)
{
    // The length is given because the green pixel begins with a zero byte, where a string copy
    // would stop.
    for (int32_t y = 0; y < kHeight; ++y)
        for (int32_t x = 0; x < kWidth; ++x) std::memcpy(art(raster).raster.pixel(x, y), "\x00\xFF\x00", 3);
    RasterizeSettings settings;
    settings.type = static_cast<int32_t>(ColorType::Argb);
    settings.resolution = 72;
    // The bounds are 8 points wide and the raster only 4, so at 72 the right half of the new
    // raster has nothing painted on it.
    uint32_t made = artwork().rasterize({raster}, settings, RealRect{0, 3, 8, 0}, PaintOrder::Above, raster);
    ASSERT_NE(made, 0u);
    const qmhost::RasterImage& image = art(made).raster;
    ASSERT_EQ(image.colorType, ColorType::Argb);
    ASSERT_EQ(image.width, 8);
    // Argb stores alpha first: opaque, then red 0, green 255, blue 0.
    EXPECT_EQ(std::vector<int>(image.pixel(1, 1), image.pixel(1, 1) + 4), (std::vector<int>{255, 0, 255, 0}));
    // Column 7 lies outside the old raster, and byte 0 is its alpha. Types without alpha get white
    // there instead.
    EXPECT_EQ(image.pixel(7, 1)[0], 0) << "transparent beyond the raster";
}

TEST_F(RasterSuiteTest, TheRealMathSuiteSetsAScale)
{
    const auto& math = suite<AIRealMathSuite>(kAIRealMathSuite, kAIRealMathSuiteVersion);
    // Filled with 9 so that an entry the call leaves alone shows up: it must set all six, not just
    // the two scales.
    RealMatrix matrix = {9, 9, 9, 9, 9, 9};
    math.RealMatrixSetScale(&matrix, 0.24f, 3);
    EXPECT_EQ(matrix.a, 0.24f);
    EXPECT_EQ(matrix.b, 0);
    EXPECT_EQ(matrix.c, 0);
    EXPECT_EQ(matrix.d, 3);
    EXPECT_EQ(matrix.tx, 0);
    EXPECT_EQ(matrix.ty, 0);
}

}  // namespace
