// Dictionary entries of the stand-in host: art taken into entries, entries stored and deleted, and
// the entries and iterators handed out to the plug-in with their counts.
#include "host/ArtworkModel.h"
#include "host/HostHandles.h"
#include "host/SuiteSupport.h"

namespace qmhost {

namespace {

// Art entries need care of their own: the art they hold must be disposed of when the entry goes,
// not just overwritten.
bool holdsArt(const DictionaryEntry& entry) { return entry.type == DictionaryEntry::kArt; }

}  // namespace

// Moves art out of its place into the entry. All refusals come before the first change, so a false
// result leaves art and dictionary as they were. A layer's art is refused.
bool ArtworkModel::artToEntry(uint32_t dictionary, uint32_t key, uint32_t art)
{
    SuiteLock lock(Host::instance().mutex());
    Dictionary* holder = findDictionary(dictionary);
    Art* target = findArt(art);
    if (!holder || !target || target->layer) return false;
    // Art cannot live in its own dictionary or in one of the art inside it.
    std::vector<uint32_t> pending = {art};
    // Walks the art and its descendants without recursion. If art 5 has a child 7 whose dictionary
    // is 9, storing 5 in dictionary 9 is refused when 7 is reached.
    while (!pending.empty()) {
        const Art& inside = art_[pending.back()];
        pending.pop_back();
        if (inside.dictionary == dictionary) return false;
        pending.insert(pending.end(), inside.children.begin(), inside.children.end());
    }
    detach(art);
    selectTree(art, false);
    // Looked up after the detach, so that it sees the entries as the detach left them.
    auto previous = holder->entries.find(key);
    if (previous != holder->entries.end() && holdsArt(previous->second)) dispose(previous->second.art);
    DictionaryEntry entry{DictionaryEntry::kArt};
    entry.art = art;
    // The dictionary is looked up afresh, because disposing of the previous art may have changed
    // the model since the first lookup.
    findDictionary(dictionary)->entries[key] = entry;
    // The link back from the art to its holder must match the entry just stored.
    art_[art].heldBy = dictionary;
    return true;
}

// If disposing of held art fails, the entry is erased directly, so it is gone either way.
bool ArtworkModel::deleteEntry(uint32_t dictionary, uint32_t key)
{
    SuiteLock lock(Host::instance().mutex());
    Dictionary* holder = findDictionary(dictionary);
    auto entry = holder ? holder->entries.find(key) : std::map<uint32_t, DictionaryEntry>::iterator();
    // Without a dictionary the iterator belongs to no map and must not be compared, hence the
    // order of the tests.
    if (!holder || entry == holder->entries.end()) return false;
    // Disposing of held art removes its entry on the way.
    if (!holdsArt(entry->second) || !dispose(entry->second.art)) holder->entries.erase(key);
    return true;
}

// Art is refused because it has to pass artToEntry's checks and get its link to the holder.
bool ArtworkModel::setEntry(uint32_t dictionary, uint32_t key, const DictionaryEntry& value)
{
    SuiteLock lock(Host::instance().mutex());
    if (holdsArt(value) || !findDictionary(dictionary)) return false;
    // Disposes of art the old entry held; a missing entry is no error. This locks again under the
    // lock already held, so the mutex must allow that.
    deleteEntry(dictionary, key);
    findDictionary(dictionary)->entries[key] = value;
    return true;
}

// Holds a copy of the value, so later changes to the dictionary do not show in it.
uint32_t ArtworkModel::newEntryReference(const DictionaryEntry& value)
{
    SuiteLock lock(Host::instance().mutex());
    uint32_t id = newHandleId();
    entryReferences_[id].value = value;
    return id;
}

// Takes no lock, and the pointer holds until the last reference is released.
EntryReference* ArtworkModel::findEntryReference(uint32_t entry)
{
    auto found = entryReferences_.find(entry);
    return found == entryReferences_.end() ? nullptr : &found->second;
}

bool ArtworkModel::releaseEntryReference(uint32_t entry)
{
    SuiteLock lock(Host::instance().mutex());
    auto found = entryReferences_.find(entry);
    if (found == entryReferences_.end()) return false;
    // With a count of 2, the first release leaves 1 and the second erases the entry.
    if (--found->second.references == 0) entryReferences_.erase(found);
    return true;
}

uint32_t ArtworkModel::newIteration(uint32_t dictionary)
{
    SuiteLock lock(Host::instance().mutex());
    Dictionary* source = findDictionary(dictionary);
    if (!source) return 0;
    uint32_t id = newHandleId();
    DictionaryIteration& iteration = iterations_[id];
    // The keys are copied in ascending order. Entries added later are not visited, and a key
    // deleted meanwhile stays in the list.
    for (const auto& entry : source->entries) iteration.keys.push_back(entry.first);
    return id;
}

DictionaryIteration* ArtworkModel::findIteration(uint32_t iterator)
{
    auto found = iterations_.find(iterator);
    return found == iterations_.end() ? nullptr : &found->second;
}

bool ArtworkModel::releaseIteration(uint32_t iterator)
{
    SuiteLock lock(Host::instance().mutex());
    auto found = iterations_.find(iterator);
    if (found == iterations_.end()) return false;
    if (--found->second.references == 0) iterations_.erase(found);
    return true;
}

}  // namespace qmhost
