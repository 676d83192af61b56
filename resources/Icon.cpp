// Icon 130: the picture of tools that come without an icon of their own, a 16 by 16 pen nib drawn
// one bit a pixel, the most significant bit leftmost.
#include "sdk/Pipl.h"

namespace {

struct Icon {
    ResourceHeader resource;
    IconHeader header;
    uint16_t rows[kToolIconSize];
};

constexpr uint32_t kIconDataSize = sizeof(Icon) - sizeof(ResourceHeader);

}  // namespace

__attribute__((section(QM_RESOURCE_SECTION), used, aligned(4))) static const Icon kToolIcon = {
    {{'I', 'C', 'O', 'N'}, kToolIconResourceId, kIconDataSize},
    {kToolIconSize, kToolIconSize},
    {
        0x0000, 0x0180, 0x03C0, 0x07E0, 0x0FF0, 0x0FF0, 0x0DB0, 0x0990,
        0x0990, 0x0DB0, 0x07E0, 0x07E0, 0x03C0, 0x03C0, 0x0180, 0x0000,
    },
};
