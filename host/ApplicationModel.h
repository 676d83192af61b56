// The host application's own services the plug-in uses: the progress bar, opening URLs and files,
// its version, and timers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qmhost {

struct ProgressState {
    std::u16string text;
    int32_t current = 0;
    int32_t maximum = 0;
    int updates = 0;
    int closes = 0;
    bool cancelRequested = false;  // what the user asks for next
};

struct HostTimer {
    uint32_t id = 0;
    uint32_t owner = 0;  // the plug-in that added it
    std::string name;
    int32_t period = 0;
    bool active = false;
};

ProgressState progress();
// The location a file path handle holds; null for a handle the host did not make or has disposed of.
const std::string* filePathOf(uint32_t path);
// Points a live file path at another location; false for a handle that is not live.
bool setFilePathOf(uint32_t path, const std::string& location);
void requestCancel(bool cancel);
std::vector<std::string> openedURLs();
// Files opened with their application, as paths.
std::vector<std::string> launchedFiles();
// The application's version; tests may set it.
void setApplicationVersion(int32_t major, int32_t minor, int32_t revision);

// Timers, in the order they were added. A timer owned by another plug-in, as the host has them.
std::vector<HostTimer> timers();
uint32_t addForeignTimer(const std::string& name, int32_t period);
// A running timer of the plug-in, added by the host on its behalf.
uint32_t addPluginTimer(const std::string& name, int32_t period);
// Queues one tick of every active timer of the plug-in, to be delivered from the host's loop.
int postTimerTicks();

}  // namespace qmhost
