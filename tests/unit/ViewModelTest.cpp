// The stand-in host's document views on their own: the maps between artwork and view coordinates at
// two zooms, the update rectangle that invalidations grow, views of documents that are not current
// or have closed, the document windows the views live in, finding those windows and mapping screen
// points into them, and the mouse point of no tracker.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "host/ArtworkModel.h"
#include "host/EventModel.h"
#include "host/Host.h"
#include "host/HostErrors.h"
#include "host/HostHandles.h"
#include "host/ViewModel.h"
#include "host/WindowModel.h"
#include "sdk/ADMSuites.h"
#include "sdk/AIDocument.h"

namespace {

using qmhost::artwork;

// The cast is unchecked, so the type has to be the one that belongs to the name and version; with
// another type a call would go through the wrong slot. A suite that is not granted would be a null
// dereference.
template <class Suite>
const Suite& suite(const char* name, int32_t version)
{
    return *static_cast<const Suite*>(qmhost::Host::instance().findSuite(name, version));
}

const AIDocumentViewSuite& views() { return suite<AIDocumentViewSuite>(kAIDocumentViewSuite, kAIDocumentViewSuiteVersion); }

AIDocumentViewHandle viewHandle(uint32_t view) { return qmhost::handleFromId<AIDocumentViewHandle>(view); }

// Text for failure messages, in the order in which the rectangles of the tests are written: left,
// top, right, bottom.
std::string describe(const RealRect& rect)
{
    return "{" + std::to_string(rect.left) + ", " + std::to_string(rect.top) + ", " + std::to_string(rect.right) + ", " +
           std::to_string(rect.bottom) + "}";
}

// Compares exactly, which the tests can afford because their rectangles come out in whole numbers
// at zooms 1 and 2. A mismatch reports both rectangles whole instead of one side at a time.
void expectRect(const RealRect& actual, const RealRect& expected)
{
    EXPECT_TRUE(actual.left == expected.left && actual.top == expected.top && actual.right == expected.right &&
                actual.bottom == expected.bottom)
        << "expected " << describe(expected) << ", got " << describe(actual);
}

// Gives each test an open document with one view whose centre and size are known, so that expected
// coordinates can be worked out by hand.
class ViewModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        document = artwork().newDocument("A");
        view = qmhost::activeView(document);
        ASSERT_NE(view, 0u);
        // A window of 800 x 600 pixels with the artwork point (100, 200) at its centre.
        qmhost::DocumentView* model = qmhost::findView(view);
        // The numbers in the tests rest on this size: it puts the window's centre at (400, 300). A
        // different default stops the test here instead of failing in many places.
        ASSERT_EQ(model->size.width, 800);
        ASSERT_EQ(model->size.height, 600);
        model->center = {100, 200};
    }

    // Looks the view up on each call instead of keeping a pointer, because closing the document
    // removes the view. It may only be called while the document is open.
    qmhost::DocumentView& model() { return *qmhost::findView(view); }
    AIDocumentViewHandle handle() const { return viewHandle(view); }

    uint32_t document = 0;
    uint32_t view = 0;
};

struct MapCase {
    float zoom;
    RealPoint artwork;
    RealPoint view;  // whole pixels, so that the integer map meets the same point
};

TEST_F(ViewModelTest, TheMapsTurnYAroundAboutTheWindowCentreScaleByTheZoomAndRoundTrip)
{
    // With this centre, view x is 400 + (x - 100) * zoom and view y is 300 - (y - 200) * zoom. At
    // zoom 2 the point (150, 250) gives 400 + 100 = 500 and 300 - 100 = 200, and the origin gives
    // 400 - 200 = 200 and 300 + 400 = 700.
    const MapCase cases[] = {
        {1, {100, 200}, {400, 300}},  // the view's centre is the window's
        {1, {150, 250}, {450, 250}},  // right and up in the artwork is right and up on the screen
        {1, {-300, 500}, {0, 0}},     // the window's top left corner
        {1, {0, 0}, {300, 500}},
        {2, {100, 200}, {400, 300}},  // the centre does not move with the zoom
        {2, {150, 250}, {500, 200}},
        {2, {0, 0}, {200, 700}},
        {2, {-100, 350}, {0, 0}},
    };
    for (const MapCase& map : cases) {
        SCOPED_TRACE("zoom " + std::to_string(map.zoom) + ", artwork (" + std::to_string(map.artwork.x) + ", " +
                     std::to_string(map.artwork.y) + ")");
        ASSERT_EQ(views().SetZoom(handle(), map.zoom), kNoErr);
        // Starts from a point that none of the cases expects, so a call that succeeds without
        // writing is noticed.
        RealPoint mapped = {-1, -1};
        ASSERT_EQ(views().ArtworkPointToViewPoint(handle(), &map.artwork, &mapped), kNoErr);
        EXPECT_EQ(mapped.x, map.view.x);
        EXPECT_EQ(mapped.y, map.view.y);
        RealPoint back = {-1, -1};
        ASSERT_EQ(views().ViewPointToArtworkPoint(handle(), &mapped, &back), kNoErr);
        EXPECT_EQ(back.x, map.artwork.x);
        EXPECT_EQ(back.y, map.artwork.y);
        // This map takes whole pixels. The view points of the table are whole numbers, so the cast
        // loses nothing and the result has to be the same artwork point.
        const DialogPoint pixel = {static_cast<int32_t>(map.view.x), static_cast<int32_t>(map.view.y)};
        RealPoint fromPixel = {-1, -1};
        ASSERT_EQ(views().PixelToArtworkPoint(handle(), &pixel, &fromPixel), kNoErr);
        EXPECT_EQ(fromPixel.x, map.artwork.x);
        EXPECT_EQ(fromPixel.y, map.artwork.y);
    }
}

TEST_F(ViewModelTest, RoundTripsComeBackAtAZoomThatIsNoPowerOfTwo)
{
    // A third has no exact binary form, so scaling back may round and the points are compared with
    // a tolerance. (1000, 2000) maps to (3100, -5100); neighbouring floats near 2000 lie about
    // 0.0001 apart, well within the 0.001 allowed.
    ASSERT_EQ(views().SetZoom(handle(), 3), kNoErr);
    const RealPoint points[] = {{12.5f, -7.25f}, {1000, 2000}, {-640, 0.5f}};
    for (const RealPoint& point : points) {
        RealPoint mapped, back;
        views().ArtworkPointToViewPoint(handle(), &point, &mapped);
        views().ViewPointToArtworkPoint(handle(), &mapped, &back);
        EXPECT_NEAR(back.x, point.x, 1e-3) << point.x;
        EXPECT_NEAR(back.y, point.y, 1e-3) << point.y;
    }
}

TEST_F(ViewModelTest, TheBoundsAreTheArtworkTheWindowShowsTopAboveBottom)
{
    // Half the window divided by the zoom, to each side of the centre. At zoom 1 that is 400 and
    // 300, giving 100 - 400 = -300 on the left and 200 + 300 = 500 at the top. At zoom 2 it is 200
    // and 150, giving -100 and 350.
    const struct {
        float zoom;
        RealRect bounds;
    } cases[] = {
        {1, {-300, 500, 500, -100}},
        {2, {-100, 350, 300, 50}},
    };
    for (const auto& zoomed : cases) {
        SCOPED_TRACE("zoom " + std::to_string(zoomed.zoom));
        views().SetZoom(handle(), zoomed.zoom);
        RealRect bounds = {};
        ASSERT_EQ(views().GetBounds(handle(), &bounds), kNoErr);
        expectRect(bounds, zoomed.bounds);
    }
}

TEST_F(ViewModelTest, ANewViewCentresThePageAtZoomOne)
{
    // SetUp has moved the centre of the fixture's own view, so a second document supplies one that
    // nobody has touched.
    const uint32_t other = qmhost::activeView(artwork().newDocument("B"));
    RealPoint center = {};
    ASSERT_EQ(views().GetCenter(viewHandle(other), &center), kNoErr);
    // (306, 396) is the middle of a page of 612 x 792.
    EXPECT_EQ(center.x, 306);
    EXPECT_EQ(center.y, 396);
    ASReal zoom = 0;
    ASSERT_EQ(views().GetZoom(viewHandle(other), &zoom), kNoErr);
    EXPECT_EQ(zoom, 1);
}

TEST_F(ViewModelTest, TheCentreIsSetAndScrollingMovesIt)
{
    const RealPoint center = {10, 20};
    ASSERT_EQ(views().SetCenter(handle(), &center), kNoErr);
    const RealPoint delta = {5, -7.5f};
    // The delta is added to the centre: 10 + 5 = 15 and 20 - 7.5 = 12.5.
    ASSERT_EQ(views().ScrollBy(handle(), &delta), kNoErr);
    RealPoint now = {};
    ASSERT_EQ(views().GetCenter(handle(), &now), kNoErr);
    EXPECT_EQ(now.x, 15);
    EXPECT_EQ(now.y, 12.5f);
}

TEST_F(ViewModelTest, AZoomTheMapsCannotDivideByIsRefusedAndTheZoomKept)
{
    // Differs from the zoom a new view has, so a refusal that fell back to the default 1 would be
    // noticed.
    views().SetZoom(handle(), 2);
    // Zero and negative values are not the only ones to refuse. NaN compares false with every
    // number, so a test for zoom <= 0 alone would let it through, and infinity is greater than
    // zero.
    for (float zoom : {0.0f, -1.0f, NAN, INFINITY}) {
        EXPECT_EQ(views().SetZoom(handle(), zoom), qmhost::kBadParameterHostErr) << zoom;
        EXPECT_EQ(model().zoom, 2) << zoom;
    }
}

TEST_F(ViewModelTest, InvalidationsInViewCoordinatesGrowOneUpdateRectangle)
{
    // Filled with ones, so the zeros expected next have to come from the call: a view that was
    // never invalidated has an empty update rectangle.
    RealRect update = {1, 1, 1, 1};
    ASSERT_EQ(views().GetUpdateRect(handle(), &update), kNoErr);
    expectRect(update, {0, 0, 0, 0});
    // The steps build on each other, each starting from the rectangle the one before it left. In
    // the third, {10, 20, 30, 40} and {50, 5, 60, 25} give the smallest left and top and the
    // largest right and bottom, {10, 5, 60, 40}. In the fourth, 45 and 44 are put in order first,
    // so the bottom becomes 45. In the last, left equals right; taken in all the same, it would
    // stretch the right side to 100.
    const struct {
        const char* what;
        RealRect invalidated;
        RealRect update;
    } steps[] = {
        {"the first area is the update rectangle", {10, 20, 30, 40}, {10, 20, 30, 40}},
        {"an area inside leaves it", {15, 25, 20, 30}, {10, 20, 30, 40}},
        {"an area beside grows it to take both in", {50, 5, 60, 25}, {10, 5, 60, 40}},
        {"corners the other way round count the same", {0, 45, 5, 44}, {0, 5, 60, 45}},
        {"an area without width leaves it", {100, 0, 100, 100}, {0, 5, 60, 45}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        ASSERT_EQ(views().InvalidateViewRect(handle(), &step.invalidated), kNoErr);
        ASSERT_EQ(views().GetUpdateRect(handle(), &update), kNoErr);
        expectRect(update, step.update);
    }
}

TEST_F(ViewModelTest, ADocumentAreaIsMappedThroughTheCurrentDocumentsActiveView)
{
    views().SetZoom(handle(), 2);
    // x 100, y 200, width 50, height 50, as a document's area is given.
    const RealRect area = {100, 200, 150, 250};
    ASSERT_EQ(views().InvalidateRect(nullptr, &area), kNoErr);
    // At zoom 2, x 100 and 150 map to 400 and 500. y 200 maps to 300 and y 250 to 200, so the
    // larger artwork y becomes the top of the view rectangle.
    expectRect(model().updateRect, {400, 200, 500, 300});
    ASSERT_EQ(artwork().findDocument(document)->invalidations.size(), 1u);
    // The document records the area as it was given, in artwork coordinates, apart from the mapped
    // rectangle its view keeps.
    expectRect(artwork().findDocument(document)->invalidations.front(), area);
    const RealRect more = {90, 210, 95, 215};
    ASSERT_EQ(views().InvalidateRect(handle(), &more), kNoErr);
    // The second area maps to x 380 to 390 and y 270 to 280, so only the left side of the update
    // rectangle moves.
    expectRect(model().updateRect, {380, 200, 500, 300});
}

TEST_F(ViewModelTest, ADocumentAreaWithoutAViewReachesOnlyTheCurrentDocument)
{
    const uint32_t other = artwork().newDocument("B");
    const uint32_t otherView = qmhost::activeView(other);
    // A new document becomes the current one, so a null view now means the active view of B, while
    // model() still is the view of the first document.
    ASSERT_EQ(artwork().currentDocument(), other);
    const RealRect area = {0, 0, 10, 10};
    ASSERT_EQ(views().InvalidateRect(nullptr, &area), kNoErr);
    expectRect(model().updateRect, {0, 0, 0, 0});
    EXPECT_GT(qmhost::findView(otherView)->updateRect.right, 0);
    EXPECT_TRUE(artwork().findDocument(document)->invalidations.empty());
    // Naming a view decides the document as well: the area reaches the first document although B
    // is current, and the count of B stays at 1.
    ASSERT_EQ(views().InvalidateRect(handle(), &area), kNoErr) << "a view named: its own document's";
    EXPECT_GT(model().updateRect.right, 0);
    EXPECT_EQ(artwork().findDocument(document)->invalidations.size(), 1u);
    EXPECT_EQ(artwork().findDocument(other)->invalidations.size(), 1u);
}

TEST_F(ViewModelTest, WithoutACurrentDocumentThereIsNoViewToInvalidateOrCount)
{
    // This was the only open document, so no other becomes current. Both calls report that, and
    // the count keeps the value it had before the call.
    artwork().closeDocument(document);
    const RealRect area = {0, 0, 10, 10};
    EXPECT_EQ(views().InvalidateRect(nullptr, &area), qmhost::kNoDocumentErr);
    int32_t count = -1;
    EXPECT_EQ(views().CountDocumentViews(&count), qmhost::kNoDocumentErr);
    EXPECT_EQ(count, -1);
}

TEST_F(ViewModelTest, PositionZeroIsTheActiveViewAndASecondViewCountsFromOne)
{
    int32_t count = 0;
    ASSERT_EQ(views().CountDocumentViews(&count), kNoErr);
    EXPECT_EQ(count, 1);
    // Opening a second view does not make it the active one: position 0 still finds the first view
    // afterwards.
    const uint32_t second = qmhost::openView(document);
    ASSERT_NE(second, 0u);
    ASSERT_EQ(views().CountDocumentViews(&count), kNoErr);
    EXPECT_EQ(count, 2);
    // Positions 0 and 1 both lead to the first view here, one as the active view and one as the
    // first in order. With two views, 3 is past the end. Where the call is refused the handle
    // stays null, which has the id 0.
    const struct {
        int32_t position;
        ASErr error;
        uint32_t view;
    } cases[] = {
        {0, kNoErr, view}, {1, kNoErr, view}, {2, kNoErr, second},
        {3, qmhost::kBadParameterHostErr, 0}, {-1, qmhost::kBadParameterHostErr, 0},
    };
    for (const auto& position : cases) {
        AIDocumentViewHandle found = nullptr;
        EXPECT_EQ(views().GetNthDocumentView(position.position, &found), position.error) << position.position;
        EXPECT_EQ(qmhost::idFromHandle(found), position.view) << position.position;
    }
    EXPECT_EQ(qmhost::viewsOf(document), (std::vector<uint32_t>{view, second}));
}

TEST_F(ViewModelTest, EachViewKeepsItsOwnSettings)
{
    // The second view gets values that differ from the defaults, and the first one is then read.
    // Its variables start out with other values than the expected ones, so a getter that does not
    // write fails as well.
    const uint32_t second = qmhost::openView(document);
    views().SetZoom(viewHandle(second), 4);
    views().SetGridOptions(viewHandle(second), true, false);
    views().SetShowTransparencyGrid(viewHandle(second), true);
    views().SetScreenMode(viewHandle(second), 2);
    ASReal zoom = 0;
    ASBoolean showGrid = 1, snapToGrid = 1, transparency = 1;
    int32_t mode = -1;
    views().GetZoom(handle(), &zoom);
    views().GetGridOptions(handle(), &showGrid, &snapToGrid);
    views().GetShowTransparencyGrid(handle(), &transparency);
    views().GetScreenMode(handle(), &mode);
    EXPECT_EQ(zoom, 1);
    EXPECT_FALSE(showGrid);
    EXPECT_FALSE(snapToGrid);
    EXPECT_FALSE(transparency);
    EXPECT_EQ(mode, 0);
    // One option on and one off shows that the two are not stored as a single flag.
    views().GetGridOptions(viewHandle(second), &showGrid, &snapToGrid);
    EXPECT_TRUE(showGrid);
    EXPECT_FALSE(snapToGrid);
}

TEST_F(ViewModelTest, TheGridOptionsAreSetTogetherAndReadBackApart)
{
    const struct {
        ASBoolean showGrid, snapToGrid;
    } cases[] = {{1, 0}, {0, 1}, {1, 1}, {0, 0}};
    for (const auto& options : cases) {
        ASSERT_EQ(views().SetGridOptions(handle(), options.showGrid, options.snapToGrid), kNoErr);
        // 2 is neither of the values the options are set to, so both have to be written by the
        // call.
        ASBoolean showGrid = 2, snapToGrid = 2;
        ASSERT_EQ(views().GetGridOptions(handle(), &showGrid, &snapToGrid), kNoErr);
        EXPECT_EQ(showGrid, options.showGrid);
        EXPECT_EQ(snapToGrid, options.snapToGrid);
    }
}

TEST_F(ViewModelTest, TheStyleAndTheTemplateAreTheViewsAsTheHostSetsThem)
{
    // Written straight into the host's model, as the host itself would set them; the suite is used
    // only to read. The negative style checks that the sign survives.
    model().style = -2;
    model().templateVisible = true;
    int16_t style = 0;
    ASBoolean visible = 0;
    ASSERT_EQ(views().GetStyle(handle(), &style), kNoErr);
    ASSERT_EQ(views().GetTemplateVisible(handle(), &visible), kNoErr);
    EXPECT_EQ(style, -2);
    EXPECT_TRUE(visible);
}

TEST_F(ViewModelTest, PageTilingIsOneSettingOfTheApplicationWithOrWithoutADocument)
{
    ASBoolean show = 1;
    ASSERT_EQ(views().GetShowPageTiling(&show), kNoErr);
    EXPECT_FALSE(show);
    ASSERT_EQ(views().SetShowPageTiling(true), kNoErr);
    // The setting belongs to no document, so it can be read, and is kept, after the last one has
    // closed.
    artwork().closeDocument(document);
    ASSERT_EQ(artwork().currentDocument(), 0u);
    ASSERT_EQ(views().GetShowPageTiling(&show), kNoErr);
    EXPECT_TRUE(show);
    EXPECT_TRUE(qmhost::showPageTiling());
}

TEST_F(ViewModelTest, AViewOfADocumentThatIsNotCurrentAnswersWithoutActivatingIt)
{
    const uint32_t other = artwork().newDocument("B");
    // The count of activations would reveal a call that switched to the view's document and back
    // again, which the current document alone would not show.
    const int activations = artwork().activations();
    ASReal zoom = 0;
    ASSERT_EQ(views().SetZoom(handle(), 3), kNoErr);
    ASSERT_EQ(views().GetZoom(handle(), &zoom), kNoErr);
    EXPECT_EQ(zoom, 3);
    EXPECT_EQ(artwork().currentDocument(), other);
    EXPECT_EQ(artwork().activations(), activations);
}

TEST_F(ViewModelTest, AViewWhoseDocumentClosedOrThatTheHostNeverMadeIsABadHandle)
{
    // Read while the view exists: after the document has closed there is no model to take the
    // window from.
    const HWND window = model().window;
    artwork().closeDocument(document);
    ASReal zoom = -1;
    EXPECT_EQ(views().GetZoom(handle(), &zoom), qmhost::kBadHandleErr);
    EXPECT_EQ(zoom, -1);
    EXPECT_EQ(qmhost::findView(view), nullptr);
    EXPECT_EQ(qmhost::windowClass(window), "") << "the document window went with the view";
    RealRect bounds = {1, 2, 3, 4};
    // An id the host never gave to a view fails just as the view of a closed document does, and
    // the rectangle is left as it was.
    EXPECT_EQ(views().GetBounds(viewHandle(77), &bounds), qmhost::kBadHandleErr);
    expectRect(bounds, {1, 2, 3, 4});
}

TEST_F(ViewModelTest, EachViewLivesInADocumentWindowOfTheMainWindowsClientArea)
{
    // The windows nest in three levels: the main window, its client area, and one document window
    // for each view.
    const HWND client = qmhost::clientAreaWindow();
    EXPECT_EQ(qmhost::windowClass(client), qmhost::kClientAreaClass);
    EXPECT_EQ(GetParent(client), qmhost::mainWindow());
    const uint32_t second = qmhost::openView(document);
    const HWND first = model().window;
    const HWND next = qmhost::findView(second)->window;
    EXPECT_NE(first, next);
    for (HWND window : {first, next}) {
        EXPECT_EQ(qmhost::windowClass(window), qmhost::kDocumentWindowClass);
        EXPECT_EQ(GetParent(window), client);
    }
    // Positions are relative to the parent window. The second document window is set 24 pixels to
    // the right of the first and 24 below it.
    EXPECT_EQ(qmhost::windowPosition(first).x, 0);
    EXPECT_EQ(qmhost::windowPosition(next).x, 24) << "cascaded from the first";
    EXPECT_EQ(qmhost::windowPosition(next).y, 24);
}

// Two views of one document give two document windows in the client area, and each window gets a
// position of its own, so that a level left out of a sum would show.
class DocumentWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        document = artwork().newDocument("A");
        first = qmhost::findView(qmhost::activeView(document))->window;
        second = qmhost::findView(qmhost::openView(document))->window;
        client = qmhost::clientAreaWindow();
        main = qmhost::mainWindow();
        // Client areas at (40, 30), (40, 94), (64, 118) and (72, 134) on the screen.
        qmhost::setWindowPosition(main, {40, 30});
        // Each position counts from the parent: (40, 30) + (0, 64) = (40, 94) for the client area,
        // + (24, 24) = (64, 118) for the first document window, and (40, 94) + (32, 40) = (72,
        // 134) for the second.
        qmhost::setWindowPosition(client, {0, 64});
        qmhost::setWindowPosition(first, {24, 24});
        qmhost::setWindowPosition(second, {32, 40});
    }

    uint32_t document = 0;
    HWND first = nullptr, second = nullptr, client = nullptr, main = nullptr;
};

TEST_F(DocumentWindowTest, FindWindowExAFindsChildrenByClassInTheOrderTheyWereMade)
{
    // A top-level window made after the main one, so a search without a parent finds it second.
    const HWND loose = qmhost::createWindow(0, nullptr, "Palette");
    const HWND gone = qmhost::createWindow(0, client, "MDIClass");
    // A destroyed window must no longer be found among the children, and its handle then serves as
    // the unknown parent.
    ASSERT_TRUE(qmhost::destroyWindow(gone));
    // A null class or title matches any window, while an empty title matches only windows whose
    // title is empty. A search goes on behind the after window, which has to be a direct child of
    // the parent; otherwise nothing is found.
    const struct {
        const char* what;
        HWND parent, after;
        const char* className;
        const char* title;
        HWND found;
    } cases[] = {
        {"the client area in the main window", main, nullptr, "MDIClient", nullptr, client},
        {"the first document window", client, nullptr, "MDIClass", nullptr, first},
        {"the one after it", client, first, "MDIClass", nullptr, second},
        {"none after the last", client, second, "MDIClass", nullptr, nullptr},
        {"class names ignore case", client, nullptr, "mdiclass", nullptr, first},
        {"no class matches any", client, first, nullptr, nullptr, second},
        {"an empty title matches the untitled windows", client, nullptr, "MDIClass", "", first},
        {"no window has a title", client, nullptr, "MDIClass", "Untitled-1", nullptr},
        {"a class the parent has no child of", main, nullptr, "MDIClass", nullptr, nullptr},
        {"a null parent searches the top-level windows", nullptr, nullptr, nullptr, nullptr, main},
        {"past the main window", nullptr, main, nullptr, nullptr, loose},
        {"the client area is no top-level window", nullptr, nullptr, "MDIClient", nullptr, nullptr},
        {"a top-level window by class", nullptr, nullptr, "Palette", nullptr, loose},
        {"a child to start after that is not the parent's", client, main, nullptr, nullptr, nullptr},
        {"an unknown parent", gone, nullptr, nullptr, nullptr, nullptr},
    };
    for (const auto& search : cases) {
        EXPECT_EQ(FindWindowExA(search.parent, search.after, search.className, search.title), search.found)
            << search.what;
    }
}

TEST_F(DocumentWindowTest, ScreenToClientTakesAwayTheOriginsOfTheWindowAndItsParents)
{
    // The client origin on the screen is subtracted: (100, 200) - (64, 118) = (36, 82) for the
    // first document window and (100, 200) - (72, 134) = (28, 66) for the second. A point to the
    // left of or above the window comes out negative and is no failure.
    const struct {
        const char* what;
        HWND window;
        POINT screen;
        BOOL converted;
        POINT client;
    } cases[] = {
        {"the first document window", first, {100, 200}, 1, {36, 82}},
        {"the second one", second, {100, 200}, 1, {28, 66}},
        {"a point left of and above it", first, {0, 0}, 1, {-64, -118}},
        {"the client area", client, {100, 200}, 1, {60, 106}},
        {"the main window", main, {100, 200}, 1, {60, 170}},
        {"no window fails and leaves the point", nullptr, {100, 200}, 0, {100, 200}},
        {"a window the host never made", qmhost::handleFromId<HWND>(99), {100, 200}, 0, {100, 200}},
    };
    for (const auto& conversion : cases) {
        // The conversion writes into the point it is given, so each case works on a copy.
        POINT point = conversion.screen;
        EXPECT_EQ(ScreenToClient(conversion.window, &point), conversion.converted) << conversion.what;
        EXPECT_EQ(point.x, conversion.client.x) << conversion.what;
        EXPECT_EQ(point.y, conversion.client.y) << conversion.what;
    }
    EXPECT_EQ(ScreenToClient(first, nullptr), 0);
}

TEST_F(DocumentWindowTest, ClosingTheClientAreaTakesTheDocumentWindowsWithIt)
{
    // Destroying a window destroys its children too, so both document windows stop being known to
    // the host: their conversions fail and their class reads as empty.
    ASSERT_TRUE(qmhost::destroyWindow(client));
    EXPECT_EQ(FindWindowExA(main, nullptr, "MDIClient", nullptr), nullptr);
    POINT point = {100, 200};
    EXPECT_EQ(ScreenToClient(first, &point), 0);
    EXPECT_EQ(point.x, 100);
    EXPECT_EQ(qmhost::windowClass(second), "");
    EXPECT_EQ(qmhost::createDocumentWindow(), nullptr) << "no client area to hold one";
    // The window is already gone, so destroying it again reports failure.
    EXPECT_FALSE(qmhost::destroyWindow(client));
}

TEST(MouseTest, NoTrackerReadsTheMousePointTestsSetAndATrackerItsOwn)
{
    const auto& trackers = suite<ADMTrackerSuite>(kADMTrackerSuite, kADMTrackerSuiteVersion);
    DialogPoint point = {-1, -1};
    trackers.GetPoint(nullptr, &point);
    EXPECT_EQ(point.x, 0);
    EXPECT_EQ(point.y, 0);
    // A negative coordinate has to come back with its sign.
    qmhost::setMousePoint(321, -45);
    qmhost::TrackerState state;
    state.x = 7;
    state.y = 8;
    const ADMTrackerRef tracker = qmhost::handleFromId<ADMTrackerRef>(qmhost::newTracker(state));
    trackers.GetPoint(nullptr, &point);
    EXPECT_EQ(point.x, 321);
    EXPECT_EQ(point.y, -45);
    // A tracker answers with the point in its own state, even though another mouse point has been
    // set.
    trackers.GetPoint(tracker, &point);
    EXPECT_EQ(point.x, 7);
    EXPECT_EQ(point.y, 8);
}

}  // namespace
