// The suites of drawing: drawers onto dialog-manager images, and art drawn into their ports.
#include <map>

#include "host/ArtworkSuites.h"
#include "host/DrawingModel.h"
#include "host/SuiteSupport.h"
#include "sdk/ADMDrawer.h"
#include "sdk/ADMImage.h"
#include "sdk/AIDrawArt.h"

namespace qmhost {

namespace {

struct Image {
    int32_t width;
    int32_t height;
    uint32_t drawer = 0;  // 0 while no drawer is open
    uint32_t port = 0;
};

struct DrawingModel {
    std::map<uint32_t, Image> images;
    std::vector<ArtDrawing> drawings;
};

// Guarded by the host's lock.
DrawingModel& drawing()
{
    static DrawingModel model;
    return model;
}

Image* imageWithDrawer(uint32_t drawer)
{
    for (auto& entry : drawing().images)
        if (drawer && entry.second.drawer == drawer) return &entry.second;
    return nullptr;
}

uint32_t imageWithPort(uint32_t port)
{
    for (const auto& entry : drawing().images)
        if (port && entry.second.port == port) return entry.first;
    return 0;
}

ADMDrawerRef imageBeginADMDrawer(ADMImageRef image)
{
    QM_ENTER_UNCHECKED(kADMImageSuite, "BeginADMDrawer");
    auto found = drawing().images.find(id(image));
    if (found == drawing().images.end() || found->second.drawer) return nullptr;
    found->second.drawer = newHandleId();
    found->second.port = newHandleId();
    return handleFromId<ADMDrawerRef>(found->second.drawer);
}

void imageEndADMDrawer(ADMImageRef image)
{
    QM_ENTER_UNCHECKED(kADMImageSuite, "EndADMDrawer");
    auto found = drawing().images.find(id(image));
    if (found != drawing().images.end()) found->second.drawer = found->second.port = 0;
}

AIPortRef drawerGetAIPortRef(ADMDrawerRef drawer)
{
    QM_ENTER_UNCHECKED(kADMDrawerSuite, "GetAIPortRef");
    Image* image = imageWithDrawer(id(drawer));
    return handleFromId<AIPortRef>(image ? image->port : 0);
}

ASErr drawArtDrawArt(DrawArtRecord* record, const DrawArtColorOptions* options)
{
    QM_ENTER(kAIDrawArtSuite, "DrawArt");
    if (!record || !options || record->version != kDrawArtVersion) return kBadParameterHostErr;
    uint32_t image = imageWithPort(id(record->port));
    if (!image || !artwork().findArt(id(record->art))) return kBadHandleErr;
    drawing().drawings.push_back({image, *record, options->options});
    return kNoErr;
}

const ADMImageSuite kImageSuite = {imageBeginADMDrawer, imageEndADMDrawer};
const ADMDrawerSuite kDrawerSuite = {drawerGetAIPortRef};
const AIDrawArtSuite kDrawArtSuite = {drawArtDrawArt};

}  // namespace

uint32_t newImage(int32_t width, int32_t height)
{
    SuiteLock lock(Host::instance().mutex());
    uint32_t image = newHandleId();
    drawing().images[image] = Image{width, height};
    return image;
}

bool imageHasDrawer(uint32_t image)
{
    SuiteLock lock(Host::instance().mutex());
    auto found = drawing().images.find(image);
    return found != drawing().images.end() && found->second.drawer;
}

std::vector<ArtDrawing> artDrawings()
{
    SuiteLock lock(Host::instance().mutex());
    return drawing().drawings;
}

void grantDrawingSuites(Host& host)
{
    host.grantSuite(kADMImageSuite, kADMImageSuiteVersion, &kImageSuite);
    host.grantSuite(kADMDrawerSuite, kADMDrawerSuiteVersion, &kDrawerSuite);
    host.grantSuite(kAIDrawArtSuite, kAIDrawArtSuiteVersion, &kDrawArtSuite);
}

}  // namespace qmhost
