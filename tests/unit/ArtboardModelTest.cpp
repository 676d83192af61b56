// The stand-in host's artboards through the crop area suite: a new document's page, the records the
// host hands out and takes back, positions it refuses, the limit of a document, and the active
// artboard as others are deleted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/ArtboardModel.h"
#include "host/ArtworkModel.h"
#include "host/Host.h"
#include "host/HostErrors.h"
#include "sdk/AIDocument.h"

namespace {

using qmhost::artwork;

// The tests call through the function table the host hands out by name and version, not through
// the model's own functions.
const AICropAreaSuite& artboards()
{
    return *static_cast<const AICropAreaSuite*>(
        qmhost::Host::instance().findSuite(kAICropAreaSuite, kAICropAreaSuiteVersion));
}

// Sides come in the order left, top, right, bottom, with y upwards, so a page has its top above
// its bottom in value. Fields not set here keep what the record's default construction gives them.
ArtboardRecord artboard(float left, float top, float right, float bottom, int32_t showCenter = 0)
{
    ArtboardRecord record;
    record.bounds = {left, top, right, bottom};
    record.showCenter = showCenter;
    return record;
}

// Artboards told apart by their left edge.
std::vector<float> leftEdges(uint32_t document)
{
    std::vector<float> edges;
    for (const ArtboardRecord& record : qmhost::artboardsOf(document)) edges.push_back(record.bounds.left);
    return edges;
}

// Counts the current document's artboards, since the suite takes no document. Starting from -1
// keeps a failed call from looking like an empty list.
int32_t count()
{
    int32_t counted = -1;
    EXPECT_EQ(artboards().GetCount(&counted), kNoErr);
    return counted;
}

class ArtboardModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A new document becomes the current one, which is the one the suite's functions act on,
        // so tests need not activate it.
        document = artwork().newDocument("A");
        // A, B and C, 100 points apart.
        ASSERT_TRUE(qmhost::setArtboards(document, {artboard(0, 50, 50, 0), artboard(100, 50, 150, 0),
                                                    artboard(200, 50, 250, 0)}));
    }

    uint32_t document = 0;
};

TEST(ArtboardPageTest, ANewDocumentHasOneArtboardItsPageWithTheHostsDefaults)
{
    const uint32_t document = artwork().newDocument("A");
    EXPECT_EQ(count(), 1);
    const ArtboardRecord* page = nullptr;
    ASSERT_EQ(artboards().Get(0, &page), kNoErr);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->bounds.left, 0);
    EXPECT_EQ(page->bounds.top, 792);
    EXPECT_EQ(page->bounds.right, 612);
    EXPECT_EQ(page->bounds.bottom, 0);
    EXPECT_EQ(page->pixelAspectRatio, 1);
    // One sum covers the three flags: with values of 0 or 1 it is zero just when none is set.
    EXPECT_EQ(page->showCenter + page->showCrossHairs + page->showSafeAreas, 0);
    int32_t active = -1;
    ASSERT_EQ(artboards().GetActive(&active), kNoErr);
    EXPECT_EQ(active, 0);
    EXPECT_EQ(qmhost::artboardsOf(document).size(), 1u);
}

TEST(ArtboardPageTest, WithoutACurrentDocumentThereAreNoArtboards)
{
    // The -1 is there to show that a refused GetCount leaves its output alone.
    int32_t counted = -1;
    EXPECT_EQ(artboards().GetCount(&counted), qmhost::kNoDocumentErr);
    EXPECT_EQ(counted, -1);
    // The record itself is valid, so the missing document is what Add refuses.
    const ArtboardRecord record = artboard(0, 1, 1, 0);
    EXPECT_EQ(artboards().Add(&record, nullptr), qmhost::kNoDocumentErr);
}

TEST_F(ArtboardModelTest, AddAppendsACopyAndSaysWhereItLanded)
{
    ArtboardRecord record = artboard(300, 50, 350, 0, 1);
    record.pixelAspectRatio = 2;
    record.showSafeAreas = 1;
    int32_t index = -1;
    ASSERT_EQ(artboards().Add(&record, &index), kNoErr);
    // Positions count from 0, so after A, B and C the new artboard lands at 3.
    EXPECT_EQ(index, 3);
    // Changed after the call, to tell a stored copy from a kept pointer.
    record.bounds.left = -1;
    const ArtboardRecord* stored = nullptr;
    ASSERT_EQ(artboards().Get(3, &stored), kNoErr);
    EXPECT_EQ(stored->bounds.left, 300) << "the host keeps a copy, not the caller's record";
    EXPECT_EQ(stored->pixelAspectRatio, 2);
    EXPECT_EQ(stored->showCenter, 1);
    EXPECT_EQ(stored->showCrossHairs, 0);
    EXPECT_EQ(stored->showSafeAreas, 1);
}

TEST_F(ArtboardModelTest, GetHandsOutTheHostsOwnRecordWhichStaysPutAsArtboardsComeAndGo)
{
    const ArtboardRecord* b = nullptr;
    ASSERT_EQ(artboards().Get(1, &b), kNoErr);
    const ArtboardRecord* again = nullptr;
    ASSERT_EQ(artboards().Get(1, &again), kNoErr);
    EXPECT_EQ(again, b);
    const ArtboardRecord more = artboard(900, 50, 950, 0);
    // A hundred additions make the list grow well past its first size; records held by value in a
    // growing array would be moved and leave `b` dangling.
    for (int added = 0; added < 100; ++added) ASSERT_EQ(artboards().Add(&more, nullptr), kNoErr);
    int32_t left = 0;
    ASSERT_EQ(artboards().Delete(0, &left), kNoErr);
    // Three at first, plus 100, less the one deleted.
    EXPECT_EQ(left, 102);
    EXPECT_EQ(b->bounds.left, 100) << "B's record, read in place";
    const ArtboardRecord* moved = nullptr;
    ASSERT_EQ(artboards().Get(0, &moved), kNoErr);
    EXPECT_EQ(moved, b) << "B is first now, in the same record";
    const ArtboardRecord changed = artboard(-100, 50, -50, 0);
    // Update writes into the existing record instead of replacing it, so the pointer taken at the
    // start sees the new value.
    ASSERT_EQ(artboards().Update(0, &changed), kNoErr);
    EXPECT_EQ(b->bounds.left, -100);
}

TEST_F(ArtboardModelTest, TheHostsOwnRecordsCanBeHandedBackToAddAndUpdate)
{
    // Shifting the list up by one as an insertion at the front does: each record is handed back
    // while the host changes its artboards.
    const ArtboardRecord* last = nullptr;
    ASSERT_EQ(artboards().Get(2, &last), kNoErr);
    // The last record is doubled first to make room: A, B, C becomes A, B, C, C.
    ASSERT_EQ(artboards().Add(last, nullptr), kNoErr);
    // Runs from the back, so each record is copied on before it is overwritten: A, B, B, C and
    // then A, A, B, C. Running from the front would spread A over B before B had moved.
    for (int32_t position = 1; position >= 0; --position) {
        const ArtboardRecord* record = nullptr;
        ASSERT_EQ(artboards().Get(position, &record), kNoErr);
        ASSERT_EQ(artboards().Update(position + 1, record), kNoErr);
    }
    const ArtboardRecord* first = nullptr;
    ASSERT_EQ(artboards().Get(0, &first), kNoErr);
    ASSERT_EQ(artboards().Update(0, first), kNoErr) << "a record written over itself";
    EXPECT_EQ(leftEdges(document), (std::vector<float>{0, 0, 100, 200}));
    // Many copies of the last record, the host's own each time, as the list grows.
    for (int added = 0; added < 64; ++added) {
        // The pointer is fetched anew each time and refers into the very list that Add extends, so
        // the host must still be able to read it while the list grows. Four artboards and 64 more
        // make 68.
        ASSERT_EQ(artboards().Get(count() - 1, &last), kNoErr);
        ASSERT_EQ(artboards().Add(last, nullptr), kNoErr);
    }
    EXPECT_EQ(count(), 68);
    EXPECT_EQ(qmhost::artboardsOf(document).back().bounds.left, 200);
}

TEST_F(ArtboardModelTest, PositionsOutsideTheListAreRefusedAndNothingChanges)
{
    const ArtboardRecord record = artboard(500, 50, 550, 0);
    // Points at a record of the test's own, so a refused Get that wrote anything, even null, would
    // show.
    const ArtboardRecord* untouched = &record;
    int32_t left = -1;
    // The calls run in order while this table is built, and their results are compared afterwards.
    // With three artboards the valid positions are 0 to 2, so -1 and 3 are the nearest ones
    // outside.
    const struct {
        const char* what;
        ASErr error;
    } cases[] = {
        {"get before the first", artboards().Get(-1, &untouched)},
        {"get at the count", artboards().Get(3, &untouched)},
        {"update at the count", artboards().Update(3, &record)},
        {"update before the first", artboards().Update(-1, &record)},
        {"update without a record", artboards().Update(0, nullptr)},
        {"add without a record", artboards().Add(nullptr, nullptr)},
        {"delete at the count", artboards().Delete(3, &left)},
        {"delete before the first", artboards().Delete(-1, &left)},
        {"activate at the count", artboards().SetActive(3)},
        {"activate before the first", artboards().SetActive(-1)},
    };
    for (const auto& refused : cases) EXPECT_EQ(refused.error, qmhost::kBadParameterHostErr) << refused.what;
    EXPECT_EQ(untouched, &record);
    EXPECT_EQ(left, -1);
    EXPECT_EQ(leftEdges(document), (std::vector<float>{0, 100, 200}));
}

TEST_F(ArtboardModelTest, DeleteClosesTheGapButTheLastArtboardStays)
{
    int32_t left = -1;
    ASSERT_EQ(artboards().Delete(1, &left), kNoErr);
    EXPECT_EQ(left, 2);
    EXPECT_EQ(leftEdges(document), (std::vector<float>{0, 200}));
    // C has moved from 2 to 1, so the same position is deleted again, this time without asking for
    // the count left. Only A remains, and deleting it is refused.
    ASSERT_EQ(artboards().Delete(1, nullptr), kNoErr);
    EXPECT_EQ(artboards().Delete(0, &left), qmhost::kBadParameterHostErr);
    EXPECT_EQ(leftEdges(document), (std::vector<float>{0}));
}

TEST_F(ArtboardModelTest, TheActiveArtboardStaysActiveAsOthersAreDeleted)
{
    // The active position drops by one when an earlier artboard goes, as in 2 to 1 after deleting
    // 0, or when the active one was last. Otherwise the number stays, even if it then names the
    // next artboard.
    const struct {
        const char* what;
        int32_t active, deleted, activeAfter;
    } cases[] = {
        {"one before it", 2, 0, 1},
        {"one after it", 0, 1, 0},
        {"itself: the next takes its place", 1, 1, 1},
        {"itself, the last: the one before", 2, 2, 1},
    };
    for (const auto& deletion : cases) {
        SCOPED_TRACE(deletion.what);
        // Each case deletes an artboard, so the list of three is set afresh and the active one
        // chosen after that.
        ASSERT_TRUE(qmhost::setArtboards(document, {artboard(0, 1, 1, 0), artboard(1, 1, 2, 0), artboard(2, 1, 3, 0)}));
        ASSERT_EQ(artboards().SetActive(deletion.active), kNoErr);
        ASSERT_EQ(artboards().Delete(deletion.deleted, nullptr), kNoErr);
        int32_t active = -1;
        ASSERT_EQ(artboards().GetActive(&active), kNoErr);
        EXPECT_EQ(active, deletion.activeAfter);
    }
}

TEST_F(ArtboardModelTest, ADocumentHoldsAThousandArtboardsAndNoMore)
{
    // Artboards without any area are accepted, so one blank record can fill the document. A failed
    // Add ends the test and so keeps the loop from running forever.
    const ArtboardRecord blank = artboard(0, 0, 0, 0);
    while (count() < qmhost::kMaxArtboards) ASSERT_EQ(artboards().Add(&blank, nullptr), kNoErr);
    int32_t index = -1;
    EXPECT_EQ(artboards().Add(&blank, &index), qmhost::kBadParameterHostErr);
    EXPECT_EQ(index, -1);
    // The number is written out so that a change to kMaxArtboards shows up here.
    EXPECT_EQ(count(), 1000);
    ASSERT_EQ(artboards().Delete(999, nullptr), kNoErr);
    EXPECT_EQ(artboards().Add(&blank, &index), kNoErr) << "room again";
    EXPECT_EQ(index, 999);
}

TEST_F(ArtboardModelTest, EachDocumentHasItsOwnArtboards)
{
    const uint32_t other = artwork().newDocument("B");
    EXPECT_EQ(count(), 1) << "the new current document's page";
    ASSERT_TRUE(artwork().activate(document));
    EXPECT_EQ(count(), 3);
    EXPECT_EQ(qmhost::artboardsOf(other).size(), 1u);
    artwork().closeDocument(other);
    // For a closed document the answer is an empty list, so its artboards do not outlive it.
    EXPECT_TRUE(qmhost::artboardsOf(other).empty());
}

}  // namespace
