// The "AI Pathfinder Suite": ten operations, one function over the record.
#include "host/Pathfinder.h"
#include "host/SuiteGrants.h"
#include "host/SuiteSupport.h"

namespace qmhost {

namespace {

// These entry types are the second template argument of pathfinderEffect, and their functionName()
// supplies the operation name that the call record stores.
QM_ENTRY_TYPE(AIPathfinder, DoUniteEffect);
QM_ENTRY_TYPE(AIPathfinder, DoIntersectEffect);
QM_ENTRY_TYPE(AIPathfinder, DoExcludeEffect);
QM_ENTRY_TYPE(AIPathfinder, DoBackMinusFrontEffect);
QM_ENTRY_TYPE(AIPathfinder, DoFrontMinusBackEffect);
QM_ENTRY_TYPE(AIPathfinder, DoDivideEffect);
QM_ENTRY_TYPE(AIPathfinder, DoOutlineEffect);
QM_ENTRY_TYPE(AIPathfinder, DoTrimEffect);
QM_ENTRY_TYPE(AIPathfinder, DoMergeEffect);
QM_ENTRY_TYPE(AIPathfinder, DoCropEffect);

// `any` tells an untouched record from one that was filled in; the default contents of `last` do
// not show the difference.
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
    // A record refused here is not recorded and leaves the previous call in place. An art count of
    // 0 with a null pointer is accepted and ends as a successful call that changes nothing.
    if (!record) return kBadParameterHostErr;
    if (record->artCount < 0 || (record->artCount > 0 && !record->art)) return kBadParameterHostErr;
    std::vector<AIArtHandle> handles(record->art, record->art + record->artCount);
    // Stored before combineArt runs, so calls that fail there can still be seen by
    // lastPathfinderCall.
    calls().any = true;
    calls().last = PathfinderCall{name, *record, handles};
    std::vector<uint32_t> art;
    for (AIArtHandle handle : handles) art.push_back(id(handle));
    PathfinderOptions options{record->precision, record->removeRedundantPoints != 0, record->keepUnpaintedArt != 0};
    return combineArt(operation, art, options);
}

template <PathfinderOperation operation, class Entry>
ASErr pathfinderEffect(PathfinderRecord* record, void* options)
{
    // `options` goes no further than this line; the operation is driven by the record alone.
    QM_ENTER_AS(Entry, record, options);
    return runOperation(Entry::functionName(), operation, record);
}

AIPathfinderSuite pathfinderSuite()
{
    // Each slot names its operation twice, as the enum value that is run and as the entry type
    // that gives the recorded name. The two must agree, or a call is recorded under another
    // operation's name.
    AIPathfinderSuite suite{};
    suite.DoUniteEffect = pathfinderEffect<PathfinderOperation::Unite, AIPathfinderDoUniteEffectEntry>;
    suite.DoIntersectEffect = pathfinderEffect<PathfinderOperation::Intersect, AIPathfinderDoIntersectEffectEntry>;
    suite.DoExcludeEffect = pathfinderEffect<PathfinderOperation::Exclude, AIPathfinderDoExcludeEffectEntry>;
    suite.DoBackMinusFrontEffect = pathfinderEffect<PathfinderOperation::BackMinusFront, AIPathfinderDoBackMinusFrontEffectEntry>;
    suite.DoFrontMinusBackEffect = pathfinderEffect<PathfinderOperation::FrontMinusBack, AIPathfinderDoFrontMinusBackEffectEntry>;
    suite.DoDivideEffect = pathfinderEffect<PathfinderOperation::Divide, AIPathfinderDoDivideEffectEntry>;
    suite.DoOutlineEffect = pathfinderEffect<PathfinderOperation::Outline, AIPathfinderDoOutlineEffectEntry>;
    suite.DoTrimEffect = pathfinderEffect<PathfinderOperation::Trim, AIPathfinderDoTrimEffectEntry>;
    suite.DoMergeEffect = pathfinderEffect<PathfinderOperation::Merge, AIPathfinderDoMergeEffectEntry>;
    suite.DoCropEffect = pathfinderEffect<PathfinderOperation::Crop, AIPathfinderDoCropEffectEntry>;
    return suite;
}

}  // namespace

bool lastPathfinderCall(PathfinderCall* call)
{
    SuiteLock lock(Host::instance().mutex());
    // When there has been no call, the caller's struct is left as it was.
    if (calls().any) *call = calls().last;
    return calls().any;
}

void grantPathfinderSuites(Host& host)
{
    // Static because the host is given the address of the suite, which has to outlive this
    // function.
    static const AIPathfinderSuite kPathfinderSuite = pathfinderSuite();
    host.grantSuite(kAIPathfinderSuite, kAIPathfinderSuiteVersion, &kPathfinderSuite);
}

}  // namespace qmhost
