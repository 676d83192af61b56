// What the placed suite was asked to do, for tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qmhost {

// A place request as the host received it.
struct PlaceCall {
    int32_t method;
    bool withFile;
    std::string path;  // the file's location; empty without one or for a path the host does not know
    int16_t link;
};
std::vector<PlaceCall> placeCalls();

struct EmbedCall {
    uint32_t art;
    bool askForOptions;
};
std::vector<EmbedCall> embedCalls();

}  // namespace qmhost
