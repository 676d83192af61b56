// The host's painting records of a path (fill, stroke and the whole path style), the maps that say
// which of their values are known across several objects, and the path style suite.
#pragma once

#include <cstddef>
#include <cstdint>

#include "sdk/AIColor.h"
#include "sdk/ASTypes.h"
#include "sdk/SuiteNames.h"

// A stroke record has room for this many dash values; its dash count says how many are used.
constexpr int kMaxDashCount = 6;
// The flags of a colour map that stand for the colour's components, in the order of HostColorContent.
constexpr int kColorMapComponents = 10;

struct HostFillStyle {
    HostColor color;
    int32_t overprint;
};

struct HostStrokeStyle {
    HostColor color;
    int32_t overprint;
    ASReal width;
    int16_t dashCount;
    ASReal dashOffset;
    ASReal dash[kMaxDashCount];
    int32_t cap;
    int32_t join;
    ASReal miterLimit;
};

struct HostPathStyle {
    int32_t fillPaint;    // the path is filled
    int32_t strokePaint;  // the path is stroked
    HostFillStyle fill;
    HostStrokeStyle stroke;
    int32_t clip;
    int32_t lockClip;
    int32_t evenOdd;  // the even-odd fill rule
    ASReal resolution;
};

// Maps: each flag is 0 for a value that is unknown (it differs between the objects) and any other
// value for a known one.
struct HostColorMap {
    int32_t kind;
    int32_t components[kColorMapComponents];  // gray uses the first, RGB three, CMYK four
};

struct HostFillStyleMap {
    HostColorMap color;
    int32_t overprint;
};

struct HostStrokeStyleMap {
    HostColorMap color;
    int32_t overprint;
    int32_t width;
    int32_t dashCount;
    int32_t dashOffset;
    int32_t dash[kMaxDashCount];
    int32_t cap;
    int32_t join;
    int32_t miterLimit;
};

struct HostPathStyleMap {
    int32_t fillPaint;
    int32_t strokePaint;
    HostFillStyleMap fill;
    HostStrokeStyleMap stroke;
    int32_t clip;
    int32_t lockClip;
    int32_t evenOdd;
    int32_t resolution;
};

static_assert(sizeof(HostFillStyle) == 72, "the host's fill record is 72 bytes");
static_assert(sizeof(HostStrokeStyle) == 120, "the host's stroke record is 120 bytes");
static_assert(offsetof(HostStrokeStyle, width) == 72 && offsetof(HostStrokeStyle, dashCount) == 76 &&
                  offsetof(HostStrokeStyle, dashOffset) == 80 && offsetof(HostStrokeStyle, dash) == 84 &&
                  offsetof(HostStrokeStyle, cap) == 108 && offsetof(HostStrokeStyle, join) == 112 &&
                  offsetof(HostStrokeStyle, miterLimit) == 116,
              "stroke layout: naturally aligned fields");
static_assert(sizeof(HostPathStyle) == 216, "the host's path style is 216 bytes");
static_assert(offsetof(HostPathStyle, fill) == 8 && offsetof(HostPathStyle, stroke) == 80 &&
                  offsetof(HostPathStyle, clip) == 200 && offsetof(HostPathStyle, resolution) == 212,
              "path style layout");
static_assert(sizeof(HostColorMap) == 44, "colour map");
static_assert(sizeof(HostFillStyleMap) == 48, "fill map");
static_assert(sizeof(HostStrokeStyleMap) == 96, "stroke map");
static_assert(sizeof(HostPathStyleMap) == 168, "path style map");
static_assert(offsetof(HostPathStyleMap, fill) == 8 && offsetof(HostPathStyleMap, stroke) == 56 &&
                  offsetof(HostPathStyleMap, clip) == 152,
              "path style map layout");

struct AIPathStyleSuite {
    ASErr (*GetPathStyle)(AIArtHandle art, HostPathStyle* style);
    // Replaces the art's whole style.
    ASErr (*SetPathStyle)(AIArtHandle art, const HostPathStyle* style);
    // The style the host applies to the selection, with the map of the values the selected objects
    // share.
    ASErr (*GetCurrentPathStyle)(HostPathStyle* style, HostPathStyleMap* map);
    // Changes only the values the map marks, on every selected object.
    ASErr (*SetCurrentPathStyle)(const HostPathStyle* style, const HostPathStyleMap* map);
};
