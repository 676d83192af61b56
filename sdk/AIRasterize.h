// Turning art into raster art.
#pragma once

#include <cstddef>

#include "sdk/AIArt.h"
#include "sdk/AITypes.h"
#include "sdk/ASTypes.h"
#include "sdk/SuiteNames.h"

// Raster types, the colour types of scripts.
enum class ColorType : int32_t {
    Rgb = 0,
    Cmyk = 1,
    Grayscale = 2,
    Bitmap = 3,
    Argb = 4,
    Acmyk = 5,
    Agrayscale = 6,
    Abitmap = 7,
};

struct RasterizeSettings {
    int32_t type = static_cast<int32_t>(ColorType::Grayscale);
    ASReal resolution = 0;  // 0: the host's default
    int16_t antialiasing = 1;
    int32_t options = 0;
    int32_t colorConversionOptions = 0;
    int32_t reserved = 0;
};

static_assert(sizeof(RasterizeSettings) == 24 && offsetof(RasterizeSettings, antialiasing) == 8 &&
                  offsetof(RasterizeSettings, options) == 12 && offsetof(RasterizeSettings, reserved) == 20,
              "the host's rasterize settings");

// Asked now and then while a raster is made; false cancels.
using RasterizeProgress = ASBoolean (*)(int32_t current, int32_t total);

struct AIRasterizeSuite {
    // What rasterizing the set would cover.
    ASErr (*ComputeArtBounds)(AIArtSet artSet, RealRect* bounds, ASBoolean honorCropBox);
    // New raster art of the set's art within the bounds, placed relative to the prep art.
    ASErr (*Rasterize)(AIArtSet artSet, RasterizeSettings* settings, RealRect* bounds, PaintOrder order,
                       AIArtHandle prep, AIArtHandle* raster, RasterizeProgress progress);
};
