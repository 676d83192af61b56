// The natives of ai.SegmentList and ai.Curve, called through JNI as Java calls them: single and bulk
// transfers, their failure messages, the checks made before an array is pinned, 16-bit indices, and
// the bezier suite's length and adjustment.
#include <cmath>
#include <string>
#include <vector>

#include "host/PathGeometry.h"
#include "tests/support/PathFixture.h"

namespace {

using qmhost::lastPathCall;
using qmhost::Segment;

// The three descriptors share a leading path handle. The reader takes path, index, count and
// array. The writers put the document handle second, since they change a path, and then take
// either an index with six floats and a boolean, or an index, a count and an array.
constexpr char kGet[] = "(III[F)V";
constexpr char kSetOne[] = "(IIIFFFFFFZ)V";
constexpr char kSetArray[] = "(IIII[F)V";
constexpr char kOutOfBounds[] = "java.lang.ArrayIndexOutOfBoundsException";

class SegmentListTest : public PathFixture {
protected:
    // The base fixture has to run first, because newPath builds on what it sets up. The first
    // segment's six coordinates all differ, so a swapped pair shows. The second is a corner whose
    // three points coincide at (10, 20).
    void SetUp() override
    {
        PathFixture::SetUp();
        twoSegments = newPath({Segment{{1, 2}, {3, 4}, {5, 6}, false}, corner(10, 20)});
    }
    // The host's ids are unsigned while a Java handle is a signed int, so the id is cast on its
    // way to a native.
    jint path() const { return static_cast<jint>(twoSegments); }

    uint32_t twoSegments = 0;
};

TEST_F(SegmentListTest, OneSegmentFillsTheFirstSevenFloatsWithTheCornerAsIntegerBits)
{
    struct Case {
        jint index;
        std::vector<float> expected;  // the corner as its integer bits
    } cases[] = {
        {0, {1, 2, 3, 4, 5, 6, floatWithBits(0)}},
        {1, {10, 20, 10, 20, 10, 20, floatWithBits(1)}},
    };
    for (const Case& c : cases) {
        // Nine slots for a segment of seven leave two that must keep their -1. Slot 7 is the one
        // checked, as an overrun would reach it first.
        jfloatArray array = floats(std::vector<float>(9, -1));
        segmentsVoid("nativeGet", kGet, path(), c.index, 1, array);
        EXPECT_EQ(thrown.message, "") << c.index;
        std::vector<float> values = valuesOf(array);
        // The corner slot holds an integer's bits, not a number: a corner is 0x00000001, whereas
        // 1.0f would be 0x3F800000. Comparing bits keeps the two apart.
        for (size_t i = 0; i < 7; ++i) EXPECT_EQ(bitsOf(values[i]), bitsOf(c.expected[i])) << c.index << " slot " << i;
        EXPECT_EQ(values[7], -1) << "nothing written past the segment";
    }
}

TEST_F(SegmentListTest, ReadingPastTheLastSegmentFailsAndLeavesTheArrayAsTheHostLeftIt)
{
    // 21 floats are exactly three segments, so the array's length is acceptable and the refusal
    // has to come from the path, which has two.
    jfloatArray array = floats(std::vector<float>(21, 7));
    segmentsVoid("nativeGet", kGet, path(), 0, 3, array);
    EXPECT_EQ(thrown.message, "Cannot get path segments");
    EXPECT_EQ(valuesOf(array), std::vector<float>(21, 7));
    // Index 2 is one past the last segment. A count of 1 selects the singular message, a larger
    // count the plural one.
    segmentsVoid("nativeGet", kGet, path(), 2, 1, array);
    EXPECT_EQ(thrown.message, "Cannot get path segment");
    // This handle belongs to no path, so the count comes back as 0 together with the exception.
    EXPECT_EQ(segmentsInt("nativeGetSize", "(I)I", 0x7FFFFFF0), 0);
    EXPECT_EQ(thrown.message, "Cannot get path segments count");
}

TEST_F(SegmentListTest, FailedWritesUseThePluralTextsExceptTheArrayFormsWithOneSegment)
{
    // Room for two segments, the largest count used below, so that no case is stopped by the
    // length check before its index is judged.
    jfloatArray array = floats(std::vector<float>(14, 0));
    struct Case {
        const char* what;
        // Each call is held back until the loop runs it, so the exception read after it belongs to
        // that case. Index 5 lies beyond the two segments. Index 1 is valid for one segment, but
        // setting or removing two from there would need a segment 2.
        std::function<void()> call;
        const char* message;
    } cases[] = {
        {"single set", [&] { segmentsVoid("nativeSet", kSetOne, path(), documentInt(), 5, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f, JNI_FALSE); },
         "Cannot set path segments"},
        {"array set of 1", [&] { segmentsVoid("nativeSet", kSetArray, path(), documentInt(), 5, 1, array); },
         "Cannot set path segment"},
        {"array set of 2", [&] { segmentsVoid("nativeSet", kSetArray, path(), documentInt(), 1, 2, array); },
         "Cannot set path segments"},
        {"single insert",
         [&] { segmentsVoid("nativeInsert", kSetOne, path(), documentInt(), 5, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f, JNI_FALSE); },
         "Cannot insert path segments"},
        {"array insert of 1", [&] { segmentsVoid("nativeInsert", kSetArray, path(), documentInt(), 5, 1, array); },
         "Cannot insert path segment"},
        {"array insert of 2", [&] { segmentsVoid("nativeInsert", kSetArray, path(), documentInt(), 5, 2, array); },
         "Cannot insert path segments"},
        {"remove", [&] { segmentsInt("nativeRemove", "(IIII)I", path(), documentInt(), 1, 2); }, "Cannot delete path segments"},
    };
    for (const Case& c : cases) {
        c.call();
        EXPECT_EQ(thrown.message, c.message) << c.what;
        // A failed insert or remove must not be half done: the path still has its two segments
        // after each case.
        EXPECT_EQ(segmentsOf(twoSegments).size(), 2u) << c.what;
    }
}

TEST_F(SegmentListTest, BulkTransfersThatDoNotFitTheArrayAreRefusedBeforeTheHostSeesThem)
{
    // Two segments need 14 floats, so 13 is the nearest length that must fail, as 6 is for one
    // segment. 65538 is 2 in sixteen bits and needs 14 as well.
    struct Case {
        const char* what;
        const char* name;
        jint count;
        jsize length;
        bool nullArray;
        const char* exception;
    } cases[] = {
        {"get of 2 into 13 floats", "nativeGet", 2, 13, false, kOutOfBounds},
        {"set of 2 from 13 floats", "nativeSet", 2, 13, false, kOutOfBounds},
        {"insert of 2 from 13 floats", "nativeInsert", 2, 13, false, kOutOfBounds},
        {"a count that narrows to 2", "nativeSet", 65538, 13, false, kOutOfBounds},
        {"set of 1 from 6 floats", "nativeSet", 1, 6, false, kOutOfBounds},
        {"no array", "nativeGet", 2, 0, true, "java.lang.NullPointerException"},
    };
    for (const Case& c : cases) {
        // The call log is emptied for each case, because earlier calls would make the emptiness
        // check below meaningless.
        qmhost::clearPathCalls();
        jfloatArray array = c.nullArray ? nullptr : env->NewFloatArray(c.length);
        // The reader's descriptor has no document argument, so it can't share the writers' call.
        if (std::string(c.name) == "nativeGet")
            segmentsVoid(c.name, kGet, path(), 0, c.count, array);
        else
            segmentsVoid(c.name, kSetArray, path(), documentInt(), 0, c.count, array);
        EXPECT_EQ(thrown.className, c.exception) << c.what;
        EXPECT_TRUE(qmhost::pathCalls().empty()) << c.what << ": the host was called";
        if (array) env->DeleteLocalRef(array);
    }
    // The refused set and insert calls left the first segment as the fixture made it.
    EXPECT_EQ(segmentsOf(twoSegments)[0].anchor.x, 1);
}

TEST_F(SegmentListTest, CountsThatNarrowBelowZeroFailWithEachNativesOwnMessageBeforeTheHostSeesThem)
{
    struct Native {
        const char* name;
        const char* message;
    } natives[] = {
        {"nativeGet", "Cannot get path segments"},
        {"nativeSet", "Cannot set path segments"},
        {"nativeInsert", "Cannot insert path segments"},
        {"nativeRemove", "Cannot delete path segments"},
    };
    // The geometry is captured once, since no case may change it. A change made by one case would
    // show in the later ones too.
    const std::vector<float> before = geometryOf(twoSegments);
    // Room for every segment the count could name, so that only the count can be refused.
    const std::vector<float> marks(7 * 65536, 3);
    // In sixteen signed bits 32768 becomes -32768 and 65535 becomes -1, while -1 stays as it is.
    // The first two are positive as Java ints, so a sign check made before narrowing would let
    // them through.
    for (jint count : {32768, 65535, -1}) {
        for (const Native& n : natives) {
            const std::string what = std::string(n.name) + " of " + std::to_string(count);
            qmhost::clearPathCalls();
            // A fresh copy of the marks for each call, so that a write by one native can't be
            // blamed on the next.
            jfloatArray array = floats(marks);
            const std::string name = n.name;
            if (name == "nativeGet")
                segmentsVoid(n.name, kGet, path(), 0, count, array);
            else if (name == "nativeRemove")
                segmentsInt(n.name, "(IIII)I", path(), documentInt(), 0, count);
            else
                segmentsVoid(n.name, kSetArray, path(), documentInt(), 0, count, array);
            EXPECT_EQ(thrown.className, "com.quillmorph.QuillmorphException") << what;
            EXPECT_EQ(thrown.message, n.message) << what;
            EXPECT_TRUE(qmhost::pathCalls().empty()) << what << ": the host was called";
            EXPECT_EQ(valuesOf(array), marks) << what << ": the array was written";
            EXPECT_EQ(geometryOf(twoSegments), before) << what << ": the path changed";
            // Each array holds 458752 floats, and the loops make twelve of them. Dropping the
            // local reference lets the collector reclaim one before the test ends.
            env->DeleteLocalRef(array);
        }
    }
}

TEST_F(SegmentListTest, BulkWritesAndReadsCarryEverySegmentAndItsCornerBits)
{
    // Seven floats a segment, with the corner bits in slots 6 and 13. Both flags are the opposite
    // of the fixture's, so a corner that isn't written is noticed.
    std::vector<float> written = {0, 0, -1, 0, 1, 0, floatWithBits(1), 5, 5, 4, 5, 6, 5, floatWithBits(0)};
    segmentsVoid("nativeSet", kSetArray, path(), documentInt(), 0, 2, floats(written));
    EXPECT_EQ(thrown.message, "");
    EXPECT_TRUE(segmentsOf(twoSegments)[0].corner);
    EXPECT_FALSE(segmentsOf(twoSegments)[1].corner);
    // A new Java array is all zeros, so the values found in it after the call were put there by
    // the read.
    jfloatArray read = env->NewFloatArray(14);
    segmentsVoid("nativeGet", kGet, path(), 0, 2, read);
    EXPECT_EQ(thrown.message, "");
    std::vector<float> values = valuesOf(read);
    for (size_t i = 0; i < written.size(); ++i) EXPECT_EQ(bitsOf(values[i]), bitsOf(written[i])) << "slot " << i;
}

TEST_F(SegmentListTest, InsertingAndRemovingChangeTheCount)
{
    uint32_t single = newPath({corner(50, 50)});
    jint one = static_cast<jint>(single);
    // Inserting at 0 puts the two new segments in front, in array order, and moves the old one
    // from index 0 to index 2.
    segmentsVoid("nativeInsert", kSetArray, one, documentInt(), 0, 2,
                 floats({1, 1, 1, 1, 1, 1, floatWithBits(1), 2, 2, 2, 2, 2, 2, floatWithBits(0)}));
    EXPECT_EQ(thrown.message, "");
    ASSERT_EQ(segmentsOf(single).size(), 3u);
    EXPECT_EQ(segmentsOf(single)[0].anchor.x, 1);
    EXPECT_EQ(segmentsOf(single)[1].anchor.x, 2);
    EXPECT_EQ(segmentsOf(single)[2].anchor.x, 50);
    // The last two arguments are an index and a count. The result is the number of segments left:
    // three less one is 2.
    EXPECT_EQ(segmentsInt("nativeRemove", "(IIII)I", one, documentInt(), 0, 1), 2);
    EXPECT_EQ(thrown.message, "");
    EXPECT_EQ(segmentsOf(single)[0].anchor.x, 2);
}

TEST_F(SegmentListTest, SingleSegmentSettersTakeTheCornerAsABoolean)
{
    // The first segment starts without a corner, so true has to set the flag and false has to
    // clear it again. Neither pass can succeed by leaving the segment alone.
    for (jboolean cornerFlag : {JNI_TRUE, JNI_FALSE}) {
        segmentsVoid("nativeSet", kSetOne, path(), documentInt(), 0, 7.f, 8.f, 6.f, 8.f, 9.f, 8.f, cornerFlag);
        EXPECT_EQ(thrown.message, "");
        EXPECT_EQ(segmentsOf(twoSegments)[0].corner, cornerFlag == JNI_TRUE);
        jfloatArray read = env->NewFloatArray(7);
        segmentsVoid("nativeGet", kGet, path(), 0, 1, read);
        EXPECT_EQ(bitsOf(valuesOf(read)[6]), cornerFlag ? 1 : 0);
    }
    // Index 2 equals the number of segments, which an insert accepts as appending. A set at that
    // index would fail.
    segmentsVoid("nativeInsert", kSetOne, path(), documentInt(), 2, 30.f, 0.f, 30.f, 0.f, 30.f, 0.f, JNI_TRUE);
    ASSERT_EQ(segmentsOf(twoSegments).size(), 3u);
    EXPECT_TRUE(segmentsOf(twoSegments)[2].corner);
}

TEST_F(SegmentListTest, IndicesAndCountsReachTheHostCutToSixteenBits)
{
    struct Case {
        jint index;
        // The low sixteen bits are kept and read as signed: 65537 is 0x10001 and gives 1, 32768
        // gives -32768, and -65535 is 0xFFFF0001, which gives 1 again.
        int32_t atHost;
    } cases[] = {{65536, 0}, {65537, 1}, {32768, -32768}, {-65535, 1}};
    for (const Case& c : cases) {
        jfloatArray array = env->NewFloatArray(7);
        segmentsVoid("nativeGet", kGet, path(), c.index, 1, array);
        EXPECT_EQ(lastPathCall("GetPathSegments").index, c.atHost) << c.index;
        // An index that wraps to 0 or 1 reads a real segment without complaint. One that stays
        // negative is passed to the host and fails there, unlike a negative count.
        EXPECT_EQ(thrown.message, c.atHost >= 0 ? "" : "Cannot get path segment") << c.index;
        segmentsShort("nativeGetSelectionState", "(II)S", path(), c.index);
        EXPECT_EQ(lastPathCall("GetPathSegmentSelected").index, c.atHost) << c.index;
        env->DeleteLocalRef(array);
    }
    // 65537 selects the second segment, which the plain index 1 then reads back.
    segmentsVoid("nativeSetSelectionState", "(IIIS)V", path(), documentInt(), 65537, static_cast<jshort>(3));
    EXPECT_EQ(segmentsOf(twoSegments)[1].selection, 3);
    EXPECT_EQ(segmentsShort("nativeGetSelectionState", "(II)S", path(), 1), 3);
    // A count of 65538 is 2 at the host.
    jfloatArray both = env->NewFloatArray(14);
    // Fourteen floats are enough because the length check uses the narrowed count. With 65538
    // taken whole it would demand 458766.
    segmentsVoid("nativeGet", kGet, path(), 0, 65538, both);
    EXPECT_EQ(thrown.message, "");
    EXPECT_EQ(lastPathCall("GetPathSegments").count, 2);
    // Slot 7 is the second segment's anchor x, so both segments were copied.
    EXPECT_EQ(valuesOf(both)[7], 10);
}

TEST_F(SegmentListTest, NativesThatChangeThePathMakeItsDocumentCurrent)
{
    uint32_t other = newDocument("B");
    workIn(other);
    segmentsVoid("nativeSet", kSetOne, path(), documentInt(), 0, 1.f, 1.f, 1.f, 1.f, 1.f, 1.f, JNI_FALSE);
    EXPECT_EQ(qmhost::artwork().currentDocument(), document);
    // The set has just switched back to the path's document, so the other one must be made current
    // again before the reader is tried.
    workIn(other);
    segmentsShort("nativeGetSelectionState", "(II)S", path(), 0);
    EXPECT_EQ(qmhost::artwork().currentDocument(), other) << "readers leave the current document alone";
}

TEST_F(SegmentListTest, CurveLengthFlattensAtATenthOfAPoint)
{
    // The handle length, as a share of the radius, with which one cubic bezier approximates a
    // quarter circle: 4/3 (sqrt 2 - 1).
    constexpr double kappa = 0.5522847498;
    struct Case {
        const char* what;
        double values[8];
        double length;
        double tolerance;
    } cases[] = {
        {"a straight bezier", {0, 0, 0, 0, 10, 0, 10, 0}, 10, 1e-6},
        {"a quarter circle of radius 100", {100, 0, 100, 100 * kappa, 100 * kappa, 100, 0, 100}, 100 * M_PI / 2, 0.1},
    };
    for (const Case& c : cases) {
        const double* v = c.values;
        // The eight doubles are four points in curve order: anchor, its handle, the other anchor's
        // handle, that anchor. The quarter circle should measure about 157.08, and its wider
        // tolerance leaves room for the flattening.
        double length = curveDouble("nativeGetLength", "(DDDDDDDD)D", v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
        EXPECT_EQ(thrown.message, "") << c.what;
        EXPECT_NEAR(length, c.length, c.tolerance) << c.what;
        EXPECT_FLOAT_EQ(static_cast<float>(lastPathCall("BezierLength").real), 0.1f) << c.what;
    }
}

TEST_F(SegmentListTest, AdjustingThroughAPointTouchesOnlyTheBezierSlots)
{
    // Two segments of seven floats. The curve between them uses the first one's anchor and
    // outgoing handle and the second one's anchor and incoming handle. The other two handles hold
    // -7 and -8 as marks.
    std::vector<float> before = {0, 0, -7, -7, 0, 10, floatWithBits(1), 30, 0, 30, 10, -8, -8, floatWithBits(0)};
    jfloatArray curve = floats(before);
    curveVoid("nativeAdjustThroughPoint", "([FFFF)V", curve, 15.f, 20.f, 0.5f);
    EXPECT_EQ(thrown.message, "");
    std::vector<float> after = valuesOf(curve);
    const size_t untouched[] = {2, 3, 6, 11, 12, 13};
    for (size_t slot : untouched) EXPECT_EQ(bitsOf(after[slot]), bitsOf(before[slot])) << "slot " << slot;
    // The second segment stores its anchor in slots 7 and 8, before the incoming handle in 9 and
    // 10, whereas a bezier wants the handle first. Hence the swapped order here.
    RealBezier adjusted = {{after[0], after[1]}, {after[4], after[5]}, {after[9], after[10]}, {after[7], after[8]}};
    RealPoint middle = qmhost::pointOnCurve(adjusted, 0.5);
    // The curve's middle was at (15, 7.5) before the call, so x was already right and y had to
    // rise by 12.5.
    EXPECT_NEAR(middle.x, 15, 1e-3);
    EXPECT_NEAR(middle.y, 20, 1e-3);
    EXPECT_NE(after[5], before[5]) << "the handles moved";

    qmhost::clearPathCalls();
    // One float short of two segments: the array is refused before any host call.
    curveVoid("nativeAdjustThroughPoint", "([FFFF)V", env->NewFloatArray(13), 1.f, 1.f, 0.5f);
    EXPECT_EQ(thrown.className, kOutOfBounds);
    EXPECT_TRUE(qmhost::pathCalls().empty());
}

}  // namespace
