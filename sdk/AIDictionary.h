// Host dictionaries: entries under keys, on art and documents; typed entries; iteration.
#pragma once

#include "sdk/AIArt.h"
#include "sdk/AIPathStyle.h"
#include "sdk/AITypes.h"
#include "sdk/ASTypes.h"
#include "sdk/SuiteNames.h"

QM_DECLARE_HANDLE(AIEntryRef);
QM_DECLARE_HANDLE(AIDictionaryIterator);

// What an entry holds.
typedef int32_t AIEntryType;
constexpr AIEntryType kIntegerEntryType = 1;
constexpr AIEntryType kBooleanEntryType = 2;
constexpr AIEntryType kRealEntryType = 3;
constexpr AIEntryType kStringEntryType = 4;
// Art held by an entry reports this type too: it is read as art first, else as a dictionary.
constexpr AIEntryType kDictEntryType = 5;
// Data of a given size; an entry of no data reads back as nothing.
constexpr AIEntryType kBinaryEntryType = 7;
constexpr AIEntryType kPointEntryType = 8;
constexpr AIEntryType kMatrixEntryType = 9;
constexpr AIEntryType kFillStyleEntryType = 15;
constexpr AIEntryType kStrokeStyleEntryType = 16;

// Dictionaries are counted: every dictionary handed out carries one count that its receiver gives
// back through Release.
struct AIDictionarySuite {
    // The key for a key text; equal texts give equal keys.
    AIDictKey (*Key)(const char* keyString);
    ASErr (*AddRef)(AIDictionaryRef dictionary);
    ASErr (*Release)(AIDictionaryRef dictionary);
    ASBoolean (*IsKnown)(AIDictionaryRef dictionary, AIDictKey key);
    // Art held by the entry is disposed of with it.
    ASErr (*DeleteEntry)(AIDictionaryRef dictionary, AIDictKey key);
    ASErr (*GetIntegerEntry)(AIDictionaryRef dictionary, AIDictKey key, int32_t* value);
    ASErr (*SetIntegerEntry)(AIDictionaryRef dictionary, AIDictKey key, int32_t value);
    ASErr (*GetBooleanEntry)(AIDictionaryRef dictionary, AIDictKey key, ASBoolean* value);
    ASErr (*SetBooleanEntry)(AIDictionaryRef dictionary, AIDictKey key, ASBoolean value);
    ASErr (*GetRealEntry)(AIDictionaryRef dictionary, AIDictKey key, ASReal* value);
    ASErr (*SetRealEntry)(AIDictionaryRef dictionary, AIDictKey key, ASReal value);
    // Art held by an entry: a copy of it into the art tree, or the art itself moved there and the
    // entry removed.
    ASErr (*CopyEntryToArt)(AIDictionaryRef dictionary, AIDictKey key, PaintOrder order, AIArtHandle prep,
                            AIArtHandle* art);
    ASErr (*MoveEntryToArt)(AIDictionaryRef dictionary, AIDictKey key, PaintOrder order, AIArtHandle prep,
                            AIArtHandle* art);
    // The text of a key; null for a key the host never made. The text lives as long as the host.
    const char* (*GetKeyString)(AIDictKey key);
    // The number of entries.
    ASErr (*Size)(AIDictionaryRef dictionary, int32_t* count);
    // The entry under the key, with one count for the caller.
    ASErr (*Get)(AIDictionaryRef dictionary, AIDictKey key, AIEntryRef* entry);
    // Stores what the entry holds under the key; the caller keeps its count of the entry. An entry
    // of art cannot be stored this way.
    ASErr (*Set)(AIDictionaryRef dictionary, AIDictKey key, AIEntryRef entry);
    // An entry of the bytes; no data and size 0 leave an empty entry.
    ASErr (*SetBinaryEntry)(AIDictionaryRef dictionary, AIDictKey key, const void* data, int32_t size);
    // Takes the art out of the art tree (or out of another entry) and keeps it under the key.
    ASErr (*MoveArtToEntry)(AIDictionaryRef dictionary, AIDictKey key, AIArtHandle art);
    // An iterator over the keys as they are now, with one count for the caller.
    ASErr (*Begin)(AIDictionaryRef dictionary, AIDictionaryIterator* iterator);
    // The art an entry holds outside the art tree.
    ASErr (*GetArtEntry)(AIDictionaryRef dictionary, AIDictKey key, AIArtHandle* art);
};

// Typed entries, counted. A conversion to a value that succeeds takes over the caller's count of the
// entry; one that fails leaves the count with the caller. Every entry made carries one count.
struct AIEntrySuite {
    ASErr (*AddRef)(AIEntryRef entry);
    ASErr (*Release)(AIEntryRef entry);
    ASErr (*GetType)(AIEntryRef entry, AIEntryType* type);

    ASErr (*ToInteger)(AIEntryRef entry, int32_t* value);
    ASErr (*ToBoolean)(AIEntryRef entry, ASBoolean* value);
    ASErr (*ToReal)(AIEntryRef entry, float* value);
    // The text lives as long as the dictionary holds the entry's key unchanged.
    ASErr (*ToString)(AIEntryRef entry, const char** value);
    ASErr (*ToArt)(AIEntryRef entry, AIArtHandle* art);
    // The dictionary carries one count for the caller.
    ASErr (*ToDict)(AIEntryRef entry, AIDictionaryRef* dictionary);
    ASErr (*ToRealPoint)(AIEntryRef entry, RealPoint* point);
    ASErr (*ToRealMatrix)(AIEntryRef entry, RealMatrix* matrix);
    ASErr (*ToFillStyle)(AIEntryRef entry, HostFillStyle* style);
    ASErr (*ToStrokeStyle)(AIEntryRef entry, HostStrokeStyle* style);

    ASErr (*FromInteger)(int32_t value, AIEntryRef* entry);
    ASErr (*FromBoolean)(ASBoolean value, AIEntryRef* entry);
    ASErr (*FromReal)(float value, AIEntryRef* entry);
    ASErr (*FromString)(const char* value, AIEntryRef* entry);
    ASErr (*FromDict)(AIDictionaryRef dictionary, AIEntryRef* entry);
    ASErr (*FromRealPoint)(const RealPoint* point, AIEntryRef* entry);
    ASErr (*FromRealMatrix)(const RealMatrix* matrix, AIEntryRef* entry);
    ASErr (*FromFillStyle)(const HostFillStyle* style, AIEntryRef* entry);
    ASErr (*FromStrokeStyle)(const HostStrokeStyle* style, AIEntryRef* entry);
};

// Iterators are counted as entries are.
struct AIDictionaryIteratorSuite {
    ASErr (*AddRef)(AIDictionaryIterator iterator);
    ASErr (*Release)(AIDictionaryIterator iterator);
    // True also for an iterator the host does not know.
    ASBoolean (*AtEnd)(AIDictionaryIterator iterator);
    ASErr (*Next)(AIDictionaryIterator iterator);
    // The key at the iterator; 0 at the end.
    AIDictKey (*GetKey)(AIDictionaryIterator iterator);
};
