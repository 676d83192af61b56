// The suites over the host's documents: the list of open ones, the current one, its undo history,
// and the matching of its art.
#include <algorithm>

#include "host/ArtworkModel.h"
#include "host/ArtworkSuites.h"
#include "host/DocumentIO.h"
#include "host/DocumentSuites.h"
#include "host/ApplicationModel.h"
#include "host/UnicodeStringSuite.h"
#include "host/HostErrors.h"
#include "host/SuiteGrants.h"
#include "host/SuiteSupport.h"
#include "sdk/AISuites.h"
#include "sdk/ATESuites.h"

namespace qmhost {

namespace {

// The handlers below test handles, indexes and the current document first and return an error
// before the result is stored, so a caller's out parameter is left as it was on failure. These
// four codes cover a file that can't be read, text that isn't a document, a save without a path
// and a document without a format.
constexpr ASErr kFileNotFoundHostErr = fourCharCode("FNF?");
constexpr ASErr kBadFileHostErr = fourCharCode("BADF");
constexpr ASErr kUntitledDocumentHostErr = fourCharCode("UNTL");
constexpr ASErr kNoFileFormatHostErr = fourCharCode("FMT?");

// Documents.

ASErr documentListCount(int32_t* count)
{
    QM_ENTER(AIDocumentList, Count, count);
    *count = static_cast<int32_t>(artwork().documentList().size());
    return kNoErr;
}

ASErr documentListGetNthDocument(AIDocumentHandle* document, int32_t index)
{
    QM_ENTER(AIDocumentList, GetNthDocument, document, index);
    // Indexes run from zero: with two open documents 0 and 1 are valid, while -1 and 2 give
    // kBadParameterHostErr.
    const std::vector<uint32_t>& list = artwork().documentList();
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return kBadParameterHostErr;
    *document = handleFromId<AIDocumentHandle>(list[index]);
    return kNoErr;
}

ASErr documentListActivate(AIDocumentHandle document, ASBoolean)
{
    QM_ENTER(AIDocumentList, Activate, document);
    return artwork().activate(id(document)) ? kNoErr : kBadHandleErr;
}

ASErr documentGetDocument(AIDocumentHandle* document)
{
    QM_ENTER(AIDocument, GetDocument, document);
    // Id 0 stands for no current document, so it must not be turned into a handle and passed off
    // as success.
    if (!artwork().currentDocument()) return kNoDocumentErr;
    *document = handleFromId<AIDocumentHandle>(artwork().currentDocument());
    return kNoErr;
}

ASErr documentGetDictionary(AIDictionaryRef* dictionary)
{
    QM_ENTER(AIDocument, GetDictionary, dictionary);
    uint32_t owner = artwork().dictionaryOfDocument(artwork().currentDocument());
    return owner ? handOutDictionary(owner, dictionary) : kNoDocumentErr;
}

// Shared by suspend (+1) and resume (-1). Each call is recorded as a change, so two suspends and
// one resume add up to 1, and callers have to pair them to get back to 0.
ASErr changeReflowSuspension(int change)
{
    if (!artwork().findDocument(artwork().currentDocument())) return kNoDocumentErr;
    artwork().recordReflowChange(artwork().currentDocument(), change);
    return kNoErr;
}

ASErr documentSuspendTextReflow()
{
    QM_ENTER(AIDocument, SuspendTextReflow);
    return changeReflowSuspension(1);
}

ASErr documentResumeTextReflow()
{
    QM_ENTER(AIDocument, ResumeTextReflow);
    return changeReflowSuspension(-1);
}

ASErr documentGetDocumentModified(ASBoolean* modified)
{
    QM_ENTER(AIDocument, GetDocumentModified, modified);
    Document* current = artwork().findDocument(artwork().currentDocument());
    if (!current) return kNoDocumentErr;
    *modified = current->modified;
    return kNoErr;
}

ASErr undoCountTransactions(int32_t* past, int32_t* future)
{
    QM_ENTER(AIUndo, CountTransactions, past, future);
    Document* current = artwork().findDocument(artwork().currentDocument());
    if (!current) return kNoDocumentErr;
    *past = current->undoCount;
    *future = current->redoCount;
    return kNoErr;
}

// The first string parameter and the int32_t are not used; the title comes from the settings. The
// page size, colour model and units are copied over the values newDocument gave.
ASErr documentListNew(AIUnicodeStringRef, const NewDocumentSettings* settings, int32_t, AIDocumentHandle* document)
{
    QM_ENTER(AIDocumentList, New, settings, document);
    std::u16string title = unicodeStringText(settings->title);
    uint32_t made = artwork().newDocument(std::string(title.begin(), title.end()));
    Document* created = artwork().findDocument(made);
    created->setup.width = settings->width;
    created->setup.height = settings->height;
    created->colorModel = static_cast<int16_t>(settings->colorModel);
    created->units = settings->units;
    // A document starts with one layer, because pasting needs a current layer to put art into.
    artwork().newLayer(made, "Layer 1");
    *document = handleFromId<AIDocumentHandle>(made);
    return kNoErr;
}

// Gives null for a handle that names no file path; callers test for that before they dereference.
const std::string* pathOf(AIFilePathRef file) { return filePathOf(id(file)); }

// The part after the last separator. If the separator is '/', "art/logo" has it at index 3 and
// substr(4) gives "logo"; a path without one comes back whole.
std::string baseName(const std::string& path)
{
    size_t slash = path.rfind(kPathSeparator);
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file is read before a document is made, so an unreadable path leaves the list and the
// current document alone. Only text that was read but can't be parsed needs the new document taken
// back.
ASErr documentListOpen(AIFilePathRef file, int32_t, int32_t, ASBoolean, AIDocumentHandle* document)
{
    QM_ENTER(AIDocumentList, Open, file, document);
    const std::string* path = pathOf(file);
    std::string text;
    if (!path) return kBadHandleErr;
    if (!readTextFile(*path, &text)) return kFileNotFoundHostErr;
    // Remembered because making a document changes which one is current; a failed load has to
    // bring this one back.
    uint32_t previous = artwork().currentDocument();
    uint32_t made = artwork().newDocument(baseName(*path));
    if (!documentFromJson(made, text)) {
        artwork().closeDocument(made);
        artwork().activate(previous);
        return kBadFileHostErr;
    }
    Document* opened = artwork().findDocument(made);
    // The path is kept so that a later Save knows where to write; with an empty path Save returns
    // kUntitledDocumentHostErr.
    opened->file = *path;
    opened->fileFormat = nativeFileFormat();
    *document = handleFromId<AIDocumentHandle>(made);
    return kNoErr;
}

// Works on the document of the handle, which need not be the current one.
ASErr documentListSave(AIDocumentHandle document)
{
    QM_ENTER(AIDocumentList, Save, document);
    Document* target = artwork().findDocument(id(document));
    if (!target) return kBadHandleErr;
    if (target->file.empty()) return kUntitledDocumentHostErr;
    if (!writeTextFile(target->file, documentToJson(id(document)))) return kCantHappenErr;
    // Cleared only once the write has succeeded, so after a failed one the document still counts
    // as changed.
    target->modified = false;
    return kNoErr;
}

ASErr documentListClose(AIDocumentHandle document)
{
    QM_ENTER(AIDocumentList, Close, document);
    Document* target = artwork().findDocument(id(document));
    if (!target) return kBadHandleErr;
    // A copy, so that the loop does not walk the document's own list while layers are being
    // deleted. The modified flag is not consulted: a caller that wants the changes kept saves
    // first.
    std::vector<uint32_t> layers = target->layers;
    for (uint32_t layer : layers) artwork().deleteLayer(layer);
    artwork().closeDocument(id(document));
    return kNoErr;
}

// Printing produces no output here; the dialog status is appended to the document's list of
// prints, in call order.
ASErr documentListPrint(AIDocumentHandle document, int32_t dialogStatus)
{
    QM_ENTER(AIDocumentList, Print, document, dialogStatus);
    Document* target = artwork().findDocument(id(document));
    if (!target) return kBadHandleErr;
    target->prints.push_back(dialogStatus);
    return kNoErr;
}

// Looked up afresh on each call, and null when no document is current, so callers check it before
// use.
Document* current() { return artwork().findDocument(artwork().currentDocument()); }

// Reads or writes one field of the current document.
template <class Value>
ASErr readCurrent(Value Document::*field, Value* out)
{
    Document* document = current();
    if (!document) return kNoDocumentErr;
    *out = document->*field;
    return kNoErr;
}

// Value is deduced from the field and from the argument, and the two must agree exactly; that is
// why callers cast or convert first, as with the modified flag. Only the named field changes: no
// undo point is recorded and the modified flag is not raised.
template <class Value>
ASErr writeCurrent(Value Document::*field, const Value& value)
{
    Document* document = current();
    if (!document) return kNoDocumentErr;
    document->*field = value;
    return kNoErr;
}

ASErr documentGetRulerUnits(int32_t* units)
{
    QM_ENTER(AIDocument, GetDocumentRulerUnits, units);
    return readCurrent(&Document::units, units);
}

ASErr documentGetSetup(DocumentSetup* setup)
{
    QM_ENTER(AIDocument, GetDocumentSetup, setup);
    return readCurrent(&Document::setup, setup);
}

ASErr documentSetSetup(const DocumentSetup* setup)
{
    QM_ENTER(AIDocument, SetDocumentSetup, setup);
    return writeCurrent(&Document::setup, *setup);
}

ASErr documentGetPageOrigin(RealPoint* origin)
{
    QM_ENTER(AIDocument, GetDocumentPageOrigin, origin);
    return readCurrent(&Document::pageOrigin, origin);
}

ASErr documentSetPageOrigin(const RealPoint* origin)
{
    QM_ENTER(AIDocument, SetDocumentPageOrigin, origin);
    return writeCurrent(&Document::pageOrigin, *origin);
}

ASErr documentGetRulerOrigin(RealPoint* origin)
{
    QM_ENTER(AIDocument, GetDocumentRulerOrigin, origin);
    return readCurrent(&Document::rulerOrigin, origin);
}

ASErr documentSetRulerOrigin(const RealPoint* origin)
{
    QM_ENTER(AIDocument, SetDocumentRulerOrigin, origin);
    return writeCurrent(&Document::rulerOrigin, *origin);
}

ASErr documentSetColorModel(int16_t model)
{
    QM_ENTER(AIDocument, SetDocumentColorModel, model);
    // Both ends are allowed. The test relies on the model constants being consecutive from gray to
    // CMYK.
    if (model < kDocumentGrayModel || model > kDocumentCMYKModel) return kBadParameterHostErr;
    return writeCurrent(&Document::colorModel, model);
}

ASErr documentSetModified(ASBoolean modified)
{
    QM_ENTER(AIDocument, SetDocumentModified, modified);
    return writeCurrent(&Document::modified, static_cast<bool>(modified));
}

ASErr documentGetFileSpecification(AIFilePathRef file)
{
    QM_ENTER(AIDocument, GetDocumentFileSpecification, file);
    Document* document = current();
    if (!document) return kNoDocumentErr;
    if (!pathOf(file)) return kBadHandleErr;
    // Overwrites the path behind the caller's own handle instead of making a new one. A document
    // without a file gives an empty path.
    setFilePathOf(id(file), document->file);
    return kNoErr;
}

ASErr documentGetFileFormat(AIFileFormatHandle* format)
{
    QM_ENTER(AIDocument, GetDocumentFileFormat, format);
    Document* document = current();
    if (!document) return kNoDocumentErr;
    // Zero means that no format has been set, which is reported as an error and not as a null
    // handle.
    if (!document->fileFormat) return kNoFileFormatHostErr;
    *format = handleFromId<AIFileFormatHandle>(document->fileFormat);
    return kNoErr;
}

ASErr documentSetFileFormat(AIFileFormatHandle format)
{
    QM_ENTER(AIDocument, SetDocumentFileFormat, format);
    if (!format) return kBadParameterHostErr;
    return writeCurrent(&Document::fileFormat, id(format));
}

// The arguments go to QM_ENTER in the order that writeCalls reads them back: file, format name,
// options, ask. Options and ask have no other use here, so changing that list means changing
// writeCalls too.
ASErr documentWrite(AIFilePathRef file, const char* formatName, int32_t options, ASBoolean ask)
{
    QM_ENTER(AIDocument, WriteDocument, file, formatName, options, ask);
    const std::string* path = pathOf(file);
    if (!path) return kBadHandleErr;
    // A null format name is passed on as an empty string, since a std::string can't be built from
    // null.
    return writeDocumentWithFormat(artwork().currentDocument(), *path, formatName ? formatName : "");
}

// Nothing is drawn; the document counts the requests.
ASErr documentRedraw()
{
    QM_ENTER(AIDocument, RedrawDocument);
    Document* document = current();
    if (!document) return kNoDocumentErr;
    ++document->redraws;
    return kNoErr;
}

ASErr documentUndo()
{
    QM_ENTER(AIDocument, Undo);
    if (!current()) return kNoDocumentErr;
    // The result is dropped, so an undo with no history still returns kNoErr. CountTransactions
    // tells a caller beforehand whether there is a step to take.
    undoDocument(artwork().currentDocument());
    return kNoErr;
}

ASErr documentRedo()
{
    QM_ENTER(AIDocument, Redo);
    if (!current()) return kNoDocumentErr;
    redoDocument(artwork().currentDocument());
    return kNoErr;
}

// The selected art whose container is not selected too: what a copy takes.
std::vector<uint32_t> selectionRoots()
{
    std::vector<uint32_t> roots;
    for (uint32_t art : artwork().selectedArt()) {
        Art* found = artwork().findArt(art);
        // The group that stands for a layer is never a root, so a copy takes the art in a layer
        // and not the layer itself.
        if (found->layer) continue;
        Art* parent = artwork().findArt(found->parent);
        // With a selected group holding two selected paths, the group is listed and the paths are
        // not, as they travel inside it. If the group is not selected, both paths are listed.
        if (!parent || parent->layer || !(parent->attributes & kArtSelected)) roots.push_back(art);
    }
    return roots;
}

// One clipboard for the whole process, shared by copy, cut and paste in every document. It holds
// text and not art ids, so it stays usable after the art it came from is disposed or its document
// closed.
std::string& clipboard()
{
    static std::string copied;
    return copied;
}

ASErr documentCopy()
{
    QM_ENTER(AIDocument, Copy);
    if (!current()) return kNoDocumentErr;
    clipboard() = artToJson(selectionRoots());
    return kNoErr;
}

ASErr documentCut()
{
    QM_ENTER(AIDocument, Cut);
    if (!current()) return kNoDocumentErr;
    std::vector<uint32_t> roots = selectionRoots();
    // The text has to be taken while the art still exists, and the undo point recorded before the
    // disposal, or undo would return to a document that already lacks the art.
    clipboard() = artToJson(roots);
    recordUndoPoint(artwork().currentDocument());
    for (uint32_t art : roots) artwork().dispose(art);
    current()->modified = true;
    return kNoErr;
}

// Into the current layer, on top, and selected in place of what was selected.
ASErr documentPaste()
{
    QM_ENTER(AIDocument, Paste);
    if (!current()) return kNoDocumentErr;
    // Tested before the undo point is recorded, so pasting nothing succeeds without adding a step
    // to the history.
    if (clipboard().empty()) return kNoErr;
    uint32_t layer = artwork().currentLayer(artwork().currentDocument());
    if (!layer) return kNoDocumentErr;
    recordUndoPoint(artwork().currentDocument());
    // The old selection is cleared before the new art comes in; the other way round, the pasted
    // art could be deselected with the rest.
    for (uint32_t art : artwork().selectedArt()) artwork().select(art, false);
    for (uint32_t art : artFromJson(clipboard(), artwork().findLayer(layer)->groupArt)) artwork().select(art, true);
    current()->modified = true;
    return kNoErr;
}

// An unknown handle is not an error here: the answer is false in the out parameter, with kNoErr.
ASErr documentValidate(AIDocumentHandle document, ASBoolean* valid)
{
    QM_ENTER(AIDocument, ValidateDocument, document, valid);
    *valid = artwork().findDocument(id(document)) != nullptr;
    return kNoErr;
}

// Matching.

bool matches(uint32_t art, const ArtMatchSpec& spec)
{
    Art* found = artwork().findArt(art);
    int32_t values = 0;
    if (spec.type != kAnyArtType && found->type != spec.type) return false;
    // Only the bits in whichAttr count. With whichAttr 6 and attr 2, values of 3 match because 3 &
    // 6 is 2, while values of 6 don't. Bits set in attr outside the mask are ignored, and a mask
    // of 0 puts no condition on the bits.
    return artwork().attributes(art, spec.whichAttr, &values) && (values & spec.whichAttr) == (spec.attr & spec.whichAttr);
}

// Slots are filled by name, and a function pointer left out of such a table is null. The names
// must follow the order in which the suite struct declares them.
const AIDocumentListSuite kDocumentListSuite = {
    .Count = documentListCount,
    .GetNthDocument = documentListGetNthDocument,
    .Activate = documentListActivate,
    .New = documentListNew,
    .Open = documentListOpen,
    .Save = documentListSave,
    .Close = documentListClose,
    .Print = documentListPrint,
};
const AIDocumentSuite kDocumentSuite = {
    .GetDocument = documentGetDocument,
    .GetDictionary = documentGetDictionary,
    .SuspendTextReflow = documentSuspendTextReflow,
    .ResumeTextReflow = documentResumeTextReflow,
    .GetDocumentModified = documentGetDocumentModified,
    .GetDocumentColorModel = documentGetDocumentColorModel,
    .GetDocumentRulerUnits = documentGetRulerUnits,
    .GetDocumentSetup = documentGetSetup,
    .SetDocumentSetup = documentSetSetup,
    .GetDocumentPageOrigin = documentGetPageOrigin,
    .SetDocumentPageOrigin = documentSetPageOrigin,
    .GetDocumentRulerOrigin = documentGetRulerOrigin,
    .SetDocumentRulerOrigin = documentSetRulerOrigin,
    .SetDocumentColorModel = documentSetColorModel,
    .SetDocumentModified = documentSetModified,
    .GetDocumentFileSpecification = documentGetFileSpecification,
    .GetDocumentFileFormat = documentGetFileFormat,
    .SetDocumentFileFormat = documentSetFileFormat,
    .WriteDocument = documentWrite,
    .RedrawDocument = documentRedraw,
    .Undo = documentUndo,
    .Redo = documentRedo,
    .Copy = documentCopy,
    .Cut = documentCut,
    .Paste = documentPaste,
    .ValidateDocument = documentValidate,
};
const AIUndoSuite kUndoSuite = {
    .CountTransactions = undoCountTransactions,
};

}  // namespace

// The writes of files the host knew, as the recorder holds them: path, format name, options, ask.
std::vector<WriteCall> writeCalls()
{
    std::vector<WriteCall> found;
    for (const CallRecord& call : Host::instance().calls(kAIDocumentSuite, "WriteDocument")) {
        WriteCall write;
        // Injected calls, calls with another number of arguments and calls whose file is not a
        // quoted path are left out. A format that is not quoted text does not drop the call.
        if (call.injected || call.arguments.size() != 4 || !unquotedText(call.arguments[0], &write.path)) continue;
        unquotedText(call.arguments[1], &write.format);
        write.options = static_cast<int32_t>(argumentNumber(call.arguments[2]));
        write.ask = argumentNumber(call.arguments[3]) != 0;
        found.push_back(write);
    }
    return found;
}

// An art object is taken when at least one spec matches, so several specs widen the result. A
// count of zero or less gives an empty list. The order is that of the layers, then of the art
// within each.
std::vector<uint32_t> matchingArt(const ArtMatchSpec* specs, int16_t count)
{
    std::vector<uint32_t> found;
    for (uint32_t layer : artwork().allLayers(artwork().currentDocument())) {
        std::vector<uint32_t> art = artwork().artOfLayer(layer);
        // The layer's own group is put ahead of its art, so the specs can match it as well.
        art.insert(art.begin(), artwork().findLayer(layer)->groupArt);
        for (uint32_t each : art)
            for (int16_t index = 0; index < count; ++index)
                if (matches(each, specs[index]) && std::find(found.begin(), found.end(), each) == found.end()) {
                    // The first matching spec settles it: a selected path that fits both a path
                    // spec and an any-type spec is added once. The search of the list also keeps
                    // out art met a second time.
                    found.push_back(each);
                    break;
                }
    }
    return found;
}

ASErr matchingGetMatchingArt(const ArtMatchSpec* specs, int16_t count, AIArtHandle*** matches, int32_t* found)
{
    QM_ENTER(AIMatchingArt, GetMatchingArt, specs, count, matches, found);
    // No current document is an error, but a search that matches nothing is not: that returns
    // kNoErr with a count of 0.
    if (!artwork().currentDocument()) return kNoDocumentErr;
    std::vector<uint32_t> art = matchingArt(specs, count);
    *matches = artwork().newArtBlock(art);
    *found = static_cast<int32_t>(art.size());
    return kNoErr;
}

// Does not test for a current document; the answer rests only on whether the list of selected art
// is empty.
ASErr matchingIsSomeArtSelected(ASBoolean* selected)
{
    QM_ENTER(AIMatchingArt, IsSomeArtSelected, selected);
    *selected = !artwork().selectedArt().empty();
    return kNoErr;
}

// The host is given the addresses of the tables, which are constants at namespace scope and so
// last as long as the program. Each is granted under its own name and version.
void grantDocumentSuites(Host& host)
{
    host.grantSuite(kAIDocumentListSuite, kAIDocumentListSuiteVersion, &kDocumentListSuite);
    host.grantSuite(kAIDocumentSuite, kAIDocumentSuiteVersion, &kDocumentSuite);
    host.grantSuite(kAIUndoSuite, kAIUndoSuiteVersion, &kUndoSuite);
}

}  // namespace qmhost
