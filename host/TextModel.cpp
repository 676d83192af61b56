/*
 * Holds the counted references the text engine hands out, frames in one map and ranges in another,
 * each under a new handle id with a count of 1.
 */
#include "host/TextModel.h"

#include "host/HostHandles.h"

namespace qmhost {

namespace {

TextReference* findIn(std::map<uint32_t, TextReference>& references, uint32_t reference)
{
    auto found = references.find(reference);
    return found == references.end() ? nullptr : &found->second;
}

// Entries whose count has fallen to 0 stay in the map and add nothing to the total.
int countsOf(const std::map<uint32_t, TextReference>& references)
{
    int total = 0;
    for (const auto& entry : references) total += entry.second.references;
    return total;
}

}  // namespace

TextModel& textEngine()
{
    static TextModel model;
    return model;
}

uint32_t TextModel::newFrameReference(uint32_t frameArt)
{
    uint32_t id = newHandleId();
    // Two requests for the same frame give two references, counted apart.
    frameReferences_[id] = {frameArt, 1};
    return id;
}

uint32_t TextModel::newRange(uint32_t frameArt)
{
    uint32_t id = newHandleId();
    ranges_[id] = {frameArt, 1};
    return id;
}

TextReference* TextModel::findFrameReference(uint32_t reference) { return findIn(frameReferences_, reference); }

TextReference* TextModel::findRange(uint32_t range) { return findIn(ranges_, range); }

int TextModel::outstandingReferences() const { return countsOf(frameReferences_) + countsOf(ranges_); }

}  // namespace qmhost
