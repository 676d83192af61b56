// Value records of the host's two coordinate systems and of dialog colours, laid out as the host
// lays them out.
#pragma once

#include <cstdint>

#include "sdk/ASTypes.h"

// Artwork coordinates: reals, y grows upwards.
struct RealPoint {
    ASReal x;
    ASReal y;
};

// The top edge is at or above the bottom edge.
struct RealRect {
    ASReal left;
    ASReal top;
    ASReal right;
    ASReal bottom;
};

struct RealSize {
    ASReal width;
    ASReal height;
};

// a and d scale, b shears y, c shears x, tx and ty translate.
struct RealMatrix {
    ASReal a;
    ASReal b;
    ASReal c;
    ASReal d;
    ASReal tx;
    ASReal ty;
};

// Dialog coordinates: integers, y grows downwards.
struct DialogPoint {
    int32_t x;
    int32_t y;
};

struct DialogRect {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};

struct DialogSize {
    int32_t width;
    int32_t height;
};

// Dialog-manager and layer colours: 0 to 65535 per channel.
struct RGB16Color {
    uint16_t red;
    uint16_t green;
    uint16_t blue;
};

static_assert(sizeof(RealPoint) == 8 && sizeof(RealRect) == 16 && sizeof(RealSize) == 8, "host geometry records");
static_assert(sizeof(RealMatrix) == 24, "the host's matrix is six floats");
static_assert(sizeof(DialogPoint) == 8 && sizeof(DialogRect) == 16 && sizeof(DialogSize) == 8, "dialog records");
static_assert(sizeof(RGB16Color) == 6, "three 16-bit channels");
