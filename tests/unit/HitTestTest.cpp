// The host's hit tests on real geometry: anchors, handles, curves and fills in stacking order, the
// requests, text frame parts, the lifetime and the counts of the hits it hands out, and the
// point-closeness test.
#include <vector>

#include "host/HitTests.h"
#include "host/HostErrors.h"
#include "host/PathStyleModel.h"
#include "host/PlacedFiles.h"
#include "sdk/AIHitTest.h"
#include "sdk/AIRealMath.h"
#include "tests/support/GeometryFixture.h"

namespace {

using qmhost::artwork;

// Builds a small scene of paths and drives the host's hit test suite over it, one point at a time.
// The tests go through HitTest to get a hit reference, ask IsHit whether it found something, and
// read the answer back with GetHitData. What comes back depends on stacking order, on selection,
// on the request and on the tolerance, so the tables pair a point with the full answer expected.
// Later tests add groups, compound paths, images and text frames to the same layer, then check how
// long a reference stays usable. The last one checks the distance test of the math suite by
// itself.
constexpr uint32_t kNone = 0;

// The scene is made afresh for each test, so a test may select, lock or add art without regard to
// the others. Shapes added by single tests start at x = 400, clear of the three made here, apart
// from one that is disposed of at once.
class HitTestTest : public GeometryFixture {
protected:
    void SetUp() override
    {
        // The base fixture has to run first, because the layer that the shapes are put into comes
        // from it.
        GeometryFixture::SetUp();
        // From the bottom: a filled square, an unfilled curve beside it, and a filled rectangle over
        // the square's upper right quarter.
        square = artwork().newRectangle(layerArt, RealRect{0, 100, 100, 0});
        // Rectangles are given as left, top, right, bottom with y growing upwards, so this square
        // spans 0 to 100 both ways. Its anchors run from the top left down the left side and
        // round, which makes the left side curve 0 and the top, which closes the path, curve 3.
        fill(square);
        curve = artwork().newPath(
            layerArt, {segment({200, 0}, {200, 0}, {200, 50}), segment({300, 0}, {300, 50}, {300, 0})}, false);
        // Art made later lies above art made earlier, so this call has to stay after the square's
        // for the cover to be on top.
        cover = artwork().newRectangle(layerArt, RealRect{60, 100, 100, 60});
        fill(cover);
    }

    static qmhost::Segment segment(RealPoint anchor, RealPoint in, RealPoint out)
    {
        // The handles are given in the order in, out. For the curve this puts the outgoing handle
        // of its first anchor at (200, 50), the point the handle case aims at.
        return qmhost::Segment{anchor, in, out, false};
    }
    static void fill(uint32_t art, bool evenOdd = false)
    {
        // The style is set as a whole, starting from the default, so a second call on the same art
        // replaces what the first one set, the even-odd rule included.
        HostPathStyle style = qmhost::defaultPathStyle();
        style.fillPaint = 1;
        style.evenOdd = evenOdd;
        qmhost::setPathStyleOf(art, style);
    }

    const AIHitTestSuite& hits() { return suite<AIHitTestSuite>(kAIHitTestSuite, kAIHitTestSuiteVersion); }

    // A hit test and what it found; false for a miss.
    bool test(uint32_t art, RealPoint point, float tolerance, int32_t request, HitData* data)
    {
        AIHitRef hit = nullptr;
        // A miss is not an error: HitTest answers kNoErr either way, and IsHit has to be asked to
        // tell the two apart. With kNone as the art the whole artwork is searched.
        EXPECT_EQ(hits().HitTest(handle(art), &point, tolerance, request, &hit), kNoErr);
        if (!hits().IsHit(hit)) {
            EXPECT_NE(hits().GetHitData(hit, data), kNoErr) << "a miss has no data";
            return false;
        }
        // The data is copied out here because the reference itself is not passed on; callers of
        // this helper never see it.
        EXPECT_EQ(hits().GetHitData(hit, data), kNoErr);
        return true;
    }

    uint32_t square = 0, curve = 0, cover = 0;
};

// One row of the table: the point and request to try, then the answer expected. In a row with hit
// false the fields after it are fillers that the loop does not read.
struct HitCase {
    const char* what;
    RealPoint point;
    int32_t request;
    bool hit;
    int16_t type;
    int16_t segment;
    uint32_t art;
    RealPoint found;
    float parameter;
};

TEST_F(HitTestTest, TheTopmostArtAnswersWithTheFirstOfAnchorHandleSegmentAndFill)
{
    // Handles are hit on selected paths, so without this the handle case would miss: its point
    // lies 12.5 above the top of the curve, whose interior is not filled.
    artwork().select(curve, true);
    // The points are chosen around the tolerance of 2 used below. For instance (0.5, 99.5) is
    // about 0.7 from the corner (0, 100), so it finds the anchor although it is also near two
    // sides and inside the fill. The found point is the nearest place on the anchor, handle or
    // curve, but the tested point itself for a fill, whose segment is -1.
    const HitCase cases[] = {
        {"an anchor of the square", {0.5f, 99.5f}, kAllHitRequest, true, kAnchorHit, 0, square, {0, 100}, 0},
        {"the square's left side, the curve from its first anchor", {0.5f, 50}, kAllHitRequest, true, kSegmentHit, 0,
         square, {0, 50}, 0.5f},
        // A straight curve's parameter does not go with the distance along it: 3t^2 - 2t^3 is 3/4 here.
        {"the square's top, the closing curve", {25, 101}, kAllHitRequest, true, kSegmentHit, 3, square, {25, 100},
         0.6736f},
        {"inside the square", {30, 40}, kAllHitRequest, true, kFillHit, -1, square, {30, 40}, 0},
        {"inside both: the one on top", {80, 80}, kAllHitRequest, true, kFillHit, -1, cover, {80, 80}, 0},
        {"a handle of the selected curve", {200.5f, 50}, kAllHitRequest, true, kHandleHit, 0, curve, {200, 50}, 0},
        {"the top of the curve", {250, 37.5f}, kAllHitRequest, true, kSegmentHit, 0, curve, {250, 37.5f}, 0.5f},
        {"under the unfilled curve", {250, 20}, kAllHitRequest, false, 0, 0, kNone, {0, 0}, 0},
        {"nothing there", {150, 150}, kAllHitRequest, false, 0, 0, kNone, {0, 0}, 0},
        {"inside the square, segments only", {30, 40}, kSegmentHitRequest, false, 0, 0, kNone, {0, 0}, 0},
        {"at an anchor, fills only", {0.5f, 99.5f}, kFillHitRequest, true, kFillHit, -1, square, {0.5f, 99.5f}, 0},
        {"inside the square, everything", {30, 40}, kAllArtHitRequest, true, kFillHit, -1, square, {30, 40}, 0},
    };
    for (const HitCase& hitCase : cases) {
        SCOPED_TRACE(hitCase.what);
        HitData data{};
        // An assertion rather than an expectation: if hit and miss are mixed up, the data compared
        // below means nothing.
        ASSERT_EQ(test(kNone, hitCase.point, 2, hitCase.request, &data), hitCase.hit);
        if (!hitCase.hit) continue;
        // The hit carries the request it was made with, so kAllArtHitRequest has to come back as
        // such even where kAllHitRequest would find the same art.
        EXPECT_EQ(data.request, hitCase.request);
        EXPECT_EQ(data.type, hitCase.type);
        EXPECT_EQ(data.segment, hitCase.segment);
        EXPECT_EQ(idOf(data.art), hitCase.art);
        EXPECT_EQ(data.artType, kPathArt);
        EXPECT_NEAR(data.point.x, hitCase.found.x, 0.01);
        EXPECT_NEAR(data.point.y, hitCase.found.y, 0.01);
        // The curve's top shows where 0.5 comes from: with ends at height 0 and both handles at
        // 50, the height at 0.5 is 3/8 of 50 twice, 37.5. On the square's top the curve runs from
        // x = 100 to 0, so x = 25 is 3/4 of the way and the parameter 0.6736.
        EXPECT_NEAR(data.parameter, hitCase.parameter, 0.01);
    }
    artwork().select(curve, false);
    HitData data{};
    // The same point found a handle in the table above, so the selection is the one thing that has
    // changed.
    EXPECT_FALSE(test(kNone, {200.5f, 50}, 2, kAllHitRequest, &data)) << "an unselected path shows no handles";
}

TEST_F(HitTestTest, LockedAndHiddenArtIsHitOnlyWhenTheRequestTakesInEveryArt)
{
    for (int32_t attribute : {kArtLocked, kArtHidden}) {
        SCOPED_TRACE(attribute == kArtLocked ? "locked" : "hidden");
        // The cover lies over the square at (80, 80), so passing it by shows as a hit on the
        // square and not as a miss.
        art(cover).attributes |= attribute;
        HitData data{};
        ASSERT_TRUE(test(kNone, {80, 80}, 2, kAllHitRequest, &data));
        EXPECT_EQ(idOf(data.art), square) << "the art below";
        ASSERT_TRUE(test(kNone, {80, 80}, 2, kAllArtHitRequest, &data));
        EXPECT_EQ(idOf(data.art), cover);
        // Taken off again so that the second round tests hidden alone and not locked and hidden
        // together.
        art(cover).attributes &= ~attribute;
    }
}

TEST_F(HitTestTest, GivenArtIsTestedAloneWithWhatIsInsideIt)
{
    HitData data{};
    ASSERT_TRUE(test(square, {80, 80}, 2, kAllHitRequest, &data));
    // Over the whole artwork this point finds the cover, as the table of the first test shows.
    EXPECT_EQ(idOf(data.art), square) << "the art on top does not count";
    // The point is inside the square, but the square is not part of the art that was asked about.
    EXPECT_FALSE(test(curve, {30, 40}, 2, kAllHitRequest, &data));

    uint32_t group = artwork().newArt(layerArt, kGroupArt);
    uint32_t inside = artwork().newRectangle(group, RealRect{400, 100, 500, 0});
    fill(inside);
    ASSERT_TRUE(test(group, {450, 50}, 2, kAllHitRequest, &data));
    // The answer names the path inside the group and not the group that was handed in.
    EXPECT_EQ(idOf(data.art), inside);
}

TEST_F(HitTestTest, ACompoundPathIsFilledAsOneAndItsHolesAreNot)
{
    uint32_t compound = artwork().newArt(layerArt, kCompoundPathArt);
    // Both paths get the even-odd rule. A point in the inner rectangle is inside two outlines, an
    // even number, and so outside the fill; a point between the two is inside one.
    fill(artwork().newRectangle(compound, RealRect{400, 100, 500, 0}), true);
    fill(artwork().newRectangle(compound, RealRect{425, 75, 475, 25}), true);
    HitData data{};
    // At x = 410 the point is 10 from the outer side and 15 from the inner one, too far from both
    // for a curve to answer before the fill.
    ASSERT_TRUE(test(kNone, {410, 50}, 2, kAllHitRequest, &data));
    EXPECT_EQ(data.type, kFillHit);
    // A fill belongs to the compound path as a whole, so neither of the two inner paths is named.
    EXPECT_EQ(idOf(data.art), compound);
    EXPECT_EQ(data.artType, kCompoundPathArt);
    EXPECT_FALSE(test(kNone, {450, 50}, 2, kAllHitRequest, &data)) << "the hole";
    ASSERT_TRUE(test(kNone, {425.5f, 74.5f}, 2, kAllHitRequest, &data));
    EXPECT_EQ(data.type, kAnchorHit) << "an anchor of the inner path";
    // Anchors, unlike the fill, are reported on the path that owns them. The point is about 0.7
    // from the inner rectangle's corner (425, 75).
    EXPECT_NE(idOf(data.art), compound);
}

TEST_F(HitTestTest, ImagesAreHitWhereverTheyLie)
{
    // The matrix moves the content 400 to the right, so the image covers 400 to 450 across and 0
    // to 50 up. A test against the unmoved bounds would miss it.
    uint32_t image = qmhost::newPlacedArt(
        layerArt, qmhost::PlacedContent{"", kImagePlacedType, RealRect{0, 50, 50, 0}, RealMatrix{1, 0, 0, 1, 400, 0}});
    HitData data{};
    // About 1.4 from the image's corner (400, 50), within the tolerance: on a path this would be
    // an anchor hit.
    ASSERT_TRUE(test(kNone, {401, 49}, 2, kAllHitRequest, &data));
    EXPECT_EQ(data.type, kFillHit) << "an image has no anchors to hit";
    EXPECT_EQ(idOf(data.art), image);
    EXPECT_EQ(data.artType, kPlacedArt);
}

TEST_F(HitTestTest, ATextFrameTellsThePartThatWasHit)
{
    const AITextFrameHitSuite& parts = suite<AITextFrameHitSuite>(kAITextFrameHitSuite, kAITextFrameHitSuiteVersion);
    uint32_t area = artwork().newTextFrame(layerArt, kAreaTextFrame);
    // A new text frame is given its outline by hand here, as a closed rectangle, so that there are
    // anchors and an inside to aim at.
    art(area).segments = qmhost::rectangleSegments(RealRect{400, 100, 500, 0});
    art(area).closed = true;
    uint32_t onPath = artwork().newTextFrame(layerArt, kPathTextFrame);
    art(onPath).segments = qmhost::rectangleSegments(RealRect{600, 100, 700, 0});
    art(onPath).closed = true;
    // The area frame goes without a fill, since a hit inside it counts as its text. The path text
    // frame is filled so that a hit inside it comes from the path, which is not a text part.
    fill(onPath);
    struct PartCase {
        const char* what;
        RealPoint point;
        int16_t type;
        uint32_t art;
        int32_t part;
    };
    const PartCase cases[] = {
        {"the text of an area frame", {450, 50}, kFillHit, area, kTextFrameTextPart},
        {"an anchor of the area frame", {400.5f, 99.5f}, kAnchorHit, area, kTextFrameNoPart},
        {"inside the filled path of a path text frame", {650, 50}, kFillHit, onPath, kTextFrameNoPart},
    };
    for (const PartCase& partCase : cases) {
        SCOPED_TRACE(partCase.what);
        AIHitRef hit = nullptr;
        // The art is null, so the whole artwork is searched, and the two frames are kept apart by
        // their position alone.
        ASSERT_EQ(hits().HitTest(nullptr, &partCase.point, 2, kAllArtHitRequest, &hit), kNoErr);
        HitData data{};
        ASSERT_EQ(hits().GetHitData(hit, &data), kNoErr);
        EXPECT_EQ(data.type, partCase.type);
        EXPECT_EQ(idOf(data.art), partCase.art);
        EXPECT_EQ(data.artType, kTextFrameArt);
        int32_t part = -1;
        EXPECT_EQ(parts.GetPart(hit, &part), kNoErr);
        EXPECT_EQ(part, partCase.part);
    }

    AIHitRef onSquare = nullptr;
    RealPoint inside{30, 40};
    hits().HitTest(nullptr, &inside, 2, kAllHitRequest, &onSquare);
    int32_t part = -1;
    // A good hit on the wrong kind of art: the square is a path, so the reference is valid and
    // still has no part to tell.
    EXPECT_EQ(parts.GetPart(onSquare, &part), qmhost::kBadParameterHostErr) << "not a text frame";
    // A refused call leaves the caller's variable as it was.
    EXPECT_EQ(part, -1);
}

TEST_F(HitTestTest, TheLatestHitLivesUntilTheNextOneAndEveryOtherWhileItIsReferenced)
{
    RealPoint inside{30, 40};
    AIHitRef first = nullptr, second = nullptr;
    ASSERT_EQ(hits().HitTest(nullptr, &inside, 2, kAllHitRequest, &first), kNoErr);
    // Taken after the first hit test, so the one hit that the host holds as its latest is in this
    // count and in the one at the end, and the two can be compared.
    qmhost::HitReferenceCounts before = qmhost::hitReferenceCounts();
    // This has to come before the next hit test, which would otherwise drop the first hit.
    EXPECT_EQ(hits().AddRef(first), kNoErr);
    ASSERT_EQ(hits().HitTest(nullptr, &inside, 2, kAllHitRequest, &second), kNoErr);
    EXPECT_NE(first, second);
    HitData data{};
    EXPECT_EQ(hits().GetHitData(first, &data), kNoErr) << "kept by its reference";
    // Two hits live now: the first through its reference and the second as the latest.
    EXPECT_EQ(qmhost::hitReferenceCounts().liveHits, before.liveHits + 1);
    EXPECT_EQ(hits().Release(first), kNoErr);
    // The first hit is no longer the latest, so nothing holds it once its reference goes, and the
    // handle stops working at once.
    EXPECT_EQ(hits().GetHitData(first, &data), qmhost::kBadHandleErr) << "dropped with its last reference";
    EXPECT_FALSE(hits().IsHit(first));
    // No AddRef was made on the second hit, so there is nothing to give back. The refusal does not
    // count as a release either, as the total of one below shows.
    EXPECT_EQ(hits().Release(second), qmhost::kNotCountedErr) << "the host's own hold is not the caller's";

    AIHitRef third = nullptr;
    ASSERT_EQ(hits().HitTest(nullptr, &inside, 2, kAllHitRequest, &third), kNoErr);
    EXPECT_EQ(hits().GetHitData(second, &data), qmhost::kBadHandleErr) << "dropped at the next hit test";
    qmhost::HitReferenceCounts after = qmhost::hitReferenceCounts();
    EXPECT_EQ(after.addReferences - before.addReferences, 1);
    EXPECT_EQ(after.releases - before.releases, 1);
    // The third hit has taken the place of the first as the single one alive.
    EXPECT_EQ(after.liveHits, before.liveHits);
}

TEST_F(HitTestTest, RequestsTheHostDoesNotKnowAndArtThatIsGoneAreRefused)
{
    RealPoint inside{30, 40};
    uint32_t gone = artwork().newRectangle(layerArt, RealRect{0, 1, 1, 0});
    // Making the art and disposing of it gives an id that was once real, not one that was never
    // handed out.
    artwork().dispose(gone);
    struct RefusalCase {
        const char* what;
        uint32_t art;
        const RealPoint* point;
        int32_t request;
        ASErr error;
    };
    // The row with request 4 has to stay first, because the check after the loop looks for it at
    // that place in the call list.
    const RefusalCase cases[] = {
        {"request 4", kNone, &inside, 4, qmhost::kBadParameterHostErr},
        {"request 0", kNone, &inside, 0, qmhost::kBadParameterHostErr},
        {"no point", kNone, nullptr, kAllHitRequest, qmhost::kBadParameterHostErr},
        {"art that is gone", gone, &inside, kAllHitRequest, qmhost::kBadHandleErr},
    };
    for (const RefusalCase& refusal : cases) {
        SCOPED_TRACE(refusal.what);
        AIHitRef hit = nullptr;
        EXPECT_EQ(hits().HitTest(handle(refusal.art), refusal.point, 2, refusal.request, &hit), refusal.error);
        // A refusal hands out no reference, not even one that reads as a miss.
        EXPECT_EQ(hit, nullptr);
    }
    std::vector<qmhost::HitTestCall> calls = qmhost::hitTestCalls();
    ASSERT_GE(calls.size(), std::size(cases));
    // Refused calls are recorded as well. The loop made one call for each row, so counting back by
    // the number of rows from the end lands on the first row.
    EXPECT_EQ(calls[calls.size() - std::size(cases)].request, 4) << "the request as the host received it";
}

TEST_F(HitTestTest, PointsAreCloseWithinTheToleranceInEveryDirection)
{
    const AIRealMathSuite& math = suite<AIRealMathSuite>(kAIRealMathSuite, kAIRealMathSuiteVersion);
    const RealPoint centre{50, 50};
    struct CloseCase {
        RealPoint point;
        bool close;
    };
    // The fourth point tells a distance from a check on each axis: it is 1.5 away in x and in y,
    // both under 2, but about 2.12 away in a straight line, so it is not close.
    const CloseCase cases[] = {
        {{51.9f, 50}, true}, {{52.1f, 50}, false}, {{50, 48.1f}, true}, {{51.5f, 51.5f}, false}, {{50, 50}, true},
    };
    for (const CloseCase& closeCase : cases) {
        SCOPED_TRACE(testing::Message() << closeCase.point.x << ", " << closeCase.point.y);
        EXPECT_EQ(math.RealPointClose(&centre, &closeCase.point, 2) != 0, closeCase.close);
    }
    EXPECT_FALSE(math.RealPointClose(&centre, nullptr, 2)) << "no point is close";
    EXPECT_FALSE(math.RealPointClose(nullptr, &centre, 2)) << "no point is close";
}

}  // namespace
