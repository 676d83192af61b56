// The natives of ai.Path, called through JNI on wrappers as Java calls them: flags, length and area,
// the conversions between curves and points and their memory blocks, reducing and reversing, and the
// tablet profiles.
#include <algorithm>
#include <cmath>
#include <vector>

#include "host/PathGeometry.h"
#include "tests/support/PathFixture.h"

namespace {

using qmhost::lastPathCall;
using qmhost::pathCalls;
using qmhost::Segment;

// Calls the path natives on Java wrappers and checks the result on two sides: the segments or
// profiles left in the host model, and the log of calls the host's path functions received. The
// log shows what the geometry cannot, such as the flatness passed or whether the host was asked at
// all, and it is cleared where a test must count only the calls of one step. The fixture's native
// helper leaves any Java exception in thrown, which is checked after the call. Conversions must
// also leave no memory block outstanding.
constexpr char kTabletData[] = "(I[[F)V";
constexpr ASErr kInjected = fourCharCode("TEST");

class PathTest : public PathFixture {
protected:
    // From a point to the nearest point of a line piece.
    static double distanceToLine(const RealPoint& point, const RealPoint& from, const RealPoint& to)
    {
        // Projects the point onto the piece and clamps the position to its ends. For (13, 4) and a
        // piece from (0, 0) to (10, 0), t is 1.3, cut to 1, and the distance is 5. A piece of no
        // length uses t = 0, which avoids dividing by zero.
        double dx = to.x - from.x, dy = to.y - from.y;
        double squared = dx * dx + dy * dy;
        double t = squared > 0 ? std::clamp(((point.x - from.x) * dx + (point.y - from.y) * dy) / squared, 0.0, 1.0) : 0;
        return std::hypot(from.x + t * dx - point.x, from.y + t * dy - point.y);
    }
    std::vector<Segment> square(float size)
    {
        // The side from the last corner back to the first exists only when the path is closed, so
        // an open square of size 10 is 30 long.
        return {corner(0, 0), corner(size, 0), corner(size, size), corner(0, size)};
    }
    // A curved closed outline: handles off every anchor.
    std::vector<Segment> roundedSquare()
    {
        // Each segment lists its anchor, its incoming handle and its outgoing handle. The two
        // handles lie opposite each other, so the outline passes smoothly through every anchor.
        return {Segment{{0, 0}, {-5, 5}, {5, -5}}, Segment{{20, 0}, {15, -5}, {25, 5}}, Segment{{20, 20}, {25, 15}, {15, 25}},
                Segment{{0, 20}, {5, 25}, {-5, 15}}};
    }
    jobjectArray profile(const std::vector<std::vector<float>>& pairs)
    {
        jclass floatArrayClass = env->FindClass("[F");
        jobjectArray array = env->NewObjectArray(static_cast<jsize>(pairs.size()), floatArrayClass, nullptr);
        for (size_t i = 0; i < pairs.size(); ++i) {
            // An empty first entry stands for a null element, which is how a test passes a missing
            // pair; an empty entry further on becomes an array of length 0.
            jfloatArray pair = pairs[i].empty() && i == 0 ? nullptr : floats(pairs[i]);
            env->SetObjectArrayElement(array, static_cast<jsize>(i), pair);
        }
        env->DeleteLocalRef(floatArrayClass);
        EXPECT_FALSE(env->ExceptionCheck());
        return array;
    }
    std::vector<std::vector<float>> tabletData(jobject path, jint channel)
    {
        auto pairs = static_cast<jobjectArray>(native<jobject>(path, "nativeGetTabletData", "(I)[[F", channel));
        std::vector<std::vector<float>> result;
        // Null and an array without entries both come back as an empty vector.
        if (!pairs) return result;
        for (jsize i = 0; i < env->GetArrayLength(pairs); ++i)
            result.push_back(valuesOf(static_cast<jfloatArray>(env->GetObjectArrayElement(pairs, i))));
        return result;
    }
    static std::vector<TabletProfilePoint>& channelOf(uint32_t path, int32_t channel)
    {
        // Reaches into the host's art directly, so a test can see what is stored there without
        // going through the native getter.
        return qmhost::artwork().findArt(path)->tabletProfiles[channel];
    }
    static int callsOf(const char* function)
    {
        // Takes one copy of the log so that begin and end belong to the same vector. The count
        // covers every call logged since the last clearing.
        std::vector<qmhost::PathCall> calls = pathCalls();
        return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const qmhost::PathCall& call) {
            return call.function == function;
        }));
    }
};

TEST_F(PathTest, FlagsRoundTripAndTheSettersMakeThePathsDocumentCurrent)
{
    struct Case {
        const char* setter;
        const char* getter;
    } cases[] = {{"nativeSetClosed", "isClosed"}, {"setGuide", "isGuide"}};
    uint32_t other = newDocument("B");
    for (const Case& c : cases) {
        jobject path = wrap(newPath(square(10)));
        for (jboolean value : {JNI_TRUE, JNI_FALSE}) {
            // The other document is made current before each setter call, so finding the path's
            // own document current afterwards is the setter's doing.
            workIn(other);
            native<void>(path, c.setter, "(Z)V", value);
            EXPECT_EQ(thrown.message, "") << c.setter;
            EXPECT_EQ(qmhost::artwork().currentDocument(), document) << c.setter;
            // Both values are tried, so a getter that gave a constant answer would fail.
            EXPECT_EQ(native<jboolean>(path, c.getter, "()Z"), value == JNI_TRUE) << c.getter;
        }
    }
}

TEST_F(PathTest, LengthFlattensAtATenthOfAPointAndAreaIsEnclosed)
{
    struct Case {
        const char* what;
        std::vector<Segment> segments;
        // The open square separates the two measures: its length counts three sides, 30, while its
        // area is 100, as if it were closed.
        bool closed;
        double length;
        float area;
    } cases[] = {
        {"a straight open path", {corner(0, 0), corner(100, 0)}, false, 100, 0},
        {"a closed square", square(10), true, 40, 100},
        {"an open square, closed for its area", square(10), false, 30, 100},
    };
    for (const Case& c : cases) {
        jobject path = wrap(newPath(c.segments, c.closed));
        EXPECT_NEAR(native<jdouble>(path, "getLength", "()D"), c.length, 1e-4) << c.what;
        // The host's log keeps the flatness the native passed. On these straight paths the length
        // alone would not reveal a different one.
        EXPECT_FLOAT_EQ(static_cast<float>(lastPathCall("GetPathLength").real), 0.1f) << c.what;
        EXPECT_NEAR(native<jfloat>(path, "getArea", "()F"), c.area, 1e-3) << c.what;
    }
}

TEST_F(PathTest, AnEmptyPathConvertsNothing)
{
    uint32_t empty = newPath({});
    jobject path = wrap(empty);
    EXPECT_EQ(native<jint>(path, "nativePointsToCurves", "(FFIF)I", 1.f, 30.f, 5, 1.f), 0);
    EXPECT_EQ(native<jint>(path, "nativeCurvesToPoints", "(FF)I", 0.f, 0.5f), 0);
    EXPECT_EQ(thrown.message, "");
    EXPECT_TRUE(segmentsOf(empty).empty());
    // Returning 0 is not enough: with no segments there is nothing to convert, so neither host
    // function may be called.
    EXPECT_EQ(callsOf("PointsToCurves") + callsOf("CurvesToPoints"), 0);
}

TEST_F(PathTest, CurvesToPointsConvertsTheClosingCurveAndLeavesEveryHandleOnItsPoint)
{
    struct Case {
        bool closed;
        // The outline has four segments. A closed one is passed with its first segment repeated at
        // the end, making five, since the curve back to the start would otherwise be missed; an
        // open one is passed as four.
        int32_t curvesPassed;
    } cases[] = {{true, 5}, {false, 4}};
    for (const Case& c : cases) {
        uint32_t made = newPath(roundedSquare(), c.closed);
        jint converted = native<jint>(wrap(made), "nativeCurvesToPoints", "(FF)I", 0.f, 0.5f);
        EXPECT_EQ(thrown.message, "");
        EXPECT_EQ(lastPathCall("CurvesToPoints").count, c.curvesPassed) << "closed " << c.closed;
        EXPECT_GT(converted, c.curvesPassed) << "the curves were flattened into more points";
        ASSERT_EQ(static_cast<jint>(segmentsOf(made).size()), converted);
        for (const Segment& segment : segmentsOf(made)) {
            // Both handles sit on the anchor, so the pieces between the new points are straight
            // lines.
            EXPECT_TRUE(segment.in.x == segment.anchor.x && segment.in.y == segment.anchor.y);
            EXPECT_TRUE(segment.out.x == segment.anchor.x && segment.out.y == segment.anchor.y);
        }
        EXPECT_EQ(segmentsOf(made).front().anchor.x, 0);
        EXPECT_EQ(qmhost::outstandingMemoryBlocks(), 0);
    }
}

TEST_F(PathTest, CurvesToPointsRefusesMorePointsThanAPathCanHold)
{
    struct Case {
        // 32767 is the most a path holds. Cut to 16 signed bits, 40002 would read as -25534 and
        // 70002 as 4466, so the last case catches a check made after the count was narrowed.
        int32_t points;  // on a straight line, one unit apart
        bool fits;
    } cases[] = {{32767, true}, {40002, false}, {70002, false}};
    for (const Case& c : cases) {
        // With points at most one unit apart, a line of length n - 1 needs n points: length 32766
        // gives 32767.
        const float end = static_cast<float>(c.points - 1);
        uint32_t made = newPath({corner(0, 0), corner(end, 0)});
        const std::vector<float> before = geometryOf(made);
        jint converted = native<jint>(wrap(made), "nativeCurvesToPoints", "(FF)I", 1.f, 0.5f);
        // Checked before the cases part, because the block must be released after a refusal as
        // well as after a success.
        EXPECT_EQ(qmhost::outstandingMemoryBlocks(), 0) << c.points << ": the point block is given back";
        if (c.fits) {
            EXPECT_EQ(thrown.message, "") << c.points;
            EXPECT_EQ(converted, c.points);
            ASSERT_EQ(segmentsOf(made).size(), static_cast<size_t>(c.points));
            EXPECT_EQ(segmentsOf(made).back().anchor.x, end) << "the path still ends where it ended";
        } else {
            EXPECT_EQ(converted, 0) << c.points;
            EXPECT_EQ(thrown.message, "The path cannot hold " + std::to_string(c.points) +
                                          " points: a path holds at most 32767 segments.");
            // The whole geometry is compared, not just the number of segments, so a path that was
            // partly rewritten would be noticed.
            EXPECT_EQ(geometryOf(made), before) << c.points << ": the path is left as it was";
        }
    }
}

TEST_F(PathTest, CurvesToPointsRefusesMorePointsThanAPathHoldsAndLeavesThePathAlone)
{
    struct Case {
        const char* what;
        // The four sides span at least 80 units. A spacing of 0.001 therefore needs over 80,000
        // points, and 1e-30 far more than a 32-bit integer can count.
        float maxPointDistance;
    } cases[] = {
        {"more points than a path holds", 1e-3f},
        {"more points than an integer counts", 1e-30f},
    };
    for (const Case& c : cases) {
        uint32_t made = newPath(roundedSquare(), true);
        // The log is not cleared between cases, so the count so far is kept and compared with the
        // count after the call.
        int asked = callsOf("CurvesToPoints");
        EXPECT_EQ(native<jint>(wrap(made), "nativeCurvesToPoints", "(FF)I", c.maxPointDistance, 0.5f), 0) << c.what;
        // One call and no more: the host is asked, its answer is refused, and no second request
        // follows.
        EXPECT_EQ(callsOf("CurvesToPoints"), asked + 1) << c.what << ": the host was asked";
        EXPECT_EQ(segmentsOf(made).size(), 4u) << c.what;
        EXPECT_EQ(qmhost::outstandingMemoryBlocks(), 0) << c.what;
    }
}

TEST_F(PathTest, PointsToCurvesFitsFewerCurvesWithinTheTolerance)
{
    std::vector<Segment> arc;
    constexpr int kSamples = 25;
    for (int i = 0; i < kSamples; ++i) {
        // Spreads 25 samples over a half circle of radius 100, one every 7.5 degrees, with both
        // ends included.
        double angle = M_PI * i / (kSamples - 1);
        arc.push_back(corner(static_cast<float>(100 * std::cos(angle)), static_cast<float>(100 * std::sin(angle))));
        // The helper makes corner points; the flag is cleared because these samples lie on a
        // smooth arc.
        arc.back().corner = false;
    }
    uint32_t made = newPath(arc);
    jint fitted = native<jint>(wrap(made), "nativePointsToCurves", "(FFIF)I", 0.5f, 60.f, 3, 1.f);
    EXPECT_EQ(thrown.message, "");
    // Two segments are the least that can hold one curve, and fewer than 25 shows that the samples
    // were really merged.
    EXPECT_GT(fitted, 1);
    EXPECT_LT(fitted, kSamples);
    ASSERT_EQ(static_cast<jint>(segmentsOf(made).size()), fitted);
    // The path is open, so the 25 points go to the host without a repeated first one.
    EXPECT_EQ(lastPathCall("PointsToCurves").count, kSamples);
    EXPECT_EQ(lastPathCall("PointsToCurves").index, 3) << "the corner radius as int16";
    // Every sampled point lies near the fitted outline.
    std::vector<RealPoint> outline = {segmentsOf(made).front().anchor};
    // Writing i + 1 < size keeps an empty path from wrapping the unsigned size below zero. The
    // outline already holds the first anchor, and each curve's points are added after it.
    for (size_t i = 0; i + 1 < segmentsOf(made).size(); ++i)
        qmhost::flattenCurve(qmhost::curveBetween(segmentsOf(made)[i], segmentsOf(made)[i + 1]), 0.01, &outline);
    for (const Segment& sample : arc) {
        double nearest = 1e9;
        for (size_t i = 0; i + 1 < outline.size(); ++i)
            nearest = std::min(nearest, distanceToLine(sample.anchor, outline[i], outline[i + 1]));
        // The bound is the fitting tolerance of 0.5 plus the 0.01 allowed when the fitted curves
        // were flattened for this comparison.
        EXPECT_LT(nearest, 0.5 + 0.01) << sample.anchor.x << ", " << sample.anchor.y;
    }
    EXPECT_EQ(qmhost::outstandingMemoryBlocks(), 0);
}

TEST_F(PathTest, AFailedBlockRaisesOutOfMemoryAndLeavesThePathAlone)
{
    uint32_t made = newPath(roundedSquare(), true);
    // The error stays in force for the rest of the test, so the one injection makes both
    // conversions below fail.
    host().injectError(kSPBlocksSuite, "AllocateBlock", kInjected);
    EXPECT_EQ(native<jint>(wrap(made), "nativeCurvesToPoints", "(FF)I", 0.f, 0.5f), 0);
    EXPECT_EQ(thrown.message, "Out of memory.");
    // The block is needed before the path is changed, so a failed allocation must leave all four
    // segments in place.
    EXPECT_EQ(segmentsOf(made).size(), 4u);
    EXPECT_EQ(native<jint>(wrap(made), "nativePointsToCurves", "(FFIF)I", 1.f, 30.f, 0, 1.f), 0);
    EXPECT_EQ(thrown.message, "Out of memory.");
    EXPECT_EQ(qmhost::outstandingMemoryBlocks(), 0);
}

TEST_F(PathTest, ReducingDropsAnchorsWithinTheFlatnessAndReversingFlipsTheOrder)
{
    // The second anchor lies 0.05 off the line from (0, 0) to (100, 0), within the flatness of
    // 0.1, so it goes. The corner at (100, 0) must stay, which leaves three segments.
    uint32_t made = newPath({corner(0, 0), corner(50, 0.05f), corner(100, 0), corner(100, 50)});
    native<void>(wrap(made), "nativeReduceSegments", "(F)V", 0.1f);
    EXPECT_EQ(thrown.message, "");
    ASSERT_EQ(segmentsOf(made).size(), 3u);
    EXPECT_EQ(segmentsOf(made)[1].anchor.x, 100);

    // The two handles that shape the curve, (5, 5) and (8, 8), differ so that their exchange can
    // be seen.
    uint32_t curved = newPath({Segment{{0, 0}, {0, 0}, {5, 5}}, Segment{{10, 0}, {8, 8}, {10, 0}}});
    native<void>(wrap(curved), "nativeReverse", "()V");
    EXPECT_EQ(thrown.message, "");
    EXPECT_EQ(segmentsOf(curved)[0].anchor.x, 10);
    EXPECT_EQ(segmentsOf(curved)[0].out.x, 8) << "the handles swap with the direction";
    // The old first segment is now last, and its outgoing handle (5, 5) has become the incoming
    // one.
    EXPECT_EQ(segmentsOf(curved)[1].in.x, 5);
    // The host's failure must come out as a Java exception that names the operation, unlike the
    // silent success above.
    host().injectError(kAIPathSuite, "ReversePathSegments", kInjected);
    native<void>(wrap(curved), "nativeReverse", "()V");
    EXPECT_EQ(thrown.message, "Cannot reverse path segments");
}

TEST_F(PathTest, TabletDataIsSetReadBackClearedAndAbsent)
{
    uint32_t made = newPath(square(10), true);
    jobject path = wrap(made);
    EXPECT_TRUE(tabletData(path, 2).empty()) << "a path without tablet data gives null";
    EXPECT_FALSE(native<jboolean>(path, "hasTabletData", "()Z"));

    native<void>(path, "nativeSetTabletData", kTabletData, 2, profile({{0, 0.5f}, {1, 1}}));
    EXPECT_EQ(thrown.message, "");
    EXPECT_TRUE(native<jboolean>(path, "hasTabletData", "()Z"));
    EXPECT_EQ(tabletData(path, 2), (std::vector<std::vector<float>>{{0, 0.5f}, {1, 1}}));

    // Drops the calls made while setting the profile, so the lists below hold just what clearing
    // it sends to the host.
    qmhost::clearPathCalls();
    // A null array means clear the channel. The cast gives the bare nullptr the Java array type
    // that the call helper has to pass on.
    native<void>(path, "nativeSetTabletData", kTabletData, 2, static_cast<jobjectArray>(nullptr));
    EXPECT_EQ(thrown.message, "");
    EXPECT_FALSE(native<jboolean>(path, "hasTabletData", "()Z"));
    EXPECT_TRUE(tabletData(path, 2).empty());
    // Looks at the host's own record, since tabletData() gives the same empty vector for null as
    // for an array without entries.
    EXPECT_TRUE(channelOf(made, 2).empty());
    std::vector<qmhost::PathCall> calls = pathCalls();
    // Calls are collected in the order made, because both sequences matter: a two-point profile
    // before the empty one, and the closed flag to 0 and back to 1 on this closed path.
    std::vector<int32_t> written, closedFlags;
    for (const qmhost::PathCall& call : calls) {
        if (call.function == "SetTabletData") written.push_back(call.count);
        if (call.function == "SetPathClosed") closedFlags.push_back(call.count);
    }
    EXPECT_EQ(written, (std::vector<int32_t>{2, 0})) << "the default profile, then an empty one";
    EXPECT_EQ(closedFlags, (std::vector<int32_t>{0, 1})) << "the closed flag turned over and back";
}

TEST_F(PathTest, ABadTabletEntryEndsBeforeAnythingReachesTheHost)
{
    struct Case {
        const char* what;
        // Each list pairs one good entry with one bad one. Whichever comes first, the native has
        // to read the whole array before its first host call.
        std::vector<std::vector<float>> pairs;
        const char* exception;
    } cases[] = {
        {"a short entry", {{0, 0.5f}, {1}}, "java.lang.ArrayIndexOutOfBoundsException"},
        {"a null entry", {{}, {1, 1}}, "java.lang.NullPointerException"},
    };
    for (const Case& c : cases) {
        jobject path = wrap(newPath(square(10)));
        // Building the path may itself be logged, so the log is emptied just before the call under
        // test.
        qmhost::clearPathCalls();
        native<void>(path, "nativeSetTabletData", kTabletData, 0, profile(c.pairs));
        EXPECT_EQ(thrown.className, c.exception) << c.what;
        EXPECT_TRUE(pathCalls().empty()) << c.what;
    }
}

TEST_F(PathTest, SplittingLeavesEachPartOnItsPathAndSwappingRotatesEveryChannel)
{
    // Two paths are needed because splitting keeps the first part on the receiver and puts the
    // rest on the path passed in.
    uint32_t first = newPath(square(10)), second = newPath(square(10));
    jobject path = wrap(first);
    // Each of the five channels gets the same ramp from 0 to 1, so a split that skips a channel
    // can be noticed.
    for (jint channel = 0; channel < 5; ++channel)
        native<void>(path, "nativeSetTabletData", kTabletData, channel, profile({{0, 0}, {1, 1}}));
    EXPECT_FALSE(native<jboolean>(path, "nativeSplitTabletData", "(DLcom/quillmorph/ai/Path;)Z", 0.5, wrap(second)));
    EXPECT_EQ(thrown.message, "");
    // Cut at 0.5, the ramp reaches 0.5 there. Each half is stretched over the full range again, so
    // this part runs from 0 to 0.5 and the other from 0.5 to 1.
    EXPECT_EQ(tabletData(path, 4), (std::vector<std::vector<float>>{{0, 0}, {1, 0.5f}}));
    EXPECT_EQ(tabletData(wrap(second), 4), (std::vector<std::vector<float>>{{0, 0.5f}, {1, 1}}));

    qmhost::clearPathCalls();
    jobject swapped = wrap(second);
    EXPECT_FALSE(native<jboolean>(swapped, "nativeSwapTabletData", "(D)Z", 0.25));
    EXPECT_EQ(thrown.message, "");
    // One split and one join for each channel. The log was cleared after the split above, so its
    // calls are not counted here.
    EXPECT_EQ(callsOf("SplitTabletData"), 5);
    EXPECT_EQ(callsOf("JoinTabletData"), 5);
    EXPECT_FLOAT_EQ(static_cast<float>(lastPathCall("SplitTabletData").real), 0.25f);
    // The part after the cut is now first and takes up 1 - 0.25 of the length, so the join falls
    // at 0.75.
    EXPECT_FLOAT_EQ(static_cast<float>(lastPathCall("JoinTabletData").real), 0.75f);
    // (0, 0.5)-(1, 1) from 0.25 on: 0.625 at the start, the old start at 0.75.
    std::vector<std::vector<float>> rotated = tabletData(swapped, 0);
    // Stops the test here if there are too few pairs, because the lines below index into the
    // result.
    ASSERT_GE(rotated.size(), 3u);
    EXPECT_FLOAT_EQ(rotated.front()[1], 0.625f);
    EXPECT_FLOAT_EQ(rotated[1][0], 0.75f);
    // The old end pair (1, 1) now lies at the join and keeps its value of 1.
    EXPECT_FLOAT_EQ(rotated[1][1], 1);
    // Start and end are both the old cut point, so each has 0.5 + 0.25 * 0.5 = 0.625.
    EXPECT_FLOAT_EQ(rotated.back()[1], 0.625f);
}

}  // namespace
