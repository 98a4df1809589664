// The dive as drawn: the diver under his canopy and the landing zone's rings below him.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "RenderFixture.h"
#include "mechanics/SkyDiver.h"
#include "platform/render/Camera.h"

namespace {

using rendertest::RenderFixture;

// Adds two ways of reading a shot to the render fixture: counting pixels of a colour, and finding
// the pixel where a world point lands.
class SkyDiveRenderTest : public RenderFixture {
protected:
    template <class Test>
    int count(const app::Screenshot& shot, Test test) {
        int n = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) n += test(shot.pixel(x, y)) ? 1 : 0;
        return n;
    }
    // Where a world point shows in the shot (x from the left, y from the top).
    static glm::ivec2 onScreen(const render::Camera& camera, const core::Vec3& world) {
        const core::Transform& eye = camera.viewTransform();
        const glm::mat4 eyeToWorld = glm::translate(glm::mat4(1.f), eye.position()) * glm::mat4_cast(eye.rotation());
        // glm::perspective expects a view along -z while this camera looks along +z, so z is
        // flipped between the view and the projection. Without the flip, points ahead would get a
        // negative w.
        const glm::mat4 worldToClip =
            glm::perspective(glm::radians(camera.fieldOfView), static_cast<float>(kWidth) / kHeight, camera.nearClip,
                             camera.farClip) *
            glm::scale(glm::mat4(1.f), glm::vec3(1.f, 1.f, -1.f)) * glm::inverse(eyeToWorld);
        const glm::vec4 clip = worldToClip * glm::vec4(world, 1.f);
        // At or behind the eye the division would fail or mirror the point into view; -1, -1 fails
        // the caller's range check instead.
        if (clip.w <= 0.f) return glm::ivec2(-1);
        // Clip -1..1 becomes 0..size, with y turned over because rows count from the top: clip 0,
        // 0 lands at kWidth / 2, kHeight / 2.
        return {static_cast<int>((clip.x / clip.w + 1.f) * 0.5f * kWidth),
                static_cast<int>((1.f - clip.y / clip.w) * 0.5f * kHeight)};
    }
};

TEST_F(SkyDiveRenderTest, TheDiverHangsUnderARedAndWhiteCanopyAboveTheZonesRings) {
    run("load SkyDive\nwait 1\npress JumpButton\nwait 1\npress ParachuteButton\nwait 4");
    const app::Screenshot shot = shoot();
    const int canopyRed = count(shot, [](auto p) { return p[0] > 140 && p[1] < 80 && p[2] < 80; });
    EXPECT_GT(canopyRed, 300) << "no canopy cells";
    const int zoneOrange = count(shot, [](auto p) { return p[0] > 180 && p[1] > 80 && p[1] < 170 && p[2] < 70; });
    EXPECT_GT(zoneOrange, 100) << "no landing-zone rings";
    // The diver's harness, dark against the fields, at his chest.
    const mechanics::SkyDiver* diver = mechanics::SkyDiver::Instance.get();
    ASSERT_NE(diver, nullptr);
    const render::Camera* camera = render::Camera::main();
    ASSERT_NE(camera, nullptr);
    // One unit above the diver's origin.
    const glm::ivec2 chest = onScreen(*camera, diver->transform().position() + core::Vec3(0.f, 1.f, 0.f));
    ASSERT_TRUE(chest.x >= 0 && chest.x < kWidth && chest.y >= 0 && chest.y < kHeight) << "the diver is out of view";
    const auto p = shot.pixel(chest.x, chest.y);
    // The three channels sum to at most 765, so this asks for a mean below 80.
    EXPECT_LT(p[0] + p[1] + p[2], 240) << "at " << chest.x << "," << chest.y;
}

}  // namespace
