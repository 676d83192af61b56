// Art sets between the host and Java: filtering, ItemLists, arrays of items and the document their
// art makes current.
#include <functional>
#include <vector>

#include "engine/ArtSets.h"
#include "engine/DocumentSwitch.h"
#include "engine/HandleConversion.h"
#include "engine/LocalFrame.h"
#include "engine/Wrapping.h"
#include "host/ArtSetSuites.h"
#include "host/ArtworkModel.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/JavaValues.h"

namespace {

using qmhost::artwork;

// An error code for the host to return from injected failures; the tests look at how the engine
// reacts and not at the code itself.
constexpr ASErr kInjected = fourCharCode("TEST");
constexpr char kItemNoLongerValid[] =
    "The item is no longer valid, either due to deletion or undoing. Use isValid() checks to avoid this error.";

// The fixture holds two documents with one layer each, because activation shows only when there is
// another document to switch from. Art is made in the host's model, wrapped for Java with wrap(),
// and collected either into a host set by hostSet() or into a Java array by itemArray(). The
// functions under test turn one into the other, and the results are read back from the model.
class ArtSetsTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        initializeEngine();
        first = artwork().newDocument("first");
        // Art is made inside a layer's group art, so the tests keep that id and not the layer's
        // own.
        firstGroup = artwork().findLayer(artwork().newLayer(first, "Layer 1"))->groupArt;
        second = artwork().newDocument("second");
        secondGroup = artwork().findLayer(artwork().newLayer(second, "Layer 1"))->groupArt;
        // The second document was made last, so the first is put in front explicitly and the tests
        // start from a known state.
        makeCurrent(first);
    }

    template <class Handle>
    static Handle handle(uint32_t id)
    {
        // Model ids become typed handles by the same conversion that is used for integers coming
        // from Java.
        return fromJavaHandle<Handle>(static_cast<jint>(id));
    }
    static AIArtSet hostSet(const std::vector<uint32_t>& members)
    {
        return handle<AIArtSet>(qmhost::newArtSet(members));
    }
    static uint32_t idOf(AIArtSet artSet) { return static_cast<uint32_t>(toJavaHandle(artSet)); }
    void makeCurrent(uint32_t document)
    {
        artwork().activate(document);
        // The engine's two globals move together with the host's current document; if they
        // disagreed, a test could not tell a switch by the engine from its own preparation.
        gWorkingDocument = gActiveDocument = handle<AIDocumentHandle>(document);
    }
    jobject wrap(uint32_t art, uint32_t document)
    {
        return wrapArtHandle(env, handle<AIArtHandle>(art), handle<AIDocumentHandle>(document));
    }
    jobjectArray itemArray(const std::vector<jobject>& items)
    {
        // The elements start as null, and null items stay so; that is how the tests get arrays
        // with gaps.
        jobjectArray array = env->NewObjectArray(static_cast<jsize>(items.size()), engine->clsItem, nullptr);
        EXPECT_FALSE(env->ExceptionCheck());
        for (size_t i = 0; i < items.size(); ++i) env->SetObjectArrayElement(array, static_cast<jsize>(i), items[i]);
        EXPECT_FALSE(env->ExceptionCheck());
        return array;
    }
    uint32_t first = 0, firstGroup = 0, second = 0, secondGroup = 0;
};

struct FilterCase {
    const char* what;
    // Passed on as the flag of toJavaItemList(): true keeps layer groups, false keeps the other
    // art.
    bool layersOnly;
    std::vector<std::pair<uint32_t, std::string>> expected;
};

TEST_F(ArtSetsTest, AnItemListHoldsTheArtTheFlagAsksForAndNeverArtOfUnknownType)
{
    const uint32_t path = artwork().newArt(firstGroup, kPathArt);
    const uint32_t unknown = artwork().newArt(firstGroup, kUnknownArt);
    const uint32_t compound = artwork().newArt(firstGroup, kCompoundPathArt);
    const FilterCase cases[] = {
        {"no layers", false, {{path, "Path"}, {compound, "CompoundPath"}}},
        {"layers only, wrapped as layers", true, {{firstGroup, "Layer"}}},
    };
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Releases the local references of one round, so they do not pile up over the loop.
        LocalFrame frame(env);
        // Both rounds start from the same four members. Without layers, path and compound remain;
        // with layers only, just the group does. The art of unknown type is dropped both times.
        AIArtSet artSet = hostSet({firstGroup, path, unknown, compound});
        jobject list = toJavaItemList(env, artSet, c.layersOnly);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(listedItems(list), c.expected);
        std::vector<uint32_t> kept;
        for (const auto& item : c.expected) kept.push_back(item.first);
        EXPECT_EQ(qmhost::artSetMembers(idOf(artSet)), kept) << "the set is filtered in place";
    }
}

TEST_F(ArtSetsTest, MembersTheHostCannotGiveAreSkipped)
{
    LocalFrame frame(env);
    const uint32_t path = artwork().newArt(firstGroup, kPathArt);
    AIArtSet artSet = hostSet({path});
    // Reading a member by its index now fails, so the conversion cannot learn what the member is.
    host().injectError(kAIArtSetSuite, "IndexArtSet", kInjected);
    jobject list = toJavaItemList(env, artSet, false);
    // Cleared before the results are read, so that the checks themselves do not run into the
    // error.
    host().clearInjectedErrors();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(listedItems(list).empty());
    // A member that could not be read is left out of the list but stays in the set; filtering
    // removes only what it has seen.
    EXPECT_EQ(qmhost::artSetMembers(idOf(artSet)), std::vector<uint32_t>({path})) << "nothing removed unseen";
    EXPECT_FALSE(env->ExceptionCheck());
}

TEST_F(ArtSetsTest, AnItemArrayGivesASetOfItsItemsInOrderSkippingNulls)
{
    LocalFrame frame(env);
    const uint32_t a = artwork().newArt(firstGroup, kPathArt);
    const uint32_t b = artwork().newArt(firstGroup, kGroupArt);
    const int setsBefore = qmhost::liveArtSets();
    // Nulls stand at the start, in the middle and at the end, and b comes before a, so the result
    // shows the array's order and not the order of creation.
    jobjectArray items = itemArray({nullptr, wrap(b, first), nullptr, wrap(a, first), nullptr});
    AIArtSet artSet = fromJavaItemArray(env, items, Activation::None);
    ASSERT_NE(artSet, nullptr);
    EXPECT_EQ(qmhost::artSetMembers(idOf(artSet)), std::vector<uint32_t>({b, a}));
    EXPECT_EQ(qmhost::liveArtSets(), setsBefore + 1) << "the set is the caller's";

    // A null array counts as an empty one: the caller still gets a set of its own.
    AIArtSet empty = fromJavaItemArray(env, nullptr, Activation::None);
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(qmhost::artSetMembers(idOf(empty)).empty());
}

struct BrokenArrayCase {
    const char* what;
    // Tells whether the array is read with activation; the broken document matters only then.
    bool activate;
    // Runs after the item was wrapped, as it spoils the Java object and leaves the host's art
    // alone.
    std::function<void(JNIEnv*, jobject item)> breakIt;
    std::string message;
};

TEST_F(ArtSetsTest, ASetWhoseItemsCannotBeReadIsDisposedOfBeforeTheFailureGoesOn)
{
    const BrokenArrayCase cases[] = {
        {"an item that is no longer valid", false,
         [](JNIEnv* e, jobject item) {
             jclass cls = e->GetObjectClass(item);
             e->SetBooleanField(item, e->GetFieldID(cls, "removed", "Z"), JNI_TRUE);
             e->DeleteLocalRef(cls);
         },
         kItemNoLongerValid},
        {"an item whose document is gone, on activation", true,
         [this](JNIEnv* e, jobject item) {
             jclass cls = e->GetObjectClass(item);
             jobject document = e->GetObjectField(item, e->GetFieldID(cls, "document", "Lcom/quillmorph/ai/Document;"));
             setIntField(document, "handle", 0);
             e->DeleteLocalRef(document);
             e->DeleteLocalRef(cls);
         },
         "The document is no longer valid. Use isValid() checks to avoid this error."},
    };
    for (const BrokenArrayCase& c : cases) {
        SCOPED_TRACE(c.what);
        LocalFrame frame(env);
        jobject good = wrap(artwork().newArt(firstGroup, kPathArt), first);
        jobject broken = wrap(artwork().newArt(secondGroup, kPathArt), second);
        c.breakIt(env, broken);
        // Counted just before the call, so an equal number afterwards means the set begun for the
        // array is gone again.
        const int setsBefore = qmhost::liveArtSets();
        const Activation activation = c.activate ? Activation::Activate : Activation::None;
        // The broken item comes first, so activation meets its document before it can settle on
        // the good one.
        EXPECT_EQ(failureOf([&] { fromJavaItemArray(env, itemArray({broken, good}), activation); }), c.message);
        EXPECT_EQ(qmhost::liveArtSets(), setsBefore) << "the set made for the array was disposed of";
    }
}

TEST_F(ArtSetsTest, WithoutANewSetTheArrayIsNotRead)
{
    LocalFrame frame(env);
    jobject item = wrap(artwork().newArt(firstGroup, kPathArt), first);
    setIntField(item, "handle", 0);  // reading it would fail
    host().injectError(kAIArtSetSuite, "NewArtSet", kInjected);
    // The inner check sees null returned, and the outer one that nothing was thrown, although the
    // item is unreadable and activation was asked for.
    EXPECT_EQ(failureOf([&] { EXPECT_EQ(fromJavaItemArray(env, itemArray({item}), Activation::Activate), nullptr); }),
              "(nothing thrown)");
}

struct ActivationCase {
    const char* what;
    std::vector<int> order;  // indexes into the wrapped items below; -1 for art never wrapped
    int expected;            // the index of the document made current
};

TEST_F(ArtSetsTest, TheFirstWrappedMembersDocumentIsMadeCurrent)
{
    const ActivationCase cases[] = {
        {"first, then second", {0, 1}, 0},
        {"second, then first", {1, 0}, 1},
        {"art never wrapped is passed over", {-1, 1, 0}, 1},
    };
    const uint32_t documents[] = {first, second};
    for (const ActivationCase& c : cases) {
        SCOPED_TRACE(c.what);
        LocalFrame frame(env);
        const uint32_t art[] = {artwork().newArt(firstGroup, kPathArt), artwork().newArt(secondGroup, kPathArt)};
        jobject items[] = {wrap(art[0], first), wrap(art[1], second)};
        // The array and the host set are built from the same order; where the order says -1, the
        // array gets null and the set gets art without a wrapper.
        std::vector<jobject> array;
        for (int index : c.order)
            array.push_back(index >= 0 ? items[index] : nullptr);
        const uint32_t expected = documents[c.expected];
        // With two documents, 1 minus the index is the other one.
        const uint32_t other = documents[1 - c.expected];
        // The other document is current to begin with, so that an activation shows.
        makeCurrent(other);

        std::vector<uint32_t> members;
        // The unwrapped art lies in the first document. In the third case, {-1, 1, 0}, taking it
        // into account would activate the first document, while the second is expected.
        for (int index : c.order) members.push_back(index >= 0 ? art[index] : artwork().newArt(firstGroup, kPathArt));
        activateArtSetDocument(env, hostSet(members));
        EXPECT_EQ(artwork().currentDocument(), expected);
        EXPECT_EQ(gWorkingDocument, handle<AIDocumentHandle>(expected));

        // The call above has already switched, so the start is restored before the array is tried.
        makeCurrent(other);
        AIArtSet fromArray = fromJavaItemArray(env, itemArray(array), Activation::Activate);
        EXPECT_EQ(artwork().currentDocument(), expected) << "the array's set, with activation";
        // fromJavaItemArray() hands the set over to its caller, which has to dispose of it.
        sAIArtSet->DisposeArtSet(&fromArray);
    }
}

TEST_F(ArtSetsTest, ASetWithoutWrappedArtActivatesNothing)
{
    // The set's members belong to the first document, so an activation by mistake would move the
    // host away from the second.
    makeCurrent(second);
    // Comparing call counts also catches an activation of the document that is current already,
    // which the check of currentDocument() could not.
    const int activationsBefore = host().callCount(kAIDocumentListSuite, "Activate");
    activateArtSetDocument(env, hostSet({artwork().newArt(firstGroup, kPathArt), firstGroup}));
    EXPECT_EQ(artwork().currentDocument(), second);
    EXPECT_EQ(host().callCount(kAIDocumentListSuite, "Activate"), activationsBefore);
    EXPECT_FALSE(env->ExceptionCheck());
}

TEST_F(ArtSetsTest, OnlyALayersGroupArtIsALayerGroupAndAFailedQueryIsNot)
{
    const uint32_t path = artwork().newArt(firstGroup, kPathArt);
    EXPECT_TRUE(isLayerGroup(handle<AIArtHandle>(firstGroup)));
    EXPECT_FALSE(isLayerGroup(handle<AIArtHandle>(path)));
    // A handle for which the model holds no art is answered with false.
    EXPECT_FALSE(isLayerGroup(handle<AIArtHandle>(0x7FFFFFF0)));
    host().injectError(kAIArtSuite, "IsArtLayerGroup", kInjected);
    // The same art gave true above; with the query failing the answer falls back to false.
    EXPECT_FALSE(isLayerGroup(handle<AIArtHandle>(firstGroup)));
}

}  // namespace
