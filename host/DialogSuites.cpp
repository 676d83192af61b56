// The dialog manager's suites: the user data of dialogs, items, lists and entries; images and
// their drawers; trackers; the dialog manager's notifiers; and the host's menus.
#include <algorithm>
#include <cstring>

#include "host/DialogModel.h"
#include "host/SuiteGrants.h"
#include "host/SuiteSupport.h"
#include "sdk/ADMDrawer.h"
#include "sdk/ADMImage.h"
#include "sdk/ADMSuites.h"
#include "sdk/AIMenu.h"

namespace qmhost {

namespace {

// User data. An object of another kind, or none, has no user data and takes none.

ADMUserData userDataOf(uint32_t object, DialogModel::DialogObjectKind kind)
{
    // The kind is tested because the model looks up user data by id alone. An item's id passed as
    // a dialog's therefore reads as null instead of the item's data.
    return dialogs().isDialogObject(object, kind) ? dialogs().userData(object) : nullptr;
}

void setUserDataOf(uint32_t object, DialogModel::DialogObjectKind kind, ADMUserData data)
{
    // A mismatch is dropped silently, as the suite function returns nothing that could report it.
    if (dialogs().isDialogObject(object, kind)) dialogs().setUserData(object, data);
}

// Each kind of object has a suite of its own with the same two functions.
#define QM_USER_DATA_FUNCTIONS(suite, Ref, kind)                          \
    ADMUserData suite##GetUserData(Ref object)                            \
    {                                                                     \
        QM_ENTER_VALUE(suite, GetUserData, nullptr, object);              \
        return userDataOf(id(object), kind);                              \
    }                                                                     \
    void suite##SetUserData(Ref object, ADMUserData data)                 \
    {                                                                     \
        QM_ENTER_VOID(suite, SetUserData, object, data);                  \
        setUserDataOf(id(object), kind, data);                            \
    }

// Each line defines a getter and a setter named after the suite, such as ADMDialogGetUserData and
// ADMDialogSetUserData. The suite tables further down refer to these names, so a new kind needs a
// line here, a table and a grant.
QM_USER_DATA_FUNCTIONS(ADMDialog, ADMDialogRef, DialogModel::kDialog)
QM_USER_DATA_FUNCTIONS(ADMItem, ADMItemRef, DialogModel::kItem)
QM_USER_DATA_FUNCTIONS(ADMList, ADMListRef, DialogModel::kList)
QM_USER_DATA_FUNCTIONS(ADMHierarchyList, ADMHierarchyListRef, DialogModel::kHierarchyList)
QM_USER_DATA_FUNCTIONS(ADMEntry, ADMEntryRef, DialogModel::kEntry)
QM_USER_DATA_FUNCTIONS(ADMListEntry, ADMListEntryRef, DialogModel::kListEntry)

#undef QM_USER_DATA_FUNCTIONS

// Images and drawers.

ADMDrawerRef imageBeginADMDrawer(ADMImageRef image)
{
    // The model opens the drawer and its port together. For an unknown image, or one whose drawer
    // is still open, it answers 0, and that id is what gets turned into the handle.
    QM_ENTER_VALUE(ADMImage, BeginADMDrawer, nullptr, image);
    return handleFromId<ADMDrawerRef>(dialogs().beginDrawer(id(image)));
}

void imageEndADMDrawer(ADMImageRef image)
{
    // Ending goes by the image, not by the drawer, since an image has at most one drawer of its
    // own. An unknown image is ignored.
    QM_ENTER_VOID(ADMImage, EndADMDrawer, image);
    dialogs().endDrawer(id(image));
}

ADMDrawerRef drawerCreate(AIPortRef port, const DialogRect* bounds, int32_t font)
{
    QM_ENTER_VALUE(ADMDrawer, Create, nullptr, port, bounds, font);
    // Checked before the bounds are copied into the model, which takes them by reference and
    // cannot receive null.
    if (!bounds) return nullptr;
    // The port must be a window's or that of an image whose drawer is still open. The drawer is
    // added to the list that tests read through portDrawers.
    return handleFromId<ADMDrawerRef>(dialogs().newDrawerOnPort(id(port), *bounds, font));
}

AIPortRef drawerGetAIPortRef(ADMDrawerRef drawer)
{
    // Works for drawers begun on an image and for those created on a port, as the model searches
    // both. After an image's drawer has ended, its id leads to port 0.
    QM_ENTER_VALUE(ADMDrawer, GetAIPortRef, nullptr, drawer);
    return handleFromId<AIPortRef>(dialogs().portOfDrawer(id(drawer)));
}

// Trackers.

void trackerGetPoint(ADMTrackerRef tracker, DialogPoint* point)
{
    QM_ENTER_VOID(ADMTracker, GetPoint, tracker, point);
    // Taken as one copy, so both coordinates come from the same state. A tracker of id 0 reads the
    // present mouse position, and an unknown one reads as the point (0, 0).
    TrackerState state = dialogs().tracker(id(tracker));
    *point = {state.x, state.y};
}

// Like the getters after it, this reads one field of the tracker's stored state. Reading consumes
// nothing, so repeated calls give the same answer.
int32_t trackerGetAction(ADMTrackerRef tracker)
{
    QM_ENTER_VALUE(ADMTracker, GetAction, 0, tracker);
    return dialogs().tracker(id(tracker)).action;
}

// For the mouse itself, read through id 0, this stays 0, because setting the mouse point changes
// the coordinates alone.
int32_t trackerGetModifiers(ADMTrackerRef tracker)
{
    QM_ENTER_VALUE(ADMTracker, GetModifiers, 0, tracker);
    return dialogs().tracker(id(tracker)).modifiers;
}

int32_t trackerGetMouseState(ADMTrackerRef tracker)
{
    QM_ENTER_VALUE(ADMTracker, GetMouseState, 0, tracker);
    return dialogs().tracker(id(tracker)).mouseState;
}

// Virtual key and character are separate fields, and neither is derived from the other: a fixture
// that wants both must set both.
uint16_t trackerGetVirtualKey(ADMTrackerRef tracker)
{
    QM_ENTER_VALUE(ADMTracker, GetVirtualKey, 0, tracker);
    return dialogs().tracker(id(tracker)).virtualKey;
}

uint16_t trackerGetCharacter(ADMTrackerRef tracker)
{
    QM_ENTER_VALUE(ADMTracker, GetCharacter, 0, tracker);
    return dialogs().tracker(id(tracker)).character;
}

// The time is whatever the fixture stored, not a clock reading, which keeps tests repeatable.
uint32_t trackerGetTime(ADMTrackerRef tracker)
{
    QM_ENTER_VALUE(ADMTracker, GetTime, 0, tracker);
    return dialogs().tracker(id(tracker)).time;
}

// Notifiers: the type is cut to the buffer and always terminated.

void notifierGetType(ADMNotifierRef notifier, char* type, uint32_t size)
{
    QM_ENTER_VOID(ADMNotifier, GetNotifierType, notifier, type, size);
    // An empty buffer has no room even for the terminator. It must be turned away first, as size -
    // 1 would wrap round to 4294967295 and lift the limit on the copy.
    if (!size) return;
    std::string text = dialogs().notifierType(id(notifier));
    // One byte is kept for the terminator: a type of 10 characters in a buffer of 8 is cut to 7,
    // with the zero at index 7. An unknown notifier has an empty type, so the buffer receives just
    // the zero.
    size_t length = std::min<size_t>(text.size(), size - 1);
    std::memcpy(type, text.data(), length);
    type[length] = '\0';
}

// Menus.

ASErr menuGetUpdateFlags(int32_t* inArtwork, int32_t* isSelected, int32_t* isTrue)
{
    QM_ENTER(AIMenu, GetUpdateFlags, inArtwork, isSelected, isTrue);
    // These flags are kept by the host object and not by the dialog model, which holds the names
    // and groups.
    Host::instance().menuUpdateFlags(inArtwork, isSelected, isTrue);
    return kNoErr;
}

// Hands out the model's own string: the caller must not free it. On a bad handle the name is left
// as it was.
ASErr menuGetMenuItemName(AIMenuItemHandle item, const char** name)
{
    QM_ENTER(AIMenu, GetMenuItemName, item, name);
    const std::string* found = dialogs().menuItemName(id(item));
    if (!found) return kBadHandleErr;
    *name = found->c_str();
    return kNoErr;
}

// The model gives 0 for an unknown item, and an item made with group 0 looks the same, so both end
// in the bad handle error. A group that has been removed is still returned here, as the item keeps
// its id.
ASErr menuGetMenuItemMenuGroup(AIMenuItemHandle item, AIMenuGroup* group)
{
    QM_ENTER(AIMenu, GetMenuItemMenuGroup, item, group);
    uint32_t found = dialogs().menuItemGroup(id(item));
    if (!found) return kBadHandleErr;
    *group = handleFromId<AIMenuGroup>(found);
    return kNoErr;
}

// The pointer holds until the group is removed, so a caller that needs the name for longer must
// copy it. After the removal the group's handle is refused.
ASErr menuGetMenuGroupName(AIMenuGroup group, const char** name)
{
    QM_ENTER(AIMenu, GetMenuGroupName, group, name);
    const std::string* found = dialogs().menuGroupName(id(group));
    if (!found) return kBadHandleErr;
    *name = found->c_str();
    return kNoErr;
}

// The suite tables name their functions by member, so the order of the suite's declaration decides
// the layout and a member not named would be null. They have static storage, as the host is given
// their addresses.
const ADMDialogSuite kDialogSuite = {
    .GetUserData = ADMDialogGetUserData,
    .SetUserData = ADMDialogSetUserData,
};
const ADMItemSuite kItemSuite = {
    .GetUserData = ADMItemGetUserData,
    .SetUserData = ADMItemSetUserData,
};
const ADMListSuite kListSuite = {
    .GetUserData = ADMListGetUserData,
    .SetUserData = ADMListSetUserData,
};
const ADMHierarchyListSuite kHierarchyListSuite = {
    .GetUserData = ADMHierarchyListGetUserData,
    .SetUserData = ADMHierarchyListSetUserData,
};
const ADMEntrySuite kEntrySuite = {
    .GetUserData = ADMEntryGetUserData,
    .SetUserData = ADMEntrySetUserData,
};
const ADMListEntrySuite kListEntrySuite = {
    .GetUserData = ADMListEntryGetUserData,
    .SetUserData = ADMListEntrySetUserData,
};
// Begin and end belong together: until the end is called, the image refuses another drawer of its
// own.
const ADMImageSuite kImageSuite = {
    .BeginADMDrawer = imageBeginADMDrawer,
    .EndADMDrawer = imageEndADMDrawer,
};
const ADMDrawerSuite kDrawerSuite = {
    .Create = drawerCreate,
    .GetAIPortRef = drawerGetAIPortRef,
};
const ADMTrackerSuite kTrackerSuite = {
    .GetPoint = trackerGetPoint,
    .GetAction = trackerGetAction,
    .GetModifiers = trackerGetModifiers,
    .GetMouseState = trackerGetMouseState,
    .GetVirtualKey = trackerGetVirtualKey,
    .GetCharacter = trackerGetCharacter,
    .GetTime = trackerGetTime,
};
const ADMNotifierSuite kNotifierSuite = {
    .GetNotifierType = notifierGetType,
};
const AIMenuSuite kMenuSuite = {
    .GetUpdateFlags = menuGetUpdateFlags,
    .GetMenuItemName = menuGetMenuItemName,
    .GetMenuItemMenuGroup = menuGetMenuItemMenuGroup,
    .GetMenuGroupName = menuGetMenuGroupName,
};

}  // namespace

// Grants each table under its suite's name and version. The table passed must be of the type that
// belongs to the name.
void grantDialogSuites(Host& host)
{
    host.grantSuite(kADMDialogSuite, kADMDialogSuiteVersion, &kDialogSuite);
    host.grantSuite(kADMItemSuite, kADMItemSuiteVersion, &kItemSuite);
    host.grantSuite(kADMListSuite, kADMListSuiteVersion, &kListSuite);
    host.grantSuite(kADMHierarchyListSuite, kADMHierarchyListSuiteVersion, &kHierarchyListSuite);
    host.grantSuite(kADMEntrySuite, kADMEntrySuiteVersion, &kEntrySuite);
    host.grantSuite(kADMListEntrySuite, kADMListEntrySuiteVersion, &kListEntrySuite);
    host.grantSuite(kADMImageSuite, kADMImageSuiteVersion, &kImageSuite);
    host.grantSuite(kADMDrawerSuite, kADMDrawerSuiteVersion, &kDrawerSuite);
    host.grantSuite(kADMTrackerSuite, kADMTrackerSuiteVersion, &kTrackerSuite);
    host.grantSuite(kADMNotifierSuite, kADMNotifierSuiteVersion, &kNotifierSuite);
    host.grantSuite(kAIMenuSuite, kAIMenuSuiteVersion, &kMenuSuite);
}

}  // namespace qmhost
