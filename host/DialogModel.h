// The host's dialog manager: dialogs, items, lists and entries with the user data their plug-in
// keeps on them; images and the drawers that draw onto them; trackers; the dialog manager's
// notifiers; and the menus. Guarded by the host's lock; tests build their fixtures through it.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "sdk/AITypes.h"

namespace qmhost {

// What a tracker saw of the mouse and the keyboard.
struct TrackerState {
    int32_t x = 0;
    int32_t y = 0;
    int32_t action = 0;
    int32_t modifiers = 0;
    int32_t mouseState = 0;
    uint16_t virtualKey = 0;
    uint16_t character = 0;
    uint32_t time = 0;
};

// An off-screen picture; a drawer onto it opens a drawing port of its own.
struct DialogImage {
    int32_t width = 0;
    int32_t height = 0;
    uint32_t drawer = 0;  // 0 while no drawer is open
    uint32_t port = 0;
};

// A drawer the dialog manager made on a platform drawing port, with what it was made with.
struct PortDrawer {
    uint32_t drawer = 0;
    uint32_t port = 0;
    DialogRect bounds = {0, 0, 0, 0};
    int32_t font = 0;
};

class DialogModel {
public:
    // Dialog-manager objects and their user data.
    enum DialogObjectKind { kDialog, kItem, kList, kHierarchyList, kEntry, kListEntry };
    uint32_t newDialogObject(DialogObjectKind kind);
    bool isDialogObject(uint32_t object, DialogObjectKind kind) const;
    void* userData(uint32_t object) const;
    void setUserData(uint32_t object, void* data);

    // Images and drawers.
    uint32_t newImage(int32_t width, int32_t height);
    DialogImage* findImage(uint32_t image);
    // Opens a drawer and its port; 0 for an unknown image or one whose drawer is open.
    uint32_t beginDrawer(uint32_t image);
    void endDrawer(uint32_t image);
    // The port of an open drawer; 0 for a drawer that is gone.
    uint32_t portOfDrawer(uint32_t drawer) const;
    // The image whose drawer opened the port, also after the drawer ended: ports are never reused.
    uint32_t imageOfPort(uint32_t port) const;
    // The drawing port of a window, as the host hands one to an annotator that draws into a view.
    uint32_t newWindowPort();
    // A drawer onto a window's port or an image's open port; 0 for another port.
    uint32_t newDrawerOnPort(uint32_t port, const DialogRect& bounds, int32_t font);
    // The drawers made on ports, oldest first.
    const std::vector<PortDrawer>& portDrawers() const { return portDrawers_; }

    // Trackers and the dialog manager's notifiers. An unknown tracker reads as one at rest, no
    // tracker as the mouse as it is now, an unknown notifier as one of no type.
    uint32_t newTracker(const TrackerState& state);
    TrackerState tracker(uint32_t tracker) const;
    void setMousePoint(int32_t x, int32_t y);
    uint32_t newNotifier(const std::string& type);
    std::string notifierType(uint32_t notifier) const;

    // Menus.
    uint32_t newMenuGroup(const std::string& name);
    uint32_t newMenuItem(uint32_t group, const std::string& name);
    const std::string* menuItemName(uint32_t item) const;
    uint32_t menuItemGroup(uint32_t item) const;
    const std::string* menuGroupName(uint32_t group) const;
    // The first group of that name; 0 for none.
    uint32_t menuGroupNamed(const std::string& name) const;
    void removeMenuGroup(uint32_t group);

private:
    struct DialogObject {
        DialogObjectKind kind;
        void* userData = nullptr;
    };
    struct MenuItem {
        uint32_t group;
        std::string name;
    };
    std::map<uint32_t, DialogObject> objects_;
    std::map<uint32_t, DialogImage> images_;
    std::map<uint32_t, uint32_t> portImages_;
    std::set<uint32_t> windowPorts_;
    std::vector<PortDrawer> portDrawers_;
    std::map<uint32_t, TrackerState> trackers_;
    TrackerState mouse_;
    std::map<uint32_t, std::string> notifiers_;
    std::map<uint32_t, std::string> menuGroups_;
    std::map<uint32_t, MenuItem> menuItems_;
};

// The one dialog manager of the process's host.
DialogModel& dialogs();

// Fixtures, each under the host's lock.
uint32_t newImage(int32_t width, int32_t height);
// Whether a drawer onto the image is open.
bool imageHasDrawer(uint32_t image);
// The drawing port of a window, as an annotator draws into it.
uint32_t newWindowPort();
// The drawers made on ports, oldest first.
std::vector<PortDrawer> portDrawers();
uint32_t newTracker(const TrackerState& state);
// Where the mouse is on the screen, as no tracker reads it.
void setMousePoint(int32_t x, int32_t y);
uint32_t newNotifier(const std::string& type);

}  // namespace qmhost
