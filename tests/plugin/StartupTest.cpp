// Start-up: its steps in order, and what each failure leaves behind.
#include <filesystem>

#include "sdk/ADMSuites.h"
#include "sdk/AISuites.h"
#include "sdk/SPSuites.h"
#include "sdk/SuiteNames.h"
#include "tests/support/PluginFixture.h"

namespace {

using StartupTest = PluginFixture;

// The error the tests make the host answer. It differs from kCantHappenErr, so a host error passed
// on unchanged can be told apart from one that start-up replaces with its own.
constexpr ASErr kInjected = fourCharCode("TEST");

// Expands QM_STARTUP_SUITES into name and version pairs in the order the macro lists them,
// dropping the id. Expectations built on it follow the table when a suite is added, but the tests
// that use fixed positions (1, 3 and 5) do not.
std::vector<std::pair<std::string, int32_t>> startupTable()
{
    std::vector<std::pair<std::string, int32_t>> table;
#define QM_LIST_SUITE(id, name, version) table.push_back({name, version});
    QM_STARTUP_SUITES(QM_LIST_SUITE)
#undef QM_LIST_SUITE
    return table;
}

// The host calls start-up makes, in order, leaving out the basic suite's own.
std::vector<std::string> startupCalls(const qmhost::Host& host)
{
    std::vector<std::string> calls;
    for (const qmhost::CallRecord& call : host.calls())
        if (call.suite != "SP Basic Suite") calls.push_back(call.function);
    return calls;
}

TEST_F(StartupTest, AcquiresRegistersFindsItsFolderLogsAndNamesItselfInOrder)
{
    ASSERT_EQ(resultText(host().startup()), resultText(kNoErr));

    // Compares names, versions, order and number at once, so a suite acquired twice or out of turn
    // also fails here.
    EXPECT_EQ(host().acquisitions(), startupTable());
    for (const auto& suite : startupTable()) EXPECT_EQ(host().heldCount(suite.first), 1) << suite.first;
    std::vector<std::string> expectedCalls = {"AcquirePlugin"};
    // The call records compared here hold function names only, so eight equal entries stand for
    // the eight registrations; which notifier each one registers is checked against the table
    // below.
    expectedCalls.insert(expectedCalls.end(), 8, "AddNotifier");
    expectedCalls.push_back("GetPluginFileSpecification");
    expectedCalls.push_back("SetPluginName");
    EXPECT_EQ(startupCalls(host()), expectedCalls);

    const std::pair<const char*, const char*> expectedNotifiers[] = {
        {"Quillmorph Started", "AI Application Started Notifier"},
        {"Quillmorph Selection Changed", "AI Art Selection Changed Notifier"},
        {"Quillmorph Document Closed", "AI Document Closed Notifier"},
        {"Quillmorph After Undo", "AI Command Notifier: After Undo"},
        {"Quillmorph After Redo", "AI Command Notifier: After Redo"},
        {"Quillmorph Before Revert", "AI Command Notifier: Before Revert To Saved"},
        {"Quillmorph After Revert", "AI Command Notifier: After Revert To Saved"},
        {"Quillmorph Before Clear", "AI Command Notifier: Before Clear"},
    };
    std::vector<qmhost::RegisteredNotifier> notifiers = host().notifiers();
    // Fatal on purpose: the loop indexes expectedNotifiers by position, and a ninth registration
    // would read past its eight entries.
    ASSERT_EQ(notifiers.size(), 8u);
    for (size_t i = 0; i < notifiers.size(); ++i) {
        EXPECT_EQ(notifiers[i].name, expectedNotifiers[i].first);
        EXPECT_EQ(notifiers[i].type, expectedNotifiers[i].second);
    }
    // The one reference belongs to the single AcquirePlugin call expected above, and that list has
    // no matching release, so it must outlive start-up.
    EXPECT_EQ(host().heldAccessRefs(), 1);
    EXPECT_EQ(host().pluginName(), "Quillmorph");
    EXPECT_EQ(logLines().front(), "Starting Quillmorph with plugin path: " + pluginFolder());
    EXPECT_TRUE(host().alerts().empty());
}

TEST_F(StartupTest, AFailingAcquisitionKeepsWhatWasTakenAndReleaseGivesBackExactlyThat)
{
    // The 1-based position in the start-up table; the dialog manager's basic suite is held by then.
    constexpr int kFailingEntry = 5;
    host().failAcquisition(kFailingEntry, kInjected);
    EXPECT_EQ(resultText(host().startup()), resultText(kInjected));

    std::vector<std::pair<std::string, int32_t>> table = startupTable();
    // The loop index is 0-based and kFailingEntry 1-based, hence i + 1. With 5, indexes 0 to 3
    // give 1 to 4 and must be held once; index 4 gives 5, the failing entry, and it and all later
    // ones must not be held.
    for (size_t i = 0; i < table.size(); ++i)
        EXPECT_EQ(host().heldCount(table[i].first), i + 1 < size_t(kFailingEntry) ? 1 : 0) << table[i].first;
    std::vector<qmhost::Alert> alerts = host().alerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].kind, qmhost::Alert::kMessage);
    // This text ties the test to the table: the fifth entry has to be version 3 of this suite.
    // Moving entries among the first five means changing kFailingEntry or this line.
    EXPECT_EQ(alerts[0].text, "Error: " + std::to_string(kInjected) + ", suite: SP Files Suite, version: 3!");
    EXPECT_EQ(host().callCount(kAINotifierSuite, "AddNotifier"), 0) << "start-up stopped at the failure";

    EXPECT_EQ(resultText(host().unload()), resultText(kNoErr));
    // Four suites were taken, so exactly four releases are expected: the entry that failed and
    // those after it must not be released, since they were never held.
    EXPECT_EQ(host().callCount("SP Basic Suite", "ReleaseSuite"), kFailingEntry - 1);
    EXPECT_EQ(host().totalHeld(), 0);
}

TEST_F(StartupTest, AFailureToAcquireTheDialogManagersBasicSuiteShowsNothing)
{
    // Entry 1 is the suite that has to be held before an alert can be shown. The same error at
    // entry 5 does raise one, so here the returned code is the only report.
    host().failAcquisition(1, kInjected);
    EXPECT_EQ(resultText(host().startup()), resultText(kInjected));
    EXPECT_TRUE(host().alerts().empty());
    EXPECT_EQ(host().totalHeld(), 0);
}

TEST_F(StartupTest, AFailingReleaseStopsTheReleaseAndLeavesTheRestHeld)
{
    ASSERT_EQ(resultText(host().startup()), resultText(kNoErr));
    // Counts releases from 1, and releases run in table order: entries 0 and 1 are given back, the
    // third release fails, and the entries after it are not tried.
    host().failRelease(3, kInjected);
    EXPECT_EQ(resultText(host().unload()), resultText(kNoErr)) << "unload ignores release errors";
    std::vector<std::pair<std::string, int32_t>> table = startupTable();
    EXPECT_EQ(host().heldCount(table[0].first), 0);
    EXPECT_EQ(host().heldCount(table[1].first), 0);
    EXPECT_EQ(host().heldCount(table[2].first), 1) << "the failed release is still held by the host";
    // Only two suites went back, so the failed one and everything behind it remain; a table of ten
    // entries, for instance, would leave eight held.
    EXPECT_EQ(host().totalHeld(), static_cast<int>(table.size()) - 2);
}

// One case: the host call that is made to fail with kInjected, and the answer start-up must give
// for it.
struct StepFailure {
    const char* suite;
    const char* function;
    // Not always the injected error: a failing folder lookup is answered with kCantHappenErr,
    // while the other two steps pass the host's error on.
    ASErr expected;
};

TEST_F(StartupTest, AFailingStepEndsStartUpWithItsAnswer)
{
    // Unloading between cases deletes the plug-in object and gives back its suites.
    const StepFailure failures[] = {
        {kAINotifierSuite, "AddNotifier", kInjected},
        {kSPPluginsSuite, "GetPluginFileSpecification", kCantHappenErr},
        {kSPPluginsSuite, "SetPluginName", kInjected},
    };
    for (const StepFailure& failure : failures) {
        SCOPED_TRACE(failure.function);
        host().clearInjectedErrors();
        host().injectError(failure.suite, failure.function, kInjected);
        // The host's count carries on from case to case, so the check below uses the difference
        // from this starting value.
        int notifierCallsBefore = host().callCount(kAINotifierSuite, "AddNotifier");
        EXPECT_EQ(resultText(host().startup()), resultText(failure.expected));
        // Compared as a std::string because == on two const char pointers would compare addresses.
        // Only this case expects a single registration; the later ones fail after the
        // registrations are done.
        if (std::string(failure.function) == "AddNotifier") {
            EXPECT_EQ(host().callCount(kAINotifierSuite, "AddNotifier") - notifierCallsBefore, 1)
                << "the first failing registration ends start-up";
        }
        // Cleared before unloading so that the injected error can only have affected start-up. The
        // unload is asserted fatally because the next case has to start from an unloaded plug-in.
        host().clearInjectedErrors();
        ASSERT_EQ(resultText(host().unload()), resultText(kNoErr));
    }
}

class LongFolderStartupTest : public PluginFixture {
protected:
    void SetUp() override
    {
        // Rebuild the layout inside a folder whose path does not fit the host's file record.
        PluginFixture::SetUp();
        // Splits the length over two folder names, since common file systems limit a single name
        // to 255 bytes. The two names and their separators add 302 characters to the folder's
        // path.
        loadFrom(folder + "/" + std::string(150, 'd') + "/" + std::string(150, 'e'), layout());
        // Guards the premise: if the path did fit, the test would exercise ordinary start-up. A
        // fatal failure in SetUp also keeps the test body from running.
        ASSERT_GE(pluginPath.size(), kPlatformFileSpecSize);
    }
};

TEST_F(LongFolderStartupTest, APluginPathTheFileRecordCannotHoldAnswersCant)
{
    EXPECT_EQ(resultText(host().startup()), resultText(kCantHappenErr));
    // Naming the plug-in comes after the folder lookup, so no call to it shows that start-up ended
    // at the lookup.
    EXPECT_EQ(host().callCount(kSPPluginsSuite, "SetPluginName"), 0);
}

}  // namespace
