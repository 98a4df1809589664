#pragma once
// A bomb lying in the level of a bomb-button mission: the player picks it up by walking into it,
// which shows the level's plant button (not yet pressable) and takes the bomb away. It sits on a
// child of the level object, whose LevelController it tells.
//
// The player's body is not simulated, so in our levels the bomb's collider is a trigger and the
// player walking in arrives as a trigger contact; a collision (a simulated body) counts the same.
#include "platform/core/Behaviour.h"

namespace mechanics {

class BombCollisionController : public core::Behaviour {
public:
    void onCollisionEnter(const physics::Collision& collision) override;
    void onTriggerEnter(physics::Collider& other) override;

    bool usesFrameCallbacks() const override { return false; }

private:
    void touched(physics::Collider& other);
};

}  // namespace mechanics
