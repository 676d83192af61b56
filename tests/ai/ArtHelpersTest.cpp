// The art helpers the artwork natives share: the selection as an art set, rasterizing, and copying
// and moving items, also between documents and out of dictionaries; the item natives that use them
// are called through JNI.
#include <algorithm>
#include <functional>

#include "ai/ArtHelpers.h"
#include "host/ArtSetSuites.h"
#include "sdk/AITransformArt.h"
#include "tests/support/ItemFixture.h"

namespace {

using qmhost::artwork;

// The JNI descriptors by which the tests pick a native. Here the parameters are type, resolution,
// antialiasing, width and height, so the arguments at the call must be int, float, int, float,
// float in that order.
constexpr char kRasterizeOne[] = "(IFIFF)Lcom/quillmorph/ai/Raster;";
// The form for several items takes their array first and is called on the Item class itself, not
// on a wrapper.
constexpr char kRasterizeMany[] = "([Lcom/quillmorph/ai/Item;IFIFF)Lcom/quillmorph/ai/Raster;";
// copyTo is overloaded, and the descriptor alone decides whether the document or the item version
// is called. Both are declared to return Item, so the tests check the concrete class of the copy
// separately.
constexpr char kCopyToDocument[] = "(Lcom/quillmorph/ai/Document;)Lcom/quillmorph/ai/Item;";
constexpr char kCopyToItem[] = "(Lcom/quillmorph/ai/Item;)Lcom/quillmorph/ai/Item;";
// Shared by moveAbove, moveBelow and appendTop, which take the other item and answer whether the
// move took place.
constexpr char kWithItem[] = "(Lcom/quillmorph/ai/Item;)Z";

// Adds readers that turn host state into values easy to compare: ids as sorted vectors, bounds as
// text, and the fields of Java wrappers as host ids.
class ArtHelpersTest : public ItemFixture {
protected:
    // Takes its argument by value, so the caller's vector keeps its order. Both sides of a
    // comparison go through it wherever the order of the members is not part of what is tested.
    static std::vector<uint32_t> sorted(std::vector<uint32_t> ids)
    {
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    // The members of a set the helpers made, which is then disposed of.
    static std::vector<uint32_t> takeMembers(AIArtSet artSet)
    {
        // The members have to be read before the set is disposed of, because the handle no longer
        // stands for a set afterwards. The caller's copy of the handle is stale too and must not
        // be used again.
        std::vector<uint32_t> members = qmhost::artSetMembers(idOf(artSet));
        sAIArtSet->DisposeArtSet(&artSet);
        return sorted(members);
    }
    using ItemFixture::idOf;
    // An overload declared here hides the base class's idOf, so the using declaration above is
    // needed for art handles to keep working.
    static uint32_t idOf(AIArtSet artSet) { return static_cast<uint32_t>(toJavaHandle(artSet)); }
    static std::string boundsText(uint32_t artId)
    {
        // Bounds are taken without strokes, so a stroke width cannot shift the expected numbers.
        // The order is left, top, right, bottom, with y growing upwards: top is the larger number.
        RealRect bounds{};
        artwork().bounds(artId, nullptr, kNoStrokeBounds, &bounds);
        return "(" + std::to_string(bounds.left) + ", " + std::to_string(bounds.top) + ", " +
               std::to_string(bounds.right) + ", " + std::to_string(bounds.bottom) + ")";
    }
    // Must format exactly as boundsText does, since the two strings are compared. std::to_string
    // writes six decimals, so differences smaller than that do not show.
    static std::string rectText(float left, float top, float right, float bottom)
    {
        return "(" + std::to_string(left) + ", " + std::to_string(top) + ", " + std::to_string(right) + ", " +
               std::to_string(bottom) + ")";
    }
    uint32_t handleOf(jobject wrapper) { return static_cast<uint32_t>(intField(wrapper, "handle")); }
    // Reads the wrapper's document field and gives the host id behind it, or 0 when the field is
    // null. The local reference is released here because callers get just the number.
    uint32_t documentOf(jobject item)
    {
        jobject owner = env->GetObjectField(item, env->GetFieldID(itemClass, "document", "Lcom/quillmorph/ai/Document;"));
        uint32_t id = owner ? handleOf(owner) : 0;
        if (owner) env->DeleteLocalRef(owner);
        return id;
    }
};

// One row of the selection test. select builds and selects art under the given layer when the row
// is run, not when the table is made, and returns the ids the filter should leave.
struct FilterCase {
    const char* what;
    std::function<std::vector<uint32_t>(uint32_t layerArt)> select;  // the members that stay
    bool unreadable;  // the host cannot read attributes
};

// Each row is run twice, filtered and unfiltered, on the same selection. A member should drop out
// of the filtered set when a group above it is itself fully selected.
TEST_F(ArtHelpersTest, TheFilteredSelectionKeepsTheTopmostFullySelectedObjects)
{
    const FilterCase cases[] = {
        {"a group and all its children give the group",
         [](uint32_t parent) {
             uint32_t group = artwork().newArt(parent, kGroupArt);
             for (int i = 0; i < 3; ++i) rectangle(group, 0, 1, 1, 0);
             // Selecting a group selects its contents as well, so the selection holds four objects
             // here and the filter has to bring them down to one.
             artwork().select(group, true);
             return std::vector<uint32_t>{group};
         },
         false},
        {"one child deselected gives the other children",
         [](uint32_t parent) {
             uint32_t group = artwork().newArt(parent, kGroupArt);
             uint32_t first = rectangle(group, 0, 1, 1, 0);
             uint32_t second = rectangle(group, 0, 1, 1, 0);
             uint32_t third = rectangle(group, 0, 1, 1, 0);
             artwork().select(group, true);
             // With one child deselected the group no longer counts as fully selected, so it must
             // not stand in for its children; the two still selected are expected by themselves.
             artwork().select(third, false);
             return std::vector<uint32_t>{first, second};
         },
         false},
        {"a fully selected group inside another gives the outer one",
         [](uint32_t parent) {
             uint32_t outer = artwork().newArt(parent, kGroupArt);
             // Three levels: outer group, inner group, rectangle. The inner group is fully
             // selected too, but must give way to the outer one.
             rectangle(artwork().newArt(outer, kGroupArt), 0, 1, 1, 0);
             artwork().select(outer, true);
             return std::vector<uint32_t>{outer};
         },
         false},
        {"fully selected objects on the layer stay",
         [](uint32_t parent) {
             uint32_t path = rectangle(parent, 0, 1, 1, 0);
             artwork().select(path, true);
             return std::vector<uint32_t>{path};
         },
         false},
        {"attributes the host cannot read keep every member",
         [](uint32_t parent) {
             uint32_t group = artwork().newArt(parent, kGroupArt);
             uint32_t child = rectangle(group, 0, 1, 1, 0);
             artwork().select(group, true);
             // The same tree as in the first row with one child, yet both ids are expected:
             // without readable attributes the filter cannot tell what is fully selected and drops
             // nothing.
             return std::vector<uint32_t>{group, child};
         },
         true},
    };
    // Taken before any set is made, so the comparison after the loop also catches sets the helper
    // creates on the way and fails to dispose of.
    int liveSets = qmhost::liveArtSets();
    for (const FilterCase& filterCase : cases) {
        SCOPED_TRACE(filterCase.what);
        std::vector<uint32_t> expected = filterCase.select(layerArt);
        std::vector<uint32_t> selected = sorted(artwork().selectedArt());
        // Injected after the selection is built and read, so just the helper meets the failure. It
        // stays in force for the unfiltered call, which must give the whole selection regardless.
        if (filterCase.unreadable) host().injectError(kAIArtSuite, "GetArtUserAttr", fourCharCode("TEST"));
        EXPECT_EQ(takeMembers(getSelectedArtSet(true)), sorted(expected));
        EXPECT_EQ(takeMembers(getSelectedArtSet(false)), selected) << "unfiltered, the whole selection";
        host().clearInjectedErrors();
        // The art of a finished row stays in the document, so it has to be deselected or it would
        // turn up in the next row's selection.
        for (uint32_t art : selected) artwork().select(art, false);
    }
    EXPECT_EQ(qmhost::liveArtSets(), liveSets);
}

// Starts with something else selected, so that adding to the selection instead of replacing it
// would be noticed.
TEST_F(ArtHelpersTest, SelectingASetReplacesTheSelectionAndDisposesOfTheSetWhenAsked)
{
    uint32_t before = rectangle(layerArt, 0, 1, 1, 0);
    uint32_t first = rectangle(layerArt, 0, 1, 1, 0);
    uint32_t second = rectangle(layerArt, 0, 1, 1, 0);
    artwork().select(before, true);
    // Counted before the set is made: the number can match again only if selectArtSet disposes of
    // the set it was given.
    int liveSets = qmhost::liveArtSets();
    selectArtSet(handle<AIArtSet>(qmhost::newArtSet({first, second})), true);
    EXPECT_EQ(sorted(artwork().selectedArt()), sorted({first, second}));
    EXPECT_EQ(qmhost::liveArtSets(), liveSets) << "the set was disposed of";

    // A null set is valid input even with disposal asked for. It clears the selection left by the
    // call above and leaves the count of live sets alone.
    selectArtSet(nullptr, true);
    EXPECT_TRUE(artwork().selectedArt().empty()) << "no set: nothing selected";
    EXPECT_EQ(qmhost::liveArtSets(), liveSets);
}

// One row of the rasterizing test. members builds the art and returns it in the order it is passed
// to the native; placedAbove picks from that list the member the raster must lie on. A width or
// height of -1 leaves that side to the art's own extent.
struct RasterCase {
    const char* what;
    std::function<std::vector<uint32_t>(uint32_t layerArt)> members;
    jint type;
    jint antialiasing;
    float width, height;
    std::string bounds;  // of the raster
    int32_t rasterType;
    int16_t antialiasingAsked;
    std::function<uint32_t(const std::vector<uint32_t>& members)> placedAbove;
};

TEST_F(ArtHelpersTest, RastersCoverWholeUnitsAboveTheTopmostMember)
{
    // Fractions on all four edges show the rounding outwards: left 3.2 goes to 3, top 9.1 to 10,
    // right 7.7 to 8 and bottom 1.5 to 1.
    auto path = [](uint32_t parent) { return rectangle(parent, 3.2f, 9.1f, 7.7f, 1.5f); };
    auto first = [](const std::vector<uint32_t>& members) { return members.front(); };
    auto last = [](const std::vector<uint32_t>& members) { return members.back(); };
    // A given size counts from the rounded left or bottom, and the far edge is then rounded up: 3
    // + 10.5 = 13.5 gives right 14, and 1 + 4.2 = 5.2 gives top 6. Antialiasing is stored in 16
    // bits, so 0x10002 arrives as 2. Rows with two members expect the raster to cover the union of
    // their bounds.
    const RasterCase cases[] = {
        {"the art's own extent, floored and ceiled", [&](uint32_t parent) { return std::vector<uint32_t>{path(parent)}; },
         int32_t(ColorType::Rgb), 1, -1, -1, rectText(3, 10, 8, 1), int32_t(ColorType::Rgb), 1, first},
        {"a width from the floored left", [&](uint32_t parent) { return std::vector<uint32_t>{path(parent)}; },
         int32_t(ColorType::Grayscale), 1, 10.5f, -1, rectText(3, 10, 14, 1), int32_t(ColorType::Grayscale), 1, first},
        {"a height from the floored bottom, antialiasing cut to 16 bits",
         [&](uint32_t parent) { return std::vector<uint32_t>{path(parent)}; }, int32_t(ColorType::Cmyk), 0x10002, -1,
         4.2f, rectText(3, 6, 8, 1), int32_t(ColorType::Cmyk), 2, first},
        {"the type of the document's colour model", [&](uint32_t parent) { return std::vector<uint32_t>{path(parent)}; },
         kRasterTypeOfDocument, 1, -1, -1, rectText(3, 10, 8, 1), int32_t(ColorType::Argb), 1, first},
        {"the topmost of two siblings",
         [&](uint32_t parent) {
             uint32_t below = path(parent);
             // New art goes on top of its siblings, so the rectangle made last is the topmost
             // although it heads the list. The union with the other path runs from left 0 to right
             // 8 and from top 20 to bottom 1.
             return std::vector<uint32_t>{rectangle(parent, 0, 20, 1, 19), below};
         },
         int32_t(ColorType::Rgb), 1, -1, -1, rectText(0, 20, 8, 1), int32_t(ColorType::Rgb), 1, first},
        {"a group beats its own contents",
         [&](uint32_t parent) {
             uint32_t group = artwork().newArt(parent, kGroupArt);
             // Elements of a braced list are evaluated from left to right, and the group exists
             // before its path is made inside it. The raster belongs beside the group, not within
             // it.
             return std::vector<uint32_t>{group, path(group)};
         },
         int32_t(ColorType::Rgb), 1, -1, -1, rectText(3, 10, 8, 1), int32_t(ColorType::Rgb), 1, first},
        {"a group beats its own contents also when it comes last",
         [&](uint32_t parent) {
             uint32_t group = artwork().newArt(parent, kGroupArt);
             // The same tree passed in the opposite order, so a search that simply keeps the first
             // or the last member it sees fails one of these two rows.
             return std::vector<uint32_t>{path(group), group};
         },
         int32_t(ColorType::Rgb), 1, -1, -1, rectText(3, 10, 8, 1), int32_t(ColorType::Rgb), 1, last},
    };
    for (const RasterCase& rasterCase : cases) {
        SCOPED_TRACE(rasterCase.what);
        std::vector<uint32_t> members = rasterCase.members(layerArt);
        jobject raster = nullptr;
        // A single member goes through the instance native and two through the static one, so both
        // entry points are covered. The array is built from exactly two members; a longer row
        // would need this branch extended.
        if (members.size() == 1) {
            raster = native<jobject>(wrap(members.front()), "nativeRasterize", kRasterizeOne, rasterCase.type, 150.0f,
                                rasterCase.antialiasing, rasterCase.width, rasterCase.height);
        } else {
            jobjectArray items = itemArray({wrap(members[0]), wrap(members[1])});
            raster = native<jobject>(itemClass, "nativeRasterize", kRasterizeMany, items, rasterCase.type, 150.0f,
                                      rasterCase.antialiasing, rasterCase.width, rasterCase.height);
        }
        EXPECT_EQ(thrown.message, "");
        // Stops the test here when no Raster comes back, since the checks below read the handle
        // out of the wrapper.
        ASSERT_TRUE(isA(raster, "com/quillmorph/ai/Raster"));
        uint32_t made = handleOf(raster);
        qmhost::Art* rasterArt = artwork().findArt(made);
        EXPECT_EQ(boundsText(made), rasterCase.bounds);
        EXPECT_EQ(rasterArt->rasterSettings.type, rasterCase.rasterType);
        EXPECT_EQ(rasterArt->rasterSettings.resolution, 150.0f);
        EXPECT_EQ(rasterArt->rasterSettings.antialiasing, rasterCase.antialiasingAsked);
        uint32_t prep = rasterCase.placedAbove(members);
        // The siblings are those of the expected member, not of the raster, so a raster placed at
        // another level of the tree is not found. The list runs from top to bottom, which makes
        // the next element the one directly beneath.
        const std::vector<uint32_t>& siblings = childrenOf(artwork().findArt(prep)->parent);
        auto at = std::find(siblings.begin(), siblings.end(), made);
        ASSERT_NE(at, siblings.end()) << "the raster is a sibling of the topmost member";
        EXPECT_EQ(*(at + 1), prep) << "directly above it";
    }
}

// Calls rasterizeArt directly instead of through JNI, with kRasterTypeOfDocument as the type, and
// checks which type reaches the host for each colour model.
TEST_F(ArtHelpersTest, TheDocumentTypeIsTheAlphaVariantOfItsColourModel)
{
    struct ModelCase {
        int16_t model;
        int32_t type;
    };
    // The last row is a model none of the others name: the type then goes to the host unchanged
    // instead of being mapped.
    const ModelCase cases[] = {
        {kDocumentGrayModel, int32_t(ColorType::Agrayscale)},
        {kDocumentRGBModel, int32_t(ColorType::Argb)},
        {kDocumentCMYKModel, int32_t(ColorType::Acmyk)},
        {7, kRasterTypeOfDocument},
    };
    for (const ModelCase& modelCase : cases) {
        SCOPED_TRACE(modelCase.model);
        // Set on the host's document before the call, because the helper derives the type from the
        // model at the time of rasterizing.
        artwork().findDocument(document)->colorModel = modelCase.model;
        RasterizeRequest request{kRasterTypeOfDocument, 0, 1, -1, -1};
        AIArtHandle raster = rasterizeArt(art(rectangle(layerArt, 0, 1, 1, 0)), request);
        ASSERT_NE(raster, nullptr);
        EXPECT_EQ(artwork().findArt(idOf(raster))->rasterSettings.type, modelCase.type);
    }
}

TEST_F(ArtHelpersTest, ACopyIntoAnotherDocumentKeepsItsPlaceAgainstTheRulersAndLosesItsStamps)
{
    uint32_t target = newDocument("B");
    uint32_t third = newDocument("C");
    // The distance between the two ruler origins is the shift expected below: 110 - 10 = 100
    // across and 70 - 20 = 50 up.
    artwork().findDocument(document)->rulerOrigin = RealPoint{10, 20};
    artwork().findDocument(target)->rulerOrigin = RealPoint{110, 70};
    uint32_t group = artwork().newArt(layerArt, kGroupArt);
    uint32_t path = rectangle(group, 0, 10, 4, 2);
    jobject source = wrap(group);
    // Wrapping the path stamps it with its own id, which the copied contents could then carry
    // over. Only the stamp is wanted, so the wrapper is let go at once.
    env->DeleteLocalRef(wrap(path));
    // The source's document is made current again after the other two were created, so that the
    // copy really has to switch documents.
    workIn(document);
    // A third document, neither source nor target, makes it plain that the pending value is
    // cleared by the switch and not merely replaced by the target.
    gCreationDocument = handle<AIDocumentHandle>(third);
    jobject targetDocument = wrapDocumentHandle(env, handle<AIDocumentHandle>(target));

    jobject copy = native<jobject>(source, "copyTo", kCopyToDocument, targetDocument);
    EXPECT_EQ(thrown.message, "");
    ASSERT_TRUE(isA(copy, "com/quillmorph/ai/Group"));
    EXPECT_FALSE(env->IsSameObject(copy, source)) << "a new wrapper";
    uint32_t copied = handleOf(copy);
    EXPECT_EQ(documentOf(copy), target);
    EXPECT_EQ(childrenOf(layerArtOf(target)).front(), copied) << "at the target's own insertion point";
    EXPECT_EQ(artwork().currentDocument(), target);
    EXPECT_EQ(gCreationDocument, nullptr) << "the switch drops the pending creation document";

    // The last transform the host recorded, copied out. It must be applied to the new group and
    // not to the source, and be a pure shift with lines left at their scale.
    const qmhost::TransformCall moved = artwork().transformCalls().back();
    EXPECT_EQ(moved.art, copied);
    EXPECT_EQ(moved.matrix.tx, 100);
    EXPECT_EQ(moved.matrix.ty, 50);
    EXPECT_EQ(moved.lineScale, 1.0f);
    EXPECT_EQ(moved.flags, 0x41);
    uint32_t copiedPath = childrenOf(copied).front();
    // The path went from (0, 10, 4, 2) to (100, 60, 104, 52): the shift of the group reaches its
    // contents.
    EXPECT_EQ(boundsText(copiedPath), rectText(100, 60, 104, 52));

    EXPECT_EQ(stamp(copied), static_cast<int32_t>(copied)) << "stamped anew when it was wrapped";
    EXPECT_EQ(stamp(copiedPath), -1) << "the copy's contents carry no stamp of their source";
    EXPECT_EQ(stamp(path), static_cast<int32_t>(path)) << "the source keeps its own";
    for (jobject local : {copy, targetDocument, source}) env->DeleteLocalRef(local);
}

// Contrasts the two targets: within one document the copy keeps its coordinates and no transform
// is issued, while across documents exactly one is.
TEST_F(ArtHelpersTest, ACopyIntoAnItemGoesInsideOnTopAndMovesOnlyAcrossDocuments)
{
    uint32_t otherDocument = newDocument("B");
    artwork().findDocument(otherDocument)->rulerOrigin = RealPoint{5, 0};
    struct CopyCase {
        const char* what;
        uint32_t targetLayerArt;
        bool transformed;
    };
    const CopyCase cases[] = {
        {"into a group of the same document", layerArt, false},
        {"into a group of another document", layerArtOf(otherDocument), true},
    };
    for (const CopyCase& copyCase : cases) {
        SCOPED_TRACE(copyCase.what);
        // The row that copies across documents can leave the other one current, so each round
        // starts from the fixture's document again.
        workIn(document);
        uint32_t group = artwork().newArt(copyCase.targetLayerArt, kGroupArt);
        // Gives the group a child beforehand; in an empty group top and bottom would be the same
        // place.
        rectangle(group, 0, 1, 1, 0);
        uint32_t path = rectangle(layerArt, 0, 10, 4, 2);
        // The host's record of transforms grows over the whole test, so each row compares against
        // the length just before its copy.
        size_t transforms = artwork().transformCalls().size();
        jobject copy = native<jobject>(wrap(path), "copyTo", kCopyToItem, wrap(group));
        EXPECT_EQ(thrown.message, "");
        ASSERT_TRUE(isA(copy, "com/quillmorph/ai/Path"));
        EXPECT_EQ(childrenOf(group).front(), handleOf(copy));
        EXPECT_EQ(artwork().transformCalls().size(), transforms + (copyCase.transformed ? 1 : 0));
        // The other document's ruler origin lies 5 to the right, so left 0 and right 4 become 5
        // and 9 while top and bottom stay.
        EXPECT_EQ(boundsText(handleOf(copy)), copyCase.transformed ? rectText(5, 10, 9, 2) : rectText(0, 10, 4, 2));
    }
}

// One row of the move test. move gets a fresh group and its two children and returns what the
// native answered; moved says whether the order of the children should change.
struct MoveCase {
    const char* what;
    std::function<bool(uint32_t group, uint32_t first, uint32_t second)> move;
    bool moved;
};

TEST_F(ArtHelpersTest, MovesRefuseTheImpossibleAndLeaveTheTreeAsItWas)
{
    // A target id of 0 stands for a null Java item, which lets one helper serve the row with no
    // neighbour.
    auto moveAbove = [this](uint32_t art, uint32_t target) {
        return native<bool>(wrap(art), "moveAbove", kWithItem, target ? wrap(target) : nullptr);
    };
    // appendTop is called on the container with the item to put in. The third row therefore asks
    // the child to take in its own parent, which would close a loop in the tree.
    const MoveCase cases[] = {
        {"onto itself", [&](uint32_t, uint32_t first, uint32_t) { return moveAbove(first, first); }, false},
        {"next to nothing", [&](uint32_t, uint32_t first, uint32_t) { return moveAbove(first, 0); }, false},
        {"a group into its own child",
         [&](uint32_t group, uint32_t first, uint32_t) {
             return native<bool>(wrap(first), "appendTop", kWithItem, wrap(group));
         },
         false},
        {"nothing into a group",
         [&](uint32_t group, uint32_t, uint32_t) {
             return native<bool>(wrap(group), "appendTop", kWithItem, static_cast<jobject>(nullptr));
         },
         false},
        {"below a sibling", [&](uint32_t, uint32_t first, uint32_t second) {
             return native<bool>(wrap(second), "moveBelow", kWithItem, wrap(first));
         },
         true},
    };
    for (const MoveCase& moveCase : cases) {
        SCOPED_TRACE(moveCase.what);
        uint32_t group = artwork().newArt(layerArt, kGroupArt);
        // The first child is a group itself so that it can act as a container. The second is made
        // later and lies above it, so the children start as second, first.
        uint32_t first = artwork().newArt(group, kGroupArt);
        uint32_t second = rectangle(group, 0, 1, 1, 0);
        std::vector<uint32_t> before = childrenOf(group);
        EXPECT_EQ(moveCase.move(group, first, second), moveCase.moved);
        // Refusals are told by the answer alone; none of them may raise a Java exception.
        EXPECT_EQ(thrown.message, "");
        std::vector<uint32_t> after = childrenOf(group);
        if (moveCase.moved) {
            // Moving the upper child below the lower one turns the order around, so this cannot
            // pass on an untouched tree.
            EXPECT_EQ(after, (std::vector<uint32_t>{first, second}));
        } else {
            EXPECT_EQ(after, before);
        }
    }
}

// Unlike copyTo, a move keeps the caller's wrapper and points it at new art: the handle and the
// document it holds both change.
TEST_F(ArtHelpersTest, AnItemMovedIntoAnotherDocumentFollowsItsCopy)
{
    uint32_t target = newDocument("B");
    uint32_t there = rectangle(layerArtOf(target), 0, 1, 1, 0);
    uint32_t path = rectangle(layerArt, 0, 10, 4, 2);
    jobject item = wrap(path);
    jobject neighbour = wrap(there);
    // Makes the item's document current after work on the target, so the check at the end shows
    // that the move goes back to it.
    workIn(document);
    EXPECT_TRUE(native<bool>(item, "moveAbove", kWithItem, neighbour));
    EXPECT_EQ(thrown.message, "");
    EXPECT_EQ(artwork().findArt(path), nullptr) << "the old art is disposed of";
    uint32_t copy = handleOf(item);
    EXPECT_EQ(childrenOf(layerArtOf(target)), (std::vector<uint32_t>{copy, there}));
    EXPECT_EQ(documentOf(item), target) << "the wrapper stands for the copy";
    EXPECT_EQ(artwork().currentDocument(), document) << "the item's old document is current again";
    env->DeleteLocalRef(item);
    env->DeleteLocalRef(neighbour);
}

// Art a dictionary holds leaves it when moved into the tree: the wrapper stays valid and its link to
// the dictionary ends with the count it held.
TEST_F(ArtHelpersTest, AnItemMovedOutOfADictionaryEndsItsLinkAndGivesItsCountBack)
{
    uint32_t dictionary = artwork().dictionaryOfDocument(document);
    AIDictKey key = host().dictionaryKey("stored");
    uint32_t held = artwork().newArtInDictionary(dictionary, static_cast<uint32_t>(toJavaHandle(key)), kPathArt);
    jobject item = wrap(held);
    // Links the wrapper to the dictionary entry, which takes one reference on the dictionary; the
    // count of 1 checked next is what the move has to return.
    setItemDictionary(env, item, handle<AIDictionaryRef>(dictionary), key);
    EXPECT_EQ(artwork().dictionaryReferences(dictionary), 1);
    uint32_t group = artwork().newArt(layerArt, kGroupArt);
    jobject receiver = wrap(group);

    EXPECT_TRUE(native<bool>(receiver, "appendTop", kWithItem, item));
    EXPECT_EQ(thrown.message, "");
    // The id is the same as in the dictionary: the art itself was moved, not copied, which is why
    // the wrapper can stay valid.
    EXPECT_EQ(childrenOf(group), std::vector<uint32_t>{held});
    EXPECT_EQ(intField(item, "dictionaryHandle"), 0);
    EXPECT_EQ(intField(item, "dictionaryKey"), 0);
    EXPECT_EQ(artwork().dictionaryReferences(dictionary), 0) << "the item's count is given back";
    EXPECT_TRUE(native<bool>(item, "isValid", "()Z"));
    env->DeleteLocalRef(item);
    env->DeleteLocalRef(receiver);
}

}  // namespace
