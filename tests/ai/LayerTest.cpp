// The natives of ai.Group, ai.Layer and ai.LayerList, called through JNI on wrappers as Java calls
// them: clipping groups, layer flags and colours, a layer's own art, the current layer, layers of a
// document by index and title, stale wrappers and host errors.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "host/ArtSetSuites.h"
#include "tests/support/ItemFixture.h"

namespace {

using qmhost::artwork;

// No test compares this code with anything. It only has to count as an error when the host returns
// it from the suite function named in injectError.
constexpr ASErr kInjected = fourCharCode("TEST");
// Compared in full with thrown.message, so a change of the wording that the natives raise has to
// be made here as well.
constexpr char kStaleArt[] = "The art is no longer valid. Use isValid() checks to avoid this error.";
// Both lookups of LayerList are called nativeGet, so only the signature tells JNI which one is
// meant: two ints for document and index, or an int and a String for document and title.
constexpr char kLayerSignature[] = "(II)Lcom/quillmorph/ai/Layer;";
constexpr char kLayerByTitleSignature[] = "(ILjava/lang/String;)Lcom/quillmorph/ai/Layer;";

class LayerTest : public ItemFixture {
protected:
    // The base runs first because finding the class already needs env.
    void SetUp() override
    {
        ItemFixture::SetUp();
        jclass local = findCoreClass(env, "com/quillmorph/ai/LayerList");
        // The global reference stays valid after the local one is deleted on the next line, and
        // lasts until TearDown releases it.
        layerListClass = static_cast<jclass>(env->NewGlobalRef(local));
        env->DeleteLocalRef(local);
    }
    void TearDown() override
    {
        // Released before the base tears down, while env can still be used. The field is null if
        // SetUp stopped before the class was found, since TearDown runs even then.
        if (layerListClass) env->DeleteGlobalRef(layerListClass);
        ItemFixture::TearDown();
    }

    // Takes the owning document from the host's model, so a test names only the layer. The layer
    // must exist at the time of the call, because the result of findLayer is dereferenced at once;
    // a test of a deleted layer therefore wraps it first and deletes it afterwards.
    jobject wrapLayer(uint32_t layerId)
    {
        uint32_t owner = artwork().findLayer(layerId)->document;
        return wrapLayerHandle(env, handle<AILayerHandle>(layerId), handle<AIDocumentHandle>(owner));
    }

    // Natives of the wrapper's own class (Layer or Group), called as Java calls them.
    bool flag(jobject object, const char* name) { return native<bool>(object, name, "()Z"); }
    void setFlag(jobject object, const char* name, bool value) { native<void>(object, name, "(Z)V", value); }
    jobject object(jobject receiver, const char* name, const char* signature)
    {
        return native<jobject>(receiver, name, signature);
    }

    // LayerList's static natives.
    jint layerCount(uint32_t documentId)
    {
        return native<jint>(layerListClass, "nativeSize", "(I)I", static_cast<jint>(documentId));
    }
    jobject layerAt(uint32_t documentId, jint index)
    {
        return native<jobject>(layerListClass, "nativeGet", kLayerSignature, static_cast<jint>(documentId), index);
    }
    // A null pointer travels on as a Java null, which keeps it apart from the empty string; the
    // title test has a row for each.
    jobject layerTitled(uint32_t documentId, const std::u16string* title)
    {
        jstring name = title ? javaString(env, *title) : nullptr;
        jobject found = native<jobject>(layerListClass, "nativeGet", kLayerByTitleSignature,
                                        static_cast<jint>(documentId), name);
        if (name) env->DeleteLocalRef(name);
        return found;
    }
    // The art a layer wrapper stands for; 0 for null.
    uint32_t artOf(jobject layerWrapper) { return layerWrapper ? static_cast<uint32_t>(intField(layerWrapper, "handle")) : 0; }

    // A colour that returns no array gives an empty vector, so callers have to check the size
    // before they index the result.
    std::vector<float> components(jobject color)
    {
        auto values = static_cast<jfloatArray>(object(color, "getComponents", "()[F"));
        std::vector<float> result = values ? floatElements(env, values) : std::vector<float>();
        if (values) env->DeleteLocalRef(values);
        return result;
    }
    // The number of channels picks the constructor call: two values for a signature such as (FF)V,
    // otherwise four for (FFFF)V. The vector must hold exactly two or four values and agree with
    // the signature, since neither is checked here.
    jobject javaColor(const char* className, const char* signature, std::vector<float> channels)
    {
        jclass cls = findCoreClass(env, className);
        jmethodID constructor = env->GetMethodID(cls, "<init>", signature);
        jobject color = channels.size() == 2 ? newJavaObject(env, cls, constructor, channels[0], channels[1])
                                             : newJavaObject(env, cls, constructor, channels[0], channels[1],
                                                             channels[2], channels[3]);
        env->DeleteLocalRef(cls);
        return color;
    }
    jobject noColor()
    {
        jclass cls = findCoreClass(env, "com/quillmorph/ai/Color");
        jobject none = env->GetStaticObjectField(cls, env->GetStaticFieldID(cls, "NONE", "Lcom/quillmorph/ai/Color;"));
        // A missing NONE field would leave a Java exception pending. It is reported here, close to
        // its cause, before further JNI calls are made.
        EXPECT_FALSE(env->ExceptionCheck());
        env->DeleteLocalRef(cls);
        return none;
    }

    // The value starts at 0, so the answer is false unless the host model writes something else
    // into it.
    bool clipMask(uint32_t artId)
    {
        int32_t value = 0;
        artwork().attributes(artId, kArtClipMask, &value);
        return value != 0;
    }
    bool hasAttribute(uint32_t artId, int32_t attribute)
    {
        int32_t value = 0;
        artwork().attributes(artId, attribute, &value);
        return value != 0;
    }

    // The receiver of the static natives nativeSize and nativeGet. The fixture owns this global
    // reference.
    jclass layerListClass = nullptr;
};

// Each flag of a layer as the host keeps it, and the natives that set and read it.
struct LayerFlag {
    const char* setter;
    const char* getter;  // null: the Java side reads it through the art attributes
    std::function<bool(uint32_t layerId)> host;
};

TEST_F(LayerTest, EveryFlagGoesToTheHostAndComesBackBothWays)
{
    auto layerOf = [](uint32_t layerId) { return artwork().findLayer(layerId); };
    // The host stores visibility as its opposite: setVisible(false) should set kArtHidden on the
    // layer's group art, so the first reader negates the attribute and gives false again. The
    // readers capture layerOf and the fixture by reference, so the table must stay inside this
    // test.
    const LayerFlag flags[] = {
        {"setVisible", "isVisible", [&](uint32_t l) { return !hasAttribute(groupArtOf(l), kArtHidden); }},
        {"setPreview", "getPreview", [&](uint32_t l) { return layerOf(l)->preview; }},
        {"setPrinted", "isPrinted", [&](uint32_t l) { return layerOf(l)->printed; }},
        {"setSelected", "isSelected", [&](uint32_t l) { return layerOf(l)->selected; }},
        // Locking makes the host's layer not editable, which its group art shows as locked.
        {"setLocked", nullptr, [&](uint32_t l) { return hasAttribute(groupArtOf(l), kArtLocked); }},
    };
    jobject wrapper = wrapLayer(layer);
    for (const LayerFlag& layerFlag : flags) {
        // Three steps show a change in both directions whatever value the flag starts with. If it
        // is already false, the first step changes nothing, but the second and third still switch
        // it on and off.
        for (bool value : {false, true, false}) {
            SCOPED_TRACE(std::string(layerFlag.setter) + (value ? " true" : " false"));
            setFlag(wrapper, layerFlag.setter, value);
            EXPECT_EQ(thrown.message, "");
            // Read from the host's own state and not through the getter, so a setter and a getter
            // that are wrong in the same way cannot cover for each other.
            EXPECT_EQ(layerFlag.host(layer), value);
            if (layerFlag.getter) {
                EXPECT_EQ(flag(wrapper, layerFlag.getter), value);
            }
        }
    }
    // Starts as true so that the check below passes only if the host itself writes false. The loop
    // above ended with setLocked(false), hence the new call to lock the layer.
    ASBoolean editable = true;
    setFlag(wrapper, "setLocked", true);
    sAILayer->GetLayerEditable(handle<AILayerHandle>(layer), &editable);
    EXPECT_FALSE(editable) << "a locked layer is not editable";
}

TEST_F(LayerTest, SettersMakeTheLayersDocumentCurrentAndGettersLeaveItAlone)
{
    uint32_t other = newDocument("B");
    uint32_t otherLayer = artwork().findDocument(other)->layers.front();
    // The wrapped layer has to lie outside the current document, or the checks below could not
    // tell a native that switches documents from one that does not.
    workIn(document);
    jobject wrapper = wrapLayer(otherLayer);
    // The getter is tried before the setter, because the setter changes the current document and
    // would spoil the first check.
    EXPECT_TRUE(flag(wrapper, "isVisible"));
    EXPECT_EQ(artwork().currentDocument(), document) << "a getter reads without activation";
    setFlag(wrapper, "setPrinted", false);
    EXPECT_EQ(artwork().currentDocument(), other) << "a setter makes the layer's document current";
}

TEST_F(LayerTest, TheLayerColourReadsAsAnRGBColourOfUnitChannels)
{
    // Sixteen-bit channels are divided by their maximum: 65535 gives 1, 0 gives 0, and 32768 /
    // 65535 gives about 0.500008. The last is not exactly one half, so it is compared with a
    // tolerance of one sixteen-bit step, 1 / 65535.
    artwork().findLayer(layer)->color = RGB16Color{65535, 0, 32768};
    jobject color = object(wrapLayer(layer), "getColor", "()Lcom/quillmorph/ai/RGBColor;");
    ASSERT_TRUE(isA(color, "com/quillmorph/ai/RGBColor"));
    std::vector<float> channels = components(color);
    // Stops the test before the indexing below if no components came back. Only the first three
    // are compared, so a further one is allowed.
    ASSERT_GE(channels.size(), 3u);
    EXPECT_FLOAT_EQ(channels[0], 1.0f);
    EXPECT_FLOAT_EQ(channels[1], 0.0f);
    EXPECT_NEAR(channels[2], 0.5f, 1.0f / 65535);
}

struct ColorCase {
    const char* what;
    // A function and not an object, so that the Java colour is created when its row runs and not
    // while the table is being built.
    std::function<jobject()> color;
    RGB16Color expected;
};

TEST_F(LayerTest, ColoursBecomeTheLayersSixteenBitColourAndOnesWithoutRGBLeaveItAsItWas)
{
    // Three different values that no converting row produces, so an untouched colour cannot be
    // mistaken for black, white or swapped channels.
    constexpr RGB16Color kBefore = {1, 2, 3};
    // Channels are scaled by 65535 and rounded: 0.5 becomes 32767.5 and then 32768. Gray runs the
    // other way, with 0 as white, so it fills all three channels with 65535. The rows for none and
    // null expect the old colour and no exception.
    const ColorCase cases[] = {
        {"an RGB colour", [&] { return javaColor("com/quillmorph/ai/RGBColor", "(FFFF)V", {1, 0.5f, 0, -1}); },
         {65535, 32768, 0}},
        {"white as gray", [&] { return javaColor("com/quillmorph/ai/GrayColor", "(FF)V", {0, -1}); },
         {65535, 65535, 65535}},
        {"none", [&] { return noColor(); }, kBefore},
        {"null", [] { return jobject{nullptr}; }, kBefore},
    };
    jobject wrapper = wrapLayer(layer);
    for (const ColorCase& colorCase : cases) {
        SCOPED_TRACE(colorCase.what);
        // Set again for each row, because the converting rows overwrite it and the later ones
        // would then be compared with a leftover colour.
        artwork().findLayer(layer)->color = kBefore;
        native<void>(wrapper, "setColor", "(Lcom/quillmorph/ai/Color;)V", colorCase.color());
        EXPECT_EQ(thrown.message, "");
        RGB16Color now = artwork().findLayer(layer)->color;
        EXPECT_EQ(now.red, colorCase.expected.red);
        EXPECT_EQ(now.green, colorCase.expected.green);
        EXPECT_EQ(now.blue, colorCase.expected.blue);
    }
}

TEST_F(LayerTest, ALayersItemsAreItsOwnArtWithoutSublayersOrTheirContents)
{
    uint32_t first = rectangle(layerArt, 0, 10, 10, 0);
    // The sublayer is placed between the two paths on purpose. A listing that stopped at the first
    // sublayer would lose a path, and one that walked the whole tree would also return the path
    // inside it.
    uint32_t sublayer = artwork().newLayer(document, "Inner", layer);
    rectangle(groupArtOf(sublayer), 20, 30, 30, 20);
    uint32_t second = rectangle(layerArt, 40, 50, 50, 40);
    // Only the difference matters, so sets that were alive before the call do not disturb the
    // check.
    int setsBefore = qmhost::liveArtSets();
    jobject list = object(wrapLayer(layer), "getItems", "()Lcom/quillmorph/ai/ItemList;");
    ASSERT_NE(list, nullptr);
    // Children are held from the top down: the newest art comes first.
    std::vector<std::pair<uint32_t, std::string>> expected = {{second, "Path"}, {first, "Path"}};
    EXPECT_EQ(listedItems(list), expected);
    EXPECT_EQ(qmhost::liveArtSets(), setsBefore) << "the art set is disposed of";
}

TEST_F(LayerTest, OnlyTheCurrentLayerIsActiveAndActivatingOneMakesItCurrent)
{
    uint32_t second = artwork().newLayer(document, "Layer 2");
    uint32_t sublayer = artwork().newLayer(document, "Inner", layer);
    // Written straight into the host's model, so the starting point does not depend on which layer
    // the host makes current when layers are added.
    artwork().findDocument(document)->currentLayer = layer;
    jobject wrappers[] = {wrapLayer(layer), wrapLayer(second), wrapLayer(sublayer)};
    EXPECT_TRUE(flag(wrappers[0], "isActive"));
    EXPECT_FALSE(flag(wrappers[1], "isActive"));
    EXPECT_FALSE(flag(wrappers[2], "isActive"));
    // The same wrappers are asked again after this call and their answers swap, so isActive has to
    // follow the host's present state. Activating a sublayer also shows that the current layer
    // need not be a top-level one.
    native<void>(wrappers[2], "activate", "()V");
    EXPECT_EQ(thrown.message, "");
    EXPECT_EQ(artwork().currentLayer(document), sublayer);
    EXPECT_TRUE(flag(wrappers[2], "isActive"));
    EXPECT_FALSE(flag(wrappers[0], "isActive"));
}

TEST_F(LayerTest, LayersOfADocumentByIndexFromTheTopAndNothingOutsideThem)
{
    // New layers go on top, so the order by index is the reverse of creation: "Layer 3" is 0,
    // "Layer 2" is 1 and the fixture's own layer is 2. "Inner" lies within "Layer 3" and takes no
    // index.
    uint32_t second = artwork().newLayer(document, "Layer 2");
    uint32_t third = artwork().newLayer(document, "Layer 3");
    artwork().newLayer(document, "Inner", third);
    uint32_t other = newDocument("B");
    // Puts the other document in front, so that the count below has to switch back to the document
    // it is asked about.
    workIn(other);
    EXPECT_EQ(layerCount(document), 3) << "sublayers are not counted";
    EXPECT_EQ(artwork().currentDocument(), document) << "the document is made current first";
    // With three layers, 3 is the first index past the end, 99 is far beyond it and -1 lies before
    // the start. All of them must give null without an exception.
    const std::pair<jint, uint32_t> cases[] = {
        {0, groupArtOf(third)}, {1, groupArtOf(second)}, {2, layerArt}, {3, 0}, {99, 0}, {-1, 0}};
    for (const auto& [index, expected] : cases) {
        SCOPED_TRACE(index);
        jobject found = layerAt(document, index);
        EXPECT_EQ(artOf(found), expected);
        EXPECT_EQ(thrown.message, "");
        if (found) {
            EXPECT_TRUE(isA(found, "com/quillmorph/ai/Layer"));
        }
    }
    EXPECT_EQ(layerCount(other), 1);
}

TEST_F(LayerTest, LayersOfADocumentByTitleSublayersIncluded)
{
    uint32_t second = artwork().newLayer(document, "Layer 2");
    uint32_t sublayer = artwork().newLayer(document, "Inner", second);
    const std::u16string layer2 = u"Layer 2", inner = u"Inner", unknown = u"Nowhere", empty;
    // The rows hold pointers so that a null title can be one of them. Unknown, empty and null
    // titles all find nothing and raise nothing.
    const std::pair<const std::u16string*, uint32_t> cases[] = {
        {&layer2, groupArtOf(second)}, {&inner, groupArtOf(sublayer)}, {&unknown, 0}, {&empty, 0}, {nullptr, 0}};
    for (const auto& [title, expected] : cases) {
        // Copies each UTF-16 unit into one char, which is enough for a trace because the titles
        // used here are plain ASCII.
        SCOPED_TRACE(title ? std::string(title->begin(), title->end()) : "null");
        EXPECT_EQ(artOf(layerTitled(document, title)), expected);
        EXPECT_EQ(thrown.message, "");
    }
}

TEST_F(LayerTest, ClippingMarksTheFirstChildAsTheMaskAndUnclippingClearsIt)
{
    uint32_t group = artwork().newArt(layerArt, kGroupArt);
    uint32_t bottom = rectangle(group, 0, 10, 10, 0);
    uint32_t middle = rectangle(group, 0, 10, 10, 0);
    // The art added last becomes the group's first child, so this path and not the one named
    // bottom is expected to carry the mask.
    uint32_t top = rectangle(group, 0, 10, 10, 0);
    jobject wrapper = wrap(group);
    // Clipping comes first and unclipping second on the same group, so the second pass shows that
    // an existing mask is cleared and not merely never set.
    for (bool clipped : {true, false}) {
        SCOPED_TRACE(clipped);
        setFlag(wrapper, "setClipped", clipped);
        EXPECT_EQ(flag(wrapper, "isClipped"), clipped);
        EXPECT_EQ(artwork().findArt(group)->clipped, clipped);
        EXPECT_EQ(clipMask(top), clipped) << "the first child is the mask";
        EXPECT_FALSE(clipMask(middle));
        EXPECT_FALSE(clipMask(bottom));
    }
    // With no child to carry the mask, setClipped must neither raise nor fail; the group's own
    // flag is set all the same.
    uint32_t empty = artwork().newArt(layerArt, kGroupArt);
    jobject emptyWrapper = wrap(empty);
    setFlag(emptyWrapper, "setClipped", true);
    EXPECT_EQ(thrown.message, "");
    EXPECT_TRUE(flag(emptyWrapper, "isClipped")) << "a group without children gets only the flag";
}

// One failing situation. The answer is kept as text so that rows with flags, objects, counts or
// several results in a row can share one comparison.
struct FailureCase {
    const char* what;
    std::function<void()> prepare;
    std::function<std::string(jobject layerWrapper)> call;  // what the native answered
    std::string answer;
    std::string message;
};

TEST_F(LayerTest, StaleLayersAndHostErrorsEndAsNeutralAnswers)
{
    // A bool turns into the text 0 or 1, so several answers can be joined, as in "00nullnull" for
    // two false flags followed by two null objects.
    auto answer = [](bool value) { return std::to_string(value); };
    auto present = [](jobject value) { return std::string(value ? "object" : "null"); };
    const FailureCase cases[] = {
        // Wrappers are shared by art: a layer of its own keeps the others' wrappers valid.
        {"a wrapper whose handle is gone", [] {},
         [&](jobject) {
             jobject stale = wrapLayer(artwork().newLayer(document, "Stale"));
             // Only the wrapper loses its handle while the layer lives on in the host, so the
             // exception comes from the check of the wrapper and not from a host error.
             setIntField(stale, "handle", 0);
             return answer(flag(stale, "isVisible"));
         },
         "0", kStaleArt},
        {"a stale wrapper set", [] {},
         [&](jobject) {
             uint32_t kept = artwork().newLayer(document, "Kept");
             jobject stale = wrapLayer(kept);
             setIntField(stale, "handle", 0);
             setFlag(stale, "setVisible", false);
             // Asks the host whether the layer is still visible. The answer 1 shows that the
             // refused setter changed nothing.
             return answer(!hasAttribute(groupArtOf(kept), kArtHidden));
         },
         "1", kStaleArt},
        {"a layer the host deleted", [] {},
         [&](jobject) {
             jobject stale = wrapLayer(artwork().newLayer(document, "Deleted"));
             // Unlike in the rows above, the test does not clear the handle itself. The natives
             // then give false or null, and no stale-art message is expected.
             artwork().deleteLayer(artwork().layerOfArt(artOf(stale)));
             return answer(flag(stale, "isVisible")) + answer(flag(stale, "isActive")) +
                    present(object(stale, "getColor", "()Lcom/quillmorph/ai/RGBColor;")) +
                    present(object(stale, "getItems", "()Lcom/quillmorph/ai/ItemList;"));
         },
         "00nullnull", ""},
        {"a failing colour query", [this] { host().injectError(kAILayerSuite, "GetLayerColor", kInjected); },
         [&](jobject w) { return present(object(w, "getColor", "()Lcom/quillmorph/ai/RGBColor;")); }, "null", ""},
        {"a failing flag query", [this] { host().injectError(kAILayerSuite, "GetLayerPrinted", kInjected); },
         [&](jobject w) { return answer(flag(w, "isPrinted")); }, "0", ""},
        {"a failing current-layer query", [this] { host().injectError(kAILayerSuite, "GetCurrentLayer", kInjected); },
         [&](jobject w) { return answer(flag(w, "isActive")); }, "0", ""},
        {"a failing layer art set", [this] { host().injectError(kAIArtSetSuite, "LayerArtSet", kInjected); },
         [&](jobject w) {
             // The injected error strikes after the art set has been created, so the count shows
             // whether the set is disposed of on the failure path too.
             int before = qmhost::liveArtSets();
             std::string result = present(object(w, "getItems", "()Lcom/quillmorph/ai/ItemList;"));
             return result + (qmhost::liveArtSets() == before ? " disposed" : " kept");
         },
         "null disposed", ""},
        {"no art set", [this] { host().injectError(kAIArtSetSuite, "NewArtSet", kInjected); },
         [&](jobject w) { return present(object(w, "getItems", "()Lcom/quillmorph/ai/ItemList;")); }, "null", ""},
        {"a failing count", [this] { host().injectError(kAILayerSuite, "CountLayers", kInjected); },
         [&](jobject) { return std::to_string(layerCount(document)); }, "0", ""},
        {"a failing index query", [this] { host().injectError(kAILayerSuite, "GetNthLayer", kInjected); },
         [&](jobject) { return present(layerAt(document, 0)); }, "null", ""},
        {"a failing title query", [this] { host().injectError(kAILayerSuite, "GetLayerByTitle", kInjected); },
         [&](jobject) {
             const std::u16string title = u"Layer 1";
             return present(layerTitled(document, &title));
         },
         "null", ""},
        {"a failing clipped query", [this] { host().injectError(kAIGroupSuite, "GetGroupClipped", kInjected); },
         [&](jobject w) { return answer(flag(w, "isClipped")); }, "0", ""},
        {"a layer whose art the host cannot give", [this] { host().injectError(kAIArtSuite, "GetFirstArtOfLayer", kInjected); },
         [&](jobject) { return present(layerAt(document, 0)); }, "null", "Cannot get layer art"},
    };
    for (const FailureCase& failureCase : cases) {
        SCOPED_TRACE(failureCase.what);
        // Wrapped before the error is injected, since wrapping asks the host as well and could
        // fail in place of the call being tested.
        jobject wrapper = wrapLayer(layer);
        failureCase.prepare();
        EXPECT_EQ(failureCase.call(wrapper), failureCase.answer);
        EXPECT_EQ(thrown.message, failureCase.message);
        // Injected errors would otherwise carry over into the next row, where they could break its
        // wrapping or change its answer.
        host().clearInjectedErrors();
        env->DeleteLocalRef(wrapper);
    }
}

}  // namespace
