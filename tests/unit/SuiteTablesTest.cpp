// The two suite tables and the rules by which they are acquired and released; the host's tables
// of the suites sdk/ declares, filled slot by slot with functions of the members' own types.
#include <map>
#include <set>
#include <string>
#include <type_traits>

#include "host/NotImplemented.h"
#include "sdk/ADMDrawer.h"
#include "sdk/ADMIcon.h"
#include "sdk/ADMImage.h"
#include "sdk/ADMSuites.h"
#include "sdk/ADMWinHost.h"
#include "sdk/AIColor.h"
#include "sdk/AIPathStyle.h"
#include "sdk/AISuites.h"
#include "sdk/ATESuites.h"
#include "sdk/HostFilePath.h"
#include "sdk/HostUnicodeString.h"
#include "sdk/SPBasic.h"
#include "sdk/SPSuites.h"
#include "sdk/SuiteNames.h"
#include "tests/support/UnitFixture.h"

namespace {

using SuiteTablesTest = UnitFixture;

// The error the tests inject; getting this same value back shows that the acquisition passes the
// host's error on and does not replace it.
constexpr ASErr kInjected = fourCharCode("TEST");

// SuiteNames.h names every suite of the two lists; sdk/ declares the members of those the plug-in
// calls, and this file includes every header of sdk/ that declares a suite.
template <class Suite, class = void>
struct Declared : std::false_type {};
// Chosen when sizeof(Suite) is well formed, that is, when the type is complete. For a suite that
// is only forward declared the substitution fails quietly and the primary template answers false.
// The answer is fixed where the template is first instantiated, so the suite headers have to be
// included above this point.
template <class Suite>
struct Declared<Suite, std::void_t<decltype(sizeof(Suite))>> : std::true_type {};

using Slot = void (*)();

// What the sdk/ type says of a suite: name and version are the key to look it up by among the
// host's grants, and size is that of the struct in bytes, from which the number of its slots
// follows.
struct DeclaredSuite {
    const char* name;
    int32_t version;
    size_t size;
};

// The branch is discarded at compile time for an incomplete type, so a suite known only by its
// name compiles here and adds nothing.
template <class Suite>
void addIfDeclared(std::vector<DeclaredSuite>* declared, const char* name, int32_t version)
{
    if constexpr (Declared<Suite>::value) {
        // The tests walk a table as an array of Slot, which needs its size to be a whole number of
        // pointers.
        static_assert(sizeof(Suite) % sizeof(Slot) == 0, "a suite holds function pointers only");
        declared->push_back({name, version, sizeof(Suite)});
    }
}

std::vector<DeclaredSuite> declaredSuites()
{
    std::vector<DeclaredSuite> declared;
// Turns each entry of the suite lists into one call, pasting Suite onto the id to name the type:
// an id AIArt becomes AIArtSuite. The basic dialog suite is added by hand below, at the version
// the error alert uses.
#define QM_DECLARED_SUITE(id, name, version) addIfDeclared<id##Suite>(&declared, name, version);
    QM_STARTUP_SUITES(QM_DECLARED_SUITE)
    QM_POSTSTARTUP_SUITES(QM_DECLARED_SUITE)
#undef QM_DECLARED_SUITE
    addIfDeclared<ADMBasicSuite>(&declared, kADMBasicSuite, kADMBasicSuiteAlertVersion);
    return declared;
}

// A table ends with an entry whose name is null; that entry is not counted, and without it the
// loop would run past the array.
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
    // One set serves both tables, so a name that stands once in each of them is caught too:
    // insert() answers false for a name already there.
    std::set<std::string> names;
    for (const SuiteList* list : {&startupSuites, &postStartupSuites})
        for (const SuiteEntry* entry = list->entries; entry->name; ++entry)
            EXPECT_TRUE(names.insert(entry->name).second) << entry->name << " stands twice";
}

TEST_F(SuiteTablesTest, BothTablesAreGrantedByTheHostAndGivenBackWhole)
{
    ASSERT_EQ(plugin->acquireSuites(startupSuites), kNoErr);
    ASSERT_EQ(plugin->acquireSuites(postStartupSuites), kNoErr);
    // 30 startup suites and 136 later ones, each held once.
    EXPECT_EQ(host().totalHeld(), 166);
    EXPECT_NE(sAICropArea, nullptr);

    EXPECT_EQ(plugin->releaseSuites(startupSuites), kNoErr);
    EXPECT_EQ(plugin->releaseSuites(postStartupSuites), kNoErr);
    EXPECT_EQ(host().totalHeld(), 0);
    // A pointer that stayed set after the release would still lead to a suite that has been given
    // back.
    for (const SuiteList* list : {&startupSuites, &postStartupSuites})
        for (const SuiteEntry* entry = list->entries; entry->name; ++entry)
            EXPECT_EQ(*entry->suitePointer, nullptr) << entry->name;
}

TEST_F(SuiteTablesTest, AcquiringATableTwiceAcquiresNothingTheSecondTime)
{
    ASSERT_EQ(plugin->acquireSuites(startupSuites), kNoErr);
    // Counted after the first call, so that any request the second one makes to the host shows as
    // a difference.
    size_t acquisitions = host().acquisitions().size();
    EXPECT_EQ(plugin->acquireSuites(startupSuites), kNoErr);
    EXPECT_EQ(host().acquisitions().size(), acquisitions);
}

TEST_F(SuiteTablesTest, AFailedAcquisitionStillCountsAsAcquiredSoThatReleaseRuns)
{
    // The first acquisition succeeds and the second answers kInjected. So sAIAnnotator is set,
    // while sAIArray and sAIArtStyle stay null.
    host().failAcquisition(2, kInjected);
    EXPECT_EQ(plugin->acquireSuites(postStartupSuites), kInjected);
    EXPECT_NE(sAIAnnotator, nullptr);
    EXPECT_EQ(sAIArray, nullptr);
    EXPECT_EQ(sAIArtStyle, nullptr);
    // The flag has to be set in spite of the error: a release does nothing for a table that is not
    // marked as acquired, and the annotator suite would stay held.
    EXPECT_TRUE(postStartupSuites.acquired);
    EXPECT_EQ(host().alerts().size(), 0u) << "the dialog manager's basic suite is not held yet";

    // Releasing a table that was acquired in part has to pass over the null pointers and still
    // answer kNoErr.
    EXPECT_EQ(plugin->releaseSuites(postStartupSuites), kNoErr);
    EXPECT_EQ(sAIAnnotator, nullptr);
    EXPECT_EQ(host().totalHeld(), 0);
    EXPECT_EQ(plugin->releaseSuites(postStartupSuites), kNoErr) << "a released table releases nothing more";
}

TEST_F(SuiteTablesTest, AnEntryWithoutAPointerSlotIsSkipped)
{
    // The null is the place where the suite's pointer would be stored. Both calls succeed, and the
    // empty list of acquisitions shows that the host was not even asked.
    const SuiteEntry skipped = {"AI Art Suite", 14, nullptr};
    EXPECT_EQ(plugin->acquireSuite(skipped), kNoErr);
    EXPECT_EQ(plugin->releaseSuite(skipped), kNoErr);
    EXPECT_TRUE(host().acquisitions().empty());
}

TEST_F(SuiteTablesTest, TheErrorAlertAcquiresTheOlderDialogSuiteForOneCallWhenNoTableIsHeld)
{
    // The percent signs check that the text is shown as it stands. Used as a format, %s and %d
    // would read arguments nobody passed.
    plugin->showErrorAlert("Something failed: %s %d");
    std::vector<qmhost::Alert> alerts = host().alerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].kind, qmhost::Alert::kError);
    EXPECT_EQ(alerts[0].text, "Something failed: %s %d");
    EXPECT_EQ(host().acquisitions(), (std::vector<std::pair<std::string, int32_t>>{{"ADM Basic Suite", 2}}));
    EXPECT_EQ(host().heldCount("ADM Basic Suite"), 0) << "given back after the call";
    // The suite was taken for the one call only, so the global pointer that belongs to the startup
    // table is not touched.
    EXPECT_EQ(sADMBasic, nullptr);
}

TEST_F(SuiteTablesTest, TheErrorAlertUsesTheHeldDialogSuiteAndCutsLongTexts)
{
    ASSERT_EQ(plugin->acquireSuites(startupSuites), kNoErr);
    size_t acquisitions = host().acquisitions().size();
    // Of the 2000 characters the first 1023 are shown, which with a terminating zero make 1024
    // bytes. The unchanged number of acquisitions shows that the held suite was used.
    plugin->showErrorAlert(std::string(2000, 'x').c_str());
    EXPECT_EQ(host().acquisitions().size(), acquisitions);
    ASSERT_EQ(host().alerts().size(), 1u);
    EXPECT_EQ(host().alerts()[0].text, std::string(1023, 'x'));
    EXPECT_NE(sADMBasic, nullptr);
}

TEST_F(SuiteTablesTest, WithoutTheDialogSuiteTheAlertIsNotShown)
{
    // No table is acquired here, so the first acquisition is the one showErrorAlert makes for
    // itself. It has to return without an alert when that fails.
    host().failAcquisition(1, kInjected);
    plugin->showErrorAlert("unseen");
    EXPECT_TRUE(host().alerts().empty());
    EXPECT_EQ(sADMBasic, nullptr);
}

TEST_F(SuiteTablesTest, EveryDeclaredSuiteIsGrantedAsATableOfItsOwnTypeWithEverySlotFilled)
{
    std::map<std::pair<std::string, int32_t>, qmhost::GrantedSuite> granted;
    // Keyed by name and version together, because one suite name may be granted at more than one
    // version, each with a table of its own.
    for (const qmhost::GrantedSuite& suite : host().grantedSuites()) granted[{suite.name, suite.version}] = suite;
    std::vector<DeclaredSuite> declared = declaredSuites();
    // Guards against a test that passes with nothing to check: without the sdk/ headers Declared
    // would be false for the suites and the loop below would have little or no work.
    EXPECT_GE(declared.size(), 60u) << "the suites of sdk/ are in view";
    for (const DeclaredSuite& suite : declared) {
        SCOPED_TRACE(suite.name);
        auto found = granted.find({suite.name, suite.version});
        ASSERT_NE(found, granted.end()) << "not granted";
        EXPECT_EQ(found->second.size, suite.size) << "granted untyped, or as a table of another suite";
        // The number of slots comes from the declared size: a struct of 80 bytes holds 10 pointers
        // of 8 bytes each.
        const Slot* slots = static_cast<const Slot*>(found->second.table);
        for (size_t slot = 0; slot < suite.size / sizeof(Slot); ++slot) EXPECT_NE(slots[slot], nullptr) << "slot " << slot;
    }
}

TEST_F(SuiteTablesTest, EveryMemberOfAGrantedTableEntersUnderItsOwnName)
{
    std::map<std::string, std::set<std::string>> entered;
    // hostFunctions() yields pairs of suite name and member name. The set keeps equal names once,
    // so if two functions of a suite enter under one name, the set ends up smaller than the number
    // of slots.
    for (const auto& function : qmhost::hostFunctions()) entered[function.first].insert(function.second);
    std::map<std::string, size_t> slots;
    // A size of zero marks a suite granted without a typed table, which has no slots to compare.
    // Sizes are kept by name alone, so of several versions the one listed last counts.
    for (const qmhost::GrantedSuite& suite : host().grantedSuites())
        if (suite.size) slots[suite.name] = suite.size / sizeof(Slot);
    for (const auto& suite : entered) {
        SCOPED_TRACE(suite.first);
        if (suite.first == "SP Basic Suite") continue;  // handed over in every message, not granted
        ASSERT_EQ(slots.count(suite.first), 1u) << "a function enters under a suite the host does not grant";
        EXPECT_EQ(suite.second.size(), slots[suite.first]) << "two functions enter under one member's name";
    }
    // The other direction: a typed suite none of whose functions enter would not appear in the
    // loop above at all.
    for (const auto& suite : slots) EXPECT_EQ(entered.count(suite.first), 1u) << suite.first << " has no entries";
    EXPECT_EQ(entered["SP Basic Suite"], (std::set<std::string>{"AcquireSuite", "ReleaseSuite"}));
}

TEST_F(SuiteTablesTest, AnInjectionIntoAFunctionTheHostDoesNotEnterIsRefused)
{
    struct RefusedCase {
        const char* what;
        const char* suite;
        const char* function;
    };
    const RefusedCase cases[] = {
        {"a misspelt member", "AI Art Suite", "GetArtTyp"},
        {"a member of another suite", "AI Art Suite", "GetLayerColor"},
        {"a suite name that is no suite's", "ADM", "GetUserData"},
        {"a suite sdk/ does not declare", "AI Mesh Suite", "GetArtType"},
    };
    for (const RefusedCase& refused : cases) {
        SCOPED_TRACE(refused.what);
        // An error injected under a name no function enters would never be delivered, and a test
        // relying on it would pass without having tested the failure. Throwing makes the
        // misspelling show at once.
        EXPECT_THROW(host().injectError(refused.suite, refused.function, kInjected), std::invalid_argument);
        EXPECT_THROW(host().injectErrorOnCall(refused.suite, refused.function, 1, kInjected), std::invalid_argument);
    }
    EXPECT_THROW(host().injectErrorOnCall(kAIArtSuite, "GetArtType", 0, kInjected), std::invalid_argument)
        << "calls count from 1";
    // Names that do exist are accepted, also those of SP Basic Suite, whose functions enter
    // although the host does not grant it as a suite.
    EXPECT_NO_THROW(host().injectError(kADMDialogSuite, "GetUserData", kInjected));
    EXPECT_NO_THROW(host().injectError("SP Basic Suite", "AcquireSuite", kInjected));
    // Both accepted errors are still waiting for a call, so they are taken back before anything
    // else meets them.
    host().clearInjectedErrors();
}

TEST_F(SuiteTablesTest, AStubAnswersNotImplementedOrTheZeroOfItsType)
{
    // The stubs cover the different kinds of result: an error code, a truth value, a real, two
    // pointers and no result at all.
    auto* error = QM_NOT_IMPLEMENTED(AIArtSuite, GetArtType);
    auto* valid = QM_NOT_IMPLEMENTED(AIArtSuite, ValidArt);
    auto* opacity = QM_NOT_IMPLEMENTED(AIBlendStyleSuite, GetOpacity);
    auto* drawer = QM_NOT_IMPLEMENTED(ADMImageSuite, BeginADMDrawer);
    auto* keyText = QM_NOT_IMPLEMENTED(AIDictionarySuite, GetKeyString);
    auto* identity = QM_NOT_IMPLEMENTED(AIRealMathSuite, RealMatrixSetIdentity);
    // This member returns a mode and no error code, so kNotImplementedErr would be read as a mode.
    // The second macro makes the stub answer zero instead.
    auto* mode = QM_ANSWERS_ZERO(AIBlendStyleSuite, GetBlendingMode);
    // With exactly the member's type a stub goes into its slot without a cast, and a changed
    // signature in sdk/ fails to compile.
    static_assert(std::is_same_v<decltype(error), decltype(AIArtSuite::GetArtType)>, "of the member's own type");
    static_assert(std::is_same_v<decltype(keyText), decltype(AIDictionarySuite::GetKeyString)>, "of the member's own type");

    int16_t type = 7;
    EXPECT_EQ(error(nullptr, &type), kNotImplementedErr);
    EXPECT_EQ(type, 7) << "nothing is written";
    EXPECT_EQ(valid(nullptr, true), 0);
    EXPECT_EQ(opacity(nullptr), 0.0f);
    EXPECT_EQ(drawer(nullptr), nullptr);
    EXPECT_EQ(keyText(nullptr), nullptr);
    // Scaled by 2, so that a stub which did set the identity would show as a 1.
    RealMatrix matrix{2, 0, 0, 2, 0, 0};
    identity(&matrix);
    EXPECT_EQ(matrix.a, 2) << "a stub that answers nothing does nothing";
    EXPECT_EQ(mode(nullptr), 0) << "a value, not the error";
}

}  // namespace
