// The dictionary, entry and dictionary iterator suites: counted dictionaries of art and documents,
// their typed entries and iteration over their keys.
#include <cstring>
#include <set>
#include <string>

#include "host/ArtworkModel.h"
#include "host/ArtworkSuites.h"
#include "host/HostErrors.h"
#include "host/SuiteGrants.h"
#include "host/SuiteSupport.h"
#include "sdk/AISuites.h"

namespace qmhost {

namespace {

// Each call looks the handle's id up in the artwork model afresh. Null marks a handle that names
// no dictionary; callers turn it into kBadHandleErr, or into a plain 0 where they cannot return an
// error.
Dictionary* dictionaryOf(AIDictionaryRef dictionary) { return artwork().findDictionary(id(dictionary)); }

// Texts handed out (key texts, string entries) stay where they are for as long as the host runs.
const char* lastingText(const std::string& text)
{
    // A std::set keeps each element in its own node, so later insertions move no text and a
    // c_str() given out earlier stays valid. A vector of strings would not promise that. Nothing
    // is erased, so the set grows by one element for each distinct text.
    static std::set<std::string> texts;
    // When the text is already present, insert returns the existing element, so asking twice for
    // the same text gives the same pointer.
    return texts.insert(text).first->c_str();
}

// Translates the model's type into the suite's. The mapping loses a distinction: art and
// dictionaries share one suite type, so code that must tell them apart has to look at entry.type,
// as convertEntry and the typed findEntry do.
AIEntryType entryTypeOf(const DictionaryEntry& entry)
{
    switch (entry.type) {
    case DictionaryEntry::kInteger: return kIntegerEntryType;
    case DictionaryEntry::kBoolean: return kBooleanEntryType;
    case DictionaryEntry::kReal: return kRealEntryType;
    case DictionaryEntry::kString: return kStringEntryType;
    case DictionaryEntry::kArt:
    case DictionaryEntry::kDictionary: return kDictEntryType;
    case DictionaryEntry::kPoint: return kPointEntryType;
    case DictionaryEntry::kMatrix: return kMatrixEntryType;
    case DictionaryEntry::kFillStyle: return kFillStyleEntryType;
    case DictionaryEntry::kStrokeStyle: return kStrokeStyleEntryType;
    case DictionaryEntry::kBinary: return kBinaryEntryType;
    }
    // Reached only by a type outside the cases above; 0 is then the answer, with no error raised.
    return 0;
}

// The dictionary suite.

AIDictKey dictionaryKey(const char* keyString)
{
    QM_ENTER_VALUE(AIDictionary, Key, nullptr, keyString);
    return keyString ? Host::instance().dictionaryKey(keyString) : nullptr;
}

// Finds the key's text through the host and hands out a lasting copy. Null means either a null key
// or a key that the host does not know.
const char* dictionaryGetKeyString(AIDictKey key)
{
    QM_ENTER_VALUE(AIDictionary, GetKeyString, nullptr, key);
    if (!key) return nullptr;
    std::string text = Host::instance().dictionaryKeyText(key);
    // The empty text names a key like any other; only a key the host never made has no text.
    if (text.empty() && Host::instance().dictionaryKey("") != key) return nullptr;
    // The local string ends with this call, so its own buffer cannot be returned.
    return lastingText(text);
}

// Raises the count directly in the model's record. Each count taken here is given back through
// dictionaryRelease, which leaves the lowering to the model.
ASErr dictionaryAddRef(AIDictionaryRef dictionary)
{
    QM_ENTER(AIDictionary, AddRef, dictionary);
    Dictionary* target = dictionaryOf(dictionary);
    if (!target) return kBadHandleErr;
    ++target->references;
    return kNoErr;
}

ASErr dictionaryRelease(AIDictionaryRef dictionary)
{
    QM_ENTER(AIDictionary, Release, dictionary);
    // This lookup comes first so that the two failures stay apart: an unknown handle is
    // kBadHandleErr, while a dictionary that exists but has no count to give back is
    // kNotCountedErr.
    if (!dictionaryOf(dictionary)) return kBadHandleErr;
    return artwork().releaseDictionary(id(dictionary)) ? kNoErr : kNotCountedErr;
}

// An unknown dictionary and an absent key both answer 0, since the return type has no room for an
// error code.
ASBoolean dictionaryIsKnown(AIDictionaryRef dictionary, AIDictKey key)
{
    QM_ENTER_VALUE(AIDictionary, IsKnown, false, dictionary, key);
    Dictionary* target = dictionaryOf(dictionary);
    // The && binds tighter than the ?:, so a null target ends the test before its entries are
    // touched.
    return target && target->entries.count(id(key)) ? 1 : 0;
}

ASErr dictionarySize(AIDictionaryRef dictionary, int32_t* count)
{
    QM_ENTER(AIDictionary, Size, dictionary, count);
    Dictionary* target = dictionaryOf(dictionary);
    // On this path the caller's count is left unwritten.
    if (!target) return kBadHandleErr;
    *count = static_cast<int32_t>(target->entries.size());
    return kNoErr;
}

ASErr dictionaryDeleteEntry(AIDictionaryRef dictionary, AIDictKey key)
{
    QM_ENTER(AIDictionary, DeleteEntry, dictionary, key);
    // With the dictionary known to exist, a false from deleteEntry can be reported as a missing
    // entry.
    if (!dictionaryOf(dictionary)) return kBadHandleErr;
    return artwork().deleteEntry(id(dictionary), id(key)) ? kNoErr : kNoSuchEntryErr;
}

// Gives the address of the stored entry itself, not a copy, so use it before that entry is deleted
// or replaced. On an error the output is left as it was.
ASErr findEntry(AIDictionaryRef dictionary, AIDictKey key, DictionaryEntry** entry)
{
    Dictionary* target = dictionaryOf(dictionary);
    if (!target) return kBadHandleErr;
    auto found = target->entries.find(id(key));
    if (found == target->entries.end()) return kNoSuchEntryErr;
    *entry = &found->second;
    return kNoErr;
}

// Adds a type check to the plain lookup. An entry of another type is reported just like a missing
// one: asking for an integer where a real is stored gives kNoSuchEntryErr. The output may already
// point at the mismatched entry by then, so callers must test the error before using it.
ASErr findEntry(AIDictionaryRef dictionary, AIDictKey key, DictionaryEntry::Type type, DictionaryEntry** entry)
{
    if (ASErr error = findEntry(dictionary, key, entry)) return error;
    return (*entry)->type == type ? kNoErr : kNoSuchEntryErr;
}

// The common end of the setters. The handle is checked here, so a false from setEntry means that
// the entry itself was refused and becomes kBadParameterHostErr.
ASErr storeEntry(AIDictionaryRef dictionary, AIDictKey key, const DictionaryEntry& entry)
{
    if (!dictionaryOf(dictionary)) return kBadHandleErr;
    return artwork().setEntry(id(dictionary), id(key), entry) ? kNoErr : kBadParameterHostErr;
}

// A plain value read out of its field of a stored entry of the type.
template <class Value, class Field>
ASErr readValueEntry(AIDictionaryRef dictionary, AIDictKey key, DictionaryEntry::Type type, Field field, Value* value)
{
    // The field is a pointer to a member, and nothing ties it to the type: each caller must pass a
    // matching pair, such as kReal with &DictionaryEntry::real.
    DictionaryEntry* entry = nullptr;
    // Returning here leaves the caller's value untouched when the dictionary, the key or the type
    // does not fit.
    if (ASErr error = findEntry(dictionary, key, type, &entry)) return error;
    *value = static_cast<Value>(entry->*field);
    return kNoErr;
}

// A plain value stored in its field of a new entry of the type.
template <class Value, class Field>
ASErr storeValueEntry(AIDictionaryRef dictionary, AIDictKey key, DictionaryEntry::Type type, Field field,
                      const Value& value)
{
    // Only the type and the one field that belongs to it are set; readers choose the field by the
    // type, so the others do not matter.
    DictionaryEntry entry{type};
    entry.*field = value;
    return storeEntry(dictionary, key, entry);
}

ASErr dictionaryGetIntegerEntry(AIDictionaryRef dictionary, AIDictKey key, int32_t* value)
{
    QM_ENTER(AIDictionary, GetIntegerEntry, dictionary, key, value);
    // For a stored integer of 7, findEntry matches kInteger, the member pointer selects the
    // integer field, and 7 is written to the caller.
    return readValueEntry(dictionary, key, DictionaryEntry::kInteger, &DictionaryEntry::integer, value);
}

ASErr dictionarySetIntegerEntry(AIDictionaryRef dictionary, AIDictKey key, int32_t value)
{
    QM_ENTER(AIDictionary, SetIntegerEntry, dictionary, key, value);
    return storeValueEntry(dictionary, key, DictionaryEntry::kInteger, &DictionaryEntry::integer, value);
}

ASErr dictionaryGetBooleanEntry(AIDictionaryRef dictionary, AIDictKey key, ASBoolean* value)
{
    QM_ENTER(AIDictionary, GetBooleanEntry, dictionary, key, value);
    return readValueEntry(dictionary, key, DictionaryEntry::kBoolean, &DictionaryEntry::boolean, value);
}

ASErr dictionarySetBooleanEntry(AIDictionaryRef dictionary, AIDictKey key, ASBoolean value)
{
    QM_ENTER(AIDictionary, SetBooleanEntry, dictionary, key, value);
    // Any nonzero value becomes true before it is stored: a 5 set here is read back as 1.
    return storeValueEntry(dictionary, key, DictionaryEntry::kBoolean, &DictionaryEntry::boolean, value != 0);
}

ASErr dictionaryGetRealEntry(AIDictionaryRef dictionary, AIDictKey key, ASReal* value)
{
    QM_ENTER(AIDictionary, GetRealEntry, dictionary, key, value);
    return readValueEntry(dictionary, key, DictionaryEntry::kReal, &DictionaryEntry::real, value);
}

ASErr dictionarySetRealEntry(AIDictionaryRef dictionary, AIDictKey key, ASReal value)
{
    QM_ENTER(AIDictionary, SetRealEntry, dictionary, key, value);
    return storeValueEntry(dictionary, key, DictionaryEntry::kReal, &DictionaryEntry::real, value);
}

ASErr dictionarySetBinaryEntry(AIDictionaryRef dictionary, AIDictKey key, const void* data, int32_t size)
{
    QM_ENTER(AIDictionary, SetBinaryEntry, dictionary, key, data, size);
    // A null pointer is accepted only together with a size of 0, which stores an entry without
    // bytes. A negative size is refused before it can be used in pointer arithmetic.
    if (size < 0 || (size > 0 && !data)) return kBadParameterHostErr;
    DictionaryEntry entry{DictionaryEntry::kBinary};
    const auto* bytes = static_cast<const uint8_t*>(data);
    // The bytes are copied into the entry, so the caller's buffer need not outlive the call.
    if (size > 0) entry.data.assign(bytes, bytes + size);
    return storeEntry(dictionary, key, entry);
}

// Hands out a counted reference to the entry whatever its type. The caller gives its count back
// with entryRelease or spends it in a successful conversion.
ASErr dictionaryGet(AIDictionaryRef dictionary, AIDictKey key, AIEntryRef* entry)
{
    QM_ENTER(AIDictionary, Get, dictionary, key, entry);
    DictionaryEntry* found = nullptr;
    if (ASErr error = findEntry(dictionary, key, &found)) return error;
    *entry = handleFromId<AIEntryRef>(artwork().newEntryReference(*found));
    return kNoErr;
}

ASErr dictionarySet(AIDictionaryRef dictionary, AIDictKey key, AIEntryRef entry)
{
    QM_ENTER(AIDictionary, Set, dictionary, key, entry);
    // The entry reference is only read: no count of it is released here, so the caller still has
    // to release its own.
    EntryReference* reference = artwork().findEntryReference(id(entry));
    if (!reference) return kBadHandleErr;
    return storeEntry(dictionary, key, reference->value);
}

ASErr dictionaryMoveArtToEntry(AIDictionaryRef dictionary, AIDictKey key, AIArtHandle art)
{
    QM_ENTER(AIDictionary, MoveArtToEntry, dictionary, key, art);
    // Both handles are checked up front, so that a false from artToEntry can be told from a bad
    // handle and reported as kBadParameterHostErr.
    if (!dictionaryOf(dictionary) || !artwork().findArt(id(art))) return kBadHandleErr;
    return artwork().artToEntry(id(dictionary), id(key), id(art)) ? kNoErr : kBadParameterHostErr;
}

ASErr dictionaryBegin(AIDictionaryRef dictionary, AIDictionaryIterator* iterator)
{
    QM_ENTER(AIDictionary, Begin, dictionary, iterator);
    uint32_t made = artwork().newIteration(id(dictionary));
    // An id of 0 means that no iteration was made, which is taken as an unknown dictionary; the
    // caller's iterator is then not written.
    if (!made) return kBadHandleErr;
    *iterator = handleFromId<AIDictionaryIterator>(made);
    return kNoErr;
}

ASErr dictionaryGetArtEntry(AIDictionaryRef dictionary, AIDictKey key, AIArtHandle* art)
{
    QM_ENTER(AIDictionary, GetArtEntry, dictionary, key, art);
    DictionaryEntry* entry = nullptr;
    // The lookup compares the stored type, so a nested dictionary under this key gives
    // kNoSuchEntryErr, although entryGetType reports the same type for both.
    if (ASErr error = findEntry(dictionary, key, DictionaryEntry::kArt, &entry)) return error;
    *art = handleFromId<AIArtHandle>(entry->art);
    return kNoErr;
}

// Designated initializers must follow the order in which the suite declares its members, and a
// member left out is a null function pointer. A new function therefore has to be entered here, in
// its place, before it can be called through the suite.
const AIDictionarySuite kDictionarySuite = {
    .Key = dictionaryKey,
    .AddRef = dictionaryAddRef,
    .Release = dictionaryRelease,
    .IsKnown = dictionaryIsKnown,
    .DeleteEntry = dictionaryDeleteEntry,
    .GetIntegerEntry = dictionaryGetIntegerEntry,
    .SetIntegerEntry = dictionarySetIntegerEntry,
    .GetBooleanEntry = dictionaryGetBooleanEntry,
    .SetBooleanEntry = dictionarySetBooleanEntry,
    .GetRealEntry = dictionaryGetRealEntry,
    .SetRealEntry = dictionarySetRealEntry,
    .CopyEntryToArt = dictionaryCopyEntryToArt,
    .MoveEntryToArt = dictionaryMoveEntryToArt,
    .GetKeyString = dictionaryGetKeyString,
    .Size = dictionarySize,
    .Get = dictionaryGet,
    .Set = dictionarySet,
    .SetBinaryEntry = dictionarySetBinaryEntry,
    .MoveArtToEntry = dictionaryMoveArtToEntry,
    .Begin = dictionaryBegin,
    .GetArtEntry = dictionaryGetArtEntry,
};

// The entry suite.

ASErr entryAddRef(AIEntryRef entry)
{
    QM_ENTER(AIEntry, AddRef, entry);
    EntryReference* reference = artwork().findEntryReference(id(entry));
    if (!reference) return kBadHandleErr;
    ++reference->references;
    return kNoErr;
}

// Unlike a dictionary's release, this has a single failure code: whenever the model refuses the
// release, the answer is kBadHandleErr.
ASErr entryRelease(AIEntryRef entry)
{
    QM_ENTER(AIEntry, Release, entry);
    return artwork().releaseEntryReference(id(entry)) ? kNoErr : kBadHandleErr;
}

// Leaves the count alone, so a caller can ask for the type first and then pick the conversion that
// fits.
ASErr entryGetType(AIEntryRef entry, AIEntryType* type)
{
    QM_ENTER(AIEntry, GetType, entry, type);
    EntryReference* reference = artwork().findEntryReference(id(entry));
    if (!reference) return kBadHandleErr;
    *type = entryTypeOf(reference->value);
    return kNoErr;
}

// A conversion that succeeds takes over the caller's count.
template <class Read>
ASErr convertEntry(AIEntryRef entry, DictionaryEntry::Type type, Read read)
{
    // All the To functions pass through here: find the reference, compare the type, read the
    // value, and only then release. Any failure returns before the release, so the caller keeps
    // its count and can try another conversion or release the entry itself.
    EntryReference* reference = artwork().findEntryReference(id(entry));
    if (!reference) return kBadHandleErr;
    // A wrong type is kBadParameterHostErr here, whereas the dictionary's typed getters report it
    // as kNoSuchEntryErr.
    if (reference->value.type != type) return kBadParameterHostErr;
    // The read must come before the release, because the value lives inside the reference and may
    // go with its last count.
    if (ASErr error = read(reference->value)) return error;
    // One count is spent per successful conversion, so a caller that still needs the entry
    // afterwards must call entryAddRef beforehand.
    artwork().releaseEntryReference(id(entry));
    return kNoErr;
}

// Cannot report a failure of its own; it returns kNoErr so that the From functions can end with a
// call to it.
ASErr makeEntry(const DictionaryEntry& value, AIEntryRef* entry)
{
    *entry = handleFromId<AIEntryRef>(artwork().newEntryReference(value));
    return kNoErr;
}

// A plain value read out of its field.
template <class Value, class Field>
ASErr convertValue(AIEntryRef entry, DictionaryEntry::Type type, Value* out, Field field)
{
    // Capturing by reference is sound because convertEntry runs the lambda before it returns and
    // does not keep it.
    return convertEntry(entry, type, [&](const DictionaryEntry& value) {
        *out = static_cast<Value>(value.*field);
        return kNoErr;
    });
}

// A plain value written into its field of a new entry.
template <class Value, class Field>
ASErr makeValue(DictionaryEntry::Type type, const Value& in, Field field, AIEntryRef* entry)
{
    // The counterpart of storeValueEntry for an entry that belongs to no dictionary yet;
    // dictionarySet can store it under a key later. Here too the caller must pair the type with
    // its own field.
    DictionaryEntry value{type};
    value.*field = in;
    return makeEntry(value, entry);
}

ASErr entryToInteger(AIEntryRef entry, int32_t* value)
{
    QM_ENTER(AIEntry, ToInteger, entry, value);
    return convertValue(entry, DictionaryEntry::kInteger, value, &DictionaryEntry::integer);
}

ASErr entryToBoolean(AIEntryRef entry, ASBoolean* value)
{
    QM_ENTER(AIEntry, ToBoolean, entry, value);
    return convertValue(entry, DictionaryEntry::kBoolean, value, &DictionaryEntry::boolean);
}

ASErr entryToReal(AIEntryRef entry, float* value)
{
    QM_ENTER(AIEntry, ToReal, entry, value);
    return convertValue(entry, DictionaryEntry::kReal, value, &DictionaryEntry::real);
}

ASErr entryToString(AIEntryRef entry, const char** value)
{
    QM_ENTER(AIEntry, ToString, entry, value);
    // The text goes into lasting storage inside the read, since convertEntry releases the
    // reference that holds stored.text right afterwards.
    return convertEntry(entry, DictionaryEntry::kString, [&](const DictionaryEntry& stored) {
        *value = lastingText(stored.text);
        return kNoErr;
    });
}

ASErr entryToArt(AIEntryRef entry, AIArtHandle* art)
{
    QM_ENTER(AIEntry, ToArt, entry, art);
    return convertEntry(entry, DictionaryEntry::kArt, [&](const DictionaryEntry& stored) {
        // The entry holds only an id, and the art may have been deleted since. The failure is
        // returned from within the read, so the entry's count is not spent.
        if (!artwork().findArt(stored.art)) return kBadHandleErr;
        *art = handleFromId<AIArtHandle>(stored.art);
        return kNoErr;
    });
}

ASErr entryToDict(AIEntryRef entry, AIDictionaryRef* dictionary)
{
    QM_ENTER(AIEntry, ToDict, entry, dictionary);
    // An error from handing out the dictionary passes through convertEntry unchanged and likewise
    // leaves the entry's count with the caller.
    return convertEntry(entry, DictionaryEntry::kDictionary,
                        [&](const DictionaryEntry& stored) { return handOutDictionary(stored.dictionary, dictionary); });
}

ASErr entryToRealPoint(AIEntryRef entry, RealPoint* point)
{
    QM_ENTER(AIEntry, ToRealPoint, entry, point);
    return convertValue(entry, DictionaryEntry::kPoint, point, &DictionaryEntry::point);
}

ASErr entryToRealMatrix(AIEntryRef entry, RealMatrix* matrix)
{
    QM_ENTER(AIEntry, ToRealMatrix, entry, matrix);
    // The whole matrix is copied to the caller in one assignment, so it stays usable after the
    // entry is released.
    return convertValue(entry, DictionaryEntry::kMatrix, matrix, &DictionaryEntry::matrix);
}

ASErr entryToFillStyle(AIEntryRef entry, HostFillStyle* style)
{
    QM_ENTER(AIEntry, ToFillStyle, entry, style);
    return convertValue(entry, DictionaryEntry::kFillStyle, style, &DictionaryEntry::fill);
}

ASErr entryToStrokeStyle(AIEntryRef entry, HostStrokeStyle* style)
{
    QM_ENTER(AIEntry, ToStrokeStyle, entry, style);
    return convertValue(entry, DictionaryEntry::kStrokeStyle, style, &DictionaryEntry::stroke);
}

ASErr entryFromInteger(int32_t value, AIEntryRef* entry)
{
    QM_ENTER(AIEntry, FromInteger, value, entry);
    return makeValue(DictionaryEntry::kInteger, value, &DictionaryEntry::integer, entry);
}

ASErr entryFromBoolean(ASBoolean value, AIEntryRef* entry)
{
    QM_ENTER(AIEntry, FromBoolean, value, entry);
    // Normalised as in dictionarySetBooleanEntry, so entries made by either route hold the same
    // true or false.
    return makeValue(DictionaryEntry::kBoolean, value != 0, &DictionaryEntry::boolean, entry);
}

ASErr entryFromReal(float value, AIEntryRef* entry)
{
    QM_ENTER(AIEntry, FromReal, value, entry);
    return makeValue(DictionaryEntry::kReal, value, &DictionaryEntry::real, entry);
}

ASErr entryFromString(const char* value, AIEntryRef* entry)
{
    QM_ENTER(AIEntry, FromString, value, entry);
    // Building a std::string from a null pointer is undefined, so null is refused first; an empty
    // text is accepted.
    if (!value) return kBadParameterHostErr;
    // The std::string is a copy, so the caller may change or free its text after the call.
    return makeValue(DictionaryEntry::kString, std::string(value), &DictionaryEntry::text, entry);
}

ASErr entryFromDict(AIDictionaryRef dictionary, AIEntryRef* entry)
{
    QM_ENTER(AIEntry, FromDict, dictionary, entry);
    // The entry will hold just the dictionary's id, so the handle is checked now rather than when
    // the entry is converted.
    if (!dictionaryOf(dictionary)) return kBadHandleErr;
    return makeValue(DictionaryEntry::kDictionary, id(dictionary), &DictionaryEntry::dictionary, entry);
}

ASErr entryFromRealPoint(const RealPoint* point, AIEntryRef* entry)
{
    QM_ENTER(AIEntry, FromRealPoint, point, entry);
    // The point comes by address and is dereferenced on the next line; the entry receives a copy
    // of it.
    if (!point) return kBadParameterHostErr;
    return makeValue(DictionaryEntry::kPoint, *point, &DictionaryEntry::point, entry);
}

ASErr entryFromRealMatrix(const RealMatrix* matrix, AIEntryRef* entry)
{
    QM_ENTER(AIEntry, FromRealMatrix, matrix, entry);
    if (!matrix) return kBadParameterHostErr;
    return makeValue(DictionaryEntry::kMatrix, *matrix, &DictionaryEntry::matrix, entry);
}

ASErr entryFromFillStyle(const HostFillStyle* style, AIEntryRef* entry)
{
    QM_ENTER(AIEntry, FromFillStyle, style, entry);
    // As with points and matrices, null is refused before the style is copied whole into the
    // entry.
    if (!style) return kBadParameterHostErr;
    return makeValue(DictionaryEntry::kFillStyle, *style, &DictionaryEntry::fill, entry);
}

ASErr entryFromStrokeStyle(const HostStrokeStyle* style, AIEntryRef* entry)
{
    QM_ENTER(AIEntry, FromStrokeStyle, style, entry);
    if (!style) return kBadParameterHostErr;
    return makeValue(DictionaryEntry::kStrokeStyle, *style, &DictionaryEntry::stroke, entry);
}

// The type from GetType tells which To function fits, except that kDictEntryType may need either
// ToArt or ToDict; trying the wrong one costs no count.
const AIEntrySuite kEntrySuite = {
    .AddRef = entryAddRef,
    .Release = entryRelease,
    .GetType = entryGetType,
    .ToInteger = entryToInteger,
    .ToBoolean = entryToBoolean,
    .ToReal = entryToReal,
    .ToString = entryToString,
    .ToArt = entryToArt,
    .ToDict = entryToDict,
    .ToRealPoint = entryToRealPoint,
    .ToRealMatrix = entryToRealMatrix,
    .ToFillStyle = entryToFillStyle,
    .ToStrokeStyle = entryToStrokeStyle,
    .FromInteger = entryFromInteger,
    .FromBoolean = entryFromBoolean,
    .FromReal = entryFromReal,
    .FromString = entryFromString,
    .FromDict = entryFromDict,
    .FromRealPoint = entryFromRealPoint,
    .FromRealMatrix = entryFromRealMatrix,
    .FromFillStyle = entryFromFillStyle,
    .FromStrokeStyle = entryFromStrokeStyle,
};

// The dictionary iterator suite.

ASErr iteratorAddRef(AIDictionaryIterator iterator)
{
    QM_ENTER(AIDictionaryIterator, AddRef, iterator);
    DictionaryIteration* iteration = artwork().findIteration(id(iterator));
    if (!iteration) return kBadHandleErr;
    ++iteration->references;
    return kNoErr;
}

// The iteration has its own count, separate from that of the dictionary it was begun on.
ASErr iteratorRelease(AIDictionaryIterator iterator)
{
    QM_ENTER(AIDictionaryIterator, Release, iterator);
    return artwork().releaseIteration(id(iterator)) ? kNoErr : kBadHandleErr;
}

// An unknown iterator counts as being at its end, so a loop that runs until AtEnd stops instead of
// going on with a bad handle.
ASBoolean iteratorAtEnd(AIDictionaryIterator iterator)
{
    QM_ENTER_VALUE(AIDictionaryIterator, AtEnd, false, iterator);
    DictionaryIteration* iteration = artwork().findIteration(id(iterator));
    // With three keys, positions 0 to 2 each have a key and position 3 is the end; an empty
    // dictionary is at its end from the start.
    return !iteration || iteration->position >= iteration->keys.size();
}

ASErr iteratorNext(AIDictionaryIterator iterator)
{
    QM_ENTER(AIDictionaryIterator, Next, iterator);
    DictionaryIteration* iteration = artwork().findIteration(id(iterator));
    if (!iteration) return kBadHandleErr;
    // The position stops at the number of keys. Calling Next at the end changes nothing and still
    // returns kNoErr, so a loop must ask AtEnd to know when to finish.
    if (iteration->position < iteration->keys.size()) ++iteration->position;
    return kNoErr;
}

AIDictKey iteratorGetKey(AIDictionaryIterator iterator)
{
    QM_ENTER_VALUE(AIDictionaryIterator, GetKey, nullptr, iterator);
    DictionaryIteration* iteration = artwork().findIteration(id(iterator));
    // Null stands both for an unknown iterator and for the end. The bound is tested before the
    // index is used, so reading past the last key is impossible.
    if (!iteration || iteration->position >= iteration->keys.size()) return nullptr;
    // The key is taken from the iteration's own list without looking at the dictionary; its value
    // has to be fetched separately, through the dictionary suite.
    return handleFromId<AIDictKey>(iteration->keys[iteration->position]);
}

const AIDictionaryIteratorSuite kDictionaryIteratorSuite = {
    .AddRef = iteratorAddRef,
    .Release = iteratorRelease,
    .AtEnd = iteratorAtEnd,
    .Next = iteratorNext,
    .GetKey = iteratorGetKey,
};

}  // namespace

// Registers each table under its suite's name and version. The host is given addresses, which stay
// valid because the tables are constants at namespace scope and last until the program ends.
void grantDictionarySuites(Host& host)
{
    host.grantSuite(kAIDictionarySuite, kAIDictionarySuiteVersion, &kDictionarySuite);
    host.grantSuite(kAIEntrySuite, kAIEntrySuiteVersion, &kEntrySuite);
    host.grantSuite(kAIDictionaryIteratorSuite, kAIDictionaryIteratorSuiteVersion, &kDictionaryIteratorSuite);
}

}  // namespace qmhost
