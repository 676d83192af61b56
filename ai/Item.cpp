// Natives of com.quillmorph.ai.Item: the art tree, bounds, attributes, blending, names, order,
// transforming, rasterizing, drawing and expanding. The helpers other artwork units share live in
// ai/ArtHelpers.
#include <cmath>

#include "ai/ArtHelpers.h"
#include "engine/ArtSets.h"
#include "engine/DialogLookups.h"
#include "engine/DocumentSwitch.h"
#include "engine/HandleAccess.h"
#include "engine/HandleConversion.h"
#include "engine/NativeClasses.h"
#include "engine/NativeShapes.h"
#include "engine/ValueConversions.h"
#include "engine/Wrapping.h"
#include "plugin/Suites.h"

#include "com_quillmorph_ai_Item.h"

// Turns calls on a Java item into calls on the host's art, and the host's answers back into Java
// values. The natives fetch the art handle through queryWrapped or changeWrapped, or work under
// guardNative when they start from raw handles or several items; plain properties get theirs from
// accessor rows. Tree, name and attribute reads leave the current document alone, while measuring,
// drawing and changes to the art's geometry make the item's document current first. Bounds,
// drawing and expanding also ask for the committed handle. The raster type passes from Java into
// the request unconverted, so the two constants compared here must agree.
static_assert(kRasterTypeOfDocument == com_quillmorph_ai_Item_RASTER_TYPE_OF_DOCUMENT);

namespace {

// Thrown by createLayer whenever no group art comes out of it, be it that the layer or its art is
// missing.
constexpr char kNoDocumentForLayer[] = "Unable to create layer. Make sure there is an open document.";
constexpr char kNoDocumentForItem[] = "Unable to create item. Make sure there is an open document.";

// Bounds beside kItemBounds: with the stroke, and the control points; hidden art takes no room in
// either.
constexpr int32_t kItemStrokeBounds = kNoHiddenBounds;
constexpr int32_t kItemControlBounds = kNoHiddenBounds | kControlBounds;

// Zeros when the host cannot tell.
RealRect boundsOf(AIArtHandle art, int32_t flags)
{
    // Cleared a second time on an error, so that nothing the host wrote before failing is taken
    // for bounds. Callers cannot tell this from an empty rectangle at the origin.
    RealRect bounds = {};
    if (sAIArt->GetArtBounds(art, nullptr, flags, &bounds)) bounds = RealRect{};
    return bounds;
}

// The three bounds getters share this and differ in their flags alone. The art is fetched with
// getCommittedArtHandle, not with getArtHandle as in the tree queries, and its document is made
// current before the host measures.
jobject committedBounds(JNIEnv* env, jobject item, int32_t flags)
{
    return queryWrapped(env, item, getCommittedArtHandle, Activation::Activate, kNeutral<jobject>,
                        [&](AIArtHandle art) { return toJavaRectangle(env, boundsOf(art, flags)); });
}

// Wraps the art of a tree query, in the document of this item.
jobject relatedItem(JNIEnv* env, jobject item, ASErr (*AIArtSuite::*query)(AIArtHandle, AIArtHandle*))
{
    // The query is a pointer to a member of the art suite, so one body serves children, siblings
    // and parent. The host's error code is not looked at: what counts is whether a handle was
    // written.
    return queryWrapped(env, item, getArtHandle, Activation::None, kNeutral<jobject>, [&](AIArtHandle art) -> jobject {
        AIArtHandle related = nullptr;
        (sAIArt->*query)(art, &related);
        // Java gets null for no relative, such as the first child of an empty group, and no
        // wrapper is made around a null handle.
        if (!related) return nullptr;
        // The query yields a bare handle, so the document is looked up from the item it started
        // from.
        return wrapArtHandle(env, related, getDocumentHandle(env, item, Activation::None));
    });
}

// compareArtOrder gives one relation for the pair, and the four order natives each compare it with
// their own. An item inside the other is therefore a descendant of it, and neither above nor below
// it.
jboolean isInOrder(JNIEnv* env, jobject item, jobject other, ArtOrder expected)
{
    return guardNative(env, kNeutral<jboolean>, [&] { return jboolean{compareArtOrder(env, item, other) == expected}; });
}

// The answer of one name query, kept together so that getName can look at the error and
// isDefaultName at the flag. The flag starts as true, which is what a failed read leaves unless
// the host wrote to it.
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
    // The reference is taken over only after a successful read; otherwise the text stays as it was
    // constructed.
    if (!name.error) name.text = HostUnicodeString::adopt(text);
    return name;
}

// What the host reports of its insertion point. isEditable uses one record to remember the point
// and canCreateInside another to read the answer to its probe.
struct InsertionPoint {
    AIArtHandle art = nullptr;
    PaintOrder order = PaintOrder::Above;
    ASBoolean editable = false;
};

// Passes the host's error on: anything but zero means that the record must not be relied on.
ASErr readInsertionPoint(InsertionPoint* point)
{
    return sAIArt->GetInsertionPoint(&point->art, &point->order, &point->editable);
}

// Whether art could be made inside the container: asked of the host by making it the insertion point.
bool canCreateInside(AIArtHandle container)
{
    // The three steps depend on their order: the point is set, read back, and only then is its
    // editable flag looked at, with any error giving false. The insertion point is left at the
    // container, so the caller has to save it before and put it back after.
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
    // Scale factors of 4 and 9 give 2 times 3, a line scale of 6, and so do -4 and 9. Without fabs
    // the mirrored case would ask for the root of a negative number. A factor of 0 in either
    // direction makes the result 0.
    double scale = double{sAIRealMath->RealSqrt(std::fabs(horizontal))} * sAIRealMath->RealSqrt(std::fabs(vertical));
    return static_cast<float>(scale);
}

// Shared by both rasterize natives, so that one item and an array of items are treated alike. The
// braces fill the record by position, so the arguments must keep the order of its fields;
// antialiasing is narrowed to 16 bits on the way.
RasterizeRequest rasterizeRequest(jint type, jfloat resolution, jint antialiasing, jfloat width, jfloat height)
{
    return RasterizeRequest{type, resolution, static_cast<int16_t>(antialiasing), width, height};
}

// The record that draws the art with its top left corner at the port's origin, clipped to the port.
DrawArtRecord drawRecord(AIArtHandle art, const RealRect& bounds, AIPortRef port, jint width, jint height)
{
    // Starts zeroed, so a field not set below goes to the host as zero.
    DrawArtRecord record{};
    record.version = kDrawArtVersion;
    record.flags = kDrawArtPreview;
    record.outputKind = kDrawArtToPort;
    record.origin = RealPoint{bounds.left, bounds.top};
    // With the identity the art is drawn at its own size. Art 300 wide in a port 200 wide is cut
    // at 200, not shrunk to fit.
    sAIRealMath->RealMatrixSetIdentity(&record.matrix);
    record.art = art;
    record.destinationClip = RealRect{0, 0, static_cast<ASReal>(width), static_cast<ASReal>(height)};
    record.eraseDestinationClip = 1;
    record.interruptedArt = nullptr;
    record.greekThreshold = -1.0f;
    record.port = port;
    // The same extent as the clip above, here in whole numbers; the two have to be changed
    // together.
    record.portBounds = DialogRect{0, 0, width, height};
    return record;
}

// Makes a layer and returns its group art instead of the layer handle, because a Java item stands
// for art. Throws if it ends up without one.
AIArtHandle createLayer()
{
    activateDocument(nullptr);
    AILayerHandle current = nullptr;
    sAILayer->GetCurrentLayer(&current);
    AILayerHandle layer = nullptr;
    // The new layer goes directly above the current one, or above all others when there is no
    // current layer to place it by.
    sAILayer->InsertLayer(current, current ? PaintOrder::Above : PaintOrder::AboveAll, &layer);
    AIArtHandle groupArt = nullptr;
    // The first art of a layer is the group that stands for it. It is asked for only if a layer
    // was made, and the one test below then covers both failures.
    if (layer) sAIArt->GetFirstArtOfLayer(layer, &groupArt);
    if (!groupArt) throw new StringException(kNoDocumentForLayer);
    return groupArt;
}

// Makes art of any type but a layer at the insertion point for new items, and throws instead of
// returning null.
AIArtHandle createArt(int16_t type)
{
    PaintOrder order;
    // Writes the order as well as returning the art to place by, so it must run before NewArt
    // reads the order, which has no value until then.
    AIArtHandle prep = getCreationPoint(&order);
    AIArtHandle art = nullptr;
    sAIArt->NewArt(type, order, prep, &art);
    if (!art) throw new StringException(kNoDocumentForItem);
    return art;
}

// Java passes the type and gets the new art's handle as a number. Layers take a path of their own
// because they are made through the layer suite, not with NewArt. The creators throw on failure,
// so a null handle does not reach the stamp.
jint Java_com_quillmorph_ai_Item_nativeCreate(JNIEnv* env, jclass, jshort type)
{
    return guardNative(env, kNeutral<jint>, [&] {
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
        // Either may be gone by the time the collector runs, and then there is nothing left to
        // release with.
        if (!gEngine || !dictionaries) return;
        // Gives up one count on the dictionary that the item holds. An item without one has null
        // here and nothing is released.
        if (AIDictionaryRef dictionary = getItemDictionaryHandle(env, item)) dictionaries->Release(dictionary);
    });
}

// The dictionary argument is not needed: art that a dictionary holds is disposed of as any other.
jboolean Java_com_quillmorph_ai_Item_nativeRemove(JNIEnv* env, jclass, jint art, jint document, jint)
{
    return guardNative(env, kNeutral<jboolean>, [&]() -> jboolean {
        // The native is static and gets bare handles, so the switch to the art's document is made
        // by hand, before the host is asked about the art.
        activateDocument(fromJavaHandle<AIDocumentHandle>(document));
        AIArtHandle handle = fromJavaHandle<AIArtHandle>(art);
        // Art whose attributes cannot be read is gone.
        int32_t probe = 0;
        // The value read is not used; the call is made for its error code, which answers false
        // before anything is deleted.
        if (sAIArt->GetArtUserAttr(handle, kArtLocked, &probe)) return false;
        // Other art is disposed of right here. What follows is reached by a layer's group only,
        // where the layer itself is deleted and takes its art along.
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
    return queryWrapped(env, target, getDocumentHandle, Activation::None, kNeutral<jobject>,
                        [&](AIDocumentHandle document) {
                            PaintOrder order;
                            // Fills in the order, which copyArt takes below, so the two calls must
                            // not be joined into one expression where the arguments could be
                            // evaluated in the other order.
                            AIArtHandle prep = getCreationPoint(&order, document);
                            return wrapArtHandle(env, copyArt(env, item, prep, document, order, true), document, true);
                        });
}

jobject Java_com_quillmorph_ai_Item_copyTo__Lcom_quillmorph_ai_Item_2(JNIEnv* env, jobject item, jobject target)
{
    return guardNative(env, kNeutral<jobject>, [&] {
        AIDocumentHandle document = nullptr;
        // One call gives the target's art and, through the last argument, its document. The copy
        // is made on top inside the target and is wrapped with the target's document, which may
        // differ from the item's own.
        AIArtHandle targetArt = getArtHandle(env, target, Activation::None, &document);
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
    return queryWrapped(env, item, getArtHandle, Activation::None, kNeutral<jobject>, [&](AIArtHandle art) -> jobject {
        if (isLayerGroup(art)) art = getArtParent(art);
        AILayerHandle layer = nullptr;
        sAIArt->GetLayerOfArt(art, &layer);
        // The layer stays null when the host finds none, and Java then gets null as well.
        if (!layer) return nullptr;
        return wrapLayerHandle(env, layer, getDocumentHandle(env, item, Activation::None));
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
    return queryWrapped(env, item, getCommittedArtHandle, Activation::Activate, kNeutral<jobject>,
                        [&](AIArtHandle art) {
                            // The position is the centre of the plain bounds, without the stroke.
                            // Left 10, right 30, top 100 and bottom 40 give the point (20, 70);
                            // bounds that cannot be read are zeros and give (0, 0).
                            RealRect bounds = boundsOf(art, kItemBounds);
                            return toJavaPoint(env, (bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2);
                        });
}

jint Java_com_quillmorph_ai_Item_nativeGetAttributes(JNIEnv* env, jobject item, jint mask)
{
    return queryWrapped(env, item, getArtHandle, Activation::None, kNeutral<jint>,
                        [mask](AIArtHandle art) { return getArtAttributes(art, mask, 0); });
}

// The mask names the attributes to change and the value gives their new state. A mask of
// kArtLocked and kArtHidden with the value kArtLocked locks the art and shows it; attributes
// outside the mask are left as they are.
void Java_com_quillmorph_ai_Item_nativeSetAttributes(JNIEnv* env, jobject item, jint mask, jint value)
{
    changeWrapped(env, item, getArtHandle, Activation::Activate,
                  [mask, value](AIArtHandle art) { sAIArt->SetArtUserAttr(art, mask, value); });
}

// Whether art could be made inside the item's parent (a top-level layer's art: inside itself). The
// host's insertion point is moved for the question and put back.
jboolean Java_com_quillmorph_ai_Item_isEditable(JNIEnv* env, jobject item)
{
    return queryWrapped(env, item, getArtHandle, Activation::None, kNeutral<jboolean>, [](AIArtHandle art) {
        // Locked or hidden art is answered at once, before the insertion point is touched.
        if (getArtAttributes(art, kArtLocked | kArtHidden, kArtLocked)) return false;
        InsertionPoint saved;
        AIArtHandle parent = nullptr;
        // Both reads come before the probe: without a saved point there would be nothing to put
        // back, so a failure returns while the host's point is still unmoved.
        if (readInsertionPoint(&saved) || sAIArt->GetArtParent(art, &parent)) return false;
        // The answer is kept in a variable because the insertion point has to be restored before
        // returning, whichever way the probe went.
        bool editable = canCreateInside(parent ? parent : art);
        sAIArt->SetInsertionPoint(saved.art);
        return editable;
    });
}

// Two questions of the host: the knockout in effect, which the item may inherit, or its own setting.
jint Java_com_quillmorph_ai_Item_nativeGetKnockout(JNIEnv* env, jobject item, jboolean inherited)
{
    // nativeSetKnockout writes the item's own setting, so reading with inherited set can give
    // another value than the one just stored.
    return queryWrapped(env, item, getArtHandle, Activation::None, kNeutral<jint>, [inherited](AIArtHandle art) {
        return inherited ? sAIBlendStyle->GetInheritedKnockout(art) : sAIBlendStyle->GetKnockout(art);
    });
}

jstring Java_com_quillmorph_ai_Item_getName(JNIEnv* env, jobject item)
{
    return queryWrapped(env, item, getArtHandle, Activation::None, kNeutral<jstring>, [&](AIArtHandle art) {
        ArtName name = nameOf(art);
        // Null stands for a name that could not be read, so that Java can tell it from an empty
        // one.
        return name.error ? nullptr : toJavaString(env, name.text);
    });
}

// Names are not geometry: the item's document need not be current.
void Java_com_quillmorph_ai_Item_setName(JNIEnv* env, jobject item, jstring name)
{
    changeWrapped(env, item, getArtHandle, Activation::None, [&](AIArtHandle art) {
        // The converted string is a temporary that lives until the end of this statement, so the
        // host can read it during the call. Its host string must not be kept beyond that.
        sAIArt->SetArtName(art, fromJavaUnicodeString(env, name).hostString());
    });
}

// A name that cannot be read counts as the host's default.
constexpr jboolean kDefaultName = JNI_TRUE;

jboolean Java_com_quillmorph_ai_Item_isDefaultName(JNIEnv* env, jobject item)
{
    // True comes from two places on failure: from kDefaultName when the query itself fails, and
    // from the initial value in ArtName when the host cannot read the name.
    return queryWrapped(env, item, getArtHandle, Activation::None, kDefaultName,
                        [](AIArtHandle art) { return nameOf(art).isDefault; });
}

// The child is what moves and this item is the container, so the two trade places in the call. In
// moveAbove and moveBelow it is this item that moves.
jboolean Java_com_quillmorph_ai_Item_appendTop(JNIEnv* env, jobject item, jobject child)
{
    return moveArt(env, child, item, PaintOrder::InsideOnTop);
}

jboolean Java_com_quillmorph_ai_Item_appendBottom(JNIEnv* env, jobject item, jobject child)
{
    return moveArt(env, child, item, PaintOrder::InsideOnBottom);
}

// Moves this item next to the other one, as its sibling; the other item stays where it is.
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

// Reads from this item's side: true when it lies inside the other. isAncestor is the same question
// from the outer item's side.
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
    changeWrapped(env, item, getArtHandle, Activation::Activate, [&](AIArtHandle art) {
        // Starts as the identity, so a conversion that writes nothing leaves a transform that
        // moves nothing.
        RealMatrix transform = {1, 0, 0, 1, 0, 0};
        fromJavaMatrix(env, matrix, &transform);
        float lineScale = lineScaleOf(transform);
        // Has to come before the transform, while the art is still as Java last knew it. The last
        // argument is true only if the flags hold kTransformChildren, so the children are left out
        // when the host will not touch them.
        commitArt(env, art, true, (flags & kTransformChildren) != 0);
        sAITransformArt->TransformArt(art, &transform, lineScale, flags);
    });
}

// The raster belongs to the working document, which the item's is now.
jobject Java_com_quillmorph_ai_Item_nativeRasterize__IFIFF(JNIEnv* env, jobject item, jint type, jfloat resolution,
                                                           jint antialiasing, jfloat width, jfloat height)
{
    return queryWrapped(env, item, getArtHandle, Activation::Activate, kNeutral<jobject>, [&](AIArtHandle art) {
        AIArtHandle raster = rasterizeArt(art, rasterizeRequest(type, resolution, antialiasing, width, height));
        return wrapArtHandle(env, raster, nullptr, true);
    });
}

// The items' document becomes current when the set is made.
jobject Java_com_quillmorph_ai_Item_nativeRasterize___3Lcom_quillmorph_ai_Item_2IFIFF(
    JNIEnv* env, jclass, jobjectArray items, jint type, jfloat resolution, jint antialiasing, jfloat width,
    jfloat height)
{
    return guardNative(env, kNeutral<jobject>, [&] {
        // Held in a variable for the whole call, since rasterizeArtSet gets only the bare set and
        // the wrapper must outlive its use.
        OwnedArtSet artSet(fromJavaItemArray(env, items, Activation::Activate));
        AIArtHandle raster =
            rasterizeArtSet(artSet.get(), rasterizeRequest(type, resolution, antialiasing, width, height));
        return wrapArtHandle(env, raster, nullptr, true);
    });
}

void Java_com_quillmorph_ai_Item_nativeDraw(JNIEnv* env, jobject item, jobject image, jint width, jint height)
{
    changeWrapped(env, item, getCommittedArtHandle, Activation::Activate, [&](AIArtHandle art) {
        // Measured before drawing because the top left corner of these bounds becomes the origin
        // of the picture. Width and height only clip; they do not scale the art.
        RealRect bounds = boundsOf(art, kItemBounds);
        ADMImageRef target = getImageHandle(env, image);
        // Opens the image for drawing and must be paired with EndADMDrawer below. The port that
        // the art is drawn to comes from this drawer, so the host's drawing has to happen between
        // the two calls.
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
    return queryWrapped(env, item, getCommittedArtHandle, Activation::Activate, kNeutral<jobject>,
                        [&](AIArtHandle art) {
                            // Must be made before the selection is cleared, as it remembers what
                            // is selected at this moment.
                            SavedSelection saved;
                            deselectAll(false);
                            setArtSelected(art, true);
                            sAIExpand->Expand(art, flags, steps);
                            // The expansion reports its result through the selection alone, so the
                            // result is fetched before restore brings the old selection back.
                            AIArtHandle result = takeFirstSelected();
                            saved.restore();
                            return wrapArtHandle(env, result, nullptr, true);
                        });
}

// The count the host hands out with the dictionary goes to the caller.
jint Java_com_quillmorph_ai_Item_nativeGetData(JNIEnv* env, jobject item)
{
    return queryWrapped(env, item, getArtHandle, Activation::None, kNeutral<jint>, [](AIArtHandle art) {
        AIDictionaryRef dictionary = nullptr;
        // A failed query gives 0 in place of a handle, so no count is passed on in that case.
        return sAIArt->GetDictionary(art, &dictionary) ? 0 : toJavaHandle(dictionary);
    });
}

// A failure answers the type that stands for any, as the host's art type does when it cannot tell.
constexpr jint kTypeUnknown = kAnyArtType;

// queryArtType is passed as it stands, with kTypeUnknown in place of the usual neutral answer for
// when the art cannot be reached.
jint Java_com_quillmorph_ai_Item_getItemType__(JNIEnv* env, jobject item)
{
    return queryWrapped(env, item, getArtHandle, Activation::None, kTypeUnknown, queryArtType);
}

// Answers for a class without needing an item. A failure here gives the neutral number and not
// kTypeUnknown, unlike the overload for an item.
jint Java_com_quillmorph_ai_Item_getItemType__Ljava_lang_Class_2(JNIEnv* env, jclass, jclass itemClass)
{
    return guardNative(env, kNeutral<jint>, [&] { return jint{getArtTypeOfClass(env, itemClass)}; });
}

// The accessor families: the art's own flags, and its blending. Each is read without activation
// and written with it.
constexpr AccessorFamily<AIArtSuite, AIArtHandle> kArtFlags = {&sAIArt, getArtHandle, Activation::None,
                                                               Activation::Activate};
// The family holds what its rows have in common: the suite, the way from a Java item to its art,
// and the activation for reading and for writing. Changing it here changes all the blending
// properties built from it.
constexpr AccessorFamily<AIBlendStyleSuite, AIArtHandle> kBlending = {&sAIBlendStyle, getArtHandle, Activation::None,
                                                                      Activation::Activate};

// A row adds one pair of suite calls to a family. rowGetter and rowSetter make the two natives of
// a property from it, so there is no function to look for beyond the table below.
constexpr auto kCenterVisible = kArtFlags.row(&AIArtSuite::GetArtCenterPointVisible,
                                              &AIArtSuite::SetArtCenterPointVisible);

constexpr auto kBlendMode = kBlending.row(&AIBlendStyleSuite::GetBlendingMode, &AIBlendStyleSuite::SetBlendingMode);
constexpr auto kOpacity = kBlending.row(&AIBlendStyleSuite::GetOpacity, &AIBlendStyleSuite::SetOpacity);
constexpr auto kIsolated = kBlending.row(&AIBlendStyleSuite::GetIsolated, &AIBlendStyleSuite::SetIsolated);
// Its getter is nativeGetKnockout, which asks one of two questions.
constexpr auto kKnockout = kBlending.row(&AIBlendStyleSuite::GetKnockout, &AIBlendStyleSuite::SetKnockout);
constexpr auto kAlphaIsShape = kBlending.row(&AIBlendStyleSuite::GetAlphaIsShape, &AIBlendStyleSuite::SetAlphaIsShape);

// Java's methods are matched by name and signature together, so both must agree with the Java
// declarations. copyTo, nativeRasterize and getItemType each appear twice and are told apart by
// their signatures. The signature must also fit the function's parameters: nativeCreate takes a
// jshort and is therefore listed with S, not I.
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
    QM_NATIVE("isCenterVisible", "()Z", rowGetter<kCenterVisible>),
    QM_NATIVE("setCenterVisible", "(Z)V", rowSetter<kCenterVisible>),
    QM_NATIVE("nativeGetAttributes", "(I)I", Java_com_quillmorph_ai_Item_nativeGetAttributes),
    QM_NATIVE("nativeSetAttributes", "(II)V", Java_com_quillmorph_ai_Item_nativeSetAttributes),
    QM_NATIVE("isEditable", "()Z", Java_com_quillmorph_ai_Item_isEditable),
    QM_NATIVE("nativeGetBlendMode", "()I", rowGetter<kBlendMode>),
    QM_NATIVE("nativeSetBlendMode", "(I)V", rowSetter<kBlendMode>),
    QM_NATIVE("getOpacity", "()F", rowGetter<kOpacity>),
    QM_NATIVE("setOpacity", "(F)V", rowSetter<kOpacity>),
    QM_NATIVE("getIsolated", "()Z", rowGetter<kIsolated>),
    QM_NATIVE("setIsolated", "(Z)V", rowSetter<kIsolated>),
    QM_NATIVE("nativeGetKnockout", "(Z)I", Java_com_quillmorph_ai_Item_nativeGetKnockout),
    QM_NATIVE("nativeSetKnockout", "(I)V", rowSetter<kKnockout>),
    QM_NATIVE("getAlphaIsShape", "()Z", rowGetter<kAlphaIsShape>),
    QM_NATIVE("setAlphaIsShape", "(Z)V", rowSetter<kAlphaIsShape>),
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

// The one name visible outside, through which the table is reached. The array has static storage
// and stays valid after the call.
NativeTable ai_Item_natives() { return QM_NATIVE_TABLE(kItemNatives); }
