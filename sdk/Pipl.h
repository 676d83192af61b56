// Plug-in resources kept as data in the library, where the host reads them without loading it.
// The section holds records one after another, each 4-byte aligned:
//   ResourceHeader, then `size` bytes of data.
// A PiPL resource's data is a PiplHeader followed by `count` properties, each a PiplPropertyHeader
// followed by `length` bytes (a multiple of 4). An ICON resource's data is an IconHeader followed
// by `height` rows of one bit a pixel, each row 16 bits wide.
#pragma once

#include <cstdint>

#define QM_RESOURCE_SECTION ".qm_resources"

struct ResourceHeader {
    char type[4];  // 'PiPL', ...
    int32_t id;
    uint32_t size;
};

struct PiplHeader {
    int32_t version;
    uint32_t count;
};

struct PiplPropertyHeader {
    char vendor[4];  // 'ADBE'
    char key[4];     // 'kind', 'ivrs', 'wx86'
    int32_t propertyId;
    uint32_t length;
};

constexpr int32_t kPiplResourceId = 16000;
constexpr int32_t kPiplVersion = 0;

struct IconHeader {
    uint16_t width;
    uint16_t height;
};

// The icon of tools that come without one of their own.
constexpr int32_t kToolIconResourceId = 130;
constexpr uint16_t kToolIconSize = 16;
