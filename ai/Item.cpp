// Natives of com.quillmorph.ai.Item, and the art helpers that other artwork units share.
#include "ai/Item.h"

#include <cmath>

#include "engine/ArtSets.h"
#include "engine/ConversionSupport.h"
#include "engine/DialogLookups.h"
#include "engine/DocumentSwitch.h"
#include "engine/HandleAccess.h"
#include "engine/HandleConversion.h"
#include "engine/NativeClasses.h"
#include "engine/NativeGuard.h"
#include "engine/ValueConversions.h"
#include "engine/Wrapping.h"
#include "plugin/Suites.h"

#include "com_quillmorph_ai_Item.h"

static_assert(kRasterTypeOfDocument == com_quillmorph_ai_Item_RASTER_TYPE_OF_DOCUMENT);

namespace {

constexpr char kNotEditable[] = "Unable to create item. The active layer is not editable.";
constexpr char kNoDocumentForLayer[] = "Unable to create layer. Make sure there is an open document.";
constexpr char kNoDocumentForItem[] = "Unable to create item. Make sure there is an open document.";

// How the natives read their wrapper's art.
constexpr bool kActivate = true;
constexpr bool kNoActivation = false;

// Bounds: the geometry without the stroke (also for the position and for drawing), with the stroke,
// and the control points; hidden art takes no room in any of them.
constexpr int32_t kItemBounds = kNoHiddenBounds | kNoStrokeBounds | kVisibleBounds;
constexpr int32_t kItemStrokeBounds = kNoHiddenBounds;
constexpr int32_t kItemControlBounds = kNoHiddenBounds | kControlBounds;

// A copy into another document moves with everything inside it; its strokes keep their widths.
constexpr int32_t kCrossDocumentTransform = kTransformObjects | kTransformChildren;
constexpr float kUnscaledLines = 1.0f;

constexpr jobject kNoObject = nullptr;

// Art sets.

int32_t memberCount(AIArtSet artSet)
{
    int32_t count = 0;
    sAIArtSet->CountArtSet(artSet, &count);
    return count;
}

// Visits the members the host can give, from the first to the last or from the last to the first.
template <class Visit>
void forEachMember(AIArtSet artSet, bool backwards, Visit visit)
{
    int32_t count = memberCount(artSet);
    for (int32_t step = 0; step < count; ++step) {
        AIArtHandle member = nullptr;
        if (!sAIArtSet->IndexArtSet(artSet, backwards ? count - 1 - step : step, &member)) visit(member);
    }
}

// The tree.

// Visits the art's children from the first on; stops where the host cannot give the next one.
template <class Visit>
void forEachChild(AIArtHandle art, Visit visit)
{
    AIArtHandle child = nullptr;
    sAIArt->GetArtFirstChild(art, &child);
    while (child) {
        visit(child);
        AIArtHandle next = nullptr;
        if (sAIArt->GetArtSibling(child, &next)) return;
        child = next;
    }
}

AIArtHandle parentOf(AIArtHandle art)
{
    AIArtHandle parent = nullptr;
    sAIArt->GetArtParent(art, &parent);
    return parent;
}

// The attribute bits of the mask, or `unreadable` when the host cannot read them.
int32_t attributesOr(AIArtHandle art, int32_t mask, int32_t unreadable)
{
    int32_t value = 0;
    return sAIArt->GetArtUserAttr(art, mask, &value) ? unreadable : value;
}

void setSelected(AIArtHandle art, bool selected) { sAIArt->SetArtUserAttr(art, kArtSelected, selected ? 1 : 0); }

// Works on the art's dictionary when the host gives it, and gives the count back.
template <class Use>
void withArtDictionary(AIArtHandle art, Use use)
{
    AIDictionaryRef dictionary = nullptr;
    if (sAIArt->GetDictionary(art, &dictionary)) return;
    use(dictionary);
    sAIDictionary->Release(dictionary);
}

// The selection.

// A member stays when it is fully selected (or cannot tell) and no fully selected group other than
// a layer's stands for it.
bool standsForItself(AIArtHandle member)
{
    if (!attributesOr(member, kArtFullySelected, kArtFullySelected)) return false;
    AIArtHandle parent = parentOf(member);
    return !parent || isLayerGroup(parent) || !attributesOr(parent, kArtFullySelected, 0);
}

// The host's selection, saved while a native selects art of its own, and selected again.
class SavedSelection {
public:
    SavedSelection() { sAIMatchingArt->GetSelectedArt(&selected, &count); }
    SavedSelection(const SavedSelection&) = delete;
    SavedSelection& operator=(const SavedSelection&) = delete;

    // Art that no longer exists is left out by the host.
    void restore()
    {
        deselectAll(true);
        if (!selected) return;
        for (int32_t i = 0; i < count; ++i) setSelected((*selected)[i], true);
        sAIMdMemory->MdMemoryDisposeHandle(reinterpret_cast<AIMdMemoryHandle>(selected));
        selected = nullptr;
    }

private:
    AIArtHandle** selected = nullptr;
    int32_t count = 0;
};

// The first selected object, deselected; 0 when nothing is selected.
AIArtHandle takeFirstSelected()
{
    OwnedArtSet selection;
    AIArtHandle first = nullptr;
    if (!selection.make() || sAIArtSet->SelectedArtSet(selection.get())) return nullptr;
    if (sAIArtSet->IndexArtSet(selection.get(), 0, &first) == kNoErr && first) setSelected(first, false);
    return first;
}

// Rasters.

ArtOrder orderOf(AIArtHandle first, AIArtHandle second)
{
    ArtOrder order = ArtOrder::None;
    sAIArt->GetArtOrder(first, second, &order);
    return order;
}

// The member above all others; a group wins over its own contents.
AIArtHandle topmostMember(AIArtSet artSet)
{
    AIArtHandle topmost = nullptr;
    forEachMember(artSet, true, [&](AIArtHandle member) {
        ArtOrder order = topmost ? orderOf(member, topmost) : ArtOrder::Above;
        if (order == ArtOrder::Above || order == ArtOrder::Contains) topmost = member;
    });
    return topmost;
}

// The alpha variant of the current document's colour model; the type stays undecided for others.
int32_t alphaRasterTypeOfDocument()
{
    int16_t model = -1;
    sAIDocument->GetDocumentColorModel(&model);
    switch (model) {
    case kDocumentGrayModel:
        return static_cast<int32_t>(ColorType::Agrayscale);
    case kDocumentRGBModel:
        return static_cast<int32_t>(ColorType::Argb);
    case kDocumentCMYKModel:
        return static_cast<int32_t>(ColorType::Acmyk);
    default:
        return kRasterTypeOfDocument;
    }
}

// Whole units around the art; a width or height that is not negative replaces the art's own.
RealRect rasterBounds(AIArtSet artSet, float width, float height)
{
    RealRect bounds = {};
    sAIRasterize->ComputeArtBounds(artSet, &bounds, false);
    bounds.left = std::floor(bounds.left);
    bounds.bottom = std::floor(bounds.bottom);
    if (width >= 0) bounds.right = bounds.left + width;
    if (height >= 0) bounds.top = bounds.bottom + height;
    bounds.right = std::ceil(bounds.right);
    bounds.top = std::ceil(bounds.top);
    return bounds;
}

// Documents.

// The translation that keeps art at its place against the rulers from one document to the other:
// the identity hardened in the first, softened in the second, and its translation negated.
RealMatrix crossDocumentMatrix(AIDocumentHandle from, AIDocumentHandle to)
{
    RealMatrix matrix;
    activateDocument(from);
    sAIRealMath->RealMatrixSetIdentity(&matrix);
    sAIHardSoft->RealMatrixHarden(&matrix);
    activateDocument(to);
    sAIHardSoft->RealMatrixSoften(&matrix);
    matrix.tx = -matrix.tx;
    matrix.ty = -matrix.ty;
    return matrix;
}

// Art out of the item's dictionary entry into the tree, when a dictionary holds the item.
AIArtHandle copyDictionaryEntry(JNIEnv* env, jobject item, PaintOrder order, AIArtHandle prep)
{
    AIDictionaryRef dictionary = getItemDictionaryHandle(env, item);
    AIDictKey key = getItemDictionaryKey(env, item);
    AIArtHandle copy = nullptr;
    if (dictionary && key) sAIDictionary->CopyEntryToArt(dictionary, key, order, prep, &copy);
    return copy;
}

// The item's art moved out of its dictionary into the tree; the item lives in the tree from now
// on, so its link to the dictionary goes with the count it held, and only then does Java learn the
// new handle (which also ends the link on the Java side).
bool moveOutOfDictionary(JNIEnv* env, jobject item, AIArtHandle art, PaintOrder order, AIArtHandle target)
{
    AIDictionaryRef dictionary = getItemDictionaryHandle(env, item);
    AIDictKey key = getItemDictionaryKey(env, item);
    AIArtHandle moved = art;
    if (!dictionary || !key || sAIDictionary->MoveEntryToArt(dictionary, key, order, target, &moved)) return false;
    setItemDictionary(env, item, nullptr, nullptr);
    changeArtHandle(env, item, moved, nullptr, true);
    return true;
}

// The item's art copied into the target's document, the original disposed of in its own.
bool moveToDocument(JNIEnv* env, jobject item, AIArtHandle art, AIDocumentHandle itemDocument, PaintOrder order,
                    AIArtHandle target, AIDocumentHandle targetDocument)
{
    AIArtHandle copy = copyArt(env, item, target, targetDocument, order, false);
    if (!copy) return false;
    changeArtHandle(env, item, copy, targetDocument, true);
    activateDocument(itemDocument);
    sAIArt->DisposeArt(art);
    return true;
}

// The shapes of the natives.

// A getter: the art read without activation, the host asked, its answer converted.
template <class Result, class Query>
Result queryArt(JNIEnv* env, jobject item, Result neutral, Query query)
{
    return guardNative(env, neutral, [&] { return static_cast<Result>(query(getArtHandle(env, item, kNoActivation))); });
}

// A setter: the art read with activation, the host told; its answer is not tested.
template <class Change>
void changeArt(JNIEnv* env, jobject item, Change change)
{
    guardNative(env, [&] { change(getArtHandle(env, item, kActivate)); });
}

// A native that reads or changes the art's geometry: the art read with activation, after the Java
// side has written its pending changes to it and everything inside it.
AIArtHandle readCommittedArt(JNIEnv* env, jobject item)
{
    AIArtHandle art = getArtHandle(env, item, kActivate);
    commitArt(env, art, false, true);
    return art;
}

// Zeros when the host cannot tell.
RealRect boundsOf(AIArtHandle art, int32_t flags)
{
    RealRect bounds = {};
    if (sAIArt->GetArtBounds(art, nullptr, flags, &bounds)) bounds = RealRect{};
    return bounds;
}

jobject committedBounds(JNIEnv* env, jobject item, int32_t flags)
{
    return guardNative(env, kNoObject, [&] { return toJavaRectangle(env, boundsOf(readCommittedArt(env, item), flags)); });
}

// Wraps the art of a tree query, in the document of this item.
jobject relatedItem(JNIEnv* env, jobject item, ASErr (*AIArtSuite::*query)(AIArtHandle, AIArtHandle*))
{
    return guardNative(env, kNoObject, [&]() -> jobject {
        AIArtHandle related = nullptr;
        (sAIArt->*query)(getArtHandle(env, item, kNoActivation), &related);
        if (!related) return nullptr;
        return wrapArtHandle(env, related, getDocumentHandle(env, item, kNoActivation));
    });
}

jboolean isInOrder(JNIEnv* env, jobject item, jobject other, ArtOrder expected)
{
    return guardNative(env, jboolean{JNI_FALSE}, [&] { return jboolean{compareArtOrder(env, item, other) == expected}; });
}

struct ArtName {
    HostUnicodeString text;
    ASBoolean isDefault = true;
    ASErr error = kNoErr;
};

ArtName nameOf(AIArtHandle art)
{
    ArtName name;
    AIUnicodeStringRef text = nullptr;
    name.error = sAIArt->GetArtName(art, &text, &name.isDefault);
    if (!name.error) name.text = HostUnicodeString::adopt(text);
    return name;
}

struct InsertionPoint {
    AIArtHandle art = nullptr;
    PaintOrder order = PaintOrder::Above;
    ASBoolean editable = false;
};

ASErr readInsertionPoint(InsertionPoint* point)
{
    return sAIArt->GetInsertionPoint(&point->art, &point->order, &point->editable);
}

// Whether art could be made inside the container: asked of the host by making it the insertion point.
bool canCreateInside(AIArtHandle container)
{
    InsertionPoint probe;
    return !sAIArt->SetInsertionPoint(container) && !readInsertionPoint(&probe) && probe.editable;
}

// The geometric mean of the matrix's scale factors, of their magnitudes so that a mirror keeps its
// strokes.
float lineScaleOf(const RealMatrix& matrix)
{
    ASReal horizontal = 0;
    ASReal vertical = 0;
    sAIRealMath->RealMatrixGetScale(&matrix, &horizontal, &vertical);
    double scale = double{sAIRealMath->RealSqrt(std::fabs(horizontal))} * sAIRealMath->RealSqrt(std::fabs(vertical));
    return static_cast<float>(scale);
}

RasterizeRequest rasterizeRequest(jint type, jfloat resolution, jint antialiasing, jfloat width, jfloat height)
{
    return RasterizeRequest{type, resolution, static_cast<int16_t>(antialiasing), width, height};
}

// The record that draws the art with its top left corner at the port's origin, clipped to the port.
DrawArtRecord drawRecord(AIArtHandle art, const RealRect& bounds, AIPortRef port, jint width, jint height)
{
    DrawArtRecord record{};
    record.version = kDrawArtVersion;
    record.flags = kDrawArtPreview;
    record.outputKind = kDrawArtToPort;
    record.origin = RealPoint{bounds.left, bounds.top};
    sAIRealMath->RealMatrixSetIdentity(&record.matrix);
    record.art = art;
    record.destinationClip = RealRect{0, 0, static_cast<ASReal>(width), static_cast<ASReal>(height)};
    record.eraseDestinationClip = 1;
    record.interruptedArt = nullptr;
    record.greekThreshold = -1.0f;
    record.port = port;
    record.portBounds = DialogRect{0, 0, width, height};
    return record;
}

AIArtHandle createLayer()
{
    activateDocument(nullptr);
    AILayerHandle current = nullptr;
    sAILayer->GetCurrentLayer(&current);
    AILayerHandle layer = nullptr;
    sAILayer->InsertLayer(current, current ? PaintOrder::Above : PaintOrder::AboveAll, &layer);
    AIArtHandle groupArt = nullptr;
    if (layer) sAIArt->GetFirstArtOfLayer(layer, &groupArt);
    if (!groupArt) throw new StringException(kNoDocumentForLayer);
    return groupArt;
}

AIArtHandle createArt(int16_t type)
{
    PaintOrder order;
    AIArtHandle prep = getCreationPoint(&order);
    AIArtHandle art = nullptr;
    sAIArt->NewArt(type, order, prep, &art);
    if (!art) throw new StringException(kNoDocumentForItem);
    return art;
}

}  // namespace

// The art helpers.

int16_t getArtTypeOfClass(JNIEnv* env, jclass itemClass)
{
    // Tested in this order; only text items count with their subclasses.
    struct ClassType {
        jclass JavaBindings::*javaClass;
        int16_t type;
        bool withSubclasses;
    };
    static const ClassType kClassTypes[] = {
        {&JavaBindings::clsItem, kAnyArtType, false},
        {&JavaBindings::clsPath, kPathArt, false},
        {&JavaBindings::clsCompoundPath, kCompoundPathArt, false},
        {&JavaBindings::clsRaster, kRasterArt, false},
        {&JavaBindings::clsPlacedFile, kPlacedArt, false},
        {&JavaBindings::clsPlacedSymbol, kSymbolArt, false},
        {&JavaBindings::clsTextItem, kTextFrameArt, true},
        {&JavaBindings::clsTracing, kTracingArtType, false},
        {&JavaBindings::clsLayer, kLayerArtType, false},
        {&JavaBindings::clsGroup, kGroupArt, false},
    };
    if (!itemClass) return kUnknownArt;
    for (const ClassType& entry : kClassTypes) {
        jclass cached = gEngine->*entry.javaClass;
        if (entry.withSubclasses ? env->IsAssignableFrom(itemClass, cached) : env->IsSameObject(itemClass, cached))
            return entry.type;
    }
    return kUnknownArt;
}

AIArtSet getSelectedArtSet(bool filter)
{
    AIArtSet artSet = nullptr;
    if (sAIArtSet->NewArtSet(&artSet)) return artSet;
    if (sAIArtSet->SelectedArtSet(artSet) || !filter) return artSet;
    // From the last member down, so that a removal never moves a member still to be visited.
    forEachMember(artSet, true, [artSet](AIArtHandle member) {
        if (!standsForItself(member)) sAIArtSet->RemoveArtFromArtSet(artSet, member);
    });
    return artSet;
}

void selectArtSet(AIArtSet artSet, bool dispose)
{
    deselectAll(true);
    if (!artSet) return;
    forEachMember(artSet, false, [](AIArtHandle member) { setSelected(member, true); });
    if (dispose) sAIArtSet->DisposeArtSet(&artSet);
}

AIArtHandle rasterizeArtSet(AIArtSet artSet, const RasterizeRequest& request)
{
    RasterizeSettings settings;
    settings.type = request.type == kRasterTypeOfDocument ? alphaRasterTypeOfDocument() : request.type;
    settings.resolution = request.resolution;
    settings.antialiasing = request.antialiasing;
    settings.options = 0;
    RealRect bounds = rasterBounds(artSet, request.width, request.height);
    AIArtHandle raster = nullptr;
    // A failed rasterization leaves no raster, which is all the caller needs to know.
    sAIRasterize->Rasterize(artSet, &settings, &bounds, PaintOrder::Above, topmostMember(artSet), &raster, nullptr);
    return raster;
}

AIArtHandle rasterizeArt(AIArtHandle art, const RasterizeRequest& request)
{
    OwnedArtSet artSet;
    if (!artSet.make()) return nullptr;
    sAIArtSet->AddArtToArtSet(artSet.get(), art);
    return rasterizeArtSet(artSet.get(), request);
}

AIArtHandle getCreationPoint(PaintOrder* order, AIDocumentHandle document)
{
    activateDocument(document);
    AIArtHandle prep = nullptr;
    *order = static_cast<PaintOrder>(0);
    ASBoolean editable = false;
    sAIArt->GetInsertionPoint(&prep, order, &editable);
    if (!editable) throw new StringException(kNotEditable);
    return prep;
}

void commitArt(JNIEnv* env, AIArtHandle art, bool invalidate, bool children)
{
    ScopedLocalRef<jobject> wrapper(env, getIfWrapped(env, art));
    if (wrapper.get()) gEngine->callVoidMethod(env, wrapper.get(), gEngine->midItemCommit, jboolean{invalidate});
    if (children) forEachChild(art, [&](AIArtHandle child) { commitArt(env, child, invalidate, true); });
}

void clearArtHandleKeys(AIArtHandle art)
{
    withArtDictionary(art, [](AIDictionaryRef dictionary) { sAIDictionary->DeleteEntry(dictionary, gEngine->artHandleKey); });
    forEachChild(art, clearArtHandleKeys);
}

AIArtHandle copyArt(JNIEnv* env, jobject item, AIArtHandle prep, AIDocumentHandle document, PaintOrder order,
                    bool commit)
{
    AIDocumentHandle itemDocument = nullptr;
    AIArtHandle art = getArtHandle(env, item, kNoActivation, &itemDocument);
    bool crossesDocuments = itemDocument != document;
    RealMatrix matrix = {};
    if (crossesDocuments)
        matrix = crossDocumentMatrix(itemDocument, document);
    else
        activateDocument(document);
    if (commit) commitArt(env, art, false, true);
    AIArtHandle copy = copyDictionaryEntry(env, item, order, prep);
    if (!copy) sAIArt->DuplicateArt(art, order, prep, &copy);
    if (!copy) return nullptr;
    if (crossesDocuments) sAITransformArt->TransformArt(copy, &matrix, kUnscaledLines, kCrossDocumentTransform);
    clearArtHandleKeys(copy);
    return copy;
}

bool moveArt(JNIEnv* env, jobject item, jobject target, PaintOrder order)
{
    return guardNative(env, false, [&] {
        if (!target) return false;
        AIDocumentHandle itemDocument = nullptr;
        AIDocumentHandle targetDocument = nullptr;
        AIArtHandle art = getArtHandle(env, item, kActivate, &itemDocument);
        AIArtHandle targetArt = getArtHandle(env, target, kNoActivation, &targetDocument);
        commitArt(env, art, false, true);
        if (!art || !targetArt || art == targetArt) return false;
        if (moveOutOfDictionary(env, item, art, order, targetArt)) return true;
        if (itemDocument != targetDocument &&
            moveToDocument(env, item, art, itemDocument, order, targetArt, targetDocument))
            return true;
        return sAIArt->ReorderArt(art, order, targetArt) == kNoErr;
    });
}

ArtOrder compareArtOrder(JNIEnv* env, jobject first, jobject second)
{
    AIArtHandle firstArt = getArtHandle(env, first, kNoActivation);
    AIArtHandle secondArt = getArtHandle(env, second, kNoActivation);
    return orderOf(firstArt, secondArt);
}

// The natives.

namespace {

jint Java_com_quillmorph_ai_Item_nativeCreate(JNIEnv* env, jclass, jshort type)
{
    return guardNative(env, jint{0}, [&] {
        AIArtHandle art = type == kLayerArtType ? createLayer() : createArt(type);
        stampArtHandle(art);
        return toJavaHandle(art);
    });
}

// Called by the VM on a thread of its own, also after shutdown has released the suites: the suite
// pointer is read once.
void Java_com_quillmorph_ai_Item_finalize(JNIEnv* env, jobject item)
{
    guardNative(env, [&] {
        const AIDictionarySuite* dictionaries = sAIDictionary;
        if (!gEngine || !dictionaries) return;
        if (AIDictionaryRef dictionary = getItemDictionaryHandle(env, item)) dictionaries->Release(dictionary);
    });
}

// The dictionary argument is not needed: art that a dictionary holds is disposed of as any other.
jboolean Java_com_quillmorph_ai_Item_nativeRemove(JNIEnv* env, jclass, jint art, jint document, jint)
{
    return guardNative(env, jboolean{JNI_FALSE}, [&]() -> jboolean {
        activateDocument(fromJavaHandle<AIDocumentHandle>(document));
        AIArtHandle handle = fromJavaHandle<AIArtHandle>(art);
        // Art whose attributes cannot be read is gone.
        int32_t probe = 0;
        if (sAIArt->GetArtUserAttr(handle, kArtLocked, &probe)) return false;
        if (!isLayerGroup(handle)) return sAIArt->DisposeArt(handle) == kNoErr;
        AILayerHandle layer = nullptr;
        sAIArt->GetLayerOfArt(handle, &layer);
        return sAILayer->DeleteLayer(layer) == kNoErr;
    });
}

// Into the document's own insertion point, which the switch to it makes current. (Taking the
// active document's, as the insertion point for new items does, would put the copy in the wrong
// document whenever the target is not the active one.)
jobject Java_com_quillmorph_ai_Item_copyTo__Lcom_quillmorph_ai_Document_2(JNIEnv* env, jobject item, jobject target)
{
    return guardNative(env, kNoObject, [&] {
        AIDocumentHandle document = getDocumentHandle(env, target, kNoActivation);
        PaintOrder order;
        AIArtHandle prep = getCreationPoint(&order, document);
        return wrapArtHandle(env, copyArt(env, item, prep, document, order, true), document, true);
    });
}

jobject Java_com_quillmorph_ai_Item_copyTo__Lcom_quillmorph_ai_Item_2(JNIEnv* env, jobject item, jobject target)
{
    return guardNative(env, kNoObject, [&] {
        AIDocumentHandle document = nullptr;
        AIArtHandle targetArt = getArtHandle(env, target, kNoActivation, &document);
        return wrapArtHandle(env, copyArt(env, item, targetArt, document, PaintOrder::InsideOnTop, true), document, true);
    });
}

jobject Java_com_quillmorph_ai_Item_getFirstChild(JNIEnv* env, jobject item)
{
    return relatedItem(env, item, &AIArtSuite::GetArtFirstChild);
}

jobject Java_com_quillmorph_ai_Item_getLastChild(JNIEnv* env, jobject item)
{
    return relatedItem(env, item, &AIArtSuite::GetArtLastChild);
}

jobject Java_com_quillmorph_ai_Item_getNextSibling(JNIEnv* env, jobject item)
{
    return relatedItem(env, item, &AIArtSuite::GetArtSibling);
}

jobject Java_com_quillmorph_ai_Item_getPreviousSibling(JNIEnv* env, jobject item)
{
    return relatedItem(env, item, &AIArtSuite::GetArtPriorSibling);
}

jobject Java_com_quillmorph_ai_Item_getParent(JNIEnv* env, jobject item)
{
    return relatedItem(env, item, &AIArtSuite::GetArtParent);
}

// A layer's own art lies in the layer around it; a top-level layer lies in none.
jobject Java_com_quillmorph_ai_Item_getLayer(JNIEnv* env, jobject item)
{
    return guardNative(env, kNoObject, [&]() -> jobject {
        AIArtHandle art = getArtHandle(env, item, kNoActivation);
        if (isLayerGroup(art)) art = parentOf(art);
        AILayerHandle layer = nullptr;
        sAIArt->GetLayerOfArt(art, &layer);
        if (!layer) return nullptr;
        return wrapLayerHandle(env, layer, getDocumentHandle(env, item, kNoActivation));
    });
}

jobject Java_com_quillmorph_ai_Item_getBounds(JNIEnv* env, jobject item)
{
    return committedBounds(env, item, kItemBounds);
}

jobject Java_com_quillmorph_ai_Item_getStrokeBounds(JNIEnv* env, jobject item)
{
    return committedBounds(env, item, kItemStrokeBounds);
}

jobject Java_com_quillmorph_ai_Item_getControlBounds(JNIEnv* env, jobject item)
{
    return committedBounds(env, item, kItemControlBounds);
}

jobject Java_com_quillmorph_ai_Item_getPosition(JNIEnv* env, jobject item)
{
    return guardNative(env, kNoObject, [&] {
        RealRect bounds = boundsOf(readCommittedArt(env, item), kItemBounds);
        return toJavaPoint(env, (bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2);
    });
}

jboolean Java_com_quillmorph_ai_Item_isCenterVisible(JNIEnv* env, jobject item)
{
    return queryArt(env, item, jboolean{JNI_FALSE}, [](AIArtHandle art) {
        ASBoolean visible = false;
        return sAIArt->GetArtCenterPointVisible(art, &visible) ? false : visible != 0;
    });
}

void Java_com_quillmorph_ai_Item_setCenterVisible(JNIEnv* env, jobject item, jboolean visible)
{
    changeArt(env, item, [visible](AIArtHandle art) { sAIArt->SetArtCenterPointVisible(art, visible); });
}

jint Java_com_quillmorph_ai_Item_nativeGetAttributes(JNIEnv* env, jobject item, jint mask)
{
    return queryArt(env, item, jint{0}, [mask](AIArtHandle art) { return attributesOr(art, mask, 0); });
}

void Java_com_quillmorph_ai_Item_nativeSetAttributes(JNIEnv* env, jobject item, jint mask, jint value)
{
    changeArt(env, item, [mask, value](AIArtHandle art) { sAIArt->SetArtUserAttr(art, mask, value); });
}

// Whether art could be made inside the item's parent (a top-level layer's art: inside itself). The
// host's insertion point is moved for the question and put back.
jboolean Java_com_quillmorph_ai_Item_isEditable(JNIEnv* env, jobject item)
{
    return guardNative(env, jboolean{JNI_FALSE}, [&]() -> jboolean {
        AIArtHandle art = getArtHandle(env, item, kNoActivation);
        if (attributesOr(art, kArtLocked | kArtHidden, kArtLocked)) return false;
        InsertionPoint saved;
        AIArtHandle parent = nullptr;
        if (readInsertionPoint(&saved) || sAIArt->GetArtParent(art, &parent)) return false;
        bool editable = canCreateInside(parent ? parent : art);
        sAIArt->SetInsertionPoint(saved.art);
        return editable;
    });
}

jint Java_com_quillmorph_ai_Item_nativeGetBlendMode(JNIEnv* env, jobject item)
{
    return queryArt(env, item, jint{0}, [](AIArtHandle art) { return sAIBlendStyle->GetBlendingMode(art); });
}

void Java_com_quillmorph_ai_Item_nativeSetBlendMode(JNIEnv* env, jobject item, jint mode)
{
    changeArt(env, item, [mode](AIArtHandle art) { sAIBlendStyle->SetBlendingMode(art, mode); });
}

jfloat Java_com_quillmorph_ai_Item_getOpacity(JNIEnv* env, jobject item)
{
    return queryArt(env, item, jfloat{0}, [](AIArtHandle art) { return sAIBlendStyle->GetOpacity(art); });
}

void Java_com_quillmorph_ai_Item_setOpacity(JNIEnv* env, jobject item, jfloat opacity)
{
    changeArt(env, item, [opacity](AIArtHandle art) { sAIBlendStyle->SetOpacity(art, opacity); });
}

jboolean Java_com_quillmorph_ai_Item_getIsolated(JNIEnv* env, jobject item)
{
    return queryArt(env, item, jboolean{JNI_FALSE}, [](AIArtHandle art) { return sAIBlendStyle->GetIsolated(art); });
}

void Java_com_quillmorph_ai_Item_setIsolated(JNIEnv* env, jobject item, jboolean isolated)
{
    changeArt(env, item, [isolated](AIArtHandle art) { sAIBlendStyle->SetIsolated(art, isolated); });
}

// Two questions of the host: the knockout in effect, which the item may inherit, or its own setting.
jint Java_com_quillmorph_ai_Item_nativeGetKnockout(JNIEnv* env, jobject item, jboolean inherited)
{
    return queryArt(env, item, jint{0}, [inherited](AIArtHandle art) {
        return inherited ? sAIBlendStyle->GetInheritedKnockout(art) : sAIBlendStyle->GetKnockout(art);
    });
}

void Java_com_quillmorph_ai_Item_nativeSetKnockout(JNIEnv* env, jobject item, jint knockout)
{
    changeArt(env, item, [knockout](AIArtHandle art) { sAIBlendStyle->SetKnockout(art, knockout); });
}

jboolean Java_com_quillmorph_ai_Item_getAlphaIsShape(JNIEnv* env, jobject item)
{
    return queryArt(env, item, jboolean{JNI_FALSE}, [](AIArtHandle art) { return sAIBlendStyle->GetAlphaIsShape(art); });
}

void Java_com_quillmorph_ai_Item_setAlphaIsShape(JNIEnv* env, jobject item, jboolean alphaIsShape)
{
    changeArt(env, item, [alphaIsShape](AIArtHandle art) { sAIBlendStyle->SetAlphaIsShape(art, alphaIsShape); });
}

jstring Java_com_quillmorph_ai_Item_getName(JNIEnv* env, jobject item)
{
    return guardNative(env, jstring{nullptr}, [&]() -> jstring {
        ArtName name = nameOf(getArtHandle(env, item, kNoActivation));
        return name.error ? nullptr : toJavaString(env, name.text);
    });
}

// Names are not geometry: the item's document need not be current.
void Java_com_quillmorph_ai_Item_setName(JNIEnv* env, jobject item, jstring name)
{
    guardNative(env, [&] {
        AIArtHandle art = getArtHandle(env, item, kNoActivation);
        sAIArt->SetArtName(art, fromJavaUnicodeString(env, name).hostString());
    });
}

jboolean Java_com_quillmorph_ai_Item_isDefaultName(JNIEnv* env, jobject item)
{
    return queryArt(env, item, jboolean{JNI_TRUE}, [](AIArtHandle art) { return nameOf(art).isDefault; });
}

jboolean Java_com_quillmorph_ai_Item_appendTop(JNIEnv* env, jobject item, jobject child)
{
    return moveArt(env, child, item, PaintOrder::InsideOnTop);
}

jboolean Java_com_quillmorph_ai_Item_appendBottom(JNIEnv* env, jobject item, jobject child)
{
    return moveArt(env, child, item, PaintOrder::InsideOnBottom);
}

jboolean Java_com_quillmorph_ai_Item_moveAbove(JNIEnv* env, jobject item, jobject other)
{
    return moveArt(env, item, other, PaintOrder::Above);
}

jboolean Java_com_quillmorph_ai_Item_moveBelow(JNIEnv* env, jobject item, jobject other)
{
    return moveArt(env, item, other, PaintOrder::Below);
}

jboolean Java_com_quillmorph_ai_Item_isAbove(JNIEnv* env, jobject item, jobject other)
{
    return isInOrder(env, item, other, ArtOrder::Above);
}

jboolean Java_com_quillmorph_ai_Item_isBelow(JNIEnv* env, jobject item, jobject other)
{
    return isInOrder(env, item, other, ArtOrder::Below);
}

jboolean Java_com_quillmorph_ai_Item_isDescendant(JNIEnv* env, jobject item, jobject other)
{
    return isInOrder(env, item, other, ArtOrder::Inside);
}

jboolean Java_com_quillmorph_ai_Item_isAncestor(JNIEnv* env, jobject item, jobject other)
{
    return isInOrder(env, item, other, ArtOrder::Contains);
}

// The Java side is told to invalidate what it caches of the art; its children are committed too
// when the host is to transform them.
void Java_com_quillmorph_ai_Item_nativeTransform(JNIEnv* env, jobject item, jobject matrix, jint flags)
{
    guardNative(env, [&] {
        AIArtHandle art = getArtHandle(env, item, kActivate);
        RealMatrix transform = {1, 0, 0, 1, 0, 0};
        fromJavaMatrix(env, matrix, &transform);
        float lineScale = lineScaleOf(transform);
        commitArt(env, art, true, (flags & kTransformChildren) != 0);
        sAITransformArt->TransformArt(art, &transform, lineScale, flags);
    });
}

// The raster belongs to the working document, which the item's is now.
jobject Java_com_quillmorph_ai_Item_nativeRasterize__IFIFF(JNIEnv* env, jobject item, jint type, jfloat resolution,
                                                           jint antialiasing, jfloat width, jfloat height)
{
    return guardNative(env, kNoObject, [&] {
        AIArtHandle art = getArtHandle(env, item, kActivate);
        AIArtHandle raster = rasterizeArt(art, rasterizeRequest(type, resolution, antialiasing, width, height));
        return wrapArtHandle(env, raster, nullptr, true);
    });
}

// The items' document becomes current when the set is made.
jobject Java_com_quillmorph_ai_Item_nativeRasterize___3Lcom_quillmorph_ai_Item_2IFIFF(
    JNIEnv* env, jclass, jobjectArray items, jint type, jfloat resolution, jint antialiasing, jfloat width,
    jfloat height)
{
    return guardNative(env, kNoObject, [&] {
        OwnedArtSet artSet(fromJavaItemArray(env, items, true));
        AIArtHandle raster =
            rasterizeArtSet(artSet.get(), rasterizeRequest(type, resolution, antialiasing, width, height));
        return wrapArtHandle(env, raster, nullptr, true);
    });
}

void Java_com_quillmorph_ai_Item_nativeDraw(JNIEnv* env, jobject item, jobject image, jint width, jint height)
{
    guardNative(env, [&] {
        AIArtHandle art = readCommittedArt(env, item);
        RealRect bounds = boundsOf(art, kItemBounds);
        ADMImageRef target = getImageHandle(env, image);
        ADMDrawerRef drawer = sADMImage->BeginADMDrawer(target);
        DrawArtRecord record = drawRecord(art, bounds, sADMDrawer->GetAIPortRef(drawer), width, height);
        DrawArtColorOptions options = {0};
        sAIDrawArt->DrawArt(&record, &options);
        sADMImage->EndADMDrawer(target);
    });
}

// Expands the art alone, selected for the host, which selects what it made; the script's selection
// is put back afterwards, without the art that the expansion replaced.
jobject Java_com_quillmorph_ai_Item_nativeExpand(JNIEnv* env, jobject item, jint flags, jint steps)
{
    return guardNative(env, kNoObject, [&] {
        AIArtHandle art = readCommittedArt(env, item);
        SavedSelection saved;
        deselectAll(false);
        setSelected(art, true);
        sAIExpand->Expand(art, flags, steps);
        AIArtHandle result = takeFirstSelected();
        saved.restore();
        return wrapArtHandle(env, result, nullptr, true);
    });
}

// The count the host hands out with the dictionary goes to the caller.
jint Java_com_quillmorph_ai_Item_nativeGetData(JNIEnv* env, jobject item)
{
    return queryArt(env, item, jint{0}, [](AIArtHandle art) {
        AIDictionaryRef dictionary = nullptr;
        return sAIArt->GetDictionary(art, &dictionary) ? 0 : toJavaHandle(dictionary);
    });
}

jint Java_com_quillmorph_ai_Item_getItemType__(JNIEnv* env, jobject item)
{
    return queryArt(env, item, jint{kAnyArtType}, queryArtType);
}

jint Java_com_quillmorph_ai_Item_getItemType__Ljava_lang_Class_2(JNIEnv* env, jclass, jclass itemClass)
{
    return guardNative(env, jint{kUnknownArt}, [&] { return jint{getArtTypeOfClass(env, itemClass)}; });
}

const JNINativeMethod kItemNatives[] = {
    QM_NATIVE("nativeCreate", "(S)I", Java_com_quillmorph_ai_Item_nativeCreate),
    QM_NATIVE("finalize", "()V", Java_com_quillmorph_ai_Item_finalize),
    QM_NATIVE("nativeRemove", "(III)Z", Java_com_quillmorph_ai_Item_nativeRemove),
    QM_NATIVE("copyTo", "(Lcom/quillmorph/ai/Document;)Lcom/quillmorph/ai/Item;",
              Java_com_quillmorph_ai_Item_copyTo__Lcom_quillmorph_ai_Document_2),
    QM_NATIVE("copyTo", "(Lcom/quillmorph/ai/Item;)Lcom/quillmorph/ai/Item;",
              Java_com_quillmorph_ai_Item_copyTo__Lcom_quillmorph_ai_Item_2),
    QM_NATIVE("getFirstChild", "()Lcom/quillmorph/ai/Item;", Java_com_quillmorph_ai_Item_getFirstChild),
    QM_NATIVE("getLastChild", "()Lcom/quillmorph/ai/Item;", Java_com_quillmorph_ai_Item_getLastChild),
    QM_NATIVE("getNextSibling", "()Lcom/quillmorph/ai/Item;", Java_com_quillmorph_ai_Item_getNextSibling),
    QM_NATIVE("getPreviousSibling", "()Lcom/quillmorph/ai/Item;", Java_com_quillmorph_ai_Item_getPreviousSibling),
    QM_NATIVE("getParent", "()Lcom/quillmorph/ai/Item;", Java_com_quillmorph_ai_Item_getParent),
    QM_NATIVE("getLayer", "()Lcom/quillmorph/ai/Layer;", Java_com_quillmorph_ai_Item_getLayer),
    QM_NATIVE("getBounds", "()Lcom/quillmorph/ai/Rectangle;", Java_com_quillmorph_ai_Item_getBounds),
    QM_NATIVE("getStrokeBounds", "()Lcom/quillmorph/ai/Rectangle;", Java_com_quillmorph_ai_Item_getStrokeBounds),
    QM_NATIVE("getControlBounds", "()Lcom/quillmorph/ai/Rectangle;", Java_com_quillmorph_ai_Item_getControlBounds),
    QM_NATIVE("getPosition", "()Lcom/quillmorph/ai/Point;", Java_com_quillmorph_ai_Item_getPosition),
    QM_NATIVE("isCenterVisible", "()Z", Java_com_quillmorph_ai_Item_isCenterVisible),
    QM_NATIVE("setCenterVisible", "(Z)V", Java_com_quillmorph_ai_Item_setCenterVisible),
    QM_NATIVE("nativeGetAttributes", "(I)I", Java_com_quillmorph_ai_Item_nativeGetAttributes),
    QM_NATIVE("nativeSetAttributes", "(II)V", Java_com_quillmorph_ai_Item_nativeSetAttributes),
    QM_NATIVE("isEditable", "()Z", Java_com_quillmorph_ai_Item_isEditable),
    QM_NATIVE("nativeGetBlendMode", "()I", Java_com_quillmorph_ai_Item_nativeGetBlendMode),
    QM_NATIVE("nativeSetBlendMode", "(I)V", Java_com_quillmorph_ai_Item_nativeSetBlendMode),
    QM_NATIVE("getOpacity", "()F", Java_com_quillmorph_ai_Item_getOpacity),
    QM_NATIVE("setOpacity", "(F)V", Java_com_quillmorph_ai_Item_setOpacity),
    QM_NATIVE("getIsolated", "()Z", Java_com_quillmorph_ai_Item_getIsolated),
    QM_NATIVE("setIsolated", "(Z)V", Java_com_quillmorph_ai_Item_setIsolated),
    QM_NATIVE("nativeGetKnockout", "(Z)I", Java_com_quillmorph_ai_Item_nativeGetKnockout),
    QM_NATIVE("nativeSetKnockout", "(I)V", Java_com_quillmorph_ai_Item_nativeSetKnockout),
    QM_NATIVE("getAlphaIsShape", "()Z", Java_com_quillmorph_ai_Item_getAlphaIsShape),
    QM_NATIVE("setAlphaIsShape", "(Z)V", Java_com_quillmorph_ai_Item_setAlphaIsShape),
    QM_NATIVE("getName", "()Ljava/lang/String;", Java_com_quillmorph_ai_Item_getName),
    QM_NATIVE("setName", "(Ljava/lang/String;)V", Java_com_quillmorph_ai_Item_setName),
    QM_NATIVE("isDefaultName", "()Z", Java_com_quillmorph_ai_Item_isDefaultName),
    QM_NATIVE("appendTop", "(Lcom/quillmorph/ai/Item;)Z", Java_com_quillmorph_ai_Item_appendTop),
    QM_NATIVE("appendBottom", "(Lcom/quillmorph/ai/Item;)Z", Java_com_quillmorph_ai_Item_appendBottom),
    QM_NATIVE("moveAbove", "(Lcom/quillmorph/ai/Item;)Z", Java_com_quillmorph_ai_Item_moveAbove),
    QM_NATIVE("moveBelow", "(Lcom/quillmorph/ai/Item;)Z", Java_com_quillmorph_ai_Item_moveBelow),
    QM_NATIVE("isAbove", "(Lcom/quillmorph/ai/Item;)Z", Java_com_quillmorph_ai_Item_isAbove),
    QM_NATIVE("isBelow", "(Lcom/quillmorph/ai/Item;)Z", Java_com_quillmorph_ai_Item_isBelow),
    QM_NATIVE("isDescendant", "(Lcom/quillmorph/ai/Item;)Z", Java_com_quillmorph_ai_Item_isDescendant),
    QM_NATIVE("isAncestor", "(Lcom/quillmorph/ai/Item;)Z", Java_com_quillmorph_ai_Item_isAncestor),
    QM_NATIVE("nativeTransform", "(Lcom/quillmorph/ai/Matrix;I)V", Java_com_quillmorph_ai_Item_nativeTransform),
    QM_NATIVE("nativeRasterize", "(IFIFF)Lcom/quillmorph/ai/Raster;",
              Java_com_quillmorph_ai_Item_nativeRasterize__IFIFF),
    QM_NATIVE("nativeRasterize", "([Lcom/quillmorph/ai/Item;IFIFF)Lcom/quillmorph/ai/Raster;",
              Java_com_quillmorph_ai_Item_nativeRasterize___3Lcom_quillmorph_ai_Item_2IFIFF),
    QM_NATIVE("nativeDraw", "(Lcom/quillmorph/ui/Image;II)V", Java_com_quillmorph_ai_Item_nativeDraw),
    QM_NATIVE("nativeExpand", "(II)Lcom/quillmorph/ai/Item;", Java_com_quillmorph_ai_Item_nativeExpand),
    QM_NATIVE("nativeGetData", "()I", Java_com_quillmorph_ai_Item_nativeGetData),
    QM_NATIVE("getItemType", "()I", Java_com_quillmorph_ai_Item_getItemType__),
    QM_NATIVE("getItemType", "(Ljava/lang/Class;)I", Java_com_quillmorph_ai_Item_getItemType__Ljava_lang_Class_2),
};

}  // namespace

NativeTable ai_Item_natives() { return QM_NATIVE_TABLE(kItemNatives); }
