#pragma once
// A fresh engine per test with levels built from real colliders, and checks of where agents and
// paths went. The standard level: a 30 x 20 m ground (top at y = 0) fenced by walls, a 4 x 2 x 4 m
// block in the middle, a closed room (walls and roof) and a 6 m tower without stairs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavMeshSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"

namespace navtest {

using core::Vec3;

inline const Vec3 kBlockCenter{0.f, 1.f, 0.f};
inline const Vec3 kBlockSize{4.f, 2.f, 4.f};
inline const Vec3 kRoomCenter{10.f, 0.f, 5.f};  // interior 4 x 4 m, walls 3 m high, roofed
inline const Vec3 kTowerCenter{-10.f, 3.f, 5.f};
inline const Vec3 kTowerSize{4.f, 6.f, 4.f};

// An axis-aligned footprint on the ground, for "never went through it" checks.
struct Footprint {
    float minX, maxX, minZ, maxZ;
    Footprint grown(float by) const { return {minX - by, maxX + by, minZ - by, maxZ + by}; }
    bool contains(const Vec3& p) const { return p.x > minX && p.x < maxX && p.z > minZ && p.z < maxZ; }
};

inline Footprint footprintOf(const Vec3& center, const Vec3& size) {
    return {center.x - size.x * 0.5f, center.x + size.x * 0.5f, center.z - size.z * 0.5f, center.z + size.z * 0.5f};
}

inline float flatDistance(const Vec3& a, const Vec3& b) {
    return glm::distance(core::Vec2(a.x, a.z), core::Vec2(b.x, b.z));
}

// True when some point of the polyline, sampled every 5 cm, lies inside the footprint.
inline bool polylineEnters(const std::vector<Vec3>& points, const Footprint& area) {
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (area.contains(points[i])) return true;
        if (i == 0) continue;
        const float length = glm::distance(points[i - 1], points[i]);
        const int steps = static_cast<int>(length / 0.05f) + 1;
        for (int s = 1; s < steps; ++s)
            if (area.contains(glm::mix(points[i - 1], points[i], static_cast<float>(s) / steps))) return true;
    }
    return false;
}

class NavFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.f / 60.f;
    static constexpr float kRadius = nav::BakeSettings{}.agentRadius;

    core::Engine engine;
    core::GameObject* level = nullptr;
    std::vector<Footprint> walls;  // every solid of the level except the ground

    core::Scene& scene() { return engine.activeScene(); }
    nav::NavMeshSystem& nav() { return nav::NavMeshSystem::instance(); }
    nav::NavMesh& mesh() { return *nav().meshOf(*level); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.tick(kFrame);
    }

    core::GameObject* levelRoot(const char* name = "Level") {
        level = scene().createObject(name);
        return level;
    }
    core::GameObject* box(const char* name, const Vec3& center, const Vec3& size, bool obstacle = true) {
        core::GameObject* o = scene().createObject(name, &level->transform());
        o->transform().setPosition(center);
        o->addComponent<physics::BoxCollider>()->setSize(size);
        if (obstacle) walls.push_back(footprintOf(center, size));
        return o;
    }
    void ground(const Vec3& size) { box("Ground", {0.f, -0.5f, 0.f}, {size.x, 1.f, size.z}, false); }

    void buildStandardLevel() {
        levelRoot();
        ground({30.f, 1.f, 20.f});
        box("North", {0.f, 1.5f, 10.f}, {30.f, 3.f, 0.5f});
        box("South", {0.f, 1.5f, -10.f}, {30.f, 3.f, 0.5f});
        box("East", {15.f, 1.5f, 0.f}, {0.5f, 3.f, 20.f});
        box("West", {-15.f, 1.5f, 0.f}, {0.5f, 3.f, 20.f});
        box("Block", kBlockCenter, kBlockSize);
        const Vec3 r = kRoomCenter;
        box("RoomN", r + Vec3(0.f, 1.5f, 2.15f), {4.6f, 3.f, 0.3f});
        box("RoomS", r + Vec3(0.f, 1.5f, -2.15f), {4.6f, 3.f, 0.3f});
        box("RoomE", r + Vec3(2.15f, 1.5f, 0.f), {0.3f, 3.f, 4.f});
        box("RoomW", r + Vec3(-2.15f, 1.5f, 0.f), {0.3f, 3.f, 4.f});
        box("RoomRoof", r + Vec3(0.f, 3.1f, 0.f), {4.6f, 0.2f, 4.6f});
        box("Tower", kTowerCenter, kTowerSize);
    }

    // The room seen from outside: walls and inside together.
    static Footprint roomFootprint() { return footprintOf(kRoomCenter, {4.6f, 1.f, 4.6f}); }

    nav::NavAgent* agentAt(const Vec3& position, const char* name = "Soldier") {
        core::GameObject* o = scene().createObject(name);
        o->transform().setPosition(position);
        return o->addComponent<nav::NavAgent>();
    }

    bool insideAnyWall(const Vec3& p, float margin) const {
        for (const Footprint& w : walls)
            if (w.grown(margin).contains(p)) return true;
        return false;
    }

    // Ticks until the agent has arrived (halted within its stopping distance) or `seconds` pass;
    // records where it went.
    std::vector<Vec3> walk(nav::NavAgent& agent, float seconds) {
        std::vector<Vec3> trail{agent.transform().position()};
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            frames(1);
            trail.push_back(agent.transform().position());
            if (agent.remainingDistance() <= agent.stoppingDistance + nav::NavAgent::kArrivalTolerance &&
                glm::length(agent.velocity()) < 0.05f)
                break;
        }
        return trail;
    }
};

}  // namespace navtest
