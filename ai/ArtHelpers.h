// Art helpers that the artwork natives share: small questions of the art, the art type a Java item
// class stands for, the selection as an art set and saved around a native's own, rasterizing, where
// new art goes, having Java write its pending changes before the host reads an item, and copying or
// moving art, also into another document.
#pragma once

#include <jni.h>

#include <cstdint>

#include "engine/HandleAccess.h"
#include "sdk/AIArt.h"
#include "sdk/ASTypes.h"

// The bounds an item has for the script: its geometry without the stroke, also for its position,
// for drawing and for its centre point; hidden art takes no room.
constexpr int32_t kItemBounds = kNoHiddenBounds | kNoStrokeBounds | kVisibleBounds;

// The art's parent; 0 for art at the top of the tree, or when the host cannot tell.
AIArtHandle getArtParent(AIArtHandle art);
// The attribute bits of the mask, or `unreadable` when the host cannot read them.
int32_t getArtAttributes(AIArtHandle art, int32_t mask, int32_t unreadable);
void setArtSelected(AIArtHandle art, bool selected);

// The art type of a Java item class: -1 for Item itself (any type), 0 for a class that stands for
// none.
int16_t getArtTypeOfClass(JNIEnv* env, jclass itemClass);

// A new art set of the selected art, which the caller disposes of; 0 when no set can be made. With
// the filter, only the topmost fully selected objects stay: a fully selected group stands for its
// contents.
AIArtSet getSelectedArtSet(bool filter);
// Makes the set's members the whole selection; disposes of the set when asked.
void selectArtSet(AIArtSet artSet, bool dispose);
// The first selected object, deselected; 0 when nothing is selected.
AIArtHandle takeFirstSelected();

// The host's selection, saved while a native selects art of its own, and selected again.
class SavedSelection {
public:
    SavedSelection();
    SavedSelection(const SavedSelection&) = delete;
    SavedSelection& operator=(const SavedSelection&) = delete;

    // Art that no longer exists is left out by the host.
    void restore();

private:
    AIArtHandle** selected = nullptr;
    int32_t count = 0;
};

// What a raster is made of: the raster type (kRasterTypeOfDocument: the alpha type of the document's
// colour model), resolution and antialiasing, and a width and height that replace the art's own
// extent unless they are negative.
struct RasterizeRequest {
    int32_t type;
    float resolution;
    int16_t antialiasing;
    float width;
    float height;
};
constexpr int32_t kRasterTypeOfDocument = -1;

// New raster art of the set's art, above its topmost member; 0 when the host made none.
AIArtHandle rasterizeArtSet(AIArtSet artSet, const RasterizeRequest& request);
AIArtHandle rasterizeArt(AIArtHandle art, const RasterizeRequest& request);

// Makes the document current (0: the pending creation document, else the active one) and answers
// the prep art and paint order of its insertion point; fails when art cannot be made there.
AIArtHandle getCreationPoint(PaintOrder* order, AIDocumentHandle document = nullptr);

// Has the item's Java wrapper, and with `children` those of everything inside it, parents first,
// write its pending changes to the host through Item.commit(invalidate).
void commitArt(JNIEnv* env, AIArtHandle art, bool invalidate, bool children);

// The reader of natives that read or change the art's geometry: the item's art, read with the
// activation, after the Java side has written its pending changes to it and everything inside it.
AIArtHandle getCommittedArtHandle(JNIEnv* env, jobject item, Activation activation);

// Removes the art-handle stamp from the art and everything inside it, so that a copy is never taken
// for the art it was copied from.
void clearArtHandleKeys(AIArtHandle art);

// A copy of the item (of its dictionary entry when a dictionary holds it) placed relative to the prep
// art in the target document, where it keeps its position against the rulers; 0 when none was made.
AIArtHandle copyArt(JNIEnv* env, jobject item, AIArtHandle prep, AIDocumentHandle document, PaintOrder order,
                    bool commit);
// Moves the item next to or into the target; when the host replaces the art on the way, the item's
// wrapper takes the new handle. Runs in its own guard: a failure is raised in Java and gives false.
bool moveArt(JNIEnv* env, jobject item, jobject target, PaintOrder order);
// How the first item lies relative to the second; ArtOrder::None when the host cannot tell.
ArtOrder compareArtOrder(JNIEnv* env, jobject first, jobject second);

// Definitions: the art a pattern or a symbol (a pattern of its own kind) keeps outside the artwork,
// through the host's query and update of the one or the other. Each runs as a whole native, in its
// own guard.
using DefinitionQuery = ASErr (*)(AIPatternHandle, AIArtHandle*);
using DefinitionUpdate = ASErr (*)(AIPatternHandle, AIArtHandle);
// The definition as an item of the owner's document, which is not made current.
jobject getDefinitionItem(JNIEnv* env, jobject owner, DefinitionQuery query);
// A copy of the item becomes the definition: the owner's document is made current, then the item is
// read with the activation given.
void setDefinitionItem(JNIEnv* env, jobject owner, jobject item, Activation itemActivation, DefinitionUpdate update);
