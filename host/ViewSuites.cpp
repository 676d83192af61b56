// The suites over what the user sees of the current document: its one view, the symbol chosen in
// the symbol palette and the active artboard.
#include <map>

#include "host/SuiteGrants.h"
#include "host/SuiteSupport.h"
#include "sdk/AISuites.h"

namespace qmhost {

namespace {

constexpr int32_t kViewsPerDocument = 1;

Document* currentDocument() { return artwork().findDocument(artwork().currentDocument()); }

// Each document's view, made when first asked for.
uint32_t viewOf(uint32_t document)
{
    static std::map<uint32_t, uint32_t> views;
    uint32_t& view = views[document];
    if (!view) view = newHandleId();
    return view;
}

ASErr countDocumentViews(int32_t* count)
{
    QM_ENTER(AIDocumentView, CountDocumentViews, count);
    if (!currentDocument()) return kNoDocumentErr;
    *count = kViewsPerDocument;
    return kNoErr;
}

ASErr getNthDocumentView(int32_t position, AIDocumentViewHandle* view)
{
    QM_ENTER(AIDocumentView, GetNthDocumentView, position, view);
    if (!currentDocument()) return kNoDocumentErr;
    // Position 0 is the active view.
    if (position < 0 || position > kViewsPerDocument) return kBadParameterHostErr;
    *view = handleFromId<AIDocumentViewHandle>(viewOf(artwork().currentDocument()));
    return kNoErr;
}

ASErr invalidateRect(AIDocumentViewHandle view, const RealRect* rect)
{
    QM_ENTER(AIDocumentView, InvalidateRect, view, rect);
    Document* document = currentDocument();
    if (!document) return kNoDocumentErr;
    if (view && id(view) != viewOf(artwork().currentDocument())) return kBadHandleErr;
    document->invalidations.push_back(*rect);
    return kNoErr;
}

ASErr getCurrentSymbol(AIPatternHandle* symbol)
{
    QM_ENTER(AISymbolPalette, GetCurrentSymbol, symbol);
    Document* document = currentDocument();
    if (!document) return kNoDocumentErr;
    *symbol = handleFromId<AIPatternHandle>(document->currentSymbol);
    return kNoErr;
}

ASErr getActiveCropArea(int32_t* index)
{
    QM_ENTER(AICropArea, GetActive, index);
    Document* document = currentDocument();
    if (!document) return kNoDocumentErr;
    *index = document->activeCropArea;
    return kNoErr;
}

ASErr setActiveCropArea(int32_t index)
{
    QM_ENTER(AICropArea, SetActive, index);
    Document* document = currentDocument();
    if (!document) return kNoDocumentErr;
    if (index < 0) return kBadParameterHostErr;
    document->activeCropArea = index;
    return kNoErr;
}

const AIDocumentViewSuite kDocumentViewSuite = {
    .CountDocumentViews = countDocumentViews,
    .GetNthDocumentView = getNthDocumentView,
    .InvalidateRect = invalidateRect,
};
const AISymbolPaletteSuite kSymbolPaletteSuite = {
    .GetCurrentSymbol = getCurrentSymbol,
};
const AICropAreaSuite kCropAreaSuite = {
    .GetActive = getActiveCropArea,
    .SetActive = setActiveCropArea,
};

}  // namespace

void grantViewSuites(Host& host)
{
    host.grantSuite(kAIDocumentViewSuite, kAIDocumentViewSuiteVersion, &kDocumentViewSuite);
    host.grantSuite(kAISymbolPaletteSuite, kAISymbolPaletteSuiteVersion, &kSymbolPaletteSuite);
    host.grantSuite(kAICropAreaSuite, kAICropAreaSuiteVersion, &kCropAreaSuite);
}

}  // namespace qmhost
