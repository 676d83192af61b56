// The suites over layers and group art: layers of the current document by index and title, their
// flags and colours, the current layer, and clipping groups.
#include "host/ArtworkModel.h"
#include "host/HostErrors.h"
#include "host/SuiteGrants.h"
#include "host/SuiteSupport.h"
#include "host/UnicodeStringSuite.h"
#include "sdk/AISuites.h"

namespace qmhost {

namespace {

// Translates suite calls on layers and group art into reads and writes of the shared artwork
// model. An incoming handle is turned into an id and looked up again at each call, so a handle the
// model does not know ends in kBadHandleErr; outgoing ids pass through giveLayer. Calls that
// depend on the open document check this function first and answer kNoDocumentErr when it gives
// null. Preview, printed, selected and colour live on the Layer itself, while visibility and
// editability are attribute bits of its group art. grantLayerSuites publishes the two tables.
Document* currentDocument() { return artwork().findDocument(artwork().currentDocument()); }

// An id of 0 becomes a null handle with kNoErr, which the lookups by index and title use to say
// that there is no such layer.
ASErr giveLayer(uint32_t layer, AILayerHandle* out)
{
    *out = handleFromId<AILayerHandle>(layer);
    return kNoErr;
}

// Titles are narrow; each byte stands for one unit, as the model names its layers.
bool hasTitle(const Layer& layer, const std::u16string& title)
{
    return std::u16string(layer.title.begin(), layer.title.end()) == title;
}

// Layers.

ASErr layerGetCurrentLayer(AILayerHandle* layer)
{
    QM_ENTER(AILayer, GetCurrentLayer, layer);
    if (!currentDocument()) return kNoDocumentErr;
    uint32_t current = artwork().currentLayer(artwork().currentDocument());
    // A document without a current layer is told apart from having no document at all.
    if (!current) return kBadParameterHostErr;
    return giveLayer(current, layer);
}

ASErr layerInsertLayer(AILayerHandle prep, PaintOrder order, AILayerHandle* layer)
{
    QM_ENTER(AILayer, InsertLayer, prep, order, layer);
    if (!currentDocument()) return kNoDocumentErr;
    uint32_t made = artwork().insertLayer(id(prep), order);
    // insertLayer reports only that it failed, so the cause is worked out afterwards: a non-null
    // prep that names no layer is a bad handle, and a failure with a null or known prep is a bad
    // parameter.
    if (!made) return prep && !artwork().findLayer(id(prep)) ? kBadHandleErr : kBadParameterHostErr;
    return giveLayer(made, layer);
}

ASErr layerDeleteLayer(AILayerHandle layer)
{
    QM_ENTER(AILayer, DeleteLayer, layer);
    // The current document is not consulted; the handle alone picks the layer.
    return artwork().deleteLayer(id(layer)) ? kNoErr : kBadHandleErr;
}

ASErr layerSetCurrentLayer(AILayerHandle layer)
{
    QM_ENTER(AILayer, SetCurrentLayer, layer);
    Document* document = currentDocument();
    Layer* target = artwork().findLayer(id(layer));
    // Both lookups are done by now, but a missing document is reported ahead of a bad handle when
    // both apply.
    if (!document) return kNoDocumentErr;
    if (!target) return kBadHandleErr;
    // currentLayer must name a layer of its own document, so an existing layer of another document
    // is refused.
    if (target->document != artwork().currentDocument()) return kBadParameterHostErr;
    document->currentLayer = id(layer);
    return kNoErr;
}

// Counts document->layers, the layers at the top level. Sublayers hang below group art and are not
// included, so the count matches the index range of GetNthLayer.
ASErr layerCountLayers(int32_t* count)
{
    QM_ENTER(AILayer, CountLayers, count);
    Document* document = currentDocument();
    if (!document) return kNoDocumentErr;
    *count = static_cast<int32_t>(document->layers.size());
    return kNoErr;
}

ASErr layerGetNthLayer(int32_t index, AILayerHandle* layer)
{
    QM_ENTER(AILayer, GetNthLayer, index, layer);
    Document* document = currentDocument();
    if (!document) return kNoDocumentErr;
    // An index out of range is an answer and not an error. With 3 layers, index 2 gives the last
    // one, while 3 and -1 give a null handle and kNoErr.
    if (index < 0 || static_cast<size_t>(index) >= document->layers.size()) return giveLayer(0, layer);
    return giveLayer(document->layers[static_cast<size_t>(index)], layer);
}

ASErr layerGetLayerByTitle(AILayerHandle* layer, AIUnicodeStringRef title)
{
    QM_ENTER(AILayer, GetLayerByTitle, layer, title);
    if (!currentDocument()) return kNoDocumentErr;
    std::u16string text = unicodeStringText(title);
    // The search covers sublayers too, unlike CountLayers and GetNthLayer. allLayers lists a layer
    // ahead of its sublayers, so among equal titles the first in that order wins.
    for (uint32_t candidate : artwork().allLayers(artwork().currentDocument()))
        if (hasTitle(*artwork().findLayer(candidate), text)) return giveLayer(candidate, layer);
    return giveLayer(0, layer);
}

// Flags kept on the layer itself.
template <bool Layer::*flag>
ASErr getLayerFlag(AILayerHandle layer, ASBoolean* value)
{
    Layer* target = artwork().findLayer(id(layer));
    if (!target) return kBadHandleErr;
    *value = target->*flag;
    return kNoErr;
}

// The member pointer is a template argument, so each flag gets its own instance of this setter. A
// non-zero ASBoolean of whatever value is stored as true.
template <bool Layer::*flag>
ASErr setLayerFlag(AILayerHandle layer, ASBoolean value)
{
    Layer* target = artwork().findLayer(id(layer));
    if (!target) return kBadHandleErr;
    target->*flag = value != 0;
    return kNoErr;
}

// Flags that are an attribute of the group art, true while the attribute is not set.
ASErr getUnlessAttribute(AILayerHandle layer, int32_t attribute, ASBoolean* value)
{
    Layer* target = artwork().findLayer(id(layer));
    int32_t bits = 0;
    // The layer is checked before its groupArt is read. With kArtHidden set, bits is non-zero and
    // the layer answers "not visible"; with it clear, bits is 0 and the answer is true.
    if (!target || !artwork().attributes(target->groupArt, attribute, &bits)) return kBadHandleErr;
    *value = bits == 0;
    return kNoErr;
}

ASErr setUnlessAttribute(AILayerHandle layer, int32_t attribute, ASBoolean value)
{
    Layer* target = artwork().findLayer(id(layer));
    if (!target) return kBadHandleErr;
    // The attribute serves both as the bit to change and as its new value: visible = 1 writes 0
    // and clears kArtHidden, visible = 0 writes kArtHidden and sets it.
    return artwork().setAttributes(target->groupArt, attribute, value ? 0 : attribute) ? kNoErr : kBadHandleErr;
}

ASErr layerGetLayerVisible(AILayerHandle layer, ASBoolean* visible)
{
    QM_ENTER(AILayer, GetLayerVisible, layer, visible);
    return getUnlessAttribute(layer, kArtHidden, visible);
}

ASErr layerSetLayerVisible(AILayerHandle layer, ASBoolean visible)
{
    QM_ENTER(AILayer, SetLayerVisible, layer, visible);
    return setUnlessAttribute(layer, kArtHidden, visible);
}

// The answer is not stored on the Layer, so whatever sets kArtLocked on the layer's group art
// changes it as well.
ASErr layerGetLayerEditable(AILayerHandle layer, ASBoolean* editable)
{
    QM_ENTER(AILayer, GetLayerEditable, layer, editable);
    return getUnlessAttribute(layer, kArtLocked, editable);
}

ASErr layerSetLayerEditable(AILayerHandle layer, ASBoolean editable)
{
    QM_ENTER(AILayer, SetLayerEditable, layer, editable);
    return setUnlessAttribute(layer, kArtLocked, editable);
}

ASErr layerGetLayerPreview(AILayerHandle layer, ASBoolean* preview)
{
    QM_ENTER(AILayer, GetLayerPreview, layer, preview);
    return getLayerFlag<&Layer::preview>(layer, preview);
}

ASErr layerSetLayerPreview(AILayerHandle layer, ASBoolean preview)
{
    QM_ENTER(AILayer, SetLayerPreview, layer, preview);
    return setLayerFlag<&Layer::preview>(layer, preview);
}

ASErr layerGetLayerPrinted(AILayerHandle layer, ASBoolean* printed)
{
    QM_ENTER(AILayer, GetLayerPrinted, layer, printed);
    return getLayerFlag<&Layer::printed>(layer, printed);
}

ASErr layerSetLayerPrinted(AILayerHandle layer, ASBoolean printed)
{
    QM_ENTER(AILayer, SetLayerPrinted, layer, printed);
    return setLayerFlag<&Layer::printed>(layer, printed);
}

ASErr layerGetLayerSelected(AILayerHandle layer, ASBoolean* selected)
{
    QM_ENTER(AILayer, GetLayerSelected, layer, selected);
    return getLayerFlag<&Layer::selected>(layer, selected);
}

ASErr layerSetLayerSelected(AILayerHandle layer, ASBoolean selected)
{
    QM_ENTER(AILayer, SetLayerSelected, layer, selected);
    return setLayerFlag<&Layer::selected>(layer, selected);
}

ASErr layerGetLayerColor(AILayerHandle layer, RGB16Color* color)
{
    QM_ENTER(AILayer, GetLayerColor, layer, color);
    Layer* target = artwork().findLayer(id(layer));
    if (!target) return kBadHandleErr;
    *color = target->color;
    return kNoErr;
}

ASErr layerSetLayerColor(AILayerHandle layer, RGB16Color color)
{
    QM_ENTER(AILayer, SetLayerColor, layer, color);
    Layer* target = artwork().findLayer(id(layer));
    if (!target) return kBadHandleErr;
    target->color = color;
    return kNoErr;
}

// Groups.

// Group art, a layer's included; other art is a bad parameter.
ASErr findGroup(AIArtHandle group, Art** found)
{
    *found = artwork().findArt(id(group));
    // The pointer is written before the checks, and with kBadParameterHostErr it points to art
    // that is no group. Callers must go by the returned error, not by the pointer.
    if (!*found) return kBadHandleErr;
    return (*found)->type == kGroupArt ? kNoErr : kBadParameterHostErr;
}

ASErr groupGetGroupClipped(AIArtHandle group, ASBoolean* clipped)
{
    QM_ENTER(AIGroup, GetGroupClipped, group, clipped);
    Art* target = nullptr;
    // Relies on kNoErr being zero: every other value leaves early and passes findGroup's error on.
    if (ASErr error = findGroup(group, &target)) return error;
    *clipped = target->clipped;
    return kNoErr;
}

ASErr groupSetGroupClipped(AIArtHandle group, ASBoolean clipped)
{
    QM_ENTER(AIGroup, SetGroupClipped, group, clipped);
    Art* target = nullptr;
    if (ASErr error = findGroup(group, &target)) return error;
    // Only the group's own flag changes; its children are not touched.
    target->clipped = clipped != 0;
    return kNoErr;
}

const AILayerSuite kLayerSuite = {
    .GetCurrentLayer = layerGetCurrentLayer,
    .InsertLayer = layerInsertLayer,
    .DeleteLayer = layerDeleteLayer,
    .SetCurrentLayer = layerSetCurrentLayer,
    .CountLayers = layerCountLayers,
    .GetNthLayer = layerGetNthLayer,
    .GetLayerByTitle = layerGetLayerByTitle,
    .GetLayerVisible = layerGetLayerVisible,
    .SetLayerVisible = layerSetLayerVisible,
    .GetLayerPreview = layerGetLayerPreview,
    .SetLayerPreview = layerSetLayerPreview,
    .GetLayerEditable = layerGetLayerEditable,
    .SetLayerEditable = layerSetLayerEditable,
    .GetLayerPrinted = layerGetLayerPrinted,
    .SetLayerPrinted = layerSetLayerPrinted,
    .GetLayerSelected = layerGetLayerSelected,
    .SetLayerSelected = layerSetLayerSelected,
    .GetLayerColor = layerGetLayerColor,
    .SetLayerColor = layerSetLayerColor,
};
const AIGroupSuite kGroupSuite = {
    .GetGroupClipped = groupGetGroupClipped,
    .SetGroupClipped = groupSetGroupClipped,
};

}  // namespace

// registerSuites must call this after its placeholder grants, so that these tables are the ones
// granted last.
void grantLayerSuites(Host& host)
{
    host.grantSuite(kAILayerSuite, kAILayerSuiteVersion, &kLayerSuite);
    host.grantSuite(kAIGroupSuite, kAIGroupSuiteVersion, &kGroupSuite);
}

}  // namespace qmhost
