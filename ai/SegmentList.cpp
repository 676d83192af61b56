// Natives of com.quillmorph.ai.SegmentList: a path's segments moved in bulk between Java float
// arrays, seven floats a segment, and the host. The natives take raw handles; those that change the
// path make its document current first.
#include <type_traits>

#include "engine/ArrayAccess.h"
#include "engine/HandleConversion.h"
#include "engine/NativeClasses.h"
#include "engine/NativeShapes.h"
#include "engine/ValueConversions.h"
#include "plugin/Suites.h"

namespace {

// Counted in floats, not bytes: it is the length given to the single-segment array copies and the
// factor in requireSegmentRoom.
constexpr jsize kSegmentFloats = 7;
// The casts between PathSegment and jfloat, and the pinned arrays handed on as PathSegment
// records, hold only while the sizes agree. Were a record 32 bytes long, the second segment would
// start at float 8 instead of float 7 and bulk transfers would drift.
static_assert(sizeof(PathSegment) == kSegmentFloats * sizeof(jfloat), "a segment mirrors seven Java floats");

using SegmentWrite = decltype(&AIPathSuite::SetPathSegments);
// SegmentWrite takes its type from the setter, so a pointer to the inserting member fits it only
// while both types are equal. That lets writeOneSegment and writeSegments serve both operations,
// with the caller choosing the member.
static_assert(std::is_same<SegmentWrite, decltype(&AIPathSuite::InsertPathSegments)>::value,
              "setting and inserting take the same arguments");

// The host's segment indices and counts are 16-bit: Java's ints are cut to their low 16 bits
// (toHostInt16). A count that narrows below 0 counts no segments: the native fails with its own
// message before the array is checked or pinned.
int16_t toHostCount(jint count, const char* failure)
{
    // For example, 40000 narrows to -25536 and throws, while 70000 narrows to 4464 and passes.
    // 65536 narrows to 0, which passes as well.
    int16_t hostCount = toHostInt16(count);
    if (hostCount < 0) throw new StringException("%s", failure);
    return hostCount;
}

AIArtHandle pathOf(jint path) { return fromJavaHandle<AIArtHandle>(path); }

void failOnError(ASErr error, const char* message)
{
    // Any nonzero host code becomes an exception with the caller's text; the code itself is not
    // kept. The exception is thrown as a pointer, so a handler must catch StringException* and not
    // a reference. Passing the text through "%s" keeps a percent sign in it from being read as a
    // format.
    if (error) throw new StringException("%s", message);
}

// A bulk transfer is checked with the count that reaches the host.
void requireSegmentRoom(JNIEnv* env, jfloatArray array, int16_t count)
{
    // The largest count, 32767, asks for 229369 floats, and 0 asks for none. Callers get the count
    // from toHostCount first, so it is not negative here.
    requireArrayElements(env, array, static_cast<jlong>(count) * kSegmentFloats);
}

PathSegment segmentOf(jfloat pointX, jfloat pointY, jfloat inX, jfloat inY, jfloat outX, jfloat outY, jboolean corner)
{
    // The order is anchor point, in, out, then the corner flag, where any nonzero jboolean is
    // stored as 1.
    return PathSegment{{pointX, pointY}, {inX, inY}, {outX, outY}, corner ? 1 : 0};
}

// One segment from the first seven floats of the array.
PathSegment segmentFromArray(JNIEnv* env, jfloatArray array)
{
    PathSegment segment{};
    // The seven floats land on the record as raw memory, in Java's order, with no conversion field
    // by field.
    copyFromJavaArray(env, array, reinterpret_cast<jfloat*>(&segment), kSegmentFloats);
    return segment;
}

void writeOneSegment(AIArtHandle path, jint index, const PathSegment& segment, SegmentWrite write, const char* failure)
{
    // The write member is looked up in sAIPath at the moment of the call. The host is told of
    // exactly one segment, so the address of a single record is enough.
    failOnError((sAIPath->*write)(path, toHostInt16(index), 1, &segment), failure);
}

// Count 1 goes through a local record; any other count hands the pinned array to the host.
void writeSegments(JNIEnv* env, jint path, jint index, jint count, jfloatArray array, SegmentWrite write,
                   const char* singleFailure, const char* bulkFailure)
{
    // The test is on the full Java int, before narrowing: 65537 is not 1, so it takes the bulk
    // path and reaches the host there as a count of 1.
    if (count == 1) {
        writeOneSegment(pathOf(path), index, segmentFromArray(env, array), write, singleFailure);
        return;
    }
    int16_t hostCount = toHostCount(count, bulkFailure);
    requireSegmentRoom(env, array, hostCount);
    // The flag is false here, where the host only reads the segments, and true in nativeGet, where
    // it fills them. The error code is carried out of the callback and checked after
    // withPinnedArray returns, so a host failure does not throw from inside the callback.
    ASErr result = withPinnedArray<const PathSegment>(env, array, false, [&](const PathSegment* segments) {
        return (sAIPath->*write)(pathOf(path), toHostInt16(index), hostCount, segments);
    });
    failOnError(result, bulkFailure);
}

jint Java_com_quillmorph_ai_SegmentList_nativeGetSize(JNIEnv* env, jclass, jint path)
{
    return guardNative(env, kNeutral<jint>, [&] {
        int16_t count = 0;
        failOnError(sAIPath->GetPathSegmentCount(pathOf(path), &count), "Cannot get path segments count");
        return static_cast<jint>(count);
    });
}

void Java_com_quillmorph_ai_SegmentList_nativeGet(JNIEnv* env, jclass, jint path, jint index, jint count,
                                                  jfloatArray array)
{
    guardNative(env, [&] {
        // A single segment is read into a local record and copied to Java only after the host
        // reports success, so a failed read leaves the Java array as it was.
        if (count == 1) {
            PathSegment segment{};
            failOnError(sAIPath->GetPathSegments(pathOf(path), toHostInt16(index), 1, &segment), "Cannot get path segment");
            copyToJavaArray(env, array, reinterpret_cast<const jfloat*>(&segment), kSegmentFloats);
            return;
        }
        int16_t hostCount = toHostCount(count, "Cannot get path segments");
        requireSegmentRoom(env, array, hostCount);
        // The host writes straight into the pinned array, so the room for hostCount segments has
        // to be proved before this call.
        ASErr result = withPinnedArray<PathSegment>(env, array, true, [&](PathSegment* segments) {
            return sAIPath->GetPathSegments(pathOf(path), toHostInt16(index), hostCount, segments);
        });
        failOnError(result, "Cannot get path segments");
    });
}

void Java_com_quillmorph_ai_SegmentList_nativeSet__IIIFFFFFFZ(JNIEnv* env, jclass, jint path, jint document,
                                                              jint index, jfloat pointX, jfloat pointY, jfloat inX,
                                                              jfloat inY, jfloat outX, jfloat outY, jboolean corner)
{
    // This overload reports failure with the plural text, while the array overload with a count of
    // 1 uses the singular one.
    changeInDocument(env, document, [&](AIDocumentHandle) {
        writeOneSegment(pathOf(path), index, segmentOf(pointX, pointY, inX, inY, outX, outY, corner),
                        &AIPathSuite::SetPathSegments, "Cannot set path segments");
    });
}

void Java_com_quillmorph_ai_SegmentList_nativeSet__IIII_3F(JNIEnv* env, jclass, jint path, jint document, jint index,
                                                           jint count, jfloatArray array)
{
    changeInDocument(env, document, [&](AIDocumentHandle) {
        writeSegments(env, path, index, count, array, &AIPathSuite::SetPathSegments, "Cannot set path segment",
                      "Cannot set path segments");
    });
}

void Java_com_quillmorph_ai_SegmentList_nativeInsert__IIIFFFFFFZ(JNIEnv* env, jclass, jint path, jint document,
                                                                 jint index, jfloat pointX, jfloat pointY, jfloat inX,
                                                                 jfloat inY, jfloat outX, jfloat outY, jboolean corner)
{
    changeInDocument(env, document, [&](AIDocumentHandle) {
        writeOneSegment(pathOf(path), index, segmentOf(pointX, pointY, inX, inY, outX, outY, corner),
                        &AIPathSuite::InsertPathSegments, "Cannot insert path segments");
    });
}

void Java_com_quillmorph_ai_SegmentList_nativeInsert__IIII_3F(JNIEnv* env, jclass, jint path, jint document,
                                                              jint index, jint count, jfloatArray array)
{
    // The same path as the array form of nativeSet; only the suite member and the two failure
    // texts differ.
    changeInDocument(env, document, [&](AIDocumentHandle) {
        writeSegments(env, path, index, count, array, &AIPathSuite::InsertPathSegments, "Cannot insert path segment",
                      "Cannot insert path segments");
    });
}

jint Java_com_quillmorph_ai_SegmentList_nativeRemove(JNIEnv* env, jclass, jint path, jint document, jint index,
                                                     jint count)
{
    return queryInDocument(env, document, kNeutral<jint>, [&](AIDocumentHandle) {
        constexpr char kDeleteFailure[] = "Cannot delete path segments";
        // toHostCount runs while the arguments are evaluated, so a count that narrows below 0
        // throws before the host deletes anything.
        failOnError(sAIPath->DeletePathSegments(pathOf(path), toHostInt16(index), toHostCount(count, kDeleteFailure)),
                    kDeleteFailure);
        // The count is read back from the host after the deletion, not worked out from the
        // arguments. If this read fails, the native throws although the segments are already gone.
        int16_t remaining = 0;
        failOnError(sAIPath->GetPathSegmentCount(pathOf(path), &remaining), "Cannot get path segments count");
        return static_cast<jint>(remaining);
    });
}

jshort Java_com_quillmorph_ai_SegmentList_nativeGetSelectionState(JNIEnv* env, jclass, jint path, jint index)
{
    return guardNative(env, kNeutral<jshort>, [&] {
        // Java gets this 0 whenever the host call does not write a state.
        int16_t state = 0;
        sAIPath->GetPathSegmentSelected(pathOf(path), toHostInt16(index), &state);
        return static_cast<jshort>(state);
    });
}

void Java_com_quillmorph_ai_SegmentList_nativeSetSelectionState(JNIEnv* env, jclass, jint path, jint document,
                                                                jint index, jshort state)
{
    changeInDocument(env, document, [&](AIDocumentHandle) {
        sAIPath->SetPathSegmentSelected(pathOf(path), toHostInt16(index), state);
    });
}

// The functions have internal linkage, so the JVM cannot find them by their exported names and
// this table is what binds them. The two nativeSet entries, like the two nativeInsert ones, differ
// only by signature, so each string must match its function's parameters after the environment and
// class.
const JNINativeMethod kMethods[] = {
    QM_NATIVE("nativeGetSize", "(I)I", Java_com_quillmorph_ai_SegmentList_nativeGetSize),
    QM_NATIVE("nativeGet", "(III[F)V", Java_com_quillmorph_ai_SegmentList_nativeGet),
    QM_NATIVE("nativeSet", "(IIIFFFFFFZ)V", Java_com_quillmorph_ai_SegmentList_nativeSet__IIIFFFFFFZ),
    QM_NATIVE("nativeSet", "(IIII[F)V", Java_com_quillmorph_ai_SegmentList_nativeSet__IIII_3F),
    QM_NATIVE("nativeInsert", "(IIIFFFFFFZ)V", Java_com_quillmorph_ai_SegmentList_nativeInsert__IIIFFFFFFZ),
    QM_NATIVE("nativeInsert", "(IIII[F)V", Java_com_quillmorph_ai_SegmentList_nativeInsert__IIII_3F),
    QM_NATIVE("nativeRemove", "(IIII)I", Java_com_quillmorph_ai_SegmentList_nativeRemove),
    QM_NATIVE("nativeGetSelectionState", "(II)S", Java_com_quillmorph_ai_SegmentList_nativeGetSelectionState),
    QM_NATIVE("nativeSetSelectionState", "(IIIS)V", Java_com_quillmorph_ai_SegmentList_nativeSetSelectionState),
};

}  // namespace

// Has external linkage, unlike the natives above, so other code can reach the table through it.
// kMethods has static storage and outlives the call.
NativeTable ai_SegmentList_natives() { return QM_NATIVE_TABLE(kMethods); }
