// The "AI Gradient Suite": the gradients of each open document, their type and their colour stops.
#include <map>

#include "host/GradientModel.h"
#include "host/SuiteGrants.h"
#include "host/SuiteSupport.h"
#include "sdk/AIGradient.h"

namespace qmhost {

namespace {

// A gradient blends at least two colours.
constexpr size_t kMinimumStops = 2;
// Gray runs from white at 0 to black at 1, the reverse of a brightness.
constexpr float kWhite = 0;
constexpr float kBlack = 1;
constexpr float kEvenMidPoint = 50;
constexpr float kRampStart = 0;
constexpr float kRampEnd = 100;
constexpr float kOpaque = 1;

// The single store behind the suite and the functions of GradientModel.h. Elements of a std::map
// stay where they are when others are added or erased, so a pointer from liveGradient holds until
// that very gradient is erased.
std::map<uint32_t, Gradient>& model()
{
    static std::map<uint32_t, Gradient> byId;
    return byId;
}

// Under the host's lock: the gradient, while it is not deleted and its document is open.
Gradient* liveGradient(uint32_t gradient)
{
    auto found = model().find(gradient);
    if (found == model().end()) return nullptr;
    // Closing a document does not reach into this map. Its gradients are found dead here, at the
    // next lookup, and are dropped then; until that they still take up an entry.
    if (!artwork().findDocument(found->second.document)) {
        model().erase(found);
        return nullptr;
    }
    return &found->second;
}

// The handle form for the suite's functions; the functions of GradientModel.h pass the bare id.
Gradient* liveGradient(AIGradientHandle gradient) { return liveGradient(id(gradient)); }

// Deletion and the validity test know the current document's gradients only.
Gradient* currentDocumentGradient(AIGradientHandle gradient)
{
    Gradient* live = liveGradient(gradient);
    // A gradient of another open document is live but still gives null here, so DeleteGradient and
    // ValidateGradient refuse it while the getters and setters accept it.
    return live && live->document == artwork().currentDocument() ? live : nullptr;
}

AIGradientStop grayStop(float gray, float rampPoint)
{
    // Value-initialised, so members not set below are zero rather than leftover memory.
    AIGradientStop stop{};
    stop.midPoint = kEvenMidPoint;
    stop.rampPoint = rampPoint;
    stop.color.kind = ColorKind::Gray;
    stop.color.content.gray.gray = gray;
    stop.opacity = kOpaque;
    return stop;
}

uint32_t addGradient(uint32_t document)
{
    // Covers both callers: a document id passed in by newGradient, and the current document, which
    // may not exist. The 0 returned is their sign of failure.
    if (!artwork().findDocument(document)) return 0;
    Gradient made;
    made.document = document;
    made.stops = {grayStop(kWhite, kRampStart), grayStop(kBlack, kRampEnd)};
    uint32_t gradient = newHandleId();
    // The stops are in place before the entry is stored, so every gradient starts with two of
    // them, at ramp points 0 and 100.
    model()[gradient] = made;
    return gradient;
}

// For reading, replacing and deleting, where the stop must exist: with three stops, 0 to 2 pass.
// Insertion has its own range, one wider.
bool isStop(const Gradient& gradient, int16_t index)
{
    return index >= 0 && static_cast<size_t>(index) < gradient.stops.size();
}

// A stop holds a process colour.
bool isStopColor(const HostColor& color)
{
    return color.kind == ColorKind::Gray || color.kind == ColorKind::CMYK || color.kind == ColorKind::RGB;
}

// Enters the function, then finds the gradient it names as `live`: a gradient deleted, of a closed
// document or never made is a bad handle.
#define QM_LIVE_GRADIENT(function, ...)                  \
    QM_ENTER(AIGradient, function, __VA_ARGS__);         \
    Gradient* live = liveGradient(gradient);             \
    if (!live) return kBadHandleErr

ASErr newGradientOfCurrentDocument(AIGradientHandle* gradient)
{
    QM_ENTER(AIGradient, NewGradient, gradient);
    // Tested before anything is made; otherwise a refused call would leave a gradient behind whose
    // handle nobody was given.
    if (!gradient) return kBadParameterHostErr;
    uint32_t made = addGradient(artwork().currentDocument());
    if (!made) return kNoDocumentErr;
    *gradient = handleFromId<AIGradientHandle>(made);
    return kNoErr;
}

ASErr deleteGradient(AIGradientHandle gradient)
{
    QM_ENTER(AIGradient, DeleteGradient, gradient);
    if (!currentDocumentGradient(gradient)) return kBadHandleErr;
    model().erase(id(gradient));
    return kNoErr;
}

ASErr getGradientType(AIGradientHandle gradient, int16_t* type)
{
    QM_LIVE_GRADIENT(GetGradientType, gradient, type);
    if (!type) return kBadParameterHostErr;
    *type = live->type;
    return kNoErr;
}

ASErr setGradientType(AIGradientHandle gradient, int16_t type)
{
    QM_LIVE_GRADIENT(SetGradientType, gradient, type);
    // Refuses other values before the change, so a failed call leaves the type as it was.
    if (type != kLinearGradient && type != kRadialGradient) return kBadParameterHostErr;
    live->type = type;
    return kNoErr;
}

// A plain yes or no: a deleted gradient, one of a closed document and one of another open document
// all give false.
ASBoolean validateGradient(AIGradientHandle gradient)
{
    QM_ENTER_VALUE(AIGradient, ValidateGradient, false, gradient);
    return currentDocumentGradient(gradient) != nullptr;
}

ASErr getGradientStopCount(AIGradientHandle gradient, int16_t* count)
{
    QM_LIVE_GRADIENT(GetGradientStopCount, gradient, count);
    if (!count) return kBadParameterHostErr;
    *count = static_cast<int16_t>(live->stops.size());
    return kNoErr;
}

ASErr getNthGradientStop(AIGradientHandle gradient, int16_t index, AIGradientStop* stop)
{
    QM_LIVE_GRADIENT(GetNthGradientStop, gradient, index, stop);
    if (!stop || !isStop(*live, index)) return kBadParameterHostErr;
    *stop = live->stops[static_cast<size_t>(index)];
    return kNoErr;
}

ASErr setNthGradientStop(AIGradientHandle gradient, int16_t index, const AIGradientStop* stop)
{
    QM_LIVE_GRADIENT(SetNthGradientStop, gradient, index, stop);
    // All tests come before the write, so a refused stop leaves the old one whole. Only the index
    // and the kind of colour are looked at; the ramp point, middle point and opacity are taken as
    // they come.
    if (!stop || !isStop(*live, index) || !isStopColor(stop->color)) return kBadParameterHostErr;
    live->stops[static_cast<size_t>(index)] = *stop;
    return kNoErr;
}

ASErr insertGradientStop(AIGradientHandle gradient, int16_t index, const AIGradientStop* stop)
{
    QM_LIVE_GRADIENT(InsertGradientStop, gradient, index, stop);
    // One past the end is allowed and appends: with two stops, 0 to 2 are valid. The index alone
    // sets the place; stops are not sorted by ramp point.
    bool inRange = index >= 0 && static_cast<size_t>(index) <= live->stops.size();
    // The count is 16 bits: one more stop would not be counted.
    bool room = live->stops.size() < static_cast<size_t>(INT16_MAX);
    if (!stop || !inRange || !room || !isStopColor(stop->color)) return kBadParameterHostErr;
    live->stops.insert(live->stops.begin() + index, *stop);
    return kNoErr;
}

ASErr deleteGradientStop(AIGradientHandle gradient, int16_t index)
{
    QM_LIVE_GRADIENT(DeleteGradientStop, gradient, index);
    // With three stops one can go; with two the call is refused, whatever the index.
    if (!isStop(*live, index) || live->stops.size() <= kMinimumStops) return kBadParameterHostErr;
    live->stops.erase(live->stops.begin() + index);
    return kNoErr;
}

#undef QM_LIVE_GRADIENT

const AIGradientSuite kGradientSuite = {
    .NewGradient = newGradientOfCurrentDocument,
    .DeleteGradient = deleteGradient,
    .GetGradientType = getGradientType,
    .SetGradientType = setGradientType,
    .ValidateGradient = validateGradient,
    .GetGradientStopCount = getGradientStopCount,
    .GetNthGradientStop = getNthGradientStop,
    .SetNthGradientStop = setNthGradientStop,
    .InsertGradientStop = insertGradientStop,
    .DeleteGradientStop = deleteGradientStop,
};

}  // namespace

uint32_t newGradient(uint32_t document)
{
    SuiteLock lock(Host::instance().mutex());
    return addGradient(document);
}

// Hands out a copy made under the lock, so the caller can read it afterwards without holding
// anything. With a null `found` it only tells whether the gradient is live.
bool findGradient(uint32_t gradient, Gradient* found)
{
    SuiteLock lock(Host::instance().mutex());
    Gradient* live = liveGradient(gradient);
    if (live && found) *found = *live;
    return live != nullptr;
}

// Swaps the whole list at once, without the tests for colour, count and range that the suite's
// functions make.
bool setGradientStops(uint32_t gradient, const std::vector<AIGradientStop>& stops)
{
    SuiteLock lock(Host::instance().mutex());
    Gradient* live = liveGradient(gradient);
    if (!live) return false;
    live->stops = stops;
    return true;
}

std::vector<uint32_t> gradientsOf(uint32_t document)
{
    SuiteLock lock(Host::instance().mutex());
    std::vector<uint32_t> gradients;
    // Entries of a closed document can linger until liveGradient meets them, so the document is
    // checked first, or dead gradients would be listed.
    if (!artwork().findDocument(document)) return gradients;
    // Ids only grow, so the map's order is the order of making.
    for (const auto& [gradient, each] : model())
        if (each.document == document) gradients.push_back(gradient);
    return gradients;
}

void grantGradientSuites(Host& host) { host.grantSuite(kAIGradientSuite, kAIGradientSuiteVersion, &kGradientSuite); }

}  // namespace qmhost
