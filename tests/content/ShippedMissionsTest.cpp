// Every shipped mission must load, and its level must be playable as laid out: the player and
// the soldiers stand on something and not inside a wall, patrols don't walk through crates, the
// soldiers out at the start can be seen from the start point, and each bomb has its spot.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "ContentPaths.h"
#include "content/MissionLoader.h"

namespace {

using content::Box;
using content::MissionDefinition;

constexpr float kEyeHeight = 1.7f;    // the player's camera above the feet
constexpr float kChestHeight = 1.2f;  // where a scoped shot aims at a standing soldier
constexpr float kKneeHeight = 0.5f;   // a patrol leg blocked at this height walks into something
constexpr float kBodyRadius = 0.3f;   // how far a walking soldier's body reaches to the side
constexpr float kFeetTolerance = 0.05f;

glm::vec3 toLocal(const Box& box, const glm::vec3& p) {
    const glm::quat rotation = glm::angleAxis(glm::radians(box.rotationY), glm::vec3(0.f, 1.f, 0.f));
    return glm::inverse(rotation) * (p - box.center);
}

bool isInside(const Box& box, const glm::vec3& p) {
    const glm::vec3 local = toLocal(box, p);
    const glm::vec3 half = box.size * 0.5f - kFeetTolerance;
    return std::abs(local.x) < half.x && std::abs(local.y) < half.y && std::abs(local.z) < half.z;
}

bool isOnTop(const Box& box, const glm::vec3& feet) {
    const glm::vec3 local = toLocal(box, feet);
    const glm::vec3 half = box.size * 0.5f;
    return std::abs(local.x) <= half.x && std::abs(local.z) <= half.z && std::abs(local.y - half.y) < kFeetTolerance;
}

// Slab test in the box's own frame.
bool blocks(const Box& box, const glm::vec3& from, const glm::vec3& to) {
    const glm::vec3 a = toLocal(box, from);
    const glm::vec3 d = toLocal(box, to) - a;
    const glm::vec3 half = box.size * 0.5f;
    float enter = 0.f;
    float leave = 1.f;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(d[axis]) < 1e-6f) {
            if (std::abs(a[axis]) > half[axis]) return false;
            continue;
        }
        float t1 = (-half[axis] - a[axis]) / d[axis];
        float t2 = (half[axis] - a[axis]) / d[axis];
        if (t1 > t2) std::swap(t1, t2);
        enter = std::max(enter, t1);
        leave = std::min(leave, t2);
        if (enter > leave) return false;
    }
    return true;
}

std::string where(const glm::vec3& p) {
    return "[" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + "]";
}

// Names what is wrong with a spot where someone stands, or "" when it is fine.
std::string standingProblem(const MissionDefinition& m, const glm::vec3& feet) {
    bool supported = false;
    for (const Box& box : m.geometry) {
        if (isInside(box, feet)) return "inside " + box.name;
        supported = supported || isOnTop(box, feet);
    }
    return supported ? "" : "stands on nothing";
}

std::string blocker(const MissionDefinition& m, const glm::vec3& from, const glm::vec3& to, float radius = 0.f) {
    for (Box box : m.geometry) {
        box.size += glm::vec3(2.f * radius, 0.f, 2.f * radius);
        if (blocks(box, from, to)) return box.name;
    }
    return "";
}

std::vector<MissionDefinition> shippedMissions() {
    content::MissionFolderResult result = content::MissionLoader::loadFolder(content_test::shippedMissions());
    for (const schema::ContentError& e : result.errors) ADD_FAILURE() << e.text();
    return result.missions;
}

TEST(ShippedMissions, AllLoadAndRunFromOneWithoutGaps) {
    const std::vector<MissionDefinition> missions = shippedMissions();
    ASSERT_GE(missions.size(), 3u);
    for (std::size_t i = 0; i < missions.size(); ++i) EXPECT_EQ(missions[i].levelIndex(), int(i));
}

TEST(ShippedMissions, EveryoneStandsOnSomethingAndPatrolsWalkFreely) {
    for (const MissionDefinition& m : shippedMissions()) {
        SCOPED_TRACE(m.sourceFile);
        EXPECT_EQ(standingProblem(m, m.playerStartingPosition), "") << "player start";
        std::vector<const content::EnemyPlacement*> soldiers;
        for (const auto& e : m.enemies) soldiers.push_back(&e);
        for (const auto& wave : m.waves) {
            for (const auto& e : wave.enemies) soldiers.push_back(&e);
        }
        for (const content::EnemyPlacement* e : soldiers) {
            EXPECT_EQ(standingProblem(m, e->position), "") << e->name << " at " << where(e->position);
            // From the placement through every point and back to the first, as a patrol loops.
            std::vector<glm::vec3> route{e->position};
            route.insert(route.end(), e->WalkingPoints.begin(), e->WalkingPoints.end());
            if (e->WalkingPoints.size() > 1) route.push_back(e->WalkingPoints.front());
            const glm::vec3 knee(0.f, kKneeHeight, 0.f);
            for (std::size_t i = 1; i < route.size(); ++i) {
                EXPECT_EQ(standingProblem(m, route[i]), "") << e->name << " walking point " << where(route[i]);
                EXPECT_EQ(blocker(m, route[i - 1] + knee, route[i] + knee, kBodyRadius), "")
                    << e->name << " walking from " << where(route[i - 1]) << " to " << where(route[i]);
            }
            // The points a soldier runs to once alerted, takes cover at or fires from.
            const std::pair<const std::vector<glm::vec3>*, const char*> lists[] = {{&e->AlertPoints, "alert point"},
                                                                                   {&e->CoverPoints, "cover point"},
                                                                                   {&e->MoveWhileFire, "firing point"}};
            for (const auto& [points, kind] : lists)
                for (const glm::vec3& p : *points)
                    EXPECT_EQ(standingProblem(m, p), "") << e->name << " " << kind << " " << where(p);
        }
        for (const content::BombSite& site : m.bombSites) {
            EXPECT_EQ(standingProblem(m, site.plantedBombPosition), "") << site.name;
            const Box volume{site.name, site.center, site.size, site.rotationY, "", "", 0};
            EXPECT_TRUE(isInside(volume, site.plantedBombPosition + glm::vec3(0.f, 0.1f, 0.f)))
                << site.name << ": the bomb lies outside its site";
        }
    }
}

TEST(ShippedMissions, SoldiersOutAtTheStartCanBeSeenFromTheStartPoint) {
    for (MissionDefinition m : shippedMissions()) {
        SCOPED_TRACE(m.sourceFile);
        // What a hack opens is out of the way by the time the player can shoot.
        for (const auto* hack :
             {static_cast<const content::HackPlacement*>(m.puzzles.computerHack ? &*m.puzzles.computerHack : nullptr),
              static_cast<const content::HackPlacement*>(m.puzzles.laserHack ? &*m.puzzles.laserHack : nullptr)})
            if (hack)
                std::erase_if(m.geometry, [hack](const Box& b) {
                    return std::find(hack->opens.begin(), hack->opens.end(), b.name) != hack->opens.end();
                });
        std::vector<content::EnemyPlacement> atStart = m.enemies;
        if (!m.waves.empty()) atStart.insert(atStart.end(), m.waves[0].enemies.begin(), m.waves[0].enemies.end());
        ASSERT_FALSE(atStart.empty());
        const glm::vec3 eye = m.playerStartingPosition + glm::vec3(0.f, kEyeHeight, 0.f);
        for (const content::EnemyPlacement& e : atStart) {
            const glm::vec3 chest = e.position + glm::vec3(0.f, kChestHeight, 0.f);
            EXPECT_EQ(blocker(m, eye, chest), "") << e.name << " is hidden from the start point";
        }
    }
}

}  // namespace
