// Art objects of the current document, the selection and the queries about art.
#pragma once

#include "sdk/AITypes.h"
#include "sdk/ASTypes.h"
#include "sdk/SuiteNames.h"

typedef struct _TextFrame* TextFrameRef;
typedef struct _AIUnicodeString* AIUnicodeStringRef;

// Art attributes.
constexpr int32_t kArtSelected = 0x1;
constexpr int32_t kArtLocked = 0x2;
constexpr int32_t kArtHidden = 0x4;
constexpr int32_t kArtFullySelected = 0x8;
constexpr int32_t kArtClipMask = 0x1000;

// Art types.
constexpr int16_t kUnknownArt = 0;
constexpr int16_t kGroupArt = 1;
constexpr int16_t kPathArt = 2;
constexpr int16_t kCompoundPathArt = 3;
constexpr int16_t kPlacedArt = 7;
constexpr int16_t kRasterArt = 9;
constexpr int16_t kPluginArt = 10;
constexpr int16_t kTextFrameArt = 12;
constexpr int16_t kSymbolArt = 13;

// Where new or moved art goes relative to a reference art object, the prep art.
enum class PaintOrder : int16_t {
    Above = 1,           // directly above the prep art
    Below = 2,           // directly below it
    InsideOnTop = 3,     // inside the prep art, a group, as its topmost child
    InsideOnBottom = 4,  // inside it as its bottommost child
    AboveAll = 5,        // above everything
};

// How a first art object lies relative to a second one.
enum class ArtOrder : int16_t {
    None = 0,      // nothing was reported: the two are not related
    Above = 1,     // the first lies above the second
    Below = 2,     // the first lies below the second
    Inside = 3,    // the first lies inside the second
    Contains = 4,  // the second lies inside the first
};

// What the bounds of art take in; without a flag they are the exact extent of the painted art.
constexpr int32_t kControlBounds = 0x1;    // the hull of every anchor and handle, without the stroke
constexpr int32_t kVisibleBounds = 0x2;    // a clipping group counts only within its clipping path
constexpr int32_t kNoStrokeBounds = 0x4;   // the geometry without the stroke's half width
constexpr int32_t kNoHiddenBounds = 0x40;  // hidden art takes no room

struct AIArtSuite {
    ASErr (*GetArtType)(AIArtHandle art, int16_t* type);
    ASErr (*IsArtLayerGroup)(AIArtHandle art, ASBoolean* isLayerGroup);
    ASErr (*GetLayerOfArt)(AIArtHandle art, AILayerHandle* layer);
    ASErr (*GetFirstArtOfLayer)(AILayerHandle layer, AIArtHandle* art);
    // The art's dictionary (made on first use), with one count for the caller.
    ASErr (*GetDictionary)(AIArtHandle art, AIDictionaryRef* dictionary);
    ASErr (*GetArtUserAttr)(AIArtHandle art, int32_t mask, int32_t* value);
    ASErr (*SetArtUserAttr)(AIArtHandle art, int32_t mask, int32_t value);

    ASErr (*NewArt)(int16_t type, PaintOrder order, AIArtHandle prep, AIArtHandle* art);
    // Disposes of the art and everything inside it; their handles die.
    ASErr (*DisposeArt)(AIArtHandle art);
    // Moves the art next to or into the prep art; art never moves into itself.
    ASErr (*ReorderArt)(AIArtHandle art, PaintOrder order, AIArtHandle prep);
    // A copy of the art and everything inside it, placed next to or into the prep art, also in
    // another document.
    ASErr (*DuplicateArt)(AIArtHandle art, PaintOrder order, AIArtHandle prep, AIArtHandle* copy);

    // The tree. Children run from the topmost to the bottommost; a sibling is the next one down.
    // Art without the one asked for answers null.
    ASErr (*GetArtParent)(AIArtHandle art, AIArtHandle* parent);
    ASErr (*GetArtFirstChild)(AIArtHandle art, AIArtHandle* child);
    ASErr (*GetArtLastChild)(AIArtHandle art, AIArtHandle* child);
    ASErr (*GetArtSibling)(AIArtHandle art, AIArtHandle* sibling);
    ASErr (*GetArtPriorSibling)(AIArtHandle art, AIArtHandle* sibling);
    ASErr (*GetArtOrder)(AIArtHandle first, AIArtHandle second, ArtOrder* order);

    // The bounds of the art as the flags ask, after the matrix when one is given.
    ASErr (*GetArtBounds)(AIArtHandle art, const RealMatrix* matrix, int32_t flags, RealRect* bounds);
    ASErr (*GetArtCenterPointVisible)(AIArtHandle art, ASBoolean* visible);
    ASErr (*SetArtCenterPointVisible)(AIArtHandle art, ASBoolean visible);

    // Where new art goes in the current document, and whether art may be made there.
    ASErr (*GetInsertionPoint)(AIArtHandle* art, PaintOrder* order, ASBoolean* editable);
    // Inside a group on top, else above the art.
    ASErr (*SetInsertionPoint)(AIArtHandle art);

    // A new host string for the caller to dispose of; art without a name of its own has a default one.
    ASErr (*GetArtName)(AIArtHandle art, AIUnicodeStringRef* name, ASBoolean* isDefaultName);
    // The empty string gives the art its default name back.
    ASErr (*SetArtName)(AIArtHandle art, AIUnicodeStringRef name);
    // Whether the art still lives in the current document (or, when asked, in any document).
    ASBoolean (*ValidArt)(AIArtHandle art, ASBoolean searchAllDocuments);
};

// One match specification: art of the type (-1 for any) whose attributes under the mask equal the
// values.
struct ArtMatchSpec {
    int16_t type;
    int32_t whichAttr;
    int32_t attr;
};
constexpr int16_t kAnyArtType = -1;

struct AIMatchingArtSuite {
    // A host memory block of the selected art handles and their count; dispose of the block through
    // the memory suite.
    ASErr (*GetSelectedArt)(AIArtHandle*** matches, int32_t* count);
    ASErr (*DeselectAll)();
    // The art of the current document that matches any of the specifications, in a memory block as
    // the selected art comes.
    ASErr (*GetMatchingArt)(const ArtMatchSpec* specs, int16_t numSpecs, AIArtHandle*** matches, int32_t* count);
    ASErr (*IsSomeArtSelected)(ASBoolean* selected);
};

struct AIMdMemorySuite {
    ASErr (*MdMemoryDisposeHandle)(AIMdMemoryHandle block);
};

// Text frame kinds.
constexpr int16_t kPointTextFrame = 0;
constexpr int16_t kAreaTextFrame = 1;
constexpr int16_t kPathTextFrame = 2;

struct AITextFrameSuite {
    ASErr (*GetType)(AIArtHandle art, int16_t* kind);
    // The frame's text-engine reference, with one count for the caller.
    ASErr (*GetATETextFrame)(AIArtHandle art, TextFrameRef* frame);
};
