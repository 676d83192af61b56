// The suites over the host's art objects, the selection and text-engine references.
#include "host/ArtworkModel.h"
#include "host/HostErrors.h"
#include "host/SuiteGrants.h"
#include "host/SuiteSupport.h"
#include "sdk/ADMSuites.h"
#include "sdk/AISuites.h"
#include "sdk/ATESuites.h"

namespace qmhost {

namespace {

// Art.

ASErr artGetArtType(AIArtHandle art, int16_t* type)
{
    QM_ENTER(kAIArtSuite, "GetArtType");
    Art* target = artwork().findArt(id(art));
    if (!target) return kBadHandleErr;
    *type = target->type;
    return kNoErr;
}

ASErr artIsArtLayerGroup(AIArtHandle art, ASBoolean* isLayerGroup)
{
    QM_ENTER(kAIArtSuite, "IsArtLayerGroup");
    Art* target = artwork().findArt(id(art));
    if (!target) return kBadHandleErr;
    *isLayerGroup = target->layer != 0;
    return kNoErr;
}

ASErr artGetLayerOfArt(AIArtHandle art, AILayerHandle* layer)
{
    QM_ENTER(kAIArtSuite, "GetLayerOfArt");
    Art* target = artwork().findArt(id(art));
    while (target && !target->layer) target = artwork().findArt(target->parent);
    if (!target) return kBadHandleErr;
    *layer = handleFromId<AILayerHandle>(target->layer);
    return kNoErr;
}

ASErr artGetFirstArtOfLayer(AILayerHandle layer, AIArtHandle* art)
{
    QM_ENTER(kAIArtSuite, "GetFirstArtOfLayer");
    Layer* target = artwork().findLayer(id(layer));
    if (!target) return kBadHandleErr;
    *art = handleFromId<AIArtHandle>(target->groupArt);
    return kNoErr;
}

ASErr artGetDictionary(AIArtHandle art, AIDictionaryRef* dictionary)
{
    QM_ENTER(kAIArtSuite, "GetDictionary");
    uint32_t owner = artwork().dictionaryOfArt(id(art));
    return owner ? handOutDictionary(owner, dictionary) : kBadHandleErr;
}

ASErr artGetArtUserAttr(AIArtHandle art, int32_t mask, int32_t* value)
{
    QM_ENTER(kAIArtSuite, "GetArtUserAttr");
    Art* target = artwork().findArt(id(art));
    if (!target) return kBadHandleErr;
    *value = target->attributes & mask;
    return kNoErr;
}

ASErr artSetArtUserAttr(AIArtHandle art, int32_t mask, int32_t value)
{
    QM_ENTER(kAIArtSuite, "SetArtUserAttr");
    Art* target = artwork().findArt(id(art));
    if (!target) return kBadHandleErr;
    target->attributes = (target->attributes & ~mask) | (value & mask);
    return kNoErr;
}

ASErr matchingGetSelectedArt(AIArtHandle*** matches, int32_t* count)
{
    QM_ENTER(kAIMatchingArtSuite, "GetSelectedArt");
    std::vector<uint32_t> selected = artwork().selectedArt();
    *matches = artwork().newArtBlock(selected);
    *count = static_cast<int32_t>(selected.size());
    return kNoErr;
}

ASErr matchingDeselectAll()
{
    QM_ENTER(kAIMatchingArtSuite, "DeselectAll");
    for (uint32_t art : artwork().selectedArt()) artwork().select(art, false);
    return kNoErr;
}

ASErr memoryDisposeHandle(AIMdMemoryHandle block)
{
    QM_ENTER(kAIMdMemorySuite, "MdMemoryDisposeHandle");
    return artwork().disposeBlock(block) ? kNoErr : kBadHandleErr;
}

ASBoolean tracingIsTracing(AIArtHandle art)
{
    QM_ENTER_UNCHECKED(kAITracingSuite, "IsTracing");
    Art* target = artwork().findArt(id(art));
    return target && target->tracing ? 1 : 0;
}

ASErr textFrameGetType(AIArtHandle art, int16_t* kind)
{
    QM_ENTER(kAITextFrameSuite, "GetType");
    Art* target = artwork().findArt(id(art));
    if (!target || target->type != kTextFrameArt) return kBadHandleErr;
    *kind = target->textFrameKind;
    return kNoErr;
}

ASErr textFrameGetATETextFrame(AIArtHandle art, TextFrameRef* frame)
{
    QM_ENTER(kAITextFrameSuite, "GetATETextFrame");
    Art* target = artwork().findArt(id(art));
    if (!target || target->type != kTextFrameArt) return kBadHandleErr;
    *frame = handleFromId<TextFrameRef>(artwork().newTextFrameReference(id(art)));
    return kNoErr;
}

ATEErr countReference(TextReference* reference, int change)
{
    if (!reference || reference->references == 0) return kBadHandleErr;
    reference->references += change;
    return kNoErr;
}

ATEErr ateFrameAddRef(TextFrameRef frame)
{
    QM_ENTER(kATETextFrameSuite, "AddRef");
    return countReference(artwork().findTextFrameReference(id(frame)), 1);
}

ATEErr ateFrameRelease(TextFrameRef frame)
{
    QM_ENTER(kATETextFrameSuite, "Release");
    return countReference(artwork().findTextFrameReference(id(frame)), -1);
}

ATEErr ateRangeAddRef(TextRangeRef range)
{
    QM_ENTER(kATETextRangeSuite, "AddRef");
    return countReference(artwork().findTextRange(id(range)), 1);
}

ATEErr ateRangeRelease(TextRangeRef range)
{
    QM_ENTER(kATETextRangeSuite, "Release");
    return countReference(artwork().findTextRange(id(range)), -1);
}

const AIArtSuite kArtSuite = {artGetArtType,    artIsArtLayerGroup, artGetLayerOfArt, artGetFirstArtOfLayer,
                              artGetDictionary, artGetArtUserAttr,  artSetArtUserAttr};
const AIMatchingArtSuite kMatchingArtSuite = {matchingGetSelectedArt, matchingDeselectAll};
const AIMdMemorySuite kMdMemorySuite = {memoryDisposeHandle};
const AITracingSuite kTracingSuite = {tracingIsTracing};
const AITextFrameSuite kTextFrameSuite = {textFrameGetType, textFrameGetATETextFrame};
const ATETextFrameSuite kTextEngineFrameSuite = {ateFrameAddRef, ateFrameRelease};
const ATETextRangeSuite kTextEngineRangeSuite = {ateRangeAddRef, ateRangeRelease};

}  // namespace

void grantArtworkSuites(Host& host)
{
    host.grantSuite(kAIArtSuite, kAIArtSuiteVersion, &kArtSuite);
    host.grantSuite(kAIMatchingArtSuite, kAIMatchingArtSuiteVersion, &kMatchingArtSuite);
    host.grantSuite(kAIMdMemorySuite, kAIMdMemorySuiteVersion, &kMdMemorySuite);
    host.grantSuite(kAITracingSuite, kAITracingSuiteVersion, &kTracingSuite);
    host.grantSuite(kAITextFrameSuite, kAITextFrameSuiteVersion, &kTextFrameSuite);
    host.grantSuite(kATETextFrameSuite, kATETextFrameSuiteVersion, &kTextEngineFrameSuite);
    host.grantSuite(kATETextRangeSuite, kATETextRangeSuiteVersion, &kTextEngineRangeSuite);
}

}  // namespace qmhost
