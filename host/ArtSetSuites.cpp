/*
 * Keeps the host's art sets as lists of art ids under the set's handle id, in one map shared by
 * the suite functions and the test accessors. A set must be made before it can be filled. The
 * filling calls add to what is there and skip art already present, so several queries can be
 * gathered in one set. Members are then read by index, and a set lives until it is disposed of.
 */
#include "host/ArtSetSuites.h"

#include <algorithm>
#include <map>

#include "host/DocumentSuites.h"
#include "host/SuiteGrants.h"
#include "host/SuiteSupport.h"
#include "sdk/AIArtSet.h"

namespace qmhost {

namespace {

std::map<uint32_t, std::vector<uint32_t>>& artSets()
{
    static std::map<uint32_t, std::vector<uint32_t>> sets;
    return sets;
}

// Null for a set that is not live, which the callers turn into kBadHandleErr. The pointer is good
// until that set is disposed of; adding other sets does not move it.
std::vector<uint32_t>* findSet(AIArtSet artSet)
{
    auto found = artSets().find(id(artSet));
    return found == artSets().end() ? nullptr : &found->second;
}

// A set holds each art once, in the order it was first added.
void addMissing(std::vector<uint32_t>* members, const std::vector<uint32_t>& art)
{
    for (uint32_t added : art)
        if (std::find(members->begin(), members->end(), added) == members->end()) members->push_back(added);
}

ASErr artSetNew(AIArtSet* artSet)
{
    QM_ENTER(AIArtSet, NewArtSet, artSet);
    *artSet = handleFromId<AIArtSet>(newArtSet({}));
    return kNoErr;
}

// Takes the address of the handle so that it can be cleared, which keeps the caller from using it
// again. When the set is not live the handle is left as it was.
ASErr artSetDispose(AIArtSet* artSet)
{
    QM_ENTER(AIArtSet, DisposeArtSet, artSet);
    if (!artSets().erase(id(*artSet))) return kBadHandleErr;
    *artSet = nullptr;
    return kNoErr;
}

ASErr artSetCount(AIArtSet artSet, int32_t* count)
{
    QM_ENTER(AIArtSet, CountArtSet, artSet, count);
    std::vector<uint32_t>* members = findSet(artSet);
    if (!members) return kBadHandleErr;
    *count = static_cast<int32_t>(members->size());
    return kNoErr;
}

ASErr artSetIndex(AIArtSet artSet, int32_t index, AIArtHandle* art)
{
    QM_ENTER(AIArtSet, IndexArtSet, artSet, index, art);
    std::vector<uint32_t>* members = findSet(artSet);
    if (!members) return kBadHandleErr;
    // Indexes start at zero and follow the order of adding. Removing a member moves the later ones
    // down by one.
    if (index < 0 || static_cast<size_t>(index) >= members->size()) return kBadParameterHostErr;
    *art = handleFromId<AIArtHandle>((*members)[index]);
    return kNoErr;
}

ASErr artSetAdd(AIArtSet artSet, AIArtHandle art)
{
    QM_ENTER(AIArtSet, AddArtToArtSet, artSet, art);
    std::vector<uint32_t>* members = findSet(artSet);
    if (!members) return kBadHandleErr;
    if (!artwork().findArt(id(art))) return kBadHandleErr;
    // Adding art a second time succeeds and changes nothing.
    if (std::find(members->begin(), members->end(), id(art)) == members->end()) members->push_back(id(art));
    return kNoErr;
}

// Does not ask whether the art still exists, so disposed art can be taken out as well. Art that is
// not a member is no error.
ASErr artSetRemove(AIArtSet artSet, AIArtHandle art)
{
    QM_ENTER(AIArtSet, RemoveArtFromArtSet, artSet, art);
    std::vector<uint32_t>* members = findSet(artSet);
    if (!members) return kBadHandleErr;
    members->erase(std::remove(members->begin(), members->end(), id(art)), members->end());
    return kNoErr;
}

// Adds the selection to the members already there; it does not replace them.
ASErr artSetSelected(AIArtSet artSet)
{
    QM_ENTER(AIArtSet, SelectedArtSet, artSet);
    std::vector<uint32_t>* members = findSet(artSet);
    if (!members) return kBadHandleErr;
    addMissing(members, artwork().selectedArt());
    return kNoErr;
}

ASErr artSetLayer(AILayerHandle layer, AIArtSet artSet)
{
    QM_ENTER(AIArtSet, LayerArtSet, layer, artSet);
    std::vector<uint32_t>* members = findSet(artSet);
    if (!members || !artwork().findLayer(id(layer))) return kBadHandleErr;
    addMissing(members, artwork().artOfLayer(id(layer)));
    return kNoErr;
}

// The specs and their count go to matchingArt unchanged, and its result is merged in. The set is
// checked first, so a dead set is reported even when no document is open.
ASErr artSetMatching(const ArtMatchSpec* specs, int16_t count, AIArtSet artSet)
{
    QM_ENTER(AIArtSet, MatchingArtSet, specs, count, artSet);
    std::vector<uint32_t>* members = findSet(artSet);
    if (!members) return kBadHandleErr;
    if (!artwork().currentDocument()) return kNoDocumentErr;
    addMissing(members, matchingArt(specs, count));
    return kNoErr;
}

const AIArtSetSuite kArtSetSuite = {
    .NewArtSet = artSetNew,
    .DisposeArtSet = artSetDispose,
    .CountArtSet = artSetCount,
    .IndexArtSet = artSetIndex,
    .AddArtToArtSet = artSetAdd,
    .RemoveArtFromArtSet = artSetRemove,
    .SelectedArtSet = artSetSelected,
    .LayerArtSet = artSetLayer,
    .MatchingArtSet = artSetMatching,
};

}  // namespace

// Gives a copy, so the list stays usable after the set changes or goes.
std::vector<uint32_t> artSetMembers(uint32_t artSet)
{
    SuiteLock lock(Host::instance().mutex());
    auto found = artSets().find(artSet);
    return found == artSets().end() ? std::vector<uint32_t>() : found->second;
}

int liveArtSets()
{
    SuiteLock lock(Host::instance().mutex());
    return static_cast<int>(artSets().size());
}

// Stores the members exactly as given, without removing duplicates, so the caller answers for a
// list that holds each art once.
uint32_t newArtSet(const std::vector<uint32_t>& members)
{
    SuiteLock lock(Host::instance().mutex());
    uint32_t set = newHandleId();
    artSets()[set] = members;
    return set;
}

void grantArtSetSuites(Host& host) { host.grantSuite(kAIArtSetSuite, kAIArtSetSuiteVersion, &kArtSetSuite); }

}  // namespace qmhost
