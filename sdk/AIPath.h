// Path art: its segments, flags and measures; building curves from points and points from curves;
// the tablet profiles a path carries; single bezier curves; and the plug-in manager's memory blocks.
// Segment counts and indices are 16-bit on the host.
#pragma once

#include <cstddef>
#include <cstdint>

#include "sdk/AITypes.h"
#include "sdk/ASTypes.h"
#include "sdk/SuiteNames.h"

// One segment: the anchor, the handle toward the previous anchor and the one toward the next, all in
// document coordinates (a handle on its anchor is no handle); a corner is 1, a smooth point 0.
struct PathSegment {
    RealPoint p;
    RealPoint in;
    RealPoint out;
    int32_t corner;
};
static_assert(sizeof(PathSegment) == 28, "seven 32-bit values");

// A point of the path-construction suite.
struct PathPoint {
    ASReal x;
    ASReal y;
    int32_t corner;
};
static_assert(sizeof(PathPoint) == 12, "three 32-bit values");

// One entry of a tablet profile: where along the path (0 at its start, 1 at its end) and the value.
struct TabletProfilePoint {
    ASReal offset;
    ASReal value;
};
static_assert(sizeof(TabletProfilePoint) == 8, "two 32-bit values");

// How the path-construction suite obtains the blocks it returns, which its caller then disposes of.
struct PathConstructionMemory {
    void* (*allocate)(size_t size);  // null: no memory
    void (*dispose)(void* block);
};

struct AIPathSuite {
    ASErr (*GetPathSegmentCount)(AIArtHandle path, int16_t* count);
    // A new count keeps the first segments; added ones are copies of the last (on the origin for an
    // empty path).
    ASErr (*SetPathSegmentCount)(AIArtHandle path, int16_t count);
    // Segments from index on; a range beyond the last segment is an error.
    ASErr (*GetPathSegments)(AIArtHandle path, int16_t index, int16_t count, PathSegment* segments);
    ASErr (*SetPathSegments)(AIArtHandle path, int16_t index, int16_t count, const PathSegment* segments);
    // Before index; index equal to the count appends.
    ASErr (*InsertPathSegments)(AIArtHandle path, int16_t index, int16_t count, const PathSegment* segments);
    ASErr (*DeletePathSegments)(AIArtHandle path, int16_t index, int16_t count);
    ASErr (*GetPathClosed)(AIArtHandle path, ASBoolean* closed);
    ASErr (*SetPathClosed)(AIArtHandle path, ASBoolean closed);
    ASErr (*GetPathGuide)(AIArtHandle path, ASBoolean* guide);
    ASErr (*SetPathGuide)(AIArtHandle path, ASBoolean guide);
    ASErr (*GetPathSegmentSelected)(AIArtHandle path, int16_t index, int16_t* state);
    ASErr (*SetPathSegmentSelected)(AIArtHandle path, int16_t index, int16_t state);
    ASErr (*ReversePathSegments)(AIArtHandle path);
    // The area enclosed (an open path as if closed by a straight line), counter-clockwise positive.
    ASErr (*GetPathArea)(AIArtHandle path, ASReal* area);
    // The curves flattened into lines no farther than `flatness` from them.
    ASErr (*GetPathLength)(AIArtHandle path, ASReal* length, ASReal flatness);
};

struct AIPathConstructionSuite {
    // Curves fitted to the points within `tolerance`; a turn sharper than `threshold` degrees, or a
    // corner point, keeps a corner. The segment block comes from `memory`.
    ASErr (*PointsToCurves)(int32_t* pointCount, const PathPoint* points, int32_t* segmentCount,
                            PathSegment** segments, ASReal* tolerance, ASReal* threshold, int16_t* cornerRadius,
                            ASReal* scale, PathConstructionMemory* memory);
    // The curves between neighbouring segments as points no farther than `flatness` from them and,
    // when `maxPointDistance` is above 0, no farther apart than it. The point block comes from `memory`.
    ASErr (*CurvesToPoints)(int32_t segmentCount, const PathSegment* segments, int32_t* pointCount,
                            PathPoint** points, ASReal maxPointDistance, ASReal flatness,
                            PathConstructionMemory* memory);
    // Drops anchors the path can do without: those within `flatness` of the line between neighbours.
    ASErr (*ReducePathSegments)(AIArtHandle path, ASReal flatness, PathConstructionMemory* memory);
};

struct AITabletDataSuite {
    // With no profile buffer the count of the channel's entries; else up to *count entries, and
    // *count becomes the number written.
    ASErr (*GetTabletData)(AIArtHandle path, TabletProfilePoint* profile, int32_t* count, int32_t channel);
    ASErr (*SetTabletData)(AIArtHandle path, const TabletProfilePoint* profile, int32_t count, int32_t channel);
    ASErr (*GetTabletDataInUse)(AIArtHandle path, ASBoolean* inUse);
    ASErr (*SetTabletDataInUse)(AIArtHandle path, ASBoolean inUse);
    // The profile cut at `position` into two profiles that each run from 0 to 1 again; the sizes go in
    // as the room of the caller's buffers and come back as the entries written.
    ASErr (*SplitTabletData)(const TabletProfilePoint* profile, int32_t count, TabletProfilePoint** first,
                             int32_t* firstSize, TabletProfilePoint** second, int32_t* secondSize,
                             ASReal position);
    // One profile of two: the first over 0 to `firstEnd`, the second over `secondStart` to 1.
    ASErr (*JoinTabletData)(const TabletProfilePoint* first, int32_t firstSize, const TabletProfilePoint* second,
                            int32_t secondSize, TabletProfilePoint** joined, int32_t* joinedSize, ASReal firstEnd,
                            ASReal secondStart);
};

// A cubic curve: the start, its handle, the end's handle and the end.
struct RealBezier {
    RealPoint p0;
    RealPoint p1;
    RealPoint p2;
    RealPoint p3;
};

struct AIRealBezierSuite {
    // The length of the curve flattened within `flatness`.
    ASReal (*BezierLength)(const RealBezier* bezier, ASReal flatness);
    // Moves the two handles as little as they can move so that the curve passes through the point at
    // the parameter; the ends stay.
    ASErr (*BezierAdjustThroughPoint)(RealBezier* bezier, const RealPoint* point, ASReal parameter);
};

struct SPBlocksSuite {
    SPErr (*AllocateBlock)(size_t size, const char* debugName, void** block);
    SPErr (*FreeBlock)(void* block);
};
