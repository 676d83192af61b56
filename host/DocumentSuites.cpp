// The suites over the host's documents, menus and dialog-manager user data.
#include "host/ArtworkModel.h"
#include "host/ArtworkSuites.h"
#include "host/HostErrors.h"
#include "host/SuiteGrants.h"
#include "host/SuiteSupport.h"
#include "sdk/ADMSuites.h"
#include "sdk/AISuites.h"
#include "sdk/ATESuites.h"

namespace qmhost {

namespace {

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

const AIDocumentListSuite kDocumentListSuite = {documentListCount, documentListGetNthDocument, documentListActivate};
const AIDocumentSuite kDocumentSuite = {documentGetDocument, documentGetDictionary, documentSuspendTextReflow,
                                        documentResumeTextReflow, documentGetDocumentModified,
                                        documentGetDocumentColorModel};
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
