// What the host's path suites let tests see: the values each call received, read from the call
// recorder (a view over it), and the memory blocks still handed out.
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

// The calls of the path, path-construction, tablet-data and bezier suites that change or measure a
// path, since the path calls were last cleared, oldest first; injected failures are not among them.
std::vector<PathCall> pathCalls();
// The last call of the function; a call with an empty name when there was none.
PathCall lastPathCall(const std::string& function);
// The recorder keeps every call; this only moves where the path calls begin.
void clearPathCalls();
// Blocks of the plug-in manager's block suite not yet freed.
int outstandingMemoryBlocks();

}  // namespace qmhost
