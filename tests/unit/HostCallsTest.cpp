// The host's entry path on its own: the one call recorder (suite, function, arguments as text,
// thread), the views over it, failures injected into every call or into the nth one, and into
// functions that answer values or nothing; and the handle ids, which start above 2^31.
#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "host/ArtworkModel.h"
#include "host/CallArguments.h"
#include "host/Host.h"
#include "host/HostHandles.h"
#include "sdk/AIArt.h"
#include "sdk/AIRealMath.h"
#include "sdk/AITransformArt.h"

namespace {

using qmhost::artwork;

// Checks how the host records calls to its suites and makes chosen ones fail. A test fetches a
// suite from the single Host instance, calls through it as a plugin would, and then reads the
// records back or looks at what the call answered. Injected errors live in that shared instance,
// so they are cleared after each test, while records pile up and tests look at the newest ones or
// at those after a mark. Failed calls are recorded too, with a flag, but the transform view leaves
// them out. The last test covers the ids behind the handles.
constexpr ASErr kInjected = fourCharCode("TEST");

// Works on the host directly. Each test gets a new document with one layer and one rectangle,
// whose handle is the argument of most calls.
class HostCallsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        uint32_t document = artwork().newDocument("A");
        layerArt = artwork().findLayer(artwork().newLayer(document, "Layer 1"))->groupArt;
        path = artwork().newRectangle(layerArt, RealRect{0, 10, 10, 0});
    }
    // The host outlives the test, so an error still waiting here would strike a call in some later
    // test.
    void TearDown() override { host().clearInjectedErrors(); }

    static qmhost::Host& host() { return qmhost::Host::instance(); }
    template <class Suite>
    static const Suite& suite(const char* name, int32_t version)
    {
        // The cast takes the caller's word for the type, so Suite has to be the struct that
        // belongs to this name and version.
        return *static_cast<const Suite*>(host().findSuite(name, version));
    }
    static const AIArtSuite& art() { return suite<AIArtSuite>(kAIArtSuite, kAIArtSuiteVersion); }
    AIArtHandle pathHandle() const { return qmhost::handleFromId<AIArtHandle>(path); }
    // The answers of GetArtType on the path, call by call.
    std::vector<ASErr> typeQueries(int count) const
    {
        std::vector<ASErr> answers;
        for (int call = 0; call < count; ++call) {
            int16_t type = 0;
            // Makes exactly one GetArtType call a round, so the place in the answers is the number
            // of the call, which the tests for the nth call rely on.
            answers.push_back(art().GetArtType(pathHandle(), &type));
        }
        return answers;
    }

    uint32_t layerArt = 0, path = 0;
};

TEST_F(HostCallsTest, EachCallIsRecordedWithItsArgumentsAsTextAndItsThread)
{
    // Records from setup and from earlier tests lie before this mark and stay out of the two calls
    // counted below.
    size_t mark = host().callMark();
    const RealMatrix shift{1, 0, 0, 1, 5, -5};
    RealRect bounds{};
    std::thread::id worker;
    // The thread is joined before the second call is made. That fixes the order of the two records
    // and makes the worker's id ready to read.
    std::thread([&] {
        worker = std::this_thread::get_id();
        art().GetArtBounds(pathHandle(), &shift, kVisibleBounds, &bounds);
    }).join();
    // Its answer is not looked at: the call is here for its record, which has to show both null
    // arguments.
    art().GetArtBounds(nullptr, nullptr, 0, &bounds);

    std::vector<qmhost::CallRecord> calls = host().callsSince(mark);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].suite, kAIArtSuite);
    EXPECT_EQ(calls[0].function, "GetArtBounds");
    EXPECT_EQ(calls[0].thread, worker);
    EXPECT_EQ(calls[1].thread, std::this_thread::get_id());
    ASSERT_EQ(calls[0].arguments.size(), 4u);
    EXPECT_EQ(calls[0].arguments[0], qmhost::pointerText(path)) << "a handle reads as its id";
    EXPECT_EQ(calls[0].arguments[1], "{1 0 0 1 5 -5}") << "a matrix as its values";
    // The flags argument, kVisibleBounds, written as its number.
    EXPECT_EQ(calls[0].arguments[2], "2");
    EXPECT_EQ(calls[1].arguments[0], "null");
    EXPECT_EQ(calls[1].arguments[1], "null");
    EXPECT_FALSE(calls[0].injected);
}

TEST_F(HostCallsTest, ArgumentTextsReadBackAsTheValuesTheyWrite)
{
    EXPECT_EQ(qmhost::argumentNumber(qmhost::pointerText(0x80001234u)), 0x80001234);
    EXPECT_EQ(qmhost::argumentNumber(qmhost::argumentText(int16_t{-3})), -3);
    // 0.1 has no exact binary form, so the text has to carry enough digits for the same float to
    // come out again.
    EXPECT_EQ(static_cast<float>(qmhost::argumentReal(qmhost::argumentText(0.1f))), 0.1f) << "floats come back exactly";
    std::string text;
    // A quote and a backslash are the characters that could be mistaken for part of the quoting
    // itself.
    ASSERT_TRUE(qmhost::unquotedText(qmhost::argumentText("a \"quoted\" \\ name"), &text));
    EXPECT_EQ(text, "a \"quoted\" \\ name");
    // A null string does not read back as quoted text, so it cannot be confused with an empty one.
    EXPECT_FALSE(qmhost::unquotedText(qmhost::argumentText(static_cast<const char*>(nullptr)), &text));
    EXPECT_EQ(qmhost::argumentText(PaintOrder::InsideOnTop), "3") << "an enumeration as its number";
    // The four values are exact in a float, so they can be compared as doubles. The second is
    // 2^31, one more than a signed 32-bit integer holds.
    const RealRect rect{0.5f, 2147483648.0f, -1, 0};
    EXPECT_EQ(qmhost::argumentValues(qmhost::argumentText(&rect)), (std::vector<double>{0.5, 2147483648.0, -1, 0}));
}

TEST_F(HostCallsTest, TheNthCallFailsOnceAndTheCallsAroundItRun)
{
    host().injectErrorOnCall(kAIArtSuite, "GetArtType", 3, kInjected);
    EXPECT_EQ(typeQueries(5), (std::vector<ASErr>{kNoErr, kNoErr, kInjected, kNoErr, kNoErr}));

    // The five calls made above do not count: 1 means the next call from here. Both errors wait
    // side by side, and the call that fails with the first still counts towards the second.
    host().injectErrorOnCall(kAIArtSuite, "GetArtType", 1, kInjected);
    host().injectErrorOnCall(kAIArtSuite, "GetArtType", 2, fourCharCode("TWO!"));
    EXPECT_EQ(typeQueries(3), (std::vector<ASErr>{kInjected, fourCharCode("TWO!"), kNoErr})) << "each counts from when it was asked";

    std::vector<qmhost::CallRecord> calls = host().calls(kAIArtSuite, "GetArtType");
    ASSERT_GE(calls.size(), 3u);
    // The last three records are the three calls just made, so this is the one that failed with
    // the first error. It was recorded although it did not run.
    EXPECT_TRUE(calls[calls.size() - 3].injected);
    EXPECT_FALSE(calls.back().injected);
}

TEST_F(HostCallsTest, AnErrorOnEveryCallLastsUntilClearedOrSetToNoError)
{
    host().injectError(kAIArtSuite, "GetArtType", kInjected);
    EXPECT_EQ(typeQueries(2), (std::vector<ASErr>{kInjected, kInjected}));
    // Setting kNoErr takes the error away for this one function, where clearInjectedErrors takes
    // away all of them.
    host().injectError(kAIArtSuite, "GetArtType", kNoErr);
    EXPECT_EQ(typeQueries(1), std::vector<ASErr>{kNoErr});
    // Set once more so that the clearing below has an error to remove.
    host().injectError(kAIArtSuite, "GetArtType", kInjected);
    host().clearInjectedErrors();
    EXPECT_EQ(typeQueries(1), std::vector<ASErr>{kNoErr});
}

TEST_F(HostCallsTest, AFunctionThatAnswersAValueAnswersItsFailureAndOneThatAnswersNothingDoesNothing)
{
    EXPECT_TRUE(art().ValidArt(pathHandle(), false));
    // The call above came before this and is not counted, so the next one passes and the one after
    // it fails.
    host().injectErrorOnCall(kAIArtSuite, "ValidArt", 2, kInjected);
    EXPECT_TRUE(art().ValidArt(pathHandle(), false));
    EXPECT_FALSE(art().ValidArt(pathHandle(), false)) << "the second call fails";
    EXPECT_TRUE(art().ValidArt(pathHandle(), false));

    const auto& math = suite<AIRealMathSuite>(kAIRealMathSuite, kAIRealMathSuiteVersion);
    EXPECT_FLOAT_EQ(math.RealSqrt(4), 2);
    host().injectError(kAIRealMathSuite, "RealSqrt", kInjected);
    // With no error code to return, the failure shows as zero, where the call before gave 2.
    EXPECT_EQ(math.RealSqrt(4), 0);
    host().injectError(kAIRealMathSuite, "RealMatrixSetIdentity", kInjected);
    // Deliberately not the identity, so that a call that did run would show.
    RealMatrix matrix{2, 0, 0, 2, 1, 1};
    math.RealMatrixSetIdentity(&matrix);
    EXPECT_EQ(matrix.a, 2) << "left as it was";
    host().clearInjectedErrors();
    math.RealMatrixSetIdentity(&matrix);
    EXPECT_EQ(matrix.a, 1);
}

TEST_F(HostCallsTest, AViewShowsOnlyTheCallsThatRan)
{
    const auto& transform = suite<AITransformArtSuite>(kAITransformArtSuite, kAITransformArtSuiteVersion);
    const RealMatrix shift{1, 0, 0, 1, 3, 4};
    // The view may hold transforms from earlier tests, so the check is on how much it grows.
    size_t before = artwork().transformCalls().size();
    host().injectErrorOnCall(kAITransformArtSuite, "TransformArt", 1, kInjected);
    EXPECT_EQ(transform.TransformArt(pathHandle(), &shift, 1, kTransformObjects), kInjected);
    // The line scale differs from the failed call's, 0.5 against 1, so the checks below can tell
    // which of the two the view shows.
    EXPECT_EQ(transform.TransformArt(pathHandle(), &shift, 0.5f, kTransformObjects), kNoErr);
    std::vector<qmhost::TransformCall> calls = artwork().transformCalls();
    ASSERT_EQ(calls.size(), before + 1);
    EXPECT_EQ(calls.back().art, path);
    EXPECT_EQ(calls.back().matrix.tx, 3);
    EXPECT_EQ(calls.back().matrix.ty, 4);
    EXPECT_EQ(calls.back().lineScale, 0.5f);
    EXPECT_EQ(calls.back().flags, kTransformObjects);
}

TEST_F(HostCallsTest, HandleIdsHaveTheirTopBitSetAndNeverGoBack)
{
    uint32_t first = qmhost::newHandleId();
    // The variable can move the starting point of the ids, and then the bound checked here need
    // not hold.
    if (!std::getenv(qmhost::kHandleIdBaseVariable)) {  // unless a run asked for another base
        EXPECT_GT(first, 0x80000000u);
        EXPECT_GT(path, 0x80000000u) << "the model's handles too";
    }
    // The base is the last id taken as used: from first - 1 the next id would be first, which has
    // already been given out.
    EXPECT_FALSE(qmhost::setHandleIdBase(first - 1)) << "an id would come twice";
    EXPECT_TRUE(qmhost::setHandleIdBase(first + 100));
    // The next id is one past the new base. The ids stay at this height for whatever runs later in
    // the same process, as the base cannot be moved back.
    EXPECT_EQ(qmhost::newHandleId(), first + 101);
}

}  // namespace
