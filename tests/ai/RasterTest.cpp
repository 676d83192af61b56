// The natives of ai.Raster, called through JNI as Java calls them, on rasters of the host model:
// single pixels in every raster type, rectangles of pixels, the record behind Raster.data, changing
// type and size, and rasters made from image files the tests write.
#include <gif_lib.h>
#include <stb_image_write.h>
#include <sys/stat.h>
#include <tiffio.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/TokenTable.h"
#include "host/CallArguments.h"
#include "host/DocumentIO.h"
#include "host/PlacedSuites.h"
#include "host/RasterPixels.h"
#include "sdk/AIRaster.h"
#include "tests/support/ItemFixture.h"

namespace {

using qmhost::artwork;

// The text expected in thrown.message when a wrapper's data field holds a value that the token
// table did not issue. It is compared whole, so a change of wording in the plug-in has to be made
// here too.
constexpr char kStaleRecord[] = "The raster record is no longer valid.";
// Shared by the rectangle transfers and nativeConvert: both refuse a sum or product that leaves
// the 32-bit range, such as x = INT_MAX with width 1.
constexpr char kBeyond32Bits[] = "The pixels lie beyond the raster's 32-bit coordinates.";
constexpr char kColorOutsideSpace[] = "The colour cannot be brought into the raster's colour space.";
constexpr char kQuillmorphException[] = "com.quillmorph.QuillmorphException";
constexpr char kGetPixel[] = "(II)Lcom/quillmorph/ai/Color;";
constexpr char kSetPixel[] = "(IILcom/quillmorph/ai/Color;)V";
// The byte array is followed by the channel count, x, y, width and height, in that order. Five
// ints in a row mean that a swapped pair still matches the signature, so the order has to be
// checked at each call.
constexpr char kTransfer[] = "([BIIIII)V";
constexpr char kSize[] = "()Lcom/quillmorph/ui/Size;";
// An error code injected into the host's Rasterize call, to see what nativeConvert does when that
// step fails.
constexpr ASErr kInjected = fourCharCode("TEST");

// Tests set up the host model directly, call a native on a wrapper, then compare the model, the
// recorded suite calls and thrown. The thrown member describes the latest native call: after one
// that throws nothing its message is empty, so it has to be checked before the next call.
class RasterTest : public ItemFixture {
protected:
    void SetUp() override
    {
        ItemFixture::SetUp();
        // nativeCreate is called on the class itself, because no wrapper exists until it has
        // returned an art handle. The other natives are called on an instance from wrap.
        rasterClass = findCoreClass(env, "com/quillmorph/ai/Raster");
    }

    uint32_t newRaster(ColorType type, int32_t width, int32_t height)
    {
        return qmhost::newRasterArt(layerArt, type, width, height);
    }
    // Gives a reference into the model, not a copy, so a test can alter the raster through it. The
    // handle must belong to existing art, since the result of findArt is dereferenced at once.
    static qmhost::RasterImage& imageOf(uint32_t raster) { return artwork().findArt(raster)->raster; }
    // The pixel's bytes as a tile carries them: a packed pixel as 0x80 (white) or 0.
    static std::vector<uint8_t> hostPixel(uint32_t raster, int32_t x, int32_t y)
    {
        const qmhost::RasterImage& image = imageOf(raster);
        // A one-bit pixel has no byte of its own to copy. Turning it into 0x80 or 0 lets the
        // tables compare it in the same way as the wider types.
        if (image.packed()) return {static_cast<uint8_t>(image.white(x, y) ? 0x80 : 0)};
        return std::vector<uint8_t>(image.pixel(x, y), image.pixel(x, y) + image.bytesPerPixel());
    }
    static void setHostPixel(uint32_t raster, int32_t x, int32_t y, const std::vector<uint8_t>& bytes)
    {
        qmhost::RasterImage& image = imageOf(raster);
        if (!image.packed()) {
            // Every byte given is copied, so the vector must not be longer than the space left
            // from that pixel on. In the 16-byte cases only the first three bytes of the pixel are
            // set.
            std::copy(bytes.begin(), bytes.end(), image.pixel(x, y));
            return;
        }
        // Pixels are packed eight to a byte, leftmost in the highest bit. With a row size of 2,
        // pixel (10, 1) lies in byte 1 * 2 + 10 / 8 = 3 under the mask 0x80 >> 2 = 0x20. The
        // reference lets the write below change that one bit and keep its seven neighbours.
        uint8_t& packed = image.pixels[static_cast<size_t>(y) * image.rowSize() + static_cast<size_t>(x) / 8];
        auto bit = static_cast<uint8_t>(0x80u >> (x % 8));
        packed = static_cast<uint8_t>(bytes[0] ? packed | bit : packed & ~bit);
    }
    // Counts every recorded call of the function, including those of earlier steps in the test.
    // Tests therefore take a count beforehand and compare the difference.
    size_t calls(const char* function) { return host().calls(kAIRasterSuite, function).size(); }
    // Reads and writes are counted together, so one figure shows both that a pixel costs a single
    // host call and that a refusal costs none.
    size_t tileCalls() { return calls("GetRasterTile") + calls("SetRasterTile"); }

    // Each value is passed as a jvalue float, so the signature must consist of F parameters only,
    // as many as there are values. NewObjectA takes them as an array, which lets colours of two
    // and four components share this helper.
    jobject newColor(const char* className, const char* signature, std::vector<float> values)
    {
        jclass cls = findCoreClass(env, className);
        jmethodID constructor = env->GetMethodID(cls, "<init>", signature);
        std::vector<jvalue> arguments(values.size());
        for (size_t index = 0; index < values.size(); ++index) arguments[index].f = values[index];
        jobject color = env->NewObjectA(cls, constructor, arguments.data());
        EXPECT_FALSE(env->ExceptionCheck());
        env->DeleteLocalRef(cls);
        return color;
    }
    // An alpha of -1 stands for no alpha: it is what an RGB raster reads back, and an ARGB raster
    // stores it as 255.
    jobject rgbColor(float red, float green, float blue, float alpha = -1)
    {
        return newColor("com/quillmorph/ai/RGBColor", "(FFFF)V", {red, green, blue, alpha});
    }
    jobject grayColor(float gray) { return newColor("com/quillmorph/ai/GrayColor", "(FF)V", {gray, -1}); }
    jobject patternColor()
    {
        jclass cls = findCoreClass(env, "com/quillmorph/ai/PatternColor");
        // The literal is larger than INT_MAX, so the cast is needed to pass its bits as a Java
        // int, where it is negative.
        jobject color = newJavaObject(env, cls, env->GetMethodID(cls, "<init>", "(ILcom/quillmorph/ai/Matrix;)V"),
                                      static_cast<jint>(0x80005678), newMatrix(1, 0, 0, 1, 0, 0));
        env->DeleteLocalRef(cls);
        return color;
    }
    // The colour's class and components to three places, or "(null)".
    std::string colorText(jobject color)
    {
        if (!color) return "(null)";
        std::string name = javaClassName(env, color);
        // Keeps the part after the last dot, so com.quillmorph.ai.RGBColor is shown as RGBColor. A
        // name without a dot stays whole, because npos + 1 is 0.
        std::string shown = name.substr(name.rfind('.') + 1);
        auto components = callNative<jfloatArray>(env, color, "getComponents", "()[F").value;
        for (float value : floatElements(env, components)) {
            char part[16];
            // Three places hide the rounding of byte values: 10 / 255 = 0.03922 is shown as 0.039.
            // The expected strings in the tables depend on this format, including the space before
            // each number.
            std::snprintf(part, sizeof(part), " %.3f", value);
            shown += part;
        }
        env->DeleteLocalRef(components);
        return shown;
    }
    jbyteArray javaBytes(const std::vector<uint8_t>& bytes)
    {
        jbyteArray array = env->NewByteArray(static_cast<jsize>(bytes.size()));
        // Java bytes are signed, so 255 arrives as -1 with the same bits. bytesOf undoes this by
        // the same cast in the other direction, and comparisons can stay unsigned.
        env->SetByteArrayRegion(array, 0, static_cast<jsize>(bytes.size()), reinterpret_cast<const jbyte*>(bytes.data()));
        return array;
    }
    std::vector<uint8_t> bytesOf(jbyteArray array)
    {
        std::vector<uint8_t> bytes(static_cast<size_t>(env->GetArrayLength(array)));
        env->GetByteArrayRegion(array, 0, static_cast<jsize>(bytes.size()), reinterpret_cast<jbyte*>(bytes.data()));
        return bytes;
    }
    std::vector<double> matrixOf(uint32_t raster)
    {
        const RealMatrix& m = artwork().findArt(raster)->placed.matrix;
        return {m.a, m.b, m.c, m.d, m.tx, m.ty};
    }
    // The description the plug-in last gave the raster suite, as the recorder wrote it.
    std::vector<double> lastInfoGiven()
    {
        std::vector<qmhost::CallRecord> given = host().calls(kAIRasterSuite, "SetRasterInfo");
        // The second argument is the description. If the suite was not called the result is empty,
        // which the callers turn into "{}", a text that matches none of their expected rows.
        return given.empty() ? std::vector<double>{} : qmhost::argumentValues(given.back().arguments[1]);
    }
    // A raster without pixels takes its colour space from this model, so it must be set before the
    // native that first reads the raster.
    void setColorModel(int16_t model) { artwork().findDocument(document)->colorModel = model; }

    jclass rasterClass = nullptr;
};

// One table over getPixel and setPixel: what the host's pixel holds and what a colour read or
// written makes of it, in each kind of raster, and the calls refused before the tile call.
TEST_F(RasterTest, PixelsReadAndWriteInEachRasterTypeAndRefusalsWriteNothing)
{
    enum class Expect { Read, Written, Refused };
    struct Case {
        const char* what;
        ColorType type;
        std::vector<uint8_t> stored;
        std::function<jobject()> color;  // to write; none for a read
        jint x;
        Expect expect;
        std::string read;              // the colour read
        std::vector<uint8_t> written;  // the pixel after a write
        int32_t pixelBytes;  // 0: as the type has them
    };
    // A gray byte runs opposite to the gray value: gray 0 is 255, so the 102 from the converted
    // RGB colour stands for gray 0.6. In a one-bit raster a gray below 0.5 sets the pixel, while
    // 0.5 itself clears it. Components are not clamped: 1.2 * 255 = 306, and 306 - 256 leaves 50.
    // Alpha comes first in ARGB, and 128 / 255 reads as 0.502.
    const Case cases[] = {
        {"RGB (10, 20, 30)", ColorType::Rgb, {10, 20, 30}, nullptr, 0, Expect::Read, "RGBColor 0.039 0.078 0.118 -1.000", {}, 0},
        {"ARGB (128, 255, 0, 0)", ColorType::Argb, {128, 255, 0, 0}, nullptr, 0, Expect::Read,
         "RGBColor 1.000 0.000 0.000 0.502", {}, 0},
        {"gray byte 255 reads 0", ColorType::Grayscale, {255}, nullptr, 0, Expect::Read, "GrayColor 0.000 -1.000", {}, 0},
        {"gray 0 writes 255", ColorType::Grayscale, {7}, [&] { return grayColor(0); }, 0, Expect::Written, "", {255}, 0},
        {"one bit: byte 0 reads 1", ColorType::Bitmap, {0}, nullptr, 0, Expect::Read, "GrayColor 1.000 -1.000", {}, 0},
        {"one bit: any other byte reads 0", ColorType::Bitmap, {0x80}, nullptr, 0, Expect::Read,
         "GrayColor 0.000 -1.000", {}, 0},
        {"one bit: gray 0.4 writes 0x80", ColorType::Bitmap, {0}, [&] { return grayColor(0.4f); }, 0, Expect::Written,
         "", {0x80}, 0},
        {"one bit: gray 0.5 writes 0", ColorType::Bitmap, {0x80}, [&] { return grayColor(0.5f); }, 0, Expect::Written,
         "", {0}, 0},
        {"RGB on a gray raster is converted", ColorType::Grayscale, {0}, [&] { return rgbColor(0.2f, 0.4f, 0.6f); }, 0,
         Expect::Written, "", {102}, 0},
        {"no alpha writes 255", ColorType::Argb, {0, 0, 0, 0}, [&] { return rgbColor(1, 0, 0); }, 0, Expect::Written,
         "", {255, 255, 0, 0}, 0},
        {"1.2 writes 50", ColorType::Rgb, {0, 0, 0}, [&] { return rgbColor(1.2f, 0, 0); }, 0, Expect::Written, "",
         {50, 0, 0}, 0},
        {"a pattern colour", ColorType::Rgb, {1, 2, 3}, [&] { return patternColor(); }, 0, Expect::Refused, "", {}, 0},
        {"no colour", ColorType::Rgb, {1, 2, 3}, [] { return jobject{}; }, 0, Expect::Refused, "", {}, 0},
        {"16 bytes a pixel, read", ColorType::Rgb, {1, 2, 3}, nullptr, 0, Expect::Refused, "", {}, 16},
        {"16 bytes a pixel, written", ColorType::Rgb, {1, 2, 3}, [&] { return rgbColor(1, 0, 0); }, 0, Expect::Refused,
         "", {}, 16},
        {"x = INT_MAX, read", ColorType::Rgb, {1, 2, 3}, nullptr, INT_MAX, Expect::Refused, "", {}, 0},
        {"x = INT_MAX, written", ColorType::Rgb, {1, 2, 3}, [&] { return rgbColor(1, 0, 0); }, INT_MAX, Expect::Refused, "", {}, 0},
    };
    for (const Case& pixel : cases) {
        SCOPED_TRACE(pixel.what);
        // Each case has a raster of its own, so neither a pixel written earlier nor a changed
        // pixel size carries over.
        uint32_t raster = newRaster(pixel.type, 2, 2);
        if (pixel.pixelBytes) {
            qmhost::RasterImage& image = imageOf(raster);
            image.pixelBytes = pixel.pixelBytes;
            // The buffer is sized again only after pixelBytes has changed, with one rowSize() for
            // each of the two rows. The model must hold a consistent image before setHostPixel
            // writes the first pixel.
            image.pixels.assign(image.rowSize() * 2, 0);
        }
        setHostPixel(raster, 0, 0, pixel.stored);
        const size_t tilesBefore = tileCalls();
        jobject wrapper = wrap(raster);
        // An empty color function marks a read. That differs from the "no colour" case, whose
        // function exists but returns a null object, so that setPixel really receives null.
        if (!pixel.color) {
            jobject read = native<jobject>(wrapper, "getPixel", kGetPixel, pixel.x, 0);
            if (pixel.expect == Expect::Read) {
                EXPECT_EQ(colorText(read), pixel.read) << thrown.message;
            }
        } else {
            native<void>(wrapper, "setPixel", kSetPixel, pixel.x, 0, pixel.color());
            if (pixel.expect == Expect::Written) {
                EXPECT_EQ(hostPixel(raster, 0, 0), pixel.written) << thrown.message;
            }
        }
        if (pixel.expect == Expect::Refused) {
            EXPECT_EQ(thrown.className, kQuillmorphException);
            // An unchanged pixel alone would not prove an early refusal, since a tile call could
            // write the same bytes back. The count shows that the host was not asked at all.
            EXPECT_EQ(tileCalls(), tilesBefore) << "refused before the tile call";
            std::vector<uint8_t> kept = hostPixel(raster, 0, 0);
            // With 16 bytes a pixel the host's pixel is longer than the three bytes stored, so
            // only its start is compared. Every refused case stores three bytes, which keeps
            // kept.begin() + 3 within range.
            EXPECT_EQ(std::vector<uint8_t>(kept.begin(), kept.begin() + 3), pixel.stored) << "nothing written";
        } else {
            EXPECT_EQ(thrown.message, "");
            EXPECT_EQ(tileCalls(), tilesBefore + 1) << "one host call a pixel";
        }
    }
}

// An unknown colour space is not an error for getPixel: the caller gets null and no exception,
// unlike the refusals in the table above, which throw.
TEST_F(RasterTest, APixelOfAColourSpaceTheTypesDoNotKnowReadsAsNull)
{
    uint32_t raster = artwork().newArt(layerArt, kRasterArt);
    // The space has to survive the first read, in which a raster without pixels is completed from
    // the document. Model 7 offers no replacement, so 5 is still there when getPixel chooses the
    // kind of colour.
    artwork().findArt(raster)->rasterFrame.colorSpace = 5;
    setColorModel(7);  // no model a raster without pixels could take
    EXPECT_EQ(native<jobject>(wrap(raster), "getPixel", kGetPixel, 0, 0), nullptr);
    EXPECT_EQ(thrown.message, "");
}

TEST_F(RasterTest, ARectangleOfPixelsGoesThereAndBackThroughOneTileCallEach)
{
    // The raster is larger than the rectangle, which covers columns 1 to 3 and rows 2 to 3. A
    // transfer that ignored x, y or the row length would put bytes in the wrong pixels.
    uint32_t raster = newRaster(ColorType::Argb, 5, 4);
    const std::vector<uint8_t> untouched = imageOf(raster).pixels;
    std::vector<uint8_t> rectangle;
    // Gives the bytes 1 to 24, all different, so a swapped channel, column or row shows up in the
    // comparison.
    for (uint8_t byte = 1; byte <= 3 * 2 * 4; ++byte) rectangle.push_back(byte);
    jobject wrapper = wrap(raster);
    const size_t mark = host().callMark();
    native<void>(wrapper, "nativeSetPixels", kTransfer, javaBytes(rectangle), 4, 1, 2, 3, 2);
    ASSERT_EQ(thrown.message, "");
    for (int32_t row = 0; row < 2; ++row)
        for (int32_t column = 0; column < 3; ++column) {
            // The array is packed row by row with no padding, whatever the raster's own row size.
            // Row 1, column 2 starts at (1 * 3 + 2) * 4 = 20, so the bytes 21 to 24 belong to
            // raster pixel (3, 3).
            const uint8_t* expected = rectangle.data() + (row * 3 + column) * 4;
            EXPECT_EQ(hostPixel(raster, 1 + column, 2 + row), std::vector<uint8_t>(expected, expected + 4));
        }
    EXPECT_EQ(hostPixel(raster, 0, 2), std::vector<uint8_t>(4, 0)) << "outside the rectangle";

    jbyteArray back = env->NewByteArray(3 * 2 * 4);
    native<void>(wrapper, "nativeGetPixels", kTransfer, back, 4, 1, 2, 3, 2);
    ASSERT_EQ(thrown.message, "");
    EXPECT_EQ(bytesOf(back), rectangle);
    size_t tiles = 0;
    for (const qmhost::CallRecord& call : host().callsSince(mark))
        if (call.suite == kAIRasterSuite && call.function.find("Tile") != std::string::npos) ++tiles;
    // One call for the write and one for the read, whatever the number of pixels. A loop over
    // single pixels would need six for each direction.
    EXPECT_EQ(tiles, 2u);
    // The slice starts with y = 2 and x = 1, followed by the ends, 2 + 2 = 4 and 1 + 3 = 4, which
    // are exclusive. The last pair covers the channels from 0 up to 4.
    EXPECT_EQ(host().calls(kAIRasterSuite, "GetRasterTile").back().arguments[1], "{2 1 4 4 0 4}") << "the art slice";
}

TEST_F(RasterTest, RefusedRectanglesLeaveTheHostUntouched)
{
    uint32_t raster = newRaster(ColorType::Argb, 4, 4);
    const std::vector<uint8_t> before = imageOf(raster).pixels;
    // Two rows rest on arithmetic. A 2 by 2 rectangle of 4 channels needs 16 elements and the
    // array has 15. A width of 2^30 with 4 channels makes a row of 2^32 bytes, which is refused
    // although height 0 needs no element and the empty array would do.
    struct Case {
        const char* what;
        jint arrayLength;  // -1: no array
        jint channels, x, y, width, height;
        const char* exceptionClass;
        std::string message;
    } cases[] = {
        {"no array", -1, 4, 0, 0, 1, 1, "java.lang.NullPointerException", "The array is null."},
        {"no channels", 64, 0, 0, 0, 1, 1, kQuillmorphException, "The channel count must be 1 to 32."},
        {"33 channels", 64, 33, 0, 0, 1, 1, kQuillmorphException, "The channel count must be 1 to 32."},
        {"a negative width", 64, 4, 0, 0, -1, 1, kQuillmorphException, "The width and height must not be negative."},
        {"a negative height", 64, 4, 0, 0, 1, -1, kQuillmorphException, "The width and height must not be negative."},
        {"more than the array holds", 15, 4, 0, 0, 2, 2, "java.lang.ArrayIndexOutOfBoundsException",
         "16 elements do not fit an array of 15"},
        {"width 2^30 of 4 channels at height 0", 0, 4, 0, 0, 1 << 30, 0, kQuillmorphException, kBeyond32Bits},
        {"x = INT_MAX", 64, 4, INT_MAX, 0, 1, 1, kQuillmorphException, kBeyond32Bits},
        {"y + height beyond 32 bits", 64, 4, 0, INT_MAX, 1, 1, kQuillmorphException, kBeyond32Bits},
    };
    for (const char* native : {"nativeGetPixels", "nativeSetPixels"})
        for (const Case& refused : cases) {
            SCOPED_TRACE(std::string(native) + ": " + refused.what);
            jbyteArray array = refused.arrayLength < 0 ? nullptr : env->NewByteArray(refused.arrayLength);
            const size_t mark = host().callMark();
            // The loop variable is also called native and hides the fixture's template, so the
            // call has to go through this->.
            this->native<void>(wrap(raster), native, kTransfer, array, refused.channels, refused.x, refused.y,
                               refused.width, refused.height);
            EXPECT_EQ(thrown.className, refused.exceptionClass);
            EXPECT_EQ(thrown.message, refused.message);
            // Other host calls are allowed, since the raster may have to be looked up before the
            // check. Only a call that moves pixels breaks the rule.
            for (const qmhost::CallRecord& call : host().callsSince(mark))
                EXPECT_EQ(call.function.find("Tile"), std::string::npos) << call.function;
            EXPECT_EQ(imageOf(raster).pixels, before);
        }
}

// The wrapper's data field holds a token for a cached raster record, and its version field decides
// whether that record is still current. The test counts GetRasterInfo calls to tell a cached
// answer from a new query.
TEST_F(RasterTest, TheRecordIsReadOnceForEachVersionOfTheItem)
{
    uint32_t raster = newRaster(ColorType::Rgb, 3, 3);
    jobject wrapper = wrap(raster);
    const size_t before = calls("GetRasterInfo");
    for (jint x = 0; x < 3; ++x) native<jobject>(wrapper, "getPixel", kGetPixel, x, 1);
    // A write does not make the record stale: the getSize that follows is still answered from the
    // query made by the first getPixel.
    native<void>(wrapper, "setPixel", kSetPixel, 1, 1, rgbColor(0, 1, 0));
    EXPECT_EQ(text(native<jobject>(wrapper, "getSize", kSize)), "(3, 3)");
    EXPECT_EQ(calls("GetRasterInfo"), before + 1) << "one query for many reads";
    const jint token = intField(wrapper, "data");
    EXPECT_NE(token, 0);

    // Raising the version from outside stands for a change to the item. The next call must query
    // the host again, but it refills the record behind the same token and does not issue a second
    // one.
    setIntField(wrapper, "version", intField(wrapper, "version") + 1);
    native<jobject>(wrapper, "getPixel", kGetPixel, 0, 0);
    EXPECT_EQ(calls("GetRasterInfo"), before + 2) << "a new version, a new query";
    EXPECT_EQ(intField(wrapper, "data"), token) << "into the same record";
}

// The first read is not passive: it completes the raster's description from the document's colour
// model and hands it back to the host through SetRasterInfo.
TEST_F(RasterTest, ARasterWithoutPixelsTakesTheDocumentsColourModelWhenFirstRead)
{
    // The last two numbers of a description are the colour space and the bits of a pixel: 4 * 8 =
    // 32 for CMYK, 3 * 8 = 24 for RGB and 8 for gray. Model 9 is unknown and leaves both at 0, and
    // the type is then the same 2 as for gray.
    struct Case {
        int16_t model;
        std::string given;  // the description written back
        jint type;
    } cases[] = {
        {kDocumentCMYKModel, "{0 0 0 0 0 0 2 32}", 1},
        {kDocumentGrayModel, "{0 0 0 0 0 0 0 8}", 2},
        {kDocumentRGBModel, "{0 0 0 0 0 0 1 24}", 0},
        {9, "{0 0 0 0 0 0 0 0}", 2},
    };
    for (const Case& completed : cases) {
        SCOPED_TRACE(completed.model);
        setColorModel(completed.model);
        jobject wrapper = wrap(artwork().newArt(layerArt, kRasterArt));
        // getSize is the call that triggers the completion, so it has to come before
        // lastInfoGiven. The size stays (0, 0), as only the colour description is filled in.
        EXPECT_EQ(text(native<jobject>(wrapper, "getSize", kSize)), "(0, 0)");
        std::vector<double> given = lastInfoGiven();
        std::string shown = "{";
        for (double value : given) shown += (shown.size() > 1 ? " " : "") + std::to_string(static_cast<int>(value));
        EXPECT_EQ(shown + "}", completed.given);
        EXPECT_EQ(native<jint>(wrapper, "nativeGetType", "()I"), completed.type);
    }
}

TEST_F(RasterTest, TheTypeFollowsTheColourSpaceAndTheAlphaFlag)
{
    // The types without alpha are 0 to 3, and alpha adds 4. Alpha can come from the stored colour
    // space or from the flag: RGB with the flag gives 0 + 4 = 4, gray with the flag 2 + 4 = 6.
    struct Case {
        ColorType stored;
        uint32_t flags;
        jint type;
    } cases[] = {
        {ColorType::Rgb, 0, 0},       {ColorType::Cmyk, 0, 1},      {ColorType::Grayscale, 0, 2},
        {ColorType::Bitmap, 0, 3},    {ColorType::Argb, 0, 4},      {ColorType::Acmyk, 0, 5},
        {ColorType::Agrayscale, 0, 6}, {ColorType::Abitmap, 0, 7},  {ColorType::Rgb, kRasterHasAlpha, 4},
        {ColorType::Grayscale, kRasterHasAlpha, 6},
    };
    for (const Case& typed : cases) {
        SCOPED_TRACE(static_cast<int>(typed.stored));
        uint32_t raster = newRaster(typed.stored, 1, 1);
        // The flags are replaced after creation, so the alpha types with flags 0 show that the
        // colour space alone is enough.
        artwork().findArt(raster)->rasterFrame.flags = typed.flags;
        EXPECT_EQ(native<jint>(wrap(raster), "nativeGetType", "()I"), typed.type);
    }
}

TEST_F(RasterTest, AValueTheTableDidNotIssueIsRefusedAndFinalizeLeavesIt)
{
    uint32_t raster = newRaster(ColorType::Rgb, 2, 2);
    // A positive and a negative value are tried, because the field is a signed int and either
    // could be found in it.
    for (jint foreign : {0x1234, -7}) {
        SCOPED_TRACE(foreign);
        jobject wrapper = wrap(raster);
        setIntField(wrapper, "data", foreign);
        const size_t mark = host().callMark();
        EXPECT_EQ(native<jobject>(wrapper, "getSize", kSize), nullptr);
        EXPECT_EQ(thrown.message, kStaleRecord);
        native<void>(wrapper, "setPixel", kSetPixel, 0, 0, rgbColor(1, 1, 1));
        EXPECT_EQ(thrown.message, kStaleRecord);
        native<void>(wrapper, "finalize", "()V");
        EXPECT_EQ(thrown.message, "");
        // finalize neither throws nor clears the field here, as there is no record of the table's
        // to give back. For a token that the table did issue, the field becomes 0.
        EXPECT_EQ(intField(wrapper, "data"), foreign);
        // The refusal comes before any use of the raster suite, so a foreign value does not reach
        // the host as a raster.
        for (const qmhost::CallRecord& call : host().callsSince(mark)) EXPECT_NE(call.suite, kAIRasterSuite);
    }
}

TEST_F(RasterTest, ACollectedRasterGivesItsTokenBackWithoutCallingTheHostOnTheFinalizerThread)
{
    const size_t liveBefore = liveTokenCount();
    jobject wrapper = wrap(newRaster(ColorType::Rgb, 2, 2));
    // The record and its token are made by the first call that needs them, not by wrap. Without
    // this call there would be nothing for finalize to revoke.
    native<jobject>(wrapper, "getSize", kSize);
    ASSERT_EQ(liveTokenCount(), liveBefore + 1);
    native<void>(wrapper, "finalize", "()V");
    EXPECT_EQ(liveTokenCount(), liveBefore) << "finalize revokes the token";
    EXPECT_EQ(intField(wrapper, "data"), 0);

    // A finalized wrapper can still be used: with data back at 0 the next call issues a new token.
    // The second half of the test relies on this.
    native<jobject>(wrapper, "getSize", kSize);
    ASSERT_EQ(liveTokenCount(), liveBefore + 1);
    // The local reference keeps the wrapper reachable, and the collector could not take it while
    // the reference exists.
    env->DeleteLocalRef(wrapper);
    const size_t mark = host().callMark();
    jclass system = env->FindClass("java/lang/System");
    jmethodID gc = env->GetStaticMethodID(system, "gc", "()V");
    jmethodID runFinalization = env->GetStaticMethodID(system, "runFinalization", "()V");
    // System.gc is only a request and finalizers run on another thread, so the result is polled.
    // The loop ends as soon as the count is back, or after 100 waits of 10 ms, about a second.
    for (int attempt = 0; attempt < 100 && liveTokenCount() != liveBefore; ++attempt) {
        env->CallStaticVoidMethod(system, gc);
        ASSERT_FALSE(env->ExceptionCheck());
        env->CallStaticVoidMethod(system, runFinalization);
        ASSERT_FALSE(env->ExceptionCheck());
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    env->DeleteLocalRef(system);
    EXPECT_EQ(liveTokenCount(), liveBefore) << "the collected raster's token is revoked";
    // Host calls belong on the thread that runs the test. A record from any other thread would
    // mean that the finalizer had called the host while freeing the raster.
    for (const qmhost::CallRecord& call : host().callsSince(mark))
        EXPECT_EQ(call.thread, std::this_thread::get_id()) << call.suite << " " << call.function;
}

// The VM outlives the plug-in's shutdown, and so do its wrappers: a raster finalized once the engine
// is gone still gives its record back.
TEST_F(RasterTest, ARasterFinalizedAfterTheEngineIsGoneGivesItsTokenBack)
{
    const size_t liveBefore = liveTokenCount();
    jobject wrapper = wrap(newRaster(ColorType::Rgb, 2, 2));
    native<jobject>(wrapper, "getSize", kSize);
    ASSERT_EQ(liveTokenCount(), liveBefore + 1);
    QuillmorphEngine* engine = gEngine;
    gEngine = nullptr;
    native<void>(wrapper, "finalize", "()V");
    // The engine is put back before the first check, so later code finds it again whatever the
    // checks report.
    gEngine = engine;
    EXPECT_EQ(thrown.className, "");
    EXPECT_EQ(liveTokenCount(), liveBefore) << "the record is freed without the engine";
    EXPECT_EQ(intField(wrapper, "data"), 0);
    env->DeleteLocalRef(wrapper);
}

// The raster lies in a document other than the current one, so the current document after the call
// shows whether the native switched. nativeSetPixels does not switch, although it writes pixels
// just as setPixel does.
TEST_F(RasterTest, OnlySetMatrixSetPixelAndConvertMakeTheRastersDocumentCurrent)
{
    struct Case {
        const char* native;
        std::function<void(jobject)> call;
        bool activates;
    };
    const Case cases[] = {
        {"getSize", [&](jobject r) { native<jobject>(r, "getSize", kSize); }, false},
        {"nativeGetType", [&](jobject r) { native<jint>(r, "nativeGetType", "()I"); }, false},
        {"getMatrix", [&](jobject r) { native<jobject>(r, "getMatrix", "()Lcom/quillmorph/ai/Matrix;"); }, false},
        {"setMatrix",
         [&](jobject r) { native<void>(r, "setMatrix", "(Lcom/quillmorph/ai/Matrix;)V", newMatrix(1, 0, 0, 1, 0, 0)); },
         true},
        {"getPixel", [&](jobject r) { native<jobject>(r, "getPixel", kGetPixel, 0, 0); }, false},
        {"setPixel", [&](jobject r) { native<void>(r, "setPixel", kSetPixel, 0, 0, rgbColor(1, 0, 0)); }, true},
        {"nativeGetPixels", [&](jobject r) { native<void>(r, "nativeGetPixels", kTransfer, env->NewByteArray(3), 3, 0, 0, 1, 1); },
         false},
        {"nativeSetPixels", [&](jobject r) { native<void>(r, "nativeSetPixels", kTransfer, env->NewByteArray(3), 3, 0, 0, 1, 1); },
         false},
        {"nativeConvert", [&](jobject r) { native<jint>(r, "nativeConvert", "(III)I", 0, 4, 4); }, true},
    };
    const uint32_t other = newDocument("B");
    for (const Case& activation : cases) {
        SCOPED_TRACE(activation.native);
        // An activating case leaves the other document current, so the first one is made current
        // again before each case. Otherwise a later case that does not activate would appear to do
        // so.
        workIn(document);
        uint32_t raster = qmhost::newRasterArt(layerArtOf(other), ColorType::Rgb, 2, 2);
        activation.call(wrap(raster));
        EXPECT_EQ(thrown.message, "");
        EXPECT_EQ(artwork().currentDocument(), activation.activates ? other : document);
    }
}

TEST_F(RasterTest, TheMatrixGoesBothWaysAndANullMatrixIsTheIdentity)
{
    uint32_t raster = newRaster(ColorType::Rgb, 2, 2);
    jobject wrapper = wrap(raster);
    // The arguments are a, b, c, d, tx and ty. Unequal scales and offsets reveal swapped members:
    // getScaleY must give 3, not 2, and getTranslateX 10, not 20.
    native<void>(wrapper, "setMatrix", "(Lcom/quillmorph/ai/Matrix;)V", newMatrix(2, 0, 0, 3, 10, 20));
    EXPECT_EQ(matrixOf(raster), (std::vector<double>{2, 0, 0, 3, 10, 20}));
    jobject read = native<jobject>(wrapper, "getMatrix", "()Lcom/quillmorph/ai/Matrix;");
    EXPECT_EQ(callDouble(env, read, "getScaleY"), 3);
    EXPECT_EQ(callDouble(env, read, "getTranslateX"), 10);
    native<void>(wrapper, "setMatrix", "(Lcom/quillmorph/ai/Matrix;)V", nullptr);
    EXPECT_EQ(matrixOf(raster), (std::vector<double>{1, 0, 0, 1, 0, 0}));
}

// nativeConvert of rasters without pixels: the description the host is given.
TEST_F(RasterTest, ConvertingARasterWithoutPixelsGivesItTheTypeAndSize)
{
    // The requested type outranks the document's model, as the CMYK row shows. At 3 bytes a pixel,
    // width 100 makes 300 bytes. A one-bit row takes 16 / 8 + 1 = 3. With left at 10 the bytes
    // count up to the right end, 14 * 3 = 42, but with left at -10 they count the width alone, 4 *
    // 3 = 12. A -1 keeps what the raster has.
    struct Case {
        const char* what;
        int32_t left;
        int16_t space;  // before
        int16_t model;
        jint type, width, height;
        std::string given;  // flags, left, top, right, bottom, byte width, space, bits
    } cases[] = {
        {"(0, 100, 50) in a CMYK document", 0, 0, kDocumentCMYKModel, 0, 100, 50, "{0 0 0 100 50 300 1 24}"},
        {"type 3 at width 16", 0, 0, kDocumentRGBModel, 3, 16, 1, "{0 0 0 16 1 3 0 1}"},
        {"left 10: to the right end", 10, 0, kDocumentRGBModel, 0, 4, 1, "{0 10 0 14 1 42 1 24}"},
        {"left -10: the width", -10, 0, kDocumentRGBModel, 0, 4, 1, "{0 -10 0 -6 1 12 1 24}"},
        {"(-1, -1, -1): as it was", 0, 0, kDocumentRGBModel, -1, -1, -1, "{0 0 0 0 0 0 1 24}"},
        {"(-1, -1, -1) on another space", 0, 5, 7, -1, -1, -1, "{0 0 0 0 0 0 5 0}"},
    };
    for (const Case& converted : cases) {
        SCOPED_TRACE(converted.what);
        setColorModel(converted.model);
        uint32_t raster = artwork().newArt(layerArt, kRasterArt);
        artwork().findArt(raster)->rasterFrame = qmhost::RasterFrame{0, converted.left, 0, converted.space};
        // A matrix other than the identity is needed here, so that one left changed by the
        // conversion would show in the last check of the loop.
        artwork().findArt(raster)->placed.matrix = RealMatrix{2, 0, 0, 2, 5, 5};
        jobject wrapper = wrap(raster);
        jint result = native<jint>(wrapper, "nativeConvert", "(III)I", converted.type, converted.width, converted.height);
        ASSERT_EQ(thrown.message, "");
        // Without pixels there is nothing to rasterize, so the description is changed in place and
        // the same handle comes back. A raster with pixels yields a new one.
        EXPECT_EQ(static_cast<uint32_t>(result), raster) << "the same raster stands for the item";
        std::vector<double> given = lastInfoGiven();
        std::string shown = "{";
        for (double value : given) shown += (shown.size() > 1 ? " " : "") + std::to_string(static_cast<int>(value));
        EXPECT_EQ(shown + "}", converted.given);
        EXPECT_EQ(intField(wrapper, "data"), 0) << "the record is freed";
        EXPECT_EQ(matrixOf(raster), (std::vector<double>{2, 0, 0, 2, 5, 5})) << "the saved matrix";
    }
    // New art goes in front of its siblings, so the first raster made is the last child. Its 100
    // by 50 RGB pixels take 300 bytes a row for 50 rows.
    EXPECT_EQ(imageOf(static_cast<uint32_t>(artwork().findArt(layerArt)->children.back())).pixels.size(), 300u * 50)
        << "the first raster has its pixels";
}

TEST_F(RasterTest, ASizeBeyond32BitsIsRefusedBeforeTheMatrixChanges)
{
    // INT_MAX pixels of 3 bytes overflow the byte width even from left 0. In the other rows it is
    // the end that overflows: 10 + INT_MAX does not fit 32 bits, to the right or downwards.
    struct Case {
        const char* what;
        int32_t left, top;
        jint width, height;
    } cases[] = {
        {"a byte width beyond 32 bits", 0, 0, INT_MAX, 1},
        {"a right end beyond 32 bits", 10, 0, INT_MAX, 1},
        {"a bottom beyond 32 bits", 0, 10, 1, INT_MAX},
    };
    for (const Case& refused : cases) {
        SCOPED_TRACE(refused.what);
        uint32_t raster = artwork().newArt(layerArt, kRasterArt);
        artwork().findArt(raster)->rasterFrame.left = refused.left;
        artwork().findArt(raster)->rasterFrame.top = refused.top;
        const size_t matrices = calls("SetRasterMatrix");
        EXPECT_EQ(native<jint>(wrap(raster), "nativeConvert", "(III)I", 0, refused.width, refused.height), 0);
        EXPECT_EQ(thrown.message, kBeyond32Bits);
        // The order matters: the size is checked before the matrix is touched, so a refused
        // conversion has nothing to undo.
        EXPECT_EQ(calls("SetRasterMatrix"), matrices) << "the matrix untouched";
        EXPECT_TRUE(imageOf(raster).pixels.empty());
    }
}

TEST_F(RasterTest, ConvertingARasterWithPixelsRasterizesItAgainAboveUnderTheOldMatrix)
{
    // The three -1 arguments ask for the raster's own type, 2 for gray, and let its extent decide
    // the size, so the result does not have to be the 10 by 5 pixels it started with.
    struct Case {
        const char* what;
        ColorType stored;
        int16_t model;
        jint type, width, height;
        int32_t rasterized;  // the type asked for
        int32_t columns, rows;
    } cases[] = {
        {"to 100 × 50 RGB", ColorType::Argb, kDocumentRGBModel, 0, 100, 50, 0, 100, 50},
        {"(-1, -1, -1): its own type over its extent", ColorType::Grayscale, kDocumentRGBModel, -1, -1, -1, 2, 13, 9},
    };
    for (const Case& converted : cases) {
        SCOPED_TRACE(converted.what);
        setColorModel(converted.model);
        uint32_t raster = newRaster(converted.stored, 10, 5);
        artwork().findArt(raster)->placed.matrix = RealMatrix{1, 0, 0, 1, 30, 40};
        jobject wrapper = wrap(raster);
        // Gives the wrapper a record first. Otherwise data would be 0 from the start, and the
        // check at the end could not show that the conversion freed it.
        native<jobject>(wrapper, "getSize", kSize);
        jint result = native<jint>(wrapper, "nativeConvert", "(III)I", converted.type, converted.width, converted.height);
        ASSERT_EQ(thrown.message, "");
        ASSERT_NE(result, 0);
        uint32_t made = static_cast<uint32_t>(result);
        ASSERT_NE(made, raster);
        const qmhost::Art* madeArt = artwork().findArt(made);
        EXPECT_EQ(madeArt->rasterSettings.type, converted.rasterized);
        EXPECT_EQ(madeArt->rasterSettings.resolution, 0);
        EXPECT_EQ(madeArt->rasterSettings.antialiasing, 0);
        EXPECT_EQ(madeArt->raster.width, converted.columns);
        EXPECT_EQ(madeArt->raster.height, converted.rows);
        EXPECT_EQ(matrixOf(made), (std::vector<double>{1, 0, 0, 1, 30, 40})) << "the new raster has the old matrix";
        std::vector<double> scaled = matrixOf(raster);
        // The old raster is rasterized under a temporary matrix, which is not undone when this
        // succeeds. Both rows expect 0.24 whatever size is asked for, compared as floats to allow
        // for rounding.
        EXPECT_FLOAT_EQ(static_cast<float>(scaled[0]), 0.24f) << "the old raster stays scaled";
        EXPECT_FLOAT_EQ(static_cast<float>(scaled[3]), 0.24f);
        std::vector<uint32_t> siblings = childrenOf(layerArt);
        auto at = std::find(siblings.begin(), siblings.end(), raster);
        // The step back to at - 1 needs an element before the old raster. Children run from front
        // to back, so that element is the art directly above it.
        ASSERT_NE(at, siblings.begin());
        EXPECT_EQ(*(at - 1), made) << "directly above the old raster";
        EXPECT_EQ(intField(wrapper, "data"), 0);
    }
}

TEST_F(RasterTest, AFailedRasterizationPutsTheSavedMatrixBackAndAnswersZero)
{
    uint32_t raster = newRaster(ColorType::Rgb, 4, 4);
    artwork().findArt(raster)->placed.matrix = RealMatrix{3, 0, 0, 3, 1, 2};
    const size_t before = childrenOf(layerArt).size();
    // The error strikes after the matrix has been scaled for rasterizing, so this path must
    // restore it. On success the old raster keeps the scaled matrix instead.
    host().injectError(kAIRasterizeSuite, "Rasterize", kInjected);
    jobject wrapper = wrap(raster);
    EXPECT_EQ(native<jint>(wrapper, "nativeConvert", "(III)I", 0, 8, 8), 0);
    EXPECT_EQ(matrixOf(raster), (std::vector<double>{3, 0, 0, 3, 1, 2}));
    EXPECT_EQ(childrenOf(layerArt).size(), before) << "nothing in its place";
}

TEST_F(RasterTest, ARedSquareRasterizedReadsRedAtItsCentre)
{
    // The corners lie 20 points apart both ways, and at a resolution of 72 a point is one pixel,
    // so the raster must measure (20, 20). Pixel (10, 10) is then well away from edges that could
    // be blended.
    uint32_t square = rectangle(layerArt, 10, 30, 30, 10);
    HostPathStyle style = qmhost::pathStyleOf(square);
    style.fillPaint = 1;
    style.fill.color.kind = ColorKind::RGB;
    style.fill.color.content.rgb = {1, 0, 0};
    qmhost::setPathStyleOf(square, style);
    for (jint type : {0, 4}) {
        SCOPED_TRACE(type);
        jobject raster =
            native<jobject>(wrap(square), "nativeRasterize", "(IFIFF)Lcom/quillmorph/ai/Raster;", type, 72.0f, 1, -1.0f, -1.0f);
        ASSERT_TRUE(isA(raster, "com/quillmorph/ai/Raster")) << thrown.message;
        EXPECT_EQ(text(native<jobject>(raster, "getSize", kSize)), "(20, 20)");
        // Type 0 has no alpha and reads it as -1, while type 4 has one and the opaque square reads
        // 1.
        std::string red = type == 0 ? "RGBColor 1.000 0.000 0.000 -1.000" : "RGBColor 1.000 0.000 0.000 1.000";
        EXPECT_EQ(colorText(native<jobject>(raster, "getPixel", kGetPixel, 10, 10)), red);
    }
}

// Image files for nativeCreate: 3 × 2 pixels, each one different.
constexpr int kFileWidth = 3;
constexpr int kFileHeight = 2;
// Red and blue depend on the column, green on the row: pixel (2, 1) is 40 + 120 = 160, 30 + 120 =
// 150, 200 - 100 = 100. Rows follow each other without padding, the layout that every writer here
// is given.
std::vector<uint8_t> fileRgb()
{
    std::vector<uint8_t> pixels;
    for (int y = 0; y < kFileHeight; ++y)
        for (int x = 0; x < kFileWidth; ++x)
            pixels.insert(pixels.end(), {static_cast<uint8_t>(40 + 60 * x), static_cast<uint8_t>(30 + 120 * y),
                                         static_cast<uint8_t>(200 - 50 * x)});
    return pixels;
}

// No compression is chosen, so libtiff stores the samples as they are and the test can compare
// them byte for byte.
bool writeTiff(const std::string& path)
{
    TIFF* tiff = TIFFOpen(path.c_str(), "w");
    if (!tiff) return false;
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, kFileWidth);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, kFileHeight);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, kFileHeight);
    std::vector<uint8_t> pixels = fileRgb();
    bool written = true;
    // After a failed row the && skips the remaining writes, but the file is still closed below and
    // the failure returned.
    for (int y = 0; y < kFileHeight; ++y)
        written = written && TIFFWriteScanline(tiff, pixels.data() + y * kFileWidth * 3, static_cast<uint32_t>(y), 0) == 1;
    TIFFClose(tiff);
    return written;
}

// A GIF of the six colours as its palette (eight entries), each pixel its own index.
bool writeGif(const std::string& path)
{
    int error = 0;
    GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
    if (!gif) return false;
    std::vector<uint8_t> pixels = fileRgb();
    // A GIF palette needs a power of two as its size, so six colours take eight entries. The last
    // two stay black and no pixel uses them.
    GifColorType colors[8] = {};
    for (int index = 0; index < kFileWidth * kFileHeight; ++index)
        colors[index] = GifColorType{pixels[3 * index], pixels[3 * index + 1], pixels[3 * index + 2]};
    ColorMapObject* palette = GifMakeMapObject(8, colors);
    // The null colour map in the image descriptor makes the image use the palette of the screen
    // descriptor.
    bool written = EGifPutScreenDesc(gif, kFileWidth, kFileHeight, 8, 0, palette) == GIF_OK &&
                   EGifPutImageDesc(gif, 0, 0, kFileWidth, kFileHeight, false, nullptr) == GIF_OK;
    for (int y = 0; y < kFileHeight && written; ++y) {
        GifPixelType row[kFileWidth];
        // The index counts pixels row by row, as the palette was filled: pixel (2, 1) has index 1
        // * 3 + 2 = 5.
        for (int x = 0; x < kFileWidth; ++x) row[x] = static_cast<GifPixelType>(y * kFileWidth + x);
        written = EGifPutLine(gif, row, kFileWidth) == GIF_OK;
    }
    // The close stands first in the expression, so it also runs when an earlier step has failed.
    // The other way round, && would skip it and leave the file open.
    written = EGifCloseFile(gif, &error) == GIF_OK && written;
    GifFreeMapObject(palette);
    return written;
}

// The extension decides first, without regard to case, and only then is the content read. A valid
// PNG is therefore refused by its name, while broken.jpg passes that check and fails later with a
// different message.
TEST_F(RasterTest, RastersComeFromImageFilesOfTheSevenExtensionsOnly)
{
    const std::string folder = temporaryRoot + "/";
    const std::vector<uint8_t> rgb = fileRgb();
    ASSERT_TRUE(stbi_write_jpg((folder + "photo.JPG").c_str(), kFileWidth, kFileHeight, 3, rgb.data(), 90));
    ASSERT_TRUE(writeTiff(folder + "scan.tif"));
    ASSERT_TRUE(writeGif(folder + "anim.gif"));
    ASSERT_TRUE(stbi_write_tga((folder + "sprite.tga").c_str(), kFileWidth, kFileHeight, 3, rgb.data()));
    ASSERT_TRUE(stbi_write_png((folder + "image.png").c_str(), kFileWidth, kFileHeight, 3, rgb.data(), kFileWidth * 3));
    ASSERT_TRUE(qmhost::writeTextFile(folder + "image", "no extension"));
    // A folder whose name ends in .jpg holds a real JPEG without an extension. It must be refused,
    // which shows that the extension is taken from the last part of the path and not from the last
    // dot in it.
    ASSERT_EQ(mkdir((folder + "images.jpg").c_str(), 0700), 0);
    ASSERT_TRUE(stbi_write_jpg((folder + "images.jpg/photo").c_str(), kFileWidth, kFileHeight, 3, rgb.data(), 90));
    uint32_t source = newDocument("Source");
    rectangle(layerArtOf(source), 10, 40, 30, 20);
    ASSERT_TRUE(qmhost::writeTextFile(folder + "own.psd", qmhost::documentToJson(source)));
    ASSERT_TRUE(qmhost::writeTextFile(folder + "broken.jpg", "not a JPEG at all"));
    // The source document was opened after the fixture's own. Going back to the first makes the
    // new rasters land in layerArt, where the loop counts them.
    workIn(document);

    // Exact compares every byte and suits the lossless formats. JPEG changes colours when it
    // compresses, so Raster checks only the type of the art and its size.
    enum class Outcome { Exact, Raster, Refused };
    struct Case {
        const char* name;  // null: no file
        Outcome outcome;
        std::string message;
        // The GIF arrives with an alpha channel, so its transfer needs 4 channels. The other rows
        // keep the default of 3.
        int channels = 3;
    } cases[] = {
        {"photo.JPG", Outcome::Raster, ""},
        {"scan.tif", Outcome::Exact, ""},
        {"anim.gif", Outcome::Exact, "", 4},
        {"sprite.tga", Outcome::Exact, ""},
        {"image.png", Outcome::Refused, "Unable to create raster from file " + folder + "image.png."},
        {"image", Outcome::Refused, "Unable to create raster from file " + folder + "image."},
        {"images.jpg/photo", Outcome::Refused, "Unable to create raster from file " + folder + "images.jpg/photo."},
        {"own.psd", Outcome::Refused, "Unable to create raster from file " + folder + "own.psd."},
        {"broken.jpg", Outcome::Refused, "Unable to create placed item."},
        {nullptr, Outcome::Refused, "Unable to create raster from file ."},
    };
    for (const Case& file : cases) {
        SCOPED_TRACE(file.name ? file.name : "no file");
        const size_t before = childrenOf(layerArt).size();
        jint made = native<jint>(rasterClass, "nativeCreate", "(Ljava/io/File;)I",
                                 file.name ? newFile(folder + file.name) : nullptr);
        if (file.outcome == Outcome::Refused) {
            EXPECT_EQ(made, 0);
            EXPECT_EQ(thrown.className, kQuillmorphException);
            EXPECT_EQ(thrown.message, file.message);
            // broken.jpg fails only after its name was accepted, so this also checks that a failed
            // attempt leaves no art in the layer.
            EXPECT_EQ(childrenOf(layerArt).size(), before) << "nothing left behind";
            continue;
        }
        ASSERT_NE(made, 0) << thrown.message;
        EXPECT_EQ(artwork().findArt(static_cast<uint32_t>(made))->type, kRasterArt);
        EXPECT_EQ(childrenOf(layerArt).size(), before + 1);
        jobject raster = wrap(static_cast<uint32_t>(made));
        EXPECT_EQ(text(native<jobject>(raster, "getSize", kSize)), "(3, 2)");
        if (file.outcome != Outcome::Exact) continue;
        jbyteArray pixels = env->NewByteArray(kFileWidth * kFileHeight * file.channels);
        native<void>(raster, "nativeGetPixels", kTransfer, pixels, file.channels, 0, 0, kFileWidth, kFileHeight);
        std::vector<uint8_t> expected;
        for (size_t pixel = 0; pixel < rgb.size() / 3; ++pixel) {
            // Alpha precedes the colour in each pixel, and the GIF has no transparent entry, so
            // each of its pixels must read as opaque, 255.
            if (file.channels == 4) expected.push_back(255);
            expected.insert(expected.end(), rgb.begin() + 3 * pixel, rgb.begin() + 3 * pixel + 3);
        }
        EXPECT_EQ(bytesOf(pixels), expected);
    }
}

}  // namespace
