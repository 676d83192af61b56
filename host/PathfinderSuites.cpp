// The "AI Pathfinder Suite": ten operations, one function over the record.
#include "host/Pathfinder.h"
#include "host/SuiteGrants.h"
#include "host/SuiteSupport.h"

namespace qmhost {

namespace {

// In the order of PathfinderOperation.
constexpr const char* kEffectNames[] = {
    "DoUniteEffect",  "DoIntersectEffect", "DoExcludeEffect", "DoBackMinusFrontEffect", "DoFrontMinusBackEffect",
    "DoDivideEffect", "DoOutlineEffect",   "DoTrimEffect",    "DoMergeEffect",          "DoCropEffect"};

struct PathfinderCalls {
    bool any = false;
    PathfinderCall last;
};

PathfinderCalls& calls()
{
    static PathfinderCalls recorded;
    return recorded;
}

ASErr runOperation(const char* name, PathfinderOperation operation, const PathfinderRecord* record)
{
    if (!record) return kBadParameterHostErr;
    if (record->artCount < 0 || (record->artCount > 0 && !record->art)) return kBadParameterHostErr;
    std::vector<AIArtHandle> handles(record->art, record->art + record->artCount);
    calls().any = true;
    calls().last = PathfinderCall{name, *record, handles};
    std::vector<uint32_t> art;
    for (AIArtHandle handle : handles) art.push_back(id(handle));
    PathfinderOptions options{record->precision, record->removeRedundantPoints != 0, record->keepUnpaintedArt != 0};
    return combineArt(operation, art, options);
}

template <PathfinderOperation operation>
ASErr pathfinderEffect(PathfinderRecord* record, void*)
{
    const char* name = kEffectNames[static_cast<int>(operation)];
    QM_ENTER(kAIPathfinderSuite, name);
    return runOperation(name, operation, record);
}

AIPathfinderSuite pathfinderSuite()
{
    AIPathfinderSuite suite{};
    suite.DoUniteEffect = pathfinderEffect<PathfinderOperation::Unite>;
    suite.DoIntersectEffect = pathfinderEffect<PathfinderOperation::Intersect>;
    suite.DoExcludeEffect = pathfinderEffect<PathfinderOperation::Exclude>;
    suite.DoBackMinusFrontEffect = pathfinderEffect<PathfinderOperation::BackMinusFront>;
    suite.DoFrontMinusBackEffect = pathfinderEffect<PathfinderOperation::FrontMinusBack>;
    suite.DoDivideEffect = pathfinderEffect<PathfinderOperation::Divide>;
    suite.DoOutlineEffect = pathfinderEffect<PathfinderOperation::Outline>;
    suite.DoTrimEffect = pathfinderEffect<PathfinderOperation::Trim>;
    suite.DoMergeEffect = pathfinderEffect<PathfinderOperation::Merge>;
    suite.DoCropEffect = pathfinderEffect<PathfinderOperation::Crop>;
    return suite;
}

}  // namespace

bool lastPathfinderCall(PathfinderCall* call)
{
    SuiteLock lock(Host::instance().mutex());
    if (calls().any) *call = calls().last;
    return calls().any;
}

void grantPathfinderSuites(Host& host)
{
    static const AIPathfinderSuite kPathfinderSuite = pathfinderSuite();
    host.grantSuite(kAIPathfinderSuite, kAIPathfinderSuiteVersion, &kPathfinderSuite);
}

}  // namespace qmhost
