// The stand-in host's SVG export on its own: how it writes the colours of a path it paints.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "host/ArtworkModel.h"
#include "host/DocumentIO.h"
#include "host/PathStyleModel.h"

namespace {

using qmhost::artwork;

HostColor rgb(float red, float green, float blue)
{
    HostColor color = {ColorKind::RGB, {}};
    color.content.rgb = {red, green, blue};
    return color;
}

HostColor gray(float value)
{
    HostColor color = {ColorKind::Gray, {}};
    color.content.gray = {value};
    return color;
}

// The fill attribute of the one path the export shows.
std::string exportedFill(const HostColor& color)
{
    uint32_t document = artwork().newDocument("SVG");
    uint32_t layer = artwork().newLayer(document, "Layer 1");
    uint32_t path = artwork().newPath(artwork().findLayer(layer)->groupArt,
                                      {qmhost::Segment{{0, 0}, {0, 0}, {0, 0}, true},
                                       qmhost::Segment{{10, 10}, {10, 10}, {10, 10}, true}},
                                      false);
    HostPathStyle style = qmhost::defaultPathStyle();
    style.fillPaint = true;
    style.fill.color = color;
    qmhost::setPathStyleOf(path, style);
    std::string svg = qmhost::documentToSvg(document);
    size_t start = svg.find(" fill=\"");
    if (start == std::string::npos) return "no fill in " + svg;
    start += 7;
    return svg.substr(start, svg.find('"', start) - start);
}

TEST(DocumentIOTest, SvgChannelsOutsideTheUnitRangeSaturate)
{
    constexpr float kHuge = std::numeric_limits<float>::max();
    struct Case {
        const char* what;
        HostColor color;
        const char* fill;
    } cases[] = {
        {"in range, rounded", rgb(1, 0.5f, 0), "rgb(255,128,0)"},
        {"a little out of range", rgb(1.5f, -0.2f, 0.2f), "rgb(255,0,51)"},
        {"beyond any integer", rgb(kHuge, -kHuge, 1e30f), "rgb(255,0,255)"},
        {"not a number", rgb(std::nanf(""), 0, 1), "rgb(0,0,255)"},
        {"infinite", rgb(INFINITY, -INFINITY, 0), "rgb(255,0,0)"},
        {"a gray drawn as 1 - gray", gray(-kHuge), "rgb(255,255,255)"},
    };
    for (const Case& c : cases) EXPECT_EQ(exportedFill(c.color), c.fill) << c.what;
}

}  // namespace
