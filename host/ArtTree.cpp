// The art tree of the stand-in host: layers, placing, copying and disposing of art, the stacking
// order, the selection and the insertion point.
#include <algorithm>
#include <string>

#include "host/ArtworkModel.h"
#include "host/HostHandles.h"
#include "host/PathStyleModel.h"
#include "host/RasterPainting.h"
#include "host/SuiteSupport.h"
#include "sdk/AIExpand.h"

namespace qmhost {

namespace {

// Art that holds other art.
bool isContainer(const Art& art) { return art.type == kGroupArt || art.type == kCompoundPathArt; }

// Of a document's layers or of art's children.
template <class List>
size_t indexOf(const List& list, uint32_t id)
{
    // Gives the size of the list when the id is not in it.
    return static_cast<size_t>(std::find(list.begin(), list.end(), id) - list.begin());
}

template <class List>
void removeValue(List& list, uint32_t id)
{
    // A missing id leaves the list unchanged.
    list.erase(std::remove(list.begin(), list.end(), id), list.end());
}

// Only placeNewArt asks this; the other ways of making art take the type as given.
bool isKnownArtType(int16_t type)
{
    for (int16_t known : {kGroupArt, kPathArt, kCompoundPathArt, kPlacedArt, kRasterArt, kPluginArt, kTextFrameArt,
                          kSymbolArt})
        if (type == known) return true;
    return false;
}

// The name artName falls back on for art that has neither a name of its own nor a layer title.
std::u16string defaultName(int16_t type)
{
    switch (type) {
    case kGroupArt:
        return u"<Group>";
    case kPathArt:
        return u"<Path>";
    case kCompoundPathArt:
        return u"<Compound Path>";
    case kPlacedArt:
        return u"<Placed>";
    case kRasterArt:
        return u"<Raster>";
    case kPluginArt:
        return u"<Plug-in>";
    case kTextFrameArt:
        return u"<Text>";
    case kSymbolArt:
        return u"<Symbol>";
    default:
        return u"<Art>";
    }
}

// Layer titles are narrow texts; each byte becomes one unit, which keeps ASCII titles as they are.
std::u16string widen(const std::string& text) { return std::u16string(text.begin(), text.end()); }

// Each kind needs its own flag: a symbol instance is not expandable when only kExpandText is set.
// Other types are not expandable under any flag.
bool expandable(const Art& art, int32_t flags)
{
    return (art.type == kPluginArt && (flags & kExpandPluginArt)) || (art.type == kTextFrameArt && (flags & kExpandText)) ||
           (art.type == kSymbolArt && (flags & kExpandSymbolInstances));
}

}  // namespace

// Layers.

uint32_t ArtworkModel::newLayer(uint32_t document, const std::string& title, uint32_t parentLayer)
{
    SuiteLock lock(Host::instance().mutex());
    Document* owner = findDocument(document);
    Layer* parent = findLayer(parentLayer);
    // A parent of 0 asks for a top-level layer. Any other parent must be a live layer of the same
    // document.
    if (!owner || (parentLayer && (!parent || parent->document != document))) return 0;
    uint32_t layer = newHandleId();
    uint32_t group = newHandleId();
    // A layer is a record and a group art that point at each other. The group holds the layer's
    // art; the record holds the title and the parent.
    layers_[layer] = {document, group, title, parentLayer};
    Art& groupArt = art_[group];
    groupArt.document = document;
    groupArt.type = kGroupArt;
    groupArt.layer = layer;
    if (parent)
        attach(group, Place{parent->groupArt, 0});
    else
        owner->layers.insert(owner->layers.begin(), layer);
    return layer;
}

uint32_t ArtworkModel::insertLayer(uint32_t prep, PaintOrder order)
{
    SuiteLock lock(Host::instance().mutex());
    Document* document = findDocument(current_);
    Layer* reference = findLayer(prep);
    if (!document) return 0;
    // AboveAll needs no reference layer; the other orders need one in the current document.
    if (order != PaintOrder::AboveAll && (!reference || reference->document != current_)) return 0;
    uint32_t parentLayer = 0;
    if (order == PaintOrder::InsideOnTop || order == PaintOrder::InsideOnBottom)
        parentLayer = prep;
    else if (order == PaintOrder::Above || order == PaintOrder::Below)
        parentLayer = reference->parentLayer;
    else if (order != PaintOrder::AboveAll)
        return 0;
    // The number counts the layers of all documents: with two layers in the model the new one is
    // "Layer 3". newLayer puts it on top of its siblings.
    uint32_t layer = newLayer(current_, "Layer " + std::to_string(layers_.size() + 1), parentLayer);
    if (order == PaintOrder::AboveAll || order == PaintOrder::InsideOnTop) return layer;
    // The new layer is on top of its siblings; it moves to its place among them.
    LayerSlot slot = layerSlot(layer);
    // Among the children of a parent layer the entry is the layer's group art and not its layer
    // id, so it has to come from layerSlot.
    const uint32_t prepEntry = layerSlot(prep).entry;
    slot.onSiblings([&](auto& siblings) {
        // The new entry is taken out before the reference is looked up, as it would shift the
        // index. For [new, A, B] and Below A, the list becomes [A, B], the index 0 + 1, and the
        // result [A, new, B].
        removeValue(siblings, slot.entry);
        size_t index = siblings.size();
        if (order != PaintOrder::InsideOnBottom) {
            index = indexOf(siblings, prepEntry);
            if (order == PaintOrder::Below) ++index;
        }
        siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), slot.entry);
    });
    return layer;
}

bool ArtworkModel::deleteLayer(uint32_t layer)
{
    SuiteLock lock(Host::instance().mutex());
    Layer* target = findLayer(layer);
    if (!target) return false;
    uint32_t group = target->groupArt;
    // Worked out before destroy, which erases the layer's record together with its group.
    LayerSlot slot = layerSlot(layer);
    slot.onSiblings([&](auto& siblings) { removeValue(siblings, slot.entry); });
    if (target->parentLayer) refreshSelection(art_[group].parent);
    destroy(group);
    return true;
}

// The stored current layer may have been deleted since. The topmost layer then stands in, and 0
// means that the document has no layers.
uint32_t ArtworkModel::currentLayer(uint32_t document)
{
    SuiteLock lock(Host::instance().mutex());
    Document* owner = findDocument(document);
    if (!owner) return 0;
    if (findLayer(owner->currentLayer)) return owner->currentLayer;
    return owner->layers.empty() ? 0 : owner->layers.front();
}

// Climbs to the nearest art that is itself a layer's group, so art in a nested layer gives the
// nested one. Definitions and art held by dictionaries give 0.
uint32_t ArtworkModel::layerOfArt(uint32_t art)
{
    SuiteLock lock(Host::instance().mutex());
    Art* target = findArt(art);
    while (target && !target->layer) target = findArt(target->parent);
    return target ? target->layer : 0;
}

// The layer must be live. A top-level layer stands in its document's list under its layer id, a
// nested one among the children of the parent's group under its group art.
ArtworkModel::LayerSlot ArtworkModel::layerSlot(uint32_t layer)
{
    Layer& target = layers_[layer];
    if (!target.parentLayer) return {&documents_[target.document].layers, nullptr, layer};
    return {nullptr, &art_[layers_[target.parentLayer].groupArt].children, target.groupArt};
}

// Art.

uint32_t ArtworkModel::newArt(uint32_t parent, int16_t type)
{
    SuiteLock lock(Host::instance().mutex());
    Art* container = findArt(parent);
    // Only the parent's existence is checked here; the caller answers for a suitable type and for
    // a parent that can hold art.
    if (!container) return 0;
    uint32_t id = newHandleId();
    Art& art = art_[id];
    art.document = container->document;
    art.type = type;
    attach(id, Place{parent, 0});
    return id;
}

// The path is attached first and then given its outline. An unknown parent gives 0 and stores
// nothing.
uint32_t ArtworkModel::newPath(uint32_t parent, const std::vector<Segment>& segments, bool closed)
{
    SuiteLock lock(Host::instance().mutex());
    uint32_t path = newArt(parent, kPathArt);
    if (path) {
        art_[path].segments = segments;
        art_[path].closed = closed;
    }
    return path;
}

uint32_t ArtworkModel::newRectangle(uint32_t parent, const RealRect& rect)
{
    return newPath(parent, rectangleSegments(rect), true);
}

uint32_t ArtworkModel::placeNewArt(int16_t type, PaintOrder order, uint32_t prep)
{
    SuiteLock lock(Host::instance().mutex());
    Place place;
    // Both checks come before an id is made, so a refused call leaves no art behind. findPlace
    // also proves that the prep art exists for the document lookup below.
    if (!isKnownArtType(type) || !findPlace(order, prep, &place)) return 0;
    uint32_t id = newHandleId();
    Art& art = art_[id];
    art.document = art_[prep].document;
    art.type = type;
    attach(id, place);
    return id;
}

ASErr ArtworkModel::newArtAtInsertionPoint(int16_t type, uint32_t* art)
{
    SuiteLock lock(Host::instance().mutex());
    if (!findDocument(current_)) return kNoDocumentErr;
    InsertionPoint point = insertionPoint();
    // The point may be known and still not take art, when the receiving container or something
    // around it is locked or hidden.
    if (!point.editable) return kNotEditableErr;
    *art = placeNewArt(type, point.order, point.art);
    return *art ? kNoErr : kBadParameterHostErr;
}

bool ArtworkModel::reorder(uint32_t art, PaintOrder order, uint32_t prep)
{
    SuiteLock lock(Host::instance().mutex());
    Art* moving = findArt(art);
    Art* reference = findArt(prep);
    Place place;
    // The isInside test keeps art from being moved into its own contents, which would make a loop
    // of parents. findPlace is tried here so that a bad target is refused before the art is taken
    // out.
    if (!moving || !reference || moving->layer || moving->definition || art == prep || isInside(prep, art) ||
        moving->document != reference->document || !findPlace(order, prep, &place))
        return false;
    // With siblings [X, A, B] and X going Below A, the index is 2 before this step and 1 after it.
    // detach also takes the art out of a dictionary that holds it.
    detach(art);
    // Taking the art out may have moved the prep art up among its siblings.
    findPlace(order, prep, &place);
    attach(art, place);
    return true;
}

uint32_t ArtworkModel::duplicate(uint32_t art, PaintOrder order, uint32_t prep)
{
    SuiteLock lock(Host::instance().mutex());
    Place place;
    if (!findArt(art) || !findPlace(order, prep, &place)) return 0;
    // The copy is finished before it is attached, so art can be duplicated into itself without the
    // copy being copied in turn. It belongs to the prep art's document.
    uint32_t copy = copyTree(art, art_[prep].document);
    attach(copy, place);
    return copy;
}

bool ArtworkModel::dispose(uint32_t art)
{
    SuiteLock lock(Host::instance().mutex());
    Art* target = findArt(art);
    // The groups of layers go through deleteLayer and definitions through disposeDefinition.
    if (!target || target->layer || target->definition) return false;
    // Must come before destroy, which does not remove the art from its parent's list.
    detach(art);
    destroy(art);
    return true;
}

// A definition stands outside the layers: it has no parent, so nothing can be placed beside it.
// Without a source it starts as an empty group.
uint32_t ArtworkModel::newDefinition(uint32_t document, uint32_t source)
{
    SuiteLock lock(Host::instance().mutex());
    uint32_t id = 0;
    if (source) {
        if (!findArt(source)) return 0;
        id = copyTree(source, document);
    } else {
        id = newHandleId();
        art_[id].document = document;
        art_[id].type = kGroupArt;
    }
    art_[id].definition = true;
    return id;
}

bool ArtworkModel::disposeDefinition(uint32_t art)
{
    SuiteLock lock(Host::instance().mutex());
    Art* target = findArt(art);
    // Plain art is refused here. A definition needs no detach because no parent or dictionary
    // lists it.
    if (!target || !target->definition) return false;
    destroy(art);
    return true;
}

// Looks at the ancestors only, so art is not inside itself.
bool ArtworkModel::isInside(uint32_t art, uint32_t container)
{
    SuiteLock lock(Host::instance().mutex());
    for (Art* target = findArt(art); target && target->parent; target = findArt(target->parent))
        if (target->parent == container) return true;
    return false;
}

bool ArtworkModel::order(uint32_t first, uint32_t second, ArtOrder* order)
{
    SuiteLock lock(Host::instance().mutex());
    Art* a = findArt(first);
    Art* b = findArt(second);
    // Art held by a dictionary has no place in the stacking order, and neither have two objects of
    // different documents.
    if (!a || !b || a->heldBy || b->heldBy || a->document != b->document) return false;
    if (first == second) {
        *order = ArtOrder::None;
    } else if (isInside(first, second)) {
        *order = ArtOrder::Inside;
    } else if (isInside(second, first)) {
        *order = ArtOrder::Contains;
    } else {
        *order = isHigher(first, second) ? ArtOrder::Above : ArtOrder::Below;
    }
    return true;
}

// Of two art objects of one document, neither inside the other: compares the two branches where
// their ancestries part, or their top-level layers.
bool ArtworkModel::isHigher(uint32_t first, uint32_t second)
{
    // Both chains run from the outermost ancestor inward. For [G, P, X] and [G, Q] one step is
    // shared, so P and Q are compared among the children of G.
    std::vector<uint32_t> a = ancestry(first);
    std::vector<uint32_t> b = ancestry(second);
    size_t common = 0;
    while (common < a.size() && common < b.size() && a[common] == b[common]) ++common;
    // Nothing shared means different roots, which are compared by the position of their layers.
    // The front of the list is the top.
    if (common == 0) {
        const std::vector<uint32_t>& layers = documents_[art_[first].document].layers;
        return indexOf(layers, art_[a[0]].layer) < indexOf(layers, art_[b[0]].layer);
    }
    const ArtChildren& siblings = art_[a[common - 1]].children;
    return indexOf(siblings, a[common]) < indexOf(siblings, b[common]);
}

std::vector<uint32_t> ArtworkModel::ancestry(uint32_t art)
{
    std::vector<uint32_t> chain;
    for (uint32_t id = art; id; id = art_[id].parent) chain.insert(chain.begin(), id);
    return chain;
}

// Turns an order and a reference into a parent and an index, changing nothing. The index counts
// from the top and fits the children as they are now, so it must be found again after a removal.
bool ArtworkModel::findPlace(PaintOrder order, uint32_t prep, Place* place)
{
    Art* reference = findArt(prep);
    if (!reference || reference->heldBy) return false;
    switch (order) {
    case PaintOrder::Above:
    case PaintOrder::Below: {
        // The art of a top-level layer has no siblings that art could join.
        if (!reference->parent) return false;
        size_t index = indexOf(art_[reference->parent].children, prep);
        *place = Place{reference->parent, order == PaintOrder::Above ? index : index + 1};
        return true;
    }
    case PaintOrder::InsideOnTop:
    case PaintOrder::InsideOnBottom:
        // Groups and compound paths are the only art that can be placed into.
        if (!isContainer(*reference)) return false;
        *place = Place{prep, order == PaintOrder::InsideOnTop ? 0 : reference->children.size()};
        return true;
    // The prep art only tells which document is meant; the place is the top of that document's
    // topmost layer.
    case PaintOrder::AboveAll: {
        const std::vector<uint32_t>& layers = documents_[reference->document].layers;
        if (layers.empty()) return false;
        *place = Place{layers_[layers.front()].groupArt, 0};
        return true;
    }
    }
    return false;
}

// Expects art that has no parent at the moment, since the old parent's list is not touched. An
// index past the end puts the art at the bottom.
void ArtworkModel::attach(uint32_t art, const Place& place)
{
    ArtChildren& children = art_[place.parent].children;
    children.insert(children.begin() + static_cast<std::ptrdiff_t>(std::min(place.index, children.size())), art);
    art_[art].parent = place.parent;
    refreshSelection(place.parent);
}

void ArtworkModel::detach(uint32_t art)
{
    Art& target = art_[art];
    if (target.parent) {
        // Kept aside because the link is cleared before the old parent's selection is worked out
        // again.
        uint32_t parent = target.parent;
        removeValue(art_[parent].children, art);
        target.parent = 0;
        refreshSelection(parent);
    }
    if (Dictionary* holder = findDictionary(target.heldBy)) {
        // erase gives the next entry, so the walk goes on correctly after a removal. The entry
        // goes away together with the holder link cleared below.
        for (auto entry = holder->entries.begin(); entry != holder->entries.end();)
            entry = entry->second.type == DictionaryEntry::kArt && entry->second.art == art ? holder->entries.erase(entry)
                                                                                         : std::next(entry);
    }
    target.heldBy = 0;
}

// Erases art that is no longer attached, with everything inside it.
void ArtworkModel::destroy(uint32_t art)
{
    Art& target = art_[art];
    // Children go first, while this art and its list still exist. Nested layers lose their records
    // in the same walk.
    for (uint32_t child : target.children) destroy(child);
    if (target.layer) layers_.erase(target.layer);
    // Gives up ownership only; a dictionary that is still referenced elsewhere outlives the art.
    if (target.dictionary) disownDictionary(target.dictionary);
    if (target.tracingOptions) disownDictionary(target.tracingOptions);
    art_.erase(art);
}

uint32_t ArtworkModel::copyTree(uint32_t source, uint32_t document)
{
    uint32_t id = newHandleId();
    // Takes over every field and then resets those that tie the source to its place: parent,
    // layer, holder, definition mark and children. The copy of a layer's group is therefore a
    // plain group.
    Art copy = art_[source];
    copy.document = document;
    copy.parent = 0;
    copy.layer = 0;
    copy.heldBy = 0;
    copy.definition = false;
    copy.children.clear();
    // Copies start unselected, so copying does not enlarge the selection.
    copy.attributes &= ~kArtSelected;
    // Art owns its dictionaries, so the copy gets its own; sharing one would let disposing of
    // either art disown the other's.
    copy.dictionary = copyDictionary(copy.dictionary);
    copy.tracingOptions = copyDictionary(copy.tracingOptions);
    art_[id] = copy;
    // The path style is stored under the art's id and not in the record copied above, so it needs
    // a copy of its own.
    setPathStyleOf(id, pathStyleOf(source));
    for (uint32_t child : art_[source].children) {
        uint32_t childCopy = copyTree(child, document);
        art_[childCopy].parent = id;
        // Appending in source order keeps the stacking order among the children.
        art_[id].children.push_back(childCopy);
    }
    return id;
}

// Goes through the whole tree, because each art stores its document itself.
void ArtworkModel::setDocument(uint32_t art, uint32_t document)
{
    art_[art].document = document;
    for (uint32_t child : art_[art].children) setDocument(child, document);
}

// Art held by dictionaries.

uint32_t ArtworkModel::newArtInDictionary(uint32_t dictionary, uint32_t key, int16_t type)
{
    SuiteLock lock(Host::instance().mutex());
    Dictionary* holder = findDictionary(dictionary);
    if (!holder) return 0;
    uint32_t id = newHandleId();
    Art& art = art_[id];
    // The art is in no layer, so it takes the current document for now. artFromEntry sets the
    // target's document when it places the art.
    art.document = current_;
    art.type = type;
    art.heldBy = dictionary;
    DictionaryEntry entry{DictionaryEntry::kArt};
    entry.art = id;
    holder->entries[key] = entry;
    return id;
}

uint32_t ArtworkModel::artFromEntry(uint32_t dictionary, uint32_t key, bool move, PaintOrder order, uint32_t prep)
{
    SuiteLock lock(Host::instance().mutex());
    Dictionary* holder = findDictionary(dictionary);
    // Without a holder the iterator is only a filler; the test below checks the holder first and
    // then does not look at it.
    auto entry = holder ? holder->entries.find(key) : std::map<uint32_t, DictionaryEntry>::iterator();
    Place place;
    if (!holder || entry == holder->entries.end() || entry->second.type != DictionaryEntry::kArt ||
        !findArt(entry->second.art) || !findPlace(order, prep, &place))
        return 0;
    uint32_t document = art_[prep].document;
    // Kept aside because detach erases the entry when the art is moved.
    uint32_t art = entry->second.art;
    // A move takes the art out of the dictionary and gives its whole tree the new document.
    // Otherwise the entry stays and a copy is placed.
    if (move) {
        detach(art);
        setDocument(art, document);
    } else {
        art = copyTree(art, document);
    }
    attach(art, place);
    return art;
}

uint32_t ArtworkModel::copyDictionary(uint32_t dictionary)
{
    Dictionary* source = findDictionary(dictionary);
    if (!source) return 0;
    uint32_t copy = newDictionary();
    // Looked up again because newDictionary has added to the dictionaries in the meantime. Art
    // entries are left out, since art has one holder and the copy does not duplicate it.
    for (const auto& entry : findDictionary(dictionary)->entries)
        if (entry.second.type != DictionaryEntry::kArt) dictionaries_[copy].entries.insert(entry);
    return copy;
}

// Called when the owning art goes. With references left the dictionary lives on unowned, otherwise
// it is erased here.
void ArtworkModel::disownDictionary(uint32_t dictionary)
{
    Dictionary* target = findDictionary(dictionary);
    if (!target) return;
    target->owned = false;
    if (target->references == 0) eraseDictionary(dictionary);
}

void ArtworkModel::eraseDictionary(uint32_t dictionary)
{
    // The held art is listed first and destroyed after the dictionary is gone. Destroying art can
    // erase further dictionaries, so no entry list is being walked at that point.
    std::vector<uint32_t> held;
    for (const auto& entry : dictionaries_[dictionary].entries)
        if (entry.second.type == DictionaryEntry::kArt && findArt(entry.second.art)) held.push_back(entry.second.art);
    dictionaries_.erase(dictionary);
    for (uint32_t art : held) destroy(art);
}

// The selection.

void ArtworkModel::select(uint32_t art, bool selected)
{
    SuiteLock lock(Host::instance().mutex());
    if (!findArt(art)) return;
    // The whole tree below takes the new state, then the containers above are brought in line with
    // it.
    selectTree(art, selected);
    refreshSelection(art_[art].parent);
}

void ArtworkModel::selectTree(uint32_t art, bool selected)
{
    Art& target = art_[art];
    target.attributes = selected ? target.attributes | kArtSelected : target.attributes & ~kArtSelected;
    for (uint32_t child : target.children) selectTree(child, selected);
}

// A group counts as selected when at least one child is, so deselecting the last selected child
// deselects its group too. The climb stops at a layer's group, which this leaves unchanged.
void ArtworkModel::refreshSelection(uint32_t container)
{
    for (Art* group = findArt(container); group && !group->layer; group = findArt(group->parent)) {
        bool any = std::any_of(group->children.begin(), group->children.end(),
                               [this](uint32_t child) { return art_[child].attributes & kArtSelected; });
        group->attributes = any ? group->attributes | kArtSelected : group->attributes & ~kArtSelected;
    }
}

// A group with one of two paths selected has kArtSelected but is not fully selected. The lock is
// taken again at each level, so the host's mutex must allow the same thread to lock it repeatedly.
bool ArtworkModel::fullySelected(uint32_t art)
{
    SuiteLock lock(Host::instance().mutex());
    Art* target = findArt(art);
    if (!target || !(target->attributes & kArtSelected)) return false;
    return std::all_of(target->children.begin(), target->children.end(),
                       [this](uint32_t child) { return fullySelected(child); });
}

bool ArtworkModel::attributes(uint32_t art, int32_t mask, int32_t* value)
{
    SuiteLock lock(Host::instance().mutex());
    Art* target = findArt(art);
    if (!target) return false;
    *value = target->attributes & mask & ~kArtFullySelected;
    // This bit is worked out only when asked for, because it takes a walk through the tree.
    if ((mask & kArtFullySelected) && fullySelected(art)) *value |= kArtFullySelected;
    return true;
}

bool ArtworkModel::setAttributes(uint32_t art, int32_t mask, int32_t value)
{
    SuiteLock lock(Host::instance().mutex());
    Art* target = findArt(art);
    if (!target) return false;
    // Being fully selected follows from the selection; it is never set.
    int32_t stored = mask & ~(kArtSelected | kArtFullySelected);
    // Bits outside the mask keep their values.
    target->attributes = (target->attributes & ~stored) | (value & stored);
    // Selecting goes through select, so the children and the containers above follow.
    if (mask & kArtSelected) select(art, value & kArtSelected);
    return true;
}

// The insertion point.

InsertionPoint ArtworkModel::insertionPoint()
{
    SuiteLock lock(Host::instance().mutex());
    InsertionPoint point;
    Document* document = findDocument(current_);
    if (!document) return point;
    uint32_t art = document->insertionArt;
    Art* chosen = findArt(art);
    // The stored art may have been disposed of or moved away since it was set. The point then
    // falls back to the group of the current layer.
    if (!chosen || chosen->document != current_ || chosen->heldBy) {
        Layer* layer = findLayer(currentLayer(current_));
        art = layer ? layer->groupArt : 0;
        chosen = findArt(art);
    }
    if (!chosen) return point;
    point.art = art;
    // Only a group takes new art inside. For other art, compound paths included, the new art goes
    // directly above it.
    point.order = chosen->type == kGroupArt ? PaintOrder::InsideOnTop : PaintOrder::Above;
    // What matters is the container that receives the art: a locked path does not stop art from
    // going above it, a locked group around it does.
    uint32_t receiver = point.order == PaintOrder::InsideOnTop ? art : chosen->parent;
    point.editable = receiver && editable(receiver);
    return point;
}

// Layer groups are accepted as well. insertionPoint checks the stored art again on each use, so
// disposing of it later needs no cleanup here.
bool ArtworkModel::setInsertionPoint(uint32_t art)
{
    SuiteLock lock(Host::instance().mutex());
    Art* target = findArt(art);
    Document* document = findDocument(current_);
    if (!target || !document || target->document != current_ || target->heldBy) return false;
    document->insertionArt = art;
    return true;
}

// Locking or hiding a container covers everything inside it, so each ancestor is tested along with
// the art.
bool ArtworkModel::editable(uint32_t art)
{
    SuiteLock lock(Host::instance().mutex());
    for (Art* target = findArt(art); target; target = findArt(target->parent))
        if (target->attributes & (kArtLocked | kArtHidden)) return false;
    return true;
}

// Names.

std::u16string ArtworkModel::artName(uint32_t art, bool* isDefault)
{
    SuiteLock lock(Host::instance().mutex());
    Art* target = findArt(art);
    *isDefault = !target || target->name.empty();
    if (!target) return std::u16string();
    // The art's own name wins, then the title of the layer whose group it is, then the name of its
    // type. A layer title does not count as a default.
    if (!target->name.empty()) return target->name;
    if (Layer* layer = findLayer(target->layer)) {
        *isDefault = false;
        return widen(layer->title);
    }
    return defaultName(target->type);
}

// Rasters and expansion.

uint32_t ArtworkModel::rasterize(const std::vector<uint32_t>& members, const RasterizeSettings& settings,
                                 const RealRect& bounds, PaintOrder order, uint32_t prep)
{
    SuiteLock lock(Host::instance().mutex());
    Place place;
    if (members.empty() || !findPlace(order, prep, &place)) return 0;
    // One dead member refuses the whole call before anything is made. The members themselves stay
    // in the tree.
    for (uint32_t member : members)
        if (!findArt(member)) return 0;
    uint32_t id = newHandleId();
    Art& raster = art_[id];
    raster.document = art_[prep].document;
    raster.type = kRasterArt;
    raster.segments = rectangleSegments(bounds);
    raster.closed = true;
    raster.rasterSettings = settings;
    // Stands when no complete pixels come back: the box is then the asked bounds.
    raster.placed.box = bounds;
    // The pixels cover the bounds: their box maps onto them, the outline stays as asked.
    raster.raster = paintArt(members, settings, bounds);
    if (raster.raster.complete()) {
        float width = bounds.right - bounds.left, height = bounds.top - bounds.bottom;
        // The box becomes the pixel grid and the matrix scales it onto the bounds. For bounds 100
        // wide and 50 high with 200 by 100 pixels both scales are 0.5, and the origin lands on the
        // bottom left corner.
        raster.placed.box = RealRect{0, static_cast<float>(raster.raster.height), static_cast<float>(raster.raster.width), 0};
        raster.placed.matrix = RealMatrix{width / raster.raster.width, 0, 0, height / raster.raster.height, bounds.left,
                                          bounds.bottom};
    }
    attach(id, place);
    return id;
}

bool ArtworkModel::expand(uint32_t art, int32_t flags)
{
    SuiteLock lock(Host::instance().mutex());
    Art* target = findArt(art);
    // The group of a layer, a definition and art held by a dictionary cannot be expanded, since
    // the result needs a parent to go into.
    if (!target || target->layer || !target->parent) return false;
    // Art that the flags do not cover is not an error: it stays and is only deselected, whereas an
    // expanded result ends up selected.
    if (!expandable(*target, flags)) {
        select(art, false);
        return true;
    }
    // The place and the outline are taken before the art is destroyed, because target points into
    // the record that goes. The same index puts the result at the old stacking position.
    Place place{target->parent, indexOf(art_[target->parent].children, art)};
    std::vector<Segment> outline = target->segments;
    bool closed = target->closed;
    uint32_t document = target->document;
    detach(art);
    destroy(art);
    // Without an outline there is nothing to put in its place, so the art just goes and the call
    // still succeeds.
    if (outline.empty()) return true;
    uint32_t group = newHandleId();
    art_[group].document = document;
    art_[group].type = kGroupArt;
    attach(group, place);
    newPath(group, outline, closed);
    select(group, true);
    return true;
}

}  // namespace qmhost
