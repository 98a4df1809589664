#pragma once
// A swimming enemy killed by a metal object in the water: the object that touches it blows up,
// the swimmer dies and floats, and 4 s later the mission is lost (the game controller's one
// game-over path, so it ends once).
#include "platform/core/Behaviour.h"
#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"

namespace anim {
class Animator;
}

namespace characters {

class SwimmerDamage : public core::Behaviour {
public:
    static constexpr float kFloatAfter = 0.01f;
    static constexpr float kGameOverAfterFloat = 4.f;

    core::Prefab explosionObj;
    core::Ref<core::GameObject> waterEffect;
    core::Ref<anim::Animator> anim;

    void start() override;
    bool usesFrameCallbacks() const override { return false; }
    void onTriggerEnter(physics::Collider& other) override;

    void DiePlayer();
    void EnableWaterEffect();
    bool isDead() const { return dead_; }

private:
    core::Sequence floatAway();
    bool dead_ = false;
};

}  // namespace characters
