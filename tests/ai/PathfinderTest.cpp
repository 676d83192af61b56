// The natives of ai.Pathfinder on two 10 x 10 squares offset by (5, 5), with a third path selected
// that takes no part: what each operation returns, that the script's selection comes back, what the
// host's record held, which element makes its document current, and the arrays and wrappers that
// are refused before the selection is touched.
#include <functional>
#include <string>
#include <vector>

#include "host/PathGeometry.h"
#include "host/Pathfinder.h"
#include "tests/support/ItemFixture.h"

namespace {

using qmhost::artwork;

// One signature serves every operation the tests call: the item array, the precision and two
// booleans in, an Item out. That is why combine() needs only the operation's name to reach any of
// them.
constexpr char kSignature[] = "([Ljava/lang/Object;FZZ)Lcom/quillmorph/ai/Item;";
constexpr char kMoreThanOne[] = "Received more than one object back from Pathfinder.";
constexpr char kQuillmorphException[] = "com.quillmorph.QuillmorphException";
// 0.3 has no exact binary form, so this float widened to double is not the double 0.3. Tests that
// look at the precision must widen this constant and not write the literal.
constexpr float kPrecision = 0.3f;

class PathfinderNativesTest : public ItemFixture {
protected:
    // The base fixture goes first, since env and layerArt are used right after it. The bystander
    // has to exist before newSquares() runs, because that method spares it when it empties the
    // layer and then selects it.
    void SetUp() override
    {
        ItemFixture::SetUp();
        jclass local = findCoreClass(env, "com/quillmorph/ai/Pathfinder");
        pathfinderClass = static_cast<jclass>(env->NewGlobalRef(local));
        env->DeleteLocalRef(local);
        objectClass = env->FindClass("java/lang/Object");
        // rectangle() takes left, top, right, bottom, so this one spans (100, 100) to (110, 110).
        // It lies clear of both squares, which reach no further than 15, and of the front square
        // that one test moves out to 50.
        bystander = rectangle(layerArt, 100, 110, 110, 100);
        newSquares();
    }
    void TearDown() override
    {
        // The switch is set through a free function and not kept in the fixture, so it is put back
        // here as well, for a test that ends before it has done so itself.
        qmhost::setPathfinderGroupsPieces(true);
        // The class is null when SetUp stopped before looking it up. The global reference is given
        // up before the base fixture is torn down, as deleting it needs env.
        if (pathfinderClass) env->DeleteGlobalRef(pathfinderClass);
        ItemFixture::TearDown();
    }

    // Fresh squares in the layer, the front one on top, and the bystander alone selected; whatever
    // an earlier operation left in the layer goes.
    void newSquares()
    {
        // What an operation made sits directly in the layer, so disposing the layer's children
        // clears groups and paths alike. The bystander keeps its id from one case to the next.
        for (uint32_t child : childrenOf(layerArt))
            if (child != bystander) artwork().dispose(child);
        // The back square is made first, so the front one lands above it. They overlap from (5, 5)
        // to (10, 10): 100 each, 25 in common, which gives the areas the tests expect.
        back = rectangle(layerArt, 0, 10, 10, 0);
        front = rectangle(layerArt, 5, 15, 15, 5);
        selectOnly(bystander);
    }
    static void selectOnly(uint32_t artId)
    {
        // Deselecting first makes the selection exactly this one piece of art, so that a test can
        // compare the whole list with a single id.
        for (uint32_t selected : artwork().selectedArt()) artwork().select(selected, false);
        artwork().select(artId, true);
    }
    static std::vector<uint32_t> selection() { return artwork().selectedArt(); }

    jobjectArray objects(std::initializer_list<jobject> elements)
    {
        // The array is typed as Object so that strings and classes fit beside items. Its slots
        // start as null, and a null element in the list simply leaves its slot that way.
        jobjectArray array = env->NewObjectArray(static_cast<jsize>(elements.size()), objectClass, nullptr);
        jsize index = 0;
        for (jobject element : elements) env->SetObjectArrayElement(array, index++, element);
        // A store that fails leaves a Java exception pending, which would disturb the JNI calls
        // that follow. It is reported here, where it arose.
        EXPECT_FALSE(env->ExceptionCheck());
        return array;
    }
    jobjectArray squares() { return objects({wrap(back), wrap(front)}); }

    // The defaults are the plain case, so a test names just the argument it varies. A null return
    // alone does not tell a failure from an empty result; thrown has to be looked at as well.
    jobject combine(const char* operation, jobjectArray items, jfloat precision = kPrecision,
                    bool removePoints = true, bool fourth = false)
    {
        return native<jobject>(pathfinderClass, operation, kSignature, items, precision, removePoints, fourth);
    }
    // The expectation does not stop the test: when the host was not asked, the caller gets a
    // default record and its own comparisons go on from there.
    static qmhost::PathfinderCall lastCall()
    {
        qmhost::PathfinderCall call;
        EXPECT_TRUE(qmhost::lastPathfinderCall(&call)) << "the host was asked";
        return call;
    }
    // Turns model ids into the handles the host's record holds, so that expected and received art
    // compare as whole lists, order included.
    static std::vector<AIArtHandle> arts(std::initializer_list<uint32_t> ids)
    {
        std::vector<AIArtHandle> handles;
        for (uint32_t each : ids) handles.push_back(art(each));
        return handles;
    }
    uint32_t artOf(jobject item) { return static_cast<uint32_t>(intField(item, "handle")); }

    // The area a path, compound path or group covers, holes running the other way.
    static double coveredArea(uint32_t artId)
    {
        // The art must exist, as the lookup is used unchecked; callers test the id first where it
        // is in doubt. Groups and compound paths add up their children's signed areas, so an
        // outline of 175 with a hole of 25 counts 175 - 25 = 150.
        const qmhost::Art* found = artwork().findArt(artId);
        if (found->type == kPathArt) return qmhost::pathArea(found->segments);
        double total = 0;
        for (uint32_t child : found->children) total += coveredArea(child);
        return total;
    }

    jclass pathfinderClass = nullptr;
    jclass objectClass = nullptr;
    // The bystander lasts for the whole test, while back and front get new ids with each
    // newSquares(). Wrappers, handles and arrays built from the earlier ids no longer stand for
    // the current squares.
    uint32_t bystander = 0, back = 0, front = 0;
};

struct OperationCase {
    const char* native;
    const char* hostOperation;
    const char* resultClass;
    double area;
    // Zero marks a result that is no group: the loop then skips the checks on pieces, and
    // piecesFilled is not read.
    size_t pieces;  // of a group
    bool piecesFilled;
};

TEST_F(PathfinderNativesTest, EachOperationReturnsItsResultAndPutsTheSelectionBack)
{
    // Both squares are painted alike: merge joins what trim keeps apart, outline strokes what
    // divide fills.
    HostPathStyle painted = qmhost::defaultPathStyle();
    // The later check asks just whether a piece's fill paint is nonzero, so this must not be 0 for
    // filled pieces to be told from stroked ones.
    painted.fillPaint = 1;
    // The areas follow from squares of 100 with 25 in common. Unite gives 100 + 100 - 25 = 175,
    // exclude 175 - 25 = 150, and each subtraction 100 - 25 = 75. Divide yields three pieces, 75 +
    // 25 + 75; trim two, the whole front square and the 75 left of the back one; merge joins those
    // two into one; crop keeps the 25.
    const OperationCase cases[] = {
        {"unite", "DoUniteEffect", "com/quillmorph/ai/Path", 175, 0, true},
        {"intersect", "DoIntersectEffect", "com/quillmorph/ai/Path", 25, 0, true},
        {"exclude", "DoExcludeEffect", "com/quillmorph/ai/CompoundPath", 150, 0, true},
        {"backMinusFront", "DoBackMinusFrontEffect", "com/quillmorph/ai/Path", 75, 0, true},
        {"frontMinusBack", "DoFrontMinusBackEffect", "com/quillmorph/ai/Path", 75, 0, true},
        {"divide", "DoDivideEffect", "com/quillmorph/ai/Group", 175, 3, true},
        {"outline", "DoOutlineEffect", "com/quillmorph/ai/Group", 175, 3, false},
        {"trim", "DoTrimEffect", "com/quillmorph/ai/Group", 175, 2, true},
        {"merge", "DoMergeEffect", "com/quillmorph/ai/Group", 175, 1, true},
        {"crop", "DoCropEffect", "com/quillmorph/ai/Group", 25, 1, true},
    };
    for (const OperationCase& operation : cases) {
        SCOPED_TRACE(operation.native);
        // Each operation uses up its operands, so every pass needs new squares, and these have to
        // be painted again after they are made.
        newSquares();
        qmhost::setPathStyleOf(back, painted);
        qmhost::setPathStyleOf(front, painted);
        jobject result = combine(operation.native, squares());
        // Checked ahead of the null test, so that a failing native shows its exception text before
        // the assertion ends the test.
        EXPECT_EQ(thrown.message, "");
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(lastCall().operation, operation.hostOperation);
        EXPECT_TRUE(isA(result, operation.resultClass)) << text(result);
        uint32_t made = artOf(result);
        ASSERT_NE(artwork().findArt(made), nullptr);
        EXPECT_NEAR(coveredArea(made), operation.area, 1e-3);
        EXPECT_EQ(artwork().findArt(back), nullptr) << "the operands were replaced";
        EXPECT_EQ(selection(), std::vector<uint32_t>{bystander}) << "the selection before the call";
        // Single paths and the compound path are done here; what follows counts the children of a
        // group.
        if (!operation.pieces) continue;
        std::vector<uint32_t> pieces = childrenOf(made);
        EXPECT_EQ(pieces.size(), operation.pieces);
        for (uint32_t piece : pieces) EXPECT_EQ(qmhost::pathStyleOf(piece).fillPaint != 0, operation.piecesFilled);
    }
}

TEST_F(PathfinderNativesTest, WhatTheOperationGivesBackOtherThanOneObject)
{
    // The two ways to end without a result: an empty failure text stands for a null return with no
    // exception, any other text for the message of a QuillmorphException.
    struct OutcomeCase {
        const char* what;
        const char* native;
        bool groupsPieces;
        // Used for the bottom as well as the left, so the square moves along the diagonal: 50 puts
        // it at (50, 50) to (60, 60), clear of the back square, and 5 gives the usual overlap.
        float frontLeft;  // of the front square, 10 wide and high
        const char* failure;
        bool operandsKept;
    };
    // An intersection with nothing in common leaves the operands alone and is no error. The
    // ungrouped divide has already replaced them when the native finds several objects, so there
    // the exception comes after the artwork has changed.
    const OutcomeCase cases[] = {
        {"squares apart have nothing in common", "intersect", true, 50, "", true},
        {"pieces the host leaves ungrouped", "divide", false, 5, kMoreThanOne, false},
    };
    for (const OutcomeCase& outcome : cases) {
        SCOPED_TRACE(outcome.what);
        newSquares();
        // newSquares() puts the front square in its usual place. It is made anew here at the
        // case's position, and being made last it is again the topmost.
        artwork().dispose(front);
        const float left = outcome.frontLeft;
        front = rectangle(layerArt, left, left + 10, left + 10, left);
        qmhost::setPathfinderGroupsPieces(outcome.groupsPieces);
        jobject result = combine(outcome.native, squares());
        // Grouping is switched back on straight after the call, so the other rows and tests run
        // with the normal behaviour.
        qmhost::setPathfinderGroupsPieces(true);
        EXPECT_EQ(result, nullptr);
        EXPECT_EQ(thrown.message, outcome.failure);
        EXPECT_EQ(thrown.className, *outcome.failure ? kQuillmorphException : "");
        EXPECT_EQ(artwork().findArt(back) != nullptr, outcome.operandsKept);
        EXPECT_EQ(selection(), std::vector<uint32_t>{bystander}) << "the selection came back before the failure";
    }
}

TEST_F(PathfinderNativesTest, TheRecordCarriesThePrecisionWidenedTheFlagAsZeroOrOneAndTheItemsArtInArrayOrder)
{
    for (bool removePoints : {true, false}) {
        SCOPED_TRACE(removePoints);
        newSquares();
        // The front square is passed first, against both the order of creation and the other
        // tests' order. Only a record filled from the array gives front, back.
        combine("unite", objects({wrap(front), wrap(back)}), kPrecision, removePoints);
        qmhost::PathfinderCall call = lastCall();
        // Compared exactly and not within a tolerance: widening a float to double loses nothing,
        // so any difference means the value was changed on its way.
        EXPECT_EQ(call.record.precision, static_cast<double>(kPrecision));
        EXPECT_EQ(call.record.removeRedundantPoints, removePoints ? 1 : 0);
        EXPECT_EQ(call.record.keepUnpaintedArt, 1);
        EXPECT_EQ(call.record.artCount, 2);
        EXPECT_EQ(call.art, arts({front, back}));
        EXPECT_EQ(call.record.reserved2, 0);
        for (uint8_t reserved : call.record.reserved) EXPECT_EQ(reserved, 0);
    }
}

TEST_F(PathfinderNativesTest, TheFourthBooleanChangesNothing)
{
    std::vector<double> areas;
    std::vector<qmhost::PathfinderCall> calls;
    for (bool fourth : {false, true}) {
        newSquares();
        jobject result = combine("exclude", squares(), kPrecision, true, fourth);
        // An assertion, because the comparisons below index both entries of the two lists; a pass
        // that left early would leave one missing.
        ASSERT_NE(result, nullptr) << fourth;
        areas.push_back(coveredArea(artOf(result)));
        calls.push_back(lastCall());
    }
    EXPECT_EQ(areas[0], areas[1]);
    // The fields are compared one by one. The art itself is left out, since each pass makes new
    // squares and the handles differ for that reason alone.
    const PathfinderRecord& without = calls[0].record;
    const PathfinderRecord& with = calls[1].record;
    EXPECT_EQ(with.precision, without.precision);
    EXPECT_EQ(with.removeRedundantPoints, without.removeRedundantPoints);
    EXPECT_EQ(with.keepUnpaintedArt, without.keepUnpaintedArt);
    EXPECT_EQ(with.artCount, without.artCount);
    // The arrays are copied into vectors because == on two built-in arrays compares their
    // addresses and not their bytes.
    EXPECT_EQ(std::vector<uint8_t>(with.reserved, with.reserved + sizeof(with.reserved)),
              std::vector<uint8_t>(without.reserved, without.reserved + sizeof(without.reserved)));
}

// Which squares reached the host.
enum class Sent { Ours, Theirs, None };

TEST_F(PathfinderNativesTest, OnlyItemsAreCombinedAndTheFirstElementThatMayBeOneDecidesTheDocument)
{
    const uint32_t other = newDocument("B");
    const uint32_t otherLayerArt = layerArtOf(other);
    // Declared ahead of the table because its lambdas capture them by reference. They are zero
    // while the table is built and get their ids at the start of each pass.
    uint32_t otherBack = 0, otherFront = 0;
    auto text = [&] { return javaString(env, u"square"); };
    struct ElementCase {
        const char* what;
        // A function and not a finished array: the squares are made anew for each row, so the
        // array can be built only once the row's own squares exist.
        std::function<jobjectArray()> items;
        uint32_t current;  // the document current afterwards
        Sent sent;
    };
    // The rule the rows pin down: a non-null object that is no item is passed over, while a null
    // counts as the first candidate and settles that no document is activated. With null in front
    // of the other document's squares, the current document stays and neither square is sent.
    const ElementCase cases[] = {
        {"items only", [&] { return squares(); }, document, Sent::Ours},
        {"other objects are passed over", [&] { return objects({text(), wrap(back), objectClass, wrap(front)}); },
         document, Sent::Ours},
        {"the first item's document becomes current", [&] { return objects({wrap(otherBack), wrap(otherFront)}); },
         other, Sent::Theirs},
        {"an object before it does not take its turn",
         [&] { return objects({text(), wrap(otherBack), wrap(otherFront)}); }, other, Sent::Theirs},
        {"a null before it takes its turn: no document is made current, and the host knows none of the art in "
         "the current one",
         [&] { return objects({nullptr, wrap(otherBack), wrap(otherFront)}); }, document, Sent::None},
        {"a null among the items is left out", [&] { return objects({wrap(back), nullptr, wrap(front)}); }, document,
         Sent::Ours},
        {"an item of another document after the first is left out: the host knows it in the current one only",
         [&] { return objects({wrap(back), wrap(front), wrap(otherBack)}); }, document, Sent::Ours},
    };
    for (const ElementCase& element : cases) {
        SCOPED_TRACE(element.what);
        newSquares();
        // newSquares() clears the first document's layer alone, so the other document's leftovers
        // are removed here.
        for (uint32_t child : childrenOf(otherLayerArt)) artwork().dispose(child);
        otherBack = rectangle(otherLayerArt, 0, 10, 10, 0);
        otherFront = rectangle(otherLayerArt, 5, 15, 15, 5);
        workIn(document);
        // Read after workIn(), so that an activation made by the preparation is not counted as one
        // by the native.
        const int activations = artwork().activations();
        jobject result = combine("unite", element.items());
        EXPECT_EQ(thrown.message, "");
        EXPECT_EQ(artwork().currentDocument(), element.current);
        EXPECT_EQ(artwork().activations() - activations, element.current == document ? 0 : 1);
        const std::vector<AIArtHandle> sent = element.sent == Sent::Ours     ? arts({back, front})
                                              : element.sent == Sent::Theirs ? arts({otherBack, otherFront})
                                                                             : arts({});
        // The host is asked even when no art is left to send. The empty list cannot be left over
        // from the row before, which sent two squares.
        EXPECT_EQ(lastCall().art, sent);
        if (element.sent == Sent::None) {
            EXPECT_EQ(result, nullptr);
        } else {
            ASSERT_NE(result, nullptr);
            EXPECT_NEAR(coveredArea(artOf(result)), 175, 1e-3);
        }
        EXPECT_EQ(artwork().findArt(otherBack) == nullptr, element.sent == Sent::Theirs)
            << "the other document's squares change only when they were sent";
        EXPECT_EQ(artwork().findArt(back) == nullptr, element.sent == Sent::Ours);
        // The row may have ended in the other document. The first one is made current again before
        // the selection is read, because the bystander belongs to it.
        artwork().activate(document);
        EXPECT_EQ(selection(), std::vector<uint32_t>{bystander});
    }
}

TEST_F(PathfinderNativesTest, ArraysAndWrappersThatCannotBeReadFailBeforeTheSelectionIsTouched)
{
    jobject dead = wrap(front);
    // Clearing the handle makes the wrapper stale while the front square itself stays in the
    // layer. The refusal therefore comes from the wrapper and not from the artwork.
    setIntField(dead, "handle", 0);
    struct RefusalCase {
        const char* what;
        std::function<jobjectArray()> items;
        const char* className;
        const char* message;
    };
    // In the second row a good wrapper stands before the stale one, so the whole array has to be
    // read before anything is done. A native that worked while reading would already have touched
    // the selection.
    const RefusalCase cases[] = {
        {"no array", []() -> jobjectArray { return nullptr; }, "java.lang.NullPointerException", "The array is null."},
        {"a wrapper whose art is gone", [&] { return objects({wrap(back), dead}); }, kQuillmorphException,
         "The art is no longer valid. Use isValid() checks to avoid this error."},
    };
    for (const RefusalCase& refusal : cases) {
        SCOPED_TRACE(refusal.what);
        const size_t mark = host().callMark();
        EXPECT_EQ(combine("unite", refusal.items()), nullptr);
        EXPECT_EQ(thrown.className, refusal.className);
        EXPECT_EQ(thrown.message, refusal.message);
        // The log is searched because the end state is not enough: a selection cleared and then
        // restored would look untouched. None of these three calls may appear after the mark.
        for (const qmhost::CallRecord& call : host().callsSince(mark)) {
            EXPECT_NE(call.function, "DeselectAll");
            EXPECT_NE(call.function, "SelectedArtSet");
            EXPECT_NE(call.function, "DoUniteEffect");
        }
        EXPECT_NE(artwork().findArt(back), nullptr);
        EXPECT_EQ(selection(), std::vector<uint32_t>{bystander});
    }
}

}  // namespace
