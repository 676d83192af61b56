// The layer queries of the host's model that reach across a layer's tree.
#include "host/ArtworkModel.h"
#include "host/Host.h"
#include "host/SuiteSupport.h"

namespace qmhost {

namespace {

// Appends the art inside the container, stopping below the group art of sublayers.
void collectLayerArt(ArtworkModel& model, uint32_t container, std::vector<uint32_t>* found)
{
    Art* target = model.findArt(container);
    if (!target) return;
    for (uint32_t child : target->children) {
        found->push_back(child);
        Art* member = model.findArt(child);
        if (member && !member->layer) collectLayerArt(model, child, found);
    }
}

}  // namespace

std::vector<uint32_t> ArtworkModel::allLayers(uint32_t document)
{
    SuiteLock lock(Host::instance().mutex());
    std::vector<uint32_t> found;
    Document* owner = findDocument(document);
    if (!owner) return found;
    for (uint32_t layer : owner->layers) appendWithSublayers(layer, &found);
    return found;
}

// A sublayer is found through its group art, which lies among its parent layer's art.
void ArtworkModel::appendWithSublayers(uint32_t layer, std::vector<uint32_t>* found)
{
    found->push_back(layer);
    for (uint32_t art : artOfLayer(layer))
        if (uint32_t sublayer = art_[art].layer) appendWithSublayers(sublayer, found);
}

std::vector<uint32_t> ArtworkModel::artOfLayer(uint32_t layer)
{
    SuiteLock lock(Host::instance().mutex());
    std::vector<uint32_t> found;
    if (Layer* target = findLayer(layer)) collectLayerArt(*this, target->groupArt, &found);
    return found;
}

}  // namespace qmhost
