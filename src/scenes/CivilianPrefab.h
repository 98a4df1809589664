#pragma once
// The people of a level the player must not harm, as a mission file places them:
//
//   <name>          walking civilian: CivilianBehavior, NavAgent, Animator (animators/civilian.json),
//                   AudioSource for its cries
//     <name>Legs, <name>Torso, <name>Head  colliders tagged "Civilian", each with a BodyPartDamage
//   <name>          fleeing civilian: Civilian, NavAgent, Animator; parts tagged "NPC" named Legs,
//                   Spine2 and Head, which its "CivilianRagdoll" copies in a blast
//   <name>          background character: AudienceController, Animator (animators/audience.json)
//   <name>Points    beside each walker: the points it walks or runs to
//
// Civilians wear bright shirts over jeans and carry nothing, so through the scope they never pass
// for the olive-clad, rifle-carrying soldiers.
#include <string>

#include "content/CivilianRecords.h"
#include "platform/core/Scene.h"

namespace scenes {

class CivilianPrefab {
public:
    static constexpr int kLayer = 9;
    static constexpr const char* kRagdoll = "CivilianRagdoll";

    // `where` names the placement for error messages: "<file>: /civilians/2".
    static core::GameObject* buildWalker(core::Scene& scene, const content::CivilianPlacement& placement,
                                         core::Transform* parent, const std::string& where = {});
    static core::GameObject* buildFleeing(core::Scene& scene, const content::FleeingCivilianPlacement& placement,
                                          core::Transform* parent);
    static core::GameObject* buildAudience(core::Scene& scene, const content::AudiencePlacement& placement,
                                           core::Transform* parent);
    static void registerPrefabs();
};

}  // namespace scenes
