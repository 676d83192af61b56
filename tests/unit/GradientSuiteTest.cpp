// The host's gradient suite: gradients of each document, which of its functions know the current
// document's only, the 16-bit stop indexes it refuses, and what a stop may hold.
#include <string>
#include <vector>

#include "host/GradientModel.h"
#include "host/HostErrors.h"
#include "sdk/AIGradient.h"
#include "tests/support/GeometryFixture.h"

namespace {

using qmhost::artwork;

// Adds shorthands for gradients to the fixture. The tests count on the fixture's document being
// the current one when they start.
class GradientSuiteTest : public GeometryFixture {
protected:
    static const AIGradientSuite& gradients()
    {
        return suite<AIGradientSuite>(kAIGradientSuite, kAIGradientSuiteVersion);
    }
    static AIGradientHandle gradientHandle(uint32_t id) { return qmhost::handleFromId<AIGradientHandle>(id); }
    // A stop that the suite accepts, so a refusal must come from whatever a test changes in it or
    // from the index. The ramp point serves to recognise it afterwards.
    static AIGradientStop rgbStop(float rampPoint)
    {
        AIGradientStop stop{};
        stop.midPoint = 50;
        stop.rampPoint = rampPoint;
        stop.color.kind = ColorKind::RGB;
        stop.color.content.rgb = {1, 0, 0};
        stop.opacity = 1;
        return stop;
    }
    // Lists the stops in their stored order, which shows both which are there and where. An
    // unknown gradient gives an empty list.
    static std::vector<float> rampPoints(uint32_t gradient)
    {
        qmhost::Gradient found;
        std::vector<float> points;
        if (!qmhost::findGradient(gradient, &found)) return points;
        for (const AIGradientStop& stop : found.stops) points.push_back(stop.rampPoint);
        return points;
    }
};

// The stops' gray values are amounts of ink, so 0 is white and 1 is black.
TEST_F(GradientSuiteTest, ANewGradientIsALinearWhiteToBlackOfTheCurrentDocument)
{
    AIGradientHandle made = nullptr;
    ASSERT_EQ(gradients().NewGradient(&made), kNoErr);
    qmhost::Gradient found;
    ASSERT_TRUE(qmhost::findGradient(qmhost::idFromHandle(made), &found));
    EXPECT_EQ(found.document, document);
    EXPECT_EQ(found.type, kLinearGradient);
    ASSERT_EQ(found.stops.size(), 2u);
    EXPECT_EQ(found.stops[0].color.kind, ColorKind::Gray);
    EXPECT_EQ(found.stops[0].color.content.gray.gray, 0) << "white first";
    EXPECT_EQ(found.stops[1].color.content.gray.gray, 1) << "black last";
    EXPECT_EQ(rampPoints(qmhost::idFromHandle(made)), (std::vector<float>{0, 100}));
    EXPECT_EQ(qmhost::gradientsOf(document), std::vector<uint32_t>{qmhost::idFromHandle(made)});

    // With its only document closed there is no current one, so a new gradient has nowhere to
    // belong and the call is refused.
    artwork().closeDocument(document);
    EXPECT_EQ(gradients().NewGradient(&made), qmhost::kNoDocumentErr);
}

// With another document active, the same live handle is invalid to ValidateGradient and
// DeleteGradient, yet SetGradientType and GetGradientStopCount still accept it. Once it is
// deleted, the stop count is refused too, even though its document is current again.
TEST_F(GradientSuiteTest, ValidityAndDeletionKnowTheCurrentDocumentOnlyWhileTypeAndStopsGoByTheHandle)
{
    const uint32_t gradient = qmhost::newGradient(document);
    const uint32_t other = artwork().newDocument("Other");
    ASSERT_TRUE(artwork().activate(other));
    AIGradientHandle handle = gradientHandle(gradient);
    int16_t count = 0;

    EXPECT_FALSE(gradients().ValidateGradient(handle));
    EXPECT_EQ(gradients().DeleteGradient(handle), qmhost::kBadHandleErr);
    EXPECT_EQ(gradients().SetGradientType(handle, kRadialGradient), kNoErr);
    EXPECT_EQ(gradients().GetGradientStopCount(handle, &count), kNoErr);
    EXPECT_EQ(count, 2);

    ASSERT_TRUE(artwork().activate(document));
    EXPECT_TRUE(gradients().ValidateGradient(handle));
    EXPECT_EQ(gradients().DeleteGradient(handle), kNoErr);
    EXPECT_FALSE(gradients().ValidateGradient(handle)) << "deleted";
    EXPECT_EQ(gradients().GetGradientStopCount(handle, &count), qmhost::kBadHandleErr);

    // A second gradient is needed because the first is already deleted. Closing the document has
    // to take it along, and findGradient with a null result only asks whether it exists.
    const uint32_t second = qmhost::newGradient(document);
    artwork().closeDocument(document);
    EXPECT_FALSE(qmhost::findGradient(second, nullptr)) << "gone with its document";
    EXPECT_TRUE(qmhost::gradientsOf(document).empty());
}

// With two stops, get and set accept indexes 0 and 1, while insert also accepts 2, the count.
// Deleting is refused while only two are left, even at a valid index.
TEST_F(GradientSuiteTest, StopIndexesOutsideTheStopsAndStopsWithoutAProcessColourAreRefused)
{
    const uint32_t gradient = qmhost::newGradient(document);
    AIGradientHandle handle = gradientHandle(gradient);
    AIGradientStop stop = rgbStop(30);
    AIGradientStop read{};
    EXPECT_EQ(gradients().GetNthGradientStop(handle, -1, &read), qmhost::kBadParameterHostErr);
    EXPECT_EQ(gradients().GetNthGradientStop(handle, 2, &read), qmhost::kBadParameterHostErr);
    EXPECT_EQ(gradients().SetNthGradientStop(handle, 2, &stop), qmhost::kBadParameterHostErr);
    EXPECT_EQ(gradients().InsertGradientStop(handle, 3, &stop), qmhost::kBadParameterHostErr);
    EXPECT_EQ(gradients().InsertGradientStop(handle, -1, &stop), qmhost::kBadParameterHostErr);
    EXPECT_EQ(gradients().DeleteGradientStop(handle, 0), qmhost::kBadParameterHostErr) << "two stops at least";
    EXPECT_EQ(rampPoints(gradient), (std::vector<float>{0, 100}));

    // The stop goes where the index says and is not sorted by ramp point: 30 ends up after 100.
    EXPECT_EQ(gradients().InsertGradientStop(handle, 2, &stop), kNoErr) << "the count appends";
    EXPECT_EQ(rampPoints(gradient), (std::vector<float>{0, 100, 30}));
    // Three stops are there now, so one may go and two remain.
    EXPECT_EQ(gradients().DeleteGradientStop(handle, 1), kNoErr);
    EXPECT_EQ(rampPoints(gradient), (std::vector<float>{0, 30}));

    // Index 0 is valid for both calls below, so only the kind of colour can be the reason for
    // refusing.
    for (ColorKind kind : {ColorKind::None, ColorKind::Pattern, ColorKind::Gradient, ColorKind::Custom}) {
        SCOPED_TRACE(static_cast<int>(kind));
        AIGradientStop unpainted = rgbStop(60);
        unpainted.color.kind = kind;
        EXPECT_EQ(gradients().SetNthGradientStop(handle, 0, &unpainted), qmhost::kBadParameterHostErr);
        EXPECT_EQ(gradients().InsertGradientStop(handle, 0, &unpainted), qmhost::kBadParameterHostErr);
    }
    // None of the eight refused calls may have changed or added a stop.
    EXPECT_EQ(rampPoints(gradient), (std::vector<float>{0, 30}));
    EXPECT_EQ(gradients().SetGradientType(handle, 2), qmhost::kBadParameterHostErr) << "no such type";
}

}  // namespace
