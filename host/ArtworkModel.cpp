/*
 * Keeps documents, art, layers and dictionaries in maps keyed by handle id, so they refer to one
 * another by number and a lookup of a missing id gives a null pointer or 0. Dictionaries are made
 * when art or a document is first asked for one, and they go away through counting. Blocks of art
 * handles stay owned by the model until they are disposed of. The transform and expand lists are
 * rebuilt from the host's recorded calls on each request.
 */
#include "host/ArtworkModel.h"

#include <algorithm>

#include "host/HostHandles.h"
#include "host/SuiteSupport.h"
#include "sdk/AIExpand.h"
#include "sdk/AITransformArt.h"

namespace qmhost {

ArtworkModel& artwork()
{
    static ArtworkModel model;
    return model;
}

// The new document becomes current at once, but this does not add to the activation count; only
// activate does.
uint32_t ArtworkModel::newDocument(const std::string& name)
{
    uint32_t id = newHandleId();
    documents_[id].name = name;
    documentOrder_.push_back(id);
    current_ = id;
    return id;
}

void ArtworkModel::closeDocument(uint32_t document)
{
    documents_.erase(document);
    documentOrder_.erase(std::remove(documentOrder_.begin(), documentOrder_.end(), document), documentOrder_.end());
    // Falls back to the newest document still open, not the one active before, since activate
    // never reorders the list. With 1, 2 and 3 open and 3 current, closing 3 makes 2 current;
    // closing 1 instead leaves 3 current.
    if (current_ == document) current_ = documentOrder_.empty() ? 0 : documentOrder_.back();
}

bool ArtworkModel::activate(uint32_t document)
{
    if (!findDocument(document)) return false;
    current_ = document;
    ++activations_;
    return true;
}

// The pointer stays good while other documents are added or closed, because map nodes do not move;
// it dies with its own document.
Document* ArtworkModel::findDocument(uint32_t document)
{
    auto found = documents_.find(document);
    return found == documents_.end() ? nullptr : &found->second;
}

uint32_t ArtworkModel::newTextFrame(uint32_t parent, int16_t kind)
{
    uint32_t frame = newArt(parent, 12);
    // newArt gives 0 when it makes nothing; without the check, indexing the map would create a
    // stray entry under id 0.
    if (frame) art_[frame].textFrameKind = kind;
    return frame;
}

Art* ArtworkModel::findArt(uint32_t art)
{
    auto found = art_.find(art);
    return found == art_.end() ? nullptr : &found->second;
}

Layer* ArtworkModel::findLayer(uint32_t layer)
{
    auto found = layers_.find(layer);
    return found == layers_.end() ? nullptr : &found->second;
}

std::vector<uint32_t> ArtworkModel::selectedArt() const
{
    std::vector<uint32_t> selected;
    // The map runs by id, so the result is in id order, not painting order.
    for (const auto& entry : art_)
        if (entry.second.document == current_ && (entry.second.attributes & 0x1)) selected.push_back(entry.first);
    return selected;
}

// Starts with no counts, so a release before one is added returns false and removes nothing.
uint32_t ArtworkModel::newDictionary(bool owned)
{
    SuiteLock lock(Host::instance().mutex());
    uint32_t id = newHandleId();
    dictionaries_[id].owned = owned;
    return id;
}

bool ArtworkModel::releaseDictionary(uint32_t dictionary)
{
    SuiteLock lock(Host::instance().mutex());
    auto found = dictionaries_.find(dictionary);
    if (found == dictionaries_.end() || found->second.references == 0) return false;
    // An unowned dictionary at one count is erased here; an owned one stays at zero and the next
    // release fails. The iterator may be dead after the erase, so nothing reads it afterwards.
    if (--found->second.references == 0 && !found->second.owned) eraseDictionary(dictionary);
    return true;
}

void ArtworkModel::recordReflowChange(uint32_t document, int change)
{
    // A change for an unknown document is dropped from both the tally and the log, keeping the two
    // in step.
    if (Document* target = findDocument(document)) {
        target->reflowSuspensions += change;
        reflowChanges_.push_back({document, change});
    }
}

Dictionary* ArtworkModel::findDictionary(uint32_t dictionary)
{
    auto found = dictionaries_.find(dictionary);
    return found == dictionaries_.end() ? nullptr : &found->second;
}

uint32_t ArtworkModel::dictionaryOfArt(uint32_t art)
{
    Art* owner = findArt(art);
    if (!owner || !owner->hasDictionary) return 0;
    // Adding to the dictionary map leaves the art map alone, so owner is still valid here. No
    // count is taken for the caller.
    if (!owner->dictionary) owner->dictionary = newDictionary();
    return owner->dictionary;
}

uint32_t ArtworkModel::dictionaryOfDocument(uint32_t document)
{
    Document* owner = findDocument(document);
    if (!owner) return 0;
    if (!owner->dictionary) owner->dictionary = newDictionary();
    return owner->dictionary;
}

// Gives -1 for a dictionary that is gone, distinct from 0 for one that exists with no counts out.
int ArtworkModel::dictionaryReferences(uint32_t dictionary) const
{
    auto found = dictionaries_.find(dictionary);
    return found == dictionaries_.end() ? -1 : found->second.references;
}

int ArtworkModel::outstandingDictionaryReferences() const
{
    int total = 0;
    for (const auto& entry : dictionaries_) total += entry.second.references;
    return total;
}

AIArtHandle** ArtworkModel::newArtBlock(const std::vector<uint32_t>& art)
{
    auto block = std::make_unique<ArtBlock>();
    for (uint32_t id : art) block->handles.push_back(handleFromId<AIArtHandle>(id));
    // Taken only after the last push_back, since growth would move the array.
    block->data = block->handles.data();
    // The address lies inside the heap block, so moving the unique_ptr into the map does not
    // change it. It is also the key disposeBlock needs: pass this pointer, not the array it points
    // to.
    AIArtHandle** address = &block->data;
    blocks_[address] = std::move(block);
    return address;
}

bool ArtworkModel::disposeBlock(void* block) { return blocks_.erase(block) > 0; }

std::vector<TransformCall> ArtworkModel::transformCalls() const
{
    std::vector<TransformCall> found;
    for (const CallRecord& call : Host::instance().calls(kAITransformArtSuite, "TransformArt")) {
        if (call.injected || call.arguments.size() != 4) continue;
        std::vector<double> matrix = argumentValues(call.arguments[1]);
        // The matrix is built from exactly six values, so a call recorded with any other number is
        // left out.
        if (matrix.size() != 6) continue;
        found.push_back({static_cast<uint32_t>(argumentNumber(call.arguments[0])),
                         RealMatrix{static_cast<float>(matrix[0]), static_cast<float>(matrix[1]),
                                    static_cast<float>(matrix[2]), static_cast<float>(matrix[3]),
                                    static_cast<float>(matrix[4]), static_cast<float>(matrix[5])},
                         static_cast<float>(argumentReal(call.arguments[2])),
                         static_cast<int32_t>(argumentNumber(call.arguments[3]))});
    }
    return found;
}

std::vector<ExpandCall> ArtworkModel::expandCalls() const
{
    std::vector<ExpandCall> found;
    for (const CallRecord& call : Host::instance().calls(kAIExpandSuite, "Expand")) {
        if (call.injected || call.arguments.size() != 3) continue;
        found.push_back({static_cast<uint32_t>(argumentNumber(call.arguments[0])),
                         static_cast<int32_t>(argumentNumber(call.arguments[1])),
                         static_cast<int32_t>(argumentNumber(call.arguments[2]))});
    }
    return found;
}

}  // namespace qmhost
