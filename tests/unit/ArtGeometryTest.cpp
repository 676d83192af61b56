// The stand-in host's geometry: where cubic curves really lie, against the hull of their control
// points, and affine maps of segments.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/ArtGeometry.h"

namespace {

using qmhost::Extent;
using qmhost::Segment;

// A segment whose handles lie on its anchor: the curves next to it are straight there.
Segment corner(float x, float y) { return Segment{{x, y}, {x, y}, {x, y}, true}; }

// An empty extent gets a word of its own because its rect reads as numbers too, so it could pass
// for a real one. Comparing texts checks four sides at once, to the six decimals std::to_string
// writes.
std::string describe(const Extent& extent)
{
    if (extent.empty()) return "empty";
    RealRect rect = extent.rect();
    return "left " + std::to_string(rect.left) + " top " + std::to_string(rect.top) + " right " +
           std::to_string(rect.right) + " bottom " + std::to_string(rect.bottom);
}

// The expected text comes from the same Extent and describe as the actual one, so both are
// formatted alike. Two opposite corners are enough to fix the four sides.
std::string rect(float left, float top, float right, float bottom)
{
    Extent extent;
    extent.add(left, bottom);
    extent.add(right, top);
    return describe(extent);
}

// `exact` is the expected curve extent and `control` the extent of anchors and handles. Only the
// first depends on `closed`.
struct CurveCase {
    const char* what;
    std::vector<Segment> segments;
    bool closed;
    std::string exact;
    std::string control;
};

TEST(ArtGeometryTest, TheCurveLiesWhereItsDerivativeSaysAndWithinItsControlHull)
{
    // For the arch, y runs through 0, 10, 10, 0: halfway along, the cubic gives 3/8 * 10 + 3/8 *
    // 10 = 7.5, while its handles reach 10. Closing the last path adds a mirrored curve down to
    // -7.5.
    const CurveCase cases[] = {
        {"nothing", {}, false, "empty", "empty"},
        {"a single anchor", {corner(2, 3)}, false, rect(2, 3, 2, 3), rect(2, 3, 2, 3)},
        {"a straight line", {corner(0, 0), corner(30, 10)}, false, rect(0, 10, 30, 0), rect(0, 10, 30, 0)},
        {"a line with its handles at its thirds", {Segment{{0, 0}, {0, 0}, {10, 0}}, Segment{{30, 0}, {20, 0}, {30, 0}}},
         false, rect(0, 0, 30, 0), rect(0, 0, 30, 0)},
        {"an arch peaks at three quarters of its handles",
         {Segment{{0, 0}, {0, 0}, {0, 10}}, Segment{{10, 0}, {10, 10}, {10, 0}}}, false, rect(0, 7.5f, 10, 0),
         rect(0, 10, 10, 0)},
        {"a bulge sideways reaches three quarters of its handles",
         {Segment{{0, 0}, {0, 0}, {20, 5}}, Segment{{0, 10}, {20, 5}, {0, 10}}}, false, rect(0, 10, 15, 0),
         rect(0, 10, 20, 0)},
        {"closing adds the curve back to the first anchor",
         {Segment{{0, 0}, {0, -10}, {0, 10}}, Segment{{10, 0}, {10, 10}, {10, -10}}}, true, rect(0, 7.5f, 10, -7.5f),
         rect(0, 10, 10, -10)},
        {"the same path open has only its first curve",
         {Segment{{0, 0}, {0, -10}, {0, 10}}, Segment{{10, 0}, {10, 10}, {10, -10}}}, false, rect(0, 7.5f, 10, 0),
         rect(0, 10, 10, -10)},
    };
    for (const CurveCase& curveCase : cases) {
        SCOPED_TRACE(curveCase.what);
        EXPECT_EQ(describe(qmhost::curveExtent(curveCase.segments, curveCase.closed)), curveCase.exact);
        EXPECT_EQ(describe(qmhost::controlExtent(curveCase.segments)), curveCase.control);
    }
}

TEST(ArtGeometryTest, ExtentsWidenAndTransformedSegmentsMoveEveryPoint)
{
    Extent extent;
    // Widening must not turn an empty extent into a box around the origin.
    extent.widen(5);
    EXPECT_TRUE(extent.empty()) << "nothing to widen";
    EXPECT_EQ(extent.rect().right, 0);
    extent.add(1, 2);
    // The point (1, 2) grows by 0.5 on each side: left 0.5, top 2.5, right 1.5, bottom 1.5, with y
    // upwards.
    extent.widen(0.5);
    EXPECT_EQ(describe(extent), rect(0.5f, 2.5f, 1.5f, 1.5f));

    std::vector<Segment> segments = {Segment{{1, 0}, {0, 0}, {2, 1}}};
    // A quarter turn, then a shift: x' = -y + 10, y' = x.
    qmhost::transformSegments(RealMatrix{0, 1, -1, 0, 10, 0}, segments);
    // The anchor (1, 0) maps to (-0 + 10, 1) and the out handle (2, 1) to (-1 + 10, 2). Handles
    // take the shift too, being positions and not offsets from the anchor.
    EXPECT_EQ(segments[0].anchor.x, 10);
    EXPECT_EQ(segments[0].anchor.y, 1);
    EXPECT_EQ(segments[0].in.x, 10);
    EXPECT_EQ(segments[0].in.y, 0);
    EXPECT_EQ(segments[0].out.x, 9);
    EXPECT_EQ(segments[0].out.y, 2);
}

TEST(ArtGeometryTest, ARectangleRunsDownFromItsTopLeftCorner)
{
    std::vector<Segment> segments = qmhost::rectangleSegments(RealRect{1, 4, 3, 2});
    // Fatal on failure, since the loop below indexes a table of four corners.
    ASSERT_EQ(segments.size(), 4u);
    const float expected[4][2] = {{1, 4}, {1, 2}, {3, 2}, {3, 4}};
    for (size_t i = 0; i < segments.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(segments[i].anchor.x, expected[i][0]);
        EXPECT_EQ(segments[i].anchor.y, expected[i][1]);
        EXPECT_TRUE(segments[i].corner);
    }
    // Closed, so that the side from the last corner back to the first counts as well.
    EXPECT_EQ(describe(qmhost::curveExtent(segments, true)), rect(1, 4, 3, 2));
}

}  // namespace
