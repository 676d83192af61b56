// The text engine's suites: a text frame art's kind and its text-engine reference, and the counts of
// the references the text engine hands out.
#include "host/SuiteGrants.h"
#include "host/SuiteSupport.h"
#include "host/TextModel.h"
#include "sdk/AIArt.h"
#include "sdk/ATESuites.h"

namespace qmhost {

namespace {

Art* textFrameArt(AIArtHandle art)
{
    Art* target = artwork().findArt(id(art));
    // Other kinds of art read as null, so both frame calls treat them as bad handles.
    return target && target->type == kTextFrameArt ? target : nullptr;
}

ASErr textFrameGetType(AIArtHandle art, int16_t* kind)
{
    QM_ENTER(AITextFrame, GetType, art, kind);
    Art* target = textFrameArt(art);
    if (!target) return kBadHandleErr;
    *kind = target->textFrameKind;
    return kNoErr;
}

// Each call makes a new reference that starts with one count, so asking twice for the same frame
// calls for two releases, one on each reference.
ASErr textFrameGetATETextFrame(AIArtHandle art, TextFrameRef* frame)
{
    QM_ENTER(AITextFrame, GetATETextFrame, art, frame);
    if (!textFrameArt(art)) return kBadHandleErr;
    *frame = handleFromId<TextFrameRef>(textEngine().newFrameReference(id(art)));
    return kNoErr;
}

// A reference whose last count was given back is gone.
ATEErr countReference(TextReference* reference, int change)
{
    // A count of 0 is refused in both directions, so an AddRef cannot bring a released reference
    // back and the count never goes below 0. From a new reference's 1, AddRef gives 2, two
    // releases give 0, and the next call of either kind returns kBadHandleErr.
    if (!reference || reference->references == 0) return kBadHandleErr;
    reference->references += change;
    return kNoErr;
}

ATEErr ateFrameAddRef(TextFrameRef frame)
{
    QM_ENTER(ATETextFrame, AddRef, frame);
    return countReference(textEngine().findFrameReference(id(frame)), 1);
}

ATEErr ateFrameRelease(TextFrameRef frame)
{
    QM_ENTER(ATETextFrame, Release, frame);
    return countReference(textEngine().findFrameReference(id(frame)), -1);
}

// Ranges and frames have separate maps, so a frame's reference passed here is not found.
ATEErr ateRangeAddRef(TextRangeRef range)
{
    QM_ENTER(ATETextRange, AddRef, range);
    return countReference(textEngine().findRange(id(range)), 1);
}

ATEErr ateRangeRelease(TextRangeRef range)
{
    QM_ENTER(ATETextRange, Release, range);
    return countReference(textEngine().findRange(id(range)), -1);
}

// grantSuite is given the addresses of these three tables, so they sit at namespace scope and last
// as long as the process.
const AITextFrameSuite kTextFrameSuite = {
    .GetType = textFrameGetType,
    .GetATETextFrame = textFrameGetATETextFrame,
};
const ATETextFrameSuite kTextEngineFrameSuite = {
    .AddRef = ateFrameAddRef,
    .Release = ateFrameRelease,
};
const ATETextRangeSuite kTextEngineRangeSuite = {
    .AddRef = ateRangeAddRef,
    .Release = ateRangeRelease,
};

}  // namespace

void grantTextSuites(Host& host)
{
    host.grantSuite(kAITextFrameSuite, kAITextFrameSuiteVersion, &kTextFrameSuite);
    host.grantSuite(kATETextFrameSuite, kATETextFrameSuiteVersion, &kTextEngineFrameSuite);
    host.grantSuite(kATETextRangeSuite, kATETextRangeSuiteVersion, &kTextEngineRangeSuite);
}

}  // namespace qmhost
