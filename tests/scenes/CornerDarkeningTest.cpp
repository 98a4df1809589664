// Corner darkening baked from a level's boxes: bands at the foot of a box that stands on another,
// and on the top under it, cut to that top; nothing for a box that floats.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "scenes/CornerDarkening.h"

namespace {

using scenes::CornerDarkening;
using Vertex = render::CornerShading::Vertex;

content::Box box(glm::vec3 center, glm::vec3 size, float rotationY = 0.f) {
    content::Box b;
    b.center = center;
    b.size = size;
    b.rotationY = rotationY;
    return b;
}

// 40 x 40 m of ground with its top at y = 0.
const content::Box kGround = box({0.f, -0.5f, 0.f}, {40.f, 1.f, 40.f});

TEST(CornerDarkeningTest, BandsGoWhereABoxStandsOnAnother) {
    struct Case {
        const char* what;
        std::vector<content::Box> boxes;
        std::size_t sideQuads, surfaceQuads;
    };
    const Case cases[] = {
        {"a crate on the ground", {kGround, box({0.f, 0.5f, 0.f}, {1.f, 1.f, 1.f})}, 4, 4},
        {"a crate 5 cm above counts as standing", {kGround, box({0.f, 0.54f, 0.f}, {1.f, 1.f, 1.f})}, 4, 4},
        {"a box floating 0.5 m up", {kGround, box({0.f, 1.f, 0.f}, {1.f, 1.f, 1.f})}, 0, 0},
        {"a crate turned 45 degrees darkens only its foot",
         {kGround, box({0.f, 0.5f, 0.f}, {1.f, 1.f, 1.f}, 45.f)},
         4,
         0},
        {"a crate turned 90 degrees is still aligned", {kGround, box({0.f, 0.5f, 0.f}, {1.f, 1.f, 2.f}, 90.f)}, 4, 4},
        {"a crate on a crate on the ground",
         {kGround, box({0.f, 0.5f, 0.f}, {1.f, 1.f, 1.f}), box({0.f, 1.4f, 0.f}, {0.6f, 0.8f, 0.6f})},
         8,
         8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<Vertex> v = CornerDarkening::bands(c.boxes);
        ASSERT_EQ(v.size(), 6 * (c.sideQuads + c.surfaceQuads));
        for (const Vertex& x : v) {
            EXPECT_GE(x.shade, 0.f);
            EXPECT_LE(x.shade, CornerDarkening::kDarkest + 1e-6f);
        }
    }
}

TEST(CornerDarkeningTest, ACratesBandsFadeFromItsFootAndStayOnTheTopUnderIt) {
    // A 4 x 4 m roof 1 m high, a 1 m crate at its +x edge: the band past that edge is cut off.
    const content::Box roof = box({0.f, 0.5f, 0.f}, {4.f, 1.f, 4.f}), crate = box({1.5f, 1.5f, 0.f}, {1.f, 1.f, 1.f});
    const std::vector<Vertex> v = CornerDarkening::bands(std::vector<content::Box>{roof, crate});
    ASSERT_FALSE(v.empty());
    bool footDark = false, bandEndsClear = false;
    for (const Vertex& x : v) {
        const bool onRoofTop = std::abs(x.position.y - 1.f) < 1e-4f;
        const bool atCrateSide =
            std::abs(x.position.x - 1.f) < 1e-4f || std::abs(std::abs(x.position.z) - 0.5f) < 1e-4f;
        if (onRoofTop) {
            EXPECT_LE(x.position.x, 2.f + 1e-4f) << "nothing hangs past the roof's edge";
            EXPECT_LE(std::abs(x.position.z), 2.f + 1e-4f);
        }
        if (onRoofTop && x.position.x >= 1.f && atCrateSide && x.shade == CornerDarkening::kDarkest) footDark = true;
        // 0.7 m out from the crate's -x side the roof is as lit as ever.
        if (onRoofTop && std::abs(x.position.x - (1.f - CornerDarkening::kBandWidth)) < 1e-4f) {
            EXPECT_EQ(x.shade, 0.f);
            bandEndsClear = true;
        }
        // Up the crate's sides the darkening is gone by 0.6 m.
        if (std::abs(x.position.y - (1.f + CornerDarkening::kBandHeight)) < 1e-4f) {
            EXPECT_EQ(x.shade, 0.f);
        }
    }
    EXPECT_TRUE(footDark) << "darkest where the crate meets the roof";
    EXPECT_TRUE(bandEndsClear);
}

}  // namespace
