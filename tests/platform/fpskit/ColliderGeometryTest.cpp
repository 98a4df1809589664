// The kit measures collider shapes itself (walker depenetration, blast distances); it must see
// the same shapes the physics library builds: centre offset, scale and rotation included.
#include "KitWorld.h"
#include "platform/fpskit/ColliderGeometry.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"

namespace fpskit_test {
namespace {

using ColliderGeometryTest = KitWorld;

TEST_F(ColliderGeometryTest, ClosestPointsLieWhereThePhysicsRaysHitTheShape) {
    enum class Shape { Box, Sphere, Capsule };
    struct Case {
        const char* what;
        Shape shape;
        core::Vec3 scale, eulerDegrees, center;
    };
    const Case cases[] = {
        {"box", Shape::Box, {1.f, 1.f, 1.f}, {0.f, 0.f, 0.f}, {0.f, 0.f, 0.f}},
        {"scaled turned box", Shape::Box, {2.f, 0.5f, 1.5f}, {0.f, 35.f, 10.f}, {0.2f, 0.4f, 0.f}},
        {"scaled sphere", Shape::Sphere, {1.5f, 1.f, 2.f}, {0.f, 0.f, 0.f}, {0.f, 0.3f, 0.f}},
        {"capsule", Shape::Capsule, {1.f, 1.f, 1.f}, {0.f, 0.f, 0.f}, {0.f, 0.9f, 0.f}},
        {"lying scaled capsule", Shape::Capsule, {1.2f, 2.f, 1.f}, {90.f, 20.f, 0.f}, {0.f, 0.5f, 0.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        core::GameObject* object = scene().createObject(c.what);
        object->transform().setPosition({0.f, 20.f, 0.f});
        object->transform().setEulerAngles(c.eulerDegrees);
        object->transform().setLocalScale(c.scale);
        physics::Collider* collider = nullptr;
        switch (c.shape) {
            case Shape::Box:
                collider = object->addComponent<physics::BoxCollider>();
                static_cast<physics::BoxCollider*>(collider)->setSize({1.f, 2.f, 0.6f});
                break;
            case Shape::Sphere:
                collider = object->addComponent<physics::SphereCollider>();
                static_cast<physics::SphereCollider*>(collider)->setRadius(0.4f);
                break;
            case Shape::Capsule: {
                auto* capsule = object->addComponent<physics::CapsuleCollider>();
                capsule->setRadius(0.3f);
                capsule->setHeight(1.8f);
                collider = capsule;
                break;
            }
        }
        collider->setCenter(c.center);
        tick();

        // Rays towards the shape's centre along its own axes: there the surface point met first
        // is also the point nearest to the ray's origin.
        const core::Transform& t = object->transform();
        const core::Vec3 middle = t.position() + t.rotation() * (c.center * c.scale);
        const core::Vec3 axes[] = {t.right(), -t.right(), t.forward(), -t.forward()};
        for (const core::Vec3& axis : axes) {
            const core::Vec3 origin = middle + axis * 6.f;
            const auto hit = physics::PhysicsWorld::instance().raycast(origin, -axis, 12.f);
            ASSERT_TRUE(hit);
            ASSERT_EQ(hit->collider, collider);
            const core::Vec3 nearest = fpskit::ColliderGeometry::closestPoint(*collider, origin);
            // Bullet's ray against a round convex shape stops up to a few millimetres short; a wrong
            // scale or offset would be off by centimetres.
            EXPECT_NEAR(glm::distance(nearest, hit->point), 0.f, 0.01f);
            // A capsule standing at that point just touches: no push; a little closer, pushed out.
            const core::Vec3 up = t.up() * 0.01f;
            const float r = 0.2f;
            const core::Vec3 touching = nearest + axis * (r + 1e-3f);
            EXPECT_LT(glm::length(fpskit::ColliderGeometry::capsulePush(*collider, touching - up, touching + up, r)),
                      1e-4f);
            const core::Vec3 inside = nearest + axis * (r - 0.05f);
            const core::Vec3 push = fpskit::ColliderGeometry::capsulePush(*collider, inside - up, inside + up, r);
            EXPECT_NEAR(glm::length(push), 0.05f, 2e-3f);
            EXPECT_GT(glm::dot(push, axis), 0.f) << "pushed back out the way it came";
        }
        object->setActive(false);
    }
}

}  // namespace
}  // namespace fpskit_test
