// The suites behind the host's events: trackers, dialog-manager notifiers, live-effect parameters.
#include <cstring>
#include <map>

#include "host/EventModel.h"
#include "host/SuiteGrants.h"
#include "host/SuiteSupport.h"
#include "sdk/ADMSuites.h"
#include "sdk/AILiveEffect.h"

namespace qmhost {

namespace {

struct EventModel {
    std::map<uint32_t, TrackerState> trackers;
    TrackerState mouse;  // what no tracker reads: the mouse as it is now
    std::map<uint32_t, std::string> notifiers;
    std::map<uint32_t, int> parameterUpdates;
};

EventModel& events()
{
    static EventModel model;
    return model;
}

// An unknown tracker reads as one at rest.
TrackerState trackerState(ADMTrackerRef tracker)
{
    if (!tracker) return events().mouse;
    auto found = events().trackers.find(id(tracker));
    return found == events().trackers.end() ? TrackerState() : found->second;
}

void trackerGetPoint(ADMTrackerRef tracker, DialogPoint* point)
{
    QM_ENTER_UNCHECKED(kADMTrackerSuite, "GetPoint");
    TrackerState state = trackerState(tracker);
    *point = {state.x, state.y};
}

int32_t trackerGetAction(ADMTrackerRef tracker)
{
    QM_ENTER_UNCHECKED(kADMTrackerSuite, "GetAction");
    return trackerState(tracker).action;
}

int32_t trackerGetModifiers(ADMTrackerRef tracker)
{
    QM_ENTER_UNCHECKED(kADMTrackerSuite, "GetModifiers");
    return trackerState(tracker).modifiers;
}

int32_t trackerGetMouseState(ADMTrackerRef tracker)
{
    QM_ENTER_UNCHECKED(kADMTrackerSuite, "GetMouseState");
    return trackerState(tracker).mouseState;
}

uint16_t trackerGetVirtualKey(ADMTrackerRef tracker)
{
    QM_ENTER_UNCHECKED(kADMTrackerSuite, "GetVirtualKey");
    return trackerState(tracker).virtualKey;
}

uint16_t trackerGetCharacter(ADMTrackerRef tracker)
{
    QM_ENTER_UNCHECKED(kADMTrackerSuite, "GetCharacter");
    return trackerState(tracker).character;
}

uint32_t trackerGetTime(ADMTrackerRef tracker)
{
    QM_ENTER_UNCHECKED(kADMTrackerSuite, "GetTime");
    return trackerState(tracker).time;
}

void notifierGetType(ADMNotifierRef notifier, char* type, uint32_t size)
{
    QM_ENTER_UNCHECKED(kADMNotifierSuite, "GetNotifierType");
    if (!size) return;
    auto found = events().notifiers.find(id(notifier));
    std::string text = found == events().notifiers.end() ? std::string() : found->second;
    size_t length = std::min<size_t>(text.size(), size - 1);
    std::memcpy(type, text.data(), length);
    type[length] = '\0';
}

ASErr liveEffectUpdateParameters(AILiveEffectParamContext context)
{
    QM_ENTER(kAILiveEffectSuite, "UpdateParameters");
    ++events().parameterUpdates[id(context)];
    return kNoErr;
}

const ADMTrackerSuite kTrackerSuite = {trackerGetPoint,      trackerGetAction,     trackerGetModifiers, trackerGetMouseState,
                                       trackerGetVirtualKey, trackerGetCharacter, trackerGetTime};
const ADMNotifierSuite kNotifierSuite = {notifierGetType};
const AILiveEffectSuite kLiveEffectSuite = {liveEffectUpdateParameters};

}  // namespace

uint32_t newTracker(const TrackerState& state)
{
    SuiteLock lock(Host::instance().mutex());
    uint32_t tracker = newHandleId();
    events().trackers[tracker] = state;
    return tracker;
}

void setMousePoint(int32_t x, int32_t y)
{
    SuiteLock lock(Host::instance().mutex());
    events().mouse.x = x;
    events().mouse.y = y;
}

uint32_t newNotifier(const std::string& type)
{
    SuiteLock lock(Host::instance().mutex());
    uint32_t notifier = newHandleId();
    events().notifiers[notifier] = type;
    return notifier;
}

int parameterUpdates(uint32_t context)
{
    SuiteLock lock(Host::instance().mutex());
    auto found = events().parameterUpdates.find(context);
    return found == events().parameterUpdates.end() ? 0 : found->second;
}

void grantEventSuites(Host& host)
{
    host.grantSuite(kADMTrackerSuite, kADMTrackerSuiteVersion, &kTrackerSuite);
    host.grantSuite(kADMNotifierSuite, kADMNotifierSuiteVersion, &kNotifierSuite);
    host.grantSuite(kAILiveEffectSuite, kAILiveEffectSuiteVersion, &kLiveEffectSuite);
}

}  // namespace qmhost
