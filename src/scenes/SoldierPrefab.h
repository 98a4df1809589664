#pragma once
// An enemy soldier as placed by a mission file: the soldier controller on the root, head, body and
// legs hit zones (colliders tagged "Head", "Body", "Legs", each with a BodyPartDamage), a muzzle
// point and a primitive body for the renderer.
#include "content/MissionDefinition.h"
#include "platform/core/Scene.h"

namespace scenes {

class SoldierPrefab {
public:
    static constexpr int kLayer = 8;
    static core::GameObject* build(core::Scene& scene, const content::EnemyPlacement& placement,
                                   core::Transform* parent);
};

}  // namespace scenes
