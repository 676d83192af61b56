// Natives of com.quillmorph.ai.DocumentView: one window onto a document, named by its view handle.
// No native makes the view's document current: the host answers for the view it is given, whatever
// document is current. Artwork coordinates grow upwards, the view's downwards from its window's top
// left corner.
#include "engine/HandleAccess.h"
#include "engine/NativeClasses.h"
#include "engine/NativeShapes.h"
#include "engine/ValueConversions.h"
#include "plugin/Suites.h"
#include "sdk/win32/Windows.h"

namespace {

using ViewSuite = AIDocumentViewSuite;
using ViewHandle = AIDocumentViewHandle;

constexpr char kClientAreaClass[] = "MDIClient";
constexpr char kDocumentWindowClass[] = "MDIClass";

// The view's plain values, read and set as they are.
constexpr AccessorFamily<ViewSuite, ViewHandle> kViewValues = {&sAIDocumentView, getDocumentViewHandle,
                                                               Activation::None, Activation::None};
constexpr auto kZoom = kViewValues.row(&ViewSuite::GetZoom, &ViewSuite::SetZoom);
constexpr auto kScreenMode = kViewValues.row(&ViewSuite::GetScreenMode, &ViewSuite::SetScreenMode);
constexpr auto kTransparencyGrid =
    kViewValues.row(&ViewSuite::GetShowTransparencyGrid, &ViewSuite::SetShowTransparencyGrid);

template <class Result, class Query>
Result queryView(JNIEnv* env, jobject view, Query query)
{
    return queryWrapped(env, view, getDocumentViewHandle, Activation::None, kNeutral<Result>, query);
}

template <class Change>
void changeView(JNIEnv* env, jobject view, Change change)
{
    changeWrapped(env, view, getDocumentViewHandle, Activation::None, change);
}

jobject toJavaValue(JNIEnv* env, const RealPoint& point) { return toJavaPoint(env, point); }
jobject toJavaValue(JNIEnv* env, const RealRect& rect) { return toJavaRectangle(env, rect); }

// A record the view hands out (its bounds, its centre, what awaits redraw), as a new Java object;
// a failed query gives the record's zero.
template <class Record, ASErr (*ViewSuite::*query)(ViewHandle, Record*)>
jobject viewRecord(JNIEnv* env, jobject view)
{
    return queryView<jobject>(env, view, [&](ViewHandle handle) {
        Record record = {};
        (sAIDocumentView->*query)(handle, &record);
        return toJavaValue(env, record);
    });
}

// A point handed to the view (its new centre, a scroll's distance).
template <ASErr (*ViewSuite::*change)(ViewHandle, const RealPoint*)>
void toView(JNIEnv* env, jobject view, jfloat x, jfloat y)
{
    changeView(env, view, [&](ViewHandle handle) {
        const RealPoint point = {x, y};
        (sAIDocumentView->*change)(handle, &point);
    });
}

using PointMap = ASErr (*ViewSuite::*)(ViewHandle, const RealPoint*, RealPoint*);

RealPoint mapPoint(PointMap map, ViewHandle view, RealPoint point)
{
    RealPoint mapped = {};
    (sAIDocumentView->*map)(view, &point, &mapped);
    return mapped;
}

template <PointMap map>
jobject mappedPoint(JNIEnv* env, jobject view, jfloat x, jfloat y)
{
    return queryView<jobject>(env, view,
                              [&](ViewHandle handle) { return toJavaPoint(env, mapPoint(map, handle, {x, y})); });
}

// The corners are mapped apart and given back as they land: the two systems run y opposite ways, so
// a rectangle comes back with a negative height, and stays so.
template <PointMap map>
jobject mappedRectangle(JNIEnv* env, jobject view, jfloat x, jfloat y, jfloat width, jfloat height)
{
    return queryView<jobject>(env, view, [&](ViewHandle handle) {
        const RealPoint a = mapPoint(map, handle, {x, y});
        const RealPoint b = mapPoint(map, handle, {x + width, y + height});
        return toJavaRectangle(env, RealRect{a.x, b.y, b.x, a.y});
    });
}

jboolean Java_com_quillmorph_ai_DocumentView_isTemplateVisible(JNIEnv* env, jobject view)
{
    return queryView<jboolean>(env, view, [](ViewHandle handle) {
        ASBoolean visible = false;
        sAIDocumentView->GetTemplateVisible(handle, &visible);
        return visible;
    });
}

void Java_com_quillmorph_ai_DocumentView_invalidate(JNIEnv* env, jobject view, jfloat x, jfloat y, jfloat width,
                                                    jfloat height)
{
    changeView(env, view, [&](ViewHandle handle) {
        const RealRect rect = {x, y, x + width, y + height};
        sAIDocumentView->InvalidateViewRect(handle, &rect);
    });
}

jint Java_com_quillmorph_ai_DocumentView_nativeGetStyle(JNIEnv* env, jobject view)
{
    return queryView<jint>(env, view, [](ViewHandle handle) {
        int16_t style = 0;
        sAIDocumentView->GetStyle(handle, &style);
        return style;
    });
}

// Page tiling is the application's, shown in every view: neither native reads the wrapper.
jboolean Java_com_quillmorph_ai_DocumentView_getShowPageTiling(JNIEnv* env, jobject)
{
    return guardNative(env, kNeutral<jboolean>, [] {
        ASBoolean show = false;
        sAIDocumentView->GetShowPageTiling(&show);
        return show;
    });
}

// Runs without the guard, so nothing here may throw.
void Java_com_quillmorph_ai_DocumentView_setShowPageTiling(JNIEnv*, jobject, jboolean show)
{
    if (sAIDocumentView) sAIDocumentView->SetShowPageTiling(show);
}

// The host sets both grid options at once: a setter hands back the other one as it read it.
struct GridOptions {
    ASBoolean showGrid = false;
    ASBoolean snapToGrid = false;
};

GridOptions gridOptionsOf(ViewHandle view)
{
    GridOptions options;
    sAIDocumentView->GetGridOptions(view, &options.showGrid, &options.snapToGrid);
    return options;
}

template <ASBoolean GridOptions::*option>
jboolean gridOption(JNIEnv* env, jobject view)
{
    return queryView<jboolean>(env, view, [](ViewHandle handle) { return gridOptionsOf(handle).*option; });
}

template <ASBoolean GridOptions::*option>
void setGridOption(JNIEnv* env, jobject view, jboolean value)
{
    changeView(env, view, [&](ViewHandle handle) {
        GridOptions options = gridOptionsOf(handle);
        options.*option = value;
        sAIDocumentView->SetGridOptions(handle, options.showGrid, options.snapToGrid);
    });
}

// The first document window of the host's client area, whichever view the wrapper names; null when
// there is none.
HWND firstDocumentWindow()
{
    HWND clientArea = FindWindowExA(sADMWinHost->GetPlatformAppWindow(), nullptr, kClientAreaClass, nullptr);
    return FindWindowExA(clientArea, nullptr, kDocumentWindowClass, nullptr);
}

// Without a document window the screen point stays as it is, and is mapped all the same.
jobject Java_com_quillmorph_ai_DocumentView_getMousePoint(JNIEnv* env, jobject view)
{
    return queryView<jobject>(env, view, [&](ViewHandle handle) {
        DialogPoint screen = {};
        sADMTracker->GetPoint(nullptr, &screen);
        POINT point = {screen.x, screen.y};
        ScreenToClient(firstDocumentWindow(), &point);
        const DialogPoint pixel = {point.x, point.y};
        RealPoint artwork = {};
        sAIDocumentView->PixelToArtworkPoint(handle, &pixel, &artwork);
        return toJavaPoint(env, artwork);
    });
}

const JNINativeMethod kMethods[] = {
    QM_NATIVE("getBounds", "()Lcom/quillmorph/ai/Rectangle;", (viewRecord<RealRect, &ViewSuite::GetBounds>)),
    QM_NATIVE("getCenter", "()Lcom/quillmorph/ai/Point;", (viewRecord<RealPoint, &ViewSuite::GetCenter>)),
    QM_NATIVE("setCenter", "(FF)V", toView<&ViewSuite::SetCenter>),
    QM_NATIVE("getZoom", "()F", rowGetter<kZoom>),
    QM_NATIVE("setZoom", "(F)V", rowSetter<kZoom>),
    QM_NATIVE("artworkToView", "(FF)Lcom/quillmorph/ai/Point;", mappedPoint<&ViewSuite::ArtworkPointToViewPoint>),
    QM_NATIVE("artworkToView", "(FFFF)Lcom/quillmorph/ai/Rectangle;",
              mappedRectangle<&ViewSuite::ArtworkPointToViewPoint>),
    QM_NATIVE("viewToArtwork", "(FF)Lcom/quillmorph/ai/Point;", mappedPoint<&ViewSuite::ViewPointToArtworkPoint>),
    QM_NATIVE("viewToArtwork", "(FFFF)Lcom/quillmorph/ai/Rectangle;",
              mappedRectangle<&ViewSuite::ViewPointToArtworkPoint>),
    QM_NATIVE("nativeSetScreenMode", "(I)V", rowSetter<kScreenMode>),
    QM_NATIVE("nativeGetScreenMode", "()I", rowGetter<kScreenMode>),
    QM_NATIVE("isTemplateVisible", "()Z", Java_com_quillmorph_ai_DocumentView_isTemplateVisible),
    QM_NATIVE("scrollBy", "(FF)V", toView<&ViewSuite::ScrollBy>),
    QM_NATIVE("getUpdateRect", "()Lcom/quillmorph/ai/Rectangle;", (viewRecord<RealRect, &ViewSuite::GetUpdateRect>)),
    QM_NATIVE("invalidate", "(FFFF)V", Java_com_quillmorph_ai_DocumentView_invalidate),
    QM_NATIVE("nativeGetStyle", "()I", Java_com_quillmorph_ai_DocumentView_nativeGetStyle),
    QM_NATIVE("getShowPageTiling", "()Z", Java_com_quillmorph_ai_DocumentView_getShowPageTiling),
    QM_NATIVE("setShowPageTiling", "(Z)V", Java_com_quillmorph_ai_DocumentView_setShowPageTiling),
    QM_NATIVE("getShowGrid", "()Z", gridOption<&GridOptions::showGrid>),
    QM_NATIVE("getSnapGrid", "()Z", gridOption<&GridOptions::snapToGrid>),
    QM_NATIVE("setShowGrid", "(Z)V", setGridOption<&GridOptions::showGrid>),
    QM_NATIVE("setSnapGrid", "(Z)V", setGridOption<&GridOptions::snapToGrid>),
    QM_NATIVE("getShowTransparencyGrid", "()Z", rowGetter<kTransparencyGrid>),
    QM_NATIVE("setShowTransparencyGrid", "(Z)V", rowSetter<kTransparencyGrid>),
    QM_NATIVE("getMousePoint", "()Lcom/quillmorph/ai/Point;", Java_com_quillmorph_ai_DocumentView_getMousePoint),
};

}  // namespace

NativeTable ai_DocumentView_natives() { return QM_NATIVE_TABLE(kMethods); }
