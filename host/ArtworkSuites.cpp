// The suites over the host's art objects, the selection and text-engine references.
#include "host/ArtworkSuites.h"

#include "host/ArtworkModel.h"
#include "host/DocumentSuites.h"
#include "host/HostErrors.h"
#include "host/SuiteGrants.h"
#include "host/SuiteSupport.h"
#include "sdk/ADMSuites.h"
#include "sdk/AISuites.h"
#include "sdk/ATESuites.h"
#include "sdk/HostUnicodeString.h"

namespace qmhost {

namespace {

Art* artOf(AIArtHandle art) { return artwork().findArt(id(art)); }

// Answers an art query: the art found, or null when there is none to give.
ASErr giveArt(uint32_t art, AIArtHandle* out)
{
    *out = handleFromId<AIArtHandle>(art);
    return kNoErr;
}

// Art.

ASErr artGetArtType(AIArtHandle art, int16_t* type)
{
    QM_ENTER(kAIArtSuite, "GetArtType");
    Art* target = artOf(art);
    if (!target) return kBadHandleErr;
    *type = target->type;
    return kNoErr;
}

ASErr artIsArtLayerGroup(AIArtHandle art, ASBoolean* isLayerGroup)
{
    QM_ENTER(kAIArtSuite, "IsArtLayerGroup");
    Art* target = artOf(art);
    if (!target) return kBadHandleErr;
    *isLayerGroup = target->layer != 0;
    return kNoErr;
}

ASErr artGetLayerOfArt(AIArtHandle art, AILayerHandle* layer)
{
    QM_ENTER(kAIArtSuite, "GetLayerOfArt");
    uint32_t found = artwork().layerOfArt(id(art));
    if (!found) return kBadHandleErr;
    *layer = handleFromId<AILayerHandle>(found);
    return kNoErr;
}

ASErr artGetFirstArtOfLayer(AILayerHandle layer, AIArtHandle* art)
{
    QM_ENTER(kAIArtSuite, "GetFirstArtOfLayer");
    Layer* target = artwork().findLayer(id(layer));
    if (!target) return kBadHandleErr;
    return giveArt(target->groupArt, art);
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
    return artwork().attributes(id(art), mask, value) ? kNoErr : kBadHandleErr;
}

ASErr artSetArtUserAttr(AIArtHandle art, int32_t mask, int32_t value)
{
    QM_ENTER(kAIArtSuite, "SetArtUserAttr");
    return artwork().setAttributes(id(art), mask, value) ? kNoErr : kBadHandleErr;
}

// Art that does not exist is a bad handle; art that exists but cannot go there a bad parameter.
ASErr placementError(AIArtHandle art, AIArtHandle prep)
{
    return (art && !artOf(art)) || !artOf(prep) ? kBadHandleErr : kBadParameterHostErr;
}

ASErr artNewArt(int16_t type, PaintOrder order, AIArtHandle prep, AIArtHandle* art)
{
    QM_ENTER(kAIArtSuite, "NewArt");
    uint32_t made = artwork().placeNewArt(type, order, id(prep));
    return made ? giveArt(made, art) : placementError(nullptr, prep);
}

ASErr artDisposeArt(AIArtHandle art)
{
    QM_ENTER(kAIArtSuite, "DisposeArt");
    if (!artOf(art)) return kBadHandleErr;
    return artwork().dispose(id(art)) ? kNoErr : kBadParameterHostErr;
}

ASErr artReorderArt(AIArtHandle art, PaintOrder order, AIArtHandle prep)
{
    QM_ENTER(kAIArtSuite, "ReorderArt");
    return artwork().reorder(id(art), order, id(prep)) ? kNoErr : placementError(art, prep);
}

ASErr artDuplicateArt(AIArtHandle art, PaintOrder order, AIArtHandle prep, AIArtHandle* copy)
{
    QM_ENTER(kAIArtSuite, "DuplicateArt");
    uint32_t made = artwork().duplicate(id(art), order, id(prep));
    return made ? giveArt(made, copy) : placementError(art, prep);
}

// A neighbour in the tree: `pick` chooses it from the art and its parent's children.
template <class Pick>
ASErr neighbour(AIArtHandle art, AIArtHandle* out, Pick pick)
{
    Art* target = artOf(art);
    if (!target) return kBadHandleErr;
    Art* parent = artwork().findArt(target->parent);
    static const std::vector<uint32_t> kNoSiblings;
    return giveArt(pick(*target, parent ? parent->children : kNoSiblings), out);
}

uint32_t siblingAt(const std::vector<uint32_t>& siblings, uint32_t art, int step)
{
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i] == art) {
            size_t next = i + static_cast<size_t>(step);
            return next < siblings.size() ? siblings[next] : 0;
        }
    return 0;
}

ASErr artGetArtParent(AIArtHandle art, AIArtHandle* parent)
{
    QM_ENTER(kAIArtSuite, "GetArtParent");
    return neighbour(art, parent, [](const Art& target, const std::vector<uint32_t>&) { return target.parent; });
}

ASErr artGetArtFirstChild(AIArtHandle art, AIArtHandle* child)
{
    QM_ENTER(kAIArtSuite, "GetArtFirstChild");
    return neighbour(art, child, [](const Art& target, const std::vector<uint32_t>&) {
        return target.children.empty() ? 0u : target.children.front();
    });
}

ASErr artGetArtLastChild(AIArtHandle art, AIArtHandle* child)
{
    QM_ENTER(kAIArtSuite, "GetArtLastChild");
    return neighbour(art, child, [](const Art& target, const std::vector<uint32_t>&) {
        return target.children.empty() ? 0u : target.children.back();
    });
}

ASErr artGetArtSibling(AIArtHandle art, AIArtHandle* sibling)
{
    QM_ENTER(kAIArtSuite, "GetArtSibling");
    return neighbour(art, sibling, [art](const Art&, const std::vector<uint32_t>& siblings) {
        return siblingAt(siblings, id(art), 1);
    });
}

ASErr artGetArtPriorSibling(AIArtHandle art, AIArtHandle* sibling)
{
    QM_ENTER(kAIArtSuite, "GetArtPriorSibling");
    return neighbour(art, sibling, [art](const Art&, const std::vector<uint32_t>& siblings) {
        return siblingAt(siblings, id(art), -1);
    });
}

ASErr artGetArtOrder(AIArtHandle first, AIArtHandle second, ArtOrder* order)
{
    QM_ENTER(kAIArtSuite, "GetArtOrder");
    if (!artOf(first) || !artOf(second)) return kBadHandleErr;
    return artwork().order(id(first), id(second), order) ? kNoErr : kBadParameterHostErr;
}

ASErr artGetArtBounds(AIArtHandle art, const RealMatrix* matrix, int32_t flags, RealRect* bounds)
{
    QM_ENTER(kAIArtSuite, "GetArtBounds");
    return artwork().bounds(id(art), matrix, flags, bounds) ? kNoErr : kBadHandleErr;
}

ASErr artGetArtCenterPointVisible(AIArtHandle art, ASBoolean* visible)
{
    QM_ENTER(kAIArtSuite, "GetArtCenterPointVisible");
    Art* target = artOf(art);
    if (!target) return kBadHandleErr;
    *visible = target->centerVisible;
    return kNoErr;
}

ASErr artSetArtCenterPointVisible(AIArtHandle art, ASBoolean visible)
{
    QM_ENTER(kAIArtSuite, "SetArtCenterPointVisible");
    Art* target = artOf(art);
    if (!target) return kBadHandleErr;
    target->centerVisible = visible != 0;
    return kNoErr;
}

ASErr artGetInsertionPoint(AIArtHandle* art, PaintOrder* order, ASBoolean* editable)
{
    QM_ENTER(kAIArtSuite, "GetInsertionPoint");
    if (!artwork().findDocument(artwork().currentDocument())) return kNoDocumentErr;
    InsertionPoint point = artwork().insertionPoint();
    *art = handleFromId<AIArtHandle>(point.art);
    *order = point.order;
    *editable = point.editable;
    return kNoErr;
}

ASErr artSetInsertionPoint(AIArtHandle art)
{
    QM_ENTER(kAIArtSuite, "SetInsertionPoint");
    if (!artOf(art)) return kBadHandleErr;
    return artwork().setInsertionPoint(id(art)) ? kNoErr : kBadParameterHostErr;
}

const AIUnicodeStringSuite* unicodeStrings()
{
    return static_cast<const AIUnicodeStringSuite*>(
        Host::instance().findSuite(kAIUnicodeStringSuite, kAIUnicodeStringSuiteVersion));
}

// Names travel as the host's own Unicode strings, made through its Unicode string suite.
ASErr newHostString(const std::u16string& text, AIUnicodeStringRef* string)
{
    const AIUnicodeStringSuite* strings = unicodeStrings();
    if (!strings) return kNotImplementedErr;
    return strings->NewFromUTF16(reinterpret_cast<const ASUnicode*>(text.data()), static_cast<int32_t>(text.size()),
                                 string);
}

ASErr readHostString(AIUnicodeStringRef string, std::u16string* text)
{
    const AIUnicodeStringSuite* strings = unicodeStrings();
    const ASUnicode* units = nullptr;
    int32_t length = 0;
    if (!strings) return kNotImplementedErr;
    if (ASErr error = strings->GetUTF16(string, &units, &length)) return error;
    text->assign(reinterpret_cast<const char16_t*>(units), static_cast<size_t>(length));
    return kNoErr;
}

ASErr artGetArtName(AIArtHandle art, AIUnicodeStringRef* name, ASBoolean* isDefaultName)
{
    QM_ENTER(kAIArtSuite, "GetArtName");
    if (!artOf(art)) return kBadHandleErr;
    bool isDefault = false;
    if (ASErr error = newHostString(artwork().artName(id(art), &isDefault), name)) return error;
    if (isDefaultName) *isDefaultName = isDefault;
    return kNoErr;
}

ASBoolean artValidArt(AIArtHandle art, ASBoolean searchAllDocuments)
{
    QM_ENTER_UNCHECKED(kAIArtSuite, "ValidArt");
    Art* target = artwork().findArt(id(art));
    // Art an entry holds lies outside the tree: the dictionary vouches for it, not the document.
    if (!target || target->heldBy) return false;
    return searchAllDocuments || target->document == artwork().currentDocument();
}

ASErr artSetArtName(AIArtHandle art, AIUnicodeStringRef name)
{
    QM_ENTER(kAIArtSuite, "SetArtName");
    Art* target = artOf(art);
    if (!target) return kBadHandleErr;
    std::u16string text;
    if (name) {
        if (ASErr error = readHostString(name, &text)) return error;
    }
    target->name = text;
    return kNoErr;
}

// The selection.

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

// Tracing and text frames.

ASBoolean tracingIsTracing(AIArtHandle art)
{
    QM_ENTER_UNCHECKED(kAITracingSuite, "IsTracing");
    Art* target = artOf(art);
    return target && target->tracing ? 1 : 0;
}

ASErr textFrameGetType(AIArtHandle art, int16_t* kind)
{
    QM_ENTER(kAITextFrameSuite, "GetType");
    Art* target = artOf(art);
    if (!target || target->type != kTextFrameArt) return kBadHandleErr;
    *kind = target->textFrameKind;
    return kNoErr;
}

ASErr textFrameGetATETextFrame(AIArtHandle art, TextFrameRef* frame)
{
    QM_ENTER(kAITextFrameSuite, "GetATETextFrame");
    Art* target = artOf(art);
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

const AIArtSuite kArtSuite = {
    artGetArtType,           artIsArtLayerGroup,          artGetLayerOfArt,
    artGetFirstArtOfLayer,   artGetDictionary,            artGetArtUserAttr,
    artSetArtUserAttr,       artNewArt,                   artDisposeArt,
    artReorderArt,           artDuplicateArt,             artGetArtParent,
    artGetArtFirstChild,     artGetArtLastChild,          artGetArtSibling,
    artGetArtPriorSibling,   artGetArtOrder,              artGetArtBounds,
    artGetArtCenterPointVisible, artSetArtCenterPointVisible, artGetInsertionPoint,
    artSetInsertionPoint,    artGetArtName,               artSetArtName,
    artValidArt};
const AIMatchingArtSuite kMatchingArtSuite = {matchingGetSelectedArt, matchingDeselectAll, matchingGetMatchingArt,
                                              matchingIsSomeArtSelected};
const AIMdMemorySuite kMdMemorySuite = {memoryDisposeHandle};
const AITracingSuite kTracingSuite = {tracingIsTracing};
const AITextFrameSuite kTextFrameSuite = {textFrameGetType, textFrameGetATETextFrame};
const ATETextFrameSuite kTextEngineFrameSuite = {ateFrameAddRef, ateFrameRelease};
const ATETextRangeSuite kTextEngineRangeSuite = {ateRangeAddRef, ateRangeRelease};

// Art held by a dictionary entry into the tree, copied or moved.
ASErr artFromEntry(AIDictionaryRef dictionary, AIDictKey key, bool move, PaintOrder order, AIArtHandle prep,
                   AIArtHandle* art)
{
    if (!artwork().findDictionary(id(dictionary)) || !artOf(prep)) return kBadHandleErr;
    uint32_t placed = artwork().artFromEntry(id(dictionary), id(key), move, order, id(prep));
    return placed ? giveArt(placed, art) : kNoSuchEntryErr;
}

}  // namespace

ASErr dictionaryCopyEntryToArt(AIDictionaryRef dictionary, AIDictKey key, PaintOrder order, AIArtHandle prep,
                               AIArtHandle* art)
{
    QM_ENTER(kAIDictionarySuite, "CopyEntryToArt");
    return artFromEntry(dictionary, key, false, order, prep, art);
}

ASErr dictionaryMoveEntryToArt(AIDictionaryRef dictionary, AIDictKey key, PaintOrder order, AIArtHandle prep,
                               AIArtHandle* art)
{
    QM_ENTER(kAIDictionarySuite, "MoveEntryToArt");
    return artFromEntry(dictionary, key, true, order, prep, art);
}

ASErr documentGetDocumentColorModel(int16_t* model)
{
    QM_ENTER(kAIDocumentSuite, "GetDocumentColorModel");
    Document* current = artwork().findDocument(artwork().currentDocument());
    if (!current) return kNoDocumentErr;
    *model = current->colorModel;
    return kNoErr;
}

void grantArtworkSuites(Host& host)
{
    host.grantSuite(kAIArtSuite, kAIArtSuiteVersion, &kArtSuite);
    host.grantSuite(kAIMatchingArtSuite, kAIMatchingArtSuiteVersion, &kMatchingArtSuite);
    host.grantSuite(kAIMdMemorySuite, kAIMdMemorySuiteVersion, &kMdMemorySuite);
    host.grantSuite(kAITracingSuite, kAITracingSuiteVersion, &kTracingSuite);
    host.grantSuite(kAITextFrameSuite, kAITextFrameSuiteVersion, &kTextFrameSuite);
    host.grantSuite(kATETextFrameSuite, kATETextFrameSuiteVersion, &kTextEngineFrameSuite);
    host.grantSuite(kATETextRangeSuite, kATETextRangeSuiteVersion, &kTextEngineRangeSuite);
    grantGeometrySuites(host);
    grantAppearanceSuites(host);
    grantDrawingSuites(host);
}

}  // namespace qmhost
