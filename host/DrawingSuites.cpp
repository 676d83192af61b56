// The "AI Draw Art Suite": art drawn into the port of a dialog-manager image's drawer.
#include "host/ArtworkSuites.h"
#include "host/DialogModel.h"
#include "host/DrawingModel.h"
#include "host/SuiteSupport.h"
#include "sdk/AIDrawArt.h"

namespace qmhost {

namespace {

ASErr drawArtDrawArt(DrawArtRecord* record, const DrawArtColorOptions* options)
{
    QM_ENTER(AIDrawArt, DrawArt, record, options);
    if (!record || !options || record->version != kDrawArtVersion) return kBadParameterHostErr;
    if (!dialogs().imageOfPort(id(record->port)) || !artwork().findArt(id(record->art))) return kBadHandleErr;
    return kNoErr;
}

const AIDrawArtSuite kDrawArtSuite = {
    .DrawArt = drawArtDrawArt,
};

// A drawing record read back from the text the recorder holds, field by field in its order.
DrawArtRecord recordFromValues(const std::vector<double>& values)
{
    DrawArtRecord record{};
    size_t at = 0;
    auto next = [&] { return at < values.size() ? values[at++] : 0.0; };
    auto integer = [&] { return static_cast<int32_t>(next()); };
    auto real = [&] { return static_cast<float>(next()); };
    auto handle = [&] { return static_cast<uint32_t>(next()); };
    record.version = static_cast<int16_t>(integer());
    record.flags = integer();
    record.outputKind = integer();
    record.origin = {real(), real()};
    record.matrix = {real(), real(), real(), real(), real(), real()};
    record.art = handleFromId<AIArtHandle>(handle());
    record.destinationClip = {real(), real(), real(), real()};
    record.eraseDestinationClip = integer();
    record.interruptedArt = handleFromId<AIArtHandle>(handle());
    record.greekThreshold = real();
    record.port = handleFromId<AIPortRef>(handle());
    record.portBounds = {integer(), integer(), integer(), integer()};
    return record;
}

}  // namespace

// The drawings the host took: a record of the right version, for the port of an image's drawer.
std::vector<ArtDrawing> artDrawings()
{
    std::vector<ArtDrawing> drawings;
    for (const CallRecord& call : Host::instance().calls(kAIDrawArtSuite, "DrawArt")) {
        if (call.injected || call.arguments.size() != 2) continue;
        std::vector<double> options = argumentValues(call.arguments[1]);
        DrawArtRecord record = recordFromValues(argumentValues(call.arguments[0]));
        SuiteLock lock(Host::instance().mutex());
        uint32_t image = dialogs().imageOfPort(id(record.port));
        if (options.empty() || record.version != kDrawArtVersion || !image) continue;
        drawings.push_back({image, record, static_cast<int32_t>(options[0])});
    }
    return drawings;
}

void grantDrawingSuites(Host& host) { host.grantSuite(kAIDrawArtSuite, kAIDrawArtSuiteVersion, &kDrawArtSuite); }

}  // namespace qmhost
