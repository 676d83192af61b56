// The suites over what the user sees of a document: its views and the symbol chosen in the symbol
// palette.
#include <algorithm>
#include <cmath>
#include <map>

#include "host/SuiteGrants.h"
#include "host/SuiteSupport.h"
#include "host/SymbolModel.h"
#include "host/ViewModel.h"
#include "host/WindowModel.h"
#include "sdk/AISuites.h"

namespace qmhost {

namespace {

// The two maps move together: newView enters a view in both and forgetViews removes it from both,
// so each id in a document's list has its DocumentView. Callers hold the host's lock.
struct ViewModel {
    std::map<uint32_t, std::vector<uint32_t>> byDocument;  // the active view first
    std::map<uint32_t, DocumentView> views;
    bool showPageTiling = false;
};

ViewModel& model()
{
    static ViewModel views;
    return views;
}

// Under the host's lock, for an open document.
uint32_t newView(uint32_t document)
{
    DocumentView view;
    view.document = document;
    view.window = createDocumentWindow();
    const DocumentSetup& page = artwork().findDocument(document)->setup;
    // A page of 612 by 792, for example, puts the centre at {306, 396}.
    view.center = {page.width / 2, page.height / 2};
    uint32_t made = newHandleId();
    model().views[made] = view;
    // A new view goes to the end of the list, so the view that was active stays so.
    model().byDocument[document].push_back(made);
    return made;
}

// The views of a document that has closed go, and their windows with them.
void forgetViews(uint32_t document)
{
    auto found = model().byDocument.find(document);
    if (found == model().byDocument.end()) return;
    // The window handle is read from the view's record, so the window is destroyed before the
    // record is erased. The list itself goes last, since the loop walks it.
    for (uint32_t view : found->second) {
        destroyWindow(model().views[view].window);
        model().views.erase(view);
    }
    model().byDocument.erase(found);
}

// Under the host's lock: the document's views, the first made when first asked for; null for a
// document that is not open.
const std::vector<uint32_t>* documentViews(uint32_t document)
{
    // Views are cleared late: the first lookup after a document has closed, here or in liveView,
    // finds no document and forgets them.
    if (!artwork().findDocument(document)) {
        forgetViews(document);
        return nullptr;
    }
    // The subscript creates an empty list for a document seen for the first time, and newView
    // fills it. A list returned from here therefore has at least one view, which callers of
    // front() rely on.
    if (model().byDocument[document].empty()) newView(document);
    return &model().byDocument[document];
}

DocumentView* liveView(uint32_t view)
{
    auto found = model().views.find(view);
    if (found == model().views.end()) return nullptr;
    if (!artwork().findDocument(found->second.document)) {
        // This drops all the views of the closed document, not just the one asked for. The
        // document's id is passed by value, because the entry that found points to is erased on
        // the way.
        forgetViews(found->second.document);
        return nullptr;
    }
    return &found->second;
}

// View coordinates run from the window's top left corner, y downwards; the centre of the window
// shows the view's centre.
RealPoint artworkToView(const DocumentView& view, const RealPoint& point)
{
    // Artwork y runs upwards, hence the swapped subtraction. In an 800 by 600 window centred on
    // {306, 396} at zoom 2, the point {316, 386} lands at {420, 320}.
    return {(point.x - view.center.x) * view.zoom + view.size.width / 2.0f,
            (view.center.y - point.y) * view.zoom + view.size.height / 2.0f};
}

// The exact inverse of artworkToView but for rounding: with the same view, {420, 320} leads back
// to {316, 386}. It divides by the zoom, which setZoom keeps finite and above 0.
RealPoint viewToArtwork(const DocumentView& view, const RealPoint& point)
{
    return {(point.x - view.size.width / 2.0f) / view.zoom + view.center.x,
            view.center.y - (point.y - view.size.height / 2.0f) / view.zoom};
}

// A rectangle without width or without height counts as empty, which covers the all-zero update
// rectangle of a view with nothing to redraw.
bool isEmpty(const RealRect& rect) { return rect.left == rect.right || rect.top == rect.bottom; }

// In view coordinates, whichever way round the corners come.
void growUpdateRect(DocumentView& view, const RealRect& rect)
{
    // Sorting the corners lets callers pass them in either order: {50, 80, 10, 20} becomes {10,
    // 20, 50, 80}.
    RealRect area = {std::min(rect.left, rect.right), std::min(rect.top, rect.bottom),
                     std::max(rect.left, rect.right), std::max(rect.top, rect.bottom)};
    if (isEmpty(area)) return;
    RealRect& update = view.updateRect;
    // An empty update rectangle is replaced, not joined. Joining {100, 100, 200, 200} to the
    // all-zero one would stretch the area to the window's corner, as {0, 0, 200, 200}.
    if (isEmpty(update)) {
        update = area;
        return;
    }
    // The result is one box around both areas, including what lies between them: {10, 10, 20, 20}
    // and {15, 5, 40, 12} give {10, 5, 40, 20}.
    update = {std::min(update.left, area.left), std::min(update.top, area.top), std::max(update.right, area.right),
              std::max(update.bottom, area.bottom)};
}

ASErr countDocumentViews(int32_t* count)
{
    QM_ENTER(AIDocumentView, CountDocumentViews, count);
    // Counting also makes the first view, so an open document never answers 0.
    const std::vector<uint32_t>* views = documentViews(artwork().currentDocument());
    if (!views) return kNoDocumentErr;
    *count = static_cast<int32_t>(views->size());
    return kNoErr;
}

ASErr getNthDocumentView(int32_t position, AIDocumentViewHandle* view)
{
    QM_ENTER(AIDocumentView, GetNthDocumentView, position, view);
    // With two views, positions 0 and 1 both give the active one, 2 gives the second and 3 is
    // refused.
    const std::vector<uint32_t>* views = documentViews(artwork().currentDocument());
    if (!views) return kNoDocumentErr;
    // Position 0 is the active view, the others count from 1.
    if (position < 0 || position > static_cast<int32_t>(views->size())) return kBadParameterHostErr;
    *view = handleFromId<AIDocumentViewHandle>((*views)[position ? position - 1 : 0]);
    return kNoErr;
}

ASErr invalidateRect(AIDocumentViewHandle view, const RealRect* rect)
{
    QM_ENTER(AIDocumentView, InvalidateRect, view, rect);
    // A null view means the active view of the current document. The document is looked up only in
    // that case, so a call that names its view works whichever document is current.
    const std::vector<uint32_t>* current = view ? nullptr : documentViews(artwork().currentDocument());
    if (!view && !current) return kNoDocumentErr;
    DocumentView* target = liveView(view ? id(view) : current->front());
    if (!target) return kBadHandleErr;
    // The document records the rectangle as given, in artwork coordinates, while the view's update
    // rectangle below is in view coordinates. Only the target view's rectangle grows, not those of
    // the document's other views.
    artwork().findDocument(target->document)->invalidations.push_back(*rect);
    // Two opposite corners are enough, since the map scales and shifts without rotating. It turns
    // y over, but growUpdateRect sorts the corners again.
    RealPoint corner = artworkToView(*target, {rect->left, rect->top});
    RealPoint opposite = artworkToView(*target, {rect->right, rect->bottom});
    growUpdateRect(*target, {corner.x, corner.y, opposite.x, opposite.y});
    return kNoErr;
}

// Every function below names its view and leaves the current document alone.
#define QM_VIEW(function, view)                        \
    QM_ENTER(AIDocumentView, function, view);          \
    DocumentView* target = liveView(id(view));         \
    if (!target) return kBadHandleErr

// The view's values that the suite reads and sets as they are.
template <class Entry, auto field, class Value>
ASErr getViewValue(AIDocumentViewHandle view, Value* value)
{
    QM_ENTER_AS(Entry, view);
    DocumentView* target = liveView(id(view));
    if (!target) return kBadHandleErr;
    *value = target->*field;
    return kNoErr;
}

// Stores what it is given with no range check. The zoom has a range to keep and the centre comes
// by pointer, so both have setters of their own.
template <class Entry, auto field, class Value>
ASErr setViewValue(AIDocumentViewHandle view, Value value)
{
    QM_ENTER_AS(Entry, view, value);
    DocumentView* target = liveView(id(view));
    if (!target) return kBadHandleErr;
    // Value follows the suite's signature and need not be the field's type: in a bool field any
    // nonzero number is stored as true and reads back as 1.
    target->*field = value;
    return kNoErr;
}

// These declare the types passed as Entry to the two templates above, one for each suite function
// they serve. Another function served that way needs a line here and one in makeDocumentViewSuite.
QM_ENTRY_TYPE(AIDocumentView, GetCenter);
QM_ENTRY_TYPE(AIDocumentView, GetZoom);
QM_ENTRY_TYPE(AIDocumentView, GetScreenMode);
QM_ENTRY_TYPE(AIDocumentView, SetScreenMode);
QM_ENTRY_TYPE(AIDocumentView, GetTemplateVisible);
QM_ENTRY_TYPE(AIDocumentView, GetUpdateRect);
QM_ENTRY_TYPE(AIDocumentView, GetStyle);
QM_ENTRY_TYPE(AIDocumentView, GetShowTransparencyGrid);
QM_ENTRY_TYPE(AIDocumentView, SetShowTransparencyGrid);

ASErr getBounds(AIDocumentViewHandle view, RealRect* bounds)
{
    QM_VIEW(GetBounds, view);
    // The window's corners are mapped back to the artwork, so top is the larger y. An 800 by 600
    // window centred on {306, 396} at zoom 1 gives {-94, 696, 706, 96}.
    RealPoint topLeft = viewToArtwork(*target, {0, 0});
    RealPoint bottomRight =
        viewToArtwork(*target, {static_cast<ASReal>(target->size.width), static_cast<ASReal>(target->size.height)});
    *bounds = {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
    return kNoErr;
}

ASErr setCenter(AIDocumentViewHandle view, const RealPoint* center)
{
    QM_VIEW(SetCenter, view);
    target->center = *center;
    return kNoErr;
}

// The centre stays put, so the view grows or shrinks about the middle of the window. A NaN would
// slip through the comparison with 0 alone, hence the test for finite values.
ASErr setZoom(AIDocumentViewHandle view, ASReal zoom)
{
    QM_VIEW(SetZoom, view);
    // The maps divide by it.
    if (!std::isfinite(zoom) || zoom <= 0) return kBadParameterHostErr;
    target->zoom = zoom;
    return kNoErr;
}

ASErr artworkPointToViewPoint(AIDocumentViewHandle view, const RealPoint* artworkPoint, RealPoint* viewPoint)
{
    QM_VIEW(ArtworkPointToViewPoint, view);
    *viewPoint = artworkToView(*target, *artworkPoint);
    return kNoErr;
}

ASErr viewPointToArtworkPoint(AIDocumentViewHandle view, const RealPoint* viewPoint, RealPoint* artworkPoint)
{
    QM_VIEW(ViewPointToArtworkPoint, view);
    *artworkPoint = viewToArtwork(*target, *viewPoint);
    return kNoErr;
}

// Whole pixels are mapped without a half-pixel shift, so pixel {400, 300} of an 800 by 600 window
// is exactly the view's centre.
ASErr pixelToArtworkPoint(AIDocumentViewHandle view, const DialogPoint* viewPoint, RealPoint* artworkPoint)
{
    QM_VIEW(PixelToArtworkPoint, view);
    *artworkPoint = viewToArtwork(*target, {static_cast<ASReal>(viewPoint->x), static_cast<ASReal>(viewPoint->y)});
    return kNoErr;
}

// The delta is in artwork units and moves the centre, whatever the zoom. A positive y raises the
// centre, so the artwork moves down in the window.
ASErr scrollBy(AIDocumentViewHandle view, const RealPoint* delta)
{
    QM_VIEW(ScrollBy, view);
    target->center.x += delta->x;
    target->center.y += delta->y;
    return kNoErr;
}

ASErr invalidateViewRect(AIDocumentViewHandle view, const RealRect* rect)
{
    QM_VIEW(InvalidateViewRect, view);
    // The rectangle is already in view coordinates and needs no mapping. Unlike invalidateRect,
    // this records nothing in the document.
    growUpdateRect(*target, *rect);
    return kNoErr;
}

ASErr getShowPageTiling(ASBoolean* show)
{
    // The setting belongs to no view, so neither a view nor a document is looked up.
    QM_ENTER(AIDocumentView, GetShowPageTiling, show);
    *show = model().showPageTiling;
    return kNoErr;
}

ASErr setShowPageTiling(ASBoolean show)
{
    QM_ENTER(AIDocumentView, SetShowPageTiling, show);
    model().showPageTiling = show != 0;
    return kNoErr;
}

ASErr getGridOptions(AIDocumentViewHandle view, ASBoolean* showGrid, ASBoolean* snapToGrid)
{
    QM_VIEW(GetGridOptions, view);
    *showGrid = target->showGrid;
    *snapToGrid = target->snapToGrid;
    return kNoErr;
}

ASErr setGridOptions(AIDocumentViewHandle view, ASBoolean showGrid, ASBoolean snapToGrid)
{
    QM_VIEW(SetGridOptions, view);
    target->showGrid = showGrid != 0;
    target->snapToGrid = snapToGrid != 0;
    return kNoErr;
}

#undef QM_VIEW

ASErr getCurrentSymbol(AIPatternHandle* symbol)
{
    QM_ENTER(AISymbolPalette, GetCurrentSymbol, symbol);
    Document* document = artwork().findDocument(artwork().currentDocument());
    if (!document) return kNoDocumentErr;
    *symbol = handleFromId<AIPatternHandle>(document->currentSymbol);
    return kNoErr;
}

ASBoolean isSymbolSelected(AIPatternHandle symbol)
{
    QM_ENTER_VALUE(AISymbolPalette, IsSymbolSelected, false, symbol);
    Pattern* target = findSymbol(id(symbol));
    // The return type has no room for an error, so an unknown symbol simply counts as not
    // selected.
    return target && target->selected;
}

ASErr setCurrentSymbol(AIPatternHandle symbol)
{
    QM_ENTER(AISymbolPalette, SetCurrentSymbol, symbol);
    return makeSymbolCurrent(id(symbol)) ? kNoErr : kBadHandleErr;
}

AIDocumentViewSuite makeDocumentViewSuite()
{
    // The empty braces set every entry to null first, so a function not assigned below is a null
    // pointer and not garbage.
    AIDocumentViewSuite suite{};
    suite.CountDocumentViews = countDocumentViews;
    suite.GetNthDocumentView = getNthDocumentView;
    suite.InvalidateRect = invalidateRect;
    suite.GetBounds = getBounds;
    // The member pointer picks the field at compile time, and Value is deduced from the type of
    // the suite's entry.
    suite.GetCenter = getViewValue<AIDocumentViewGetCenterEntry, &DocumentView::center>;
    suite.SetCenter = setCenter;
    suite.GetZoom = getViewValue<AIDocumentViewGetZoomEntry, &DocumentView::zoom>;
    suite.SetZoom = setZoom;
    suite.ArtworkPointToViewPoint = artworkPointToViewPoint;
    suite.ViewPointToArtworkPoint = viewPointToArtworkPoint;
    suite.PixelToArtworkPoint = pixelToArtworkPoint;
    suite.SetScreenMode = setViewValue<AIDocumentViewSetScreenModeEntry, &DocumentView::screenMode>;
    suite.GetScreenMode = getViewValue<AIDocumentViewGetScreenModeEntry, &DocumentView::screenMode>;
    suite.GetTemplateVisible = getViewValue<AIDocumentViewGetTemplateVisibleEntry, &DocumentView::templateVisible>;
    suite.ScrollBy = scrollBy;
    suite.GetUpdateRect = getViewValue<AIDocumentViewGetUpdateRectEntry, &DocumentView::updateRect>;
    suite.InvalidateViewRect = invalidateViewRect;
    suite.GetStyle = getViewValue<AIDocumentViewGetStyleEntry, &DocumentView::style>;
    suite.GetShowPageTiling = getShowPageTiling;
    suite.SetShowPageTiling = setShowPageTiling;
    suite.GetGridOptions = getGridOptions;
    suite.SetGridOptions = setGridOptions;
    suite.GetShowTransparencyGrid = getViewValue<AIDocumentViewGetShowTransparencyGridEntry, &DocumentView::showTransparencyGrid>;
    suite.SetShowTransparencyGrid = setViewValue<AIDocumentViewSetShowTransparencyGridEntry, &DocumentView::showTransparencyGrid>;
    return suite;
}

// Made on first use, so that no order of static initialisation can grant an empty table.
const AIDocumentViewSuite& documentViewSuite()
{
    static const AIDocumentViewSuite suite = makeDocumentViewSuite();
    return suite;
}

const AISymbolPaletteSuite kSymbolPaletteSuite = {
    .GetCurrentSymbol = getCurrentSymbol,
    .IsSymbolSelected = isSymbolSelected,
    .SetCurrentSymbol = setCurrentSymbol,
};

}  // namespace

std::vector<uint32_t> viewsOf(uint32_t document)
{
    SuiteLock lock(Host::instance().mutex());
    const std::vector<uint32_t>* views = documentViews(document);
    // The list is copied because the lock ends with this call and later calls may change the
    // original.
    return views ? *views : std::vector<uint32_t>();
}

uint32_t activeView(uint32_t document)
{
    SuiteLock lock(Host::instance().mutex());
    const std::vector<uint32_t>* views = documentViews(document);
    return views ? views->front() : 0;
}

uint32_t openView(uint32_t document)
{
    SuiteLock lock(Host::instance().mutex());
    // documentViews first makes the document's first view if it has none. Opening a view on a
    // document not yet looked at therefore leaves two views: the one returned is second, the other
    // is active.
    return documentViews(document) ? newView(document) : 0;
}

DocumentView* findView(uint32_t view)
{
    SuiteLock lock(Host::instance().mutex());
    // The pointer outlasts the lock taken here, so the caller must hold the host's lock while
    // using it. Opening further views does not move the record, but it is gone once the closed
    // document's views are forgotten.
    return liveView(view);
}

bool showPageTiling()
{
    SuiteLock lock(Host::instance().mutex());
    return model().showPageTiling;
}

void grantViewSuites(Host& host)
{
    // Both tables are static and handed over by address, so the pointers stay valid after this
    // call.
    host.grantSuite(kAIDocumentViewSuite, kAIDocumentViewSuiteVersion, &documentViewSuite());
    host.grantSuite(kAISymbolPaletteSuite, kAISymbolPaletteSuiteVersion, &kSymbolPaletteSuite);
}

}  // namespace qmhost
