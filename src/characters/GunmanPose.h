#pragma once
// Poses an EnemyController soldier's figure from his animator state: rifle low while he idles
// unaware, at the shoulder while he aims, side-steps and fires (with a kick on each shot), bent
// forward running, bowed with the rifle down while dazzled, toppling over in his deaths. A soldier
// with a ragdoll is left to the physics once his animator is switched off.
#include "characters/FigureRig.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace anim {
class Animator;
}

namespace characters {

class GunmanPose : public core::Behaviour {
public:
    static constexpr float kHipHeight = 0.9f;

    void start() override;
    void lateUpdate() override;

private:
    core::Ref<anim::Animator> animator_;
    FigureRig rig_;
    FigureRig::Angles eased_{};
    float phase_ = 0.f;
};

}  // namespace characters
