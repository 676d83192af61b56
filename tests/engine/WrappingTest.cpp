// Handing host objects to Java: art types, the art-handle stamp, dictionaries, menus, text ranges.
#include "engine/DocumentSwitch.h"
#include "engine/HandleConversion.h"
#include "engine/Wrapping.h"
#include "host/ArtworkModel.h"
#include "host/DialogModel.h"
#include "host/TextModel.h"
#include "tests/support/EngineFixture.h"

namespace {

using qmhost::artwork;

// Calls the engine's wrapping functions on objects of the host model and checks the Java wrappers,
// handles and reference counts that result. SetUp leaves one document with one layer, and the
// layer's group art is the parent for the art the tests make. Ids of the model are turned into
// host handles before a call, and the outcome is read from two sides: the wrapper's fields through
// JNI and the model's own records. Local references are deleted by hand, because JNI frees them by
// itself when a native method returns to Java, which does not happen between the steps of a test.
class WrappingTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        initializeEngine();
        documentId = artwork().newDocument("A");
        layerId = artwork().newLayer(documentId, "Layer 1");
        group = artwork().findLayer(layerId)->groupArt;
        // wrapArtHandle falls back to this global when it gets no document, so it must name the
        // document made above.
        gWorkingDocument = fromJavaHandle<AIDocumentHandle>(static_cast<jint>(documentId));
    }

    // The model counts in uint32_t and the engine takes handle types. Passing through jint keeps
    // the number, so an id can be compared directly with a wrapper's handle field.
    static AIArtHandle art(uint32_t id) { return fromJavaHandle<AIArtHandle>(static_cast<jint>(id)); }
    // IsInstanceOf also accepts subclasses, so true does not prove the exact class. A test that
    // needs the exact class has to rule out the more specific ones itself.
    bool isA(jobject object, const char* className)
    {
        jclass cls = findCoreClass(env, className);
        bool result = env->IsInstanceOf(object, cls);
        env->DeleteLocalRef(cls);
        return result;
    }
    // The handle stamped on the art, or -1 when there is none.
    int32_t stamp(uint32_t artId)
    {
        // Goes from the art to its dictionary and looks for the entry under the engine's own key,
        // read straight from the model so that no engine code takes part in the check.
        qmhost::Dictionary* dictionary = artwork().findDictionary(artwork().dictionaryOfArt(artId));
        auto entry = dictionary->entries.find(static_cast<uint32_t>(toJavaHandle(engine->artHandleKey)));
        return entry == dictionary->entries.end() ? -1 : entry->second.integer;
    }

    uint32_t documentId = 0, layerId = 0, group = 0;
};

// One kind of art and the wrapper class it must get. With a givenType of -1 the class follows from
// the art itself; another value is taken as the art's type, which is why an area text frame given
// as kTextFrameArt ends up as a plain TextItem.
struct TypeCase {
    const char* what;
    // A std::function rather than a function pointer, because the layer case captures the fixture
    // to return its existing group instead of making new art.
    std::function<uint32_t(uint32_t group)> make;
    int16_t givenType;
    const char* javaClass;
};

TEST_F(WrappingTest, TheArtTypeChoosesTheWrapperClass)
{
    const TypeCase cases[] = {
        {"a path", [](uint32_t g) { return artwork().newArt(g, kPathArt); }, -1, "com/quillmorph/ai/Path"},
        {"a layer's group art", [this](uint32_t) { return group; }, -1, "com/quillmorph/ai/Layer"},
        {"a tracing",
         [](uint32_t g) {
             uint32_t id = artwork().newArt(g, kPluginArt);
             artwork().findArt(id)->tracing = true;
             return id;
         },
         -1, "com/quillmorph/ai/Tracing"},
        {"other plug-in art", [](uint32_t g) { return artwork().newArt(g, kPluginArt); }, -1, "com/quillmorph/ai/Item"},
        {"area text", [](uint32_t g) { return artwork().newTextFrame(g, kAreaTextFrame); }, -1,
         "com/quillmorph/ai/AreaText"},
        {"path text", [](uint32_t g) { return artwork().newTextFrame(g, kPathTextFrame); }, -1,
         "com/quillmorph/ai/PathText"},
        {"a text frame of a given type has no kind", [](uint32_t g) { return artwork().newTextFrame(g, kAreaTextFrame); },
         kTextFrameArt, "com/quillmorph/ai/TextItem"},
    };
    for (const TypeCase& typeCase : cases) {
        SCOPED_TRACE(typeCase.what);
        jobject item = wrapArtHandle(env, art(typeCase.make(group)), nullptr, false, typeCase.givenType);
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(isA(item, typeCase.javaClass));
        // isA would accept a more specific text class as a TextItem too. The frame in this case is
        // area text, so AreaText is the class that must be excluded.
        if (std::string(typeCase.javaClass) == "com/quillmorph/ai/TextItem") {
            EXPECT_FALSE(isA(item, "com/quillmorph/ai/AreaText")) << "kind -1 names no text class";
        }
        env->DeleteLocalRef(item);
    }
    // No art gives no wrapper, and the call returns null.
    EXPECT_EQ(wrapArtHandle(env, nullptr), nullptr);
}

// Wrapping writes the art's own id into its dictionary, and a later wrap finds that stamp.
// References are compared with IsSameObject, since two local references to one object may differ
// as pointers.
TEST_F(WrappingTest, TheStampTellsJavaWhetherTheArtWasWrappedBefore)
{
    uint32_t path = artwork().newArt(group, kPathArt);
    jobject firstWrap = wrapArtHandle(env, art(path));
    EXPECT_EQ(stamp(path), static_cast<int32_t>(path));
    jobject secondWrap = wrapArtHandle(env, art(path));
    EXPECT_TRUE(env->IsSameObject(firstWrap, secondWrap)) << "wrapped before: Java keeps its wrapper";

    // A copy loses the stamp; art without it counts as never wrapped, and Java makes a new wrapper.
    artwork().findDictionary(artwork().dictionaryOfArt(path))->entries.clear();
    jobject thirdWrap = wrapArtHandle(env, art(path));
    // firstWrap still keeps the old wrapper alive, so a different object here comes from the
    // cleared stamp and not from garbage collection.
    EXPECT_FALSE(env->IsSameObject(firstWrap, thirdWrap));
    EXPECT_EQ(stamp(path), static_cast<int32_t>(path));
    EXPECT_EQ(artwork().outstandingDictionaryReferences(), 0) << "every dictionary count was given back";
    for (jobject item : {firstWrap, secondWrap, thirdWrap}) env->DeleteLocalRef(item);
}

TEST_F(WrappingTest, ArtIsWrappedInTheWorkingDocumentUnlessOneIsGiven)
{
    uint32_t other = artwork().newDocument("B");
    // The value 0 becomes a null document handle, for which the working document is expected; the
    // id of the second document must be used as it is.
    for (uint32_t given : {0u, other}) {
        // New art for each round: art wrapped in the round before carries a stamp and would bring
        // back its existing wrapper.
        uint32_t path = artwork().newArt(group, kPathArt);
        jobject item = wrapArtHandle(env, art(path), fromJavaHandle<AIDocumentHandle>(static_cast<jint>(given)));
        jclass cls = env->GetObjectClass(item);
        jobject document = env->GetObjectField(item, env->GetFieldID(cls, "document", "Lcom/quillmorph/ai/Document;"));
        EXPECT_EQ(intField(document, "handle"), static_cast<jint>(given ? given : documentId));
        // The casts give the list one element type, which a range-for over a braced list needs.
        for (jobject local : {document, static_cast<jobject>(cls), item}) env->DeleteLocalRef(local);
    }
}

TEST_F(WrappingTest, FailingTypeQueriesAndLayersWithoutArtAreReported)
{
    uint32_t path = artwork().newArt(group, kPathArt);
    host().injectError(kAIArtSuite, "IsArtLayerGroup", fourCharCode("FAIL"));
    EXPECT_EQ(failureOf([&] { wrapArtHandle(env, art(path)); }), "Cannot determine the item's type");
    // Cleared so that the next failure comes from the handle 12, which is no layer with art here,
    // and not from the injected error.
    host().clearInjectedErrors();
    EXPECT_EQ(failureOf([&] { wrapLayerHandle(env, fromJavaHandle<AILayerHandle>(12), nullptr); }),
              "Cannot get layer art");
    jobject layer = wrapLayerHandle(env, fromJavaHandle<AILayerHandle>(static_cast<jint>(layerId)), nullptr);
    EXPECT_TRUE(isA(layer, "com/quillmorph/ai/Layer"));
    env->DeleteLocalRef(layer);

    // In contrast to wrapping, the bare type query reports a failure by its return value. That
    // value, -1, is the same one that stands for "no type given" when wrapping.
    host().injectError(kAIArtSuite, "GetArtType", fourCharCode("FAIL"));
    EXPECT_EQ(queryArtType(art(path)), -1);
}

// Follows the counts through linking, relinking and unlinking. An item adds one count to the
// dictionary it is linked to and gives it back when it is linked elsewhere or to none.
TEST_F(WrappingTest, AnItemHoldsOneCountOfTheDictionaryItLivesIn)
{
    uint32_t path = artwork().newArt(group, kPathArt);
    jobject item = wrapArtHandle(env, art(path));
    uint32_t firstDictionary = artwork().newDictionary(false);
    uint32_t secondDictionary = artwork().newDictionary(false);
    // Each dictionary starts with the count of whoever made it.
    artwork().findDictionary(firstDictionary)->references = 1;
    artwork().findDictionary(secondDictionary)->references = 1;
    auto dictionary = [](uint32_t id) { return fromJavaHandle<AIDictionaryRef>(static_cast<jint>(id)); };

    // The first link raises the first dictionary from 1 to 2. The second link takes it back to 1
    // and raises the second dictionary from 1 to 2.
    setItemDictionary(env, item, dictionary(firstDictionary), fromJavaHandle<AIDictKey>(5));
    setItemDictionary(env, item, dictionary(secondDictionary), fromJavaHandle<AIDictKey>(6));
    EXPECT_EQ(artwork().dictionaryReferences(firstDictionary), 1);
    EXPECT_EQ(artwork().dictionaryReferences(secondDictionary), 2);
    EXPECT_EQ(intField(item, "dictionaryHandle"), static_cast<jint>(secondDictionary));
    EXPECT_EQ(intField(item, "dictionaryKey"), 6);

    // Linked again to the dictionary it holds: that dictionary must not die in between.
    artwork().releaseDictionary(secondDictionary);
    // The maker's count is gone, so the item holds the last one. Taking the new count before
    // giving back the old goes 1, 2, 1; the other order would reach 0 and delete the dictionary
    // while it is being linked.
    setItemDictionary(env, item, dictionary(secondDictionary), fromJavaHandle<AIDictKey>(6));
    EXPECT_EQ(artwork().dictionaryReferences(secondDictionary), 1);

    // A null dictionary unlinks the item: the count falls from 1 to 0, the model drops the
    // dictionary, and the wrapper's handle field goes back to 0.
    setItemDictionary(env, item, nullptr, nullptr);
    EXPECT_EQ(artwork().findDictionary(secondDictionary), nullptr) << "its last count given back";
    EXPECT_EQ(intField(item, "dictionaryHandle"), 0);
    env->DeleteLocalRef(item);
}

TEST_F(WrappingTest, MenuItemsAreWrappedWithTheirNamesOrNotAtAll)
{
    uint32_t menuGroup = qmhost::dialogs().newMenuGroup("Scripts");
    // The name has a letter outside ASCII, so wrapping has to cope with more than plain ASCII
    // text.
    uint32_t menuItem = qmhost::dialogs().newMenuItem(menuGroup, "Run Äll");
    jobject wrapper = wrapMenuItemHandle(env, fromJavaHandle<AIMenuItemHandle>(static_cast<jint>(menuItem)));
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(intField(wrapper, "handle"), static_cast<jint>(menuItem));
    env->DeleteLocalRef(wrapper);

    // Removing the group takes its item along, so the same handle now names nothing.
    qmhost::dialogs().removeMenuGroup(menuGroup);
    EXPECT_EQ(wrapMenuItemHandle(env, fromJavaHandle<AIMenuItemHandle>(static_cast<jint>(menuItem))), nullptr);
    // In JNI a null result often comes with a pending exception. Here null is the whole answer,
    // and the caller may go on using env.
    EXPECT_FALSE(env->ExceptionCheck());
}

// The maker of the range holds one count and the wrapper adds its own, which makes 2. After the
// maker's release the remaining 1 belongs to the wrapper and keeps the range alive.
TEST_F(WrappingTest, ATextRangeWrapperOwnsOneCountOfItsRange)
{
    uint32_t frame = artwork().newTextFrame(group, kPointTextFrame);
    uint32_t range = qmhost::textEngine().newRange(frame);
    jobject wrapper = toJavaTextRange(env, fromJavaHandle<TextRangeRef>(static_cast<jint>(range)));
    EXPECT_EQ(qmhost::textEngine().findRange(range)->references, 2);
    EXPECT_EQ(intField(wrapper, "handle"), static_cast<jint>(range));
    sATETextRange->Release(fromJavaHandle<TextRangeRef>(static_cast<jint>(range)));
    EXPECT_EQ(qmhost::textEngine().findRange(range)->references, 1);
    env->DeleteLocalRef(wrapper);
}

// Checks that one commit makes one recorded call in Java, and that a wrapper can be moved to other
// art without being replaced.
TEST_F(WrappingTest, CommittingAndChangingHandlesReachJava)
{
    commitChanges(env);
    EXPECT_EQ(recordedCalls(env, "com/quillmorph/CommitManager").size(), 1u);

    uint32_t path = artwork().newArt(group, kPathArt);
    uint32_t replacement = artwork().newArt(group, kPathArt);
    jobject item = wrapArtHandle(env, art(path));
    changeArtHandle(env, item, art(replacement), nullptr, false);
    EXPECT_EQ(intField(item, "handle"), static_cast<jint>(replacement));
    // The lookup by the new handle must return the same object. Changing the handle field alone
    // would not be enough if Java still filed the wrapper under the old art.
    jobject found = getIfWrapped(env, art(replacement));
    EXPECT_TRUE(env->IsSameObject(found, item));
    env->DeleteLocalRef(found);
    env->DeleteLocalRef(item);
}

}  // namespace
