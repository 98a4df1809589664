#pragma once
// Poses a ship enemy's figure from its animator: the float "State_ID" blends between its pose
// numbers (idle, 2 walking or running, 3 firing upright, 4 firing crouched) and the states
// "Hit_1".."Hit_3" flinch it back or to either side. Once the animator is switched off (the
// ragdoll falls) the physics owns the parts.
#include "characters/FigureRig.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace anim {
class Animator;
}

namespace characters {

class ShipEnemyPose : public core::Behaviour {
public:
    static constexpr float kHipHeight = 0.9f;

    void start() override;
    void lateUpdate() override;

private:
    core::Ref<anim::Animator> animator_;
    FigureRig rig_;
    float phase_ = 0.f;
};

}  // namespace characters
