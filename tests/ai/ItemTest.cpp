// The natives of ai.Item, called through JNI on wrappers as Java calls them: which make the item's
// document current and which commit first, creating and removing art, bounds, the tree, the
// insertion point, transforming, drawing, expanding, names, blending and failures.
#include <algorithm>
#include <functional>

#include "host/DrawingModel.h"
#include "host/UnicodeStringSuite.h"
#include "sdk/AIExpand.h"
#include "sdk/AITransformArt.h"
#include "tests/support/ItemFixture.h"

namespace {

using qmhost::artwork;

// The error code that the failure cases inject into a host suite function. None of their expected
// answers contains it: a native has to turn it into null, zero, -1 or a default of its own.
constexpr ASErr kInjected = fourCharCode("TEST");
// JNI descriptor of the natives that take no argument and answer an item; the tree walk uses it
// with several method names.
constexpr char kItemSignature[] = "()Lcom/quillmorph/ai/Item;";
constexpr char kWithItem[] = "(Lcom/quillmorph/ai/Item;)Z";
// The message expected for art other than a layer when it has nowhere to go: the current layer is
// locked or hidden, the document has no layers, or no document is open.
constexpr char kNotEditable[] = "Unable to create item. The active layer is not editable.";

// Adds a second document to the fixture's one, so that a test can hold an item of one document
// while the other is current. Tests that need no such contrast work in the fixture's document and
// its layer.
class ItemTest : public ItemFixture {
protected:
    void SetUp() override
    {
        // The fixture has to be set up first, because the second document is made in its host.
        // Making document current comes last, so that a test starts there whatever the creation of
        // the other document did.
        ItemFixture::SetUp();
        other = newDocument("B");
        otherLayerArt = layerArtOf(other);
        workIn(document);
    }

    // Whether Java was asked to commit the art before the host read it.
    bool committed(uint32_t artId)
    {
        // Log lines read "commit <id> true", as the transform test spells them out. The space that
        // ends the prefix matters: with it, art 12 does not match a line for art 123. Searching
        // backwards from position 0 can match only at the start of the line.
        std::vector<std::string> lines = commits();
        std::string prefix = "commit " + idText(artId) + " ";
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
    }
    // The rectangle a Java Rectangle or Point describes.
    std::string geometry(jobject object)
    {
        // Takes over the local reference: the text is read first, then the reference is deleted,
        // so the caller must not use the object again. A null object is described as "(null)",
        // which the failure cases rely on, also for a Java string.
        std::string description = text(object);
        if (object) env->DeleteLocalRef(object);
        return description;
    }
    jobject image(int32_t width, int32_t height)
    {
        // Only the handle field is filled in. The size stays with the host image, which is why
        // nativeDraw is given width and height again as arguments.
        return allocate("com/quillmorph/ui/Image", {{"handle", static_cast<jint>(qmhost::newImage(width, height))}});
    }
    // Takes null as well, so the answer of a native that may have nothing to return can be passed
    // straight in.
    void dropLocal(jobject object)
    {
        if (object) env->DeleteLocalRef(object);
    }

    // Host ids of the second document and of its layer's art; both are zero until SetUp has run.
    uint32_t other = 0, otherLayerArt = 0;
};

// One native and the two side effects expected of it. The call gets an item of the other document
// while document is current, so a native that switches documents and one that does not leave
// different traces.
struct NativeCall {
    const char* native;
    std::function<void(jobject item)> call;
    bool activates;  // the item's document is current afterwards
    bool commits;    // Java committed the item before the host read it
};

// Item and current document differ on purpose. If they were the same, a native that forgot to
// activate the item's document would look just like one that did.
TEST_F(ItemTest, SettersAndGeometryReadersMakeTheItemsDocumentCurrentAndGeometryIsCommittedFirst)
{
    // These arguments are made once and shared by the rows, then released after the loop. The rows
    // release what their natives answer themselves.
    jobject drawn = image(100, 50);
    jobject identity = newMatrix(1, 0, 0, 1, 0, 0);
    jobject workingDocument = wrapDocumentHandle(env, handle<AIDocumentHandle>(document));
    auto object = [this](jobject item, const char* name, const char* signature) {
        dropLocal(native<jobject>(item, name, signature));
    };
    // A second item of the item's document, for the natives that take one.
    auto neighbour = [this] { return wrap(rectangle(otherLayerArt, 20, 30, 24, 22)); };
    // The rows run from no side effect to both. Readers of tree, style and name leave the current
    // document alone, and so does setName; the other setters switch it without a commit. Bounds,
    // transforming, drawing, expanding and moving need both. Rasterizing switches without a
    // commit, and the two copies commit but end in the document they started from.
    const NativeCall calls[] = {
        {"getFirstChild", [&](jobject i) { object(i, "getFirstChild", kItemSignature); }, false, false},
        {"getLastChild", [&](jobject i) { object(i, "getLastChild", kItemSignature); }, false, false},
        {"getNextSibling", [&](jobject i) { object(i, "getNextSibling", kItemSignature); }, false, false},
        {"getPreviousSibling", [&](jobject i) { object(i, "getPreviousSibling", kItemSignature); }, false, false},
        {"getParent", [&](jobject i) { object(i, "getParent", kItemSignature); }, false, false},
        {"getLayer", [&](jobject i) { object(i, "getLayer", "()Lcom/quillmorph/ai/Layer;"); }, false, false},
        {"isCenterVisible", [&](jobject i) { native<bool>(i, "isCenterVisible", "()Z"); }, false, false},
        {"nativeGetAttributes", [&](jobject i) { native<jint>(i, "nativeGetAttributes", "(I)I", kArtLocked); }, false, false},
        {"isEditable", [&](jobject i) { native<bool>(i, "isEditable", "()Z"); }, false, false},
        {"nativeGetBlendMode", [&](jobject i) { native<jint>(i, "nativeGetBlendMode", "()I"); }, false, false},
        {"getOpacity", [&](jobject i) { native<jfloat>(i, "getOpacity", "()F"); }, false, false},
        {"getIsolated", [&](jobject i) { native<bool>(i, "getIsolated", "()Z"); }, false, false},
        {"nativeGetKnockout", [&](jobject i) { native<jint>(i, "nativeGetKnockout", "(Z)I", JNI_TRUE); }, false, false},
        {"getAlphaIsShape", [&](jobject i) { native<bool>(i, "getAlphaIsShape", "()Z"); }, false, false},
        {"getName", [&](jobject i) { dropLocal(native<jobject>(i, "getName", "()Ljava/lang/String;")); }, false, false},
        {"isDefaultName", [&](jobject i) { native<bool>(i, "isDefaultName", "()Z"); }, false, false},
        {"isAbove", [&](jobject i) { native<bool>(i, "isAbove", kWithItem, neighbour()); }, false, false},
        {"isBelow", [&](jobject i) { native<bool>(i, "isBelow", kWithItem, neighbour()); }, false, false},
        {"isDescendant", [&](jobject i) { native<bool>(i, "isDescendant", kWithItem, neighbour()); }, false, false},
        {"isAncestor", [&](jobject i) { native<bool>(i, "isAncestor", kWithItem, neighbour()); }, false, false},
        {"nativeGetData",
         [&](jobject i) {
             // The dictionary comes back with a count that belongs to the caller, so the row gives
             // it back. The Java int is widened through an unsigned 32-bit value before it becomes
             // a host reference again.
             sAIDictionary->Release(handle<AIDictionaryRef>(static_cast<uint32_t>(native<jint>(i, "nativeGetData", "()I"))));
         },
         false, false},
        {"getItemType", [&](jobject i) { native<jint>(i, "getItemType", "()I"); }, false, false},
        {"finalize", [&](jobject i) { native<void>(i, "finalize", "()V"); }, false, false},
        {"setName", [&](jobject i) { native<void>(i, "setName", "(Ljava/lang/String;)V", javaString(env, u"Named")); },
         false, false},
        {"setCenterVisible", [&](jobject i) { native<void>(i, "setCenterVisible", "(Z)V", JNI_TRUE); }, true, false},
        {"nativeSetAttributes", [&](jobject i) { native<void>(i, "nativeSetAttributes", "(II)V", kArtLocked, 0); }, true,
         false},
        {"nativeSetBlendMode", [&](jobject i) { native<void>(i, "nativeSetBlendMode", "(I)V", 3); }, true, false},
        {"setOpacity", [&](jobject i) { native<void>(i, "setOpacity", "(F)V", 0.5f); }, true, false},
        {"setIsolated", [&](jobject i) { native<void>(i, "setIsolated", "(Z)V", JNI_TRUE); }, true, false},
        {"nativeSetKnockout", [&](jobject i) { native<void>(i, "nativeSetKnockout", "(I)V", kKnockoutOn); }, true, false},
        {"setAlphaIsShape", [&](jobject i) { native<void>(i, "setAlphaIsShape", "(Z)V", JNI_TRUE); }, true, false},
        {"getBounds", [&](jobject i) { object(i, "getBounds", "()Lcom/quillmorph/ai/Rectangle;"); }, true, true},
        {"getStrokeBounds", [&](jobject i) { object(i, "getStrokeBounds", "()Lcom/quillmorph/ai/Rectangle;"); }, true,
         true},
        {"getControlBounds", [&](jobject i) { object(i, "getControlBounds", "()Lcom/quillmorph/ai/Rectangle;"); },
         true, true},
        {"getPosition", [&](jobject i) { object(i, "getPosition", "()Lcom/quillmorph/ai/Point;"); }, true, true},
        {"nativeTransform", [&](jobject i) { native<void>(i, "nativeTransform", "(Lcom/quillmorph/ai/Matrix;I)V", identity, 1); },
         true, true},
        {"nativeRasterize",
         [&](jobject i) { dropLocal(native<jobject>(i, "nativeRasterize", "(IFIFF)Lcom/quillmorph/ai/Raster;", 4, 72.0f, 1, -1.0f, -1.0f)); },
         true, false},
        {"nativeDraw", [&](jobject i) { native<void>(i, "nativeDraw", "(Lcom/quillmorph/ui/Image;II)V", drawn, 100, 50); },
         true, true},
        {"nativeExpand", [&](jobject i) { dropLocal(native<jobject>(i, "nativeExpand", "(II)Lcom/quillmorph/ai/Item;", 0, 0)); },
         true, true},
        {"moveAbove", [&](jobject i) { native<bool>(i, "moveAbove", kWithItem, neighbour()); }, true, true},
        {"moveBelow", [&](jobject i) { native<bool>(i, "moveBelow", kWithItem, neighbour()); }, true, true},
        {"appendTop",
         [&](jobject i) { native<bool>(wrap(artwork().newArt(otherLayerArt, kGroupArt)), "appendTop", kWithItem, i); },
         true, true},
        {"appendBottom",
         [&](jobject i) { native<bool>(wrap(artwork().newArt(otherLayerArt, kGroupArt)), "appendBottom", kWithItem, i); },
         true, true},
        // Copies into the working document: the item's own is current only on the way.
        {"copyTo(Document)",
         [&](jobject i) {
             dropLocal(native<jobject>(i, "copyTo", "(Lcom/quillmorph/ai/Document;)Lcom/quillmorph/ai/Item;", workingDocument));
         },
         false, true},
        {"copyTo(Item)",
         [&](jobject i) {
             // The target is the layer's art of the working document, so the copy ends there, and
             // the document that was current before is current afterwards.
             dropLocal(native<jobject>(i, "copyTo", "(Lcom/quillmorph/ai/Item;)Lcom/quillmorph/ai/Item;", wrap(layerArt)));
         },
         false, true},
    };
    for (const NativeCall& nativeCall : calls) {
        SCOPED_TRACE(nativeCall.native);
        // A fresh path for each row, since natives such as moveAbove, appendTop or nativeExpand
        // may move or replace the one they are given.
        uint32_t path = rectangle(otherLayerArt, 0, 10, 4, 2);
        jobject item = wrap(path);
        // Undoes the switch a previous row may have made. The log is emptied after the item is
        // made and wrapped, so that what it holds afterwards comes from the call itself.
        workIn(document);
        clearCommits();
        nativeCall.call(item);
        EXPECT_EQ(thrown.message, "");
        // The host's current document and the plug-in's own record of it are checked separately,
        // because they have to move together: a native that changed just one of them would fail
        // here.
        EXPECT_EQ(artwork().currentDocument(), nativeCall.activates ? other : document);
        EXPECT_EQ(gWorkingDocument, handle<AIDocumentHandle>(nativeCall.activates ? other : document));
        // Looks for this path alone. Commits of a neighbour or of a group that the row made inside
        // its call have other ids and do not count.
        EXPECT_EQ(committed(path), nativeCall.commits);
        env->DeleteLocalRef(item);
    }
    for (jobject local : {drawn, identity, workingDocument}) env->DeleteLocalRef(local);
}

// A state to create an item in. The steps in prepare run after the common reset of the loop, so a
// row describes just its difference from an unlocked, visible layer in an open document.
struct CreateCase {
    const char* what;
    std::function<void()> prepare;
    jshort type;
    const char* message;  // empty when the item is made
};

// A created layer is judged by its place among the document's layers, other art by its place among
// the current layer's children. A refusal is judged by the message, a zero handle and an unchanged
// count of NewArt calls.
TEST_F(ItemTest, NewItemsGoToTheInsertionPointAndNewLayersAboveTheCurrentOne)
{
    auto workInDocumentWithoutLayers = [] { workIn(artwork().newDocument("no layers")); };
    auto closeEveryDocument = [] {
        // Walks a copy of the list, because closing a document changes the list the host keeps.
        for (uint32_t open : std::vector<uint32_t>(artwork().documentList())) artwork().closeDocument(open);
    };
    // The cases without a document come last: they close them all.
    const CreateCase cases[] = {
        {"a path", [] {}, kPathArt, ""},
        {"a group", [] {}, kGroupArt, ""},
        {"a layer above the current one", [] {}, kLayerArtType, ""},
        {"a layer in a document without layers", workInDocumentWithoutLayers, kLayerArtType, ""},
        {"a path on a locked layer",
         [&] { artwork().findArt(layerArt)->attributes |= kArtLocked; }, kPathArt, kNotEditable},
        {"a path on a hidden layer",
         [&] { artwork().findArt(layerArt)->attributes |= kArtHidden; }, kPathArt, kNotEditable},
        {"a path in a document without layers", workInDocumentWithoutLayers, kPathArt, kNotEditable},
        {"a path without a document", closeEveryDocument, kPathArt, kNotEditable},
        {"a layer without a document", closeEveryDocument, kLayerArtType,
         "Unable to create layer. Make sure there is an open document."},
    };
    for (const CreateCase& createCase : cases) {
        SCOPED_TRACE(createCase.what);
        workIn(document);
        // An earlier row may have added a layer above this one, so the current layer is set back.
        // The null check is for the last row, which starts after its predecessor has closed the
        // document.
        if (qmhost::Document* open = artwork().findDocument(document)) open->currentLayer = layer;
        artwork().findArt(layerArt)->attributes = 0;
        createCase.prepare();
        // Read after prepare, since a row may have switched to a new document or closed them all;
        // zero then means there is no document, and the layer list stays empty.
        uint32_t target = artwork().currentDocument();
        // A copy, not a reference, because the list is compared with its own later state once a
        // layer has been added.
        std::vector<uint32_t> layersBefore = target ? artwork().findDocument(target)->layers : std::vector<uint32_t>();
        int artMade = host().callCount(kAIArtSuite, "NewArt");
        // A static native, hence the class as receiver. It answers the new art's handle as a Java
        // int, and zero when it made none.
        uint32_t made = static_cast<uint32_t>(native<jint>(itemClass, "nativeCreate", "(S)I", createCase.type));
        EXPECT_EQ(thrown.message, createCase.message);
        if (*createCase.message) {
            EXPECT_EQ(made, 0u);
            // Comparing the count shows that the refusal came before the host was asked, not after
            // a piece of art had been made and thrown away.
            EXPECT_EQ(host().callCount(kAIArtSuite, "NewArt"), artMade) << "no art is made where art cannot go";
            continue;
        }
        ASSERT_NE(artwork().findArt(made), nullptr);
        EXPECT_EQ(stamp(made), static_cast<int32_t>(made)) << "new art carries its own handle";
        const std::vector<uint32_t>& layers = artwork().findDocument(target)->layers;
        // For a layer the handle answered is that of the layer's group art, not of the layer, so
        // it is compared with the art of the front layer. In the fixture's document the list grows
        // from one layer to two, with the new one in front.
        if (createCase.type == kLayerArtType) {
            ASSERT_EQ(layers.size(), layersBefore.size() + 1);
            EXPECT_EQ(groupArtOf(layers.front()), made) << "the new layer is the topmost, above the current one";
        } else {
            EXPECT_EQ(artwork().findArt(made)->type, createCase.type);
            // Children are listed from the top, so the front one is the art painted last, where a
            // new item belongs.
            EXPECT_EQ(childrenOf(groupArtOf(artwork().currentLayer(target))).front(), made) << "on top of the current layer";
        }
    }
}

// The native is given plain handles instead of a wrapper, so it has to cope with ones that no
// longer mean anything: these answer false and throw nothing.
TEST_F(ItemTest, RemovingAnswersWhetherTheArtWasThereAndALayersArtTakesItsLayer)
{
    uint32_t path = rectangle(layerArt, 0, 1, 1, 0);
    uint32_t dead = rectangle(layerArt, 0, 1, 1, 0);
    // Leaves a handle that was valid once, in contrast to the number in the third row that was
    // never given out.
    artwork().dispose(dead);
    uint32_t second = artwork().newLayer(document, "Layer 2");
    struct RemoveCase {
        const char* what;
        uint32_t art;
        bool removed;
    };
    const RemoveCase cases[] = {
        {"a path", path, true},
        {"art that is gone", dead, false},
        {"art that never was", 0x7FFFFFF0, false},
        {"a layer's art", groupArtOf(second), true},
    };
    for (const RemoveCase& removeCase : cases) {
        SCOPED_TRACE(removeCase.what);
        jint document32 = static_cast<jint>(document);
        EXPECT_EQ(native<jboolean>(itemClass, "nativeRemove", "(III)Z", static_cast<jint>(removeCase.art), document32, 0),
                  removeCase.removed);
        EXPECT_EQ(thrown.message, "");
        EXPECT_EQ(artwork().findArt(removeCase.art), nullptr);
    }
    // The last row passed the group art, yet the layer around it has to go too. What remains is
    // the fixture's layer alone, so no other layer was touched.
    EXPECT_EQ(artwork().findLayer(second), nullptr);
    EXPECT_EQ(artwork().findDocument(document)->layers, std::vector<uint32_t>{layer});
}

// Expected texts read x, y, width, height, with y growing upwards and (x, y) the lower left
// corner. A rectangle with left 0, top 10, right 4 and bottom 2 therefore reads (0.0, 2.0, 4.0,
// 8.0).
struct BoundsCase {
    const char* what;
    std::function<uint32_t(uint32_t parent)> make;
    std::string bounds, strokeBounds, controlBounds, position;
};

// The four readers are asked about the same item, so a row shows where they part: the stroke
// widens one answer, the handles of a curve another, and the position is the centre of the plain
// bounds.
TEST_F(ItemTest, BoundsComeFromTheGeometryWithTheStrokeAndControlPointsWhereAsked)
{
    using qmhost::Segment;
    const BoundsCase cases[] = {
        {"a rectangle with a stroke 2 wide", [](uint32_t parent) {
             // Half the stroke lies outside the outline. With a width of 2 each edge moves out by
             // 1: x goes from 0 to -1, y from 2 to 1, the width from 4 to 6 and the height from 8
             // to 10. The centre, 0 + 4/2 and 2 + 8/2, stays at (2, 6).
             uint32_t path = rectangle(parent, 0, 10, 4, 2);
             setStroke(path, 2);
             return path;
         },
         "(0.0, 2.0, 4.0, 8.0)", "(-1.0, 1.0, 6.0, 10.0)", "(0.0, 2.0, 4.0, 8.0)", "(2.0, 6.0)"},
        // The arch peaks at three quarters of its handles' height.
        {"an arch", [](uint32_t parent) {
             // The curve's four heights are 0, 10, 10 and 0, so halfway along it reaches 3/8 of 10
             // twice, which is 7.5. The control bounds take in the handles and are 10 high. The
             // position is half of 7.5, so 3.75 and not 5, which shows which bounds it is taken
             // from.
             std::vector<Segment> arch = {Segment{{0, 0}, {0, 0}, {0, 10}}, Segment{{10, 0}, {10, 10}, {10, 0}}};
             return artwork().newPath(parent, arch, false);
         },
         "(0.0, 0.0, 10.0, 7.5)", "(0.0, 0.0, 10.0, 7.5)", "(0.0, 0.0, 10.0, 10.0)", "(5.0, 3.75)"},
        {"a group with a hidden member", [](uint32_t parent) {
             uint32_t group = artwork().newArt(parent, kGroupArt);
             rectangle(group, 0, 10, 4, 2);
             // Lies far from the visible member, from 50 to 70 across and 40 to 60 up, so counting
             // it in would change the answers plainly. The group keeps the bounds of the visible
             // rectangle.
             artwork().findArt(rectangle(group, 50, 60, 70, 40))->attributes |= kArtHidden;
             return group;
         },
         "(0.0, 2.0, 4.0, 8.0)", "(0.0, 2.0, 4.0, 8.0)", "(0.0, 2.0, 4.0, 8.0)", "(2.0, 6.0)"},
        {"an empty group", [](uint32_t parent) { return artwork().newArt(parent, kGroupArt); },
         "(0.0, 0.0, 0.0, 0.0)", "(0.0, 0.0, 0.0, 0.0)", "(0.0, 0.0, 0.0, 0.0)", "(0.0, 0.0)"},
    };
    for (const BoundsCase& boundsCase : cases) {
        SCOPED_TRACE(boundsCase.what);
        // Without a stroke the stroke bounds equal the plain ones, and an empty group answers
        // zeros in a real Rectangle and Point, not null.
        jobject item = wrap(boundsCase.make(layerArt));
        EXPECT_EQ(geometry(native<jobject>(item, "getBounds", "()Lcom/quillmorph/ai/Rectangle;")), boundsCase.bounds);
        EXPECT_EQ(geometry(native<jobject>(item, "getStrokeBounds", "()Lcom/quillmorph/ai/Rectangle;")),
                  boundsCase.strokeBounds);
        EXPECT_EQ(geometry(native<jobject>(item, "getControlBounds", "()Lcom/quillmorph/ai/Rectangle;")),
                  boundsCase.controlBounds);
        EXPECT_EQ(geometry(native<jobject>(item, "getPosition", "()Lcom/quillmorph/ai/Point;")), boundsCase.position);
        env->DeleteLocalRef(item);
    }
}

TEST_F(ItemTest, TheTreeIsWalkedFromTopToBottomAndLayersLieInTheLayerAroundThem)
{
    uint32_t sublayer = artwork().newLayer(document, "Sublayer", layer);
    uint32_t group = artwork().newArt(layerArt, kGroupArt);
    // New art goes on top of its siblings, so the one made first is the bottommost. Swapping this
    // line with the next would turn the expectations about first, last, next and previous around.
    uint32_t bottom = rectangle(group, 0, 1, 1, 0);
    uint32_t top = rectangle(group, 0, 1, 1, 0);
    uint32_t onSublayer = rectangle(groupArtOf(sublayer), 0, 1, 1, 0);
    struct TreeCase {
        const char* what;
        uint32_t art;
        const char* native;
        const char* signature;
        std::string expected;  // the handle of the wrapper answered, or "(null)"
    };
    const TreeCase cases[] = {
        {"a group's first child is its topmost", group, "getFirstChild", kItemSignature, idText(top)},
        {"its last child the bottommost", group, "getLastChild", kItemSignature, idText(bottom)},
        {"the next sibling lies below", top, "getNextSibling", kItemSignature, idText(bottom)},
        {"the bottommost has none", bottom, "getNextSibling", kItemSignature, "(null)"},
        {"the previous sibling lies above", bottom, "getPreviousSibling", kItemSignature, idText(top)},
        {"a path has no children", top, "getFirstChild", kItemSignature, "(null)"},
        {"the parent", top, "getParent", kItemSignature, idText(group)},
        {"a top-level layer has no parent", layerArt, "getParent", kItemSignature, "(null)"},
        {"art on a sublayer lies on the sublayer", onSublayer, "getLayer", "()Lcom/quillmorph/ai/Layer;",
         idText(groupArtOf(sublayer))},
        {"a sublayer lies on its parent layer", groupArtOf(sublayer), "getLayer", "()Lcom/quillmorph/ai/Layer;",
         idText(layerArt)},
        {"a top-level layer lies on none", layerArt, "getLayer", "()Lcom/quillmorph/ai/Layer;", "(null)"},
    };
    for (const TreeCase& treeCase : cases) {
        SCOPED_TRACE(treeCase.what);
        jobject item = wrap(treeCase.art);
        jobject answer = native<jobject>(item, treeCase.native, treeCase.signature);
        EXPECT_EQ(thrown.message, "");
        // Wrappers are compared by the host handle they carry, because a native may answer a
        // different Java object for the same art.
        EXPECT_EQ(answer ? idText(static_cast<uint32_t>(intField(answer, "handle"))) : "(null)", treeCase.expected);
        // The host calls a layer's art a group, so the handle alone would not show that getLayer
        // chose the right Java class.
        if (answer && std::string(treeCase.native) == "getLayer") {
            EXPECT_TRUE(isA(answer, "com/quillmorph/ai/Layer"));
        }
        dropLocal(answer);
        env->DeleteLocalRef(item);
    }
}

// Each pair is put to the four queries, and at most one may answer true. That catches a query that
// is too generous, such as one that counts a group as above its own child.
TEST_F(ItemTest, OrderQueriesAnswerForTheirOwnRelationOnly)
{
    uint32_t group = artwork().newArt(layerArt, kGroupArt);
    // Made first and therefore lying beneath the next one, which is what the names of the two
    // variables say.
    uint32_t below = rectangle(group, 0, 1, 1, 0);
    uint32_t above = rectangle(group, 0, 1, 1, 0);
    // Belongs to the second document, so it has no order relative to the art here. The queries
    // must answer false for it, without an error.
    uint32_t elsewhere = rectangle(otherLayerArt, 0, 1, 1, 0);
    struct OrderCase {
        const char* what;
        uint32_t first, second;
        const char* holds;  // the one query that answers true, or null
    };
    const OrderCase cases[] = {
        {"a later sibling", above, below, "isAbove"},
        {"an earlier sibling", below, above, "isBelow"},
        {"a child of its group", below, group, "isDescendant"},
        {"a group of its child", group, above, "isAncestor"},
        {"art of two documents", above, elsewhere, nullptr},
    };
    for (const OrderCase& orderCase : cases) {
        jobject first = wrap(orderCase.first);
        jobject second = wrap(orderCase.second);
        for (const char* query : {"isAbove", "isBelow", "isDescendant", "isAncestor"}) {
            SCOPED_TRACE(std::string(orderCase.what) + ": " + query);
            // Compares texts, not pointers. The null check comes first because a string must not
            // be built from null, as the row with two documents would ask for.
            bool holds = orderCase.holds && std::string(orderCase.holds) == query;
            EXPECT_EQ(native<bool>(first, query, kWithItem, second), holds);
        }
        env->DeleteLocalRef(first);
        env->DeleteLocalRef(second);
    }
}

struct EditableCase {
    const char* what;
    std::function<uint32_t()> make;
    bool editable;
};

// Whether an item can be edited depends on more than its own attributes: a locked group or layer
// around it counts as well. Asking through the insertion point moves that point, so the rows also
// check that it came back.
TEST_F(ItemTest, IsEditableAsksTheInsertionPointAndPutsItBack)
{
    uint32_t marked = rectangle(layerArt, 0, 1, 1, 0);
    // An item that no row asks about. If the native left the insertion point at the item in
    // question, its art would differ from this one.
    artwork().setInsertionPoint(marked);
    uint32_t locked = artwork().newLayer(document, "Locked");
    // A layer is locked through the attributes of its group art; the path put on it in the table
    // has none of its own set.
    artwork().findArt(groupArtOf(locked))->attributes |= kArtLocked;
    const EditableCase cases[] = {
        {"a path on the layer", [&] { return rectangle(layerArt, 0, 1, 1, 0); }, true},
        {"a path in a group on an unlocked layer",
         [&] { return rectangle(artwork().newArt(layerArt, kGroupArt), 0, 1, 1, 0); }, true},
        {"a top-level layer", [&] { return layerArt; }, true},
        {"a hidden path",
         [&] {
             uint32_t path = rectangle(layerArt, 0, 1, 1, 0);
             artwork().findArt(path)->attributes |= kArtHidden;
             return path;
         },
         false},
        {"a path on a locked layer", [&] { return rectangle(groupArtOf(locked), 0, 1, 1, 0); }, false},
        {"a path in a locked group",
         [&] {
             uint32_t group = artwork().newArt(layerArt, kGroupArt);
             // The lock sits on the group, not on the path inside, so an answer taken from the
             // path's own attributes would wrongly be true.
             artwork().findArt(group)->attributes |= kArtLocked;
             return rectangle(group, 0, 1, 1, 0);
         },
         false},
    };
    for (const EditableCase& editableCase : cases) {
        SCOPED_TRACE(editableCase.what);
        jobject item = wrap(editableCase.make());
        EXPECT_EQ(native<bool>(item, "isEditable", "()Z"), editableCase.editable);
        // Art and order are both compared, since an insertion point that names the right art but
        // another side of it would place new items elsewhere.
        qmhost::InsertionPoint after = artwork().insertionPoint();
        EXPECT_EQ(after.art, marked) << "the insertion point is the one before the question";
        EXPECT_EQ(after.order, PaintOrder::Above);
        env->DeleteLocalRef(item);
    }
}

// Three levels, a group in a group around a path, show how deep the commits go. They are needed
// wherever the host is about to change geometry, which for the plain flag is the outer group
// alone.
TEST_F(ItemTest, TransformingCommitsTheChildrenOnlyWhenTheyAreTransformedToo)
{
    uint32_t group = artwork().newArt(layerArt, kGroupArt);
    uint32_t inner = artwork().newArt(group, kGroupArt);
    uint32_t path = rectangle(inner, 0, 10, 4, 2);
    // All three levels have a wrapper, so a commit asked of any of them can show up in the log.
    std::vector<jobject> wrappers = {wrap(group), wrap(inner), wrap(path)};
    jobject move = newMatrix(1, 0, 0, 1, 5, 0);
    struct FlagsCase {
        int32_t flags;
        std::vector<std::string> commits;
        const char* bounds;
    };
    // The order of the rows matters, because they work on the same path. The first must leave its
    // x at 0, the second moves it by the matrix's 5. Turned around, the path would already stand
    // at 5 when the row without children checks it.
    const FlagsCase cases[] = {
        {kTransformObjects, {"commit " + idText(group) + " true"}, "(0.0, 2.0, 4.0, 8.0)"},
        {kTransformObjects | kTransformChildren,
         {"commit " + idText(group) + " true", "commit " + idText(inner) + " true", "commit " + idText(path) + " true"},
         "(5.0, 2.0, 4.0, 8.0)"},
    };
    for (const FlagsCase& flagsCase : cases) {
        SCOPED_TRACE(flagsCase.flags);
        // Reading the bounds at the end of the previous row committed the path, and that line must
        // not be taken for one of this transform.
        clearCommits();
        native<void>(wrappers[0], "nativeTransform", "(Lcom/quillmorph/ai/Matrix;I)V", move, flagsCase.flags);
        EXPECT_EQ(commits(), flagsCase.commits) << "parents before children";
        EXPECT_EQ(artwork().transformCalls().back().flags, flagsCase.flags) << "the flags reach the host unchanged";
        clearCommits();
        // The innermost path is measured, not the group, as it has the geometry that moves.
        EXPECT_EQ(geometry(native<jobject>(wrappers[2], "getBounds", "()Lcom/quillmorph/ai/Rectangle;")), flagsCase.bounds);
    }
    for (jobject local : wrappers) env->DeleteLocalRef(local);
    env->DeleteLocalRef(move);
}

// The expected values are the square root of the absolute value of ad - bc. Four by nine gives the
// root of 36, so 6, and the mirror's -36 gives 6 as well, where a root without the absolute value
// would be no number. The quarter turn has 0 - 2 * -2 = 4, so 2, although a and d are zero.
TEST_F(ItemTest, TheLineScaleIsTheGeometricMeanOfTheScaleFactorsAlsoForAMirror)
{
    struct ScaleCase {
        const char* what;
        double a, b, c, d;
        float lineScale;
    };
    const ScaleCase cases[] = {
        {"uniform", 3, 0, 0, 3, 3},
        {"four by nine", 4, 0, 0, 9, 6},
        {"mirrored", -4, 0, 0, 9, 6},
        {"turned a quarter", 0, 2, -2, 0, 2},
    };
    uint32_t path = rectangle(layerArt, 0, 10, 4, 2);
    setStroke(path, 1);
    jobject item = wrap(path);
    for (const ScaleCase& scaleCase : cases) {
        SCOPED_TRACE(scaleCase.what);
        jobject matrix = newMatrix(scaleCase.a, scaleCase.b, scaleCase.c, scaleCase.d, 0, 0);
        native<void>(item, "nativeTransform", "(Lcom/quillmorph/ai/Matrix;I)V", matrix, kTransformObjects);
        // Read from the latest call the host recorded. The scale is passed along even though the
        // flags do not ask for line widths to change.
        EXPECT_FLOAT_EQ(artwork().transformCalls().back().lineScale, scaleCase.lineScale);
        env->DeleteLocalRef(matrix);
    }
    jobject doubling = newMatrix(2, 0, 0, 2, 0, 0);
    // Taken right before the doubling, so that the check is about this transform alone and does
    // not depend on what the rows above did to the stroke.
    float before = qmhost::pathStyleOf(path).stroke.width;
    native<void>(item, "nativeTransform", "(Lcom/quillmorph/ai/Matrix;I)V", doubling, kTransformObjects | kTransformLineWidths);
    EXPECT_FLOAT_EQ(qmhost::pathStyleOf(path).stroke.width, 2 * before) << "the host scales strokes by the line scale";
    env->DeleteLocalRef(doubling);
    env->DeleteLocalRef(item);
}

// The record is compared field by field as the host received it, since the native fills it in by
// hand and a wrong field would otherwise show only in the picture.
TEST_F(ItemTest, DrawingFillsTheRecordForThePortOfTheImagesDrawer)
{
    // Left 3 and top 10 differ from zero and from each other, so an origin that is left unset or
    // has its coordinates swapped is noticed below.
    uint32_t path = rectangle(layerArt, 3, 10, 7, 2);
    jobject item = wrap(path);
    jobject target = image(100, 50);
    native<void>(item, "nativeDraw", "(Lcom/quillmorph/ui/Image;II)V", target, 100, 50);
    EXPECT_EQ(thrown.message, "");
    std::vector<qmhost::ArtDrawing> drawings = qmhost::artDrawings();
    ASSERT_FALSE(drawings.empty());
    // A reference into the local copy of the drawings, which therefore has to live until the last
    // check.
    const qmhost::ArtDrawing& drawn = drawings.back();
    EXPECT_EQ(drawn.image, static_cast<uint32_t>(intField(target, "handle")));
    // A drawer left open would keep the image in drawing state after the native has returned.
    EXPECT_FALSE(qmhost::imageHasDrawer(drawn.image)) << "the drawer is ended";
    const DrawArtRecord& record = drawn.record;
    EXPECT_EQ(record.version, 8);
    EXPECT_EQ(record.flags, 1);
    EXPECT_EQ(record.outputKind, 3);
    // The origin is the item's upper left corner, (3, 10), while the matrix neither scales nor
    // moves.
    EXPECT_EQ(record.origin.x, 3);
    EXPECT_EQ(record.origin.y, 10);
    EXPECT_EQ(record.matrix.a, 1);
    EXPECT_EQ(record.matrix.d, 1);
    EXPECT_EQ(record.matrix.tx, 0);
    EXPECT_EQ(idOf(record.art), path);
    // The clip runs from zero to the width and height given to the native, here 100 by 50. The
    // port bounds below are expected to be the same rectangle.
    EXPECT_EQ(record.destinationClip.left, 0);
    EXPECT_EQ(record.destinationClip.top, 0);
    EXPECT_EQ(record.destinationClip.right, 100);
    EXPECT_EQ(record.destinationClip.bottom, 50);
    EXPECT_EQ(record.eraseDestinationClip, 1);
    EXPECT_EQ(record.interruptedArt, nullptr);
    EXPECT_EQ(record.greekThreshold, -1.0f);
    EXPECT_EQ(record.portBounds.left, 0);
    EXPECT_EQ(record.portBounds.top, 0);
    EXPECT_EQ(record.portBounds.right, 100);
    EXPECT_EQ(record.portBounds.bottom, 50);
    EXPECT_EQ(drawn.colorOptions, 0);
    env->DeleteLocalRef(target);
    env->DeleteLocalRef(item);
}

struct ExpandCase {
    const char* what;
    std::function<uint32_t(uint32_t parent)> make;
    int32_t flags;
    const char* resultClass;  // null: nothing to answer
};

// The host tells what came of an expansion by leaving it selected, so the native has to borrow the
// user's selection. The rows check both halves: the answer read from it, and the selection put
// back.
TEST_F(ItemTest, ExpandingAnswersWhatTheHostSelectedAndPutsTheSelectionBack)
{
    const ExpandCase cases[] = {
        {"a path has nothing to expand", [](uint32_t parent) { return rectangle(parent, 0, 1, 1, 0); },
         kExpandPluginArt | kExpandText, nullptr},
        {"plug-in art the flags leave alone", [](uint32_t parent) { return artwork().newArt(parent, kPluginArt); },
         kExpandText, nullptr},
        {"plug-in art without an outline expands to nothing",
         [](uint32_t parent) { return artwork().newArt(parent, kPluginArt); }, kExpandPluginArt, nullptr},
        {"plug-in art with an outline",
         [](uint32_t parent) {
             uint32_t art = artwork().newArt(parent, kPluginArt);
             // The outline is what the plug-in art can be expanded to. Without it, in the row
             // above, the same flags lead to null.
             artwork().findArt(art)->segments = qmhost::rectangleSegments(RealRect{0, 1, 1, 0});
             return art;
         },
         kExpandPluginArt, "com/quillmorph/ai/Group"},
    };
    for (const ExpandCase& expandCase : cases) {
        SCOPED_TRACE(expandCase.what);
        // Two selected items, neither of them the one expanded, so a native that restored just
        // one, or left its result selected, would fail the comparison.
        uint32_t first = rectangle(layerArt, 0, 1, 1, 0);
        uint32_t second = rectangle(layerArt, 0, 1, 1, 0);
        artwork().select(first, true);
        artwork().select(second, true);
        uint32_t expanded = expandCase.make(layerArt);
        jobject item = wrap(expanded);
        jobject result = native<jobject>(item, "nativeExpand", "(II)Lcom/quillmorph/ai/Item;", expandCase.flags, 7);
        EXPECT_EQ(thrown.message, "");
        // The host is asked even when nothing can come of it, and the flags and the 7 steps reach
        // it as they were given.
        EXPECT_EQ(artwork().expandCalls().back().flags, expandCase.flags);
        EXPECT_EQ(artwork().expandCalls().back().steps, 7);
        if (expandCase.resultClass) {
            EXPECT_TRUE(isA(result, expandCase.resultClass));
        } else {
            EXPECT_EQ(result, nullptr);
        }
        std::vector<uint32_t> selected = artwork().selectedArt();
        // The host's order of selected art is not part of the promise, hence the sorting. The
        // expected list relies on handles growing, so that the first one made is the lower.
        std::sort(selected.begin(), selected.end());
        EXPECT_EQ(selected, (std::vector<uint32_t>{first, second})) << "the selection before the call";
        // Clears the pair again, so that the next row starts with just its own two items selected.
        artwork().select(first, false);
        artwork().select(second, false);
        dropLocal(result);
        env->DeleteLocalRef(item);
    }
    // Checked once after the loop, so it covers the rows that answer null as well: those too have
    // to free the list of selected art.
    EXPECT_EQ(artwork().outstandingBlocks(), 0) << "the saved selection was given back";
}

TEST_F(ItemTest, NamesRoundTripInUtf16AndTheDefaultNameComesBack)
{
    // Taken before the first native runs and compared at the end. Getting and setting names both
    // go through host strings, and one forgotten on either way would leave the count higher.
    int liveStrings = qmhost::liveUnicodeStrings();
    jobject item = wrap(rectangle(layerArt, 0, 1, 1, 0));
    EXPECT_TRUE(native<bool>(item, "isDefaultName", "()Z"));
    // Unnamed art still answers a text, so callers cannot tell a default name by a null or empty
    // answer and need isDefaultName for that.
    EXPECT_EQ(javaUnits(env, static_cast<jstring>(native<jobject>(item, "getName", "()Ljava/lang/String;"))), u"<Path>");
    // The first star fits in one UTF-16 unit, the second needs a pair, which makes 10 units for 9
    // characters. A conversion that went by single units or through a narrower encoding would
    // break the pair.
    const std::u16string name = u"Stern \u2605 \U0001F31F";
    native<void>(item, "setName", "(Ljava/lang/String;)V", javaString(env, name));
    EXPECT_FALSE(native<bool>(item, "isDefaultName", "()Z"));
    EXPECT_EQ(javaUnits(env, static_cast<jstring>(native<jobject>(item, "getName", "()Ljava/lang/String;"))), name);
    // Null is a permitted argument and takes the name away, where the item answered as named just
    // before.
    native<void>(item, "setName", "(Ljava/lang/String;)V", static_cast<jstring>(nullptr));
    EXPECT_TRUE(native<bool>(item, "isDefaultName", "()Z")) << "the empty name is the default one";
    EXPECT_EQ(qmhost::liveUnicodeStrings(), liveStrings) << "every host string was given back";
    env->DeleteLocalRef(item);
}

// Values that differ from one another and from zero are written through the natives and read back.
// Knockout is set on the group in the host instead, so that the child's own setting stays
// untouched.
TEST_F(ItemTest, BlendingValuesPassBothWaysAndKnockoutIsAskedOwnOrInherited)
{
    uint32_t group = artwork().newArt(layerArt, kGroupArt);
    jobject child = wrap(rectangle(group, 0, 1, 1, 0));
    native<void>(child, "nativeSetBlendMode", "(I)V", 11);
    native<void>(child, "setOpacity", "(F)V", 0.25f);
    native<void>(child, "setIsolated", "(Z)V", JNI_TRUE);
    native<void>(child, "setAlphaIsShape", "(Z)V", JNI_TRUE);
    EXPECT_EQ(native<jint>(child, "nativeGetBlendMode", "()I"), 11);
    EXPECT_FLOAT_EQ(native<jfloat>(child, "getOpacity", "()F"), 0.25f);
    EXPECT_TRUE(native<bool>(child, "getIsolated", "()Z"));
    EXPECT_TRUE(native<bool>(child, "getAlphaIsShape", "()Z"));

    // The child's own setting remains "inherit". The question with JNI_TRUE looks through it to
    // the group's value, while JNI_FALSE answers the setting itself.
    artwork().findArt(group)->blend.knockout = kKnockoutOn;
    EXPECT_EQ(native<jint>(child, "nativeGetKnockout", "(Z)I", JNI_TRUE), kKnockoutOn) << "inherited from the group";
    EXPECT_EQ(native<jint>(child, "nativeGetKnockout", "(Z)I", JNI_FALSE), kKnockoutInherit) << "its own setting";
    // One call of each host function for one question of each kind: the flag chooses between them,
    // and the native does not work out inheritance by asking both.
    EXPECT_EQ(host().callCount(kAIBlendStyleSuite, "GetInheritedKnockout"), 1);
    EXPECT_EQ(host().callCount(kAIBlendStyleSuite, "GetKnockout"), 1);
    env->DeleteLocalRef(child);
}

// There are two natives of the same name. The static one maps a Java class to a type, the other
// asks the host about an item, and for a layer they differ on purpose.
TEST_F(ItemTest, TheClassOfAnItemNamesItsArtType)
{
    struct ClassCase {
        const char* javaClass;
        jint type;
    };
    // Item itself stands for no particular type and gives -1, while a class that is no item gives
    // kUnknownArt. Text classes share one type, so the mapping cannot be turned back into a class
    // without more information.
    const ClassCase cases[] = {
        {"com/quillmorph/ai/Item", -1},        {"com/quillmorph/ai/Path", kPathArt},
        {"com/quillmorph/ai/CompoundPath", kCompoundPathArt}, {"com/quillmorph/ai/Raster", kRasterArt},
        {"com/quillmorph/ai/PlacedFile", kPlacedArt}, {"com/quillmorph/ai/PlacedSymbol", kSymbolArt},
        {"com/quillmorph/ai/TextItem", kTextFrameArt}, {"com/quillmorph/ai/AreaText", kTextFrameArt},
        {"com/quillmorph/ai/Tracing", kTracingArtType}, {"com/quillmorph/ai/Layer", kLayerArtType},
        {"com/quillmorph/ai/Group", kGroupArt},      {"com/quillmorph/ai/Document", kUnknownArt},
    };
    for (const ClassCase& classCase : cases) {
        SCOPED_TRACE(classCase.javaClass);
        jclass cls = findCoreClass(env, classCase.javaClass);
        EXPECT_EQ(native<jint>(itemClass, "getItemType", "(Ljava/lang/Class;)I", cls), classCase.type);
        env->DeleteLocalRef(cls);
    }
    jobject item = wrap(layerArt);
    // Class Layer maps to kLayerArtType above, but the art of a layer is an ordinary group to the
    // host. Code that has to recognise layers cannot rely on this number.
    EXPECT_EQ(native<jint>(item, "getItemType", "()I"), kGroupArt) << "the host's own type of a layer's art";
    env->DeleteLocalRef(item);
}

// One way for a native to fail. Answer and message are kept apart because failures come in two
// kinds: some throw in Java, others stay silent and give a default.
struct FailureCase {
    const char* what;
    std::function<void()> prepare;
    std::function<std::string(jobject item)> call;  // what the native answered
    std::string answer;
    std::string message;
};

// A handle of zero, a wrapper marked removed, a failed creation and a failed commit end in an
// exception. Art that is gone behind a nonzero handle and errors from host queries end quietly,
// with a value that the caller can still use.
TEST_F(ItemTest, StaleHandlesAndHostErrorsEndAsTheirOwnAnswers)
{
    const FailureCase cases[] = {
        {"a wrapper whose handle is gone", [] {},
         [&](jobject item) {
             // A zero handle is caught before any geometry is read, so the answer is null and not
             // an empty rectangle.
             setIntField(item, "handle", 0);
             return geometry(native<jobject>(item, "getBounds", "()Lcom/quillmorph/ai/Rectangle;"));
         },
         "(null)", "The art is no longer valid. Use isValid() checks to avoid this error."},
        {"a wrapper Java calls invalid", [] {},
         [&](jobject item) {
             // The handle is still good here; the flag on the Java side alone makes the native
             // refuse, with a message different from that for a missing handle.
             env->SetBooleanField(item, env->GetFieldID(itemClass, "removed", "Z"), JNI_TRUE);
             return std::to_string(native<bool>(item, "isCenterVisible", "()Z"));
         },
         "0", "The item is no longer valid, either due to deletion or undoing. Use isValid() checks to avoid this error."},
        {"art the host disposed of", [] {},
         [&](jobject item) {
             // The wrapper keeps its nonzero handle and does not know that the art is gone. The
             // host's failure then gives a rectangle of zeros and no exception.
             artwork().dispose(static_cast<uint32_t>(intField(item, "handle")));
             return geometry(native<jobject>(item, "getBounds", "()Lcom/quillmorph/ai/Rectangle;"));
         },
         "(0.0, 0.0, 0.0, 0.0)", ""},
        {"failing bounds", [this] { host().injectError(kAIArtSuite, "GetArtBounds", kInjected); },
         [&](jobject item) { return geometry(native<jobject>(item, "getPosition", "()Lcom/quillmorph/ai/Point;")); },
         "(0.0, 0.0)", ""},
        {"a failing name", [this] { host().injectError(kAIArtSuite, "GetArtName", kInjected); },
         [&](jobject item) {
             // Two answers joined into one text: "(null)" for the name and "1" for isDefaultName,
             // as a bool prints as a digit. An item whose name cannot be read thus counts as
             // unnamed.
             return geometry(native<jobject>(item, "getName", "()Ljava/lang/String;")) +
                    std::to_string(native<bool>(item, "isDefaultName", "()Z"));
         },
         "(null)1", ""},
        {"failing attributes", [this] { host().injectError(kAIArtSuite, "GetArtUserAttr", kInjected); },
         [&](jobject item) {
             // The digits of two answers again: no attributes, and not editable. Failing towards
             // "not editable" keeps callers from changing an item whose state is unknown.
             return std::to_string(native<jint>(item, "nativeGetAttributes", "(I)I", kArtSelected)) +
                    std::to_string(native<bool>(item, "isEditable", "()Z"));
         },
         "00", ""},
        {"a failing type query", [this] { host().injectError(kAIArtSuite, "GetArtType", kInjected); },
         [&](jobject item) { return std::to_string(native<jint>(item, "getItemType", "()I")); }, "-1", ""},
        {"a failing dictionary", [this] { host().injectError(kAIArtSuite, "GetDictionary", kInjected); },
         [&](jobject item) { return std::to_string(native<jint>(item, "nativeGetData", "()I")); }, "0", ""},
        {"art the host cannot make", [this] { host().injectError(kAIArtSuite, "NewArt", kInjected); },
         [&](jobject) { return std::to_string(native<jint>(itemClass, "nativeCreate", "(S)I", kPathArt)); }, "0",
         "Unable to create item. Make sure there is an open document."},
        {"a commit that throws in Java", [this] { failJavaCallback("Item.commit"); },
         [&](jobject item) { return geometry(native<jobject>(item, "getBounds", "()Lcom/quillmorph/ai/Rectangle;")); },
         "(null)", "Item.commit fails as asked"},
    };
    for (const FailureCase& failureCase : cases) {
        SCOPED_TRACE(failureCase.what);
        // The item is made before prepare runs, so the injected error hits the native under test
        // and not the creation or wrapping of its item.
        jobject item = wrap(rectangle(layerArt, 0, 10, 4, 2));
        failureCase.prepare();
        EXPECT_EQ(failureCase.call(item), failureCase.answer);
        EXPECT_EQ(thrown.message, failureCase.message);
        // Injected errors and the failing callback would otherwise last into the next row and
        // spoil the making of its item.
        host().clearInjectedErrors();
        failJavaCallback(nullptr);
        env->DeleteLocalRef(item);
    }
}

// The VM finalizes collected wrappers on a thread of its own; an item held by a dictionary gives
// the dictionary's count back there, and one in the art tree touches nothing.
TEST_F(ItemTest, CollectedWrappersGiveTheirDictionaryCountsBackOnTheVMsThread)
{
    constexpr int kHeldItems = 16;
    uint32_t dictionary = artwork().dictionaryOfDocument(document);
    // Two wrappers per round, one held by the dictionary and one in the tree. The keys run from
    // "held 0" to "held 15", so no entry replaces another.
    for (int i = 0; i < kHeldItems; ++i) {
        AIDictKey key = host().dictionaryKey(("held " + std::to_string(i)).c_str());
        jobject item = wrap(artwork().newArtInDictionary(dictionary, static_cast<uint32_t>(toJavaHandle(key)), kPathArt));
        // Ties the wrapper to its dictionary and key, the state its finalizer needs to give back a
        // count.
        setItemDictionary(env, item, handle<AIDictionaryRef>(dictionary), key);
        // While a local reference exists the VM must not collect the wrapper, so both are dropped
        // right away.
        env->DeleteLocalRef(item);
        env->DeleteLocalRef(wrap(rectangle(layerArt, 0, 1, 1, 0)));
    }
    // Sixteen counts for sixteen held items; the wrappers of art in the tree add none.
    EXPECT_EQ(artwork().dictionaryReferences(dictionary), kHeldItems);
    jclass system = env->FindClass("java/lang/System");
    jmethodID collect = env->GetStaticMethodID(system, "gc", "()V");
    jmethodID finalize = env->GetStaticMethodID(system, "runFinalization", "()V");
    // A call of gc is a request, not a promise, so it is repeated until the counts are gone, at
    // most 50 times. The limit makes a count that never comes back a failed test, not an endless
    // one.
    for (int round = 0; round < 50 && artwork().dictionaryReferences(dictionary) > 0; ++round) {
        // Collecting first finds the wrappers unreachable, and only then is there something to
        // finalize.
        for (jmethodID step : {collect, finalize}) {
            env->CallStaticVoidMethod(system, step);
            // JNI calls must not go on with a Java exception pending, so the test stops at once
            // here.
            ASSERT_FALSE(env->ExceptionCheck());
        }
    }
    env->DeleteLocalRef(system);
    EXPECT_EQ(artwork().dictionaryReferences(dictionary), 0);
    std::vector<qmhost::CallRecord> calls = host().calls();
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [](const qmhost::CallRecord& call) {
        // The count alone would also reach zero if the releases ran on the test's thread. One
        // Release recorded with another thread id shows that the native works from the VM's own
        // thread.
        return call.function == "Release" && call.suite == kAIDictionarySuite && call.thread != std::this_thread::get_id();
    })) << "released on a thread of the VM";
}

}  // namespace
