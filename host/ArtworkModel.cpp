#include "host/ArtworkModel.h"

#include <algorithm>

#include "host/HostHandles.h"
#include "host/SuiteSupport.h"

namespace qmhost {

ArtworkModel& artwork()
{
    static ArtworkModel model;
    return model;
}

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
    if (current_ == document) current_ = documentOrder_.empty() ? 0 : documentOrder_.back();
}

bool ArtworkModel::activate(uint32_t document)
{
    if (!findDocument(document)) return false;
    current_ = document;
    ++activations_;
    return true;
}

Document* ArtworkModel::findDocument(uint32_t document)
{
    auto found = documents_.find(document);
    return found == documents_.end() ? nullptr : &found->second;
}

uint32_t ArtworkModel::newTextFrame(uint32_t parent, int16_t kind)
{
    uint32_t frame = newArt(parent, 12);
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
    for (const auto& entry : art_)
        if (entry.second.document == current_ && (entry.second.attributes & 0x1)) selected.push_back(entry.first);
    return selected;
}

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
    if (--found->second.references == 0 && !found->second.owned) eraseDictionary(dictionary);
    return true;
}

void ArtworkModel::recordReflowChange(uint32_t document, int change)
{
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

uint32_t ArtworkModel::newTextFrameReference(uint32_t art)
{
    uint32_t id = newHandleId();
    textFrameReferences_[id] = {art, 1};
    return id;
}

uint32_t ArtworkModel::newTextRange(uint32_t frameArt)
{
    uint32_t id = newHandleId();
    textRanges_[id] = {frameArt, 1};
    return id;
}

TextReference* ArtworkModel::findTextFrameReference(uint32_t reference)
{
    auto found = textFrameReferences_.find(reference);
    return found == textFrameReferences_.end() ? nullptr : &found->second;
}

TextReference* ArtworkModel::findTextRange(uint32_t range)
{
    auto found = textRanges_.find(range);
    return found == textRanges_.end() ? nullptr : &found->second;
}

int ArtworkModel::outstandingTextReferences() const
{
    int total = 0;
    for (const auto& entry : textFrameReferences_) total += entry.second.references;
    for (const auto& entry : textRanges_) total += entry.second.references;
    return total;
}

AIArtHandle** ArtworkModel::newArtBlock(const std::vector<uint32_t>& art)
{
    auto block = std::make_unique<ArtBlock>();
    for (uint32_t id : art) block->handles.push_back(handleFromId<AIArtHandle>(id));
    block->data = block->handles.data();
    AIArtHandle** address = &block->data;
    blocks_[address] = std::move(block);
    return address;
}

bool ArtworkModel::disposeBlock(void* block) { return blocks_.erase(block) > 0; }

uint32_t ArtworkModel::newMenuGroup(const std::string& name)
{
    uint32_t id = newHandleId();
    menuGroups_[id] = {name};
    return id;
}

uint32_t ArtworkModel::newMenuItem(uint32_t group, const std::string& name)
{
    uint32_t id = newHandleId();
    menuItems_[id] = {group, name};
    return id;
}

const std::string* ArtworkModel::menuItemName(uint32_t item) const
{
    auto found = menuItems_.find(item);
    return found == menuItems_.end() ? nullptr : &found->second.name;
}

uint32_t ArtworkModel::menuItemGroup(uint32_t item) const
{
    auto found = menuItems_.find(item);
    return found == menuItems_.end() ? 0 : found->second.group;
}

const std::string* ArtworkModel::menuGroupName(uint32_t group) const
{
    auto found = menuGroups_.find(group);
    return found == menuGroups_.end() ? nullptr : &found->second.name;
}

void ArtworkModel::removeMenuGroup(uint32_t group) { menuGroups_.erase(group); }

uint32_t ArtworkModel::newDialogObject(DialogObjectKind kind)
{
    uint32_t id = newHandleId();
    dialogObjects_[id] = {kind, nullptr};
    return id;
}

bool ArtworkModel::isDialogObject(uint32_t object, DialogObjectKind kind) const
{
    auto found = dialogObjects_.find(object);
    return found != dialogObjects_.end() && found->second.kind == kind;
}

void* ArtworkModel::userData(uint32_t object) const
{
    auto found = dialogObjects_.find(object);
    return found == dialogObjects_.end() ? nullptr : found->second.userData;
}

void ArtworkModel::setUserData(uint32_t object, void* data)
{
    auto found = dialogObjects_.find(object);
    if (found != dialogObjects_.end()) found->second.userData = data;
}

}  // namespace qmhost
