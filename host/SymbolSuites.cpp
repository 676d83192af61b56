// The "AI Symbol Suite" and the "AI Pattern Suite" over the host's patterns and symbols
// (host/SymbolModel.h).
#include <algorithm>

#include "host/SuiteGrants.h"
#include "host/SuiteSupport.h"
#include "host/SymbolModel.h"
#include "host/UnicodeStringSuite.h"
#include "sdk/AIPattern.h"
#include "sdk/AISymbol.h"

namespace qmhost {

namespace {

// Document 0 stands for the current one.
uint32_t documentOrCurrent(AIDocumentHandle document)
{
    return document ? id(document) : artwork().currentDocument();
}

// A pattern of the plain kind: the pattern suite does not take symbols for patterns.
Pattern* findPlainPattern(AIPatternHandle pattern)
{
    Pattern* found = findPattern(id(pattern));
    return found && !found->symbol ? found : nullptr;
}

// Null for plain patterns as well as unknown handles, which is how symbol calls refuse a pattern
// of the other kind.
Pattern* symbolOf(AIPatternHandle symbol) { return findSymbol(id(symbol)); }

bool isBlank(char16_t unit) { return unit == u' ' || unit == u'\t' || unit == u'\n' || unit == u'\r'; }

// The reverse search's base() lies just past the last non-blank. In "  a b " first is 2 and last
// is 5, so "a b" remains. For text of blanks alone first is the end and last the beginning, so the
// order check gives an empty string instead of a reversed range. Blanks inside the text stay.
std::u16string withoutOuterBlanks(const std::u16string& text)
{
    auto first = std::find_if_not(text.begin(), text.end(), isBlank);
    auto last = std::find_if_not(text.rbegin(), text.rend(), isBlank).base();
    return first < last ? std::u16string(first, last) : std::u16string();
}

// Hands out the definition itself, not a copy, so the handle stops being good once setDefinition
// replaces that art. The pattern is checked before the pointer, which decides the error when both
// are bad.
ASErr giveDefinition(const Pattern* pattern, AIArtHandle* art)
{
    if (!pattern) return kBadHandleErr;
    if (!art) return kBadParameterHostErr;
    *art = handleFromId<AIArtHandle>(pattern->definition);
    return kNoErr;
}

// Unknown pattern and unknown art both read as a bad handle. setDefinition looks the pattern up
// again, so patternId must be the id that gave `pattern`.
ASErr replaceDefinition(const Pattern* pattern, uint32_t patternId, AIArtHandle art)
{
    if (!pattern || !artwork().findArt(id(art))) return kBadHandleErr;
    return setDefinition(patternId, id(art)) ? kNoErr : kBadParameterHostErr;
}

// Symbols.

ASErr countSymbols(int32_t* count, AIDocumentHandle document)
{
    QM_ENTER(AISymbol, CountSymbols, count, document);
    uint32_t target = documentOrCurrent(document);
    if (!artwork().findDocument(target)) return kNoDocumentErr;
    if (!count) return kBadParameterHostErr;
    *count = static_cast<int32_t>(symbolsOf(target).size());
    return kNoErr;
}

ASErr getNthSymbol(int32_t index, AIPatternHandle* symbol, AIDocumentHandle document)
{
    QM_ENTER(AISymbol, GetNthSymbol, index, symbol, document);
    uint32_t target = documentOrCurrent(document);
    if (!artwork().findDocument(target)) return kNoDocumentErr;
    // symbolsOf returns a copy in palette order, with positions from 0: three symbols answer to 0,
    // 1 and 2. Deleting or moving a symbol can shift the numbers of others.
    std::vector<uint32_t> symbols = symbolsOf(target);
    if (!symbol || index < 0 || static_cast<size_t>(index) >= symbols.size()) return kBadParameterHostErr;
    *symbol = handleFromId<AIPatternHandle>(symbols[static_cast<size_t>(index)]);
    return kNoErr;
}

// Names match exactly, with case and outer blanks counting, and the first match in palette order
// is given. When nothing matches, `*symbol` is left as it was.
ASErr getSymbolByName(AIUnicodeStringRef name, AIPatternHandle* symbol, AIDocumentHandle document)
{
    QM_ENTER(AISymbol, GetSymbolByName, name, symbol, document);
    uint32_t target = documentOrCurrent(document);
    if (!artwork().findDocument(target)) return kNoDocumentErr;
    if (!symbol) return kBadParameterHostErr;
    const std::u16string wanted = unicodeStringText(name);
    for (uint32_t each : symbolsOf(target)) {
        if (findSymbol(each)->name != wanted) continue;
        *symbol = handleFromId<AIPatternHandle>(each);
        return kNoErr;
    }
    return kBadParameterHostErr;
}

ASErr newSymbolPattern(AIPatternHandle* symbol, AIArtHandle definition, ASBoolean unlisted)
{
    QM_ENTER(AISymbol, NewSymbol, symbol, definition, unlisted);
    if (!artwork().findDocument(artwork().currentDocument())) return kNoDocumentErr;
    if (!symbol) return kBadParameterHostErr;
    uint32_t made = newSymbol(artwork().currentDocument(), id(definition), !unlisted);
    // The document is known to be open by now, so a 0 is put down to the art handle.
    if (!made) return kBadHandleErr;
    *symbol = handleFromId<AIPatternHandle>(made);
    return kNoErr;
}

ASErr deleteSymbolPattern(AIPatternHandle symbol)
{
    QM_ENTER(AISymbol, DeleteSymbol, symbol);
    // deleteSymbol refuses only a symbol it cannot find, so false is always a bad handle. The
    // symbol's instances in the artwork go with it.
    return deleteSymbol(id(symbol)) ? kNoErr : kBadHandleErr;
}

ASBoolean isValidSymbol(AIPatternHandle symbol)
{
    QM_ENTER_VALUE(AISymbol, IsValidSymbol, false, symbol);
    return symbolOf(symbol) != nullptr;
}

ASErr getSymbolName(AIPatternHandle symbol, AIUnicodeStringRef* name)
{
    QM_ENTER(AISymbol, GetSymbolName, symbol, name);
    Pattern* target = symbolOf(symbol);
    if (!target) return kBadHandleErr;
    // The new string is made last, after both checks, so a refused call makes none.
    if (!name) return kBadParameterHostErr;
    *name = newUnicodeString(target->name);
    return kNoErr;
}

ASErr setSymbolName(AIPatternHandle symbol, AIUnicodeStringRef name)
{
    QM_ENTER(AISymbol, SetSymbolName, symbol, name);
    Pattern* target = symbolOf(symbol);
    if (!target) return kBadHandleErr;
    std::u16string text = unicodeStringText(name);
    // A name of blanks alone passes here; run through prepareSymbolName first, it becomes empty
    // and is refused.
    if (text.empty()) return kBadParameterHostErr;
    target->name = text;
    return kNoErr;
}

// Trims the caller's own string in place. Text of blanks alone becomes empty and still returns
// kNoErr.
ASErr prepareSymbolName(AIUnicodeStringRef name)
{
    QM_ENTER(AISymbol, PrepareSymbolName, name);
    if (!isLiveUnicodeString(name)) return kBadParameterHostErr;
    setUnicodeStringText(name, withoutOuterBlanks(unicodeStringText(name)));
    return kNoErr;
}

ASErr getSymbolDefinition(AIPatternHandle symbol, AIArtHandle* definition)
{
    QM_ENTER(AISymbol, GetSymbolDefinition, symbol, definition);
    return giveDefinition(symbolOf(symbol), definition);
}

ASErr setSymbolDefinition(AIPatternHandle symbol, AIArtHandle definition)
{
    QM_ENTER(AISymbol, SetSymbolDefinition, symbol, definition);
    return replaceDefinition(symbolOf(symbol), id(symbol), definition);
}

ASBoolean isSymbolListed(AIPatternHandle symbol)
{
    QM_ENTER_VALUE(AISymbol, IsSymbolListed, false, symbol);
    Pattern* target = symbolOf(symbol);
    // False means unlisted or unknown alike; isValidSymbol tells the two apart.
    return target && target->listed;
}

// Only the flag changes. Listed or not, a symbol keeps its palette place, counts in countSymbols
// and is found by getSymbolByName.
ASErr listSymbol(AIPatternHandle symbol)
{
    QM_ENTER(AISymbol, ListSymbol, symbol);
    Pattern* target = symbolOf(symbol);
    if (!target) return kBadHandleErr;
    target->listed = true;
    return kNoErr;
}

ASErr unlistSymbol(AIPatternHandle symbol)
{
    QM_ENTER(AISymbol, UnlistSymbol, symbol);
    Pattern* target = symbolOf(symbol);
    if (!target) return kBadHandleErr;
    target->listed = false;
    return kNoErr;
}

ASErr moveSymbolInList(AIPatternHandle symbol, int32_t index)
{
    QM_ENTER(AISymbol, MoveSymbolInList, symbol, index);
    // moveSymbol returns false for an unknown symbol and for a bad index, so the symbol is checked
    // here first to give each its own error.
    if (!symbolOf(symbol)) return kBadHandleErr;
    return moveSymbol(id(symbol), index) ? kNoErr : kBadParameterHostErr;
}

// Instances.

ASErr newSymbolInstance(AIPatternHandle symbol, const RealMatrix* matrix, int16_t paintOrder, AIArtHandle prep,
                        AIArtHandle* instance)
{
    QM_ENTER(AISymbol, NewSymbolInstance, symbol, matrix, paintOrder, prep, instance);
    if (!symbolOf(symbol) || !artwork().findArt(id(prep))) return kBadHandleErr;
    if (!matrix || !instance) return kBadParameterHostErr;
    uint32_t made = newInstance(id(symbol), *matrix, static_cast<PaintOrder>(paintOrder), id(prep));
    // Symbol and prep art are both known here, so 0 means the prep art is in another document or
    // the artwork would not place anything in that order.
    if (!made) return kBadParameterHostErr;
    *instance = handleFromId<AIArtHandle>(made);
    return kNoErr;
}

// Art that exists but is no instance is a bad parameter.
ASErr findInstance(AIArtHandle instance, Art** found)
{
    // Writes `*found` only on success. Callers test the result as a condition, which needs kNoErr
    // to be 0.
    Art* art = artwork().findArt(id(instance));
    if (!art) return kBadHandleErr;
    if (art->type != kSymbolArt) return kBadParameterHostErr;
    *found = art;
    return kNoErr;
}

ASErr getInstanceSymbol(AIArtHandle instance, AIPatternHandle* symbol)
{
    QM_ENTER(AISymbol, GetInstanceSymbol, instance, symbol);
    Art* art = nullptr;
    if (ASErr error = findInstance(instance, &art)) return error;
    if (!symbol) return kBadParameterHostErr;
    *symbol = handleFromId<AIPatternHandle>(art->symbol);
    return kNoErr;
}

ASErr setInstanceSymbolOf(AIArtHandle instance, AIPatternHandle symbol)
{
    QM_ENTER(AISymbol, SetInstanceSymbol, instance, symbol);
    Art* art = nullptr;
    if (ASErr error = findInstance(instance, &art)) return error;
    if (!symbolOf(symbol)) return kBadHandleErr;
    // Both handles are good by now, so what setInstanceSymbol still refuses is a symbol of another
    // document.
    return setInstanceSymbol(id(instance), id(symbol)) ? kNoErr : kBadParameterHostErr;
}

ASErr getInstanceMatrix(AIArtHandle instance, RealMatrix* matrix)
{
    QM_ENTER(AISymbol, GetInstanceMatrix, instance, matrix);
    Art* art = nullptr;
    if (ASErr error = findInstance(instance, &art)) return error;
    if (!matrix) return kBadParameterHostErr;
    *matrix = art->placed.matrix;
    return kNoErr;
}

ASErr setInstanceMatrixOf(AIArtHandle instance, const RealMatrix* matrix)
{
    QM_ENTER(AISymbol, SetInstanceMatrix, instance, matrix);
    Art* art = nullptr;
    if (ASErr error = findInstance(instance, &art)) return error;
    if (!matrix) return kBadParameterHostErr;
    // The result needs no check, as findInstance has already proved what the call tests. Going
    // through the model matters: writing placed.matrix here would leave the outline showing the
    // old matrix.
    setInstanceMatrix(id(instance), *matrix);
    return kNoErr;
}

// Patterns.

ASErr newPlainPattern(AIPatternHandle* pattern)
{
    QM_ENTER(AIPattern, NewPattern, pattern);
    if (!artwork().findDocument(artwork().currentDocument())) return kNoDocumentErr;
    if (!pattern) return kBadParameterHostErr;
    *pattern = handleFromId<AIPatternHandle>(newPattern(artwork().currentDocument()));
    return kNoErr;
}

ASErr getPatternArt(AIPatternHandle pattern, AIArtHandle* art)
{
    QM_ENTER(AIPattern, GetPatternArt, pattern, art);
    return giveDefinition(findPlainPattern(pattern), art);
}

ASErr setPatternArt(AIPatternHandle pattern, AIArtHandle art)
{
    QM_ENTER(AIPattern, SetPatternArt, pattern, art);
    // A symbol's handle is refused here, so this path has no instances to refresh.
    return replaceDefinition(findPlainPattern(pattern), id(pattern), art);
}

ASBoolean isValidPattern(AIPatternHandle pattern)
{
    QM_ENTER_VALUE(AIPattern, IsValidPattern, false, pattern);
    return findPlainPattern(pattern) != nullptr;
}

// Value-initialised first, so an entry of the suite that is not assigned below is null. Assigning
// by name keeps the table right whatever the order of the struct's members.
AISymbolSuite symbolSuite()
{
    AISymbolSuite suite{};
    suite.CountSymbols = countSymbols;
    suite.GetNthSymbol = getNthSymbol;
    suite.GetSymbolByName = getSymbolByName;
    suite.NewSymbol = newSymbolPattern;
    suite.DeleteSymbol = deleteSymbolPattern;
    suite.IsValidSymbol = isValidSymbol;
    suite.GetSymbolName = getSymbolName;
    suite.SetSymbolName = setSymbolName;
    suite.PrepareSymbolName = prepareSymbolName;
    suite.GetSymbolDefinition = getSymbolDefinition;
    suite.SetSymbolDefinition = setSymbolDefinition;
    suite.IsSymbolListed = isSymbolListed;
    suite.ListSymbol = listSymbol;
    suite.UnlistSymbol = unlistSymbol;
    suite.MoveSymbolInList = moveSymbolInList;
    suite.NewSymbolInstance = newSymbolInstance;
    suite.GetInstanceSymbol = getInstanceSymbol;
    suite.SetInstanceSymbol = setInstanceSymbolOf;
    suite.GetInstanceMatrix = getInstanceMatrix;
    suite.SetInstanceMatrix = setInstanceMatrixOf;
    return suite;
}

AIPatternSuite patternSuite()
{
    AIPatternSuite suite{};
    suite.NewPattern = newPlainPattern;
    suite.GetPatternArt = getPatternArt;
    suite.SetPatternArt = setPatternArt;
    suite.IsValidPattern = isValidPattern;
    return suite;
}

}  // namespace

void grantSymbolSuites(Host& host)
{
    // grantSuite gets addresses, so the tables are static and outlast this call. They are filled
    // on the first call and reused after it.
    static const AISymbolSuite kSymbolSuite = symbolSuite();
    static const AIPatternSuite kPatternSuite = patternSuite();
    host.grantSuite(kAISymbolSuite, kAISymbolSuiteVersion, &kSymbolSuite);
    host.grantSuite(kAIPatternSuite, kAIPatternSuiteVersion, &kPatternSuite);
}

}  // namespace qmhost
