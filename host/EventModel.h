// What the host's event suites read: the state of trackers and of the mouse, the type of
// dialog-manager notifiers, and the live-effect parameter updates the plug-in asked for.
#pragma once

#include <cstdint>
#include <string>

namespace qmhost {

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

uint32_t newTracker(const TrackerState& state);
// Where the mouse is on the screen, as a null tracker reads it.
void setMousePoint(int32_t x, int32_t y);
uint32_t newNotifier(const std::string& type);
// How often the plug-in told the host that the parameters of a context changed.
int parameterUpdates(uint32_t context);

}  // namespace qmhost
