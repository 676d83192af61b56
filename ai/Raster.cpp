// Natives of com.quillmorph.ai.Raster: raster art's size, type, matrix and pixels over the host's
// "AI Raster Suite", converting it to another type or size, and making it from an image file.
//
// Each Java raster owns a record of the host's description of it and a one-pixel tile, so that a
// single pixel costs one host call: Raster.data holds the record's token (never its address), and
// the description is read again whenever Item.version moves on.
#include <strings.h>

#include <cstddef>
#include <cstring>
#include <memory>

#include "ai/ArtHelpers.h"
#include "ai/PlacedFiles.h"
#include "engine/ArrayAccess.h"
#include "engine/ColorConversions.h"
#include "engine/HandleAccess.h"
#include "engine/HandleConversion.h"
#include "engine/NativeClasses.h"
#include "engine/NativeShapes.h"
#include "engine/ScopedLocalRef.h"
#include "engine/TokenTable.h"
#include "engine/ValueConversions.h"
#include "engine/Wrapping.h"
#include "plugin/Suites.h"

#include "com_quillmorph_ai_Color.h"

namespace {

constexpr char kStaleRecord[] = "The raster record is no longer valid.";
constexpr char kBeyond32Bits[] = "The pixels lie beyond the raster's 32-bit coordinates.";
constexpr char kPixelTooLarge[] = "A pixel of more than 8 bytes does not fit the pixel buffer.";
constexpr char kBadChannelCount[] = "The channel count must be 1 to 32.";
constexpr char kNegativeSize[] = "The width and height must not be negative.";
constexpr char kColorOutsideSpace[] = "The colour cannot be brought into the raster's colour space.";
constexpr char kCannotCreate[] = "Unable to create raster from file %s.";

constexpr float kNoAlpha = -1;
static_assert(kNoAlpha == com_quillmorph_ai_Color_NO_ALPHA);
constexpr size_t kPixelBufferBytes = 8;
// The one-pixel tile names the channels of the widest pixel: alpha and four inks.
constexpr int32_t kPixelTileChannels = 5;
constexpr int16_t kOneBit = 1;
constexpr int kBitsPerByte = 8;
constexpr double kChannelScale = 255;
constexpr uint8_t kWhiteBit = 0x80;
constexpr float kBitThreshold = 0.5f;
constexpr jint kCurrentType = -1;
// The new raster is made at the host's default resolution, 300 pixels to the inch: under this scale
// a pixel of the old raster is a pixel of the new one.
constexpr float kPixelScale = 0.24f;
constexpr float kDefaultResolution = 0;
constexpr int16_t kNoAntialiasing = 0;
const char* const kRasterExtensions[] = {"jpg", "jpeg", "tif", "tiff", "psd", "gif", "tga"};

// The record of one Java raster, in the documented order.
struct RasterData {
    RasterInfo info;
    int32_t bytesPerPixel;
    int32_t version;  // Item.version when info was read
    RasterSlice pixelSlice;
    RasterTile pixelTile;  // over the pixel buffer
    uint8_t pixel[kPixelBufferBytes];
};

static_assert(offsetof(RasterData, bytesPerPixel) == 32 && offsetof(RasterData, version) == 36 &&
                  offsetof(RasterData, pixelSlice) == 40 && offsetof(RasterData, pixelTile) == 64 &&
                  offsetof(RasterData, pixel) == 64 + sizeof(RasterTile),
              "the record's fields in order, the tile pointer-aligned");

// The raster types Java knows, with their colour space and the depth a raster without pixels gets.
struct RasterType {
    int16_t colorSpace;
    int16_t bitsPerPixel;
};
constexpr RasterType kRasterTypes[] = {
    {kRasterRGBSpace, 24},                        // Rgb
    {kRasterCMYKSpace, 32},                       // Cmyk
    {kRasterGraySpace, 8},                        // Grayscale
    {kRasterGraySpace, kOneBit},                  // Bitmap
    {kRasterAlphaSpace | kRasterRGBSpace, 32},    // Argb
    {kRasterAlphaSpace | kRasterCMYKSpace, 48},   // Acmyk
    {kRasterAlphaSpace | kRasterGraySpace, 16},   // Agrayscale
    {kRasterAlphaSpace | kRasterGraySpace, kOneBit},  // Abitmap
};
constexpr jint kTypeCount = static_cast<jint>(sizeof(kRasterTypes) / sizeof(kRasterTypes[0]));
static_assert(kTypeCount == static_cast<jint>(ColorType::Abitmap) + 1, "a row for each raster type");

bool isRasterType(jint type) { return type >= 0 && type < kTypeCount; }

// A slice or size value as the host takes it: one that does not fit 32 bits is refused here.
int32_t fitIn32Bits(int64_t value)
{
    if (value < INT32_MIN || value > INT32_MAX) throw new StringException(kBeyond32Bits);
    return static_cast<int32_t>(value);
}

// The box of a rectangle of pixels at (x, y) from the raster's top left, with all its bytes.
RasterSlice sliceAt(const RasterRect& bounds, jint x, jint y, jint width, jint height, int32_t bytesPerPixel)
{
    int64_t top = int64_t{bounds.top} + y;
    int64_t left = int64_t{bounds.left} + x;
    return RasterSlice{fitIn32Bits(top), fitIn32Bits(left), fitIn32Bits(top + height), fitIn32Bits(left + width), 0,
                       bytesPerPixel};
}

// Interleaved channels, each at its own index.
void interleaveInOrder(RasterTile* tile, int32_t channels)
{
    for (int32_t channel = 0; channel < kRasterTileChannels; ++channel)
        tile->channelInterleave[channel] = static_cast<int16_t>(channel < channels ? channel : 0);
}

RasterData* newRasterData()
{
    auto* record = new RasterData{};
    record->pixelSlice = RasterSlice{0, 0, 1, 1, 0, 0};
    interleaveInOrder(&record->pixelTile, kPixelTileChannels);
    record->pixelTile.planeBytes = 0;
    record->pixelTile.bounds = record->pixelSlice;
    record->pixelTile.data = record->pixel;
    return record;
}

// A raster without pixels takes the document's colour model.
void completeWithoutPixels(AIArtHandle art, RasterInfo* info)
{
    if (info->bitsPerPixel != 0) return;
    int16_t model = -1;
    sAIDocument->GetDocumentColorModel(&model);
    switch (model) {
    case kDocumentGrayModel:
        info->colorSpace = kRasterGraySpace;
        info->bitsPerPixel = 8;
        break;
    case kDocumentRGBModel:
        info->colorSpace = kRasterRGBSpace;
        info->bitsPerPixel = 24;
        break;
    case kDocumentCMYKModel:
        info->colorSpace = kRasterCMYKSpace;
        info->bitsPerPixel = 32;
        break;
    default:
        break;
    }
    sAIRaster->SetRasterInfo(art, info);
}

// The Java raster's record, made on first use and read again when Item.version has moved on. A
// value in Raster.data that is no live token of a record is refused.
RasterData& getRasterData(JNIEnv* env, jobject raster, AIArtHandle art)
{
    jint data = gEngine->getIntField(env, raster, gEngine->fidRasterData);
    jint version = gEngine->getIntField(env, raster, gEngine->fidItemVersion);
    RasterData* record = nullptr;
    if (data != 0) {
        record = resolveToken<RasterData>(tokenFromJava(data));
        if (!record) throw new StringException(kStaleRecord);
        if (record->version == version) return *record;
    } else {
        record = newRasterData();
        gEngine->setIntField(env, raster, gEngine->fidRasterData, tokenToJava(issueToken(record)));
    }
    record->version = version;
    sAIRaster->GetRasterInfo(art, &record->info);
    completeWithoutPixels(art, &record->info);
    int32_t bits = record->info.bitsPerPixel;
    record->bytesPerPixel = bits > kBitsPerByte ? bits >> 3 : 1;
    record->pixelSlice.back = record->bytesPerPixel;
    record->pixelTile.bounds.back = record->bytesPerPixel;
    record->pixelTile.rowBytes = record->bytesPerPixel;
    record->pixelTile.columnBytes = record->bytesPerPixel;
    return *record;
}

// Frees the record of Raster.data, if it holds one; a value it did not issue stays as it is.
void releaseRasterData(JNIEnv* env, jobject raster)
{
    jint data = gEngine->getIntField(env, raster, gEngine->fidRasterData);
    if (data == 0) return;
    uint32_t token = tokenFromJava(data);
    RasterData* record = resolveToken<RasterData>(token);
    if (!record) return;
    revokeToken(token);
    delete record;
    gEngine->setIntField(env, raster, gEngine->fidRasterData, 0);
}

// The type by the colour space, with alpha when the space or the flags say so.
jint getRasterType(const RasterData& record)
{
    int16_t space = record.info.colorSpace;
    bool alpha = (space & kRasterAlphaSpace) || (record.info.flags & kRasterHasAlpha);
    if (alpha) space = static_cast<int16_t>(space & ~kRasterAlphaSpace);
    switch (space) {
    case kRasterGraySpace:
        if (record.info.bitsPerPixel == kOneBit) return static_cast<jint>(alpha ? ColorType::Abitmap : ColorType::Bitmap);
        return static_cast<jint>(alpha ? ColorType::Agrayscale : ColorType::Grayscale);
    case kRasterRGBSpace:
        return static_cast<jint>(alpha ? ColorType::Argb : ColorType::Rgb);
    case kRasterCMYKSpace:
        return static_cast<jint>(alpha ? ColorType::Acmyk : ColorType::Cmyk);
    default:
        return static_cast<jint>(ColorType::Rgb);
    }
}

// The space without its alpha bit.
int16_t baseSpace(int16_t space) { return static_cast<int16_t>(space & ~kRasterAlphaSpace); }

void requireOnePixelBuffer(const RasterData& record)
{
    if (record.bytesPerPixel > static_cast<int32_t>(kPixelBufferBytes)) throw new StringException(kPixelTooLarge);
}

float channelValue(uint8_t byte) { return static_cast<float>(byte / kChannelScale); }

// A component from 0 to 1 as a byte: the low eight bits of value × 255 + 0.5, not clamped.
uint8_t channelByte(float value) { return static_cast<uint8_t>(truncateToInt32(value * kChannelScale + 0.5) & 0xFF); }

// The colour of the pixel buffer, decoded by the colour space alone; null for a space that is not
// gray, RGB or CMYK.
jobject decodePixel(JNIEnv* env, const RasterData& record)
{
    const uint8_t* channel = record.pixel;
    int16_t space = record.info.colorSpace;
    float alpha = kNoAlpha;
    if (space & kRasterAlphaSpace) alpha = channelValue(*channel++);
    HostColor color{};
    switch (baseSpace(space)) {
    case kRasterGraySpace:
        color.kind = ColorKind::Gray;
        // Gray bytes run the other way from gray values; a bit is white (gray 0) when it is set.
        if (record.info.bitsPerPixel == kOneBit)
            color.content.gray.gray = channel[0] == 0 ? 1.0f : 0.0f;
        else
            color.content.gray.gray = channelValue(static_cast<uint8_t>(0xFF - channel[0]));
        break;
    case kRasterRGBSpace:
        color.kind = ColorKind::RGB;
        color.content.rgb = {channelValue(channel[0]), channelValue(channel[1]), channelValue(channel[2])};
        break;
    case kRasterCMYKSpace:
        color.kind = ColorKind::CMYK;
        color.content.cmyk = {channelValue(channel[0]), channelValue(channel[1]), channelValue(channel[2]),
                              channelValue(channel[3])};
        break;
    default:
        return nullptr;
    }
    return toJavaColor(env, color, alpha);
}

// The colour in the kind, converted through the host when it is of another.
HostColor colorOfKind(const HostColor& color, ColorKind kind, ConversionSpace space)
{
    if (color.kind == kind) return color;
    HostColor converted{};
    if (!convertColorSpace(color, space, &converted, kNoAlpha, nullptr)) throw new StringException(kColorOutsideSpace);
    return converted;
}

// Writes the colour into the pixel buffer in the raster's space; a space that is not gray, RGB or
// CMYK gets its alpha byte only.
void encodePixel(RasterData& record, const HostColor& color, float alpha)
{
    if (color.kind != ColorKind::Gray && color.kind != ColorKind::RGB && color.kind != ColorKind::CMYK)
        throw new StringException(kColorOutsideSpace);
    std::memset(record.pixel, 0, sizeof(record.pixel));
    uint8_t* channel = record.pixel;
    int16_t space = record.info.colorSpace;
    if (space & kRasterAlphaSpace) *channel++ = channelByte(alpha < 0 ? 1.0f : alpha);
    switch (baseSpace(space)) {
    case kRasterGraySpace: {
        float gray = colorOfKind(color, ColorKind::Gray, ConversionSpace::Gray).content.gray.gray;
        if (record.info.bitsPerPixel == kOneBit)
            channel[0] = gray < kBitThreshold ? kWhiteBit : 0;
        else
            channel[0] = static_cast<uint8_t>(0xFF - channelByte(gray));
        break;
    }
    case kRasterRGBSpace: {
        RGBColorStyle rgb = colorOfKind(color, ColorKind::RGB, ConversionSpace::RGB).content.rgb;
        for (float value : {rgb.red, rgb.green, rgb.blue}) *channel++ = channelByte(value);
        break;
    }
    case kRasterCMYKSpace: {
        CMYKColorStyle cmyk = colorOfKind(color, ColorKind::CMYK, ConversionSpace::CMYK).content.cmyk;
        for (float value : {cmyk.cyan, cmyk.magenta, cmyk.yellow, cmyk.black}) *channel++ = channelByte(value);
        break;
    }
    default:
        break;
    }
}

// Moves a rectangle of pixels between the raster and the Java array, row by row from the top, each
// pixel's channels together, in one tile call over the pinned array. Everything the call takes is
// checked first: the array, the channel count and the size against it, and every value of the
// slices in 64 bits.
void transferPixels(JNIEnv* env, jobject raster, jbyteArray bytes, jint channels, jint x, jint y, jint width,
                    jint height, bool read)
{
    guardNative(env, [&] {
        requireArrayElements(env, bytes, 0);
        if (channels < 1 || channels > kRasterTileChannels) throw new StringException(kBadChannelCount);
        if (width < 0 || height < 0) throw new StringException(kNegativeSize);
        int64_t row = int64_t{width} * channels;
        // Beyond any array's length the count only has to stay beyond it.
        int64_t needed = height != 0 && row > INT64_MAX / height ? INT64_MAX : row * height;
        requireArrayElements(env, bytes, needed);
        int32_t rowBytes = fitIn32Bits(row);
        AIArtHandle art = getArtHandle(env, raster, Activation::None);
        RasterData& record = getRasterData(env, raster, art);
        RasterSlice artSlice = sliceAt(record.info.bounds, x, y, width, height, record.bytesPerPixel);
        RasterSlice tileSlice = {0, 0, height, width, 0, channels};
        RasterTile tile{};
        tile.bounds = tileSlice;
        tile.rowBytes = rowBytes;
        tile.columnBytes = channels;
        tile.planeBytes = 0;
        interleaveInOrder(&tile, channels);
        // The host's answer is not looked at: what the array holds is the answer.
        withPinnedArray<jbyte>(env, bytes, true, [&](jbyte* pixels) {
            tile.data = pixels;
            return read ? sAIRaster->GetRasterTile(art, &artSlice, &tile, &tileSlice)
                        : sAIRaster->SetRasterTile(art, &artSlice, &tile, &tileSlice);
        });
    });
}

// The description a raster without pixels takes for the type and size: right, bottom and the byte
// width in 64 bits, refused beyond 32. Rows are counted to the right end as from 0, except from a
// negative left, where that would leave them short of the width.
RasterInfo resizedInfo(RasterInfo info, jint type, jint width, jint height)
{
    if (isRasterType(type)) {
        info.colorSpace = kRasterTypes[type].colorSpace;
        info.bitsPerPixel = kRasterTypes[type].bitsPerPixel;
    }
    if (width > 0) {
        int64_t right = int64_t{info.bounds.left} + width;
        int64_t columns = info.bounds.left < 0 ? width : right;
        int64_t byteWidth = info.bitsPerPixel == kOneBit ? columns / kBitsPerByte + 1
                                                         : int64_t{info.bitsPerPixel / kBitsPerByte} * columns;
        info.bounds.right = fitIn32Bits(right);
        info.byteWidth = fitIn32Bits(byteWidth);
    }
    if (height > 0) info.bounds.bottom = fitIn32Bits(int64_t{info.bounds.top} + height);
    return info;
}

// The type -1 stands for: the raster's own, unless its colour space is none the types know.
jint resolvedType(jint type, const RasterData& record)
{
    if (type != kCurrentType) return type;
    int16_t space = baseSpace(record.info.colorSpace);
    bool known = space == kRasterGraySpace || space == kRasterRGBSpace || space == kRasterCMYKSpace;
    return known ? getRasterType(record) : kCurrentType;
}

bool hasRasterExtension(const char* path)
{
    const char* dot = std::strrchr(path, '.');
    if (!dot) return false;
    for (const char* extension : kRasterExtensions)
        if (strcasecmp(dot + 1, extension) == 0) return true;
    return false;
}

jobject Java_com_quillmorph_ai_Raster_getSize(JNIEnv* env, jobject self)
{
    return queryWrapped(env, self, getArtHandle, Activation::None, kNeutral<jobject>, [&](AIArtHandle art) {
        const RasterRect& bounds = getRasterData(env, self, art).info.bounds;
        return toJavaUISize(env, fitIn32Bits(int64_t{bounds.right} - bounds.left),
                            fitIn32Bits(int64_t{bounds.bottom} - bounds.top));
    });
}

jint Java_com_quillmorph_ai_Raster_nativeGetType(JNIEnv* env, jobject self)
{
    return queryWrapped(env, self, getArtHandle, Activation::None, kNeutral<jint>,
                        [&](AIArtHandle art) { return getRasterType(getRasterData(env, self, art)); });
}

jobject Java_com_quillmorph_ai_Raster_getMatrix(JNIEnv* env, jobject self)
{
    return queryWrapped(env, self, getArtHandle, Activation::None, kNeutral<jobject>, [&](AIArtHandle art) {
        RealMatrix matrix = {};
        sAIRaster->GetRasterMatrix(art, &matrix);
        return toJavaMatrix(env, matrix);
    });
}

// A null matrix sets the identity.
void Java_com_quillmorph_ai_Raster_setMatrix(JNIEnv* env, jobject self, jobject matrix)
{
    changeWrapped(env, self, getArtHandle, Activation::Activate, [&](AIArtHandle art) {
        RealMatrix placement = {1, 0, 0, 1, 0, 0};
        fromJavaMatrix(env, matrix, &placement);
        sAIRaster->SetRasterMatrix(art, &placement);
    });
}

jobject Java_com_quillmorph_ai_Raster_getPixel(JNIEnv* env, jobject self, jint x, jint y)
{
    return queryWrapped(env, self, getArtHandle, Activation::None, kNeutral<jobject>, [&](AIArtHandle art) {
        RasterData& record = getRasterData(env, self, art);
        requireOnePixelBuffer(record);
        RasterSlice slice = sliceAt(record.info.bounds, x, y, 1, 1, record.bytesPerPixel);
        std::memset(record.pixel, 0, sizeof(record.pixel));
        sAIRaster->GetRasterTile(art, &slice, &record.pixelTile, &record.pixelSlice);
        return decodePixel(env, record);
    });
}

void Java_com_quillmorph_ai_Raster_setPixel(JNIEnv* env, jobject self, jint x, jint y, jobject color)
{
    changeWrapped(env, self, getArtHandle, Activation::Activate, [&](AIArtHandle art) {
        RasterData& record = getRasterData(env, self, art);
        requireOnePixelBuffer(record);
        RasterSlice slice = sliceAt(record.info.bounds, x, y, 1, 1, record.bytesPerPixel);
        HostColor hostColor = {ColorKind::None, {}};
        float alpha = kNoAlpha;
        fromJavaColor(env, color, &hostColor, &alpha);
        encodePixel(record, hostColor, alpha);
        sAIRaster->SetRasterTile(art, &slice, &record.pixelTile, &record.pixelSlice);
    });
}

void Java_com_quillmorph_ai_Raster_nativeGetPixels(JNIEnv* env, jobject self, jbyteArray pixels, jint channels, jint x,
                                                    jint y, jint width, jint height)
{
    transferPixels(env, self, pixels, channels, x, y, width, height, true);
}

void Java_com_quillmorph_ai_Raster_nativeSetPixels(JNIEnv* env, jobject self, jbyteArray pixels, jint channels, jint x,
                                                    jint y, jint width, jint height)
{
    transferPixels(env, self, pixels, channels, x, y, width, height, false);
}

// With pixels the art is rasterized again above itself, under a scale that makes each of its pixels
// one of the new raster's; without them it takes the new description. Either way the raster that
// now stands for the item gets the old matrix. A rasterization that makes nothing leaves the old
// raster as it was and answers 0.
jint Java_com_quillmorph_ai_Raster_nativeConvert(JNIEnv* env, jobject self, jint type, jint width, jint height)
{
    return queryWrapped(env, self, getArtHandle, Activation::Activate, kNeutral<jint>, [&](AIArtHandle art) {
        RasterData& record = getRasterData(env, self, art);
        type = resolvedType(type, record);
        bool hasPixels = record.info.byteWidth > 0;
        RasterInfo resized = hasPixels ? record.info : resizedInfo(record.info, type, width, height);
        RealMatrix saved = {};
        sAIRaster->GetRasterMatrix(art, &saved);
        RealMatrix scale = {};
        sAIRealMath->RealMatrixSetScale(&scale, kPixelScale, kPixelScale);
        sAIRaster->SetRasterMatrix(art, &scale);
        AIArtHandle result = art;
        if (hasPixels) {
            float w = width >= 0 ? static_cast<float>(width) * kPixelScale : static_cast<float>(width);
            float h = height >= 0 ? static_cast<float>(height) * kPixelScale : static_cast<float>(height);
            result = rasterizeArt(art, RasterizeRequest{type, kDefaultResolution, kNoAntialiasing, w, h});
            if (!result) {
                sAIRaster->SetRasterMatrix(art, &saved);
                return kNeutral<jint>;
            }
        } else {
            sAIRaster->SetRasterInfo(art, &resized);
        }
        releaseRasterData(env, self);
        sAIRaster->SetRasterMatrix(result, &saved);
        return toJavaHandle(result);
    });
}

// Only files of the image kinds a raster is made of are placed; a placing that gives no raster art
// leaves nothing behind. Without a path (no file, or one that does not fit) the message names none.
jint Java_com_quillmorph_ai_Raster_nativeCreate(JNIEnv* env, jclass, jobject file)
{
    return guardNative(env, kNeutral<jint>, [&] {
        std::unique_ptr<char[]> path(fromJavaFilePath(env, file));
        const char* shown = path ? path.get() : "";
        if (!path || !hasRasterExtension(shown)) throw new StringException(kCannotCreate, shown);
        AIArtHandle art = placeFile(env, nullptr, file, false);
        if (queryArtType(art) != kRasterArt) {
            sAIArt->DisposeArt(art);
            throw new StringException(kCannotCreate, shown);
        }
        return toJavaHandle(art);
    });
}

// Runs on the VM's finalizer thread: it touches the record and Raster.data only, never the host.
// After shutdown the engine and its field IDs are gone, but the record is still the system's to
// free: the field is then found through the object's own class.
void Java_com_quillmorph_ai_Raster_finalize(JNIEnv* env, jobject self)
{
    guardNative(env, [&] {
        if (gEngine) return releaseRasterData(env, self);
        ScopedLocalRef<jclass> rasterClass(env, env->GetObjectClass(self));
        jfieldID dataField = env->GetFieldID(rasterClass.get(), "data", "I");
        if (!dataField) return env->ExceptionClear();
        uint32_t token = tokenFromJava(env->GetIntField(self, dataField));
        RasterData* record = token ? resolveToken<RasterData>(token) : nullptr;
        if (!record) return;
        revokeToken(token);
        delete record;
        env->SetIntField(self, dataField, 0);
    });
}

const JNINativeMethod kRasterNatives[] = {
    QM_NATIVE("getSize", "()Lcom/quillmorph/ui/Size;", Java_com_quillmorph_ai_Raster_getSize),
    QM_NATIVE("nativeGetType", "()I", Java_com_quillmorph_ai_Raster_nativeGetType),
    QM_NATIVE("getMatrix", "()Lcom/quillmorph/ai/Matrix;", Java_com_quillmorph_ai_Raster_getMatrix),
    QM_NATIVE("setMatrix", "(Lcom/quillmorph/ai/Matrix;)V", Java_com_quillmorph_ai_Raster_setMatrix),
    QM_NATIVE("getPixel", "(II)Lcom/quillmorph/ai/Color;", Java_com_quillmorph_ai_Raster_getPixel),
    QM_NATIVE("setPixel", "(IILcom/quillmorph/ai/Color;)V", Java_com_quillmorph_ai_Raster_setPixel),
    QM_NATIVE("nativeGetPixels", "([BIIIII)V", Java_com_quillmorph_ai_Raster_nativeGetPixels),
    QM_NATIVE("nativeSetPixels", "([BIIIII)V", Java_com_quillmorph_ai_Raster_nativeSetPixels),
    QM_NATIVE("nativeConvert", "(III)I", Java_com_quillmorph_ai_Raster_nativeConvert),
    QM_NATIVE("nativeCreate", "(Ljava/io/File;)I", Java_com_quillmorph_ai_Raster_nativeCreate),
    QM_NATIVE("finalize", "()V", Java_com_quillmorph_ai_Raster_finalize),
};

}  // namespace

NativeTable ai_Raster_natives() { return QM_NATIVE_TABLE(kRasterNatives); }
