// The pathfinder: art combined by its outlines, flattened into polygons that Clipper cuts and joins.
// Results replace the art they were made of and are left selected.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sdk/AIPathfinder.h"
#include "sdk/ASTypes.h"

namespace qmhost {

enum class PathfinderOperation { Unite, Intersect, Exclude, BackMinusFront, FrontMinusBack, Divide, Outline, Trim,
                                 Merge, Crop };

struct PathfinderOptions {
    double precision = 0;  // not above 0: as fine as the host flattens
    bool removeRedundantPoints = false;
    bool keepUnpaintedArt = true;
};

// Combines the art, all of one document; an empty result leaves the art as it was and selects
// nothing.
ASErr combineArt(PathfinderOperation operation, const std::vector<uint32_t>& art, const PathfinderOptions& options);

// A test switch: false leaves the pieces of divide, outline, trim, merge and crop side by side,
// each selected, instead of in one group.
void setPathfinderGroupsPieces(bool grouped);

// The record of the last operation as the suite received it, with the handles its art pointed to
// (the pointer itself is the caller's and gone by now).
struct PathfinderCall {
    std::string operation;
    PathfinderRecord record = {};
    std::vector<AIArtHandle> art;
};
// False before the first operation.
bool lastPathfinderCall(PathfinderCall* call);

}  // namespace qmhost
