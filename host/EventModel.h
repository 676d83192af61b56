// The objects plug-ins add so that the host calls them back, and the events the host raises at
// them: tools in the tool palette (with the icons they show), live effects and annotators. Each
// belongs to the plug-in that added it; tests add some of another plug-in's beside them. Trackers
// and the dialog manager's notifiers are the dialog manager's (host/DialogModel.h). Guarded by the
// host's lock; the events are queued and delivered from the host's loop (Host::runPendingEvents).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/DialogModel.h"
#include "sdk/AIAnnotator.h"
#include "sdk/AITypes.h"

namespace qmhost {

// An icon a plug-in's resource made.
struct HostIcon {
    uint32_t id = 0;
    uint32_t plugin = 0;
    int32_t resourceId = 0;
    uint16_t width = 0;
    uint16_t height = 0;
};

// A tool as the host keeps it, with what it was given when it was added.
struct HostTool {
    uint32_t id = 0;
    uint32_t owner = 0;  // the plug-in that added it
    std::string name;
    std::optional<std::string> title;  // none for a tool that shows no title
    std::optional<std::string> tooltip;
    int32_t options = 0;
    uint32_t icon = 0;
    uint32_t rolloverIcon = 0;
    double intervalSeconds = -1;  // negative: no events while the mouse rests
    uint32_t group = 0;  // tools of one palette group share it
    uint32_t toolset = 0;
    struct Added {
        std::string title;
        std::string tooltip;
        int32_t reserved = 0;
        uint32_t icon = 0;
        int16_t sameGroupAs = 0;
        int16_t sameToolsetAs = 0;
        int32_t options = 0;
    } added;
};

// A live effect as the host keeps it: every field it was registered with.
struct HostLiveEffect {
    uint32_t id = 0;
    uint32_t owner = 0;
    std::string name;
    std::string title;
    int32_t majorVersion = 0;
    int32_t minorVersion = 0;
    int32_t prefersAsInput = 0;
    int32_t styleFilterFlags = 0;
    uint32_t parameters = 0;  // the host's dictionary of the effect's parameters
    struct MenuEntry {
        uint32_t item = 0;
        uint32_t group = 0;  // the host's menu group of its category
        std::string name;
        std::string category;
        std::string title;
        int32_t options = 0;
    };
    std::vector<MenuEntry> menuItems;
};

struct HostAnnotator {
    uint32_t id = 0;
    uint32_t owner = 0;
    std::string name;
    bool active = true;  // as the host adds them
    std::vector<AnnotatorRect> invalidated;  // as received, oldest first
};

// What one "AI Live Effect" message the host raised came back with.
struct LiveEffectRun {
    std::string selector;
    uint32_t effect = 0;
    uint32_t context = 0;  // of an edit of the parameters
    uint32_t sourceArt = 0;
    uint32_t resultArt = 0;  // the art the plug-in wrote back into a Go Live message
    int32_t inputType = 0;  // the mask the plug-in wrote back into an input type message
    int32_t answer = 0;
};

// Tools, in palette order: their palette numbers are their indices.
std::vector<HostTool> tools();
std::optional<HostTool> findTool(uint32_t tool);
// A tool of another plug-in, at the end of the palette; without a title it shows none.
uint32_t addForeignTool(const std::string& name, const std::optional<std::string>& title = std::nullopt);
// The selected tool; 0 for none.
uint32_t selectedTool();
void selectTool(uint32_t tool);
// What "AI Tool Suite" answers whether the system has a pressure-sensitive device.
void setSystemHasPressure(bool pressure);
// Points the tool's interval straight at a value, as the host's own preferences would.
void setToolIntervalSeconds(uint32_t tool, double seconds);
std::optional<HostIcon> findIcon(uint32_t icon);

std::vector<HostLiveEffect> liveEffects();
std::optional<HostLiveEffect> findLiveEffect(uint32_t effect);
uint32_t addForeignLiveEffect(const std::string& name, const std::string& title, int32_t styleFilterFlags = 0);
// A context of the effect's parameters, as an edit of them passes it, applied through the menu
// item (0 for none).
uint32_t newParameterContext(uint32_t effect, uint32_t menuItem = 0);
std::vector<LiveEffectRun> liveEffectRuns();

std::vector<HostAnnotator> annotators();
std::optional<HostAnnotator> findAnnotator(uint32_t annotator);
uint32_t addForeignAnnotator(const std::string& name);

// The plug-in's own objects, in the host's order.
std::vector<uint32_t> pluginTools();
std::vector<uint32_t> pluginLiveEffects();
std::vector<uint32_t> pluginAnnotators();

// Events the host raises at them, queued for the host's loop. A tool event without modifiers has no
// event record.
void postToolEvent(uint32_t tool, const char* selector, RealPoint cursor, int16_t pressure,
                   std::optional<uint16_t> modifiers);
// Edits the effect's parameters in a new context, applied through the menu item (0 for none);
// answers the context.
uint32_t postLiveEffectEdit(uint32_t effect, bool allowPreview, uint32_t menuItem = 0);
void postLiveEffectGoLive(uint32_t effect, uint32_t art);
void postLiveEffectInterpolate(uint32_t effect);
void postLiveEffectInputType(uint32_t effect, uint32_t art);
// Draws the annotator into a new drawing port of the view's window; answers the port.
uint32_t postAnnotationDraw(uint32_t annotator, uint32_t view);
void postAnnotationInvalidate(uint32_t annotator);

// How often the plug-in told the host that the parameters of a context changed: a view over the
// call recorder.
int parameterUpdates(uint32_t context);

}  // namespace qmhost
