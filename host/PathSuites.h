// What the host's path suites let tests see: the values each call received, as the host received
// them, and the memory blocks still handed out.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qmhost {

struct PathCall {
    std::string function;
    uint32_t art = 0;    // 0 for calls on no path
    int32_t index = 0;   // a segment index, or a tablet channel
    int32_t count = 0;   // segments, points or profile entries
    double real = 0;     // the flatness, position or ratio the call was given
};

// The calls of the path, path-construction, tablet-data and bezier suites, oldest first.
std::vector<PathCall> pathCalls();
// The last call of the function; a call with an empty name when there was none.
PathCall lastPathCall(const std::string& function);
void clearPathCalls();
// Blocks of the plug-in manager's block suite not yet freed.
int outstandingMemoryBlocks();

}  // namespace qmhost
