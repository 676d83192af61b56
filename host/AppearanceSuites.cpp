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
    // The style is returned by value, so the getters below read a copy and cannot alter the art.
    Art* target = artwork().findArt(id(art));
    return target ? target->blend : BlendStyle();
}

// Changes the blend style of known art.
template <class Change>
ASErr changeBlend(AIArtHandle art, Change change)
{
    // Getters and setters differ on unknown art: blendOf answers with defaults, while a change is
    // refused with kBadHandleErr and the functor is not run.
    Art* target = artwork().findArt(id(art));
    if (!target) return kBadHandleErr;
    change(target->blend);
    return kNoErr;
}

int32_t blendGetBlendingMode(AIArtHandle art)
{
    QM_ENTER_VALUE(AIBlendStyle, GetBlendingMode, 0, art);
    return blendOf(art).mode;
}

ASErr blendSetBlendingMode(AIArtHandle art, int32_t mode)
{
    QM_ENTER(AIBlendStyle, SetBlendingMode, art, mode);
    return changeBlend(art, [mode](BlendStyle& blend) { blend.mode = mode; });
}

ASReal blendGetOpacity(AIArtHandle art)
{
    QM_ENTER_VALUE(AIBlendStyle, GetOpacity, 0, art);
    return blendOf(art).opacity;
}

ASErr blendSetOpacity(AIArtHandle art, ASReal opacity)
{
    QM_ENTER(AIBlendStyle, SetOpacity, art, opacity);
    // The opacity is stored as it comes, with no scaling or clamping, and blendGetOpacity returns
    // that same number.
    return changeBlend(art, [opacity](BlendStyle& blend) { blend.opacity = opacity; });
}

ASBoolean blendGetIsolated(AIArtHandle art)
{
    QM_ENTER_VALUE(AIBlendStyle, GetIsolated, false, art);
    return blendOf(art).isolated;
}

ASErr blendSetIsolated(AIArtHandle art, ASBoolean isolated)
{
    QM_ENTER(AIBlendStyle, SetIsolated, art, isolated);
    // Any nonzero ASBoolean counts as true, so 2 is stored as true.
    return changeBlend(art, [isolated](BlendStyle& blend) { blend.isolated = isolated != 0; });
}

int32_t blendGetKnockout(AIArtHandle art)
{
    QM_ENTER_VALUE(AIBlendStyle, GetKnockout, 0, art);
    // Gives the art's own setting, which may be kKnockoutInherit; blendGetInheritedKnockout is the
    // call that resolves it.
    return blendOf(art).knockout;
}

// An inherited setting takes the one of the enclosing group; outside every group knockout is off.
int32_t blendGetInheritedKnockout(AIArtHandle art)
{
    QM_ENTER_VALUE(AIBlendStyle, GetInheritedKnockout, 0, art);
    // Starts with the art itself and climbs through the parents until one has a setting other than
    // inherit. For a path set to inherit, in a group set to inherit, in a group that is set to
    // off, the third step answers. The climb ends where findArt finds no parent, and for unknown
    // art it does not begin, so both give kKnockoutOff.
    for (Art* target = artwork().findArt(id(art)); target; target = artwork().findArt(target->parent))
        if (target->blend.knockout != kKnockoutInherit) return target->blend.knockout;
    return kKnockoutOff;
}

ASErr blendSetKnockout(AIArtHandle art, int32_t knockout)
{
    QM_ENTER(AIBlendStyle, SetKnockout, art, knockout);
    return changeBlend(art, [knockout](BlendStyle& blend) { blend.knockout = knockout; });
}

ASBoolean blendGetAlphaIsShape(AIArtHandle art)
{
    QM_ENTER_VALUE(AIBlendStyle, GetAlphaIsShape, false, art);
    return blendOf(art).alphaIsShape;
}

ASErr blendSetAlphaIsShape(AIArtHandle art, ASBoolean alphaIsShape)
{
    QM_ENTER(AIBlendStyle, SetAlphaIsShape, art, alphaIsShape);
    return changeBlend(art, [alphaIsShape](BlendStyle& blend) { blend.alphaIsShape = alphaIsShape != 0; });
}

// What a raster of the set covers: the painted extent of its members.
constexpr int32_t kPaintedBounds = kVisibleBounds | kNoHiddenBounds;

// The members of a live, non-empty set of live art.
bool liveMembers(AIArtSet artSet, std::vector<uint32_t>* members)
{
    *members = artSetMembers(id(artSet));
    // An empty set is refused because it has no extent to measure and nothing to rasterize.
    if (members->empty()) return false;
    // One member the artwork no longer knows fails the whole set, so callers never work on part of
    // it. The list stays filled even when the answer is false, so it may be used only after true.
    for (uint32_t member : *members)
        if (!artwork().findArt(member)) return false;
    return true;
}

ASErr rasterizeComputeArtBounds(AIArtSet artSet, RealRect* bounds, ASBoolean)
{
    QM_ENTER(AIRasterize, ComputeArtBounds, artSet, bounds);
    std::vector<uint32_t> members;
    // Checked before anything is written, so a refused set leaves the caller's bounds as they
    // were.
    if (!liveMembers(artSet, &members)) return kBadParameterHostErr;
    Extent extent;
    // One extent is passed through all the members and gathers their bounds, so the result is a
    // single rectangle for the set and not one for each member.
    for (uint32_t member : members) artwork().addBounds(member, nullptr, kPaintedBounds, &extent);
    *bounds = extent.rect();
    return kNoErr;
}

ASErr rasterizeRasterize(AIArtSet artSet, RasterizeSettings* settings, RealRect* bounds, PaintOrder order,
                         AIArtHandle prep, AIArtHandle* raster, RasterizeProgress)
{
    QM_ENTER(AIRasterize, Rasterize, artSet, settings, bounds, order, prep, raster);
    std::vector<uint32_t> members;
    // The null tests stand first because both pointers are dereferenced in the call below. The
    // progress callback is an unnamed parameter and is not called.
    if (!settings || !bounds || !liveMembers(artSet, &members)) return kBadParameterHostErr;
    uint32_t made = artwork().rasterize(members, *settings, *bounds, order, id(prep));
    // Id 0 means that no raster was made. The caller's handle is written only after this test, so
    // on failure it keeps its old value.
    if (!made) return kBadParameterHostErr;
    *raster = handleFromId<AIArtHandle>(made);
    return kNoErr;
}

ASErr expandExpand(AIArtHandle art, int32_t flags, int32_t steps)
{
    // The steps reach only this entry macro; the expansion itself depends on the art and the
    // flags, and a false answer from it is reported as a bad handle.
    QM_ENTER(AIExpand, Expand, art, flags, steps);
    // The steps are those of gradients, which the host's art does not draw.
    return artwork().expand(id(art), flags) ? kNoErr : kBadHandleErr;
}

// The table through which plug-ins reach the functions above. Designated initializers have to
// follow the order in which the suite's struct declares its members, and a member left out would
// be a null pointer.
const AIBlendStyleSuite kBlendStyleSuite = {
    .GetBlendingMode = blendGetBlendingMode,
    .SetBlendingMode = blendSetBlendingMode,
    .GetOpacity = blendGetOpacity,
    .SetOpacity = blendSetOpacity,
    .GetIsolated = blendGetIsolated,
    .SetIsolated = blendSetIsolated,
    .GetKnockout = blendGetKnockout,
    .GetInheritedKnockout = blendGetInheritedKnockout,
    .SetKnockout = blendSetKnockout,
    .GetAlphaIsShape = blendGetAlphaIsShape,
    .SetAlphaIsShape = blendSetAlphaIsShape,
};
const AIRasterizeSuite kRasterizeSuite = {
    .ComputeArtBounds = rasterizeComputeArtBounds,
    .Rasterize = rasterizeRasterize,
};
const AIExpandSuite kExpandSuite = {
    .Expand = expandExpand,
};

}  // namespace

// Registers the three tables, each under its suite name and version. The host is given their
// addresses, which stay valid because the tables are namespace-scope constants that live as long
// as the program.
void grantAppearanceSuites(Host& host)
{
    host.grantSuite(kAIBlendStyleSuite, kAIBlendStyleSuiteVersion, &kBlendStyleSuite);
    host.grantSuite(kAIRasterizeSuite, kAIRasterizeSuiteVersion, &kRasterizeSuite);
    host.grantSuite(kAIExpandSuite, kAIExpandSuiteVersion, &kExpandSuite);
}

}  // namespace qmhost
