// The dictionary suite: counted dictionaries of art and documents, and their entries.
#include "host/ArtworkModel.h"
#include "host/ArtworkSuites.h"
#include "host/HostErrors.h"
#include "host/SuiteGrants.h"
#include "host/SuiteSupport.h"
#include "sdk/ADMSuites.h"
#include "sdk/AISuites.h"
#include "sdk/ATESuites.h"

namespace qmhost {

namespace {

// Dictionaries.

Dictionary* dictionaryOf(AIDictionaryRef dictionary) { return artwork().findDictionary(id(dictionary)); }

AIDictKey dictionaryKey(const char* keyString)
{
    Host::instance().enter(kAIDictionarySuite, "Key");
    return Host::instance().dictionaryKey(keyString);
}

ASErr dictionaryAddRef(AIDictionaryRef dictionary)
{
    QM_ENTER(kAIDictionarySuite, "AddRef");
    Dictionary* target = dictionaryOf(dictionary);
    if (!target) return kBadHandleErr;
    ++target->references;
    return kNoErr;
}

ASErr dictionaryRelease(AIDictionaryRef dictionary)
{
    QM_ENTER(kAIDictionarySuite, "Release");
    if (!dictionaryOf(dictionary)) return kBadHandleErr;
    return artwork().releaseDictionary(id(dictionary)) ? kNoErr : kNotCountedErr;
}

ASBoolean dictionaryIsKnown(AIDictionaryRef dictionary, AIDictKey key)
{
    QM_ENTER_UNCHECKED(kAIDictionarySuite, "IsKnown");
    Dictionary* target = dictionaryOf(dictionary);
    return target && target->entries.count(id(key)) ? 1 : 0;
}

ASErr dictionaryDeleteEntry(AIDictionaryRef dictionary, AIDictKey key)
{
    QM_ENTER(kAIDictionarySuite, "DeleteEntry");
    Dictionary* target = dictionaryOf(dictionary);
    if (!target) return kBadHandleErr;
    return target->entries.erase(id(key)) ? kNoErr : kNoSuchEntryErr;
}

ASErr findEntry(AIDictionaryRef dictionary, AIDictKey key, DictionaryEntry::Type type, DictionaryEntry** entry)
{
    Dictionary* target = dictionaryOf(dictionary);
    if (!target) return kBadHandleErr;
    auto found = target->entries.find(id(key));
    if (found == target->entries.end() || found->second.type != type) return kNoSuchEntryErr;
    *entry = &found->second;
    return kNoErr;
}

ASErr dictionaryGetIntegerEntry(AIDictionaryRef dictionary, AIDictKey key, int32_t* value)
{
    QM_ENTER(kAIDictionarySuite, "GetIntegerEntry");
    DictionaryEntry* entry = nullptr;
    if (ASErr error = findEntry(dictionary, key, DictionaryEntry::kInteger, &entry)) return error;
    *value = entry->integer;
    return kNoErr;
}

ASErr dictionarySetIntegerEntry(AIDictionaryRef dictionary, AIDictKey key, int32_t value)
{
    QM_ENTER(kAIDictionarySuite, "SetIntegerEntry");
    Dictionary* target = dictionaryOf(dictionary);
    if (!target) return kBadHandleErr;
    DictionaryEntry entry{DictionaryEntry::kInteger};
    entry.integer = value;
    target->entries[id(key)] = entry;
    return kNoErr;
}

ASErr dictionaryGetBooleanEntry(AIDictionaryRef dictionary, AIDictKey key, ASBoolean* value)
{
    QM_ENTER(kAIDictionarySuite, "GetBooleanEntry");
    DictionaryEntry* entry = nullptr;
    if (ASErr error = findEntry(dictionary, key, DictionaryEntry::kBoolean, &entry)) return error;
    *value = entry->boolean;
    return kNoErr;
}

ASErr dictionarySetBooleanEntry(AIDictionaryRef dictionary, AIDictKey key, ASBoolean value)
{
    QM_ENTER(kAIDictionarySuite, "SetBooleanEntry");
    Dictionary* target = dictionaryOf(dictionary);
    if (!target) return kBadHandleErr;
    DictionaryEntry entry{DictionaryEntry::kBoolean};
    entry.boolean = value != 0;
    target->entries[id(key)] = entry;
    return kNoErr;
}

const AIDictionarySuite kDictionarySuite = {
    dictionaryKey,           dictionaryAddRef,          dictionaryRelease,
    dictionaryIsKnown,       dictionaryDeleteEntry,     dictionaryGetIntegerEntry,
    dictionarySetIntegerEntry, dictionaryGetBooleanEntry, dictionarySetBooleanEntry, dictionaryCopyEntryToArt,
    dictionaryMoveEntryToArt};

}  // namespace

void grantDictionarySuites(Host& host)
{
    host.grantSuite(kAIDictionarySuite, kAIDictionarySuiteVersion, &kDictionarySuite);
}

}  // namespace qmhost
