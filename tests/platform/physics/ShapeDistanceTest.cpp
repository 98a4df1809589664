// The gap between a trigger's shape and another's, in closed form for spheres and by GJK for the
// rest, against distances worked out by hand.
#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <functional>
#include <memory>

#include "platform/physics/ShapeDistance.h"

namespace physicstest {
namespace {

struct Placed {
    // A factory rather than a shape: gtest copies the cases, which a unique_ptr member would
    // forbid, and each test gets its own shape.
    std::function<std::unique_ptr<btCollisionShape>()> shape;
    btVector3 at;
    // Turn about the vertical y axis.
    float yawDegrees = 0.f;
};

struct GapCase {
    const char* label;
    Placed a, b;
    // Negative when the shapes overlap, by the depth of the overlap.
    float expected;
};

void PrintTo(const GapCase& c, std::ostream* os) {
    *os << c.label;
}

std::function<std::unique_ptr<btCollisionShape>()> sphere(float r) {
    return [r] { return std::make_unique<btSphereShape>(r); };
}
// Takes half extents, as Bullet does, so box(1, 1, 1) is 2 m on each side.
std::function<std::unique_ptr<btCollisionShape>()> box(float hx, float hy, float hz) {
    return [=] { return std::make_unique<btBoxShape>(btVector3(hx, hy, hz)); };
}
// Radius 0.5, its caps' centres 2 m apart.
std::function<std::unique_ptr<btCollisionShape>()> capsuleY() {
    return [] { return std::make_unique<btCapsuleShape>(0.5f, 2.f); };
}
// The same capsule lying along x: its ends are 1 + 0.5 = 1.5 m from the centre.
std::function<std::unique_ptr<btCollisionShape>()> capsuleX() {
    return [] { return std::make_unique<btCapsuleShapeX>(0.5f, 2.f); };
}

class ShapeDistanceTest : public ::testing::TestWithParam<GapCase> {};

TEST_P(ShapeDistanceTest, GapMatchesTheGeometry) {
    const GapCase& c = GetParam();
    // The collision object keeps only a raw pointer to its shape, so the caller must hold the
    // returned unique_ptr until the measuring is done.
    auto place = [](const Placed& p, btCollisionObject& object) {
        std::unique_ptr<btCollisionShape> shape = p.shape();
        object.setCollisionShape(shape.get());
        btQuaternion turn(btVector3(0.f, 1.f, 0.f), p.yawDegrees * SIMD_RADS_PER_DEG);
        object.setWorldTransform(btTransform(turn, p.at));
        return shape;
    };
    btCollisionObject a, b;
    const auto shapeA = place(c.a, a);
    const auto shapeB = place(c.b, b);
    EXPECT_NEAR(physics::ShapeDistance::between(a, b), c.expected, 2e-3f);
    // Swapping the arguments must not change the gap, whichever shape is the sphere.
    EXPECT_NEAR(physics::ShapeDistance::between(b, a), c.expected, 2e-3f) << "either order";
}

const btVector3 kOrigin(0.f, 0.f, 0.f);
// Distance from the centre of a 2 m box to its upright edge, which a 45 degree turn points at the
// sphere: 3 - 1.414 - 1 = 0.586.
const float kRoot2 = std::sqrt(2.f);
// Distance from the same box's centre to a corner. With the box at (3, 3, 3) its centre is 3 x
// kRoot3 away, so the corner is at 2 x kRoot3 and the gap is that less the radius, about 2.46.
const float kRoot3 = std::sqrt(3.f);

// Most gaps are the distance between centres less each shape's reach along that line. For the
// lying capsule that is 3 - 1 - 1.5 = 0.5, for the upright one beside the sphere 3 - 1 - 0.5 =
// 1.5. In the ground case the top is at y = 0.5, so the sphere must rise 0.5 to bring its centre
// to the surface and 1 more to clear it, hence -1.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShapeDistanceTest,
    ::testing::Values(
        GapCase{"SpheresApart", {sphere(1.f), kOrigin}, {sphere(0.5f), {3.f, 0.f, 0.f}}, 1.5f},
        GapCase{"SpheresOverlapping", {sphere(1.f), kOrigin}, {sphere(0.5f), {1.f, 0.f, 0.f}}, -0.5f},
        GapCase{"SphereBeforeABoxFace", {sphere(1.f), kOrigin}, {box(1.f, 1.f, 1.f), {3.f, 0.f, 0.f}}, 1.f},
        GapCase{"SphereBeforeATurnedBoxEdge",
                {sphere(1.f), kOrigin},
                {box(1.f, 1.f, 1.f), {3.f, 0.f, 0.f}, 45.f},
                3.f - kRoot2 - 1.f},
        GapCase{"SphereBeforeABoxCorner",
                {sphere(1.f), kOrigin},
                {box(1.f, 1.f, 1.f), {3.f, 3.f, 3.f}},
                2.f * kRoot3 - 1.f},
        // Sunk into the ground with its centre 0.5 m under the top: the shallower way out counts.
        GapCase{"SphereCentreInsideTheGround", {sphere(1.f), kOrigin}, {box(5.f, 1.f, 5.f), {0.f, -0.5f, 0.f}}, -1.5f},
        GapCase{"SphereBesideAnUprightCapsule", {sphere(1.f), kOrigin}, {capsuleY(), {3.f, 0.f, 0.f}}, 1.5f},
        GapCase{"SphereBelowAnUprightCapsule", {sphere(1.f), kOrigin}, {capsuleY(), {0.f, 4.f, 0.f}}, 1.5f},
        GapCase{"SphereOffTheEndOfALyingCapsule", {sphere(1.f), kOrigin}, {capsuleX(), {3.f, 0.f, 0.f}}, 0.5f},
        GapCase{"SphereTouchingACapsule", {sphere(1.f), kOrigin}, {capsuleY(), {1.25f, 0.f, 0.f}}, -0.25f},
        GapCase{"BoxesFaceToFace", {box(1.f, 1.f, 1.f), kOrigin}, {box(1.f, 1.f, 1.f), {3.f, 0.f, 0.f}}, 1.f},
        GapCase{"CapsuleBeforeABox", {capsuleY(), kOrigin}, {box(1.f, 1.f, 1.f), {3.f, 0.f, 0.f}}, 1.5f}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace physicstest
