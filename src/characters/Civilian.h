#pragma once
// A civilian who flees along a fixed route from the start. A blast swaps it for its ragdoll in the
// same pose (Die), pushed away from the player; without a ragdoll it just vanishes.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"
#include "platform/physics/QueryFilter.h"

namespace anim {
class Animator;
}
namespace nav {
class NavAgent;
}

namespace characters {

class Civilian : public core::Behaviour {
public:
    std::vector<core::Ref<core::Transform>> runningPoints;
    int currentRunningPoints = 0;
    core::Prefab deadTemplate;
    core::Ref<core::GameObject> deadRagdoll;
    core::Ref<core::GameObject> player;
    bool explosionCheck = false;
    physics::LayerMask raymask = 0;
    core::Ref<anim::Animator> animator;
    core::Ref<nav::NavAgent> navMeshAgent;

    void start() override;
    void fixedUpdate() override;

    void Run();
    void Die();
    // Gives `ragdoll` the pose of `source`: position, rotation and active flag, then the same for
    // every child of the ragdoll part whose name a child of the source part has.
    static void CopyTransformsRecurse(const core::Transform& source, core::Transform& ragdoll);

private:
    void push(core::GameObject& ragdoll) const;
};

}  // namespace characters
