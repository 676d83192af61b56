// The plug-in's property list: what kind of plug-in this is, the interface it speaks and its entry point.
#include "sdk/Pipl.h"

namespace {

struct Pipl {
    ResourceHeader resource;
    PiplHeader header;
    PiplPropertyHeader kindHeader;
    char kind[4];
    PiplPropertyHeader interfaceVersionHeader;
    int32_t interfaceVersion;
    PiplPropertyHeader entryPointHeader;
    char entryPoint[8];
};

constexpr uint32_t kPiplDataSize = sizeof(Pipl) - sizeof(ResourceHeader);

}  // namespace

__attribute__((section(QM_RESOURCE_SECTION), used, aligned(4))) static const Pipl kQuillmorphPipl = {
    {{'P', 'i', 'P', 'L'}, kPiplResourceId, kPiplDataSize},
    {kPiplVersion, 3},
    {{'A', 'D', 'B', 'E'}, {'k', 'i', 'n', 'd'}, 0, 4},
    {'S', 'P', 'E', 'A'},
    {{'A', 'D', 'B', 'E'}, {'i', 'v', 'r', 's'}, 0, 4},
    2,
    {{'A', 'D', 'B', 'E'}, {'w', 'x', '8', '6'}, 0, 8},
    "main",
};
