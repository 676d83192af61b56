// The two suite tables and the rules by which they are acquired and released.
#include <set>
#include <string>

#include "sdk/SuiteNames.h"
#include "tests/support/UnitFixture.h"

namespace {

using SuiteTablesTest = UnitFixture;

constexpr ASErr kInjected = fourCharCode("TEST");

int tableSize(const SuiteList& list)
{
    int size = 0;
    while (list.entries[size].name) ++size;
    return size;
}

TEST_F(SuiteTablesTest, TheTablesHoldEverySuiteOnceInTheirOrder)
{
    EXPECT_EQ(tableSize(startupSuites), 30);
    EXPECT_EQ(tableSize(postStartupSuites), 136);
    EXPECT_STREQ(startupSuites.entries[0].name, "ADM Basic Suite") << "first, so that later failures can be shown";
    EXPECT_STREQ(postStartupSuites.entries[135].name, "AI Crop Area Suite");
    std::set<std::string> names;
    for (const SuiteList* list : {&startupSuites, &postStartupSuites})
        for (const SuiteEntry* entry = list->entries; entry->name; ++entry)
            EXPECT_TRUE(names.insert(entry->name).second) << entry->name << " stands twice";
}

TEST_F(SuiteTablesTest, BothTablesAreGrantedByTheHostAndGivenBackWhole)
{
    ASSERT_EQ(plugin->acquireSuites(startupSuites), kNoErr);
    ASSERT_EQ(plugin->acquireSuites(postStartupSuites), kNoErr);
    EXPECT_EQ(host().totalHeld(), 166);
    EXPECT_NE(sAICropArea, nullptr);

    EXPECT_EQ(plugin->releaseSuites(startupSuites), kNoErr);
    EXPECT_EQ(plugin->releaseSuites(postStartupSuites), kNoErr);
    EXPECT_EQ(host().totalHeld(), 0);
    for (const SuiteList* list : {&startupSuites, &postStartupSuites})
        for (const SuiteEntry* entry = list->entries; entry->name; ++entry)
            EXPECT_EQ(*entry->suitePointer, nullptr) << entry->name;
}

TEST_F(SuiteTablesTest, AcquiringATableTwiceAcquiresNothingTheSecondTime)
{
    ASSERT_EQ(plugin->acquireSuites(startupSuites), kNoErr);
    size_t acquisitions = host().acquisitions().size();
    EXPECT_EQ(plugin->acquireSuites(startupSuites), kNoErr);
    EXPECT_EQ(host().acquisitions().size(), acquisitions);
}

TEST_F(SuiteTablesTest, AFailedAcquisitionStillCountsAsAcquiredSoThatReleaseRuns)
{
    host().failAcquisition(2, kInjected);
    EXPECT_EQ(plugin->acquireSuites(postStartupSuites), kInjected);
    EXPECT_NE(sAIAnnotator, nullptr);
    EXPECT_EQ(sAIArray, nullptr);
    EXPECT_EQ(sAIArtStyle, nullptr);
    EXPECT_TRUE(postStartupSuites.acquired);
    EXPECT_EQ(host().alerts().size(), 0u) << "the dialog manager's basic suite is not held yet";

    EXPECT_EQ(plugin->releaseSuites(postStartupSuites), kNoErr);
    EXPECT_EQ(sAIAnnotator, nullptr);
    EXPECT_EQ(host().totalHeld(), 0);
    EXPECT_EQ(plugin->releaseSuites(postStartupSuites), kNoErr) << "a released table releases nothing more";
}

TEST_F(SuiteTablesTest, AnEntryWithoutAPointerSlotIsSkipped)
{
    const SuiteEntry skipped = {"AI Art Suite", 14, nullptr};
    EXPECT_EQ(plugin->acquireSuite(skipped), kNoErr);
    EXPECT_EQ(plugin->releaseSuite(skipped), kNoErr);
    EXPECT_TRUE(host().acquisitions().empty());
}

TEST_F(SuiteTablesTest, TheErrorAlertAcquiresTheOlderDialogSuiteForOneCallWhenNoTableIsHeld)
{
    plugin->showErrorAlert("Something failed: %s %d");
    std::vector<qmhost::Alert> alerts = host().alerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].kind, qmhost::Alert::kError);
    EXPECT_EQ(alerts[0].text, "Something failed: %s %d");
    EXPECT_EQ(host().acquisitions(), (std::vector<std::pair<std::string, int32_t>>{{"ADM Basic Suite", 2}}));
    EXPECT_EQ(host().heldCount("ADM Basic Suite"), 0) << "given back after the call";
    EXPECT_EQ(sADMBasic, nullptr);
}

TEST_F(SuiteTablesTest, TheErrorAlertUsesTheHeldDialogSuiteAndCutsLongTexts)
{
    ASSERT_EQ(plugin->acquireSuites(startupSuites), kNoErr);
    size_t acquisitions = host().acquisitions().size();
    plugin->showErrorAlert(std::string(2000, 'x').c_str());
    EXPECT_EQ(host().acquisitions().size(), acquisitions);
    ASSERT_EQ(host().alerts().size(), 1u);
    EXPECT_EQ(host().alerts()[0].text, std::string(1023, 'x'));
    EXPECT_NE(sADMBasic, nullptr);
}

TEST_F(SuiteTablesTest, WithoutTheDialogSuiteTheAlertIsNotShown)
{
    host().failAcquisition(1, kInjected);
    plugin->showErrorAlert("unseen");
    EXPECT_TRUE(host().alerts().empty());
    EXPECT_EQ(sADMBasic, nullptr);
}

}  // namespace
