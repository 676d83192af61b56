// The stand-in host's art tree on its own: stacking order, moves that would make cycles, layers,
// the selection's fully-selected rule, the insertion point, copies, bounds, and the art suite's
// answers for art that is gone.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/ArtworkModel.h"
#include "host/Host.h"
#include "host/HostErrors.h"
#include "host/HostHandles.h"
#include "host/PathStyleModel.h"
#include "sdk/AIArt.h"
#include "sdk/AILayer.h"

namespace {

using qmhost::artwork;

// Each test starts with one document holding one layer. Art is placed by parent, and a layer's art
// hangs below the group the layer owns, so `layerArt` is the root for what the tests build.
class ArtworkModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        document = artwork().newDocument("A");
        layer = artwork().newLayer(document, "Layer 1");
        layerArt = artwork().findLayer(layer)->groupArt;
    }

    // A unit square, for tests that need a path but do not care where it lies.
    static uint32_t rectangle(uint32_t parent) { return artwork().newRectangle(parent, RealRect{0, 1, 1, 0}); }
    static uint32_t group(uint32_t parent) { return artwork().newArt(parent, kGroupArt); }
    // The children topmost first, copied out so that the list stays as it was when the tree
    // changes later.
    static std::vector<uint32_t> children(uint32_t art)
    {
        const qmhost::ArtChildren& inside = artwork().findArt(art)->children;
        return {inside.begin(), inside.end()};
    }
    static ArtOrder orderOf(uint32_t first, uint32_t second)
    {
        ArtOrder order = ArtOrder::None;
        artwork().order(first, second, &order);
        return order;
    }
    template <class Suite>
    static const Suite& suite(const char* name, int32_t version)
    {
        return *static_cast<const Suite*>(qmhost::Host::instance().findSuite(name, version));
    }
    // The suite takes handles where the model takes ids; this crosses from one to the other.
    static AIArtHandle handle(uint32_t id) { return qmhost::handleFromId<AIArtHandle>(id); }

    uint32_t document = 0, layer = 0, layerArt = 0;
};

TEST_F(ArtworkModelTest, TheOrderTellsAboveBelowAndInsideAlsoAcrossBranchesAndLayers)
{
    // New art goes on top of its parent's children, so the group made second lies above the first.
    uint32_t lower = group(layerArt);
    uint32_t upper = group(layerArt);
    uint32_t inLower = rectangle(lower);
    uint32_t inUpper = rectangle(upper);
    uint32_t topLayer = artwork().newLayer(document, "Layer 2");
    uint32_t onTopLayer = rectangle(artwork().findLayer(topLayer)->groupArt);
    // Builds a second document with a layer of its own. That document becomes current, which does
    // not matter here because the tree is addressed by id.
    uint32_t elsewhere = rectangle(artwork().findLayer(artwork().newLayer(artwork().newDocument("B"), "L"))->groupArt);
    struct OrderCase {
        const char* what;
        uint32_t first, second;
        ArtOrder order;
        bool answered;
    };
    // The order says how `first` lies to `second`. For art in different branches the branches
    // decide: inUpper is above inLower because `upper` is above `lower`. Both last cases give
    // None, but art compared with itself is an answer, while art of two documents makes the call
    // return false.
    const OrderCase cases[] = {
        {"a later sibling lies above", upper, lower, ArtOrder::Above, true},
        {"an earlier one below", lower, upper, ArtOrder::Below, true},
        {"art in the upper branch lies above art in the lower", inUpper, inLower, ArtOrder::Above, true},
        {"a child lies inside its group", inLower, lower, ArtOrder::Inside, true},
        {"a layer contains its art", layerArt, inUpper, ArtOrder::Contains, true},
        {"art on the top layer lies above art on the one below", onTopLayer, inUpper, ArtOrder::Above, true},
        {"art is not related to itself", upper, upper, ArtOrder::None, true},
        {"art of two documents is not related", upper, elsewhere, ArtOrder::None, false},
    };
    for (const OrderCase& orderCase : cases) {
        SCOPED_TRACE(orderCase.what);
        ArtOrder order = ArtOrder::None;
        EXPECT_EQ(artwork().order(orderCase.first, orderCase.second, &order), orderCase.answered);
        EXPECT_EQ(order, orderCase.order);
    }
}

TEST_F(ArtworkModelTest, ReorderingRefusesCyclesAndLayersAndMovesEverythingElse)
{
    uint32_t outer = group(layerArt);
    uint32_t inner = group(outer);
    uint32_t path = rectangle(inner);
    uint32_t sibling = group(layerArt);
    uint32_t elsewhere = group(artwork().findLayer(artwork().newLayer(artwork().newDocument("B"), "L"))->groupArt);
    struct ReorderCase {
        const char* what;
        uint32_t art;
        PaintOrder order;
        uint32_t prep;
        bool moved;
    };
    // The refusals come first and leave the tree as built; the two moves at the end add up to the
    // state checked after the loop. Going next to `path` would make `outer` a child of `inner`,
    // which lies inside it, so that is a cycle just like going into it.
    const ReorderCase cases[] = {
        {"a group into itself", outer, PaintOrder::InsideOnTop, outer, false},
        {"a group into its own child", outer, PaintOrder::InsideOnBottom, inner, false},
        {"a group next to art inside it", outer, PaintOrder::Above, path, false},
        {"a layer's art", layerArt, PaintOrder::InsideOnTop, sibling, false},
        {"art into a path", sibling, PaintOrder::InsideOnTop, path, false},
        {"art into another document", path, PaintOrder::InsideOnTop, elsewhere, false},
        {"art next to a top-level layer's art", path, PaintOrder::Above, layerArt, false},
        {"a path into a sibling group, at the bottom", path, PaintOrder::InsideOnBottom, sibling, true},
        {"a group above its sibling", outer, PaintOrder::Above, sibling, true},
    };
    for (const ReorderCase& reorderCase : cases) {
        SCOPED_TRACE(reorderCase.what);
        // Read before the call, since a refused move must leave the art under the parent it had.
        uint32_t parentBefore = artwork().findArt(reorderCase.art)->parent;
        EXPECT_EQ(artwork().reorder(reorderCase.art, reorderCase.order, reorderCase.prep), reorderCase.moved);
        if (!reorderCase.moved) {
            EXPECT_EQ(artwork().findArt(reorderCase.art)->parent, parentBefore);
        }
    }
    // `path` has left `inner` for `sibling`, and `outer`, made first and so below at the start, is
    // now listed before `sibling`.
    EXPECT_EQ(children(sibling), std::vector<uint32_t>{path});
    EXPECT_EQ(children(layerArt), (std::vector<uint32_t>{outer, sibling}));
    EXPECT_TRUE(children(inner).empty());
}

TEST_F(ArtworkModelTest, LayersGoWhereTheyAreInsertedAndTakeTheirArtAndSublayersAlong)
{
    // The layer list runs from the top down. It grows from bottom to above, bottom, then above,
    // below, bottom, and last top goes in front.
    uint32_t bottom = layer;
    uint32_t above = artwork().insertLayer(bottom, PaintOrder::Above);
    uint32_t below = artwork().insertLayer(above, PaintOrder::Below);
    uint32_t top = artwork().insertLayer(0, PaintOrder::AboveAll);
    EXPECT_EQ(artwork().findDocument(document)->layers, (std::vector<uint32_t>{top, above, below, bottom}));
    // AboveAll needs no layer to refer to, but Above does, so without one it answers 0, the id for
    // no layer.
    EXPECT_EQ(artwork().insertLayer(0, PaintOrder::Above), 0u) << "above no layer";

    uint32_t upperSublayer = artwork().insertLayer(below, PaintOrder::InsideOnTop);
    uint32_t lowerSublayer = artwork().insertLayer(below, PaintOrder::InsideOnBottom);
    // Sublayers are kept in the art tree: the group of each is a child of the group of the layer
    // around it, with the upper one in front.
    uint32_t belowArt = artwork().findLayer(below)->groupArt;
    uint32_t path = rectangle(artwork().findLayer(lowerSublayer)->groupArt);
    EXPECT_EQ(children(belowArt).size(), 2u);
    EXPECT_EQ(children(belowArt).front(), artwork().findLayer(upperSublayer)->groupArt);
    // The nearest layer around the art is the answer, not the top-level layer that holds both.
    EXPECT_EQ(artwork().layerOfArt(path), lowerSublayer);

    // Set straight in the document's record, so that deleting this layer takes the current layer
    // away.
    artwork().findDocument(document)->currentLayer = below;
    EXPECT_EQ(artwork().currentLayer(document), below);
    // Deleting a layer takes its sublayers and the art on them too, so ids kept from before find
    // nothing.
    EXPECT_TRUE(artwork().deleteLayer(below));
    EXPECT_EQ(artwork().findLayer(lowerSublayer), nullptr);
    EXPECT_EQ(artwork().findArt(path), nullptr);
    EXPECT_EQ(artwork().currentLayer(document), top) << "without its current layer a document takes its topmost";
    // The second deletion finds no such layer and says so instead of succeeding quietly.
    EXPECT_FALSE(artwork().deleteLayer(below));
}

TEST_F(ArtworkModelTest, AGroupIsFullySelectedWhenEverythingInsideItIs)
{
    uint32_t outer = group(layerArt);
    uint32_t inner = group(outer);
    uint32_t first = rectangle(inner);
    uint32_t second = rectangle(inner);
    // A group without children has nothing to derive its selection from, so it keeps its own. It
    // is here to hold `outer` partly selected later on.
    uint32_t empty = group(outer);
    // Asks for both selection bits at once: 0 is not selected, kArtSelected alone is partly
    // selected, and both together are fully selected.
    auto selected = [](uint32_t art) {
        int32_t value = 0;
        artwork().attributes(art, kArtSelected | kArtFullySelected, &value);
        return value;
    };
    constexpr int32_t kFully = kArtSelected | kArtFullySelected;

    // Selecting a group reaches down through everything inside it, including the empty group.
    artwork().select(outer, true);
    for (uint32_t art : {outer, inner, first, second, empty}) EXPECT_EQ(selected(art), kFully) << art;
    EXPECT_EQ(selected(layerArt), 0) << "a layer changes only when it is selected itself";

    // With `second` off and `first` still on, `inner` loses only the fully-selected bit, and
    // `outer` loses it too because a group inside it is no longer full.
    artwork().select(second, false);
    EXPECT_EQ(selected(first), kFully);
    EXPECT_EQ(selected(inner), kArtSelected) << "selected, not fully";
    EXPECT_EQ(selected(outer), kArtSelected);

    artwork().select(first, false);
    EXPECT_EQ(selected(inner), 0) << "nothing inside it is selected";
    EXPECT_EQ(selected(outer), kArtSelected) << "its empty group still is";
    // The second argument names the bits to change and the third gives their new values, so this
    // clears both. With the last selected art gone, `outer` reads as not selected, though it was
    // never deselected itself.
    artwork().setAttributes(empty, kArtSelected | kArtFullySelected, 0);
    EXPECT_EQ(selected(outer), 0);
    EXPECT_TRUE(artwork().selectedArt().empty());
}

TEST_F(ArtworkModelTest, TheInsertionPointIsEditableOnlyWhereNothingAroundItIsLockedOrHidden)
{
    uint32_t path = rectangle(layerArt);
    uint32_t box = group(layerArt);
    // `prepare` sets the scene after the loop has cleared the previous one; `art`, `order` and
    // `editable` are the insertion point expected from it.
    struct InsertionCase {
        const char* what;
        std::function<void()> prepare;
        uint32_t art;
        PaintOrder order;
        bool editable;
    };
    // With no insertion art set, the point is on top inside the current layer. A path gives a
    // point above it and a group a point inside it. So a locked path does no harm, since new art
    // goes beside it, while a hidden group does, since new art would go into it.
    const InsertionCase cases[] = {
        {"the current layer, on top", [] {}, layerArt, PaintOrder::InsideOnTop, true},
        {"above a path", [&] { artwork().setInsertionPoint(path); }, path, PaintOrder::Above, true},
        {"above a locked path on an unlocked layer",
         [&] {
             artwork().setInsertionPoint(path);
             artwork().findArt(path)->attributes |= kArtLocked;
         },
         path, PaintOrder::Above, true},
        {"inside a hidden group",
         [&] {
             artwork().setInsertionPoint(box);
             artwork().findArt(box)->attributes |= kArtHidden;
         },
         box, PaintOrder::InsideOnTop, false},
        {"on a locked layer", [&] { artwork().findArt(layerArt)->attributes |= kArtLocked; }, layerArt,
         PaintOrder::InsideOnTop, false},
        {"on a hidden layer", [&] { artwork().findArt(layerArt)->attributes |= kArtHidden; }, layerArt,
         PaintOrder::InsideOnTop, false},
        {"where art was disposed of",
         [&] {
             // The insertion point is set on art that is then disposed of, so the host must notice
             // and fall back to the layer.
             uint32_t gone = rectangle(layerArt);
             artwork().setInsertionPoint(gone);
             artwork().dispose(gone);
         },
         layerArt, PaintOrder::InsideOnTop, true},
        {"without a document",
         [] {
             // Works on a copy of the list, because closing a document changes the list being
             // walked.
             for (uint32_t open : std::vector<uint32_t>(artwork().documentList())) artwork().closeDocument(open);
         },
         0, PaintOrder::InsideOnTop, false},
    };
    for (const InsertionCase& insertionCase : cases) {
        SCOPED_TRACE(insertionCase.what);
        // Clears the locks and hiding of the case before. This needs the document's art to exist,
        // so the case that closes the documents has to stay last.
        for (uint32_t art : {layerArt, path, box}) artwork().findArt(art)->attributes = 0;
        // Zero means no insertion art, which puts the point back on the current layer.
        if (qmhost::Document* open = artwork().findDocument(document)) open->insertionArt = 0;
        insertionCase.prepare();
        qmhost::InsertionPoint point = artwork().insertionPoint();
        EXPECT_EQ(point.art, insertionCase.art);
        EXPECT_EQ(point.order, insertionCase.order);
        EXPECT_EQ(point.editable, insertionCase.editable);
    }
}

TEST_F(ArtworkModelTest, ACopyIsDeepUnselectedAndALayersCopyIsAPlainGroup)
{
    uint32_t outer = group(layerArt);
    uint32_t path = rectangle(outer);
    // A style, a selection and a dictionary entry are put on the original, so that the copy can be
    // checked for taking the first and last but not the second.
    HostPathStyle style = qmhost::pathStyleOf(path);
    style.stroke.width = 3;
    qmhost::setPathStyleOf(path, style);
    artwork().select(outer, true);
    qmhost::DictionaryEntry entry{qmhost::DictionaryEntry::kInteger};
    entry.integer = 42;
    artwork().findDictionary(artwork().dictionaryOfArt(path))->entries[7] = entry;
    // The target is in another document: a copy may cross over, although moving art there is
    // refused.
    uint32_t target = artwork().findLayer(artwork().newLayer(artwork().newDocument("B"), "L"))->groupArt;

    uint32_t copy = artwork().duplicate(outer, PaintOrder::InsideOnTop, target);
    ASSERT_NE(copy, 0u);
    // `outer` held a single path, so the front child of the copy is the copy of that path.
    uint32_t copiedPath = children(copy).front();
    EXPECT_NE(copiedPath, path);
    // The document is checked on the inner path, since everything copied must belong to the
    // target's document and not just the topmost group.
    EXPECT_EQ(artwork().findArt(copiedPath)->document, artwork().findArt(target)->document);
    EXPECT_EQ(artwork().findArt(copiedPath)->segments.size(), 4u);
    EXPECT_EQ(artwork().findArt(copiedPath)->attributes & kArtSelected, 0);
    EXPECT_EQ(qmhost::pathStyleOf(copiedPath).stroke.width, 3);
    uint32_t copiedDictionary = artwork().findArt(copiedPath)->dictionary;
    // Sharing one dictionary would let a change to the copy reach the original, so the ids must
    // differ while the entry under key 7 is the same.
    EXPECT_NE(copiedDictionary, artwork().findArt(path)->dictionary) << "a dictionary of its own";
    EXPECT_EQ(artwork().findDictionary(copiedDictionary)->entries.at(7).integer, 42);

    // A layer's art is copied as art: the new group has no layer id, and its one child is the copy
    // of `outer`.
    uint32_t layerCopy = artwork().duplicate(layerArt, PaintOrder::InsideOnTop, target);
    EXPECT_EQ(artwork().findArt(layerCopy)->layer, 0u);
    EXPECT_EQ(children(layerCopy).size(), 1u);
}

TEST_F(ArtworkModelTest, BoundsLeaveOutHiddenArtAndWhatAClipHides)
{
    uint32_t clipped = group(layerArt);
    // The mask is the small square within a larger one, so the two cases on the clipping group
    // give different bounds: all of it reaches from -50 to 50, the part that shows from 0 to 10.
    uint32_t mask = artwork().newRectangle(clipped, RealRect{0, 10, 10, 0});
    artwork().newRectangle(clipped, RealRect{-50, 50, 50, -50});
    artwork().findArt(mask)->attributes |= kArtClipMask;
    uint32_t hidden = artwork().newRectangle(layerArt, RealRect{100, 110, 110, 100});
    // The flag is on the path itself. Without kNoHiddenBounds its bounds are still given in full.
    artwork().findArt(hidden)->attributes |= kArtHidden;
    struct FlagsCase {
        const char* what;
        uint32_t art;
        int32_t flags;
        const RealMatrix* matrix;
        RealRect bounds;
    };
    // Moves by 5 to the right and 5 down: left 0 and right 10 become 5 and 15, top 10 and bottom 0
    // become 5 and -5.
    const RealMatrix shift{1, 0, 0, 1, 5, -5};
    const FlagsCase cases[] = {
        {"a clipping group, all of it", clipped, 0, nullptr, {-50, 50, 50, -50}},
        {"a clipping group, as far as it shows", clipped, kVisibleBounds, nullptr, {0, 10, 10, 0}},
        {"hidden art", hidden, 0, nullptr, {100, 110, 110, 100}},
        {"hidden art takes no room", hidden, kNoHiddenBounds, nullptr, {0, 0, 0, 0}},
        {"after a matrix", mask, 0, &shift, {5, 5, 15, -5}},
    };
    for (const FlagsCase& flagsCase : cases) {
        SCOPED_TRACE(flagsCase.what);
        RealRect bounds{};
        // The call succeeds even where nothing counts towards the bounds, and the answer is then a
        // rectangle of zeros.
        ASSERT_TRUE(artwork().bounds(flagsCase.art, flagsCase.matrix, flagsCase.flags, &bounds));
        EXPECT_EQ(bounds.left, flagsCase.bounds.left);
        EXPECT_EQ(bounds.top, flagsCase.bounds.top);
        EXPECT_EQ(bounds.right, flagsCase.bounds.right);
        EXPECT_EQ(bounds.bottom, flagsCase.bounds.bottom);
    }
}

// Art that is gone, or never was, gives a host error from every function that takes it.
TEST_F(ArtworkModelTest, TheArtSuiteAnswersAnErrorForArtThatIsGone)
{
    const AIArtSuite& art = suite<AIArtSuite>(kAIArtSuite, kAIArtSuiteVersion);
    const AILayerSuite& layers = suite<AILayerSuite>(kAILayerSuite, kAILayerSuiteVersion);
    uint32_t path = rectangle(layerArt);
    // The id is kept after the art is gone, so the handle made from it looks like any other and
    // the host has to look it up to find out.
    ASSERT_TRUE(artwork().dispose(path));
    AIArtHandle gone = handle(path);
    // Calls that take two pieces of art get a live one as the other, so the error can come only
    // from the one that is gone.
    AIArtHandle live = handle(layerArt);
    AIArtHandle out = nullptr;
    int16_t type = 0;
    int32_t value = 0;
    ASBoolean flag = 0;
    RealRect bounds{};
    ArtOrder order = ArtOrder::None;
    AIUnicodeStringRef name = nullptr;
    // Kept as functions and run one at a time in the loop, so that a failure is reported under the
    // name of its call. DeleteLayer gets the disposed art's id as a layer handle, which names no
    // layer.
    const std::pair<const char*, std::function<ASErr()>> calls[] = {
        {"GetArtType", [&] { return art.GetArtType(gone, &type); }},
        {"GetArtUserAttr", [&] { return art.GetArtUserAttr(gone, kArtLocked, &value); }},
        {"SetArtUserAttr", [&] { return art.SetArtUserAttr(gone, kArtLocked, kArtLocked); }},
        {"NewArt", [&] { return art.NewArt(kPathArt, PaintOrder::Above, gone, &out); }},
        {"DisposeArt", [&] { return art.DisposeArt(gone); }},
        {"ReorderArt", [&] { return art.ReorderArt(gone, PaintOrder::InsideOnTop, live); }},
        {"DuplicateArt", [&] { return art.DuplicateArt(gone, PaintOrder::InsideOnTop, live, &out); }},
        {"GetArtParent", [&] { return art.GetArtParent(gone, &out); }},
        {"GetArtFirstChild", [&] { return art.GetArtFirstChild(gone, &out); }},
        {"GetArtSibling", [&] { return art.GetArtSibling(gone, &out); }},
        {"GetArtOrder", [&] { return art.GetArtOrder(gone, live, &order); }},
        {"GetArtBounds", [&] { return art.GetArtBounds(gone, nullptr, 0, &bounds); }},
        {"GetArtCenterPointVisible", [&] { return art.GetArtCenterPointVisible(gone, &flag); }},
        {"SetInsertionPoint", [&] { return art.SetInsertionPoint(gone); }},
        {"GetArtName", [&] { return art.GetArtName(gone, &name, &flag); }},
        {"SetArtName", [&] { return art.SetArtName(gone, nullptr); }},
        {"DeleteLayer", [&] { return layers.DeleteLayer(qmhost::handleFromId<AILayerHandle>(path)); }},
    };
    for (const auto& call : calls) {
        SCOPED_TRACE(call.first);
        EXPECT_EQ(call.second(), qmhost::kBadHandleErr);
    }
    // Both started as null, so a refused call has handed out neither art nor a name.
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(name, nullptr);
}

}  // namespace
