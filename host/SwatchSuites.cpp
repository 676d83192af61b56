// The "AI Swatch List Suite" over the host's swatches (host/SwatchModel.h).
#include <algorithm>
#include <map>
#include <set>

#include "host/SuiteGrants.h"
#include "host/SuiteSupport.h"
#include "host/SwatchModel.h"
#include "host/UnicodeStringSuite.h"
#include "sdk/AISwatchList.h"

namespace qmhost {

namespace {

// The vector's order is the order of the list, and a position in it is the index the suite
// functions take. The document is kept so that findList can tell whether the list still counts.
struct SwatchList {
    uint32_t document = 0;
    std::vector<uint32_t> swatches;
};

// Everything is linked by id: a document to its list, a list to its swatches in order, and each
// swatch back to its list. A swatch therefore stands in two places, the swatches map and its
// list's vector, and both have to change together. Use it only under the host's lock.
struct SwatchModel {
    std::map<uint32_t, uint32_t> listOfDocument;
    std::map<uint32_t, SwatchList> lists;
    std::map<uint32_t, Swatch> swatches;
    std::set<uint32_t> withoutList;  // documents a test took the list from
};

// Made on the first call, so it does not depend on the order in which static objects are
// initialized.
SwatchModel& model()
{
    static SwatchModel swatches;
    return swatches;
}

// 0 is white and 1 is black, as the default swatches use it.
HostColor grayColor(float gray)
{
    HostColor color = {ColorKind::Gray, {}};
    color.content.gray.gray = gray;
    return color;
}

// Registers the swatch but does not place it: the caller puts the returned id into the list's
// vector.
uint32_t newSwatch(uint32_t list, const std::u16string& name, const HostColor& color)
{
    uint32_t made = newHandleId();
    model().swatches[made] = Swatch{list, name, color};
    return made;
}

// Null for a list whose document has closed or lost it.
SwatchList* findList(uint32_t list)
{
    auto found = model().lists.find(list);
    // Asks the document for its present list instead of relying on the stored entry, which
    // outlives both the closing of a document and the taking away of its list. As the list exists
    // already, swatchListOf makes no new one here.
    if (found == model().lists.end() || swatchListOf(found->second.document) != list) return nullptr;
    return &found->second;
}

SwatchList* listOf(AISwatchListRef list) { return findList(id(list)); }
Swatch* swatchOf(AISwatchRef swatch) { return findSwatch(id(swatch)); }

AISwatchRef swatchHandle(uint32_t swatch) { return handleFromId<AISwatchRef>(swatch); }

ASErr getSwatchList(AIDocumentHandle document, AISwatchListRef* list)
{
    QM_ENTER(AISwatchList, GetSwatchList, document, list);
    // A null document means the current one.
    uint32_t target = document ? id(document) : artwork().currentDocument();
    if (!artwork().findDocument(target)) return kNoDocumentErr;
    if (!list) return kBadParameterHostErr;
    uint32_t found = swatchListOf(target);
    // An open document without a list answers differently from a document that is not open.
    if (!found) return kNoSuchEntryErr;
    *list = handleFromId<AISwatchListRef>(found);
    return kNoErr;
}

int32_t countSwatches(AISwatchListRef list)
{
    // 0 is the answer to an injected failure and to an unknown list too, so a caller cannot tell
    // these from an empty list.
    QM_ENTER_VALUE(AISwatchList, CountSwatches, 0, list);
    SwatchList* target = listOf(list);
    return target ? static_cast<int32_t>(target->swatches.size()) : 0;
}

AISwatchRef getNthSwatch(AISwatchListRef list, int32_t index)
{
    QM_ENTER_VALUE(AISwatchList, GetNthSwatch, nullptr, list, index);
    SwatchList* target = listOf(list);
    // Indices start at 0. The negative test comes before the cast to size_t, which would otherwise
    // wrap.
    if (!target || index < 0 || static_cast<size_t>(index) >= target->swatches.size()) return nullptr;
    return swatchHandle(target->swatches[static_cast<size_t>(index)]);
}

AISwatchRef getSwatchByName(AISwatchListRef list, AIUnicodeStringRef name)
{
    QM_ENTER_VALUE(AISwatchList, GetSwatchByName, nullptr, list, name);
    SwatchList* target = listOf(list);
    if (!target) return nullptr;
    const std::u16string wanted = unicodeStringText(name);
    // The comparison is exact, and the first match in list order wins. Names need not be unique:
    // inserted swatches all start with the same one.
    auto found = std::find_if(target->swatches.begin(), target->swatches.end(),
                              [&](uint32_t swatch) { return model().swatches[swatch].name == wanted; });
    return found == target->swatches.end() ? nullptr : swatchHandle(*found);
}

AISwatchRef insertNthSwatch(AISwatchListRef list, int32_t index)
{
    QM_ENTER_VALUE(AISwatchList, InsertNthSwatch, nullptr, list, index);
    SwatchList* target = listOf(list);
    if (!target) return nullptr;
    std::vector<uint32_t>& swatches = target->swatches;
    // Resolved before the range test, so that the marker is never judged as an index.
    if (index == kSwatchListEnd) index = static_cast<int32_t>(swatches.size());
    // An index equal to the size is allowed and appends. With White and Black in the list, 1 puts
    // the new swatch between them, 2 puts it last, and 3 is refused.
    if (index < 0 || static_cast<size_t>(index) > swatches.size()) return nullptr;
    // Made only after the checks, so that a refused call leaves no swatch registered outside a
    // list.
    uint32_t made = newSwatch(id(list), kNewSwatchName, grayColor(1));
    swatches.insert(swatches.begin() + index, made);
    return swatchHandle(made);
}

// The host keeps no global custom colours, so the flag has nothing more to remove.
ASErr removeSwatch(AISwatchListRef list, AISwatchRef swatch, ASBoolean deleteCustomColor)
{
    QM_ENTER(AISwatchList, RemoveSwatch, list, swatch, deleteCustomColor);
    SwatchList* target = listOf(list);
    if (!target) return kBadHandleErr;
    // Searches only the given list: a swatch that belongs to another document's list is refused,
    // not removed from there.
    auto found = std::find(target->swatches.begin(), target->swatches.end(), id(swatch));
    if (found == target->swatches.end()) return kBadParameterHostErr;
    target->swatches.erase(found);
    // Without this the handle would still be found after the removal, because findSwatch looks at
    // the map and at the list's validity, not at the list's vector.
    model().swatches.erase(id(swatch));
    return kNoErr;
}

ASErr getSwatchColor(AISwatchRef swatch, HostColor* color)
{
    QM_ENTER(AISwatchList, GetSwatchColor, swatch, color);
    Swatch* target = swatchOf(swatch);
    if (!target) return kBadHandleErr;
    if (!color) return kBadParameterHostErr;
    *color = target->color;
    return kNoErr;
}

ASErr setSwatchColor(AISwatchRef swatch, const HostColor* color)
{
    QM_ENTER(AISwatchList, SetSwatchColor, swatch, color);
    Swatch* target = swatchOf(swatch);
    if (!target) return kBadHandleErr;
    if (!color) return kBadParameterHostErr;
    // Stores a copy, so the caller's colour may change or go away afterwards.
    target->color = *color;
    return kNoErr;
}

ASErr getSwatchName(AISwatchRef swatch, AIUnicodeStringRef* name)
{
    QM_ENTER(AISwatchList, GetSwatchName, swatch, name);
    Swatch* target = swatchOf(swatch);
    if (!target) return kBadHandleErr;
    if (!name) return kBadParameterHostErr;
    *name = newUnicodeString(target->name);
    return kNoErr;
}

// A swatch always has a name: an empty one is refused.
ASErr setSwatchName(AISwatchRef swatch, AIUnicodeStringRef name)
{
    QM_ENTER(AISwatchList, SetSwatchName, swatch, name);
    Swatch* target = swatchOf(swatch);
    if (!target) return kBadHandleErr;
    // The text is taken out and tested first, so a refused name leaves the old one in place. A
    // name already used in the list is accepted.
    std::u16string text = unicodeStringText(name);
    if (text.empty()) return kBadParameterHostErr;
    target->name = text;
    return kNoErr;
}

AISwatchListSuite swatchListSuite()
{
    AISwatchListSuite suite{};
    suite.GetSwatchList = getSwatchList;
    suite.CountSwatches = countSwatches;
    suite.GetNthSwatch = getNthSwatch;
    suite.GetSwatchByName = getSwatchByName;
    suite.InsertNthSwatch = insertNthSwatch;
    suite.RemoveSwatch = removeSwatch;
    suite.GetSwatchColor = getSwatchColor;
    suite.SetSwatchColor = setSwatchColor;
    suite.GetSwatchName = getSwatchName;
    suite.SetSwatchName = setSwatchName;
    return suite;
}

}  // namespace

uint32_t swatchListOf(uint32_t document)
{
    SuiteLock lock(Host::instance().mutex());
    // Tested before the map is touched, so that unknown documents get no entry.
    if (!artwork().findDocument(document) || model().withoutList.count(document)) return 0;
    // A document seen for the first time gets an entry of 0 here, which stands for a list not made
    // yet. The reference stays valid while the list is made, since std::map does not move its
    // elements.
    uint32_t& list = model().listOfDocument[document];
    if (!list) {
        // The id is stored before the swatches are made, because each of them records it.
        list = newHandleId();
        model().lists[list] = SwatchList{document,
                                         {newSwatch(list, kFirstDefaultSwatch, grayColor(0)),
                                          newSwatch(list, kSecondDefaultSwatch, grayColor(1))}};
    }
    return list;
}

std::vector<uint32_t> swatchesOf(uint32_t document)
{
    // Takes the lock itself, as it can be called from outside a suite function. The mutex is
    // recursive, so a caller that already holds it, and the nested call below, do not block.
    SuiteLock lock(Host::instance().mutex());
    uint32_t list = swatchListOf(document);
    // Returns a copy, which later changes to the list do not affect.
    return list ? model().lists[list].swatches : std::vector<uint32_t>();
}

Swatch* findSwatch(uint32_t swatch)
{
    // Covers the lookup only. The pointer returned leads into the model, so a caller keeps the
    // lock itself for as long as it uses the swatch, as the suite functions do.
    SuiteLock lock(Host::instance().mutex());
    auto found = model().swatches.find(swatch);
    // The swatch's own entry is not enough: its list must still be the one its document has.
    if (found == model().swatches.end() || !findList(found->second.list)) return nullptr;
    return &found->second;
}

// Only hides the list. Its entries stay in the model, so giving it back restores the same list id
// with the same swatches, and old handles work again.
void setHasSwatchList(uint32_t document, bool has)
{
    SuiteLock lock(Host::instance().mutex());
    if (has)
        model().withoutList.erase(document);
    else
        model().withoutList.insert(document);
}

void grantSwatchSuites(Host& host)
{
    // Static, since the host is given the address of the table.
    static const AISwatchListSuite kSwatchListSuite = swatchListSuite();
    host.grantSuite(kAISwatchListSuite, kAISwatchListSuiteVersion, &kSwatchListSuite);
}

}  // namespace qmhost
