// The suites over the host's art objects and the selection.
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

// A handle carries an id, not an address, so each call looks the art up in the model. A null
// result means no such art; callers answer kBadHandleErr before they read a field.
Art* artOf(AIArtHandle art) { return artwork().findArt(id(art)); }

// Answers an art query: the art found, or null when there is none to give.
ASErr giveArt(uint32_t art, AIArtHandle* out)
{
    *out = handleFromId<AIArtHandle>(art);
    // An id of 0 still succeeds and gives a null handle, since having no neighbour is an answer
    // and not an error. Callers for whom 0 means failure test for it before they come here.
    return kNoErr;
}

// Art.

ASErr artGetArtType(AIArtHandle art, int16_t* type)
{
    QM_ENTER(AIArt, GetArtType, art, type);
    Art* target = artOf(art);
    if (!target) return kBadHandleErr;
    *type = target->type;
    return kNoErr;
}

// Art counts as a layer group when its own `layer` field is set. To learn which layer any given
// art lies on, GetLayerOfArt asks the model instead of reading this field.
ASErr artIsArtLayerGroup(AIArtHandle art, ASBoolean* isLayerGroup)
{
    QM_ENTER(AIArt, IsArtLayerGroup, art, isLayerGroup);
    Art* target = artOf(art);
    if (!target) return kBadHandleErr;
    *isLayerGroup = target->layer != 0;
    return kNoErr;
}

// The model answers 0 when it finds no layer. That becomes a bad handle, and `*layer` keeps
// whatever it held before.
ASErr artGetLayerOfArt(AIArtHandle art, AILayerHandle* layer)
{
    QM_ENTER(AIArt, GetLayerOfArt, art, layer);
    uint32_t found = artwork().layerOfArt(id(art));
    if (!found) return kBadHandleErr;
    *layer = handleFromId<AILayerHandle>(found);
    return kNoErr;
}

// The answer is the layer's own group, not the art inside it; a caller goes on to that with
// GetArtFirstChild.
ASErr artGetFirstArtOfLayer(AILayerHandle layer, AIArtHandle* art)
{
    QM_ENTER(AIArt, GetFirstArtOfLayer, layer, art);
    Layer* target = artwork().findLayer(id(layer));
    if (!target) return kBadHandleErr;
    return giveArt(target->groupArt, art);
}

// Finding the owner and handing out the reference are separate steps: 0 from the model is a bad
// handle, while any error from handOutDictionary goes back to the caller as it is.
ASErr artGetDictionary(AIArtHandle art, AIDictionaryRef* dictionary)
{
    QM_ENTER(AIArt, GetDictionary, art, dictionary);
    uint32_t owner = artwork().dictionaryOfArt(id(art));
    return owner ? handOutDictionary(owner, dictionary) : kBadHandleErr;
}

ASErr artGetArtUserAttr(AIArtHandle art, int32_t mask, int32_t* value)
{
    QM_ENTER(AIArt, GetArtUserAttr, art, mask, value);
    return artwork().attributes(id(art), mask, value) ? kNoErr : kBadHandleErr;
}

ASErr artSetArtUserAttr(AIArtHandle art, int32_t mask, int32_t value)
{
    QM_ENTER(AIArt, SetArtUserAttr, art, mask, value);
    return artwork().setAttributes(id(art), mask, value) ? kNoErr : kBadHandleErr;
}

// Art that does not exist is a bad handle; art that exists but cannot go there a bad parameter.
ASErr placementError(AIArtHandle art, AIArtHandle prep)
{
    // Meant to be asked only after the model has refused a placement, to find the reason. A null
    // `art` is passed over, because NewArt has no source art to name, but `prep` must always be
    // found, so a null `prep` comes out as a bad handle.
    return (art && !artOf(art)) || !artOf(prep) ? kBadHandleErr : kBadParameterHostErr;
}

ASErr artNewArt(int16_t type, PaintOrder order, AIArtHandle prep, AIArtHandle* art)
{
    QM_ENTER(AIArt, NewArt, type, order, prep, art);
    uint32_t made = artwork().placeNewArt(type, order, id(prep));
    return made ? giveArt(made, art) : placementError(nullptr, prep);
}

// The handle is checked first so that a refusal from dispose() can only concern art that exists,
// which makes it a bad parameter.
ASErr artDisposeArt(AIArtHandle art)
{
    QM_ENTER(AIArt, DisposeArt, art);
    if (!artOf(art)) return kBadHandleErr;
    return artwork().dispose(id(art)) ? kNoErr : kBadParameterHostErr;
}

// Tries the move first and looks for the cause only on failure, the reverse of DisposeArt. With a
// known `art` and an unknown `prep` the answer is kBadHandleErr; with both known it is
// kBadParameterHostErr.
ASErr artReorderArt(AIArtHandle art, PaintOrder order, AIArtHandle prep)
{
    QM_ENTER(AIArt, ReorderArt, art, order, prep);
    return artwork().reorder(id(art), order, id(prep)) ? kNoErr : placementError(art, prep);
}

// The new art's id is both the result and the success flag: 0 means nothing was made, and `*copy`
// is then left untouched.
ASErr artDuplicateArt(AIArtHandle art, PaintOrder order, AIArtHandle prep, AIArtHandle* copy)
{
    QM_ENTER(AIArt, DuplicateArt, art, order, prep, copy);
    uint32_t made = artwork().duplicate(id(art), order, id(prep));
    return made ? giveArt(made, copy) : placementError(art, prep);
}

// A neighbour in the tree: `pick` chooses it from the art and its parent's children.
template <class Pick>
ASErr neighbour(AIArtHandle art, AIArtHandle* out, Pick pick)
{
    // Shared by the five tree-walking functions, which differ only in `pick`. Art without a parent
    // gets an empty sibling list, so `pick` always receives a valid reference and a sibling search
    // simply finds nothing. A pick of 0 reaches the caller as a null handle with kNoErr.
    Art* target = artOf(art);
    if (!target) return kBadHandleErr;
    Art* parent = artwork().findArt(target->parent);
    static const ArtChildren kNoSiblings;
    return giveArt(pick(*target, parent ? parent->children : kNoSiblings), out);
}

// Finds the art by linear search and steps from its index. With siblings {7, 9, 12}, art 9 and
// step 1 give index 2, so 12; art 12 gives index 3, which is past the end, so 0.
uint32_t siblingAt(const ArtChildren& siblings, uint32_t art, int step)
{
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i] == art) {
            // A step of -1 from index 0 wraps round to the largest size_t, so the single bounds
            // test below catches both ends of the list.
            size_t next = i + static_cast<size_t>(step);
            return next < siblings.size() ? siblings[next] : 0;
        }
    // Reached when the art is not in the list, as with art that has no parent and so an empty
    // list.
    return 0;
}

ASErr artGetArtParent(AIArtHandle art, AIArtHandle* parent)
{
    QM_ENTER(AIArt, GetArtParent, art, parent);
    return neighbour(art, parent, [](const Art& target, const ArtChildren&) { return target.parent; });
}

ASErr artGetArtFirstChild(AIArtHandle art, AIArtHandle* child)
{
    QM_ENTER(AIArt, GetArtFirstChild, art, child);
    // The emptiness test must come first, since front() on an empty list is undefined. A childless
    // art gives 0, hence a null handle and no error.
    return neighbour(art, child, [](const Art& target, const ArtChildren&) {
        return target.children.empty() ? 0u : target.children.front();
    });
}

ASErr artGetArtLastChild(AIArtHandle art, AIArtHandle* child)
{
    QM_ENTER(AIArt, GetArtLastChild, art, child);
    return neighbour(art, child, [](const Art& target, const ArtChildren&) {
        return target.children.empty() ? 0u : target.children.back();
    });
}

ASErr artGetArtSibling(AIArtHandle art, AIArtHandle* sibling)
{
    QM_ENTER(AIArt, GetArtSibling, art, sibling);
    return neighbour(art, sibling, [art](const Art&, const ArtChildren& siblings) {
        return siblingAt(siblings, id(art), 1);
    });
}

ASErr artGetArtPriorSibling(AIArtHandle art, AIArtHandle* sibling)
{
    QM_ENTER(AIArt, GetArtPriorSibling, art, sibling);
    return neighbour(art, sibling, [art](const Art&, const ArtChildren& siblings) {
        return siblingAt(siblings, id(art), -1);
    });
}

// Both handles are checked beforehand, so a false from order() means two existing arts that the
// model cannot put in order, and that is a bad parameter.
ASErr artGetArtOrder(AIArtHandle first, AIArtHandle second, ArtOrder* order)
{
    QM_ENTER(AIArt, GetArtOrder, first, second, order);
    if (!artOf(first) || !artOf(second)) return kBadHandleErr;
    return artwork().order(id(first), id(second), order) ? kNoErr : kBadParameterHostErr;
}

ASErr artGetArtBounds(AIArtHandle art, const RealMatrix* matrix, int32_t flags, RealRect* bounds)
{
    QM_ENTER(AIArt, GetArtBounds, art, matrix, flags, bounds);
    return artwork().bounds(id(art), matrix, flags, bounds) ? kNoErr : kBadHandleErr;
}

ASErr artGetArtCenterPointVisible(AIArtHandle art, ASBoolean* visible)
{
    QM_ENTER(AIArt, GetArtCenterPointVisible, art, visible);
    Art* target = artOf(art);
    if (!target) return kBadHandleErr;
    *visible = target->centerVisible;
    return kNoErr;
}

ASErr artSetArtCenterPointVisible(AIArtHandle art, ASBoolean visible)
{
    QM_ENTER(AIArt, SetArtCenterPointVisible, art, visible);
    Art* target = artOf(art);
    if (!target) return kBadHandleErr;
    // ASBoolean can carry other nonzero values than 1, so it is reduced to true or false before it
    // is stored: a 2 is kept as true.
    target->centerVisible = visible != 0;
    return kNoErr;
}

ASErr artGetInsertionPoint(AIArtHandle* art, PaintOrder* order, ASBoolean* editable)
{
    QM_ENTER(AIArt, GetInsertionPoint, art, order, editable);
    // insertionPoint() returns a plain value with no way to report failure, so the lack of a
    // current document has to be caught here.
    if (!artwork().findDocument(artwork().currentDocument())) return kNoDocumentErr;
    InsertionPoint point = artwork().insertionPoint();
    *art = handleFromId<AIArtHandle>(point.art);
    *order = point.order;
    *editable = point.editable;
    return kNoErr;
}

ASErr artSetInsertionPoint(AIArtHandle art)
{
    QM_ENTER(AIArt, SetInsertionPoint, art);
    if (!artOf(art)) return kBadHandleErr;
    return artwork().setInsertionPoint(id(art)) ? kNoErr : kBadParameterHostErr;
}

// Looked up at each call and not once at start-up, so the Unicode string suite may be granted
// before or after the suites of this unit. Null when the host has none, which both callers below
// test before use.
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
    // The length counts UTF-16 code units, not characters: a character outside the basic plane
    // counts as two.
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
    // Copies exactly `length` units into the caller's string, so the result does not depend on a
    // terminator or on how long `units` stays valid.
    text->assign(reinterpret_cast<const char16_t*>(units), static_cast<size_t>(length));
    return kNoErr;
}

ASErr artGetArtName(AIArtHandle art, AIUnicodeStringRef* name, ASBoolean* isDefaultName)
{
    QM_ENTER(AIArt, GetArtName, art, name, isDefaultName);
    if (!artOf(art)) return kBadHandleErr;
    bool isDefault = false;
    if (ASErr error = newHostString(artwork().artName(id(art), &isDefault), name)) return error;
    // The flag is optional, and it is written only after the name has been made, so a failure
    // leaves it unset.
    if (isDefaultName) *isDefaultName = isDefault;
    return kNoErr;
}

// Answers a plain truth value, so an unknown handle gives false and not an error code. Unless
// `searchAllDocuments` is set, art of a document other than the current one is false too.
ASBoolean artValidArt(AIArtHandle art, ASBoolean searchAllDocuments)
{
    QM_ENTER_VALUE(AIArt, ValidArt, false, art, searchAllDocuments);
    Art* target = artwork().findArt(id(art));
    // Art an entry holds lies outside the tree: the dictionary vouches for it, not the document.
    if (!target || target->heldBy) return false;
    return searchAllDocuments || target->document == artwork().currentDocument();
}

// A null `name` is allowed and stores an empty name. The string is read in full before the art is
// changed, so a failed read leaves the old name in place.
ASErr artSetArtName(AIArtHandle art, AIUnicodeStringRef name)
{
    QM_ENTER(AIArt, SetArtName, art, name);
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
    QM_ENTER(AIMatchingArt, GetSelectedArt, matches, count);
    // The selection is taken once, so that the block and the count describe the same list. The
    // block stays with the caller, who gives it back through MdMemoryDisposeHandle.
    std::vector<uint32_t> selected = artwork().selectedArt();
    *matches = artwork().newArtBlock(selected);
    *count = static_cast<int32_t>(selected.size());
    return kNoErr;
}

ASErr matchingDeselectAll()
{
    QM_ENTER(AIMatchingArt, DeselectAll);
    for (uint32_t art : artwork().selectedArt()) artwork().select(art, false);
    return kNoErr;
}

// Takes back blocks that the model handed out, such as the one from GetSelectedArt. A block the
// model does not accept is a bad handle.
ASErr memoryDisposeHandle(AIMdMemoryHandle block)
{
    QM_ENTER(AIMdMemory, MdMemoryDisposeHandle, block);
    return artwork().disposeBlock(block) ? kNoErr : kBadHandleErr;
}

// Designated initialisers must follow the order in which AIArtSuite declares its members, so a new
// function goes in at its declared place, not at the end.
const AIArtSuite kArtSuite = {
    .GetArtType = artGetArtType,
    .IsArtLayerGroup = artIsArtLayerGroup,
    .GetLayerOfArt = artGetLayerOfArt,
    .GetFirstArtOfLayer = artGetFirstArtOfLayer,
    .GetDictionary = artGetDictionary,
    .GetArtUserAttr = artGetArtUserAttr,
    .SetArtUserAttr = artSetArtUserAttr,
    .NewArt = artNewArt,
    .DisposeArt = artDisposeArt,
    .ReorderArt = artReorderArt,
    .DuplicateArt = artDuplicateArt,
    .GetArtParent = artGetArtParent,
    .GetArtFirstChild = artGetArtFirstChild,
    .GetArtLastChild = artGetArtLastChild,
    .GetArtSibling = artGetArtSibling,
    .GetArtPriorSibling = artGetArtPriorSibling,
    .GetArtOrder = artGetArtOrder,
    .GetArtBounds = artGetArtBounds,
    .GetArtCenterPointVisible = artGetArtCenterPointVisible,
    .SetArtCenterPointVisible = artSetArtCenterPointVisible,
    .GetInsertionPoint = artGetInsertionPoint,
    .SetInsertionPoint = artSetInsertionPoint,
    .GetArtName = artGetArtName,
    .SetArtName = artSetArtName,
    .ValidArt = artValidArt,
};
const AIMatchingArtSuite kMatchingArtSuite = {
    .GetSelectedArt = matchingGetSelectedArt,
    .DeselectAll = matchingDeselectAll,
    .GetMatchingArt = matchingGetMatchingArt,
    .IsSomeArtSelected = matchingIsSomeArtSelected,
};
const AIMdMemorySuite kMdMemorySuite = {
    .MdMemoryDisposeHandle = memoryDisposeHandle,
};
// Art held by a dictionary entry into the tree, copied or moved.
ASErr artFromEntry(AIDictionaryRef dictionary, AIDictKey key, bool move, PaintOrder order, AIArtHandle prep,
                   AIArtHandle* art)
{
    // The dictionary and `prep` are ruled out first, so whatever the model still refuses is
    // reported as a missing entry.
    if (!artwork().findDictionary(id(dictionary)) || !artOf(prep)) return kBadHandleErr;
    uint32_t placed = artwork().artFromEntry(id(dictionary), id(key), move, order, id(prep));
    return placed ? giveArt(placed, art) : kNoSuchEntryErr;
}

}  // namespace

// Kept outside the unnamed namespace, as is its sibling below, so that the dictionary suite's
// table in another unit can point to it. The two differ only in the `move` flag they pass on.
ASErr dictionaryCopyEntryToArt(AIDictionaryRef dictionary, AIDictKey key, PaintOrder order, AIArtHandle prep,
                               AIArtHandle* art)
{
    QM_ENTER(AIDictionary, CopyEntryToArt, dictionary, key, order, prep, art);
    return artFromEntry(dictionary, key, false, order, prep, art);
}

ASErr dictionaryMoveEntryToArt(AIDictionaryRef dictionary, AIDictKey key, PaintOrder order, AIArtHandle prep,
                               AIArtHandle* art)
{
    QM_ENTER(AIDictionary, MoveEntryToArt, dictionary, key, order, prep, art);
    return artFromEntry(dictionary, key, true, order, prep, art);
}

// Reads the model of whichever document is current at the time of the call; without one, `*model`
// is left alone.
ASErr documentGetDocumentColorModel(int16_t* model)
{
    QM_ENTER(AIDocument, GetDocumentColorModel, model);
    Document* current = artwork().findDocument(artwork().currentDocument());
    if (!current) return kNoDocumentErr;
    *model = current->colorModel;
    return kNoErr;
}

// The host receives the addresses of the tables, not copies made here. They are constants at
// namespace scope, so the pointers hold for the whole run.
void grantArtworkSuites(Host& host)
{
    host.grantSuite(kAIArtSuite, kAIArtSuiteVersion, &kArtSuite);
    host.grantSuite(kAIMatchingArtSuite, kAIMatchingArtSuiteVersion, &kMatchingArtSuite);
    host.grantSuite(kAIMdMemorySuite, kAIMdMemorySuiteVersion, &kMdMemorySuite);
    grantGeometrySuites(host);
    grantAppearanceSuites(host);
    grantDrawingSuites(host);
}

}  // namespace qmhost
