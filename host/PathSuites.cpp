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

constexpr ASErr kNotAPathErr = fourCharCode("PTH?");
constexpr ASErr kSegmentRangeErr = fourCharCode("SEG!");
// The host's segment counts are int16.
constexpr int32_t kMaxSegments = INT16_MAX;

struct PathState {
    std::vector<PathCall> calls;
    std::map<void*, size_t> blocks;
};

PathState& state()
{
    static PathState paths;
    return paths;
}

void record(const char* function, AIArtHandle path, int32_t index, int32_t count, double real = 0)
{
    if (Host::instance().recordingCalls()) state().calls.push_back({function, id(path), index, count, real});
}

// The path art behind a handle; the error when there is none.
ASErr findPath(AIArtHandle handle, Art** path)
{
    *path = artwork().findArt(id(handle));
    if (!*path) return kBadHandleErr;
    return (*path)->type == kPathArt ? kNoErr : kNotAPathErr;
}

#define QM_FIND_PATH(handle, path) \
    Art* path = nullptr;           \
    if (ASErr failure = findPath(handle, &path)) return failure

PathSegment toRecord(const Segment& segment)
{
    return PathSegment{segment.anchor, segment.in, segment.out, segment.corner ? 1 : 0};
}

Segment fromRecord(const PathSegment& record, int16_t selection = 0)
{
    return Segment{record.p, record.in, record.out, record.corner != 0, selection};
}

bool withinPath(const Art& path, int16_t index, int16_t count)
{
    return index >= 0 && count >= 0 && index + count <= static_cast<int32_t>(path.segments.size());
}

// The flags of a path, read and written the same way.
ASErr readFlag(AIArtHandle handle, bool Art::*flag, ASBoolean* value)
{
    QM_FIND_PATH(handle, path);
    *value = path->*flag;
    return kNoErr;
}

ASErr writeFlag(AIArtHandle handle, bool Art::*flag, ASBoolean value)
{
    QM_FIND_PATH(handle, path);
    path->*flag = value != 0;
    return kNoErr;
}

// Path.

ASErr pathGetPathSegmentCount(AIArtHandle handle, int16_t* count)
{
    QM_ENTER(kAIPathSuite, "GetPathSegmentCount");
    QM_FIND_PATH(handle, path);
    *count = static_cast<int16_t>(path->segments.size());
    return kNoErr;
}

ASErr pathSetPathSegmentCount(AIArtHandle handle, int16_t count)
{
    QM_ENTER(kAIPathSuite, "SetPathSegmentCount");
    record("SetPathSegmentCount", handle, 0, count);
    QM_FIND_PATH(handle, path);
    if (count < 0) return kSegmentRangeErr;
    Segment filler = path->segments.empty() ? Segment{} : path->segments.back();
    filler.selection = 0;
    path->segments.resize(static_cast<size_t>(count), filler);
    return kNoErr;
}

ASErr pathGetPathSegments(AIArtHandle handle, int16_t index, int16_t count, PathSegment* segments)
{
    QM_ENTER(kAIPathSuite, "GetPathSegments");
    record("GetPathSegments", handle, index, count);
    QM_FIND_PATH(handle, path);
    if (!withinPath(*path, index, count)) return kSegmentRangeErr;
    for (int16_t i = 0; i < count; ++i) segments[i] = toRecord(path->segments[static_cast<size_t>(index + i)]);
    return kNoErr;
}

ASErr pathSetPathSegments(AIArtHandle handle, int16_t index, int16_t count, const PathSegment* segments)
{
    QM_ENTER(kAIPathSuite, "SetPathSegments");
    record("SetPathSegments", handle, index, count);
    QM_FIND_PATH(handle, path);
    if (!withinPath(*path, index, count)) return kSegmentRangeErr;
    for (int16_t i = 0; i < count; ++i) {
        Segment& target = path->segments[static_cast<size_t>(index + i)];
        target = fromRecord(segments[i], target.selection);
    }
    return kNoErr;
}

ASErr pathInsertPathSegments(AIArtHandle handle, int16_t index, int16_t count, const PathSegment* segments)
{
    QM_ENTER(kAIPathSuite, "InsertPathSegments");
    record("InsertPathSegments", handle, index, count);
    QM_FIND_PATH(handle, path);
    if (!withinPath(*path, index, 0) || count < 0 || path->segments.size() + static_cast<size_t>(count) > kMaxSegments)
        return kSegmentRangeErr;
    std::vector<Segment> added;
    for (int16_t i = 0; i < count; ++i) added.push_back(fromRecord(segments[i]));
    path->segments.insert(path->segments.begin() + index, added.begin(), added.end());
    return kNoErr;
}

ASErr pathDeletePathSegments(AIArtHandle handle, int16_t index, int16_t count)
{
    QM_ENTER(kAIPathSuite, "DeletePathSegments");
    record("DeletePathSegments", handle, index, count);
    QM_FIND_PATH(handle, path);
    if (!withinPath(*path, index, count)) return kSegmentRangeErr;
    path->segments.erase(path->segments.begin() + index, path->segments.begin() + index + count);
    return kNoErr;
}

ASErr pathGetPathClosed(AIArtHandle handle, ASBoolean* closed)
{
    QM_ENTER(kAIPathSuite, "GetPathClosed");
    return readFlag(handle, &Art::closed, closed);
}

ASErr pathSetPathClosed(AIArtHandle handle, ASBoolean closed)
{
    QM_ENTER(kAIPathSuite, "SetPathClosed");
    record("SetPathClosed", handle, 0, closed);
    return writeFlag(handle, &Art::closed, closed);
}

ASErr pathGetPathGuide(AIArtHandle handle, ASBoolean* guide)
{
    QM_ENTER(kAIPathSuite, "GetPathGuide");
    return readFlag(handle, &Art::guide, guide);
}

ASErr pathSetPathGuide(AIArtHandle handle, ASBoolean guide)
{
    QM_ENTER(kAIPathSuite, "SetPathGuide");
    return writeFlag(handle, &Art::guide, guide);
}

ASErr pathGetPathSegmentSelected(AIArtHandle handle, int16_t index, int16_t* selection)
{
    QM_ENTER(kAIPathSuite, "GetPathSegmentSelected");
    record("GetPathSegmentSelected", handle, index, 1);
    QM_FIND_PATH(handle, path);
    if (!withinPath(*path, index, 1)) return kSegmentRangeErr;
    *selection = path->segments[static_cast<size_t>(index)].selection;
    return kNoErr;
}

ASErr pathSetPathSegmentSelected(AIArtHandle handle, int16_t index, int16_t selection)
{
    QM_ENTER(kAIPathSuite, "SetPathSegmentSelected");
    record("SetPathSegmentSelected", handle, index, 1, selection);
    QM_FIND_PATH(handle, path);
    if (!withinPath(*path, index, 1)) return kSegmentRangeErr;
    path->segments[static_cast<size_t>(index)].selection = selection;
    return kNoErr;
}

ASErr pathReversePathSegments(AIArtHandle handle)
{
    QM_ENTER(kAIPathSuite, "ReversePathSegments");
    QM_FIND_PATH(handle, path);
    std::reverse(path->segments.begin(), path->segments.end());
    for (Segment& segment : path->segments) std::swap(segment.in, segment.out);
    return kNoErr;
}

ASErr pathGetPathArea(AIArtHandle handle, ASReal* area)
{
    QM_ENTER(kAIPathSuite, "GetPathArea");
    QM_FIND_PATH(handle, path);
    *area = static_cast<ASReal>(pathArea(path->segments));
    return kNoErr;
}

ASErr pathGetPathLength(AIArtHandle handle, ASReal* length, ASReal flatness)
{
    QM_ENTER(kAIPathSuite, "GetPathLength");
    record("GetPathLength", handle, 0, 0, flatness);
    QM_FIND_PATH(handle, path);
    *length = static_cast<ASReal>(pathLength(path->segments, path->closed, flatness));
    return kNoErr;
}

// Path construction. Results go into blocks from the caller's callbacks, as the host's do.

template <class Record>
ASErr handBack(const std::vector<Record>& records, PathConstructionMemory* memory, Record** block)
{
    if (!memory || !memory->allocate) return kBadParameterHostErr;
    void* room = memory->allocate(records.size() * sizeof(Record));
    if (!room) return kOutOfMemoryErr;
    if (!records.empty()) std::memcpy(room, records.data(), records.size() * sizeof(Record));
    *block = static_cast<Record*>(room);
    return kNoErr;
}

ASErr constructionPointsToCurves(int32_t* pointCount, const PathPoint* points, int32_t* segmentCount,
                                 PathSegment** segments, ASReal* tolerance, ASReal* threshold, int16_t* cornerRadius,
                                 ASReal* scale, PathConstructionMemory* memory)
{
    QM_ENTER(kAIPathConstructionSuite, "PointsToCurves");
    record("PointsToCurves", nullptr, *cornerRadius, *pointCount, *tolerance);
    if (*pointCount < 0 || (*pointCount > 0 && !points)) return kBadParameterHostErr;
    // The tolerance is in the units the scale gives it; the corner radius leaves this host's fit alone.
    std::vector<PathPoint> input(points, points + *pointCount);
    std::vector<PathSegment> fitted;
    for (const Segment& segment : fitCurves(input, *tolerance * (*scale > 0 ? *scale : 1), *threshold))
        fitted.push_back(toRecord(segment));
    if (fitted.size() > kMaxSegments) return kSegmentRangeErr;
    if (ASErr failure = handBack(fitted, memory, segments)) return failure;
    *segmentCount = static_cast<int32_t>(fitted.size());
    return kNoErr;
}

ASErr constructionCurvesToPoints(int32_t segmentCount, const PathSegment* segments, int32_t* pointCount,
                                 PathPoint** points, ASReal maxPointDistance, ASReal flatness,
                                 PathConstructionMemory* memory)
{
    QM_ENTER(kAIPathConstructionSuite, "CurvesToPoints");
    record("CurvesToPoints", nullptr, 0, segmentCount, flatness);
    if (segmentCount < 0 || (segmentCount > 0 && !segments)) return kBadParameterHostErr;
    std::vector<Segment> curves;
    for (int32_t i = 0; i < segmentCount; ++i) curves.push_back(fromRecord(segments[i]));
    // The points become a path's segments, so they are held to a path's count.
    std::vector<PathPoint> found;
    if (!curvesToPoints(curves, maxPointDistance, flatness, kMaxSegments, &found)) return kSegmentRangeErr;
    if (ASErr failure = handBack(found, memory, points)) return failure;
    *pointCount = static_cast<int32_t>(found.size());
    return kNoErr;
}

ASErr constructionReducePathSegments(AIArtHandle handle, ASReal flatness, PathConstructionMemory*)
{
    QM_ENTER(kAIPathConstructionSuite, "ReducePathSegments");
    record("ReducePathSegments", handle, 0, 0, flatness);
    QM_FIND_PATH(handle, path);
    path->segments = reduceSegments(path->segments, path->closed, flatness);
    return kNoErr;
}

// Tablet data.

ASErr tabletGetTabletData(AIArtHandle handle, TabletProfilePoint* profile, int32_t* count, int32_t channel)
{
    QM_ENTER(kAITabletDataSuite, "GetTabletData");
    QM_FIND_PATH(handle, path);
    auto found = path->tabletProfiles.find(channel);
    size_t size = found == path->tabletProfiles.end() ? 0 : found->second.size();
    if (!profile) {
        *count = static_cast<int32_t>(size);
        return kNoErr;
    }
    size_t written = std::min(size, static_cast<size_t>(std::max(*count, 0)));
    if (written) std::copy_n(found->second.begin(), written, profile);
    *count = static_cast<int32_t>(written);
    return kNoErr;
}

ASErr tabletSetTabletData(AIArtHandle handle, const TabletProfilePoint* profile, int32_t count, int32_t channel)
{
    QM_ENTER(kAITabletDataSuite, "SetTabletData");
    record("SetTabletData", handle, channel, count);
    QM_FIND_PATH(handle, path);
    if (count < 0 || (count > 0 && !profile)) return kBadParameterHostErr;
    path->tabletProfiles[channel] = TabletProfile(profile, profile + count);
    return kNoErr;
}

ASErr tabletGetTabletDataInUse(AIArtHandle handle, ASBoolean* inUse)
{
    QM_ENTER(kAITabletDataSuite, "GetTabletDataInUse");
    return readFlag(handle, &Art::tabletDataInUse, inUse);
}

ASErr tabletSetTabletDataInUse(AIArtHandle handle, ASBoolean inUse)
{
    QM_ENTER(kAITabletDataSuite, "SetTabletDataInUse");
    return writeFlag(handle, &Art::tabletDataInUse, inUse);
}

// Copies a profile into a caller's buffer of *size entries; *size becomes what was written.
ASErr fill(const TabletProfile& profile, TabletProfilePoint** buffer, int32_t* size)
{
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
    QM_ENTER(kAITabletDataSuite, "SplitTabletData");
    record("SplitTabletData", nullptr, 0, count, position);
    if (count < 0 || (count > 0 && !profile)) return kBadParameterHostErr;
    TabletProfile before, after;
    splitProfile(TabletProfile(profile, profile + count), position, &before, &after);
    ASErr firstResult = fill(before, first, firstSize);
    ASErr secondResult = fill(after, second, secondSize);
    return firstResult ? firstResult : secondResult;
}

ASErr tabletJoinTabletData(const TabletProfilePoint* first, int32_t firstSize, const TabletProfilePoint* second,
                           int32_t secondSize, TabletProfilePoint** joined, int32_t* joinedSize, ASReal firstEnd,
                           ASReal secondStart)
{
    QM_ENTER(kAITabletDataSuite, "JoinTabletData");
    record("JoinTabletData", nullptr, 0, *joinedSize, firstEnd);
    if (firstSize < 0 || secondSize < 0 || (firstSize && !first) || (secondSize && !second)) return kBadParameterHostErr;
    TabletProfile result =
        joinProfiles(TabletProfile(first, first + firstSize), TabletProfile(second, second + secondSize), firstEnd, secondStart);
    return fill(result, joined, joinedSize);
}

// Beziers.

ASReal bezierLength(const RealBezier* bezier, ASReal flatness)
{
    QM_ENTER_UNCHECKED(kAIRealBezierSuite, "BezierLength");
    record("BezierLength", nullptr, 0, 0, flatness);
    return static_cast<ASReal>(curveLength(*bezier, flatness));
}

ASErr bezierAdjustThroughPoint(RealBezier* bezier, const RealPoint* point, ASReal parameter)
{
    QM_ENTER(kAIRealBezierSuite, "BezierAdjustThroughPoint");
    record("BezierAdjustThroughPoint", nullptr, 0, 0, parameter);
    return adjustThroughPoint(bezier, *point, parameter) ? kNoErr : kBadParameterHostErr;
}

// Blocks.

SPErr blocksAllocateBlock(size_t size, const char*, void** block)
{
    QM_ENTER(kSPBlocksSuite, "AllocateBlock");
    // A block of no bytes is still a block of its own.
    *block = std::malloc(size ? size : 1);
    if (!*block) return kOutOfMemoryErr;
    state().blocks[*block] = size;
    return kNoErr;
}

SPErr blocksFreeBlock(void* block)
{
    QM_ENTER(kSPBlocksSuite, "FreeBlock");
    if (!block) return kNoErr;
    if (!state().blocks.erase(block)) return kBadParameterHostErr;
    std::free(block);
    return kNoErr;
}

#undef QM_FIND_PATH

const AIPathSuite kPathSuite = {
    pathGetPathSegmentCount, pathSetPathSegmentCount,  pathGetPathSegments,     pathSetPathSegments,
    pathInsertPathSegments,  pathDeletePathSegments,   pathGetPathClosed,       pathSetPathClosed,
    pathGetPathGuide,        pathSetPathGuide,         pathGetPathSegmentSelected, pathSetPathSegmentSelected,
    pathReversePathSegments, pathGetPathArea,          pathGetPathLength,
};
const AIPathConstructionSuite kPathConstructionSuite = {constructionPointsToCurves, constructionCurvesToPoints,
                                                        constructionReducePathSegments};
const AITabletDataSuite kTabletDataSuite = {tabletGetTabletData,      tabletSetTabletData,   tabletGetTabletDataInUse,
                                            tabletSetTabletDataInUse, tabletSplitTabletData, tabletJoinTabletData};
const AIRealBezierSuite kRealBezierSuite = {bezierLength, bezierAdjustThroughPoint};
const SPBlocksSuite kBlocksSuite = {blocksAllocateBlock, blocksFreeBlock};

}  // namespace

std::vector<PathCall> pathCalls()
{
    SuiteLock lock(Host::instance().mutex());
    return state().calls;
}

PathCall lastPathCall(const std::string& function)
{
    SuiteLock lock(Host::instance().mutex());
    for (auto call = state().calls.rbegin(); call != state().calls.rend(); ++call)
        if (call->function == function) return *call;
    return PathCall{};
}

void clearPathCalls()
{
    SuiteLock lock(Host::instance().mutex());
    state().calls.clear();
}

int outstandingMemoryBlocks()
{
    SuiteLock lock(Host::instance().mutex());
    return static_cast<int>(state().blocks.size());
}

void grantPathSuites(Host& host)
{
    host.grantSuite(kAIPathSuite, kAIPathSuiteVersion, &kPathSuite);
    host.grantSuite(kAIPathConstructionSuite, kAIPathConstructionSuiteVersion, &kPathConstructionSuite);
    host.grantSuite(kAITabletDataSuite, kAITabletDataSuiteVersion, &kTabletDataSuite);
    host.grantSuite(kAIRealBezierSuite, kAIRealBezierSuiteVersion, &kRealBezierSuite);
    host.grantSuite(kSPBlocksSuite, kSPBlocksSuiteVersion, &kBlocksSuite);
}

}  // namespace qmhost
