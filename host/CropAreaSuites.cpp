// The crop area suite: the artboards of the current document and which of them is active. The host
// keeps each artboard in a record of its own, so that the record it hands out stays where it is
// while others are added or deleted.
#include <map>
#include <memory>

#include "host/ArtboardModel.h"
#include "host/SuiteGrants.h"
#include "host/SuiteSupport.h"
#include "sdk/AISuites.h"

namespace qmhost {

namespace {

using Artboards = std::vector<std::unique_ptr<ArtboardRecord>>;

std::map<uint32_t, Artboards>& model()
{
    static std::map<uint32_t, Artboards> byDocument;
    return byDocument;
}

// Under the host's lock: the document's artboards, its page the first time they are asked for; null
// for a document that is not open.
Artboards* artboardsOfOpen(uint32_t document)
{
    Document* open = artwork().findDocument(document);
    if (!open) return nullptr;
    auto found = model().find(document);
    if (found == model().end()) {
        ArtboardRecord page;
        page.bounds = {0, open->setup.height, open->setup.width, 0};
        found = model().emplace(document, Artboards()).first;
        found->second.push_back(std::make_unique<ArtboardRecord>(page));
    }
    return &found->second;
}

bool isPosition(const Artboards& artboards, int32_t index)
{
    return index >= 0 && static_cast<size_t>(index) < artboards.size();
}

#define QM_ARTBOARDS(function, ...)                                      \
    QM_ENTER(AICropArea, function, __VA_ARGS__);                         \
    Artboards* artboards = artboardsOfOpen(artwork().currentDocument()); \
    if (!artboards) return kNoDocumentErr

// Once the current document's artboards are known.
Document& currentDocument() { return *artwork().findDocument(artwork().currentDocument()); }

ASErr getActive(int32_t* index)
{
    QM_ARTBOARDS(GetActive, index);
    *index = currentDocument().activeCropArea;
    return kNoErr;
}

ASErr setActive(int32_t index)
{
    QM_ARTBOARDS(SetActive, index);
    if (!isPosition(*artboards, index)) return kBadParameterHostErr;
    currentDocument().activeCropArea = index;
    return kNoErr;
}

ASErr getCount(int32_t* count)
{
    QM_ARTBOARDS(GetCount, count);
    *count = static_cast<int32_t>(artboards->size());
    return kNoErr;
}

ASErr get(int32_t index, const ArtboardRecord** record)
{
    QM_ARTBOARDS(Get, index, record);
    if (!isPosition(*artboards, index)) return kBadParameterHostErr;
    *record = (*artboards)[index].get();
    return kNoErr;
}

// Callers hand back the host's own records: each input is copied before anything changes.
ASErr add(const ArtboardRecord* record, int32_t* index)
{
    QM_ARTBOARDS(Add, record, index);
    if (!record) return kBadParameterHostErr;
    if (artboards->size() >= static_cast<size_t>(kMaxArtboards)) return kBadParameterHostErr;
    auto added = std::make_unique<ArtboardRecord>(*record);
    artboards->push_back(std::move(added));
    if (index) *index = static_cast<int32_t>(artboards->size() - 1);
    return kNoErr;
}

ASErr update(int32_t index, const ArtboardRecord* record)
{
    QM_ARTBOARDS(Update, index, record);
    if (!record || !isPosition(*artboards, index)) return kBadParameterHostErr;
    const ArtboardRecord copy = *record;
    *(*artboards)[index] = copy;
    return kNoErr;
}

ASErr deleteArtboard(int32_t index, int32_t* count)
{
    QM_ARTBOARDS(Delete, index, count);
    // A document keeps at least one artboard.
    if (!isPosition(*artboards, index) || artboards->size() == 1) return kBadParameterHostErr;
    artboards->erase(artboards->begin() + index);
    int32_t left = static_cast<int32_t>(artboards->size());
    // The active artboard stays active; when it goes, the one that takes its place is.
    int32_t& active = currentDocument().activeCropArea;
    if (index < active || active >= left) --active;
    if (count) *count = left;
    return kNoErr;
}

#undef QM_ARTBOARDS

AICropAreaSuite makeCropAreaSuite()
{
    AICropAreaSuite suite{};
    suite.GetActive = getActive;
    suite.SetActive = setActive;
    suite.GetCount = getCount;
    suite.Get = get;
    suite.Add = add;
    suite.Update = update;
    suite.Delete = deleteArtboard;
    return suite;
}

// Made on first use, so that no order of static initialisation can grant an empty table.
const AICropAreaSuite& cropAreaSuite()
{
    static const AICropAreaSuite suite = makeCropAreaSuite();
    return suite;
}

}  // namespace

std::vector<ArtboardRecord> artboardsOf(uint32_t document)
{
    SuiteLock lock(Host::instance().mutex());
    std::vector<ArtboardRecord> copies;
    if (Artboards* artboards = artboardsOfOpen(document)) {
        for (const auto& artboard : *artboards) copies.push_back(*artboard);
    }
    return copies;
}

bool setArtboards(uint32_t document, const std::vector<ArtboardRecord>& artboards)
{
    SuiteLock lock(Host::instance().mutex());
    Artboards* target = artboardsOfOpen(document);
    if (!target || artboards.empty() || artboards.size() > static_cast<size_t>(kMaxArtboards)) return false;
    target->clear();
    for (const ArtboardRecord& artboard : artboards) target->push_back(std::make_unique<ArtboardRecord>(artboard));
    artwork().findDocument(document)->activeCropArea = 0;
    return true;
}

void grantCropAreaSuites(Host& host) { host.grantSuite(kAICropAreaSuite, kAICropAreaSuiteVersion, &cropAreaSuite()); }

}  // namespace qmhost
