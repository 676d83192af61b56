// Host dictionaries: entries under keys, on art and documents.
#pragma once

#include "sdk/AIArt.h"
#include "sdk/ASTypes.h"
#include "sdk/SuiteNames.h"

// Dictionaries are counted: every dictionary handed out carries one count that its receiver gives
// back through Release.
struct AIDictionarySuite {
    // The key for a key text; equal texts give equal keys.
    AIDictKey (*Key)(const char* keyString);
    ASErr (*AddRef)(AIDictionaryRef dictionary);
    ASErr (*Release)(AIDictionaryRef dictionary);
    ASBoolean (*IsKnown)(AIDictionaryRef dictionary, AIDictKey key);
    ASErr (*DeleteEntry)(AIDictionaryRef dictionary, AIDictKey key);
    ASErr (*GetIntegerEntry)(AIDictionaryRef dictionary, AIDictKey key, int32_t* value);
    ASErr (*SetIntegerEntry)(AIDictionaryRef dictionary, AIDictKey key, int32_t value);
    ASErr (*GetBooleanEntry)(AIDictionaryRef dictionary, AIDictKey key, ASBoolean* value);
    ASErr (*SetBooleanEntry)(AIDictionaryRef dictionary, AIDictKey key, ASBoolean value);
    // Art held by an entry: a copy of it into the art tree, or the art itself moved there and the
    // entry removed.
    ASErr (*CopyEntryToArt)(AIDictionaryRef dictionary, AIDictKey key, PaintOrder order, AIArtHandle prep,
                            AIArtHandle* art);
    ASErr (*MoveEntryToArt)(AIDictionaryRef dictionary, AIDictKey key, PaintOrder order, AIArtHandle prep,
                            AIArtHandle* art);
};
