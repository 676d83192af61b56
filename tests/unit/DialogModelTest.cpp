// The stand-in host's dialog manager through its suites: user data kept by kind of object, one
// drawer at a time onto an image, and objects the host does not know.
#include <gtest/gtest.h>

#include "host/DialogModel.h"
#include "host/Host.h"
#include "host/HostHandles.h"
#include "sdk/ADMDrawer.h"
#include "sdk/ADMImage.h"
#include "sdk/ADMSuites.h"

namespace {

using qmhost::DialogModel;
using qmhost::dialogs;
using qmhost::handleFromId;

// The cast trusts the caller to pair each name with its own struct, and the result is dereferenced
// at once, so the name and version must be ones the host knows.
template <class Suite>
const Suite& suite(const char* name, int32_t version)
{
    return *static_cast<const Suite*>(qmhost::Host::instance().findSuite(name, version));
}

// One id is wrapped as an item's handle and as a dialog's, so it is the kind of the object behind
// it that decides whether a suite finds it.
TEST(DialogModelTest, UserDataStaysWithItsObjectAndOnlyItsKindsSuiteReachesIt)
{
    const auto& items = suite<ADMItemSuite>(kADMItemSuite, kADMItemSuiteVersion);
    const auto& dialogSuite = suite<ADMDialogSuite>(kADMDialogSuite, kADMDialogSuiteVersion);
    uint32_t item = dialogs().newDialogObject(DialogModel::kItem);
    int data = 0;
    items.SetUserData(handleFromId<ADMItemRef>(item), &data);
    EXPECT_EQ(items.GetUserData(handleFromId<ADMItemRef>(item)), &data);
    EXPECT_EQ(dialogSuite.GetUserData(handleFromId<ADMDialogRef>(item)), nullptr) << "an item is no dialog";
    // Had this write reached the item, the next read would give null instead of the address of
    // data.
    dialogSuite.SetUserData(handleFromId<ADMDialogRef>(item), nullptr);
    EXPECT_EQ(items.GetUserData(handleFromId<ADMItemRef>(item)), &data) << "nor does a dialog's suite change it";
    // A new id that no object was made for reads as null.
    EXPECT_EQ(items.GetUserData(handleFromId<ADMItemRef>(qmhost::newHandleId())), nullptr);
}

// The port is fetched while the drawer is open, because afterwards the drawer's handle no longer
// leads to it.
TEST(DialogModelTest, AnImageHasOneDrawerAtATimeWhosePortStillNamesTheImageAfterwards)
{
    const auto& images = suite<ADMImageSuite>(kADMImageSuite, kADMImageSuiteVersion);
    const auto& drawers = suite<ADMDrawerSuite>(kADMDrawerSuite, kADMDrawerSuiteVersion);
    uint32_t image = qmhost::newImage(10, 20);
    ADMDrawerRef drawer = images.BeginADMDrawer(handleFromId<ADMImageRef>(image));
    ASSERT_NE(drawer, nullptr);
    EXPECT_TRUE(qmhost::imageHasDrawer(image));
    EXPECT_EQ(images.BeginADMDrawer(handleFromId<ADMImageRef>(image)), nullptr) << "its drawer is open";
    AIPortRef port = drawers.GetAIPortRef(drawer);
    ASSERT_NE(port, nullptr);

    images.EndADMDrawer(handleFromId<ADMImageRef>(image));
    EXPECT_FALSE(qmhost::imageHasDrawer(image));
    EXPECT_EQ(drawers.GetAIPortRef(drawer), nullptr) << "the drawer is gone";
    EXPECT_EQ(dialogs().imageOfPort(qmhost::idFromHandle(port)), image) << "what was drawn there stays the image's";
    // Beginning again works only because the first drawer was ended. A port shared by both would
    // mix what each of them drew.
    ADMDrawerRef next = images.BeginADMDrawer(handleFromId<ADMImageRef>(image));
    EXPECT_NE(drawers.GetAIPortRef(next), port) << "a port of its own";
    EXPECT_EQ(images.BeginADMDrawer(handleFromId<ADMImageRef>(qmhost::newHandleId())), nullptr);
}

TEST(DialogModelTest, AnUnknownTrackerReadsAsOneAtRestAndAnUnknownNotifierHasNoType)
{
    const auto& trackers = suite<ADMTrackerSuite>(kADMTrackerSuite, kADMTrackerSuiteVersion);
    const auto& notifiers = suite<ADMNotifierSuite>(kADMNotifierSuite, kADMNotifierSuiteVersion);
    // Values other than 0 tell a known tracker apart from an unknown one, which reads as 0.
    qmhost::TrackerState moving;
    moving.x = 4;
    moving.action = 3;
    ADMTrackerRef known = handleFromId<ADMTrackerRef>(qmhost::newTracker(moving));
    ADMTrackerRef unknown = handleFromId<ADMTrackerRef>(qmhost::newHandleId());
    EXPECT_EQ(trackers.GetAction(known), 3);
    EXPECT_EQ(trackers.GetAction(unknown), 0);
    // The point starts at 9 so that the suite has to write it: left untouched, it would still read
    // 9, not 0.
    DialogPoint point{9, 9};
    trackers.GetPoint(unknown, &point);
    EXPECT_EQ(point.x, 0);
    // Seven letters and the terminator fill the buffer, so it compares as empty only if the suite
    // writes a terminator at its start.
    char type[8] = "xxxxxxx";
    notifiers.GetNotifierType(handleFromId<ADMNotifierRef>(qmhost::newHandleId()), type, sizeof(type));
    EXPECT_STREQ(type, "");
}

}  // namespace
