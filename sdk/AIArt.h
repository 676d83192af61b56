// Art objects of the current document, the selection and the queries about art.
#pragma once

#include "sdk/ASTypes.h"
#include "sdk/SuiteNames.h"

typedef struct _TextFrame* TextFrameRef;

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

struct AIArtSuite {
    ASErr (*GetArtType)(AIArtHandle art, int16_t* type);
    ASErr (*IsArtLayerGroup)(AIArtHandle art, ASBoolean* isLayerGroup);
    ASErr (*GetLayerOfArt)(AIArtHandle art, AILayerHandle* layer);
    ASErr (*GetFirstArtOfLayer)(AILayerHandle layer, AIArtHandle* art);
    // The art's dictionary (made on first use), with one count for the caller.
    ASErr (*GetDictionary)(AIArtHandle art, AIDictionaryRef* dictionary);
    ASErr (*GetArtUserAttr)(AIArtHandle art, int32_t mask, int32_t* value);
    ASErr (*SetArtUserAttr)(AIArtHandle art, int32_t mask, int32_t value);
};

struct AIMatchingArtSuite {
    // A host memory block of the selected art handles and their count; dispose of the block through
    // the memory suite.
    ASErr (*GetSelectedArt)(AIArtHandle*** matches, int32_t* count);
    ASErr (*DeselectAll)();
};

struct AIMdMemorySuite {
    ASErr (*MdMemoryDisposeHandle)(AIMdMemoryHandle block);
};

struct AITracingSuite {
    ASBoolean (*IsTracing)(AIArtHandle art);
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
