// Document's hit test, called through JNI on a Document wrapper as Java calls it: the request the
// host receives, Java's hit types made from the host's (text frame parts, outlines only, the centre
// point), what is committed first, the HitResult, and the references taken on the host's hit, which
// go back on every path.
#include <functional>
#include <string>
#include <vector>

#include "host/Host.h"
#include "host/HitTests.h"
#include "host/HostErrors.h"
#include "host/PathStyleModel.h"
#include "host/ViewModel.h"
#include "sdk/AIHitTest.h"
#include "tests/support/ItemFixture.h"

namespace {

using qmhost::artwork;

constexpr char kHitTestSignature[] =
    "(Lcom/quillmorph/ai/Point;IFLcom/quillmorph/ai/Item;)Lcom/quillmorph/ai/HitResult;";
constexpr jint kAllOutlines = 4;  // Java's request for the outlines of every item
constexpr jint kAreaTextHit = 10 + kTextFrameTextPart;
constexpr ASErr kInjected = fourCharCode("TEST");

void fill(uint32_t art)
{
    HostPathStyle style = qmhost::defaultPathStyle();
    style.fillPaint = 1;
    qmhost::setPathStyleOf(art, style);
}

// What a HitResult holds, as the test reads it back through its getters.
struct Hit {
    jint type = 0;
    uint32_t art = 0;  // the item's handle
    jint segment = 0;
    double parameter = 0;
    double x = 0, y = 0;
};

class DocumentHitTestTest : public ItemFixture {
protected:
    void SetUp() override
    {
        ItemFixture::SetUp();
        wrapper = wrapDocumentHandle(env, handle<AIDocumentHandle>(document));
        ASSERT_NE(wrapper, nullptr);
        // A filled square, and beside it an area text frame and a filled path text frame.
        square = rectangle(layerArt, 0, 100, 100, 0);
        fill(square);
        areaText = textFrame(kAreaTextFrame, RealRect{400, 100, 500, 0});
        pathText = textFrame(kPathTextFrame, RealRect{600, 100, 700, 0});
        fill(pathText);
    }

    uint32_t textFrame(int16_t kind, const RealRect& rect)
    {
        uint32_t frame = artwork().newTextFrame(layerArt, kind);
        artwork().findArt(frame)->segments = qmhost::rectangleSegments(rect);
        artwork().findArt(frame)->closed = true;
        return frame;
    }

    jobject point(double x, double y) { return newCoreObject(env, "com/quillmorph/ai/Point", "(DD)V", x, y); }

    jobject hitTest(jobject at, jint request, jfloat tolerance, jobject item)
    {
        return native<jobject>(wrapper, "nativeHitTest", kHitTestSignature, at, request, tolerance, item);
    }

    template <class Value>
    Value get(jobject object, const char* name, const char* descriptor)
    {
        NativeResult<Value> result = callNative<Value>(env, object, name, descriptor);
        EXPECT_FALSE(result.threw()) << name << ": " << result.thrown.message;
        return result.value;
    }
    Hit read(jobject result)
    {
        Hit hit;
        hit.type = get<jint>(result, "getType", "()I");
        jobject item = get<jobject>(result, "getItem", "()Lcom/quillmorph/ai/Item;");
        hit.art = item ? static_cast<uint32_t>(intField(item, "handle")) : 0;
        hit.segment = get<jint>(result, "getSegmentIndex", "()I");
        hit.parameter = get<jdouble>(result, "getParameter", "()D");
        jobject at = get<jobject>(result, "getPoint", "()Lcom/quillmorph/ai/Point;");
        if (at) {
            jclass pointClass = env->GetObjectClass(at);
            hit.x = env->GetDoubleField(at, env->GetFieldID(pointClass, "x", "D"));
            hit.y = env->GetDoubleField(at, env->GetFieldID(pointClass, "y", "D"));
            env->DeleteLocalRef(pointClass);
        }
        return hit;
    }

    jobject wrapper = nullptr;
    uint32_t square = 0, areaText = 0, pathText = 0;
};

struct HitCase {
    const char* what;
    RealPoint point;
    jint request;
    int32_t hostRequest;  // what the host received
    bool hit;
    Hit expected;
    std::function<void()> prepare = {};
};

TEST_F(DocumentHitTestTest, JavasHitTypesComeFromTheHostsByTheFirstRuleThatApplies)
{
    const HitCase cases[] = {
        {"inside the square", {30, 40}, kAllHitRequest, kAllHitRequest, true, {kFillHit, square, -1, 0, 30, 40}},
        {"on the square's left side", {0.5f, 50}, kAllHitRequest, kAllHitRequest, true,
         {kSegmentHit, square, 0, 0.5, 0, 50}},
        {"at the square's top left anchor", {0.5f, 99.5f}, kAllHitRequest, kAllHitRequest, true,
         {kAnchorHit, square, 0, 0, 0, 100}},
        {"nothing there", {150, 150}, kAllHitRequest, kAllHitRequest, false, {}},
        {"the host's unknown request", {30, 40}, 0, 0, false, {}},
        {"inside the square, outlines only: the fill is dropped", {30, 40}, kAllOutlines, kAllArtHitRequest, false,
         {}},
        {"at the anchor, outlines only", {0.5f, 99.5f}, kAllOutlines, kAllArtHitRequest, true,
         {kAnchorHit, square, 0, 0, 0, 100}},
        {"a locked square's anchor, outlines of every item", {0.5f, 99.5f}, kAllOutlines, kAllArtHitRequest, true,
         {kAnchorHit, square, 0, 0, 0, 100}, [&] { artwork().findArt(square)->attributes |= kArtLocked; }},
        {"the text of an area text frame", {450, 50}, kAllHitRequest, kAllHitRequest, true,
         {kAreaTextHit, areaText, -1, 0, 450, 50}},
        {"the text of an area text frame, outlines only: its part still counts", {450, 50}, kAllOutlines,
         kAllArtHitRequest, true, {kAreaTextHit, areaText, -1, 0, 450, 50}},
        {"inside a path text frame, outlines only: part 0 keeps the fill type", {650, 50}, kAllOutlines,
         kAllArtHitRequest, true, {kFillHit, pathText, -1, 0, 650, 50}},
        {"a failed data query", {30, 40}, kAllHitRequest, kAllHitRequest, false, {},
         [&] { host().injectError(kAIHitTestSuite, "GetHitData", kInjected); }},
        {"a failed part query keeps the type", {450, 50}, kAllHitRequest, kAllHitRequest, true,
         {kFillHit, areaText, -1, 0, 450, 50},
         [&] { host().injectError(kAITextFrameHitSuite, "GetPart", kInjected); }},
    };
    for (const HitCase& row : cases) {
        SCOPED_TRACE(row.what);
        artwork().findArt(square)->attributes &= ~kArtLocked;
        host().clearInjectedErrors();
        if (row.prepare) row.prepare();
        const qmhost::HitReferenceCounts before = qmhost::hitReferenceCounts();
        jobject result = hitTest(point(row.point.x, row.point.y), row.request, 2.0f, nullptr);
        host().clearInjectedErrors();
        EXPECT_EQ(thrown.className, "") << thrown.message;
        ASSERT_FALSE(qmhost::hitTestCalls().empty());
        const qmhost::HitTestCall call = qmhost::hitTestCalls().back();
        EXPECT_EQ(call.request, row.hostRequest);
        EXPECT_EQ(call.art, 0u) << "the whole document";
        EXPECT_EQ(call.point.x, row.point.x);
        EXPECT_EQ(call.point.y, row.point.y);
        EXPECT_EQ(call.tolerance, 2.0f);
        const qmhost::HitReferenceCounts after = qmhost::hitReferenceCounts();
        EXPECT_EQ(after.addReferences - before.addReferences, after.releases - before.releases)
            << "every reference taken is given back";
        EXPECT_EQ(after.addReferences - before.addReferences, row.hostRequest == 0 ? 0 : 1);
        ASSERT_EQ(result != nullptr, row.hit);
        if (!row.hit) continue;
        const Hit hit = read(result);
        EXPECT_EQ(hit.type, row.expected.type);
        EXPECT_EQ(hit.art, row.expected.art);
        EXPECT_EQ(hit.segment, row.expected.segment);
        EXPECT_NEAR(hit.parameter, row.expected.parameter, 0.01);
        EXPECT_NEAR(hit.x, row.expected.x, 0.01);
        EXPECT_NEAR(hit.y, row.expected.y, 0.01);
    }
}

// The centre point is hit within the tolerance in pixels: at zoom 2, a tolerance of 4 allows 2
// units of artwork about the centre of the square's bounds, (50, 50).
TEST_F(DocumentHitTestTest, AFillHitAtTheCentreOfArtThatShowsItIsACentreHitWithinTheToleranceAtTheZoom)
{
    struct CentreCase {
        const char* what;
        float offset;
        bool shown;
        float zoom;
        bool zoomFails;
        jint type;
    } cases[] = {
        {"1.9 units off at zoom 2", 1.9f, true, 2, false, kCenterHit},
        {"2.1 units off at zoom 2", 2.1f, true, 2, false, kFillHit},
        {"3.9 units off at zoom 1", 3.9f, true, 1, false, kCenterHit},
        {"2.1 units off when the zoom cannot be read: zoom 1", 2.1f, true, 2, true, kCenterHit},
        {"1.9 units off, the centre not shown", 1.9f, false, 2, false, kFillHit},
    };
    for (const CentreCase& row : cases) {
        SCOPED_TRACE(row.what);
        artwork().findArt(square)->centerVisible = row.shown;
        qmhost::findView(qmhost::activeView(document))->zoom = row.zoom;
        if (row.zoomFails) host().injectError(kAIDocumentViewSuite, "GetZoom", kInjected);
        jobject result = hitTest(point(50 + row.offset, 50), kAllHitRequest, 4.0f, nullptr);
        host().clearInjectedErrors();
        ASSERT_NE(result, nullptr) << thrown.message;
        EXPECT_EQ(read(result).type, row.type);
    }
}

TEST_F(DocumentHitTestTest, AnItemIsTestedAloneAfterItAndEverythingInsideItCommitWithoutTheRest)
{
    const uint32_t group = artwork().newArt(layerArt, kGroupArt);
    const uint32_t inside = rectangle(group, 200, 100, 300, 0);
    fill(inside);
    jobject groupItem = wrap(group);
    env->DeleteLocalRef(wrap(inside));
    env->DeleteLocalRef(wrap(square));
    struct ItemCase {
        const char* what;
        jobject item;
        RealPoint point;
        uint32_t hostArt;
        uint32_t found;  // 0: none
        std::vector<std::string> itemCommits;
        size_t documentCommits;
    } cases[] = {
        {"the group: what is inside it is hit", groupItem, {250, 50}, group, inside,
         {"commit " + idText(group) + " false", "commit " + idText(inside) + " false"}, 0},
        {"the group: the square is not inside it", groupItem, {30, 40}, group, 0,
         {"commit " + idText(group) + " false", "commit " + idText(inside) + " false"}, 0},
        {"no item: the whole document, committed as a whole", nullptr, {30, 40}, 0, square, {}, 1},
    };
    for (const ItemCase& row : cases) {
        SCOPED_TRACE(row.what);
        clearCommits();
        const size_t documentCommitsBefore = recordedCalls(env, "com/quillmorph/CommitManager").size();
        jobject result = hitTest(point(row.point.x, row.point.y), kAllHitRequest, 2.0f, row.item);
        EXPECT_EQ(thrown.className, "") << thrown.message;
        EXPECT_EQ(qmhost::hitTestCalls().back().art, row.hostArt);
        EXPECT_EQ(commits(), row.itemCommits);
        EXPECT_EQ(recordedCalls(env, "com/quillmorph/CommitManager").size() - documentCommitsBefore,
                  row.documentCommits);
        ASSERT_EQ(result != nullptr, row.found != 0);
        if (result) {
            EXPECT_EQ(read(result).art, row.found);
        }
    }
}

// As Java marks the wrapper of art that was deleted.
TEST_F(DocumentHitTestTest, AnItemThatIsNoLongerValidFailsBeforeTheHostIsAsked)
{
    const uint32_t gone = rectangle(layerArt, 0, 1, 1, 0);
    jobject item = wrap(gone);
    artwork().dispose(gone);
    env->SetBooleanField(item, env->GetFieldID(itemClass, "removed", "Z"), JNI_TRUE);
    const size_t calls = qmhost::hitTestCalls().size();
    EXPECT_EQ(hitTest(point(30, 40), kAllHitRequest, 2.0f, item), nullptr);
    EXPECT_EQ(thrown.className, "com.quillmorph.QuillmorphException");
    EXPECT_EQ(thrown.message, "The item is no longer valid, either due to deletion or undoing. Use isValid() checks "
                              "to avoid this error.");
    EXPECT_EQ(qmhost::hitTestCalls().size(), calls);
}

// The host drops its hit at the next hit test: a reference it refuses is not given back either.
TEST_F(DocumentHitTestTest, AReferenceTheHostRefusesIsNotGivenBack)
{
    host().injectError(kAIHitTestSuite, "AddRef", kInjected);
    jobject result = hitTest(point(30, 40), kAllHitRequest, 2.0f, nullptr);
    host().clearInjectedErrors();
    ASSERT_NE(result, nullptr) << thrown.message;
    EXPECT_EQ(read(result).type, kFillHit);
    EXPECT_EQ(host().callCount(kAIHitTestSuite, "Release"), 0);
}

}  // namespace
