// The path suites: segments with 16-bit counts and indices, the closed and guide flags, lengths,
// areas and reversal; curves from points and points from curves, whose blocks come from the caller's
// memory callbacks; tablet profiles; single bezier curves; and the block suite behind the callbacks.
// None of them calls into Java: the plug-in holds Java arrays pinned across them.
#include "host/PathSuites.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>

#include "host/PathGeometry.h"
#include "host/SuiteGrants.h"
#include "host/SuiteSupport.h"
#include "sdk/AIPath.h"

namespace qmhost {

namespace {

// For a handle that leads to art of another type; a handle that leads to no art gives
// kBadHandleErr instead.
constexpr ASErr kNotAPathErr = fourCharCode("PTH?");
// For an index or count outside the path, and for results larger than the host's limits.
constexpr ASErr kSegmentRangeErr = fourCharCode("SEG!");
// The host's segment counts are int16.
constexpr int32_t kMaxSegments = INT16_MAX;
// A point block is an int32 count of points; the host holds it to what its memory can hand out.
constexpr size_t kMaxPointBlock = size_t{1} << 22;

struct PathState {
    // Blocks handed out and not yet freed, with the size asked for. blocksFreeBlock frees only
    // pointers found here, and outstandingMemoryBlocks counts the entries.
    std::map<void*, size_t> blocks;
    size_t callsFrom = 0;  // the recorder's mark when the path calls were last cleared
};

PathState& state()
{
    static PathState paths;
    return paths;
}

// The path art behind a handle; the error when there is none.
ASErr findPath(AIArtHandle handle, Art** path)
{
    *path = artwork().findArt(id(handle));
    // The null check has to come before the type is read through the pointer.
    if (!*path) return kBadHandleErr;
    return (*path)->type == kPathArt ? kNoErr : kNotAPathErr;
}

// Declares the path variable in the calling function and returns from that function on failure, so
// it must stand as a statement of its own in a function that returns ASErr.
#define QM_FIND_PATH(handle, path) \
    Art* path = nullptr;           \
    if (ASErr failure = findPath(handle, &path)) return failure

// The record has no place for the selection, so it is lost here; pathGetPathSegmentSelected reads
// it separately.
PathSegment toRecord(const Segment& segment)
{
    return PathSegment{segment.anchor, segment.in, segment.out, segment.corner ? 1 : 0};
}

// Any nonzero corner value counts as a corner. Since a record carries no selection, the caller
// supplies one: 0 for a new segment, the old value for an overwritten one.
Segment fromRecord(const PathSegment& record, int16_t selection = 0)
{
    return Segment{record.p, record.in, record.out, record.corner != 0, selection};
}

// The sum is computed as int, so 32767 + 32767 does not wrap as it would in int16. On a path of 5
// segments, index 5 with count 0 passes, while index 5 with count 1 fails because 6 > 5.
bool withinPath(const Art& path, int16_t index, int16_t count)
{
    return index >= 0 && count >= 0 && index + count <= static_cast<int32_t>(path.segments.size());
}

// The flags of a path, read and written the same way.
ASErr readFlag(AIArtHandle handle, bool Art::*flag, ASBoolean* value)
{
    // The member pointer picks which bool of the art is read, so the closed, guide and tablet
    // flags share one path lookup and one set of errors.
    QM_FIND_PATH(handle, path);
    *value = path->*flag;
    return kNoErr;
}

ASErr writeFlag(AIArtHandle handle, bool Art::*flag, ASBoolean value)
{
    QM_FIND_PATH(handle, path);
    // Any nonzero value is stored as true, so a flag set to 2 reads back as 1.
    path->*flag = value != 0;
    return kNoErr;
}

// Path.

ASErr pathGetPathSegmentCount(AIArtHandle handle, int16_t* count)
{
    // The two calls here that can lengthen a path, setting the count and inserting, hold it to
    // kMaxSegments, which fits the int16 result.
    QM_ENTER(AIPath, GetPathSegmentCount, handle, count);
    QM_FIND_PATH(handle, path);
    *count = static_cast<int16_t>(path->segments.size());
    return kNoErr;
}

// Shortens the path from its end or lengthens it with copies of its last segment: going from 3 to
// 5 adds two copies of the third, going from 5 to 3 drops the last two.
ASErr pathSetPathSegmentCount(AIArtHandle handle, int16_t count)
{
    QM_ENTER(AIPath, SetPathSegmentCount, handle, count);
    QM_FIND_PATH(handle, path);
    if (count < 0) return kSegmentRangeErr;
    // Taken by value before the resize, which may move the segments; an empty path has no last
    // segment to copy, so it gets default ones.
    Segment filler = path->segments.empty() ? Segment{} : path->segments.back();
    // The copies must not appear selected just because the segment they came from was.
    filler.selection = 0;
    path->segments.resize(static_cast<size_t>(count), filler);
    return kNoErr;
}

ASErr pathGetPathSegments(AIArtHandle handle, int16_t index, int16_t count, PathSegment* segments)
{
    QM_ENTER(AIPath, GetPathSegments, handle, index, count, segments);
    QM_FIND_PATH(handle, path);
    // The whole range is checked before anything is written, so a refused call leaves the caller's
    // buffer as it was.
    if (!withinPath(*path, index, count)) return kSegmentRangeErr;
    for (int16_t i = 0; i < count; ++i) segments[i] = toRecord(path->segments[static_cast<size_t>(index + i)]);
    return kNoErr;
}

ASErr pathSetPathSegments(AIArtHandle handle, int16_t index, int16_t count, const PathSegment* segments)
{
    QM_ENTER(AIPath, SetPathSegments, handle, index, count, segments);
    QM_FIND_PATH(handle, path);
    if (!withinPath(*path, index, count)) return kSegmentRangeErr;
    for (int16_t i = 0; i < count; ++i) {
        Segment& target = path->segments[static_cast<size_t>(index + i)];
        // The selection is read from the old segment before the assignment overwrites it, so
        // moving a selected point keeps it selected.
        target = fromRecord(segments[i], target.selection);
    }
    return kNoErr;
}

ASErr pathInsertPathSegments(AIArtHandle handle, int16_t index, int16_t count, const PathSegment* segments)
{
    QM_ENTER(AIPath, InsertPathSegments, handle, index, count, segments);
    QM_FIND_PATH(handle, path);
    // Checking the index with a count of 0 lets it equal the size, which appends. The count must
    // be known not to be negative before the cast to size_t, where -1 would become a huge number.
    // With 32760 segments, 7 more fit and 8 are refused.
    if (!withinPath(*path, index, 0) || count < 0 || path->segments.size() + static_cast<size_t>(count) > kMaxSegments)
        return kSegmentRangeErr;
    // All records are converted first, so the path takes them in a single insert; they start out
    // unselected.
    std::vector<Segment> added;
    for (int16_t i = 0; i < count; ++i) added.push_back(fromRecord(segments[i]));
    path->segments.insert(path->segments.begin() + index, added.begin(), added.end());
    return kNoErr;
}

ASErr pathDeletePathSegments(AIArtHandle handle, int16_t index, int16_t count)
{
    QM_ENTER(AIPath, DeletePathSegments, handle, index, count);
    QM_FIND_PATH(handle, path);
    if (!withinPath(*path, index, count)) return kSegmentRangeErr;
    // The range check above keeps both iterators inside the path; a count of 0 erases nothing.
    path->segments.erase(path->segments.begin() + index, path->segments.begin() + index + count);
    return kNoErr;
}

ASErr pathGetPathClosed(AIArtHandle handle, ASBoolean* closed)
{
    QM_ENTER(AIPath, GetPathClosed, handle, closed);
    return readFlag(handle, &Art::closed, closed);
}

ASErr pathSetPathClosed(AIArtHandle handle, ASBoolean closed)
{
    QM_ENTER(AIPath, SetPathClosed, handle, closed);
    return writeFlag(handle, &Art::closed, closed);
}

ASErr pathGetPathGuide(AIArtHandle handle, ASBoolean* guide)
{
    QM_ENTER(AIPath, GetPathGuide, handle, guide);
    return readFlag(handle, &Art::guide, guide);
}

ASErr pathSetPathGuide(AIArtHandle handle, ASBoolean guide)
{
    QM_ENTER(AIPath, SetPathGuide, handle, guide);
    return writeFlag(handle, &Art::guide, guide);
}

ASErr pathGetPathSegmentSelected(AIArtHandle handle, int16_t index, int16_t* selection)
{
    QM_ENTER(AIPath, GetPathSegmentSelected, handle, index, selection);
    QM_FIND_PATH(handle, path);
    if (!withinPath(*path, index, 1)) return kSegmentRangeErr;
    *selection = path->segments[static_cast<size_t>(index)].selection;
    return kNoErr;
}

ASErr pathSetPathSegmentSelected(AIArtHandle handle, int16_t index, int16_t selection)
{
    QM_ENTER(AIPath, SetPathSegmentSelected, handle, index, selection);
    QM_FIND_PATH(handle, path);
    if (!withinPath(*path, index, 1)) return kSegmentRangeErr;
    path->segments[static_cast<size_t>(index)].selection = selection;
    return kNoErr;
}

// Runs the path the other way, so a former last anchor becomes the first; the closed flag and the
// selection of each segment are kept.
ASErr pathReversePathSegments(AIArtHandle handle)
{
    QM_ENTER(AIPath, ReversePathSegments, handle);
    QM_FIND_PATH(handle, path);
    std::reverse(path->segments.begin(), path->segments.end());
    // A curve runs from one segment's out-handle to the next one's in-handle. Once the order is
    // turned round, each segment is left through the handle it used to be entered by, so without
    // the swap the shape would change.
    for (Segment& segment : path->segments) std::swap(segment.in, segment.out);
    return kNoErr;
}

ASErr pathGetPathArea(AIArtHandle handle, ASReal* area)
{
    QM_ENTER(AIPath, GetPathArea, handle, area);
    // The closed flag is not passed on, because pathArea closes an open path by itself. The sign
    // stays in the result, so reversing a path negates its area.
    QM_FIND_PATH(handle, path);
    *area = static_cast<ASReal>(pathArea(path->segments));
    return kNoErr;
}

ASErr pathGetPathLength(AIArtHandle handle, ASReal* length, ASReal flatness)
{
    QM_ENTER(AIPath, GetPathLength, handle, length, flatness);
    // Here the closed flag does matter: it decides whether the curve from the last anchor back to
    // the first is counted.
    QM_FIND_PATH(handle, path);
    *length = static_cast<ASReal>(pathLength(path->segments, path->closed, flatness));
    return kNoErr;
}

// Path construction. Results go into blocks from the caller's callbacks, as the host's do.

template <class Record>
ASErr handBack(const std::vector<Record>& records, PathConstructionMemory* memory, Record** block)
{
    // Copies the records into a block from the caller's own callback, which the caller then owns.
    // `*block` is written only on success, so after an error there is nothing to release.
    if (!memory || !memory->allocate) return kBadParameterHostErr;
    // An empty result still asks for a block, of 0 bytes, and a null answer is treated as out of
    // memory in that case too.
    void* room = memory->allocate(records.size() * sizeof(Record));
    if (!room) return kOutOfMemoryErr;
    // An empty vector may have a null data pointer, which memcpy must not be given even for 0
    // bytes.
    if (!records.empty()) std::memcpy(room, records.data(), records.size() * sizeof(Record));
    *block = static_cast<Record*>(room);
    return kNoErr;
}

ASErr constructionPointsToCurves(int32_t* pointCount, const PathPoint* points, int32_t* segmentCount,
                                 PathSegment** segments, ASReal* tolerance, ASReal* threshold, int16_t* cornerRadius,
                                 ASReal* scale, PathConstructionMemory* memory)
{
    // The numbers behind the pointers are recorded, not the pointers, so that pathCallOf can read
    // the count, the corner radius and the tolerance from the call.
    QM_ENTER(AIPathConstruction, PointsToCurves, *pointCount, points, segmentCount, segments, *tolerance, *threshold,
             *cornerRadius, *scale, memory);
    // A null pointer is accepted with a count of 0, for which the range below is simply empty.
    if (*pointCount < 0 || (*pointCount > 0 && !points)) return kBadParameterHostErr;
    // The tolerance is in the units the scale gives it; the corner radius leaves this host's fit alone.
    std::vector<PathPoint> input(points, points + *pointCount);
    std::vector<PathSegment> fitted;
    // A tolerance of 2 with a scale of 0.5 fits within 1; a scale of 0 or less leaves the
    // tolerance at 2.
    for (const Segment& segment : fitCurves(input, *tolerance * (*scale > 0 ? *scale : 1), *threshold))
        fitted.push_back(toRecord(segment));
    // Checked before a block is asked for, so a result that is too long leaves no block behind
    // with the caller.
    if (fitted.size() > kMaxSegments) return kSegmentRangeErr;
    // The count is set only after the block has been handed over, so a failure leaves it as the
    // caller had it.
    if (ASErr failure = handBack(fitted, memory, segments)) return failure;
    *segmentCount = static_cast<int32_t>(fitted.size());
    return kNoErr;
}

ASErr constructionCurvesToPoints(int32_t segmentCount, const PathSegment* segments, int32_t* pointCount,
                                 PathPoint** points, ASReal maxPointDistance, ASReal flatness,
                                 PathConstructionMemory* memory)
{
    QM_ENTER(AIPathConstruction, CurvesToPoints, segmentCount, segments, pointCount, points, maxPointDistance, flatness, memory);
    if (segmentCount < 0 || (segmentCount > 0 && !segments)) return kBadParameterHostErr;
    std::vector<Segment> curves;
    for (int32_t i = 0; i < segmentCount; ++i) curves.push_back(fromRecord(segments[i]));
    // The block may hold more points than a path has room for: the caller decides what fits.
    std::vector<PathPoint> found;
    // When the limit is passed, the shortened points are dropped and the call fails before any
    // memory is requested.
    if (!curvesToPoints(curves, maxPointDistance, flatness, kMaxPointBlock, &found)) return kSegmentRangeErr;
    if (ASErr failure = handBack(found, memory, points)) return failure;
    *pointCount = static_cast<int32_t>(found.size());
    return kNoErr;
}

// Rewrites the path in place and hands out no block, so the memory callbacks go unused.
ASErr constructionReducePathSegments(AIArtHandle handle, ASReal flatness, PathConstructionMemory*)
{
    QM_ENTER(AIPathConstruction, ReducePathSegments, handle, flatness);
    QM_FIND_PATH(handle, path);
    path->segments = reduceSegments(path->segments, path->closed, flatness);
    return kNoErr;
}

// Tablet data.

ASErr tabletGetTabletData(AIArtHandle handle, TabletProfilePoint* profile, int32_t* count, int32_t channel)
{
    QM_ENTER(AITabletData, GetTabletData, handle, profile, count, channel);
    QM_FIND_PATH(handle, path);
    // Looks the channel up without creating it, so asking about a channel that was never set
    // leaves the path unchanged.
    auto found = path->tabletProfiles.find(channel);
    size_t size = found == path->tabletProfiles.end() ? 0 : found->second.size();
    // A call without a buffer asks for the size: the caller learns how many entries there are and
    // can come back with enough room.
    if (!profile) {
        *count = static_cast<int32_t>(size);
        return kNoErr;
    }
    // On entry `*count` is the room in the buffer, on return the entries written. With 5 entries
    // stored and room for 3, the first 3 are copied and the count stays 3; a negative count is
    // taken as 0.
    size_t written = std::min(size, static_cast<size_t>(std::max(*count, 0)));
    // When the channel is missing nothing is to be written, so this test also keeps `found` from
    // being dereferenced at the end of the map.
    if (written) std::copy_n(found->second.begin(), written, profile);
    *count = static_cast<int32_t>(written);
    return kNoErr;
}

ASErr tabletSetTabletData(AIArtHandle handle, const TabletProfilePoint* profile, int32_t count, int32_t channel)
{
    QM_ENTER(AITabletData, SetTabletData, handle, profile, count, channel);
    QM_FIND_PATH(handle, path);
    if (count < 0 || (count > 0 && !profile)) return kBadParameterHostErr;
    // Replaces the channel's earlier profile. A count of 0 stores an empty profile, which
    // tabletGetTabletData reports as 0 entries, the same as a channel that was never set.
    path->tabletProfiles[channel] = TabletProfile(profile, profile + count);
    return kNoErr;
}

ASErr tabletGetTabletDataInUse(AIArtHandle handle, ASBoolean* inUse)
{
    QM_ENTER(AITabletData, GetTabletDataInUse, handle, inUse);
    return readFlag(handle, &Art::tabletDataInUse, inUse);
}

ASErr tabletSetTabletDataInUse(AIArtHandle handle, ASBoolean inUse)
{
    QM_ENTER(AITabletData, SetTabletDataInUse, handle, inUse);
    // Only the flag changes; the stored profiles stay, just as tabletSetTabletData leaves the flag
    // alone.
    return writeFlag(handle, &Art::tabletDataInUse, inUse);
}

// Copies a profile into a caller's buffer of *size entries; *size becomes what was written.
ASErr fill(const TabletProfile& profile, TabletProfilePoint** buffer, int32_t* size)
{
    // Unlike tabletGetTabletData, this never writes part of a profile: 4 entries into room for 3
    // fail with the size set to 0. Even an empty profile needs a buffer.
    if (!buffer || !*buffer || *size < static_cast<int32_t>(profile.size())) {
        *size = 0;
        return kBadParameterHostErr;
    }
    std::copy(profile.begin(), profile.end(), *buffer);
    *size = static_cast<int32_t>(profile.size());
    return kNoErr;
}

ASErr tabletSplitTabletData(const TabletProfilePoint* profile, int32_t count, TabletProfilePoint** first,
                            int32_t* firstSize, TabletProfilePoint** second, int32_t* secondSize, ASReal position)
{
    QM_ENTER(AITabletData, SplitTabletData, profile, count, first, firstSize, second, secondSize, position);
    if (count < 0 || (count > 0 && !profile)) return kBadParameterHostErr;
    TabletProfile before, after;
    splitProfile(TabletProfile(profile, profile + count), position, &before, &after);
    // Both halves are attempted even if the first does not fit, so both sizes are set on return;
    // the first error takes precedence.
    ASErr firstResult = fill(before, first, firstSize);
    ASErr secondResult = fill(after, second, secondSize);
    return firstResult ? firstResult : secondResult;
}

ASErr tabletJoinTabletData(const TabletProfilePoint* first, int32_t firstSize, const TabletProfilePoint* second,
                           int32_t secondSize, TabletProfilePoint** joined, int32_t* joinedSize, ASReal firstEnd,
                           ASReal secondStart)
{
    // The joined size is recorded before fill overwrites it, so the record shows the room the
    // caller offered, not the entries written.
    QM_ENTER(AITabletData, JoinTabletData, first, firstSize, second, secondSize, joined, *joinedSize, firstEnd,
             secondStart);
    // Either profile may be empty, and its pointer may then be null.
    if (firstSize < 0 || secondSize < 0 || (firstSize && !first) || (secondSize && !second)) return kBadParameterHostErr;
    TabletProfile result =
        joinProfiles(TabletProfile(first, first + firstSize), TabletProfile(second, second + secondSize), firstEnd, secondStart);
    return fill(result, joined, joinedSize);
}

// Beziers.

ASReal bezierLength(const RealBezier* bezier, ASReal flatness)
{
    QM_ENTER_VALUE(AIRealBezier, BezierLength, 0, bezier, flatness);
    return static_cast<ASReal>(curveLength(*bezier, flatness));
}

ASErr bezierAdjustThroughPoint(RealBezier* bezier, const RealPoint* point, ASReal parameter)
{
    QM_ENTER(AIRealBezier, BezierAdjustThroughPoint, bezier, point, parameter);
    // At a parameter of 0 or 1 the curve lies on an anchor and both handles have weight 0, since
    // 3(1-t)²t and 3(1-t)t² vanish there; such a request comes back as a bad parameter.
    return adjustThroughPoint(bezier, *point, parameter) ? kNoErr : kBadParameterHostErr;
}

// Blocks.

SPErr blocksAllocateBlock(size_t size, const char*, void** block)
{
    QM_ENTER(SPBlocks, AllocateBlock, size, block);
    // A block of no bytes is still a block of its own.
    *block = std::malloc(size ? size : 1);
    // Returns before the block is recorded, so a failed allocation is not counted as outstanding.
    if (!*block) return kOutOfMemoryErr;
    // Keeps the size asked for, so a block of no bytes is listed with 0 although one byte was
    // allocated for it.
    state().blocks[*block] = size;
    return kNoErr;
}

SPErr blocksFreeBlock(void* block)
{
    QM_ENTER(SPBlocks, FreeBlock, block);
    // Freeing null succeeds and does nothing, as with free itself.
    if (!block) return kNoErr;
    // Erasing comes first and doubles as the check: a pointer that is not listed, or was already
    // freed, removes no entry and never reaches free.
    if (!state().blocks.erase(block)) return kBadParameterHostErr;
    std::free(block);
    return kNoErr;
}

#undef QM_FIND_PATH

const AIPathSuite kPathSuite = {
    .GetPathSegmentCount = pathGetPathSegmentCount,
    .SetPathSegmentCount = pathSetPathSegmentCount,
    .GetPathSegments = pathGetPathSegments,
    .SetPathSegments = pathSetPathSegments,
    .InsertPathSegments = pathInsertPathSegments,
    .DeletePathSegments = pathDeletePathSegments,
    .GetPathClosed = pathGetPathClosed,
    .SetPathClosed = pathSetPathClosed,
    .GetPathGuide = pathGetPathGuide,
    .SetPathGuide = pathSetPathGuide,
    .GetPathSegmentSelected = pathGetPathSegmentSelected,
    .SetPathSegmentSelected = pathSetPathSegmentSelected,
    .ReversePathSegments = pathReversePathSegments,
    .GetPathArea = pathGetPathArea,
    .GetPathLength = pathGetPathLength,
};
const AIPathConstructionSuite kPathConstructionSuite = {
    .PointsToCurves = constructionPointsToCurves,
    .CurvesToPoints = constructionCurvesToPoints,
    .ReducePathSegments = constructionReducePathSegments,
};
const AITabletDataSuite kTabletDataSuite = {
    .GetTabletData = tabletGetTabletData,
    .SetTabletData = tabletSetTabletData,
    .GetTabletDataInUse = tabletGetTabletDataInUse,
    .SetTabletDataInUse = tabletSetTabletDataInUse,
    .SplitTabletData = tabletSplitTabletData,
    .JoinTabletData = tabletJoinTabletData,
};
const AIRealBezierSuite kRealBezierSuite = {
    .BezierLength = bezierLength,
    .BezierAdjustThroughPoint = bezierAdjustThroughPoint,
};
const SPBlocksSuite kBlocksSuite = {
    .AllocateBlock = blocksAllocateBlock,
    .FreeBlock = blocksFreeBlock,
};

// Where each recorded function's arguments hold what a path call shows: the positions of the path,
// the index, the count and the real among them (-1: not there), and the count a call stands for
// when it has none of its own.
struct PathCallShape {
    const char* suite;
    const char* function;
    // Positions count from 0 in the argument list given to QM_ENTER, so a change to that list has
    // to be matched in the table below.
    int art, index, count, real;
    // Read only where `count` is -1; selection calls use 1, as they concern a single segment.
    int32_t fixedCount;
};

// The columns hold whatever number tells calls apart, not always what their names say: for
// SetTabletData the index is the channel, for PointsToCurves the corner radius, and for
// SetPathClosed the count is the flag.
const PathCallShape kPathCallShapes[] = {
    {kAIPathSuite, "SetPathSegmentCount", 0, -1, 1, -1, 0},
    {kAIPathSuite, "GetPathSegments", 0, 1, 2, -1, 0},
    {kAIPathSuite, "SetPathSegments", 0, 1, 2, -1, 0},
    {kAIPathSuite, "InsertPathSegments", 0, 1, 2, -1, 0},
    {kAIPathSuite, "DeletePathSegments", 0, 1, 2, -1, 0},
    {kAIPathSuite, "SetPathClosed", 0, -1, 1, -1, 0},
    {kAIPathSuite, "GetPathSegmentSelected", 0, 1, -1, -1, 1},
    {kAIPathSuite, "SetPathSegmentSelected", 0, 1, -1, 2, 1},
    {kAIPathSuite, "GetPathLength", 0, -1, -1, 2, 0},
    {kAIPathConstructionSuite, "PointsToCurves", -1, 6, 0, 4, 0},
    {kAIPathConstructionSuite, "CurvesToPoints", -1, -1, 0, 5, 0},
    {kAIPathConstructionSuite, "ReducePathSegments", 0, -1, -1, 1, 0},
    {kAITabletDataSuite, "SetTabletData", 0, 3, 2, -1, 0},
    {kAITabletDataSuite, "SplitTabletData", -1, -1, 1, 6, 0},
    {kAITabletDataSuite, "JoinTabletData", -1, -1, 5, 6, 0},
    {kAIRealBezierSuite, "BezierLength", -1, -1, -1, 1, 0},
    {kAIRealBezierSuite, "BezierAdjustThroughPoint", -1, -1, -1, 2, 0},
};

// Matches function and suite together, and gives null for calls the table does not list, such as
// GetPathArea or ReversePathSegments.
const PathCallShape* shapeOf(const CallRecord& call)
{
    for (const PathCallShape& shape : kPathCallShapes)
        if (call.function == shape.function && call.suite == shape.suite) return &shape;
    return nullptr;
}

PathCall pathCallOf(const CallRecord& call, const PathCallShape& shape)
{
    // A position of -1, or one past the recorded arguments, yields an empty string instead of
    // reading outside the list.
    auto argument = [&](int position) {
        return position >= 0 && static_cast<size_t>(position) < call.arguments.size() ? call.arguments[position]
                                                                                       : std::string();
    };
    PathCall path;
    path.function = call.function;
    path.art = static_cast<uint32_t>(argumentNumber(argument(shape.art)));
    path.index = static_cast<int32_t>(argumentNumber(argument(shape.index)));
    // Setting the selection of segment 4 to 2 gives index 4 and real 2, while the count is the
    // fixed 1 because that row has no count position.
    path.count = shape.count >= 0 ? static_cast<int32_t>(argumentNumber(argument(shape.count))) : shape.fixedCount;
    path.real = argumentReal(argument(shape.real));
    return path;
}

}  // namespace

std::vector<PathCall> pathCalls()
{
    size_t from;
    {
        // The lock covers just the copy of the mark and is released before the records are
        // fetched.
        SuiteLock lock(Host::instance().mutex());
        from = state().callsFrom;
    }
    std::vector<PathCall> calls;
    // Keeps the order in which callsSince returns the calls, leaving out those without a shape and
    // those marked as injected.
    for (const CallRecord& call : Host::instance().callsSince(from))
        if (const PathCallShape* shape = shapeOf(call))
            if (!call.injected) calls.push_back(pathCallOf(call, *shape));
    return calls;
}

PathCall lastPathCall(const std::string& function)
{
    std::vector<PathCall> calls = pathCalls();
    // Searches from the end to find the latest call of that name since the last clear; without
    // one, a default PathCall is returned.
    for (auto call = calls.rbegin(); call != calls.rend(); ++call)
        if (call->function == function) return *call;
    return PathCall{};
}

void clearPathCalls()
{
    SuiteLock lock(Host::instance().mutex());
    // Moves the mark up to the present instead of deleting records, so the recorder keeps its
    // calls and only pathCalls and lastPathCall start afresh.
    state().callsFrom = Host::instance().callMark();
}

// Counts blocks from the block suite that have not been freed, so 0 means that each one handed out
// has been given back.
int outstandingMemoryBlocks()
{
    SuiteLock lock(Host::instance().mutex());
    return static_cast<int>(state().blocks.size());
}

void grantPathSuites(Host& host)
{
    // The host is given the addresses of the tables, which have static storage and so stay valid
    // until the program ends.
    host.grantSuite(kAIPathSuite, kAIPathSuiteVersion, &kPathSuite);
    host.grantSuite(kAIPathConstructionSuite, kAIPathConstructionSuiteVersion, &kPathConstructionSuite);
    host.grantSuite(kAITabletDataSuite, kAITabletDataSuiteVersion, &kTabletDataSuite);
    host.grantSuite(kAIRealBezierSuite, kAIRealBezierSuiteVersion, &kRealBezierSuite);
    host.grantSuite(kSPBlocksSuite, kSPBlocksSuiteVersion, &kBlocksSuite);
}

}  // namespace qmhost
