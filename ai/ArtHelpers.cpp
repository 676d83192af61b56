// The art helpers that the artwork units share, and the walks over the art tree they rest on.
#include "ai/ArtHelpers.h"

#include <cmath>

#include "engine/ArtSets.h"
#include "engine/DocumentSwitch.h"
#include "engine/HandleAccess.h"
#include "engine/NativeShapes.h"
#include "engine/QuillmorphEngine.h"
#include "engine/QuillmorphException.h"
#include "engine/ScopedLocalRef.h"
#include "engine/Wrapping.h"
#include "plugin/Suites.h"

namespace {

constexpr char kNotEditable[] = "Unable to create item. The active layer is not editable.";

// A copy into another document moves with everything inside it; its strokes keep their widths.
constexpr int32_t kCrossDocumentTransform = kTransformObjects | kTransformChildren;
constexpr float kUnscaledLines = 1.0f;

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
    if (!getArtAttributes(member, kArtFullySelected, kArtFullySelected)) return false;
    AIArtHandle parent = getArtParent(member);
    return !parent || isLayerGroup(parent) || !getArtAttributes(parent, kArtFullySelected, 0);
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
    forEachArtSetMember(artSet, WalkOrder::LastToFirst, [&](AIArtHandle member) {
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
}  // namespace

// The art helpers.

AIArtHandle getArtParent(AIArtHandle art)
{
    AIArtHandle parent = nullptr;
    sAIArt->GetArtParent(art, &parent);
    return parent;
}

int32_t getArtAttributes(AIArtHandle art, int32_t mask, int32_t unreadable)
{
    int32_t value = 0;
    return sAIArt->GetArtUserAttr(art, mask, &value) ? unreadable : value;
}

void setArtSelected(AIArtHandle art, bool selected) { sAIArt->SetArtUserAttr(art, kArtSelected, selected ? 1 : 0); }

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
    forEachArtSetMember(artSet, WalkOrder::LastToFirst, [artSet](AIArtHandle member) {
        if (!standsForItself(member)) sAIArtSet->RemoveArtFromArtSet(artSet, member);
    });
    return artSet;
}

AIArtHandle takeFirstSelected()
{
    OwnedArtSet selection;
    if (!selection.make() || sAIArtSet->SelectedArtSet(selection.get())) return nullptr;
    AIArtHandle first = artSetMember(selection.get(), 0);
    if (first) setArtSelected(first, false);
    return first;
}

SavedSelection::SavedSelection() { sAIMatchingArt->GetSelectedArt(&selected, &count); }

void SavedSelection::restore()
{
    deselectAll(true);
    if (!selected) return;
    for (int32_t i = 0; i < count; ++i) setArtSelected((*selected)[i], true);
    sAIMdMemory->MdMemoryDisposeHandle(reinterpret_cast<AIMdMemoryHandle>(selected));
    selected = nullptr;
}

void selectArtSet(AIArtSet artSet, bool dispose)
{
    deselectAll(true);
    if (!artSet) return;
    forEachArtSetMember(artSet, WalkOrder::FirstToLast, [](AIArtHandle member) { setArtSelected(member, true); });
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

AIArtHandle getCommittedArtHandle(JNIEnv* env, jobject item, Activation activation)
{
    AIArtHandle art = getArtHandle(env, item, activation);
    commitArt(env, art, false, true);
    return art;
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
    AIArtHandle art = getArtHandle(env, item, Activation::None, &itemDocument);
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
    return guardNative(env, kNeutral<bool>, [&] {
        if (!target) return false;
        AIDocumentHandle itemDocument = nullptr;
        AIDocumentHandle targetDocument = nullptr;
        AIArtHandle art = getArtHandle(env, item, Activation::Activate, &itemDocument);
        AIArtHandle targetArt = getArtHandle(env, target, Activation::None, &targetDocument);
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
    AIArtHandle firstArt = getArtHandle(env, first, Activation::None);
    AIArtHandle secondArt = getArtHandle(env, second, Activation::None);
    return orderOf(firstArt, secondArt);
}

jobject getDefinitionItem(JNIEnv* env, jobject owner, DefinitionQuery query)
{
    return queryWrapped(env, owner, getPatternHandle, Activation::None, kNeutral<jobject>, [&](AIPatternHandle handle) {
        AIArtHandle art = nullptr;
        query(handle, &art);
        return wrapArtHandle(env, art, getDocumentHandle(env, owner, Activation::None));
    });
}

void setDefinitionItem(JNIEnv* env, jobject owner, jobject item, Activation itemActivation, DefinitionUpdate update)
{
    changeWrapped(env, owner, getPatternHandle, Activation::Activate,
                  [&](AIPatternHandle handle) { update(handle, getArtHandle(env, item, itemActivation)); });
}
