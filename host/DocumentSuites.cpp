// The suites over the host's documents, menus and dialog-manager user data.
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
#include "sdk/ADMSuites.h"
#include "sdk/AISuites.h"
#include "sdk/ATESuites.h"

namespace qmhost {

namespace {

constexpr ASErr kFileNotFoundHostErr = fourCharCode("FNF?");
constexpr ASErr kBadFileHostErr = fourCharCode("BADF");
constexpr ASErr kUntitledDocumentHostErr = fourCharCode("UNTL");
constexpr ASErr kNoFileFormatHostErr = fourCharCode("FMT?");

// Documents.

ASErr documentListCount(int32_t* count)
{
    QM_ENTER(kAIDocumentListSuite, "Count");
    *count = static_cast<int32_t>(artwork().documentList().size());
    return kNoErr;
}

ASErr documentListGetNthDocument(AIDocumentHandle* document, int32_t index)
{
    QM_ENTER(kAIDocumentListSuite, "GetNthDocument");
    const std::vector<uint32_t>& list = artwork().documentList();
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return kBadParameterHostErr;
    *document = handleFromId<AIDocumentHandle>(list[index]);
    return kNoErr;
}

ASErr documentListActivate(AIDocumentHandle document, ASBoolean)
{
    QM_ENTER(kAIDocumentListSuite, "Activate");
    return artwork().activate(id(document)) ? kNoErr : kBadHandleErr;
}

ASErr documentGetDocument(AIDocumentHandle* document)
{
    QM_ENTER(kAIDocumentSuite, "GetDocument");
    if (!artwork().currentDocument()) return kNoDocumentErr;
    *document = handleFromId<AIDocumentHandle>(artwork().currentDocument());
    return kNoErr;
}

ASErr documentGetDictionary(AIDictionaryRef* dictionary)
{
    QM_ENTER(kAIDocumentSuite, "GetDictionary");
    uint32_t owner = artwork().dictionaryOfDocument(artwork().currentDocument());
    return owner ? handOutDictionary(owner, dictionary) : kNoDocumentErr;
}

ASErr changeReflowSuspension(int change)
{
    if (!artwork().findDocument(artwork().currentDocument())) return kNoDocumentErr;
    artwork().recordReflowChange(artwork().currentDocument(), change);
    return kNoErr;
}

ASErr documentSuspendTextReflow()
{
    QM_ENTER(kAIDocumentSuite, "SuspendTextReflow");
    return changeReflowSuspension(1);
}

ASErr documentResumeTextReflow()
{
    QM_ENTER(kAIDocumentSuite, "ResumeTextReflow");
    return changeReflowSuspension(-1);
}

ASErr documentGetDocumentModified(ASBoolean* modified)
{
    QM_ENTER(kAIDocumentSuite, "GetDocumentModified");
    Document* current = artwork().findDocument(artwork().currentDocument());
    if (!current) return kNoDocumentErr;
    *modified = current->modified;
    return kNoErr;
}

ASErr undoCountTransactions(int32_t* past, int32_t* future)
{
    QM_ENTER(kAIUndoSuite, "CountTransactions");
    Document* current = artwork().findDocument(artwork().currentDocument());
    if (!current) return kNoDocumentErr;
    *past = current->undoCount;
    *future = current->redoCount;
    return kNoErr;
}

ASErr documentListNew(AIUnicodeStringRef, const NewDocumentSettings* settings, int32_t, AIDocumentHandle* document)
{
    QM_ENTER(kAIDocumentListSuite, "New");
    std::u16string title = unicodeStringText(settings->title);
    uint32_t made = artwork().newDocument(std::string(title.begin(), title.end()));
    Document* created = artwork().findDocument(made);
    created->setup.width = settings->width;
    created->setup.height = settings->height;
    created->colorModel = static_cast<int16_t>(settings->colorModel);
    created->units = settings->units;
    artwork().newLayer(made, "Layer 1");
    *document = handleFromId<AIDocumentHandle>(made);
    return kNoErr;
}

const std::string* pathOf(AIFilePathRef file) { return filePathOf(id(file)); }

std::string baseName(const std::string& path)
{
    size_t slash = path.rfind(kPathSeparator);
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

ASErr documentListOpen(AIFilePathRef file, int32_t, int32_t, ASBoolean, AIDocumentHandle* document)
{
    QM_ENTER(kAIDocumentListSuite, "Open");
    const std::string* path = pathOf(file);
    std::string text;
    if (!path) return kBadHandleErr;
    if (!readTextFile(*path, &text)) return kFileNotFoundHostErr;
    uint32_t previous = artwork().currentDocument();
    uint32_t made = artwork().newDocument(baseName(*path));
    if (!documentFromJson(made, text)) {
        artwork().closeDocument(made);
        artwork().activate(previous);
        return kBadFileHostErr;
    }
    Document* opened = artwork().findDocument(made);
    opened->file = *path;
    opened->fileFormat = nativeFileFormat();
    *document = handleFromId<AIDocumentHandle>(made);
    return kNoErr;
}

ASErr documentListSave(AIDocumentHandle document)
{
    QM_ENTER(kAIDocumentListSuite, "Save");
    Document* target = artwork().findDocument(id(document));
    if (!target) return kBadHandleErr;
    if (target->file.empty()) return kUntitledDocumentHostErr;
    if (!writeTextFile(target->file, documentToJson(id(document)))) return kCantHappenErr;
    target->modified = false;
    return kNoErr;
}

ASErr documentListClose(AIDocumentHandle document)
{
    QM_ENTER(kAIDocumentListSuite, "Close");
    Document* target = artwork().findDocument(id(document));
    if (!target) return kBadHandleErr;
    std::vector<uint32_t> layers = target->layers;
    for (uint32_t layer : layers) artwork().deleteLayer(layer);
    artwork().closeDocument(id(document));
    return kNoErr;
}

ASErr documentListPrint(AIDocumentHandle document, int32_t dialogStatus)
{
    QM_ENTER(kAIDocumentListSuite, "Print");
    Document* target = artwork().findDocument(id(document));
    if (!target) return kBadHandleErr;
    target->prints.push_back(dialogStatus);
    return kNoErr;
}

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
    QM_ENTER(kAIDocumentSuite, "GetDocumentRulerUnits");
    return readCurrent(&Document::units, units);
}

ASErr documentGetSetup(DocumentSetup* setup)
{
    QM_ENTER(kAIDocumentSuite, "GetDocumentSetup");
    return readCurrent(&Document::setup, setup);
}

ASErr documentSetSetup(const DocumentSetup* setup)
{
    QM_ENTER(kAIDocumentSuite, "SetDocumentSetup");
    return writeCurrent(&Document::setup, *setup);
}

ASErr documentGetPageOrigin(RealPoint* origin)
{
    QM_ENTER(kAIDocumentSuite, "GetDocumentPageOrigin");
    return readCurrent(&Document::pageOrigin, origin);
}

ASErr documentSetPageOrigin(const RealPoint* origin)
{
    QM_ENTER(kAIDocumentSuite, "SetDocumentPageOrigin");
    return writeCurrent(&Document::pageOrigin, *origin);
}

ASErr documentGetRulerOrigin(RealPoint* origin)
{
    QM_ENTER(kAIDocumentSuite, "GetDocumentRulerOrigin");
    return readCurrent(&Document::rulerOrigin, origin);
}

ASErr documentSetRulerOrigin(const RealPoint* origin)
{
    QM_ENTER(kAIDocumentSuite, "SetDocumentRulerOrigin");
    return writeCurrent(&Document::rulerOrigin, *origin);
}

ASErr documentSetColorModel(int16_t model)
{
    QM_ENTER(kAIDocumentSuite, "SetDocumentColorModel");
    if (model < kDocumentGrayModel || model > kDocumentCMYKModel) return kBadParameterHostErr;
    return writeCurrent(&Document::colorModel, model);
}

ASErr documentSetModified(ASBoolean modified)
{
    QM_ENTER(kAIDocumentSuite, "SetDocumentModified");
    return writeCurrent(&Document::modified, static_cast<bool>(modified));
}

ASErr documentGetFileSpecification(AIFilePathRef file)
{
    QM_ENTER(kAIDocumentSuite, "GetDocumentFileSpecification");
    Document* document = current();
    if (!document) return kNoDocumentErr;
    if (!pathOf(file)) return kBadHandleErr;
    setFilePathOf(id(file), document->file);
    return kNoErr;
}

ASErr documentGetFileFormat(AIFileFormatHandle* format)
{
    QM_ENTER(kAIDocumentSuite, "GetDocumentFileFormat");
    Document* document = current();
    if (!document) return kNoDocumentErr;
    if (!document->fileFormat) return kNoFileFormatHostErr;
    *format = handleFromId<AIFileFormatHandle>(document->fileFormat);
    return kNoErr;
}

ASErr documentSetFileFormat(AIFileFormatHandle format)
{
    QM_ENTER(kAIDocumentSuite, "SetDocumentFileFormat");
    if (!format) return kBadParameterHostErr;
    return writeCurrent(&Document::fileFormat, id(format));
}

std::vector<WriteCall>& writes()
{
    static std::vector<WriteCall> calls;
    return calls;
}

ASErr documentWrite(AIFilePathRef file, const char* formatName, int32_t options, ASBoolean ask)
{
    QM_ENTER(kAIDocumentSuite, "WriteDocument");
    const std::string* path = pathOf(file);
    if (!path) return kBadHandleErr;
    writes().push_back({*path, formatName ? formatName : "", options, static_cast<bool>(ask)});
    return writeDocumentWithFormat(artwork().currentDocument(), *path, formatName ? formatName : "");
}

ASErr documentRedraw()
{
    QM_ENTER(kAIDocumentSuite, "RedrawDocument");
    Document* document = current();
    if (!document) return kNoDocumentErr;
    ++document->redraws;
    return kNoErr;
}

ASErr documentUndo()
{
    QM_ENTER(kAIDocumentSuite, "Undo");
    if (!current()) return kNoDocumentErr;
    undoDocument(artwork().currentDocument());
    return kNoErr;
}

ASErr documentRedo()
{
    QM_ENTER(kAIDocumentSuite, "Redo");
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
        if (found->layer) continue;
        Art* parent = artwork().findArt(found->parent);
        if (!parent || parent->layer || !(parent->attributes & kArtSelected)) roots.push_back(art);
    }
    return roots;
}

std::string& clipboard()
{
    static std::string copied;
    return copied;
}

ASErr documentCopy()
{
    QM_ENTER(kAIDocumentSuite, "Copy");
    if (!current()) return kNoDocumentErr;
    clipboard() = artToJson(selectionRoots());
    return kNoErr;
}

ASErr documentCut()
{
    QM_ENTER(kAIDocumentSuite, "Cut");
    if (!current()) return kNoDocumentErr;
    std::vector<uint32_t> roots = selectionRoots();
    clipboard() = artToJson(roots);
    recordUndoPoint(artwork().currentDocument());
    for (uint32_t art : roots) artwork().dispose(art);
    current()->modified = true;
    return kNoErr;
}

// Into the current layer, on top, and selected in place of what was selected.
ASErr documentPaste()
{
    QM_ENTER(kAIDocumentSuite, "Paste");
    if (!current()) return kNoDocumentErr;
    if (clipboard().empty()) return kNoErr;
    uint32_t layer = artwork().currentLayer(artwork().currentDocument());
    if (!layer) return kNoDocumentErr;
    recordUndoPoint(artwork().currentDocument());
    for (uint32_t art : artwork().selectedArt()) artwork().select(art, false);
    for (uint32_t art : artFromJson(clipboard(), artwork().findLayer(layer)->groupArt)) artwork().select(art, true);
    current()->modified = true;
    return kNoErr;
}

ASErr documentValidate(AIDocumentHandle document, ASBoolean* valid)
{
    QM_ENTER(kAIDocumentSuite, "ValidateDocument");
    *valid = artwork().findDocument(id(document)) != nullptr;
    return kNoErr;
}

// Matching.

bool matches(uint32_t art, const ArtMatchSpec& spec)
{
    Art* found = artwork().findArt(art);
    int32_t values = 0;
    if (spec.type != kAnyArtType && found->type != spec.type) return false;
    return artwork().attributes(art, spec.whichAttr, &values) && (values & spec.whichAttr) == (spec.attr & spec.whichAttr);
}

// Menus.

ASErr menuGetUpdateFlags(int32_t* inArtwork, int32_t* isSelected, int32_t* isTrue)
{
    QM_ENTER(kAIMenuSuite, "GetUpdateFlags");
    Host::instance().menuUpdateFlags(inArtwork, isSelected, isTrue);
    return kNoErr;
}

ASErr menuGetMenuItemName(AIMenuItemHandle item, const char** name)
{
    QM_ENTER(kAIMenuSuite, "GetMenuItemName");
    const std::string* found = artwork().menuItemName(id(item));
    if (!found) return kBadHandleErr;
    *name = found->c_str();
    return kNoErr;
}

ASErr menuGetMenuItemMenuGroup(AIMenuItemHandle item, AIMenuGroup* group)
{
    QM_ENTER(kAIMenuSuite, "GetMenuItemMenuGroup");
    uint32_t found = artwork().menuItemGroup(id(item));
    if (!found) return kBadHandleErr;
    *group = handleFromId<AIMenuGroup>(found);
    return kNoErr;
}

ASErr menuGetMenuGroupName(AIMenuGroup group, const char** name)
{
    QM_ENTER(kAIMenuSuite, "GetMenuGroupName");
    const std::string* found = artwork().menuGroupName(id(group));
    if (!found) return kBadHandleErr;
    *name = found->c_str();
    return kNoErr;
}

// Dialog-manager user data: one pair of functions per kind of object.
template <class Ref, ArtworkModel::DialogObjectKind kind>
struct UserData {
    static ADMUserData get(Ref object)
    {
        Host::instance().enter("ADM", "GetUserData");
        SuiteLock lock(Host::instance().mutex());
        return artwork().isDialogObject(id(object), kind) ? artwork().userData(id(object)) : nullptr;
    }
    static void set(Ref object, ADMUserData data)
    {
        Host::instance().enter("ADM", "SetUserData");
        SuiteLock lock(Host::instance().mutex());
        if (artwork().isDialogObject(id(object), kind)) artwork().setUserData(id(object), data);
    }
};

const AIDocumentListSuite kDocumentListSuite = {documentListCount, documentListGetNthDocument, documentListActivate,
                                                documentListNew,   documentListOpen,           documentListSave,
                                                documentListClose, documentListPrint};
const AIDocumentSuite kDocumentSuite = {
    documentGetDocument,      documentGetDictionary,         documentSuspendTextReflow, documentResumeTextReflow,
    documentGetDocumentModified, documentGetDocumentColorModel, documentGetRulerUnits,  documentGetSetup,
    documentSetSetup,         documentGetPageOrigin,         documentSetPageOrigin,     documentGetRulerOrigin,
    documentSetRulerOrigin,   documentSetColorModel,         documentSetModified,       documentGetFileSpecification,
    documentGetFileFormat,    documentSetFileFormat,         documentWrite,             documentRedraw,
    documentUndo,             documentRedo,                  documentCopy,              documentCut,
    documentPaste,            documentValidate};
const AIUndoSuite kUndoSuite = {undoCountTransactions};
const AIMenuSuite kMenuSuite = {menuGetUpdateFlags, menuGetMenuItemName, menuGetMenuItemMenuGroup,
                                menuGetMenuGroupName};
const ADMDialogSuite kDialogSuite = {UserData<ADMDialogRef, ArtworkModel::kDialog>::get,
                                     UserData<ADMDialogRef, ArtworkModel::kDialog>::set};
const ADMItemSuite kItemSuite = {UserData<ADMItemRef, ArtworkModel::kItem>::get,
                                 UserData<ADMItemRef, ArtworkModel::kItem>::set};
const ADMListSuite kListSuite = {UserData<ADMListRef, ArtworkModel::kList>::get,
                                 UserData<ADMListRef, ArtworkModel::kList>::set};
const ADMHierarchyListSuite kHierarchyListSuite = {
    UserData<ADMHierarchyListRef, ArtworkModel::kHierarchyList>::get,
    UserData<ADMHierarchyListRef, ArtworkModel::kHierarchyList>::set};
const ADMEntrySuite kEntrySuite = {UserData<ADMEntryRef, ArtworkModel::kEntry>::get,
                                   UserData<ADMEntryRef, ArtworkModel::kEntry>::set};
const ADMListEntrySuite kListEntrySuite = {UserData<ADMListEntryRef, ArtworkModel::kListEntry>::get,
                                           UserData<ADMListEntryRef, ArtworkModel::kListEntry>::set};;

}  // namespace

std::vector<WriteCall> writeCalls()
{
    SuiteLock lock(Host::instance().mutex());
    return writes();
}

std::vector<uint32_t> matchingArt(const ArtMatchSpec* specs, int16_t count)
{
    std::vector<uint32_t> found;
    for (uint32_t layer : artwork().allLayers(artwork().currentDocument())) {
        std::vector<uint32_t> art = artwork().artOfLayer(layer);
        art.insert(art.begin(), artwork().findLayer(layer)->groupArt);
        for (uint32_t each : art)
            for (int16_t index = 0; index < count; ++index)
                if (matches(each, specs[index]) && std::find(found.begin(), found.end(), each) == found.end()) {
                    found.push_back(each);
                    break;
                }
    }
    return found;
}

ASErr matchingGetMatchingArt(const ArtMatchSpec* specs, int16_t count, AIArtHandle*** matches, int32_t* found)
{
    QM_ENTER(kAIMatchingArtSuite, "GetMatchingArt");
    if (!artwork().currentDocument()) return kNoDocumentErr;
    std::vector<uint32_t> art = matchingArt(specs, count);
    *matches = artwork().newArtBlock(art);
    *found = static_cast<int32_t>(art.size());
    return kNoErr;
}

ASErr matchingIsSomeArtSelected(ASBoolean* selected)
{
    QM_ENTER(kAIMatchingArtSuite, "IsSomeArtSelected");
    *selected = !artwork().selectedArt().empty();
    return kNoErr;
}

void grantDocumentSuites(Host& host)
{
    host.grantSuite(kAIDocumentListSuite, kAIDocumentListSuiteVersion, &kDocumentListSuite);
    host.grantSuite(kAIDocumentSuite, kAIDocumentSuiteVersion, &kDocumentSuite);
    host.grantSuite(kAIUndoSuite, kAIUndoSuiteVersion, &kUndoSuite);
    host.grantSuite(kAIMenuSuite, kAIMenuSuiteVersion, &kMenuSuite);
    host.grantSuite(kADMDialogSuite, kADMDialogSuiteVersion, &kDialogSuite);
    host.grantSuite(kADMItemSuite, kADMItemSuiteVersion, &kItemSuite);
    host.grantSuite(kADMListSuite, kADMListSuiteVersion, &kListSuite);
    host.grantSuite(kADMHierarchyListSuite, kADMHierarchyListSuiteVersion, &kHierarchyListSuite);
    host.grantSuite(kADMEntrySuite, kADMEntrySuiteVersion, &kEntrySuite);
    host.grantSuite(kADMListEntrySuite, kADMListEntrySuiteVersion, &kListEntrySuite);
}

}  // namespace qmhost
