// Natives of com.quillmorph.ai.Path: the closed and guide flags, length and area, curves from points
// and points from curves, reducing and reversing, and the tablet profiles a path carries.
#include <cstdint>
#include <vector>

#include "engine/ArrayAccess.h"
#include "engine/HandleAccess.h"
#include "engine/JniCalls.h"
#include "engine/NativeClasses.h"
#include "engine/NativeShapes.h"
#include "engine/ScopedLocalRef.h"
#include "plugin/Suites.h"

namespace {

// Reads a path's segments or tablet profiles from the host into vectors, has the host transform
// them, and writes the outcome back over the path. Curve fitting, flattening and reducing run
// through constructPath, which lends the host the allocator here and raises an allocation failure
// once the host has returned. Blocks the host hands back belong to a PathBlock, which frees them
// on return or throw. Tablet profiles are handled one channel at a time and are followed by the
// path's in-use flag. The simple flags go through accessor rows.
constexpr ASReal kLengthFlatness = 0.1f;
constexpr char kPathMemoryName[] = "com.quillmorph.ai.Path";
// The channels that splitting and swapping carry along, in this order.
constexpr int32_t kTabletChannels = 5;
// A Java profile entry is a float pair, the offset first and the value second.
constexpr jsize kProfileEntryFloats = 2;
// The host counts a path's segments in 16 bits.
constexpr int32_t kMostPathSegments = INT16_MAX;

// Set when the host asked for a block that could not be had; the native then fails once the host's
// operation has returned. Natives run on any Java thread.
thread_local bool tPathMemoryFailed = false;

// The host calls this from inside its own operation, where an exception would have to unwind
// through host frames. Failure is therefore noted in the flag and answered with null.
void* allocatePathMemory(size_t size)
{
    void* block = nullptr;
    if (sSPBlocks->AllocateBlock(size, kPathMemoryName, &block) || !block) {
        tPathMemoryFailed = true;
        return nullptr;
    }
    return block;
}

// Must free through the same suite that allocatePathMemory uses; it serves both the host's
// callbacks and PathBlock.
void disposePathMemory(void* block) { sSPBlocks->FreeBlock(block); }

// One instance can serve every thread because it holds nothing but the two function pointers; the
// state of a failure is kept per thread in tPathMemoryFailed.
PathConstructionMemory pathConstructionMemory = {allocatePathMemory, disposePathMemory};

// Runs one path-construction call and raises the failed allocation it met.
template <class HostCall>
ASErr constructPath(HostCall hostCall)
{
    // Cleared first so that the test below can only see a failure from this call.
    tPathMemoryFailed = false;
    ASErr result = hostCall(&pathConstructionMemory);
    // Tested whatever the host returned, so a failed allocation is raised even if the host
    // reported success. Other host errors go back to the caller as the result.
    if (tPathMemoryFailed) {
        tPathMemoryFailed = false;
        throw new StringException("Out of memory.");
    }
    return result;
}

// A block the path-construction suite returned, given back however the native leaves.
template <class Record>
struct PathBlock {
    // The host fills this in through its address. Null means no block was handed over, and the
    // destructor then frees nothing.
    Record* records = nullptr;
    ~PathBlock()
    {
        if (records) disposePathMemory(records);
    }
};

// All segments of the path, with room for one more; empty when it has none or they cannot be read.
std::vector<PathSegment> readAllSegments(AIArtHandle path, size_t extra)
{
    int16_t count = 0;
    if (sAIPath->GetPathSegmentCount(path, &count) || count <= 0) return {};
    // The extra room is allocated up front and cut off again by the resize below, which keeps the
    // capacity. With 4 segments and an extra of 1, the vector is made with 5 and returned with 4,
    // so one push_back needs no reallocation.
    std::vector<PathSegment> segments(static_cast<size_t>(count) + extra);
    if (sAIPath->GetPathSegments(path, 0, count, segments.data())) return {};
    segments.resize(static_cast<size_t>(count));
    return segments;
}

void replaceAllSegments(AIArtHandle path, const PathSegment* segments, int32_t count)
{
    auto hostCount = static_cast<int16_t>(count);
    // The count is set first so that the path already has the right length when the segments are
    // written: a longer path loses its surplus, a shorter one gains room.
    sAIPath->SetPathSegmentCount(path, hostCount);
    sAIPath->SetPathSegments(path, 0, hostCount, segments);
}

bool tabletDataInUse(AIArtHandle path)
{
    ASBoolean inUse = false;
    // A nonzero result is a host error and counts as no data in use.
    return !sAITabletData->GetTabletDataInUse(path, &inUse) && inUse;
}

std::vector<TabletProfilePoint> readTabletChannel(AIArtHandle path, int32_t channel)
{
    int32_t count = 0;
    // The call without a buffer only asks for the number of entries; the second call fetches them
    // into a vector of that size.
    sAITabletData->GetTabletData(path, nullptr, &count, channel);
    std::vector<TabletProfilePoint> profile(static_cast<size_t>(count > 0 ? count : 0));
    if (!profile.empty()) sAITabletData->GetTabletData(path, profile.data(), &count, channel);
    // The second call may change count, so the result is held between 0 and the size of the
    // buffer. With a buffer of 6, a count of 4 leaves 4 entries, 8 leaves 6 and a negative one
    // leaves none.
    profile.resize(static_cast<size_t>(count > 0 ? std::min<size_t>(static_cast<size_t>(count), profile.size()) : 0));
    return profile;
}

// A profile written over one in use is written over an emptied channel.
ASErr writeTabletChannel(AIArtHandle path, int32_t channel, const TabletProfilePoint* profile, int32_t count)
{
    if (tabletDataInUse(path)) sAITabletData->SetTabletData(path, nullptr, 0, channel);
    return sAITabletData->SetTabletData(path, profile, count, channel);
}

// The channel's profile cut at the position: the parts, and their sizes as the host reported them.
struct SplitProfile {
    std::vector<TabletProfilePoint> first, second;
    int32_t firstSize = 0, secondSize = 0;
};

SplitProfile splitTabletChannel(const std::vector<TabletProfilePoint>& profile, jdouble position)
{
    SplitProfile split;
    auto count = static_cast<int32_t>(profile.size());
    // Where the cut will fall among the entries is not known yet, so each part gets room for the
    // whole profile.
    split.first.resize(profile.size());
    split.second.resize(profile.size());
    // The sizes go in as the room available and come out as the entries written. The vectors are
    // not shrunk afterwards, so callers must use firstSize and secondSize, not size().
    split.firstSize = split.secondSize = count;
    TabletProfilePoint* first = split.first.data();
    TabletProfilePoint* second = split.second.data();
    sAITabletData->SplitTabletData(profile.data(), count, &first, &split.firstSize, &second, &split.secondSize,
                                   static_cast<ASReal>(position));
    return split;
}

// Makes the host refresh the path by turning its closed flag over and back.
void refreshPath(AIArtHandle path)
{
    ASBoolean closed = false;
    // Without the current value there would be nothing to restore, so a failed read leaves the
    // flag alone.
    if (sAIPath->GetPathClosed(path, &closed)) return;
    sAIPath->SetPathClosed(path, !closed);
    sAIPath->SetPathClosed(path, closed);
}

std::vector<TabletProfilePoint> profileFromJava(JNIEnv* env, jobjectArray data)
{
    // The array must not be null; nativeSetTabletData checks that before calling.
    std::vector<TabletProfilePoint> profile(static_cast<size_t>(env->GetArrayLength(data)));
    for (size_t i = 0; i < profile.size(); ++i) {
        // Each entry's local reference is released at the end of its round, so a long profile does
        // not pile up references in the JVM.
        ScopedLocalRef<jfloatArray> pair(
            env, static_cast<jfloatArray>(env->GetObjectArrayElement(data, static_cast<jsize>(i))));
        // A pending Java exception has to be dealt with before further JNI calls are made.
        QuillmorphEngine::throwPendingException(env);
        if (!pair.get()) throwJavaException(env, "java/lang/NullPointerException", "A tablet data entry is null.");
        jfloat values[kProfileEntryFloats] = {0, 0};
        copyFromJavaArray(env, pair.get(), values, kProfileEntryFloats);
        profile[i] = TabletProfilePoint{values[0], values[1]};
    }
    return profile;
}

jobjectArray profileToJava(JNIEnv* env, const std::vector<TabletProfilePoint>& profile)
{
    // The outer array is made only when the first pair exists, because its element class is taken
    // from that pair. An empty profile therefore returns null, not an empty array.
    jobjectArray pairs = nullptr;
    for (size_t i = 0; i < profile.size(); ++i) {
        const jfloat values[kProfileEntryFloats] = {profile[i].offset, profile[i].value};
        jfloatArray pair = toJavaArray(env, values, kProfileEntryFloats);
        if (!pairs) {
            ScopedLocalRef<jclass> pairClass(env, env->GetObjectClass(pair));
            pairs = env->NewObjectArray(static_cast<jsize>(profile.size()), pairClass.get(), nullptr);
            QuillmorphEngine::throwPendingException(env);
        }
        storeInJavaArray(env, pairs, static_cast<jsize>(i), pair);
    }
    return pairs;
}

// Closed and guide are read without activation and written with it.
constexpr AccessorFamily<AIPathSuite, AIArtHandle> kPathFlags = {&sAIPath, getArtHandle, Activation::None,
                                                                 Activation::Activate};
constexpr auto kClosed = kPathFlags.row(&AIPathSuite::GetPathClosed, &AIPathSuite::SetPathClosed);
constexpr auto kGuide = kPathFlags.row(&AIPathSuite::GetPathGuide, &AIPathSuite::SetPathGuide);
// Its setter is nativeSetTabletData, which writes the profile with the flag.
constexpr AccessorFamily<AITabletDataSuite, AIArtHandle> kTabletFlags = {&sAITabletData, getArtHandle,
                                                                         Activation::None, Activation::Activate};
constexpr auto kTabletDataInUse =
    kTabletFlags.row(&AITabletDataSuite::GetTabletDataInUse, &AITabletDataSuite::SetTabletDataInUse);

jdouble Java_com_quillmorph_ai_Path_getLength(JNIEnv* env, jobject path)
{
    return queryWrapped(env, path, getArtHandle, Activation::None, kNeutral<jdouble>, [](AIArtHandle art) {
        ASReal length = 0;
        // The length stays 0 if the host writes none.
        sAIPath->GetPathLength(art, &length, kLengthFlatness);
        return length;
    });
}

jfloat Java_com_quillmorph_ai_Path_getArea(JNIEnv* env, jobject path)
{
    return queryWrapped(env, path, getArtHandle, Activation::None, kNeutral<jfloat>, [](AIArtHandle art) {
        ASReal area = 0;
        sAIPath->GetPathArea(art, &area);
        return area;
    });
}

jint Java_com_quillmorph_ai_Path_nativePointsToCurves(JNIEnv* env, jobject path, jfloat tolerance, jfloat threshold,
                                                      jint cornerRadius, jfloat scale)
{
    // Although this returns a count, it rewrites the path, so it asks for activation as the
    // writing natives do.
    return queryWrapped(env, path, getArtHandle, Activation::Activate, kNeutral<jint>, [&](AIArtHandle art) {
        std::vector<PathPoint> points;
        // Only the anchor points and corner flags go into the fit. The old handles are dropped,
        // since the curves are worked out anew.
        for (const PathSegment& segment : readAllSegments(art, 0))
            points.push_back(PathPoint{segment.p.x, segment.p.y, segment.corner});
        if (points.empty()) return 0;
        auto pointCount = static_cast<int32_t>(points.size());
        int32_t segmentCount = 0;
        PathBlock<PathSegment> block;
        // The host takes these settings by address, so they are copied into locals of the types it
        // expects.
        ASReal fitTolerance = tolerance, fitThreshold = threshold, fitScale = scale;
        auto radius = static_cast<int16_t>(cornerRadius);
        ASErr result = constructPath([&](PathConstructionMemory* memory) {
            return sAIPathConstruction->PointsToCurves(&pointCount, points.data(), &segmentCount, &block.records,
                                                       &fitTolerance, &fitThreshold, &radius, &fitScale, memory);
        });
        // The path has not been touched up to here, so a host error or a missing block returns 0
        // and leaves it as it was.
        if (result || !block.records) return 0;
        replaceAllSegments(art, block.records, segmentCount);
        return static_cast<jint>(segmentCount);
    });
}

jint Java_com_quillmorph_ai_Path_nativeCurvesToPoints(JNIEnv* env, jobject path, jfloat maxPointDistance,
                                                      jfloat flatness)
{
    return queryWrapped(env, path, getArtHandle, Activation::Activate, kNeutral<jint>, [&](AIArtHandle art) {
        // The extra slot is for the closing segment. A closed triangle is read as 3 segments and
        // passed on as 4, the last equal to the first; an open one stays at 3.
        std::vector<PathSegment> segments = readAllSegments(art, 1);
        if (segments.empty()) return 0;
        ASBoolean closed = false;
        sAIPath->GetPathClosed(art, &closed);
        // The closing curve runs back to the first segment.
        if (closed) segments.push_back(segments.front());
        int32_t pointCount = 0;
        PathBlock<PathPoint> block;
        ASErr result = constructPath([&](PathConstructionMemory* memory) {
            return sAIPathConstruction->CurvesToPoints(static_cast<int32_t>(segments.size()), segments.data(), &pointCount,
                                                       &block.records, maxPointDistance, flatness, memory);
        });
        // As in nativePointsToCurves, the path is still unchanged when this returns 0.
        if (result || !block.records) return 0;
        // Cut to 16 bits, the count would keep a fragment of the points or none of them.
        if (pointCount > kMostPathSegments)
            throw new StringException("The path cannot hold %d points: a path holds at most %d segments.", pointCount,
                                      kMostPathSegments);
        std::vector<PathSegment> corners;
        for (int32_t i = 0; i < pointCount; ++i) {
            // Anchor and both handles share one position, so the segments join in straight lines.
            // A point at (10, 20) gives a segment with all three at (10, 20).
            const RealPoint at = {block.records[i].x, block.records[i].y};
            corners.push_back(PathSegment{at, at, at, block.records[i].corner});
        }
        replaceAllSegments(art, corners.data(), pointCount);
        return static_cast<jint>(pointCount);
    });
}

void Java_com_quillmorph_ai_Path_nativeReduceSegments(JNIEnv* env, jobject path, jfloat flatness)
{
    changeWrapped(env, path, getArtHandle, Activation::Activate, [&](AIArtHandle art) {
        // The host edits the path itself here and returns no block, so there is nothing to write
        // back. constructPath is still needed to lend the memory and to raise a failed allocation.
        constructPath([&](PathConstructionMemory* memory) {
            return sAIPathConstruction->ReducePathSegments(art, flatness, memory);
        });
    });
}

void Java_com_quillmorph_ai_Path_nativeReverse(JNIEnv* env, jobject path)
{
    changeWrapped(env, path, getArtHandle, Activation::Activate, [](AIArtHandle art) {
        if (sAIPath->ReversePathSegments(art)) throw new StringException("Cannot reverse path segments");
    });
}

jobjectArray Java_com_quillmorph_ai_Path_nativeGetTabletData(JNIEnv* env, jobject path, jint channel)
{
    return queryWrapped(env, path, getArtHandle, Activation::None, kNeutral<jobjectArray>, [&](AIArtHandle art) {
        // Java gets null when no tablet data is in use, the same answer as for a channel whose
        // profile is empty.
        if (!tabletDataInUse(art)) return kNeutral<jobjectArray>;
        return profileToJava(env, readTabletChannel(art, channel));
    });
}

void Java_com_quillmorph_ai_Path_nativeSetTabletData(JNIEnv* env, jobject path, jint channel, jobjectArray data)
{
    changeWrapped(env, path, getArtHandle, Activation::Activate, [&](AIArtHandle art) {
        if (data) {
            // The whole Java array is converted before the host is called, so a null entry throws
            // while the path's data is still intact.
            std::vector<TabletProfilePoint> profile = profileFromJava(env, data);
            writeTabletChannel(art, channel, profile.data(), static_cast<int32_t>(profile.size()));
            sAITabletData->SetTabletDataInUse(art, true);
        } else {
            const TabletProfilePoint defaultProfile[] = {{0, 1}, {1, 1}};
            sAITabletData->SetTabletData(art, defaultProfile, 2, channel);
            // A count of 0 empties the channel; the array passed along contributes no entries.
            sAITabletData->SetTabletData(art, defaultProfile, 0, channel);
            // The flag takes no channel, so passing null data for one channel switches it off for
            // the path as a whole.
            sAITabletData->SetTabletDataInUse(art, false);
        }
        refreshPath(art);
    });
}

jboolean Java_com_quillmorph_ai_Path_nativeSplitTabletData(JNIEnv* env, jobject path, jdouble position, jobject other)
{
    return queryWrapped(env, path, getArtHandle, Activation::None, kNeutral<jboolean>, [&](AIArtHandle art) {
        AIArtHandle otherArt = getArtHandle(env, other, Activation::None);
        if (!tabletDataInUse(art)) return kNeutral<jboolean>;
        for (int32_t channel = 0; channel < kTabletChannels; ++channel) {
            // The full profile must be read and cut before either write, because
            // writeTabletChannel empties a channel in use. The first part stays on this path and
            // the second goes to the other.
            SplitProfile split = splitTabletChannel(readTabletChannel(art, channel), position);
            writeTabletChannel(art, channel, split.first.data(), split.firstSize);
            writeTabletChannel(otherArt, channel, split.second.data(), split.secondSize);
        }
        // The flags are set after all channels have been written, on both paths, as the other one
        // may not have carried tablet data before.
        sAITabletData->SetTabletDataInUse(art, true);
        sAITabletData->SetTabletDataInUse(otherArt, true);
        return kNeutral<jboolean>;
    });
}

jboolean Java_com_quillmorph_ai_Path_nativeSwapTabletData(JNIEnv* env, jobject path, jdouble position)
{
    return queryWrapped(env, path, getArtHandle, Activation::None, kNeutral<jboolean>, [&](AIArtHandle art) {
        if (!tabletDataInUse(art)) return kNeutral<jboolean>;
        // After the swap the former second part leads and takes up 1 - position of the length. Cut
        // at 0.3, the parts meet again at 0.7.
        const auto ratio = static_cast<ASReal>(1 - position);
        for (int32_t channel = 0; channel < kTabletChannels; ++channel) {
            SplitProfile split = splitTabletChannel(readTabletChannel(art, channel), position);
            // Each split vector has the size of the whole profile, so twice that holds both parts
            // however the cut fell: 4 entries give room for 8.
            std::vector<TabletProfilePoint> joined(split.first.size() * 2);
            // Goes in as the room available and comes back as the number of entries joined, which
            // is the count written to the channel.
            auto joinedSize = static_cast<int32_t>(joined.size());
            TabletProfilePoint* joinedRecords = joined.data();
            sAITabletData->JoinTabletData(split.second.data(), split.secondSize, split.first.data(), split.firstSize,
                                          &joinedRecords, &joinedSize, ratio, ratio);
            writeTabletChannel(art, channel, joined.data(), joinedSize);
        }
        sAITabletData->SetTabletDataInUse(art, true);
        return kNeutral<jboolean>;
    });
}

// In the descriptors "[[F" is a float[][], so "(I[[F)V" takes a channel and its pairs. The order
// of the letters must follow the native's parameters: "(FFIF)I" is tolerance, threshold, corner
// radius and scale.
const JNINativeMethod kMethods[] = {
    QM_NATIVE("isClosed", "()Z", rowGetter<kClosed>),
    QM_NATIVE("nativeSetClosed", "(Z)V", rowSetter<kClosed>),
    QM_NATIVE("isGuide", "()Z", rowGetter<kGuide>),
    QM_NATIVE("setGuide", "(Z)V", rowSetter<kGuide>),
    QM_NATIVE("getLength", "()D", Java_com_quillmorph_ai_Path_getLength),
    QM_NATIVE("getArea", "()F", Java_com_quillmorph_ai_Path_getArea),
    QM_NATIVE("nativePointsToCurves", "(FFIF)I", Java_com_quillmorph_ai_Path_nativePointsToCurves),
    QM_NATIVE("nativeCurvesToPoints", "(FF)I", Java_com_quillmorph_ai_Path_nativeCurvesToPoints),
    QM_NATIVE("nativeReduceSegments", "(F)V", Java_com_quillmorph_ai_Path_nativeReduceSegments),
    QM_NATIVE("nativeReverse", "()V", Java_com_quillmorph_ai_Path_nativeReverse),
    QM_NATIVE("hasTabletData", "()Z", rowGetter<kTabletDataInUse>),
    QM_NATIVE("nativeGetTabletData", "(I)[[F", Java_com_quillmorph_ai_Path_nativeGetTabletData),
    QM_NATIVE("nativeSetTabletData", "(I[[F)V", Java_com_quillmorph_ai_Path_nativeSetTabletData),
    QM_NATIVE("nativeSplitTabletData", "(DLcom/quillmorph/ai/Path;)Z", Java_com_quillmorph_ai_Path_nativeSplitTabletData),
    QM_NATIVE("nativeSwapTabletData", "(D)Z", Java_com_quillmorph_ai_Path_nativeSwapTabletData),
};

}  // namespace

NativeTable ai_Path_natives() { return QM_NATIVE_TABLE(kMethods); }
