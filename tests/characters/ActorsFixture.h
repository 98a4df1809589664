#pragma once
// A level's civilians, hostages, vehicles and dogs in the real mission scene: mission 1 rewritten
// to a flat yard with the player at (0, 0, -20) looking north, holding what a test places (as a
// mission file writes it) and one soldier walled in far off unless the test places its own.
#include <string>

#include "mission/MissionFixture.h"
#include "platform/core/Random.h"

namespace actortest {

class ActorsFixture : public missiontest::MissionFixture {
protected:
    void SetUp() override {
        MissionFixture::SetUp();
        core::Random::seed(11);
    }

    // `actors` is merged into the yard mission: "civilians", "hostageRoom", "vehicles", "enemies", ...
    void placeActors(const nlohmann::json& actors) {
        // A level needs a main task: one soldier walled in far off, out of the test's way.
        const nlohmann::json guard = {{"name", "WalledGuard"}, {"TypeOfEnemies", "Soldier"}, {"position", {50, 0, 50}}};
        nlohmann::json patch = {
            {"geometry",
             {{{"name", "Ground"}, {"center", {0, -0.5, 0}}, {"size", {120, 1, 120}}, {"material", "sand"}},
              {{"name", "GuardBunker"}, {"center", {50, 2, 46}}, {"size", {8, 4, 1}}, {"material", "concrete"}}}},
            {"playerStartingPosition", {0, 0, -20}},
            {"startRotationAngles", {0, 0, 0}},
            {"levelConditions",
             {{"isKillEnemies", true}, {"totalEnemies", actors.contains("enemies") ? actors["enemies"].size() : 1}}},
            {"enemies", {guard}}};
        patch.merge_patch(actors);
        patchMission(1, patch);
    }

    core::GameObject& object(const std::string& name) {
        core::GameObject* found = engine.activeScene().findIncludingInactive(name);
        if (!found) throw std::runtime_error("no object named " + name);
        return *found;
    }
    bool exists(const std::string& name) { return engine.activeScene().findIncludingInactive(name) != nullptr; }
    template <class T>
    T& component(const std::string& name) {
        T* found = object(name).getComponent<T>();
        if (!found) throw std::runtime_error(name + " lacks the component");
        return *found;
    }
};

}  // namespace actortest
