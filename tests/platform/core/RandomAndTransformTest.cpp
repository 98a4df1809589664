/*
 * Checks the random number ranges and the arithmetic of the transform hierarchy. The random tests
 * seed the shared generator themselves, so their draws do not depend on what ran before. The
 * transform tests build short parent chains in the fixture's scene, change one link, and read
 * world values further down. They run no frames: a change has to be visible at the next read.
 */
#include <gtest/gtest.h>

#include <set>

#include "EngineFixture.h"
#include "platform/core/Random.h"

namespace coretest {
namespace {

TEST(RandomTest, IntegerRangesExcludeTheUpperBoundRealRangesIncludeBoth) {
    core::Random::seed(42);
    // A set drops repeats, so equality proves both that 4, 5 and 6 all turn up and that 7 never
    // does in 2000 draws.
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(core::Random::range(4, 7));
    EXPECT_EQ(seen, (std::set<int>{4, 5, 6}));
    // An empty range gives back its lower bound, and 3 to 4 holds only the value 3.
    EXPECT_EQ(core::Random::range(3, 3), 3);
    EXPECT_EQ(core::Random::range(3, 4), 3);
    for (int i = 0; i < 1000; ++i) {
        // Float arguments select the real overload. The loop checks the limits only; it does not
        // demand that either end is ever drawn.
        const float f = core::Random::range(2.f, 2.5f);
        EXPECT_GE(f, 2.f);
        EXPECT_LE(f, 2.5f);
    }
    EXPECT_EQ(core::Random::range(2.f, 2.f), 2.f);
}

TEST(RandomTest, SameSeedSameDraws) {
    core::Random::seed(7);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) first.push_back(core::Random::range(0, 1000));
    // Seeding again restarts the sequence, so the second run must repeat the first draw by draw.
    core::Random::seed(7);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(core::Random::range(0, 1000), first[static_cast<std::size_t>(i)]);
}

class TransformTest : public EngineFixture {};

TEST_F(TransformTest, WorldPoseFollowsTheParentChain) {
    core::GameObject* parent = scene().createObject("parent");
    core::GameObject* child = scene().createObject("child", &parent->transform());
    child->transform().setLocalPosition({0.f, 0.f, 2.f});
    parent->transform().setPosition({10.f, 0.f, 0.f});
    parent->transform().setEulerAngles({0.f, 90.f, 0.f});  // facing +x
    // The yaw of 90 degrees turns the child's local offset (0, 0, 2) into (2, 0, 0), and the
    // parent's position adds 10, giving x = 12 and z = 0.
    const core::Vec3 p = child->transform().position();
    EXPECT_NEAR(p.x, 12.f, 1e-4f);
    EXPECT_NEAR(p.z, 0.f, 1e-4f);
    EXPECT_NEAR(child->transform().forward().x, 1.f, 1e-4f);

    child->transform().setParent(nullptr);  // keeps its world pose
    EXPECT_NEAR(child->transform().position().x, 12.f, 1e-4f);
    EXPECT_NEAR(child->transform().forward().x, 1.f, 1e-4f);
}

TEST_F(TransformTest, EulerAnglesRoundTripAndLookAtFacesTheTarget) {
    core::GameObject* o = scene().createObject("o");
    const core::Vec3 cases[] = {{0.f, 0.f, 0.f}, {10.f, 20.f, 30.f}, {350.f, 90.f, 0.f}, {45.f, 270.f, 15.f}};
    for (const auto& e : cases) {
        o->transform().setEulerAngles(e);
        // Compares rotations and not angles, since one rotation can be written as different Euler
        // triples, for example 350 or -10 degrees.
        const core::Quat back = core::quatFromEulerDegrees(o->transform().eulerAngles());
        // A quaternion and its negative are the same rotation, so the dot product of two equal
        // unit rotations may be 1 or -1; abs accepts both.
        EXPECT_NEAR(std::abs(glm::dot(back, o->transform().rotation())), 1.f, 1e-4f);
    }
    o->transform().setPosition({0.f, 0.f, 0.f});
    // The target is 5 units away (3-4-5 triangle), so the unit direction is (3/5, 4/5, 0).
    o->transform().lookAt({3.f, 4.f, 0.f});
    const core::Vec3 f = o->transform().forward();
    EXPECT_NEAR(f.x, 0.6f, 1e-4f);
    EXPECT_NEAR(f.y, 0.8f, 1e-4f);
}

// World values are cached; each change above must reach every cached value below it.
TEST_F(TransformTest, CachedWorldValuesFollowAChangeAnywhereUpTheChain) {
    core::GameObject* top = scene().createObject("top");
    core::GameObject* middle = scene().createObject("middle", &top->transform());
    core::GameObject* leaf = scene().createObject("leaf", &middle->transform());
    middle->transform().setLocalScale({2.f, 2.f, 2.f});
    leaf->transform().setLocalPosition({0.f, 0.f, 1.f});
    // Read first, so what follows has caches to invalidate.
    EXPECT_NEAR(leaf->transform().lossyScale().x, 2.f, 1e-5f);
    // The local offset of 1 is doubled by the middle object's scale.
    EXPECT_NEAR(leaf->transform().position().z, 2.f, 1e-5f);

    top->transform().setEulerAngles({0.f, 90.f, 0.f});
    EXPECT_NEAR(leaf->transform().forward().x, 1.f, 1e-4f);
    EXPECT_NEAR(leaf->transform().position().x, 2.f, 1e-4f);
    top->transform().setLocalScale({3.f, 3.f, 3.f});
    // Scales multiply down the chain: 3 * 2 * 1 = 6. The offset of 1 is stretched by the same
    // factor, so x becomes 6 as well.
    EXPECT_NEAR(leaf->transform().lossyScale().y, 6.f, 1e-4f);
    EXPECT_NEAR(leaf->transform().position().x, 6.f, 1e-4f);

    // A new parent brings its own pose; the world pose is kept, the scale follows the new chain.
    core::GameObject* other = scene().createObject("other");
    other->transform().setEulerAngles({0.f, -90.f, 0.f});
    leaf->transform().setParent(&other->transform());
    EXPECT_NEAR(leaf->transform().forward().x, 1.f, 1e-4f);
    // The scale of 6 is not carried over: other and leaf both have a local scale of 1.
    EXPECT_NEAR(leaf->transform().lossyScale().y, 1.f, 1e-4f);
    other->transform().setEulerAngles({0.f, 0.f, 0.f});
    // Keeping the world yaw of 90 under a parent at -90 made the local yaw 180. With the parent
    // back at 0 that 180 is all that remains, so the leaf faces -z.
    EXPECT_NEAR(leaf->transform().forward().z, -1.f, 1e-4f);
}

TEST_F(TransformTest, WorldVersionChangesWhenAnAncestorMoves) {
    core::GameObject* parent = scene().createObject("parent");
    core::GameObject* child = scene().createObject("child", &parent->transform());
    const auto before = child->transform().worldVersion();
    parent->transform().setPosition({1.f, 0.f, 0.f});
    // Only a difference is checked, not a particular number or direction of change. The child
    // itself was not touched; its version has to reflect the parent's move.
    EXPECT_NE(child->transform().worldVersion(), before);
}

TEST_F(TransformTest, FindWalksPathsOfChildNames) {
    core::GameObject* root = scene().createObject("root");
    core::GameObject* arm = scene().createObject("Arm", &root->transform());
    core::GameObject* muzzle = scene().createObject("Muzzle", &arm->transform());
    EXPECT_EQ(root->transform().find("Arm/Muzzle"), &muzzle->transform());
    // Each path step looks at direct children only, so a grandchild is not found by its bare name.
    EXPECT_EQ(root->transform().find("Muzzle"), nullptr);
    EXPECT_EQ(root->transform().find("Arm/Nope"), nullptr);
}

}  // namespace
}  // namespace coretest
