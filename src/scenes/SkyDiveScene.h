#pragma once
// The sky-dive scene: a helicopter over open ground, the agent hanging from it at the drop point,
// the landing pad and its cover point, the follow camera, and the dive's controls and panels from
// content/ui/skydive.json. A parachute landing hands over to "GamePlay", the mission scene the
// dive leads into; "GamePlay" is not "Gameplay", the menu's mission scene, and both are built here.
#include <string>

#include "platform/core/Math.h"
#include "platform/core/Scene.h"

namespace scenes {

class SkyDiveScene {
public:
    static constexpr const char* kName = "SkyDive";
    static constexpr const char* kAfterLanding = "GamePlay";
    static constexpr int kGroundLayer = 0;
    static constexpr int kPadLayer = 11;
    static constexpr int kLadderLayer = 12;
    static constexpr int kDiverLayer = 13;
    static constexpr float kDropHeight = 60.f;
    static constexpr core::Vec3 kPickUpStart{1.6f, 0.f, -42.f};
    static constexpr const char* kDiverAnimator = "skydiver.json";

    // The dive's navmesh baked ahead, named after the ground it covers (in content/navmesh).
    static std::string bakedNavMeshName();

    static void build(core::Scene& scene);
    // The mission after the landing: the chosen mission, entered by its own scene name.
    static void buildAfterLanding(core::Scene& scene);
    // Fills a mission scene whose agent arrives by air with only the loading of the dive.
    static void handOver(core::Scene& scene);
};

}  // namespace scenes
