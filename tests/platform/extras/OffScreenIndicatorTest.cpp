/*
 * Checks where an indicator places markers for tracked targets, and how its list of targets
 * behaves. Targets in view are compared with an independent projection built with glm; targets out
 * of view must land on a particular edge of the screen, inset by a margin, with an arrow pointing
 * their way. The fixture sets up a bare engine with one camera and one indicator and ticks it
 * once. Later tests remove, destroy, deactivate and disable things to see what is still tracked
 * and what is shown, and who holds the class-wide instance.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Engine.h"
#include "platform/extras/OffScreenIndicator.h"
#include "platform/render/Camera.h"

namespace extrastest {
namespace {

using core::Vec2;
using core::Vec3;
using Marker = extras::OffScreenIndicator::Marker;

// In pixels, with the origin at the bottom left and y going up: the top edge used below is 720 -
// 40 = 680.
constexpr Vec2 kScreen{1280.f, 720.f};
constexpr float kMargin = 40.f;

class OffScreenIndicatorTest : public ::testing::Test {
protected:
    core::Engine engine;
    // This and the indicator are plain pointers to components that live in the engine's scene, so
    // they are valid only as long as their objects are.
    render::Camera* camera = nullptr;
    extras::OffScreenIndicator* indicator = nullptr;

    void SetUp() override {
        camera = scene().createObject("Eye")->addComponent<render::Camera>();
        indicator = scene().createObject("Indicator")->addComponent<extras::OffScreenIndicator>();
        indicator->edgeMargin = kMargin;
        engine.tick(1.f / 60.f);
    }
    core::Scene& scene() { return engine.activeScene(); }
    core::Transform& target(const Vec3& at) {
        core::GameObject* o = scene().createObject("Target");
        o->transform().setPosition(at);
        return o->transform();
    }
    // Tracks one target just long enough to read its marker, then untracks it, so that repeated
    // calls in a test each see a single marker. The target object itself stays in the scene.
    Marker only(const Vec3& at, int kind = 0) {
        core::Transform& t = target(at);
        indicator->addIndicator(t, kind);
        std::vector<Marker> all = indicator->markers(*camera, kScreen);
        // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns
        // a value; hence the guard against an empty list at the end.
        EXPECT_EQ(all.size(), 1u);
        indicator->removeIndicator(t);
        return all.empty() ? Marker{} : all.front();
    }
    // Where a renderer with this camera draws a point: a left-handed view (x right, y up, z ahead).
    Vec2 projected(const Vec3& p) const {
        const core::Transform& eye = camera->transform();
        const glm::mat4 view = glm::lookAtLH(eye.position(), eye.position() + eye.forward(), eye.up());
        // The near and far planes affect depth only, so their values do not change the x and y
        // compared here.
        const glm::mat4 projection =
            glm::perspectiveLH(glm::radians(camera->fieldOfView), kScreen.x / kScreen.y, 0.1f, 1000.f);
        const glm::vec4 clip = projection * view * glm::vec4(p, 1.f);
        // Dividing by w gives -1 to 1 across the view; halving and shifting makes that 0 to 1,
        // then it is scaled to pixels. A point straight ahead gives 0, then 0.5, and ends at (640,
        // 360).
        return (Vec2(clip) / clip.w * 0.5f + 0.5f) * kScreen;
    }
};

TEST_F(OffScreenIndicatorTest, TargetInViewSitsAtItsProjectedPoint) {
    // Moved and turned away from the origin, so that mixing up world and camera space would show.
    camera->transform().setPosition({1.f, 2.f, -3.f});
    camera->transform().setEulerAngles({10.f, 30.f, 0.f});
    for (const Vec3 offset : {Vec3(0.f, 0.f, 10.f), Vec3(2.f, 1.f, 10.f), Vec3(-3.f, -1.5f, 8.f)}) {
        // The offsets are in camera space, which keeps them in view however the camera is placed.
        const Vec3 at = camera->transform().transformPoint(offset);
        const Marker m = only(at, 3);
        EXPECT_TRUE(m.onScreen);
        EXPECT_NEAR(glm::distance(m.position, projected(at)), 0.f, 0.5f) << offset.x << ", " << offset.y;
        EXPECT_EQ(m.kind, 3);
        EXPECT_NEAR(m.distance, glm::length(offset), 1e-3f);
    }
}

// Targets out of view: which edge the marker is clamped to, for a camera at the origin looking
// along +z (60 degrees vertical field of view, 16:9).
struct EdgeCase {
    const char* label;
    Vec3 target;
    char edge;         // 'L', 'R', 'T', 'B'
    // Counted anticlockwise from pointing right: 90 is up, 180 left and -90 down.
    float arrowAngle;  // degrees
};

// googletest finds this by argument lookup and prints the label in failures instead of the
// struct's raw bytes.
void PrintTo(const EdgeCase& c, std::ostream* os) {
    *os << c.label;
}

class EdgeTest : public OffScreenIndicatorTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(EdgeTest, ClampedToTheMatchingEdge) {
    const EdgeCase& c = GetParam();
    const Marker m = only(c.target);
    EXPECT_FALSE(m.onScreen);
    const float left = kMargin, right = kScreen.x - kMargin, bottom = kMargin, top = kScreen.y - kMargin;
    // First the marker must lie inside the inset rectangle on both axes, x from 40 to 1240 and y
    // from 40 to 680; then the one coordinate that fixes the edge must match exactly.
    EXPECT_GE(m.position.x, left - 0.01f);
    EXPECT_LE(m.position.x, right + 0.01f);
    EXPECT_GE(m.position.y, bottom - 0.01f);
    EXPECT_LE(m.position.y, top + 0.01f);
    switch (c.edge) {
        case 'L':
            EXPECT_NEAR(m.position.x, left, 0.01f);
            break;
        case 'R':
            EXPECT_NEAR(m.position.x, right, 0.01f);
            break;
        case 'T':
            EXPECT_NEAR(m.position.y, top, 0.01f);
            break;
        case 'B':
            EXPECT_NEAR(m.position.y, bottom, 0.01f);
            break;
    }
    // Folds the difference into -180 to 180, so equal directions match however they are written:
    // -180 against 180 differs by -360, which becomes 0.
    EXPECT_NEAR(std::remainder(m.arrowAngle - c.arrowAngle, 360.f), 0.f, 1.f);
}

// At depth 5 the view reaches about 5.1 to each side and 2.9 up and down, so the first four are
// well outside. Behind the eye a plain projection flips sides: x = -3 at z = -10 gives a positive
// quotient, yet the marker must stay left. Beside the eye the depth is 0, so there is nothing to
// divide by, and straight behind has no side at all and goes to the bottom. Tests are named by
// index because the labels contain spaces, which test names may not.
INSTANTIATE_TEST_SUITE_P(Directions, EdgeTest,
                         ::testing::Values(EdgeCase{"left", {-20.f, 0.f, 5.f}, 'L', 180.f},
                                           EdgeCase{"right", {20.f, 0.f, 5.f}, 'R', 0.f},
                                           EdgeCase{"above", {0.f, 30.f, 5.f}, 'T', 90.f},
                                           EdgeCase{"below", {0.f, -30.f, 5.f}, 'B', -90.f},
                                           EdgeCase{"behind to the left", {-3.f, 0.f, -10.f}, 'L', 180.f},
                                           EdgeCase{"behind to the right", {3.f, 0.f, -10.f}, 'R', 0.f},
                                           EdgeCase{"right beside the eye", {5.f, 0.f, 0.f}, 'R', 0.f},
                                           EdgeCase{"straight behind", {0.f, 0.f, -10.f}, 'B', -90.f}),
                         [](const auto& info) { return std::to_string(info.index); });

TEST_F(OffScreenIndicatorTest, ViewFollowsTheCameraTurnAndZoom) {
    camera->transform().setEulerAngles({0.f, 90.f, 0.f});  // looking along +x; +z is on its left
    EXPECT_TRUE(only({10.f, 0.f, 0.f}).onScreen);
    const Marker north = only({0.f, 0.f, 10.f});
    EXPECT_FALSE(north.onScreen);
    EXPECT_NEAR(north.position.x, kMargin, 0.01f);

    // Zooming the scope in puts a target near the edge of the view out of it, on its side.
    const Vec3 aside{10.f, 0.f, -3.f};
    // The target is 3 to the right at depth 10, a ratio of 0.3. The view's half width is tan(30°)
    // * 16/9, about 1.03, before the zoom, and tan(5°) * 16/9, about 0.16, after it.
    EXPECT_TRUE(only(aside).onScreen);
    camera->fieldOfView = 10.f;
    const Marker zoomed = only(aside);
    EXPECT_FALSE(zoomed.onScreen);
    EXPECT_NEAR(zoomed.position.x, kScreen.x - kMargin, 0.01f);
}

TEST_F(OffScreenIndicatorTest, RemovedDestroyedAndInactiveTargetsDisappear) {
    core::Transform& kept = target({0.f, 0.f, 10.f});
    core::Transform& removed = target({1.f, 0.f, 10.f});
    core::Transform& destroyed = target({2.f, 0.f, 10.f});
    core::Transform& asleep = target({3.f, 0.f, 10.f});
    for (core::Transform* t : {&kept, &removed, &destroyed, &asleep}) indicator->addIndicator(*t, 0);
    indicator->addIndicator(kept, 2);  // again: only the kind changes
    EXPECT_EQ(indicator->trackedCount(), 4u);

    indicator->removeIndicator(removed);
    engine.destroy(&destroyed.gameObject());
    asleep.gameObject().setActive(false);
    engine.tick(1.f / 60.f);

    std::vector<Marker> shown;
    // This overload fills the caller's vector and returns the number of markers.
    ASSERT_EQ(indicator->markers(*camera, kScreen, shown), 1u);
    EXPECT_EQ(shown[0].target.get(), &kept);
    EXPECT_EQ(shown[0].kind, 2);
    EXPECT_FALSE(indicator->hasIndicator(removed));
    EXPECT_TRUE(indicator->hasIndicator(asleep)) << "kept while inactive";
    // Of the four, the removed and the destroyed one are gone; the inactive one is still tracked
    // but not shown.
    EXPECT_EQ(indicator->trackedCount(), 2u);
    indicator->removeIndicator(removed);  // twice: nothing happens

    asleep.gameObject().setActive(true);
    EXPECT_EQ(indicator->markers(*camera, kScreen, shown), 2u);
}

TEST_F(OffScreenIndicatorTest, DisabledIndicatorShowsNothingButKeepsTrack) {
    core::Transform& enemy = target({0.f, 0.f, 10.f});
    indicator->addIndicator(enemy, 0);
    indicator->setEnabled(false);
    EXPECT_TRUE(indicator->markers(*camera, kScreen).empty());
    // Adding and removing still take effect while the indicator is disabled, so after enabling
    // only the late target is left.
    core::Transform& late = target({1.f, 0.f, 10.f});
    indicator->addIndicator(late, 1);
    indicator->removeIndicator(enemy);
    indicator->setEnabled(true);
    const std::vector<Marker> shown = indicator->markers(*camera, kScreen);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].target.get(), &late);
}

TEST_F(OffScreenIndicatorTest, ClassWideInstanceIsTheFirstAliveOne) {
    EXPECT_EQ(extras::OffScreenIndicator::instance(), indicator);
    auto* second = scene().createObject("Second")->addComponent<extras::OffScreenIndicator>();
    engine.tick(1.f / 60.f);
    EXPECT_EQ(extras::OffScreenIndicator::instance(), indicator);

    engine.destroy(&indicator->gameObject());
    // Holds straight after destroy(), with no tick in between. The second indicator does not step
    // in by itself; it claims the empty slot when it is enabled again.
    EXPECT_EQ(extras::OffScreenIndicator::instance(), nullptr) << "a destroyed instance counts as empty";
    second->setEnabled(false);
    second->setEnabled(true);
    EXPECT_EQ(extras::OffScreenIndicator::instance(), second);
}

}  // namespace
}  // namespace extrastest
