// The host's pathfinder on two 10 x 10 squares offset by (5, 5): each operation's result, where it
// goes and what it leaves selected; curves flattened at the precision, holes, the record's options,
// its refusals and the copy of the last record.
#include <cmath>
#include <cstring>
#include <vector>

#include "host/HostErrors.h"
#include "host/PathStyleModel.h"
#include "host/Pathfinder.h"
#include "host/ShapeGeometry.h"
#include "sdk/AIPathfinder.h"
#include "tests/support/GeometryFixture.h"

namespace {

using qmhost::artwork;

constexpr double kPi = 3.14159265358979323846;

// Starts from the default style, so everything except the fill stays at its default. Styles made
// here differ only in their red, which is what samePaint compares.
HostPathStyle filled(float red)
{
    HostPathStyle style = qmhost::defaultPathStyle();
    style.fillPaint = 1;
    style.fill.color.kind = ColorKind::RGB;
    style.fill.color.content.rgb.red = red;
    return style;
}

// Every test starts with two overlapping squares of area 100 each. They share the corner from (5,
// 5) to (10, 10), an area of 25, and the expected areas all follow from that: 175 together, 150
// without the shared part, 75 for either one alone. Tests send ids through combine, then read the
// outcome back from the layer through selectedResults, because the operations return only an error
// code.
class PathfinderTest : public GeometryFixture {
protected:
    // Tests that loop over cases call this again to start each case with new squares, so back and
    // front hold new ids afterwards. The base comes first because it provides layerArt. Rectangles
    // are given as left, top, right, bottom.
    void SetUp() override
    {
        GeometryFixture::SetUp();
        // From the bottom: a path that takes no part, the back square and the front square.
        bystander = artwork().newRectangle(layerArt, RealRect{100, 110, 110, 100});
        back = artwork().newRectangle(layerArt, RealRect{0, 10, 10, 0});
        front = artwork().newRectangle(layerArt, RealRect{5, 15, 15, 5});
        qmhost::setPathStyleOf(back, backStyle);
        qmhost::setPathStyleOf(front, frontStyle);
    }

    const AIPathfinderSuite& pathfinder()
    {
        return suite<AIPathfinderSuite>(kAIPathfinderSuite, kAIPathfinderSuiteVersion);
    }

    // The record points into the caller's vector instead of copying it, so the vector must outlive
    // the call and must not grow before it. Unpainted pieces are kept by default, so that no area
    // goes missing from the results.
    static PathfinderRecord record(std::vector<AIArtHandle>& art, double precision = 0.1, int32_t removePoints = 1)
    {
        PathfinderRecord made{};
        made.precision = precision;
        made.removeRedundantPoints = removePoints;
        made.keepUnpaintedArt = 1;
        made.art = art.data();
        made.artCount = static_cast<int32_t>(art.size());
        return made;
    }
    // The operation is a pointer to one of the suite's function-pointer members: the suite picks
    // the function, which is then called as a plain function. The ids reach the record in the
    // order given, which need not be the stacking order. An empty list sends a count of zero.
    ASErr combine(ASErr (*AIPathfinderSuite::*operation)(PathfinderRecord*, void*), std::vector<uint32_t> art,
                  double precision = 0.1, int32_t removePoints = 1)
    {
        std::vector<AIArtHandle> handles;
        for (uint32_t each : art) handles.push_back(handle(each));
        PathfinderRecord sent = record(handles, precision, removePoints);
        return (pathfinder().*operation)(&sent, nullptr);
    }

    // The art the operation left selected, the bystander aside.
    std::vector<uint32_t> selectedResults()
    {
        // Only direct children of the layer are looked at, so a group counts as one result and its
        // pieces are not listed. The order is that of the layer's children, topmost first.
        std::vector<uint32_t> results;
        for (uint32_t child : children(layerArt))
            if (child != bystander && (art(child).attributes & kArtSelected)) results.push_back(child);
        return results;
    }

    // The area a path, compound path or group covers, holes running the other way.
    double coveredArea(uint32_t id)
    {
        // Areas are signed by the direction a path runs in, so a plain sum subtracts holes: a 10 x
        // 10 square with a 6 x 6 hole gives 100 - 36 = 64. A container without children gives 0.
        if (art(id).type == kPathArt) return areaOf(id);
        double total = 0;
        for (uint32_t child : children(id)) total += coveredArea(child);
        return total;
    }

    static bool samePaint(uint32_t id, const HostPathStyle& style)
    {
        // Only the fill flag and the red are compared. Exact equality is fine here because 0.25
        // and 0.75 have exact float values.
        HostPathStyle own = qmhost::pathStyleOf(id);
        return own.fillPaint == style.fillPaint && own.fill.color.content.rgb.red == style.fill.color.content.rgb.red;
    }

    // The two reds must differ, or the paint checks could not tell which square a result took its
    // style from.
    HostPathStyle backStyle = filled(0.25f), frontStyle = filled(0.75f);
    uint32_t bystander = 0, back = 0, front = 0;
};

using Operation = ASErr (*AIPathfinderSuite::*)(PathfinderRecord*, void*);

// For a result that is no group, pieceAreas stays empty and is not looked at.
struct OperationCase {
    const char* what;
    Operation operation;
    int16_t type;
    double area;
    std::vector<double> pieceAreas;  // of a group's pieces, from the bottom
};

TEST_F(PathfinderTest, EachOperationReplacesTheSquaresByItsResultLeftSelectedWhereTheFrontOneWas)
{
    // Unite gives 100 + 100 - 25 = 175 and exclude 175 - 25 = 150. Divide cuts out the shared 25
    // as a piece of its own between the two remainders of 75. Trim takes the hidden 25 from the
    // back square only and leaves the front one whole, hence 75 and 100. Crop keeps just what lies
    // inside the front square.
    const OperationCase cases[] = {
        {"unite", &AIPathfinderSuite::DoUniteEffect, kPathArt, 175, {}},
        {"intersect", &AIPathfinderSuite::DoIntersectEffect, kPathArt, 25, {}},
        {"exclude: two pieces", &AIPathfinderSuite::DoExcludeEffect, kCompoundPathArt, 150, {}},
        {"back minus front", &AIPathfinderSuite::DoBackMinusFrontEffect, kPathArt, 75, {}},
        {"front minus back", &AIPathfinderSuite::DoFrontMinusBackEffect, kPathArt, 75, {}},
        {"divide", &AIPathfinderSuite::DoDivideEffect, kGroupArt, 175, {75, 25, 75}},
        {"outline", &AIPathfinderSuite::DoOutlineEffect, kGroupArt, 175, {75, 25, 75}},
        {"trim", &AIPathfinderSuite::DoTrimEffect, kGroupArt, 175, {75, 100}},
        {"merge of two colours", &AIPathfinderSuite::DoMergeEffect, kGroupArt, 175, {75, 100}},
        {"crop", &AIPathfinderSuite::DoCropEffect, kGroupArt, 25, {25}},
    };
    for (const OperationCase& operationCase : cases) {
        SCOPED_TRACE(operationCase.what);
        // The previous case has used up its squares, so each case needs new ones.
        SetUp();
        EXPECT_EQ(combine(operationCase.operation, {back, front}), kNoErr);
        EXPECT_EQ(artwork().findArt(back), nullptr);
        EXPECT_EQ(artwork().findArt(front), nullptr);
        std::vector<uint32_t> results = selectedResults();
        // Taking the front of an empty list would be undefined, so this check has to be fatal. It
        // ends the whole test, including the cases still to come.
        ASSERT_EQ(results.size(), 1u);
        uint32_t result = results.front();
        EXPECT_EQ(art(result).type, operationCase.type);
        // Children are listed topmost first, so the result must lie above the bystander with
        // nothing else left in the layer.
        EXPECT_EQ(children(layerArt), (qmhost::ArtChildren{result, bystander})) << "where the front square was";
        EXPECT_NEAR(coveredArea(result), operationCase.area, 1e-3);
        EXPECT_EQ(art(bystander).attributes & kArtSelected, 0);
        if (operationCase.type != kGroupArt) continue;
        std::vector<double> pieceAreas;
        // The pieces are listed topmost first while the table counts from the bottom, so they are
        // walked backwards.
        for (auto piece = children(result).rbegin(); piece != children(result).rend(); ++piece)
            pieceAreas.push_back(coveredArea(*piece));
        // Equal sizes keep the index in the loop below within both lists.
        ASSERT_EQ(pieceAreas.size(), operationCase.pieceAreas.size());
        for (size_t index = 0; index < pieceAreas.size(); ++index)
            EXPECT_NEAR(pieceAreas[index], operationCase.pieceAreas[index], 1e-3) << "piece " << index;
    }
}

TEST_F(PathfinderTest, ResultsArePaintedAsTheArtTheyCameFrom)
{
    struct PaintCase {
        const char* what;
        Operation operation;
        bool backPaint;
    };
    const PaintCase cases[] = {
        {"unite: the front's", &AIPathfinderSuite::DoUniteEffect, false},
        {"back minus front: the back's", &AIPathfinderSuite::DoBackMinusFrontEffect, true},
        {"front minus back: the front's", &AIPathfinderSuite::DoFrontMinusBackEffect, false},
    };
    for (const PaintCase& paintCase : cases) {
        SCOPED_TRACE(paintCase.what);
        SetUp();
        // The record names the front square first in every case, and the expected paint still
        // follows the stacking.
        combine(paintCase.operation, {front, back});
        EXPECT_TRUE(samePaint(selectedResults().front(), paintCase.backPaint ? backStyle : frontStyle));
    }

    SetUp();
    combine(&AIPathfinderSuite::DoDivideEffect, {back, front});
    const qmhost::ArtChildren pieces = children(selectedResults().front());
    ASSERT_EQ(pieces.size(), 3u);
    for (uint32_t piece : pieces) {
        // Both remainders have an area of 75, so area alone does not tell them apart. Only the
        // back's reaches x = 0, as the front square starts at 5. The shared piece of 25 must have
        // the front's paint.
        bool onlyBack = std::abs(coveredArea(piece) - 75) < 1e-3 && boundsOf(piece).left == 0;
        EXPECT_TRUE(samePaint(piece, onlyBack ? backStyle : frontStyle)) << "the frontmost over it";
    }

    SetUp();
    combine(&AIPathfinderSuite::DoOutlineEffect, {back, front});
    for (uint32_t piece : children(selectedResults().front())) {
        HostPathStyle outline = qmhost::pathStyleOf(piece);
        EXPECT_FALSE(outline.fillPaint);
        EXPECT_TRUE(outline.strokePaint);
    }

    SetUp();
    // This has to follow SetUp, which gives the front square its own paint. With equal fills the
    // pieces of 75 and 100 join into one of 175.
    qmhost::setPathStyleOf(front, backStyle);
    combine(&AIPathfinderSuite::DoMergeEffect, {back, front});
    uint32_t merged = selectedResults().front();
    ASSERT_EQ(children(merged).size(), 1u) << "one colour merges into one piece";
    EXPECT_NEAR(coveredArea(merged), 175, 1e-3);
}

TEST_F(PathfinderTest, TheStackingOrderDecidesFrontAndBackWhateverTheRecordsOrder)
{
    combine(&AIPathfinderSuite::DoBackMinusFrontEffect, {front, back});
    uint32_t result = selectedResults().front();
    // Losing one corner leaves the back square's bounds as they were. Had the record's order
    // decided, the remainder would be the front's, with bounds from 5 to 15.
    expectRect(boundsOf(result), RealRect{0, 10, 10, 0});
}

TEST_F(PathfinderTest, AnEmptyResultLeavesTheArtAndSelectsNothing)
{
    // This square shares no point with the back one, so their intersection is empty. It is the
    // fourth child of the layer, beside the bystander, back and front.
    uint32_t apart = artwork().newRectangle(layerArt, RealRect{50, 60, 60, 50});
    EXPECT_EQ(combine(&AIPathfinderSuite::DoIntersectEffect, {back, apart}), kNoErr);
    EXPECT_NE(artwork().findArt(back), nullptr);
    EXPECT_NE(artwork().findArt(apart), nullptr);
    EXPECT_TRUE(selectedResults().empty());
    EXPECT_EQ(children(layerArt).size(), 4u);

    EXPECT_EQ(combine(&AIPathfinderSuite::DoUniteEffect, {}), kNoErr) << "no art";
    EXPECT_TRUE(selectedResults().empty());
}

TEST_F(PathfinderTest, HolesAndPiecesMakeACompoundPath)
{
    // It lies wholly inside the back square and covers 6 x 6, so excluding it leaves a ring of an
    // outer and an inner path.
    uint32_t hole = artwork().newRectangle(layerArt, RealRect{2, 8, 8, 2});
    EXPECT_EQ(combine(&AIPathfinderSuite::DoExcludeEffect, {back, hole}), kNoErr);
    uint32_t ring = selectedResults().front();
    EXPECT_EQ(art(ring).type, kCompoundPathArt);
    ASSERT_EQ(children(ring).size(), 2u);
    EXPECT_NEAR(coveredArea(ring), 100 - 36, 1e-3) << "the hole runs the other way";
}

TEST_F(PathfinderTest, CurvesAreFlattenedWithinThePrecision)
{
    // The allowed error is the circumference times the precision, the area of a band that wide
    // along the curve: about 62.8 at 1 and 0.63 at 0.01. The octagon covers about 282.8 of the
    // circle's 314.2, an error of 31.4, well within the first bound.
    struct PrecisionCase {
        double precision;
        double areaError;  // at most, of a circle of radius 10
    };
    // Within 1 a quarter arc flattens into two lines, an octagon in all.
    const PrecisionCase cases[] = {{1, 2 * kPi * 10 * 1}, {0.01, 2 * kPi * 10 * 0.01}};
    // Zero means that no case has run yet. The first case sets it, so the coarse precision must
    // come first in the table.
    size_t coarseAnchors = 0;
    for (const PrecisionCase& precisionCase : cases) {
        SCOPED_TRACE(precisionCase.precision);
        uint32_t circle = artwork().newPath(layerArt, qmhost::ovalShape(RealPoint{50, 50}, 10, 10), true);
        ASSERT_EQ(combine(&AIPathfinderSuite::DoUniteEffect, {circle}, precisionCase.precision), kNoErr);
        uint32_t flat = selectedResults().front();
        EXPECT_NEAR(areaOf(flat), kPi * 100, precisionCase.areaError);
        EXPECT_LT(areaOf(flat), kPi * 100) << "corners on the curve cut inside it";
        if (!coarseAnchors)
            coarseAnchors = art(flat).segments.size();
        else
            EXPECT_GT(art(flat).segments.size(), coarseAnchors);
        // The result is removed so that the next pass finds only its own selected.
        artwork().dispose(flat);
    }
}

TEST_F(PathfinderTest, RedundantPointsGoOnlyWhenTheRecordSaysSo)
{
    for (int32_t removePoints : {1, 0}) {
        SCOPED_TRACE(removePoints);
        // The two squares share the edge at x = 30. In their union, the points (30, 10) and (30,
        // 0) lie on straight sides: with them the outline has 6 anchors, without them 4.
        uint32_t left = artwork().newRectangle(layerArt, RealRect{20, 10, 30, 0});
        uint32_t right = artwork().newRectangle(layerArt, RealRect{30, 10, 40, 0});
        ASSERT_EQ(combine(&AIPathfinderSuite::DoUniteEffect, {left, right}, 0.1, removePoints), kNoErr);
        uint32_t joined = selectedResults().front();
        EXPECT_EQ(art(joined).segments.size(), removePoints ? 4u : 6u) << "the anchors where the squares met";
        EXPECT_NEAR(areaOf(joined), 200, 1e-3);
        // The joined path stays in the layer, so it is deselected to keep it out of the next
        // pass's results.
        artwork().select(joined, false);
    }
}

TEST_F(PathfinderTest, DivideAndOutlineDropUnpaintedPiecesUnlessTheRecordKeepsThem)
{
    qmhost::setPathStyleOf(back, qmhost::defaultPathStyle());
    for (int32_t keep : {1, 0}) {
        SCOPED_TRACE(keep);
        SetUp();
        // SetUp paints the back square again, so its fill is taken away after it. The piece that
        // only the back covers then has no paint, while the shared piece takes the front's, which
        // leaves two painted pieces of three.
        qmhost::setPathStyleOf(back, qmhost::defaultPathStyle());
        // The record is built here because combine always asks to keep unpainted art.
        std::vector<AIArtHandle> handles{handle(back), handle(front)};
        PathfinderRecord sent = record(handles);
        sent.keepUnpaintedArt = keep;
        ASSERT_EQ(pathfinder().DoDivideEffect(&sent, nullptr), kNoErr);
        EXPECT_EQ(children(selectedResults().front()).size(), keep ? 3u : 2u);
    }
}

TEST_F(PathfinderTest, WithoutGroupingThePiecesLieSideBySideEachSelected)
{
    // Grouping is a setting of the host, not of the record, so it is switched back right after the
    // call to keep it from reaching other tests.
    qmhost::setPathfinderGroupsPieces(false);
    EXPECT_EQ(combine(&AIPathfinderSuite::DoDivideEffect, {back, front}), kNoErr);
    qmhost::setPathfinderGroupsPieces(true);
    std::vector<uint32_t> pieces = selectedResults();
    EXPECT_EQ(pieces.size(), 3u);
    for (uint32_t piece : pieces) EXPECT_EQ(art(piece).parent, layerArt);
    EXPECT_EQ(children(layerArt).back(), bystander);
}

TEST_F(PathfinderTest, RecordsTheHostCannotActOnAreRefusedAndChangeNothing)
{
    uint32_t elsewhere = artwork().newRectangle(
        artwork().findLayer(artwork().newLayer(artwork().newDocument("B"), "L"))->groupArt, RealRect{0, 10, 10, 0});
    // The id of disposed art still makes a handle, but one that leads to nothing, which has an
    // error code of its own.
    uint32_t gone = artwork().newRectangle(layerArt, RealRect{0, 1, 1, 0});
    artwork().dispose(gone);
    struct RefusalCase {
        const char* what;
        std::vector<uint32_t> art;
        ASErr error;
    };
    const RefusalCase cases[] = {
        {"art of two documents", {back, elsewhere}, qmhost::kBadParameterHostErr},
        {"art that is gone", {back, gone}, qmhost::kBadHandleErr},
        {"a layer's art", {back, layerArt}, qmhost::kBadParameterHostErr},
    };
    // Each case pairs the bad entry with the valid back square, which must survive: one bad entry
    // refuses the whole request before anything changes.
    for (const RefusalCase& refusal : cases) {
        SCOPED_TRACE(refusal.what);
        EXPECT_EQ(combine(&AIPathfinderSuite::DoUniteEffect, refusal.art), refusal.error);
        EXPECT_NE(artwork().findArt(back), nullptr);
        EXPECT_TRUE(selectedResults().empty());
    }
    EXPECT_EQ(pathfinder().DoUniteEffect(nullptr, nullptr), qmhost::kBadParameterHostErr);
    // A negative count is refused, unlike a count of zero, which succeeds with nothing to do.
    PathfinderRecord negative{};
    negative.artCount = -1;
    EXPECT_EQ(pathfinder().DoUniteEffect(&negative, nullptr), qmhost::kBadParameterHostErr);
    PathfinderRecord noArray{};
    noArray.artCount = 2;
    EXPECT_EQ(pathfinder().DoUniteEffect(&noArray, nullptr), qmhost::kBadParameterHostErr);
    // The bystander, back and front remain. The other rectangles were made in another document or
    // disposed of.
    EXPECT_EQ(children(layerArt).size(), 3u);
}

TEST_F(PathfinderTest, TheLastRecordIsCopiedWithTheHandlesItsArtPointedTo)
{
    // The front square comes first, against the stacking order, so the comparison at the end also
    // shows that the copy keeps the record's own order.
    std::vector<AIArtHandle> handles{handle(front), handle(back)};
    PathfinderRecord sent = record(handles, 0.25, 1);
    sent.reserved[7] = 9;
    pathfinder().DoTrimEffect(&sent, nullptr);
    // If the host had kept only the pointer to this array, the recorded art would now read as
    // null.
    handles.assign(2, nullptr);  // the caller's array is its own again

    qmhost::PathfinderCall call;
    ASSERT_TRUE(qmhost::lastPathfinderCall(&call));
    EXPECT_EQ(call.operation, "DoTrimEffect");
    EXPECT_DOUBLE_EQ(call.record.precision, 0.25);
    EXPECT_EQ(call.record.removeRedundantPoints, 1);
    EXPECT_EQ(call.record.keepUnpaintedArt, 1);
    EXPECT_EQ(call.record.artCount, 2);
    EXPECT_EQ(call.record.reserved[7], 9);
    // The handles are compared as plain values, since trim has already replaced the art they stood
    // for.
    EXPECT_EQ(call.art, (std::vector<AIArtHandle>{handle(front), handle(back)}));
}

}  // namespace
