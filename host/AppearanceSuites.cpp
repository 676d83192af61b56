// The suites of how art looks: blending, rasterizing and expanding.
#include "host/ArtSetSuites.h"
#include "host/ArtworkSuites.h"
#include "host/SuiteSupport.h"
#include "sdk/AIBlendStyle.h"
#include "sdk/AIExpand.h"
#include "sdk/AIRasterize.h"

namespace qmhost {

namespace {

// Art the host does not know reads as art of the default style.
BlendStyle blendOf(AIArtHandle art)
{
    Art* target = artwork().findArt(id(art));
    return target ? target->blend : BlendStyle();
}

// Changes the blend style of known art.
template <class Change>
ASErr changeBlend(AIArtHandle art, Change change)
{
    Art* target = artwork().findArt(id(art));
    if (!target) return kBadHandleErr;
    change(target->blend);
    return kNoErr;
}

int32_t blendGetBlendingMode(AIArtHandle art)
{
    QM_ENTER_UNCHECKED(kAIBlendStyleSuite, "GetBlendingMode");
    return blendOf(art).mode;
}

ASErr blendSetBlendingMode(AIArtHandle art, int32_t mode)
{
    QM_ENTER(kAIBlendStyleSuite, "SetBlendingMode");
    return changeBlend(art, [mode](BlendStyle& blend) { blend.mode = mode; });
}

ASReal blendGetOpacity(AIArtHandle art)
{
    QM_ENTER_UNCHECKED(kAIBlendStyleSuite, "GetOpacity");
    return blendOf(art).opacity;
}

ASErr blendSetOpacity(AIArtHandle art, ASReal opacity)
{
    QM_ENTER(kAIBlendStyleSuite, "SetOpacity");
    return changeBlend(art, [opacity](BlendStyle& blend) { blend.opacity = opacity; });
}

ASBoolean blendGetIsolated(AIArtHandle art)
{
    QM_ENTER_UNCHECKED(kAIBlendStyleSuite, "GetIsolated");
    return blendOf(art).isolated;
}

ASErr blendSetIsolated(AIArtHandle art, ASBoolean isolated)
{
    QM_ENTER(kAIBlendStyleSuite, "SetIsolated");
    return changeBlend(art, [isolated](BlendStyle& blend) { blend.isolated = isolated != 0; });
}

int32_t blendGetKnockout(AIArtHandle art)
{
    QM_ENTER_UNCHECKED(kAIBlendStyleSuite, "GetKnockout");
    return blendOf(art).knockout;
}

// An inherited setting takes the one of the enclosing group; outside every group knockout is off.
int32_t blendGetInheritedKnockout(AIArtHandle art)
{
    QM_ENTER_UNCHECKED(kAIBlendStyleSuite, "GetInheritedKnockout");
    for (Art* target = artwork().findArt(id(art)); target; target = artwork().findArt(target->parent))
        if (target->blend.knockout != kKnockoutInherit) return target->blend.knockout;
    return kKnockoutOff;
}

ASErr blendSetKnockout(AIArtHandle art, int32_t knockout)
{
    QM_ENTER(kAIBlendStyleSuite, "SetKnockout");
    return changeBlend(art, [knockout](BlendStyle& blend) { blend.knockout = knockout; });
}

ASBoolean blendGetAlphaIsShape(AIArtHandle art)
{
    QM_ENTER_UNCHECKED(kAIBlendStyleSuite, "GetAlphaIsShape");
    return blendOf(art).alphaIsShape;
}

ASErr blendSetAlphaIsShape(AIArtHandle art, ASBoolean alphaIsShape)
{
    QM_ENTER(kAIBlendStyleSuite, "SetAlphaIsShape");
    return changeBlend(art, [alphaIsShape](BlendStyle& blend) { blend.alphaIsShape = alphaIsShape != 0; });
}

// What a raster of the set covers: the painted extent of its members.
constexpr int32_t kPaintedBounds = kVisibleBounds | kNoHiddenBounds;

// The members of a live, non-empty set of live art.
bool liveMembers(AIArtSet artSet, std::vector<uint32_t>* members)
{
    *members = artSetMembers(id(artSet));
    if (members->empty()) return false;
    for (uint32_t member : *members)
        if (!artwork().findArt(member)) return false;
    return true;
}

ASErr rasterizeComputeArtBounds(AIArtSet artSet, RealRect* bounds, ASBoolean)
{
    QM_ENTER(kAIRasterizeSuite, "ComputeArtBounds");
    std::vector<uint32_t> members;
    if (!liveMembers(artSet, &members)) return kBadParameterHostErr;
    Extent extent;
    for (uint32_t member : members) artwork().addBounds(member, nullptr, kPaintedBounds, &extent);
    *bounds = extent.rect();
    return kNoErr;
}

ASErr rasterizeRasterize(AIArtSet artSet, RasterizeSettings* settings, RealRect* bounds, PaintOrder order,
                         AIArtHandle prep, AIArtHandle* raster, RasterizeProgress)
{
    QM_ENTER(kAIRasterizeSuite, "Rasterize");
    std::vector<uint32_t> members;
    if (!settings || !bounds || !liveMembers(artSet, &members)) return kBadParameterHostErr;
    uint32_t made = artwork().rasterize(members, *settings, *bounds, order, id(prep));
    if (!made) return kBadParameterHostErr;
    *raster = handleFromId<AIArtHandle>(made);
    return kNoErr;
}

ASErr expandExpand(AIArtHandle art, int32_t flags, int32_t steps)
{
    QM_ENTER(kAIExpandSuite, "Expand");
    return artwork().expand(id(art), flags, steps) ? kNoErr : kBadHandleErr;
}

const AIBlendStyleSuite kBlendStyleSuite = {
    blendGetBlendingMode, blendSetBlendingMode,      blendGetOpacity,  blendSetOpacity,
    blendGetIsolated,     blendSetIsolated,          blendGetKnockout, blendGetInheritedKnockout,
    blendSetKnockout,     blendGetAlphaIsShape,      blendSetAlphaIsShape};
const AIRasterizeSuite kRasterizeSuite = {rasterizeComputeArtBounds, rasterizeRasterize};
const AIExpandSuite kExpandSuite = {expandExpand};

}  // namespace

void grantAppearanceSuites(Host& host)
{
    host.grantSuite(kAIBlendStyleSuite, kAIBlendStyleSuiteVersion, &kBlendStyleSuite);
    host.grantSuite(kAIRasterizeSuite, kAIRasterizeSuiteVersion, &kRasterizeSuite);
    host.grantSuite(kAIExpandSuite, kAIExpandSuiteVersion, &kExpandSuite);
}

}  // namespace qmhost
