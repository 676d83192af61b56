// The stand-in host's live tracings through the tracing suite: a tracing made above its raster in
// the current document, with options at the host's defaults, handed out counted; tracing again;
// what the suite refuses; the options dictionary copied with the art and gone with it; and real
// entries of the dictionary suite.
#include <gtest/gtest.h>

#include "host/ArtworkModel.h"
#include "host/Host.h"
#include "host/HostErrors.h"
#include "host/HostHandles.h"
#include "host/TracingModel.h"
#include "sdk/AISuites.h"

namespace {

using qmhost::artwork;
using qmhost::DictionaryEntry;
using qmhost::kBadHandleErr;
using qmhost::kBadParameterHostErr;
using qmhost::kNoSuchEntryErr;

// Calls go through the table the host grants, as a plug-in's would. The result is dereferenced
// unchecked, so the host has to grant this suite at this version.
const AITracingSuite& tracings()
{
    return *static_cast<const AITracingSuite*>(
        qmhost::Host::instance().findSuite(kAITracingSuite, kAITracingSuiteVersion));
}
const AIDictionarySuite& dictionaries()
{
    return *static_cast<const AIDictionarySuite*>(
        qmhost::Host::instance().findSuite(kAIDictionarySuite, kAIDictionarySuiteVersion));
}

AIArtHandle art(uint32_t id) { return qmhost::handleFromId<AIArtHandle>(id); }
uint32_t idOf(AIArtHandle art) { return qmhost::idFromHandle(art); }

// Answers null both for an unknown dictionary and for an absent key. The key's text is first
// turned into the host's key handle, whose id is what the entries are sorted under. The pointer
// leads into the dictionary itself, so it must not be used once that is gone.
const DictionaryEntry* entry(uint32_t dictionary, const char* key)
{
    qmhost::Dictionary* found = artwork().findDictionary(dictionary);
    if (!found) return nullptr;
    auto at = found->entries.find(qmhost::idFromHandle(qmhost::Host::instance().dictionaryKey(key)));
    return at == found->entries.end() ? nullptr : &at->second;
}

// Each test starts with one document holding a raster and a path side by side in the same layer.
// The path serves as art that is neither a raster nor a tracing.
class TracingModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        document = artwork().newDocument("A");
        layerArt = artwork().findLayer(artwork().newLayer(document, "Layer 1"))->groupArt;
        raster = artwork().newArt(layerArt, kRasterArt);
        // Left 0, top 10, right 10, bottom 0: the top is the larger value, since y grows upward in
        // the artwork.
        path = artwork().newRectangle(layerArt, RealRect{0, 10, 10, 0});
        artwork().activate(document);
    }

    // The source is passed twice, as the art to place the tracing above and as the raster to
    // trace. Any error becomes 0, the id of no art, so the tests compare ids only.
    uint32_t create(uint32_t source)
    {
        AIArtHandle made = nullptr;
        if (tracings().CreateTracing(PaintOrder::Above, art(source), art(source), &made)) return 0;
        return idOf(made);
    }

    uint32_t document = 0, layerArt = 0, raster = 0, path = 0;
};

TEST_F(TracingModelTest, ATracingIsPluginArtAboveItsRasterWithTheHostsDefaultOptions)
{
    const uint32_t tracing = create(raster);
    ASSERT_NE(tracing, 0u);
    const qmhost::Art* made = artwork().findArt(tracing);
    EXPECT_EQ(made->type, kPluginArt);
    EXPECT_EQ(tracings().IsTracing(art(tracing)), 1);
    EXPECT_EQ(tracings().IsTracing(art(raster)), 0);
    // The type says only that this is plug-in art; the link to the raster is what makes it this
    // raster's tracing.
    EXPECT_EQ(qmhost::tracedRaster(tracing), raster);
    ArtOrder order = ArtOrder::None;
    ASSERT_TRUE(artwork().order(tracing, raster, &order));
    EXPECT_EQ(order, ArtOrder::Above);

    const uint32_t options = qmhost::tracingOptionsOf(tracing);
    ASSERT_NE(entry(options, "adobe/tracing/tracing/fills"), nullptr);
    // The type is checked beside each value, because an entry has a separate field for each type
    // and only the one its type names carries the value.
    EXPECT_EQ(entry(options, "adobe/tracing/tracing/fills")->type, DictionaryEntry::kBoolean);
    EXPECT_TRUE(entry(options, "adobe/tracing/tracing/fills")->boolean);
    EXPECT_EQ(entry(options, "adobe/tracing/ip/maxcolors")->type, DictionaryEntry::kInteger);
    EXPECT_EQ(entry(options, "adobe/tracing/ip/maxcolors")->integer, 6);
    EXPECT_EQ(entry(options, "adobe/tracing/resolution")->type, DictionaryEntry::kReal);
    EXPECT_EQ(entry(options, "adobe/tracing/resolution")->real, 72);
}

TEST_F(TracingModelTest, CreateRefusesArtThatIsNoRasterOfTheCurrentDocument)
{
    // The path is in the current document but of the wrong type. The raster of document B is of
    // the right type but in the wrong document, and the same call succeeds once B is active.
    EXPECT_EQ(create(path), 0u);
    const uint32_t other = artwork().newDocument("B");
    const uint32_t otherLayerArt = artwork().findLayer(artwork().newLayer(other, "Layer 1"))->groupArt;
    const uint32_t otherRaster = artwork().newArt(otherLayerArt, kRasterArt);
    // Making document B also made it the current one, so the first document has to be activated
    // again before the refusal can be tested.
    artwork().activate(document);
    EXPECT_EQ(create(otherRaster), 0u);
    artwork().activate(other);
    EXPECT_NE(create(otherRaster), 0u);
}

TEST_F(TracingModelTest, OptionsAreHandedOutCountedAndNotWithoutADictionary)
{
    const uint32_t tracing = create(raster);
    AIDictionaryRef options = nullptr;
    ASSERT_EQ(tracings().GetTracingOptions(art(tracing), &options), kNoErr);
    EXPECT_EQ(qmhost::idFromHandle(options), qmhost::tracingOptionsOf(tracing));
    // GetTracingOptions adds a reference that the caller has to release, whereas tracingOptionsOf
    // only looks the id up. The count goes from 1 back to 0 with Release.
    EXPECT_EQ(artwork().dictionaryReferences(qmhost::tracingOptionsOf(tracing)), 1);
    EXPECT_EQ(dictionaries().Release(options), kNoErr);
    EXPECT_EQ(artwork().outstandingDictionaryReferences(), 0);

    AIDictionaryRef none = nullptr;
    EXPECT_EQ(tracings().GetTracingOptions(art(path), &none), kBadParameterHostErr);
    // The art is still a tracing without its dictionary, so the answer changes from a bad
    // parameter to a missing entry. A second drop finds nothing to take away and answers false.
    ASSERT_TRUE(qmhost::dropTracingOptions(tracing));
    EXPECT_EQ(tracings().GetTracingOptions(art(tracing), &none), kNoSuchEntryErr);
    EXPECT_EQ(none, nullptr);
    EXPECT_FALSE(qmhost::dropTracingOptions(tracing));
}

TEST_F(TracingModelTest, UpdateCountsTracingsOfTheCurrentDocumentOnly)
{
    const uint32_t tracing = create(raster);
    EXPECT_EQ(tracings().UpdateTracing(art(tracing)), kNoErr);
    EXPECT_EQ(tracings().UpdateTracing(art(tracing)), kNoErr);
    EXPECT_EQ(qmhost::tracingUpdates(tracing), 2);
    EXPECT_EQ(tracings().UpdateTracing(art(path)), kBadParameterHostErr);
    // The new document becomes the current one, so the same handle is now refused as a bad handle,
    // where the path of the current document was a bad parameter. The refused call is not counted.
    artwork().newDocument("B");
    EXPECT_EQ(tracings().UpdateTracing(art(tracing)), kBadHandleErr);
    EXPECT_EQ(qmhost::tracingUpdates(tracing), 2);
}

TEST_F(TracingModelTest, OptionsAreCopiedWithTheArtAndGoWithIt)
{
    const uint32_t tracing = create(raster);
    const uint32_t options = qmhost::tracingOptionsOf(tracing);
    const uint32_t copy = artwork().duplicate(tracing, PaintOrder::Above, tracing);
    ASSERT_NE(copy, 0u);
    const uint32_t copiedOptions = qmhost::tracingOptionsOf(copy);
    // The copy has a dictionary of its own. With a shared one, disposing of either art would
    // decide over the options of both.
    EXPECT_NE(copiedOptions, options);
    ASSERT_NE(entry(copiedOptions, "adobe/tracing/ip/maxcolors"), nullptr);

    AIDictionaryRef held = nullptr;
    // With this reference out, disposing of the tracing does not free the options; the Release
    // after it does. The copy's options have no reference out and go together with the copy.
    ASSERT_EQ(tracings().GetTracingOptions(art(tracing), &held), kNoErr);
    ASSERT_TRUE(artwork().dispose(tracing));
    EXPECT_NE(artwork().findDictionary(options), nullptr) << "a count still out keeps the options";
    EXPECT_EQ(dictionaries().Release(held), kNoErr);
    EXPECT_EQ(artwork().findDictionary(options), nullptr);
    ASSERT_TRUE(artwork().dispose(copy));
    EXPECT_EQ(artwork().findDictionary(copiedOptions), nullptr);
}

TEST_F(TracingModelTest, RealEntriesRoundTripAndAreReadOnlyAsReals)
{
    const uint32_t dictionary = artwork().newDictionary();
    AIDictionaryRef ref = qmhost::handleFromId<AIDictionaryRef>(dictionary);
    AIDictKey real = dictionaries().Key("real");
    AIDictKey integer = dictionaries().Key("integer");
    // 2.5 is exact in binary, so the value read back can be compared for equality.
    ASSERT_EQ(dictionaries().SetRealEntry(ref, real, 2.5f), kNoErr);
    ASSERT_EQ(dictionaries().SetIntegerEntry(ref, integer, 3), kNoErr);
    ASReal value = 0;
    EXPECT_EQ(dictionaries().GetRealEntry(ref, real, &value), kNoErr);
    EXPECT_EQ(value, 2.5f);
    // A value no entry holds, so that a write by either failing call would show. The integer 3 is
    // not converted to a real but reported as missing.
    value = -1;
    EXPECT_EQ(dictionaries().GetRealEntry(ref, integer, &value), kNoSuchEntryErr);
    EXPECT_EQ(dictionaries().GetRealEntry(ref, dictionaries().Key("absent"), &value), kNoSuchEntryErr);
    EXPECT_EQ(value, -1) << "nothing is delivered on an error";
}

}  // namespace
