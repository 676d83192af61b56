/*
 * Keeps the patterns and symbols of the host's documents in one process-wide model keyed by handle
 * id, while their definitions and instances live as art in the artwork. Creation goes through
 * keepPattern; a symbol then also gets a free name and a palette place. Later calls look records
 * up by id, and one whose document has closed counts as unknown. A change to an instance's symbol,
 * matrix or definition ends in refreshOutline, since an instance stores a computed box and
 * outline. Public functions call one another while holding the host's mutex, so its own thread
 * must be able to lock again.
 */
#include "host/SymbolModel.h"

#include <algorithm>
#include <map>

#include "host/ArtworkModel.h"
#include "host/HostHandles.h"
#include "host/SuiteSupport.h"

namespace qmhost {

namespace {

// Every id in a palette has its entry in patterns: newSymbol adds both and deleteSymbol removes
// both. Loops that read patterns[id] rely on this, as operator[] would add a blank record for a
// missing id.
struct SymbolModel {
    std::map<uint32_t, Pattern> patterns;                // symbols too
    std::map<uint32_t, std::vector<uint32_t>> palettes;  // each document's symbols, in order
};

SymbolModel& model()
{
    static SymbolModel symbols;
    return symbols;
}

constexpr char16_t kDefaultSymbolName[] = u"New Symbol";

bool nameTaken(uint32_t document, const std::u16string& name)
{
    for (uint32_t symbol : model().palettes[document])
        if (model().patterns[symbol].name == name) return true;
    return false;
}

// "New Symbol", then "New Symbol 2", "New Symbol 3", ...
std::u16string unusedSymbolName(uint32_t document)
{
    // The lowest free number wins: with "New Symbol" and "New Symbol 3" taken, number 2 gives "New
    // Symbol 2", which is free, and the loop ends.
    std::u16string name = kDefaultSymbolName;
    for (int number = 2; nameTaken(document, name); ++number) {
        std::string suffix = " " + std::to_string(number);
        name = kDefaultSymbolName + std::u16string(suffix.begin(), suffix.end());
    }
    return name;
}

// The definition comes before the record, so a failure returns 0 and leaves no half-made pattern
// behind. Art 0 asks for an empty group.
uint32_t keepPattern(uint32_t document, uint32_t art, bool symbol)
{
    if (!artwork().findDocument(document)) return 0;
    uint32_t definition = artwork().newDefinition(document, art);
    if (!definition) return 0;
    uint32_t made = newHandleId();
    Pattern& pattern = model().patterns[made];
    pattern.document = document;
    pattern.definition = definition;
    pattern.symbol = symbol;
    return made;
}

// An instance shows the definition's box (with its strokes) under the instance's matrix.
void refreshOutline(uint32_t instance)
{
    Art* art = artwork().findArt(instance);
    Pattern* symbol = findSymbol(art->symbol);
    Extent extent;
    if (symbol) artwork().addBounds(symbol->definition, nullptr, 0, &extent);
    // contentOutline works from the placed box, so the box is set first. When the extent is empty,
    // the segments go and the outline is left open.
    art->placed.box = extent.rect();
    art->segments = extent.empty() ? std::vector<Segment>() : contentOutline(art->placed);
    art->closed = !extent.empty();
}

Art* findInstance(uint32_t instance)
{
    Art* art = artwork().findArt(instance);
    return art && art->type == kSymbolArt ? art : nullptr;
}

}  // namespace

uint32_t newPattern(uint32_t document)
{
    SuiteLock lock(Host::instance().mutex());
    return keepPattern(document, 0, false);
}

uint32_t newSymbol(uint32_t document, uint32_t art, bool listed)
{
    SuiteLock lock(Host::instance().mutex());
    // keepPattern would take art 0 as a request for an empty group, so unknown art is turned away
    // here.
    if (!artwork().findArt(art)) return 0;
    uint32_t made = keepPattern(document, art, true);
    if (!made) return 0;
    Pattern& symbol = model().patterns[made];
    symbol.listed = listed;
    symbol.name = unusedSymbolName(document);
    model().palettes[document].push_back(made);
    return made;
}

// The pointer stays good while other patterns come and go, as std::map leaves its nodes in place;
// deleteSymbol ends it.
Pattern* findPattern(uint32_t pattern)
{
    SuiteLock lock(Host::instance().mutex());
    auto found = model().patterns.find(pattern);
    if (found == model().patterns.end() || !artwork().findDocument(found->second.document)) return nullptr;
    return &found->second;
}

Pattern* findSymbol(uint32_t symbol)
{
    Pattern* found = findPattern(symbol);
    return found && found->symbol ? found : nullptr;
}

bool setDefinition(uint32_t pattern, uint32_t art)
{
    SuiteLock lock(Host::instance().mutex());
    Pattern* target = findPattern(pattern);
    if (!target || !artwork().findArt(art)) return false;
    // The copy is taken before the old definition goes, because the art passed in may be that
    // definition or part of it.
    uint32_t definition = artwork().newDefinition(target->document, art);
    artwork().disposeDefinition(target->definition);
    target->definition = definition;
    if (target->symbol)
        for (uint32_t instance : instancesOf(pattern)) refreshOutline(instance);
    return true;
}

bool deleteSymbol(uint32_t symbol)
{
    SuiteLock lock(Host::instance().mutex());
    Pattern* target = findSymbol(symbol);
    if (!target) return false;
    // The record is erased last: instancesOf finds the symbol through it, and target points into
    // it. instancesOf returns a finished list, so disposing of art does not disturb the loop.
    for (uint32_t instance : instancesOf(symbol)) artwork().dispose(instance);
    artwork().disposeDefinition(target->definition);
    std::vector<uint32_t>& palette = model().palettes[target->document];
    palette.erase(std::remove(palette.begin(), palette.end(), symbol), palette.end());
    if (Document* document = artwork().findDocument(target->document))
        if (document->currentSymbol == symbol) document->currentSymbol = 0;
    model().patterns.erase(symbol);
    return true;
}

std::vector<uint32_t> symbolsOf(uint32_t document)
{
    SuiteLock lock(Host::instance().mutex());
    if (!artwork().findDocument(document)) return {};
    return model().palettes[document];
}

bool moveSymbol(uint32_t symbol, int32_t index)
{
    SuiteLock lock(Host::instance().mutex());
    Pattern* target = findSymbol(symbol);
    if (!target) return false;
    std::vector<uint32_t>& palette = model().palettes[target->document];
    // The index is the final position, checked before the symbol is taken out. In A, B, C, moving
    // A to 2 leaves B, C, then inserts at the end: B, C, A.
    if (index < 0 || static_cast<size_t>(index) >= palette.size()) return false;
    palette.erase(std::find(palette.begin(), palette.end(), symbol));
    palette.insert(palette.begin() + index, symbol);
    return true;
}

void selectSymbol(uint32_t symbol, bool selected)
{
    SuiteLock lock(Host::instance().mutex());
    if (Pattern* target = findSymbol(symbol)) target->selected = selected;
}

bool makeSymbolCurrent(uint32_t symbol)
{
    SuiteLock lock(Host::instance().mutex());
    Pattern* target = findSymbol(symbol);
    if (!target) return false;
    for (uint32_t other : model().palettes[target->document]) model().patterns[other].selected = false;
    target->selected = true;
    // The document lookup needs no null check: findSymbol has just found it open under the same
    // lock.
    artwork().findDocument(target->document)->currentSymbol = symbol;
    return true;
}

uint32_t newInstance(uint32_t symbol, const RealMatrix& matrix, PaintOrder order, uint32_t prep)
{
    SuiteLock lock(Host::instance().mutex());
    Pattern* target = findSymbol(symbol);
    Art* reference = artwork().findArt(prep);
    if (!target || !reference || reference->document != target->document) return 0;
    uint32_t instance = artwork().placeNewArt(kSymbolArt, order, prep);
    if (!instance) return 0;
    Art* art = artwork().findArt(instance);
    art->symbol = symbol;
    art->placed.matrix = matrix;
    refreshOutline(instance);
    return instance;
}

std::vector<uint32_t> instancesOf(uint32_t symbol)
{
    SuiteLock lock(Host::instance().mutex());
    Pattern* target = findSymbol(symbol);
    std::vector<uint32_t> found;
    if (!target) return found;
    // The instances in the artwork: art a dictionary holds is not shown.
    for (uint32_t layer : artwork().allLayers(target->document))
        for (uint32_t art : artwork().artOfLayer(layer))
            if (artwork().findArt(art)->symbol == symbol) found.push_back(art);
    return found;
}

bool setInstanceSymbol(uint32_t instance, uint32_t symbol)
{
    SuiteLock lock(Host::instance().mutex());
    Art* art = findInstance(instance);
    Pattern* target = findSymbol(symbol);
    if (!art || !target || target->document != art->document) return false;
    art->symbol = symbol;
    refreshOutline(instance);
    return true;
}

bool setInstanceMatrix(uint32_t instance, const RealMatrix& matrix)
{
    SuiteLock lock(Host::instance().mutex());
    Art* art = findInstance(instance);
    if (!art) return false;
    art->placed.matrix = matrix;
    refreshOutline(instance);
    return true;
}

}  // namespace qmhost
