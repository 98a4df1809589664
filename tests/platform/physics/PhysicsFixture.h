/*
 * Tests build a scene through object(), box() and ball(), advance it with frames() or runFor(),
 * then check transforms, query results or the shared log. Probes hold that log by reference, so
 * entries from several objects land in one list in the order of the calls. A frame here is 1/60 s,
 * shorter than the 0.02 s physics step that the force tests count on, so a single frame need not
 * contain a step.
 */
#pragma once
// A fresh engine per test, helpers that place colliders, and a behaviour that logs physics call-backs.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"

namespace physicstest {

using core::Vec3;
using Log = std::vector<std::string>;

// Logs "<label>.enter:<other>", "<label>.exit:<other>" and "<label>.hit:<other>" (label defaults to
// the object's name) and keeps the collisions it was sent.
class Probe : public core::Behaviour {
public:
    explicit Probe(Log& log, std::string label = {}) : log_(log), label_(std::move(label)) {}
    void onTriggerEnter(physics::Collider& other) override { note("enter", other); }
    void onTriggerExit(physics::Collider& other) override { note("exit", other); }
    void onCollisionEnter(const physics::Collision& c) override {
        note("hit", *c.collider);
        collisions.push_back(c);
    }

    std::vector<physics::Collision> collisions;

private:
    void note(const char* what, const physics::Collider& other) {
        // The name is read at each call, so an object renamed after its probe was added logs under
        // the new name.
        log_.push_back((label_.empty() ? gameObject().name : label_) + "." + what + ":" + other.gameObject().name);
    }
    Log& log_;
    std::string label_;
};

class PhysicsFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.f / 60.f;
    Log log;  // before the engine: its teardown may still log
    core::Engine engine;

    core::Scene& scene() { return engine.activeScene(); }
    physics::PhysicsWorld& world() { return physics::PhysicsWorld::instance(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.tick(kFrame);
    }
    // Adding 0.5 rounds to the nearest whole frame: 0.5 s gives 30 frames even if the division
    // lands just under 30.
    void runFor(float seconds) { frames(static_cast<int>(seconds / kFrame + 0.5f)); }

    core::GameObject* object(std::string name, const Vec3& position, core::Transform* parent = nullptr) {
        core::GameObject* o = scene().createObject(std::move(name), parent);
        o->transform().setPosition(position);
        return o;
    }
    core::GameObject* box(std::string name, const Vec3& position, const Vec3& size = Vec3(1.f)) {
        core::GameObject* o = object(std::move(name), position);
        o->addComponent<physics::BoxCollider>()->setSize(size);
        return o;
    }
    core::GameObject* ball(std::string name, const Vec3& position, float radius) {
        core::GameObject* o = object(std::move(name), position);
        o->addComponent<physics::SphereCollider>()->setRadius(radius);
        return o;
    }
    // With position 0, rfind can match only at the start, so this is a prefix test: "Zone" keeps
    // both "Zone.a.enter:Mover" and "Zone.b.enter:Mover", in log order.
    Log only(const std::string& prefix) const {
        Log out;
        for (const auto& e : log)
            if (e.rfind(prefix, 0) == 0) out.push_back(e);
        return out;
    }
};

// Turns a miss into a comparable string, so one EXPECT_EQ checks both that a ray hit and what it
// hit.
inline std::string nameOf(const std::optional<physics::RaycastHit>& hit) {
    return hit ? hit->gameObject().name : std::string("(none)");
}

}  // namespace physicstest
