#pragma once
// The bomb pieces of the mission scene: the first-person planter (the hands that type the code and
// throw the bomb, under the player's eye), a level's bomb sites (trigger, hurdle and hidden bomb),
// the level's own bomb of the bomb-button missions, the bombs lying in a level, the zone where a
// picked-up bomb is planted, fire, and the blast effect every bomb leaves.
//
//   auto* planter = BombPrefabs::buildPlanter(scene, eye, weaponsObject, report);
//   BombPrefabs::buildSites(scene, levelRoot, mission);        // from the mission's records
#include "content/MissionDefinition.h"
#include "platform/core/BindingReport.h"
#include "platform/core/Scene.h"

namespace mechanics {
class PlantBomb;
class PlantedBombBehaviour;
}  // namespace mechanics

namespace scenes {

class BombPrefabs {
public:
    static constexpr const char* kBlastEffect = "BombBlast";
    static constexpr const char* kHandsAnimator = "bomb_hands.json";

    // Registers the blast effect prefab (once per process).
    static void registerPrefabs();

    // The planter and its first-person pieces under `eye`; `view` is the first-person weapon view
    // the hands stand in for while they are shown. Missing pieces go into `report`.
    static mechanics::PlantBomb* buildPlanter(core::Scene& scene, core::Transform& eye, core::GameObject* view,
                                              core::BindingReport& report);

    // A bomb, hidden until planted, with its beeps and blast settings.
    static mechanics::PlantedBombBehaviour* buildBomb(core::Scene& scene, core::Transform& parent,
                                                      const std::string& name, const glm::vec3& at,
                                                      const content::PlantedBombSettings& settings);

    // The level's sites, pick-ups, plant zone and fire, under `level`.
    static void buildLevelBombs(core::Scene& scene, core::Transform& level, const content::MissionDefinition& mission);
};

}  // namespace scenes
