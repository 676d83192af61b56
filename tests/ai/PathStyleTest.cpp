// The natives of PathStyle: a path's style and the selection's, read and written through the host's
// path style suite, and the two natives that fill a host record Java was handed a token for.
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/ColorConversions.h"
#include "engine/ConversionSupport.h"
#include "engine/DocumentSwitch.h"
#include "engine/HandleConversion.h"
#include "engine/LocalFrame.h"
#include "engine/TokenTable.h"
#include "host/ArtworkModel.h"
#include "host/PathStyleModel.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/NativeCall.h"
#include "tests/support/StyleRecords.h"

namespace {

using namespace style_records;
using qmhost::artwork;
using qmhost::pathStyleOf;
using qmhost::setPathStyleOf;

// Checks that Java's view of a path style and the host's record agree in both directions. A test
// puts paths with known styles into a model document, calls a native through JNI on a Java
// PathStyle or on its class, and then compares the Java fields or the host's record with an
// expected value. The fixture shares one document, one layer group and the class reference among
// its helpers, and the engine's document globals must match the host's current document before a
// native runs. Tables of cases hold lambdas that alter the input and check the outcome.
constexpr ASErr kInjected = fourCharCode("TEST");
// Passed in place of an art handle, this makes nativeGet and nativeSet work on the selection's
// style instead of one object's.
constexpr jint kCurrentStyle = -1;
constexpr char kStaleStyleRecord[] = "The style record is no longer valid.";
// The first two ints are the art and the document; the rest follow the order of the SetValues
// members. JNI finds the overload by this exact text, so the signature, the struct and the call in
// set() have to change together.
constexpr char kSetSignature[] = "(IILcom/quillmorph/ai/Color;ZSLcom/quillmorph/ai/Color;ZSFIIFF[FSSIF)V";
constexpr char kInitFillSignature[] = "(ILcom/quillmorph/ai/Color;ZS)V";
// Begins like the fill signature, with token, colour, painted flag and overprint, and then adds
// the stroke's numbers and the dash array.
constexpr char kInitStrokeSignature[] = "(ILcom/quillmorph/ai/Color;ZSFIIFF[F)V";

// The sixteen values of PathStyle.nativeSet; by default nothing is given.
struct SetValues {
    jobject fillColor = nullptr;
    // False together with a null colour means the fill is not given. True with a null colour is a
    // different request: it removes the fill. The stroke pair defaults to not given in the same
    // way.
    jboolean hasFill = JNI_FALSE;
    jshort fillOverprint = -1;
    jobject strokeColor = nullptr;
    jboolean hasStroke = JNI_FALSE;
    jshort strokeOverprint = -1;
    // -1 marks a number as not given. Zero could not serve, because a width or resolution of 0 and
    // a cleared flag are real values that must be stored.
    jfloat strokeWidth = -1;
    jint strokeCap = -1;
    jint strokeJoin = -1;
    jfloat miterLimit = -1;
    jfloat dashOffset = -1;
    jfloatArray dashArray = nullptr;
    jshort clipping = -1;
    jshort lockClipping = -1;
    jint evenOdd = -1;
    jfloat resolution = -1;
};

HostPathStyle strokedPath()
{
    // Fill and stroke are both painted and lockClip is on, so a field that is lost or reset shows
    // up as a difference. The tests also count on the stroke's width of 2.5, cap 1, join 2 and
    // miter limit 7.
    HostPathStyle style = qmhost::defaultPathStyle();
    style.fillPaint = 1;
    style.fill = fillStyle(rgb(1, 0.5f, 0), 0);
    style.strokePaint = 1;
    style.stroke = strokeStyle(gray(1), {4, 2});
    style.lockClip = 1;
    return style;
}

class PathStyleTest : public EngineFixture {
protected:
    void SetUp() override
    {
        // The base class goes first because the lines below use its env and the host model.
        EngineFixture::SetUp();
        initializeEngine();
        document = artwork().newDocument("A");
        group = artwork().findLayer(artwork().newLayer(document, "Layer 1"))->groupArt;
        artwork().activate(document);
        // The engine keeps its own idea of the current document, so both globals are set to the
        // document the host has just activated.
        gWorkingDocument = gActiveDocument = handle<AIDocumentHandle>(document);
        pathStyleClass = findCoreClass(env, "com/quillmorph/ai/PathStyle");
        // A fatal failure here skips the test body but not TearDown, which is why TearDown tests
        // the class reference for null.
        ASSERT_NE(pathStyleClass, nullptr);
    }
    void TearDown() override
    {
        // Injected errors are dropped before the base class is torn down, so a test that stopped
        // halfway does not leave its fault active during the cleanup.
        host().clearInjectedErrors();
        if (pathStyleClass) env->DeleteLocalRef(pathStyleClass);
        EngineFixture::TearDown();
    }

    template <class Handle>
    static Handle handle(uint32_t id)
    {
        // Goes through the engine's own conversion from a Java int, so a handle made here equals
        // the one a native derives from the same id.
        return fromJavaHandle<Handle>(static_cast<jint>(id));
    }
    uint32_t path(const HostPathStyle& style, bool selected)
    {
        // The art goes into the fixture document's layer group and gets its style before its
        // selection state. The id returned serves both the host model and, cast to jint, the
        // natives.
        uint32_t art = artwork().newArt(group, kPathArt);
        setPathStyleOf(art, style);
        artwork().select(art, selected);
        return art;
    }
    jobject newPathStyle()
    {
        // The object is a local reference, so callers that run in a loop open a LocalFrame around
        // it.
        return newJavaObject(env, pathStyleClass, env->GetMethodID(pathStyleClass, "<init>", "()V"));
    }
    // A new Java path style filled by nativeGet; a Java exception fails the test.
    jobject get(jint art, jint documentHandle = 0)
    {
        jobject java = newPathStyle();
        // nativeGet returns nothing; it fills the fields of the object it is called on, which the
        // caller then reads through JavaFields.
        NativeResult<void> got = callNative<void>(env, java, "nativeGet", "(II)V", art, documentHandle);
        EXPECT_EQ(got.thrown.className, "") << got.thrown.message;
        return java;
    }
    void set(jint art, const SetValues& v)
    {
        // Frees the throwaway receiver on return. Colours and arrays in the values belong to the
        // caller's frame and stay valid inside this nested one.
        LocalFrame frame(env);
        // The values travel as arguments, so the receiver can be a fresh, empty path style. The
        // document is 0, which leaves the current document as it is.
        NativeResult<void> written = callNative<void>(
            env, newPathStyle(), "nativeSet", kSetSignature, art, jint{0}, v.fillColor, v.hasFill, v.fillOverprint,
            v.strokeColor, v.hasStroke, v.strokeOverprint, v.strokeWidth, v.strokeCap, v.strokeJoin, v.miterLimit,
            v.dashOffset, v.dashArray, v.clipping, v.lockClipping, v.evenOdd, v.resolution);
        EXPECT_EQ(written.thrown.className, "") << written.thrown.message;
    }
    // The host colour of a Java colour field, through the plug-in's own conversion.
    HostColor colorOf(JavaFields& fields, const char* name)
    {
        ScopedLocalRef<jobject> color(env, fields.colorField(name));
        HostColor record{};
        fromJavaColor(env, color.get(), &record);
        return record;
    }
    bool isNull(JavaFields& fields, const char* name)
    {
        // JNI needs the field's exact type, so the dash array is looked up as a float array and
        // any other name as a colour; the helper suits just these two kinds of field. Making one
        // side a std::string compares the text and not the pointers.
        ScopedLocalRef<jobject> value(env, fields.objectField(name, name == std::string("dashArray")
                                                                         ? "[F"
                                                                         : "Lcom/quillmorph/ai/Color;"));
        return value.get() == nullptr;
    }

    uint32_t document = 0, group = 0;
    jclass pathStyleClass = nullptr;
};

struct SelectionCase {
    const char* what;
    // Changes the second path's style before it is created; the first path keeps the plain
    // strokedPath() style.
    std::function<void(HostPathStyle& second)> differ;
    // When false, the second path exists but is not selected, so its differing style must have no
    // influence.
    bool bothSelected;
    std::function<void(JavaFields&)> expect;
};

TEST_F(PathStyleTest, TheSelectionsStyleMarksWhatItsObjectsDoNotShare)
{
    // Holds the values on which both paths agree in the cases that call it. Stroke width, stroke
    // colour, dashes and overprints are left out because one of the cases varies each of them.
    auto commonValues = [this](JavaFields& f) {
        EXPECT_TRUE(sameRecord(colorOf(f, "fillColor"), rgb(1, 0.5f, 0)));
        EXPECT_TRUE(f.booleanField("hasFill"));
        EXPECT_TRUE(f.booleanField("hasStroke"));
        EXPECT_EQ(f.shortField("strokeCap"), 1);
        EXPECT_EQ(f.shortField("strokeJoin"), 2);
        EXPECT_EQ(f.floatField("miterLimit"), 7);
        EXPECT_EQ(f.shortField("lockClipping"), 1);
        EXPECT_EQ(f.floatField("resolution"), 800);
    };
    const SelectionCase cases[] = {
        {"one selected path: everything is known", [](HostPathStyle& s) { s.stroke.width = 9; }, false,
         [this, commonValues](JavaFields& f) {
             commonValues(f);
             // The unselected path has width 9, so reading 2.5 shows that it was not consulted.
             EXPECT_EQ(f.floatField("strokeWidth"), 2.5f);
             bool nullDashes = true;
             EXPECT_EQ(f.floatsField("dashArray", &nullDashes), std::vector<float>({4, 2}));
         }},
        {"mixed widths read as -1", [](HostPathStyle& s) { s.stroke.width = 9; }, true,
         [this, commonValues](JavaFields& f) {
             commonValues(f);
             EXPECT_EQ(f.floatField("strokeWidth"), -1.0f);
             // Fields are judged one by one: widths of 2.5 and 9 give -1, while the stroke colour
             // the paths share is still reported.
             EXPECT_TRUE(sameRecord(colorOf(f, "strokeColor"), gray(1)));
         }},
        {"mixed stroke colours read as no colour", [](HostPathStyle& s) { s.stroke.color = gray(0.5f); }, true,
         [this, commonValues](JavaFields& f) {
             commonValues(f);
             EXPECT_TRUE(isNull(f, "strokeColor"));
             EXPECT_EQ(f.floatField("strokeWidth"), 2.5f);
         }},
        {"mixed dash counts give no dashes", [](HostPathStyle& s) { s.stroke.dashCount = 1; }, true,
         [this, commonValues](JavaFields& f) {
             commonValues(f);
             // The paths have two dashes and one, so there is no common pattern and the whole
             // array is null, not a shortened one.
             EXPECT_TRUE(isNull(f, "dashArray"));
         }},
        {"one path filled and one not", [](HostPathStyle& s) { s.fillPaint = 0; }, true,
         [this](JavaFields& f) {
             // Mixed paint reads as hasFill false with a null colour, the same pair that means
             // "not given" to nativeSet. The common checks are skipped here because they expect a
             // fill.
             EXPECT_FALSE(f.booleanField("hasFill"));
             EXPECT_TRUE(isNull(f, "fillColor"));
             EXPECT_TRUE(f.booleanField("hasStroke"));
         }},
        {"mixed overprints read as -1", [](HostPathStyle& s) { s.fill.overprint = 1; }, true,
         [this, commonValues](JavaFields& f) {
             commonValues(f);
             EXPECT_EQ(f.shortField("fillOverprint"), -1);
             // The fill's overprint differs but the stroke's does not, so the two are compared
             // separately.
             EXPECT_EQ(f.shortField("strokeOverprint"), 1);
         }},
    };
    for (const SelectionCase& c : cases) {
        SCOPED_TRACE(c.what);
        LocalFrame frame(env);
        HostPathStyle other = strokedPath();
        c.differ(other);
        uint32_t first = path(strokedPath(), true);
        uint32_t second = path(other, c.bothSelected);
        jobject java = get(kCurrentStyle, static_cast<jint>(document));
        JavaFields fields(env, java);
        c.expect(fields);
        // Paths from earlier cases stay in the document. Deselecting them keeps the next case's
        // selection down to its own paths.
        artwork().select(first, false);
        artwork().select(second, false);
    }
}

TEST_F(PathStyleTest, AnUnstrokedPathHasNoStrokeColourAndNoDashesWhateverItsRecordHolds)
{
    HostPathStyle style = strokedPath();
    // Only the paint flag is cleared; the record still holds a gray stroke colour and the dashes 4
    // and 2, which must not reach Java.
    style.strokePaint = 0;
    const uint32_t art = path(style, true);
    // The one path is selected, so the same style is read by two routes, by its handle and as the
    // selection, and both must hide the stroke.
    for (jint which : {static_cast<jint>(art), kCurrentStyle}) {
        SCOPED_TRACE(which == kCurrentStyle ? "the selection" : "the art");
        LocalFrame frame(env);
        JavaFields fields(env, get(which));
        EXPECT_TRUE(isNull(fields, "strokeColor"));
        EXPECT_TRUE(isNull(fields, "dashArray"));
        EXPECT_TRUE(sameRecord(colorOf(fields, "fillColor"), rgb(1, 0.5f, 0)));
    }
}

TEST_F(PathStyleTest, SettingTheSelectionsFillChangesTheFillOfEverySelectedObjectAndNothingElse)
{
    LocalFrame frame(env);
    HostPathStyle widened = strokedPath();
    // Gives the two selected paths different strokes, so a native that copied one whole style to
    // both would be caught.
    widened.stroke.width = 12;
    const uint32_t selected[] = {path(strokedPath(), true), path(widened, true)};
    const uint32_t unselected = path(strokedPath(), false);
    SetValues values;
    values.hasFill = JNI_TRUE;
    values.fillColor = toJavaColor(env, cmyk(0, 1, 1, 0), -1);
    set(kCurrentStyle, values);

    for (uint32_t art : selected) {
        // Each path is compared with its own former style with just the fill colour replaced, so
        // the second must still have its width of 12.
        HostPathStyle expected = art == selected[1] ? widened : strokedPath();
        expected.fill.color = cmyk(0, 1, 1, 0);
        EXPECT_TRUE(sameRecord(pathStyleOf(art), expected)) << "selected path " << art;
    }
    EXPECT_TRUE(sameRecord(pathStyleOf(unselected), strokedPath()));
}

struct ArtSetCase {
    const char* what;
    // Takes the JNI environment as a parameter because colours and dash arrays have to be created
    // inside the frame of the running case.
    std::function<void(JNIEnv*, SetValues&)> give;
    std::function<void(HostPathStyle&)> expect;
};

TEST_F(PathStyleTest, SettingAnArtsStyleWritesWhatJavaGivesIntoItsWholeStyle)
{
    const ArtSetCase cases[] = {
        {"nothing given changes nothing", [](JNIEnv*, SetValues&) {}, [](HostPathStyle&) {}},
        {"eight dashes in, six out",
         [](JNIEnv* e, SetValues& v) { v.dashArray = javaFloats(e, {1, 2, 3, 4, 5, 6, 7, 8}); },
         [](HostPathStyle& s) {
             // Eight dashes are given but the host's record has room for kMaxDashCount, so 1 to 6
             // are stored and 7 and 8 are dropped.
             s.stroke.dashCount = kMaxDashCount;
             for (int i = 0; i < kMaxDashCount; ++i) s.stroke.dash[i] = static_cast<float>(i + 1);
         }},
        {"a width of 0 is stored", [](JNIEnv*, SetValues& v) { v.strokeWidth = 0; },
         [](HostPathStyle& s) { s.stroke.width = 0; }},
        {"a fill defined without a colour removes the fill and keeps its colour",
         [](JNIEnv*, SetValues& v) { v.hasFill = JNI_TRUE; }, [](HostPathStyle& s) { s.fillPaint = 0; }},
        {"a stroke with a colour is painted",
         [](JNIEnv* e, SetValues& v) { v.hasStroke = JNI_TRUE, v.strokeColor = toJavaColor(e, rgb(0, 0, 1), -1); },
         [](HostPathStyle& s) { s.strokePaint = 1, s.stroke.color = rgb(0, 0, 1); }},
        {"flags are stored as 1 or 0", [](JNIEnv*, SetValues& v) { v.clipping = 5, v.lockClipping = 0, v.evenOdd = 2; },
         [](HostPathStyle& s) { s.clip = 1, s.lockClip = 0, s.evenOdd = 1; }},
        {"a resolution of 0 is stored", [](JNIEnv*, SetValues& v) { v.resolution = 0; },
         [](HostPathStyle& s) { s.resolution = 0; }},
    };
    for (const ArtSetCase& c : cases) {
        SCOPED_TRACE(c.what);
        LocalFrame frame(env);
        HostPathStyle style = strokedPath();
        // The stroke starts unpainted, so the case that gives a stroke colour must turn paint from
        // 0 to 1. The width and dash cases show that stroke values are stored without turning it
        // on.
        style.strokePaint = 0;
        const uint32_t art = path(style, false);
        SetValues values;
        c.give(env, values);
        set(static_cast<jint>(art), values);
        // Expectations start from the style the art had, so fields the case does not name must
        // survive. For the flags, 5 and 2 become 1, and lockClipping 0 replaces the 1 from
        // strokedPath().
        HostPathStyle expected = style;
        c.expect(expected);
        EXPECT_TRUE(sameRecord(pathStyleOf(art), expected));
    }
}

TEST_F(PathStyleTest, TheDocumentGivenIsMadeCurrentFirst)
{
    const uint32_t other = artwork().newDocument("B");
    const uint32_t otherGroup = artwork().findLayer(artwork().newLayer(other, "Layer 1"))->groupArt;
    const uint32_t art = artwork().newArt(otherGroup, kPathArt);
    // Makes document A current again, whatever creating B did, so that a later switch to B can be
    // put down to nativeGet.
    artwork().activate(document);
    LocalFrame frame(env);
    get(static_cast<jint>(art));
    EXPECT_EQ(artwork().currentDocument(), document) << "document 0 activates nothing";
    get(static_cast<jint>(art), static_cast<jint>(other));
    EXPECT_EQ(artwork().currentDocument(), other);
    // The engine's working document must move together with the host's, or later natives would
    // work in the wrong document.
    EXPECT_EQ(gWorkingDocument, handle<AIDocumentHandle>(other));
}

// The tokens the fill and the stroke native are given.
struct TokenCase {
    const char* what;
    // Receives the addresses of the two records and returns the ints passed to the fill native and
    // the stroke native, in that order.
    std::function<std::pair<jint, jint>(HostFillStyle*, HostStrokeStyle*)> tokens;
};

TEST_F(PathStyleTest, ATokenTheSystemDidNotIssueRaisesAndWritesNothing)
{
    const TokenCase cases[] = {
        {"revoked tokens",
         [](HostFillStyle* f, HostStrokeStyle* s) {
             // The tokens belong to the right records and were valid until revoked, so the refusal
             // can come only from the revocation.
             uint32_t fillToken = issueToken(f);
             uint32_t strokeToken = issueToken(s);
             revokeToken(fillToken);
             revokeToken(strokeToken);
             return std::make_pair(tokenToJava(fillToken), tokenToJava(strokeToken));
         }},
        {"each given the other record's token",
         [](HostFillStyle* f, HostStrokeStyle* s) {
             // Both tokens are live here, but each stands for a record of the other type, so
             // checking that a token exists is not enough.
             return std::make_pair(tokenToJava(issueToken(s)), tokenToJava(issueToken(f)));
         }},
        {"tokens never issued",
         [](HostFillStyle*, HostStrokeStyle*) { return std::make_pair(tokenToJava(kLastToken), tokenToJava(kLastToken - 1)); }},
        {"no token", [](HostFillStyle*, HostStrokeStyle*) { return std::make_pair(jint{0}, jint{0}); }},
        {"negative ints", [](HostFillStyle*, HostStrokeStyle*) { return std::make_pair(jint{-7}, jint{-1}); }},
    };
    for (const TokenCase& c : cases) {
        SCOPED_TRACE(c.what);
        LocalFrame frame(env);
        HostFillStyle fill;
        HostStrokeStyle stroke;
        // Fills every byte with a non-zero pattern, so that even a partial write would differ from
        // the copies taken below.
        std::memset(&fill, 0xAB, sizeof(fill));
        std::memset(&stroke, 0xAB, sizeof(stroke));
        const HostFillStyle fillBefore = fill;
        const HostStrokeStyle strokeBefore = stroke;
        const std::pair<jint, jint> tokens = c.tokens(&fill, &stroke);
        jobject red = toJavaColor(env, rgb(1, 0, 0), -1);

        // The exception is kept as a value for each call, so the fill and the stroke native are
        // judged separately.
        const PendingJavaException fillFailure =
            callNative<void>(env, pathStyleClass, "nativeInitFillStyle", kInitFillSignature, tokens.first, red, JNI_TRUE,
                             jshort{1})
                .thrown;
        const PendingJavaException strokeFailure =
            callNative<void>(env, pathStyleClass, "nativeInitStrokeStyle", kInitStrokeSignature, tokens.second, red,
                             JNI_TRUE, jshort{1}, 2.0f, jint{1}, jint{1}, 4.0f, 0.0f, javaFloats(env, {1, 2}))
                .thrown;
        for (const PendingJavaException& failure : {fillFailure, strokeFailure}) {
            EXPECT_EQ(failure.className, "com.quillmorph.QuillmorphException");
            EXPECT_EQ(failure.message, kStaleStyleRecord);
        }
        EXPECT_TRUE(sameRecord(fill, fillBefore)) << "nothing was written";
        EXPECT_TRUE(sameRecord(stroke, strokeBefore)) << "nothing was written";
        // The swapped tokens are still live and point at local records that end with this pass, so
        // they must be withdrawn. In the other cases there is nothing live to revoke.
        revokeToken(tokenFromJava(tokens.first));
        revokeToken(tokenFromJava(tokens.second));
    }
}

struct HostErrorCase {
    const char* what;
    const char* function;
    std::function<void(uint32_t art)> run;
};

TEST_F(PathStyleTest, HostErrorsInThePathStyleSuiteNeverReachJava)
{
    SetValues widthOnly;
    // Just the width is given, and 20 differs from the path's 2.5, so a write that got through
    // would show in the record.
    widthOnly.strokeWidth = 20;
    // How many times `function` of the suite is called while `work` runs.
    auto callsDuring = [this](const char* function, const std::function<void()>& work) {
        // The host's counter keeps running across cases, so the difference is taken instead of the
        // total.
        int before = host().callCount(kAIPathStyleSuite, function);
        work();
        return host().callCount(kAIPathStyleSuite, function) - before;
    };
    const HostErrorCase cases[] = {
        {"an art's style that cannot be read reads as neither filled nor stroked", "GetPathStyle",
         [this](uint32_t art) {
             LocalFrame frame(env);
             JavaFields fields(env, get(static_cast<jint>(art)));
             EXPECT_TRUE(isNull(fields, "fillColor"));
             EXPECT_TRUE(isNull(fields, "strokeColor"));
             EXPECT_TRUE(isNull(fields, "dashArray"));
             // A failed read of an art leaves zeros, so the width is 0 and not the -1 that a
             // failed read of the selection gives.
             EXPECT_EQ(fields.floatField("strokeWidth"), 0) << "the zeroed style";
         }},
        {"a selection style that cannot be read is all unknown", "GetCurrentPathStyle",
         [this](uint32_t) {
             LocalFrame frame(env);
             JavaFields fields(env, get(kCurrentStyle));
             EXPECT_FALSE(fields.booleanField("hasFill"));
             EXPECT_FALSE(fields.booleanField("hasStroke"));
             EXPECT_EQ(fields.floatField("strokeWidth"), -1.0f);
             EXPECT_EQ(fields.shortField("clipping"), -1);
         }},
        {"an art's style that cannot be read is not written", "GetPathStyle",
         [&](uint32_t art) {
             // Setting reads the style first and lays the given values over it. Without that read
             // the fields not given are unknown, and a write would overwrite them, so none may be
             // attempted.
             EXPECT_EQ(callsDuring("SetPathStyle", [&] { set(static_cast<jint>(art), widthOnly); }), 0);
         }},
        {"a selection style that cannot be read is not written", "GetCurrentPathStyle",
         [&](uint32_t) { EXPECT_EQ(callsDuring("SetCurrentPathStyle", [&] { set(kCurrentStyle, widthOnly); }), 0); }},
        {"a failed write is silent", "SetPathStyle",
         [&](uint32_t art) {
             // Exactly one call means the write was tried and not repeated; set() itself checks
             // that no Java exception came out.
             EXPECT_EQ(callsDuring("SetPathStyle", [&] { set(static_cast<jint>(art), widthOnly); }), 1);
         }},
        {"a failed write of the selection is silent", "SetCurrentPathStyle",
         [&](uint32_t) { EXPECT_EQ(callsDuring("SetCurrentPathStyle", [&] { set(kCurrentStyle, widthOnly); }), 1); }},
    };
    for (const HostErrorCase& c : cases) {
        SCOPED_TRACE(c.what);
        const uint32_t art = path(strokedPath(), true);
        // The error is injected after the path is built and names one function of the suite, so
        // the other calls still work.
        host().injectError(kAIPathStyleSuite, c.function, kInjected);
        c.run(art);
        host().clearInjectedErrors();
        // Holds for reads and writes alike: no case may leave the art with a changed style, not
        // even when the write itself failed.
        EXPECT_TRUE(sameRecord(pathStyleOf(art), strokedPath())) << "the host's style is as it was";
        artwork().select(art, false);
    }
}

}  // namespace
