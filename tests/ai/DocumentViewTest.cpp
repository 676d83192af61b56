// The natives of ai.DocumentView, called through JNI on view wrappers as Java calls them: the view's
// bounds, centre, zoom, scrolling and the maps between artwork and view coordinates at two zooms, the
// update rectangle that both kinds of invalidation grow, what failed queries answer, the grid
// options, page tiling without a view, views of documents that are not current, a view that is gone,
// and the mouse point in artwork coordinates.
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/NativeClasses.h"
#include "host/DialogModel.h"
#include "host/ViewModel.h"
#include "host/WindowModel.h"
#include "tests/support/ItemFixture.h"

namespace {

using qmhost::artwork;

// The error planted in the host for the failure tests; it is compared with nothing, since the
// natives are expected to drop it.
constexpr ASErr kInjected = fourCharCode("TEST");
// The natives are looked up by name and JNI descriptor together, so artworkToView and
// viewToArtwork each exist twice, told apart only by kPointMap and kRectangleMap.
constexpr char kPointResult[] = "()Lcom/quillmorph/ai/Point;";
constexpr char kRectangleResult[] = "()Lcom/quillmorph/ai/Rectangle;";
constexpr char kPointMap[] = "(FF)Lcom/quillmorph/ai/Point;";
constexpr char kRectangleMap[] = "(FFFF)Lcom/quillmorph/ai/Rectangle;";
// Compared with the thrown message as a whole, so any change in the wording on the native side
// must be made here too.
constexpr char kGoneView[] = "The view is no longer valid. Use isValid() checks to avoid this error.";

// Default stream formatting gives six significant digits and no trailing zeros, which is why the
// tables expect -33.3333 and 266.667. A bool passed in comes out as 1 or 0.
std::string number(double value)
{
    std::ostringstream text;
    text << value;
    return text.str();
}

// Ties three things together for each test: the host's view id, the model behind it, through which
// a test sets or checks state directly, and the Java wrapper the natives are called on.
class DocumentViewTest : public ItemFixture {
protected:
    void SetUp() override
    {
        // Must run first: the document and the JNI environment used below come from the base
        // fixture.
        ItemFixture::SetUp();
        view = qmhost::activeView(document);
        ASSERT_NE(view, 0u);
        // A window of 800 x 600 pixels with the artwork point (100, 200) at its centre.
        model().center = {100, 200};
        // Expected values throughout rest on this size: half of it, (400, 300), is the window
        // point on which the view's centre falls.
        ASSERT_EQ(model().size.width, 800);
        ASSERT_EQ(model().size.height, 600);
        wrapper = wrapView(view, document);
    }

    // Looks the view up afresh on each call and dereferences it unchecked, so it must not be used
    // once the view is gone, for instance after its document is closed.
    qmhost::DocumentView& model() { return *qmhost::findView(view); }

    // A DocumentView of the document, as Java makes one from a view handle.
    jobject wrapView(uint32_t viewId, uint32_t documentId)
    {
        jclass cls = findCoreClass(env, "com/quillmorph/ai/DocumentView");
        jobject owner = wrapDocumentHandle(env, handle<AIDocumentHandle>(documentId));
        // The result is a local reference that the caller holds; only the two helper references
        // made here are released.
        jobject made = newJavaObject(env, cls, env->GetMethodID(cls, "<init>", "(ILcom/quillmorph/ai/Document;)V"),
                                     static_cast<jint>(viewId), owner);
        env->DeleteLocalRef(owner);
        env->DeleteLocalRef(cls);
        return made;
    }

    // Reads the field with descriptor D: the maps take floats, but Point and Rectangle are read
    // back as doubles.
    double doubleField(jobject object, const char* name)
    {
        jclass cls = env->GetObjectClass(object);
        double value = env->GetDoubleField(object, env->GetFieldID(cls, name, "D"));
        EXPECT_FALSE(env->ExceptionCheck()) << name;
        env->DeleteLocalRef(cls);
        return value;
    }
    // A Point as "(x, y)", a Rectangle as "(x, y, width, height)", each given back; "(null)" for null.
    std::string fields(jobject object, std::initializer_list<const char*> names)
    {
        // A native that threw gives null here, so this must come before any field is read.
        if (!object) return "(null)";
        std::string text = "(";
        // The text is longer than its opening bracket only after the first field, so the comma is
        // left out just once: "(450", then "(450, 250".
        for (const char* name : names) text += (text.size() > 1 ? ", " : "") + number(doubleField(object, name));
        // Releases the caller's reference, so an object passed to point() or rectangle() must not
        // be used afterwards.
        env->DeleteLocalRef(object);
        return text + ")";
    }
    std::string point(jobject object) { return fields(object, {"x", "y"}); }
    std::string rectangle(jobject object) { return fields(object, {"x", "y", "width", "height"}); }

    // The natives by their results, on the fixture's view unless told otherwise.
    std::string pointOf(const char* name, jobject on = nullptr) { return point(native<jobject>(on ? on : wrapper, name, kPointResult)); }
    // A null second argument means the fixture's own wrapper; tests pass another one for a second
    // view or for a view that is gone.
    std::string rectangleOf(const char* name, jobject on = nullptr)
    {
        return rectangle(native<jobject>(on ? on : wrapper, name, kRectangleResult));
    }
    std::string mapped(const char* name, float x, float y) { return point(native<jobject>(wrapper, name, kPointMap, x, y)); }
    // The number of arguments picks the overload, and with it the descriptor: two floats map a
    // point, four map a rectangle.
    std::string mapped(const char* name, float x, float y, float width, float height)
    {
        return rectangle(native<jobject>(wrapper, name, kRectangleMap, x, y, width, height));
    }
    bool flag(const char* name, jobject on = nullptr) { return native<bool>(on ? on : wrapper, name, "()Z"); }
    void setFlag(const char* name, bool value, jobject on = nullptr) { native<void>(on ? on : wrapper, name, "(Z)V", value); }

    uint32_t view = 0;
    jobject wrapper = nullptr;
};

// One row of a sequence. Getters and setters share the same shape so that they can be mixed in a
// single ordered table.
struct ViewStep {
    const char* what;
    std::function<std::string()> step;  // a setter answers ""
    std::string expected;
};

TEST_F(DocumentViewTest, BoundsCentreZoomScrollingAndTheFourMapsAtZoomOneAndTwo)
{
    // Returns an empty string so that a call without a result still fits a step, whose expected
    // text is then empty too.
    auto setZoom = [&](float zoom) {
        native<void>(wrapper, "setZoom", "(F)V", zoom);
        return std::string();
    };
    // Serves both scrollBy, where x and y are a shift, and setCenter, where they are the new
    // centre itself: after (105, 192.5), setting (-10, 20) gives exactly (-10, 20).
    auto moveBy = [&](const char* name, float x, float y) {
        native<void>(wrapper, name, "(FF)V", x, y);
        return std::string();
    };
    // The rows depend on their order, as each starts from the zoom and centre the rows before it
    // left. The numbers follow x' = 400 + (x - centre x) * zoom and y' = 300 - (y - centre y) *
    // zoom. Artwork (150, 250) about (100, 200) gives (450, 250) at zoom 1 and (500, 200) at zoom
    // 2. The bounds are 800 / zoom by 600 / zoom about the centre, so at zoom 2 they start at 100
    // - 200 = -100 and 200 - 150 = 50.
    const ViewStep steps[] = {
        {"the zoom a view starts with", [&] { return number(native<jfloat>(wrapper, "getZoom", "()F")); }, "1"},
        {"the centre", [&] { return pointOf("getCenter"); }, "(100, 200)"},
        {"the bounds: the artwork the window shows", [&] { return rectangleOf("getBounds"); }, "(-300, -100, 800, 600)"},
        {"a point to the view: y turns downwards about the window's centre",
         [&] { return mapped("artworkToView", 150, 250); }, "(450, 250)"},
        {"and back", [&] { return mapped("viewToArtwork", 450, 250); }, "(150, 250)"},
        {"a rectangle to the view keeps its negative height", [&] { return mapped("artworkToView", 100, 200, 50, 50); },
         "(400, 300, 50, -50)"},
        {"and back, the height positive again", [&] { return mapped("viewToArtwork", 400, 300, 50, -50); },
         "(100, 200, 50, 50)"},
        {"a view rectangle of positive height comes back negative",
         [&] { return mapped("viewToArtwork", 400, 250, 50, 50); }, "(100, 250, 50, -50)"},
        {"zoom 2", [&] { return setZoom(2); }, ""},
        {"reads back", [&] { return number(native<jfloat>(wrapper, "getZoom", "()F")); }, "2"},
        {"the centre stays", [&] { return pointOf("getCenter"); }, "(100, 200)"},
        {"the bounds halve about it", [&] { return rectangleOf("getBounds"); }, "(-100, 50, 400, 300)"},
        {"distances to the view double", [&] { return mapped("artworkToView", 150, 250); }, "(500, 200)"},
        {"and halve back", [&] { return mapped("viewToArtwork", 500, 200); }, "(150, 250)"},
        {"a rectangle doubles", [&] { return mapped("artworkToView", 100, 200, 50, 50); }, "(400, 300, 100, -100)"},
        {"and comes back", [&] { return mapped("viewToArtwork", 400, 300, 100, -100); }, "(100, 200, 50, 50)"},
        {"scrolling moves the centre in artwork units", [&] { return moveBy("scrollBy", 5, -7.5f); }, ""},
        {"to", [&] { return pointOf("getCenter"); }, "(105, 192.5)"},
        {"which is the window's centre", [&] { return mapped("artworkToView", 105, 192.5f); }, "(400, 300)"},
        {"the bounds move with it", [&] { return rectangleOf("getBounds"); }, "(-95, 42.5, 400, 300)"},
        {"a centre set", [&] { return moveBy("setCenter", -10, 20); }, ""},
        {"reads back", [&] { return pointOf("getCenter"); }, "(-10, 20)"},
        {"and maps to the window's centre", [&] { return mapped("viewToArtwork", 400, 300); }, "(-10, 20)"},
    };
    for (const ViewStep& step : steps) {
        SCOPED_TRACE(step.what);
        // Runs each step exactly once. A mismatch does not stop the loop, so one wrong setter can
        // make several later rows fail; the first failing trace is the one to look at.
        EXPECT_EQ(step.step(), step.expected);
        EXPECT_EQ(thrown.className, "") << thrown.message;
    }
    // Reads the host's own value, so a getZoom that merely echoed what setZoom was given would not
    // be enough.
    EXPECT_EQ(model().zoom, 2);
}

TEST_F(DocumentViewTest, AnAreaInvalidatedInDocumentOrInViewCoordinatesGivesOneUpdateRectangle)
{
    jobject documentWrapper = wrapDocumentHandle(env, handle<AIDocumentHandle>(document));
    // At zoom 2 an artwork length of 50 is 100 in the view, so mixing up the two coordinate
    // systems changes the rectangle.
    native<void>(wrapper, "setZoom", "(F)V", 2.0f);
    auto inDocument = [&](float x, float y, float width, float height) {
        native<void>(documentWrapper, "invalidate", "(FFFF)V", x, y, width, height);
    };
    // Same method name and descriptor as the document's invalidate; only the object it is called
    // on decides which coordinates are meant.
    auto inView = [&](float x, float y, float width, float height) {
        native<void>(wrapper, "invalidate", "(FFFF)V", x, y, width, height);
    };
    // The artwork area (100, 200) to (150, 250) is the view's (400, 200) to (500, 300) at zoom 2;
    // Java reads the view's rectangle as it reads any, bottom first.
    const std::string area = "(400, 300, 100, -100)";
    // The last column counts what the document recorded: an invalidation through the view grows
    // the update rectangle but adds nothing to the document's list.
    const struct {
        const char* what;
        std::function<void()> invalidate;
        std::string update;
        size_t documentInvalidations;
    } cases[] = {
        {"in document coordinates", [&] { inDocument(100, 200, 50, 50); }, area, 1},
        {"in view coordinates", [&] { inView(400, 200, 100, 100); }, area, 0},
        {"in view coordinates, corners the other way round", [&] { inView(500, 300, -100, -100); }, area, 0},
        {"both ways at once",
         [&] {
             inDocument(100, 200, 50, 50);
             inView(400, 200, 100, 100);
         },
         area, 1},
        {"a part of it in the view after the whole in the document",
         [&] {
             inDocument(100, 200, 50, 50);
             // This area lies wholly inside the first one, so the result would differ if the
             // latest call replaced the rectangle instead of growing it.
             inView(420, 220, 10, 10);
         },
         area, 1},
        {"two areas side by side grow one rectangle",
         [&] {
             // At zoom 2 this covers 400 to 450 across the view and the next call 450 to 500, both
             // from 200 to 300 down, so together they make the expected area.
             inDocument(100, 200, 25, 50);
             inView(450, 200, 50, 100);
         },
         area, 1},
        {"nothing invalidated", [] {}, "(0, 0, 0, 0)", 0},
    };
    for (const auto& invalidation : cases) {
        SCOPED_TRACE(invalidation.what);
        // Invalidations accumulate, so without emptying the rectangle and the list each case would
        // inherit the area and the count of the one before.
        model().updateRect = {0, 0, 0, 0};
        artwork().findDocument(document)->invalidations.clear();
        invalidation.invalidate();
        EXPECT_EQ(thrown.className, "") << thrown.message;
        EXPECT_EQ(rectangleOf("getUpdateRect"), invalidation.update);
        EXPECT_EQ(artwork().findDocument(document)->invalidations.size(), invalidation.documentInvalidations);
    }
    env->DeleteLocalRef(documentWrapper);
}

TEST_F(DocumentViewTest, AFailedQueryAnswersItsPresetOrZero)
{
    // The state set from here on makes every query answer something other than zero, so that a
    // zero after the injected error can only come from the failure.
    model().zoom = 3;
    model().screenMode = 2;
    model().style = -2;
    model().templateVisible = model().showGrid = model().snapToGrid = model().showTransparencyGrid = true;
    // Held as left, top, right, bottom and read by Java from the bottom: x 1, y 4, width 3 - 1 =
    // 2, height 2 - 4 = -2.
    model().updateRect = {1, 2, 3, 4};
    // Set through the host's suite and not through the model, because page tiling belongs to the
    // application and not to one view.
    sAIDocumentView->SetShowPageTiling(true);
    // With all three windows at the origin, a screen point and a window point are the same. The
    // mouse at (10, 10) then maps to 100 + (10 - 400) / 3 = -30 and 200 - (10 - 300) / 3 =
    // 296.667.
    for (HWND window : {qmhost::mainWindow(), qmhost::clientAreaWindow(), model().window})
        qmhost::setWindowPosition(window, {0, 0});
    qmhost::setMousePoint(10, 10);
    const std::string zeroRectangle = "(0, 0, 0, 0)", zeroPoint = "(0, 0)";
    // Each row names the one host function that is made to fail and the native that depends on it.
    // A function appears twice where two natives, or the point and rectangle forms of one, rely on
    // it.
    const struct {
        const char* hostFunction;
        std::function<std::string()> query;
        std::string answered;  // before the host fails
        std::string failed;
    } cases[] = {
        {"GetBounds", [&] { return rectangleOf("getBounds"); }, "(-33.3333, 100, 266.667, 200)", zeroRectangle},
        {"GetCenter", [&] { return pointOf("getCenter"); }, "(100, 200)", zeroPoint},
        {"GetZoom", [&] { return number(native<jfloat>(wrapper, "getZoom", "()F")); }, "3", "0"},
        {"ArtworkPointToViewPoint", [&] { return mapped("artworkToView", 100, 200); }, "(400, 300)", zeroPoint},
        {"ArtworkPointToViewPoint", [&] { return mapped("artworkToView", 100, 200, 1, 1); }, "(400, 300, 3, -3)",
         zeroRectangle},
        {"ViewPointToArtworkPoint", [&] { return mapped("viewToArtwork", 400, 300); }, "(100, 200)", zeroPoint},
        {"ViewPointToArtworkPoint", [&] { return mapped("viewToArtwork", 400, 300, 3, -3); }, "(100, 200, 1, 1)",
         zeroRectangle},
        {"GetScreenMode", [&] { return std::to_string(native<jint>(wrapper, "nativeGetScreenMode", "()I")); }, "2", "0"},
        {"GetTemplateVisible", [&] { return number(flag("isTemplateVisible")); }, "1", "0"},
        {"GetUpdateRect", [&] { return rectangleOf("getUpdateRect"); }, "(1, 4, 2, -2)", zeroRectangle},
        // Sign-extended from the host's 16 bits.
        {"GetStyle", [&] { return std::to_string(native<jint>(wrapper, "nativeGetStyle", "()I")); }, "-2", "0"},
        {"GetShowPageTiling", [&] { return number(flag("getShowPageTiling")); }, "1", "0"},
        {"GetGridOptions", [&] { return number(flag("getShowGrid")); }, "1", "0"},
        {"GetGridOptions", [&] { return number(flag("getSnapGrid")); }, "1", "0"},
        {"GetShowTransparencyGrid", [&] { return number(flag("getShowTransparencyGrid")); }, "1", "0"},
        // The screen point (10, 10) is the window's, at zoom 3.
        {"PixelToArtworkPoint", [&] { return pointOf("getMousePoint"); }, "(-30, 296.667)", zeroPoint},
    };
    for (const auto& query : cases) {
        SCOPED_TRACE(query.hostFunction);
        // The same query runs before and after the error is planted, so the row also proves that
        // the native really goes through the named host function.
        EXPECT_EQ(query.query(), query.answered);
        host().injectError(kAIDocumentViewSuite, query.hostFunction, kInjected);
        EXPECT_EQ(query.query(), query.failed);
        EXPECT_EQ(thrown.className, "") << "a host error is not tested: " << thrown.message;
        // Needed before the next row, since neighbouring rows share a host function and expect a
        // true answer first.
        host().clearInjectedErrors();
    }
}

TEST_F(DocumentViewTest, EachGridSetterKeepsTheOtherOption)
{
    // In each row the setter changes its own option, and each setter is tried with the other
    // option both on and off. The first row starts with only snap on, switches show on and must
    // end with both on.
    const struct {
        bool showGrid, snapToGrid;
        const char* setter;
        bool value;
        bool showAfter, snapAfter;
    } cases[] = {
        {false, true, "setShowGrid", true, true, true},   {false, false, "setShowGrid", true, true, false},
        {true, true, "setShowGrid", false, false, true},  {true, false, "setSnapGrid", true, true, true},
        {false, false, "setSnapGrid", true, false, true}, {true, true, "setSnapGrid", false, true, false},
    };
    for (const auto& option : cases) {
        SCOPED_TRACE(std::string(option.setter) + (option.value ? "(true)" : "(false)") + " from show " +
                     number(option.showGrid) + ", snap " + number(option.snapToGrid));
        // The starting state is written straight into the model, so the setter under test is the
        // only native that has run when the result is checked.
        model().showGrid = option.showGrid;
        model().snapToGrid = option.snapToGrid;
        setFlag(option.setter, option.value);
        // The model is checked before the getters, so a setter and a getter that are wrong in the
        // same way cannot hide each other.
        EXPECT_EQ(model().showGrid, option.showAfter);
        EXPECT_EQ(model().snapToGrid, option.snapAfter);
        EXPECT_EQ(flag("getShowGrid"), option.showAfter);
        EXPECT_EQ(flag("getSnapGrid"), option.snapAfter);
    }
}

TEST_F(DocumentViewTest, TheFlagsAndTheScreenModeReachTheViewAsJavaGivesThem)
{
    setFlag("setShowTransparencyGrid", true);
    EXPECT_TRUE(model().showTransparencyGrid);
    EXPECT_TRUE(flag("getShowTransparencyGrid"));
    setFlag("setShowTransparencyGrid", false);
    EXPECT_FALSE(model().showTransparencyGrid);
    // A negative mode must arrive and come back unchanged: the natives neither clamp nor check the
    // number.
    native<void>(wrapper, "nativeSetScreenMode", "(I)V", -7);
    EXPECT_EQ(model().screenMode, -7);
    EXPECT_EQ(native<jint>(wrapper, "nativeGetScreenMode", "()I"), -7);
    model().templateVisible = true;
    EXPECT_TRUE(flag("isTemplateVisible"));
    // The largest positive 16-bit value, the counterpart of the -2 that the failure test uses for
    // sign extension.
    model().style = 0x7FFF;
    EXPECT_EQ(native<jint>(wrapper, "nativeGetStyle", "()I"), 0x7FFF);
}

TEST_F(DocumentViewTest, PageTilingIsTheApplicationsAndAnswersThroughAViewThatIsGone)
{
    // A wrapper with handle 0 stands for no view; the zoom, mouse point and grid natives throw on
    // it, but the page tiling pair must not.
    jobject gone = allocate("com/quillmorph/ai/DocumentView", {{"handle", 0}});
    const uint32_t other = newDocument("B");
    jobject otherView = wrapView(qmhost::activeView(other), other);
    for (jobject through : {gone, wrapper, otherView}) {
        // Ending on false makes the next wrapper's true a real change, and leaves tiling off for
        // the refused call after the loops.
        for (bool show : {true, false}) {
            setFlag("setShowPageTiling", show, through);
            EXPECT_EQ(thrown.className, "") << thrown.message;
            EXPECT_EQ(qmhost::showPageTiling(), show);
            // Whichever wrapper set the value, all three must read it, which shows that there is
            // one setting and not one per view.
            for (jobject reading : {gone, wrapper, otherView}) EXPECT_EQ(flag("getShowPageTiling", reading), show);
            EXPECT_EQ(thrown.className, "") << thrown.message;
        }
    }
    // Without the guard, a host that refuses is passed over as any other answer is.
    host().injectError(kAIDocumentViewSuite, "SetShowPageTiling", kInjected);
    setFlag("setShowPageTiling", true, gone);
    EXPECT_EQ(thrown.className, "");
    // Still false from the last pass of the loop, so the refused call changed nothing and raised
    // nothing.
    EXPECT_FALSE(qmhost::showPageTiling());
}

TEST_F(DocumentViewTest, AWrapperWhoseViewIsGoneFailsWithTheViewsMessageAndOneOfAClosedDocumentGetsZero)
{
    // Two different ways of being gone follow: a zero handle is caught before the host is asked
    // and throws, while a handle the host no longer knows gets through and yields zeros.
    jobject gone = allocate("com/quillmorph/ai/DocumentView", {{"handle", 0}});
    EXPECT_EQ(number(native<jfloat>(gone, "getZoom", "()F")), "0");
    EXPECT_EQ(thrown.className, "com.quillmorph.QuillmorphException");
    EXPECT_EQ(thrown.message, kGoneView);
    // A native that throws still returns a value: zero for a number, null for an object, which the
    // helper prints as "(null)".
    EXPECT_EQ(pointOf("getMousePoint", gone), "(null)");
    EXPECT_EQ(thrown.message, kGoneView);
    native<void>(gone, "setShowGrid", "(Z)V", true);
    EXPECT_EQ(thrown.message, kGoneView);

    // Must be set before the document is closed, while model() still finds the view. With 4
    // stored, a zoom of 0 cannot be a leftover.
    model().zoom = 4;
    artwork().closeDocument(document);
    EXPECT_EQ(number(native<jfloat>(wrapper, "getZoom", "()F")), "0");
    EXPECT_EQ(thrown.className, "") << "the host's bad handle is not tested";
    EXPECT_EQ(rectangleOf("getBounds"), "(0, 0, 0, 0)");
}

// Every native of the class on the view of a document the script does not work in: none of them
// makes that document current.
TEST_F(DocumentViewTest, NoNativeMakesTheViewsDocumentCurrent)
{
    const uint32_t other = newDocument("B");
    workIn(other);
    // Taken after workIn, so the switch to the other document is not counted against the natives.
    const int activations = artwork().activations();
    const NativeTable table = ai_DocumentView_natives();
    // Adding or dropping a native fails here, which prompts a look at whether the arguments below
    // still suit the whole table.
    ASSERT_EQ(table.count, 25);
    for (int i = 0; i < table.count; ++i) {
        const JNINativeMethod& method = table.methods[i];
        SCOPED_TRACE(std::string(method.name) + method.signature);
        DescriptorLetters letters;
        ASSERT_TRUE(readDescriptor(method.signature, &letters));
        // The extra element keeps the array from being empty for a native without parameters. All
        // elements start as zero, so a letter not handled below passes zero or null.
        std::vector<jvalue> arguments(letters.parameters.size() + 1);
        for (size_t p = 0; p < letters.parameters.size(); ++p) {
            // The checks after the loop rely on these values: setZoom receives 2 and
            // setShowTransparencyGrid receives true.
            if (letters.parameters[p] == 'F') arguments[p].f = 2;
            if (letters.parameters[p] == 'Z') arguments[p].z = JNI_TRUE;
            if (letters.parameters[p] == 'I') arguments[p].i = 1;
        }
        // Takes the arguments as an array, so one call fits every descriptor in the table.
        NativeResult<jvalue> result = callNativeA(env, wrapper, method.name, method.signature, arguments.data());
        EXPECT_FALSE(result.threw()) << result.thrown.className << ": " << result.thrown.message;
        // The value is a union, so its object member may be read only when the descriptor's result
        // is an object.
        if (letters.result == 'L' && result.value.l) env->DeleteLocalRef(result.value.l);
        // Checked after every call, so the trace names the native that switched documents. The
        // activation count also catches one that switches and then switches back.
        EXPECT_EQ(artwork().currentDocument(), other);
        EXPECT_EQ(artwork().activations(), activations);
    }
    EXPECT_EQ(model().zoom, 2) << "the setters reached the view all the same";
    EXPECT_TRUE(model().showTransparencyGrid);
}

// Adds a second view of the same document, with another centre and another window position, so
// that the window that places the mouse and the view that maps it can be told apart.
class MousePointTest : public DocumentViewTest {
protected:
    void SetUp() override
    {
        DocumentViewTest::SetUp();
        second = qmhost::openView(document);
        qmhost::findView(second)->center = {0, 0};
        secondWrapper = wrapView(second, document);
        // The client areas of the two document windows start at (64, 118) and (72, 134) on the screen.
        qmhost::setWindowPosition(qmhost::mainWindow(), {40, 30});
        // Positions add up from the main window through the client area to the document window: 40
        // + 0 + 24 = 64 across and 30 + 64 + 24 = 118 down for the first, 40 + 0 + 32 = 72 and 30
        // + 64 + 40 = 134 for the second.
        qmhost::setWindowPosition(qmhost::clientAreaWindow(), {0, 64});
        qmhost::setWindowPosition(model().window, {24, 24});
        qmhost::setWindowPosition(qmhost::findView(second)->window, {32, 40});
        qmhost::setMousePoint(100, 200);
    }

    uint32_t second = 0;
    jobject secondWrapper = nullptr;
};

TEST_F(MousePointTest, TheFirstDocumentWindowPlacesTheMouseWhicheverViewMapsIt)
{
    // (100, 200) on the screen is (36, 82) in the first window, whose view maps it.
    EXPECT_EQ(pointOf("getMousePoint"), "(-264, 418)");
    // The second view maps the same window point: (36 - 400, 0 - (82 - 300)).
    EXPECT_EQ(pointOf("getMousePoint", secondWrapper), "(-364, 218)");
    // The centre is (0, 0), so doubling the zoom simply halves both coordinates, from (-364, 218)
    // to (-182, 109).
    native<void>(secondWrapper, "setZoom", "(F)V", 2.0f);
    EXPECT_EQ(pointOf("getMousePoint", secondWrapper), "(-182, 109)");
    EXPECT_EQ(thrown.className, "") << thrown.message;
}

TEST_F(MousePointTest, WithoutADocumentWindowTheScreenPointIsMappedAsItIs)
{
    // Both windows have to go, so that no document window is left to place the mouse. The views
    // themselves outlive their windows and still map points.
    ASSERT_TRUE(qmhost::destroyWindow(model().window));
    ASSERT_TRUE(qmhost::destroyWindow(qmhost::findView(second)->window));
    // (100 - 400 + 0, 0 - (200 - 300)).
    EXPECT_EQ(pointOf("getMousePoint", secondWrapper), "(-300, 100)");
    EXPECT_EQ(thrown.className, "") << "the failed conversion is passed over";
    // With the client area gone as well, the search for a document window ends one level earlier
    // and the answer must stay the same.
    ASSERT_TRUE(qmhost::destroyWindow(qmhost::clientAreaWindow()));
    EXPECT_EQ(pointOf("getMousePoint", secondWrapper), "(-300, 100)");
}

}  // namespace
