// A document with one layer in the stand-in host, and the host's suites as the plug-in receives them,
// for unit tests of the host's geometry.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "host/ArtworkModel.h"
#include "host/Host.h"
#include "host/HostHandles.h"
#include "host/PathGeometry.h"

class GeometryFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        document = qmhost::artwork().newDocument("Geometry");
        layer = qmhost::artwork().newLayer(document, "Layer 1");
        // The layer and its group art have separate ids: layer finds the layer itself, while
        // layerArt is an art id that the helpers below accept.
        layerArt = qmhost::artwork().findLayer(layer)->groupArt;
    }

    // The host hands suites out as untyped pointers, so nothing checks that Suite matches the name
    // and version; the caller must pair them correctly and ask for a suite the host has.
    template <class Suite>
    static const Suite& suite(const char* name, int32_t version)
    {
        return *static_cast<const Suite*>(qmhost::Host::instance().findSuite(name, version));
    }
    static AIArtHandle handle(uint32_t id) { return qmhost::handleFromId<AIArtHandle>(id); }
    static uint32_t idOf(AIArtHandle art) { return qmhost::idFromHandle(art); }
    // The id must belong to existing art, since the result of the lookup is dereferenced directly;
    // children and areaOf rely on the same.
    static qmhost::Art& art(uint32_t id) { return *qmhost::artwork().findArt(id); }
    static const qmhost::ArtChildren& children(uint32_t id) { return art(id).children; }

    static RealRect boundsOf(uint32_t id)
    {
        // Zeroed first, so a call that writes nothing yields an empty rectangle instead of
        // leftover memory.
        RealRect bounds{};
        qmhost::artwork().bounds(id, nullptr, kNoStrokeBounds, &bounds);
        return bounds;
    }
    static double areaOf(uint32_t id) { return qmhost::pathArea(art(id).segments); }

    uint32_t document = 0, layer = 0, layerArt = 0;
};

// Rectangles compare within float rounding.
inline void expectRect(const RealRect& actual, const RealRect& expected, float tolerance = 1e-3f)
{
    // One check for each edge, so a failure names the edge that is off. With the default tolerance
    // 100.0005 matches 100, and 100.002 does not.
    EXPECT_NEAR(actual.left, expected.left, tolerance);
    EXPECT_NEAR(actual.top, expected.top, tolerance);
    EXPECT_NEAR(actual.right, expected.right, tolerance);
    EXPECT_NEAR(actual.bottom, expected.bottom, tolerance);
}
