// Drawing art into a platform drawing port.
#pragma once

#include <cstddef>

#include "sdk/AITypes.h"
#include "sdk/ASTypes.h"
#include "sdk/SuiteNames.h"

constexpr int16_t kDrawArtVersion = 8;
// Draws as the preview shows the art.
constexpr int32_t kDrawArtPreview = 0x1;
// Output into the platform port of the record.
constexpr int32_t kDrawArtToPort = 3;

// The host's order of fields; handles and the port are pointer-sized here.
struct DrawArtRecord {
    int16_t version;
    int32_t flags;
    int32_t outputKind;
    RealPoint origin;  // the point of the art drawn at the port's origin
    RealMatrix matrix;
    AIArtHandle art;
    RealRect destinationClip;
    int32_t eraseDestinationClip;
    AIArtHandle interruptedArt;
    ASReal greekThreshold;
    uint8_t reserved[8];
    AIPortRef port;
    DialogRect portBounds;
};

static_assert(offsetof(DrawArtRecord, flags) == 4 && offsetof(DrawArtRecord, outputKind) == 8 &&
                  offsetof(DrawArtRecord, origin) == 12 && offsetof(DrawArtRecord, matrix) == 20,
              "the leading fields keep the host's offsets");
static_assert(offsetof(DrawArtRecord, art) == 48 && offsetof(DrawArtRecord, destinationClip) == 56 &&
                  offsetof(DrawArtRecord, eraseDestinationClip) == 72 && offsetof(DrawArtRecord, interruptedArt) == 80 &&
                  offsetof(DrawArtRecord, greekThreshold) == 88 && offsetof(DrawArtRecord, port) == 104 &&
                  offsetof(DrawArtRecord, portBounds) == 112 && sizeof(DrawArtRecord) == 128,
              "each handle and the port aligned to its 8 bytes");

struct DrawArtColorOptions {
    int32_t options;
};

struct AIDrawArtSuite {
    ASErr (*DrawArt)(DrawArtRecord* record, const DrawArtColorOptions* options);
};
