/*
 * Keeps the dialog manager's state in containers keyed by ids from newHandleId, with 0 standing
 * for none. The class methods take no lock, so their callers must hold the host's; the free
 * functions at the end take it and forward to the one shared model. Drawers tie images and ports
 * together: beginning one opens a port, further drawers can be made on that port while it is open,
 * and ending it closes the port but keeps the record of which image it belonged to.
 */
#include "host/DialogModel.h"

#include "host/SuiteSupport.h"

namespace qmhost {

namespace {

// Serves const and mutable maps alike, as the pointer's constness follows the map's. The pointer
// aims into the map and holds until that entry is erased.
template <class Map>
auto* findIn(Map& map, uint32_t key)
{
    auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}

}  // namespace

// Built on first use and shared by the suites and the fixtures.
DialogModel& dialogs()
{
    static DialogModel model;
    return model;
}

uint32_t DialogModel::newDialogObject(DialogObjectKind kind)
{
    uint32_t id = newHandleId();
    objects_[id] = {kind, nullptr};
    return id;
}

bool DialogModel::isDialogObject(uint32_t object, DialogObjectKind kind) const
{
    const DialogObject* found = findIn(objects_, object);
    return found && found->kind == kind;
}

// Any kind of object is accepted here, so a caller that cares about the kind must ask
// isDialogObject first.
void* DialogModel::userData(uint32_t object) const
{
    const DialogObject* found = findIn(objects_, object);
    return found ? found->userData : nullptr;
}

void DialogModel::setUserData(uint32_t object, void* data)
{
    if (DialogObject* found = findIn(objects_, object)) found->userData = data;
}

uint32_t DialogModel::newImage(int32_t width, int32_t height)
{
    uint32_t image = newHandleId();
    images_[image] = DialogImage{width, height};
    return image;
}

DialogImage* DialogModel::findImage(uint32_t image) { return findIn(images_, image); }

// An image has one drawer of its own at a time, so a second begin before the end gets 0. Drawer
// and port get separate ids, and the port is recorded against its image for imageOfPort.
uint32_t DialogModel::beginDrawer(uint32_t image)
{
    DialogImage* found = findImage(image);
    if (!found || found->drawer) return 0;
    found->drawer = newHandleId();
    found->port = newHandleId();
    portImages_[found->port] = image;
    return found->drawer;
}

// Clearing both ids frees the image for another drawer and closes the port to newDrawerOnPort. The
// entry in portImages_ stays on purpose, for lookups after the end.
void DialogModel::endDrawer(uint32_t image)
{
    if (DialogImage* found = findImage(image)) found->drawer = found->port = 0;
}

uint32_t DialogModel::portOfDrawer(uint32_t drawer) const
{
    // An image at rest stores 0 as its drawer, so 0 must not be taken for a match.
    if (!drawer) return 0;
    for (const auto& entry : images_)
        if (entry.second.drawer == drawer) return entry.second.port;
    // Drawers made on ports are recorded apart from the images and keep the port they were made
    // with, even after the image's own drawer has ended.
    for (const PortDrawer& made : portDrawers_)
        if (made.drawer == drawer) return made.port;
    return 0;
}

uint32_t DialogModel::newWindowPort()
{
    uint32_t port = newHandleId();
    windowPorts_.insert(port);
    return port;
}

uint32_t DialogModel::newDrawerOnPort(uint32_t port, const DialogRect& bounds, int32_t font)
{
    bool openImagePort = false;
    // Images without an open drawer have port 0. Without the test on the port, a request for port
    // 0 would match one of them and get a drawer.
    for (const auto& entry : images_) openImagePort = openImagePort || (port && entry.second.port == port);
    if (!windowPorts_.count(port) && !openImagePort) return 0;
    PortDrawer made = {newHandleId(), port, bounds, font};
    portDrawers_.push_back(made);
    return made.drawer;
}

uint32_t DialogModel::imageOfPort(uint32_t port) const
{
    const uint32_t* image = findIn(portImages_, port);
    return image ? *image : 0;
}

uint32_t DialogModel::newTracker(const TrackerState& state)
{
    uint32_t tracker = newHandleId();
    trackers_[tracker] = state;
    return tracker;
}

// Returns a copy, so the caller cannot change the stored state. An unknown id yields a state with
// each field 0.
TrackerState DialogModel::tracker(uint32_t tracker) const
{
    if (!tracker) return mouse_;
    const TrackerState* found = findIn(trackers_, tracker);
    return found ? *found : TrackerState();
}

uint32_t DialogModel::newNotifier(const std::string& type)
{
    uint32_t notifier = newHandleId();
    notifiers_[notifier] = type;
    return notifier;
}

std::string DialogModel::notifierType(uint32_t notifier) const
{
    const std::string* found = findIn(notifiers_, notifier);
    return found ? *found : std::string();
}

uint32_t DialogModel::newMenuGroup(const std::string& name)
{
    uint32_t id = newHandleId();
    menuGroups_[id] = name;
    return id;
}

uint32_t DialogModel::newMenuItem(uint32_t group, const std::string& name)
{
    uint32_t id = newHandleId();
    menuItems_[id] = {group, name};
    return id;
}

// The name is not copied: the pointer aims at the string stored in the model.
const std::string* DialogModel::menuItemName(uint32_t item) const
{
    const MenuItem* found = findIn(menuItems_, item);
    return found ? &found->name : nullptr;
}

uint32_t DialogModel::menuItemGroup(uint32_t item) const
{
    const MenuItem* found = findIn(menuItems_, item);
    return found ? found->group : 0;
}

const std::string* DialogModel::menuGroupName(uint32_t group) const { return findIn(menuGroups_, group); }

// The map is walked in order of id, so among groups of one name the lowest id is found.
uint32_t DialogModel::menuGroupNamed(const std::string& name) const
{
    for (const auto& entry : menuGroups_)
        if (entry.second == name) return entry.first;
    return 0;
}

// Items of the group stay and still report its id, but looking up the group's name then gives
// null. Name pointers taken earlier from the group no longer hold.
void DialogModel::removeMenuGroup(uint32_t group) { menuGroups_.erase(group); }

uint32_t newImage(int32_t width, int32_t height)
{
    SuiteLock lock(Host::instance().mutex());
    return dialogs().newImage(width, height);
}

bool imageHasDrawer(uint32_t image)
{
    SuiteLock lock(Host::instance().mutex());
    DialogImage* found = dialogs().findImage(image);
    return found && found->drawer;
}

uint32_t newWindowPort()
{
    SuiteLock lock(Host::instance().mutex());
    return dialogs().newWindowPort();
}

// Returned by value, so the list can be read after the lock is released.
std::vector<PortDrawer> portDrawers()
{
    SuiteLock lock(Host::instance().mutex());
    return dialogs().portDrawers();
}

uint32_t newTracker(const TrackerState& state)
{
    SuiteLock lock(Host::instance().mutex());
    return dialogs().newTracker(state);
}

// Moves the pointer alone and leaves the action, keys and time of the mouse state as they are.
void DialogModel::setMousePoint(int32_t x, int32_t y)
{
    mouse_.x = x;
    mouse_.y = y;
}

void setMousePoint(int32_t x, int32_t y)
{
    SuiteLock lock(Host::instance().mutex());
    dialogs().setMousePoint(x, y);
}

uint32_t newNotifier(const std::string& type)
{
    SuiteLock lock(Host::instance().mutex());
    return dialogs().newNotifier(type);
}

}  // namespace qmhost
