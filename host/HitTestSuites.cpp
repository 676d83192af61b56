// The "AI Hit Test Suite" and the "AI Text Frame Hit Suite". The host keeps each hit it hands out: the
// latest until the next hit test, any other while references taken on it last.
#include <map>

#include "host/HitTests.h"
#include "host/SuiteGrants.h"
#include "host/SuiteSupport.h"

namespace qmhost {

namespace {

// A miss is kept as well, as a Hit with its defaults: the plug-in gets a valid handle for which
// IsHit says false and GetHitData refuses.
struct Hit {
    bool hit = false;
    HitData data = {};
    bool onTextFrame = false;
    int32_t part = kTextFrameNoPart;
    int references = 0;  // taken by the plug-in and not given back
};

// `latest` names the one hit that may stay in `hits` with no references; it is 0 before the first
// hit test. `calls` and `counts` only record what the plug-in did, and no answer depends on them.
struct HitModel {
    std::map<uint32_t, Hit> hits;
    uint32_t latest = 0;
    std::vector<HitTestCall> calls;
    HitReferenceCounts counts;
};

HitModel& model()
{
    static HitModel hits;
    return hits;
}

Hit* findHitRef(AIHitRef hit)
{
    auto found = model().hits.find(id(hit));
    return found == model().hits.end() ? nullptr : &found->second;
}

// The latest hit stays only while references keep it.
void dropLatest()
{
    // A hit with references stays in the map and merely stops being the latest; from then on
    // Release is what ends it.
    auto latest = model().hits.find(model().latest);
    if (latest != model().hits.end() && latest->second.references == 0) model().hits.erase(latest);
    model().latest = 0;
}

Hit hitOf(const HitFound& found, int32_t request)
{
    Hit hit;
    hit.hit = true;
    hit.data.request = request;
    hit.data.type = found.type;
    hit.data.segment = found.segment;
    hit.data.art = handleFromId<AIArtHandle>(found.art);
    const Art* art = artwork().findArt(found.art);
    // The found art is looked up again for its type; if the model does not know it, the type is
    // kUnknownArt and the hit does not count as one on a text frame.
    hit.data.artType = art ? art->type : kUnknownArt;
    hit.data.point = found.point;
    hit.data.parameter = found.parameter;
    hit.onTextFrame = art && art->type == kTextFrameArt;
    hit.part = found.textFramePart;
    return hit;
}

ASErr hitTestHitTest(AIArtHandle art, const RealPoint* point, ASReal tolerance, int32_t request, AIHitRef* hit)
{
    QM_ENTER(AIHitTest, HitTest, art, point, tolerance, request, hit);
    // Recorded before the arguments are tested, so refused calls show up too, a null point as (0,
    // 0).
    model().calls.push_back({id(art), point ? *point : RealPoint{0, 0}, tolerance, request});
    if (!point || !hit || !isHitRequest(request)) return kBadParameterHostErr;
    if (art && !artwork().findArt(id(art))) return kBadHandleErr;
    // Null art asks about the whole current document, so here, unlike with given art, there has to
    // be one.
    if (!art && !artwork().findDocument(artwork().currentDocument())) return kNoDocumentErr;
    HitFound found;
    Hit made = findHit(id(art), *point, tolerance, request, &found) ? hitOf(found, request) : Hit{};
    // Every refusal returns above this, so a failed hit test leaves the previous latest hit alive.
    // The new entry goes in only after the old one is dealt with.
    dropLatest();
    uint32_t handed = newHandleId();
    model().hits[handed] = made;
    model().latest = handed;
    *hit = handleFromId<AIHitRef>(handed);
    return kNoErr;
}

ASErr hitTestAddRef(AIHitRef hit)
{
    QM_ENTER(AIHitTest, AddRef, hit);
    Hit* target = findHitRef(hit);
    if (!target) return kBadHandleErr;
    ++target->references;
    ++model().counts.addReferences;
    return kNoErr;
}

ASErr hitTestRelease(AIHitRef hit)
{
    QM_ENTER(AIHitTest, Release, hit);
    Hit* target = findHitRef(hit);
    if (!target) return kBadHandleErr;
    // The plug-in can give back only what it took with AddRef; the handle from HitTest carries no
    // reference of its own. A refused release is not counted.
    if (target->references == 0) return kNotCountedErr;
    ++model().counts.releases;
    // Say hit A gets one AddRef and a second HitTest makes B the latest: releasing A brings it to
    // 0 and erases it. Released before that second test, A is still the latest and stays until
    // dropLatest. `target` dangles after the erase, so nothing may read it below.
    if (--target->references == 0 && id(hit) != model().latest) model().hits.erase(id(hit));
    return kNoErr;
}

ASBoolean hitTestIsHit(AIHitRef hit)
{
    QM_ENTER_VALUE(AIHitTest, IsHit, {}, hit);
    Hit* target = findHitRef(hit);
    return target && target->hit;
}

ASErr hitTestGetHitData(AIHitRef hit, HitData* data)
{
    QM_ENTER(AIHitTest, GetHitData, hit, data);
    Hit* target = findHitRef(hit);
    if (!target) return kBadHandleErr;
    if (!data || !target->hit) return kBadParameterHostErr;
    *data = target->data;
    return kNoErr;
}

ASErr textFrameHitGetPart(AIHitRef hit, int32_t* part)
{
    QM_ENTER(AITextFrameHit, GetPart, hit, part);
    Hit* target = findHitRef(hit);
    if (!target) return kBadHandleErr;
    // A miss and a hit on other art are both refused here, as neither sets onTextFrame.
    if (!part || !target->onTextFrame) return kBadParameterHostErr;
    *part = target->part;
    return kNoErr;
}

AIHitTestSuite hitTestSuite()
{
    AIHitTestSuite suite{};
    suite.HitTest = hitTestHitTest;
    suite.AddRef = hitTestAddRef;
    suite.Release = hitTestRelease;
    suite.IsHit = hitTestIsHit;
    suite.GetHitData = hitTestGetHitData;
    return suite;
}

AITextFrameHitSuite textFrameHitSuite()
{
    AITextFrameHitSuite suite{};
    suite.GetPart = textFrameHitGetPart;
    return suite;
}

}  // namespace

std::vector<HitTestCall> hitTestCalls()
{
    SuiteLock lock(Host::instance().mutex());
    return model().calls;
}

HitReferenceCounts hitReferenceCounts()
{
    SuiteLock lock(Host::instance().mutex());
    HitReferenceCounts counts = model().counts;
    // Filled in on the copy at the time of asking: the number of entries in the map, including the
    // latest hit even when nothing refers to it.
    counts.liveHits = static_cast<int>(model().hits.size());
    return counts;
}

void grantHitTestSuites(Host& host)
{
    // Static because the host gets their addresses; they are built on the first grant and shared
    // by later ones.
    static const AIHitTestSuite kHitTestSuite = hitTestSuite();
    static const AITextFrameHitSuite kTextFrameHitSuite = textFrameHitSuite();
    host.grantSuite(kAIHitTestSuite, kAIHitTestSuiteVersion, &kHitTestSuite);
    host.grantSuite(kAITextFrameHitSuite, kAITextFrameHitSuiteVersion, &kTextFrameHitSuite);
}

}  // namespace qmhost
