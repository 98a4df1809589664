#pragma once
// A trigger volume of fire: the player inside sees the flame warning and loses 0.2 health on
// every physics tick spent there.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace fpskit {
class Player;
}

namespace characters {

class Flames : public core::Behaviour {
public:
    static constexpr float kDamagePerTick = 0.2f;

    void onTriggerEnter(physics::Collider& other) override;
    void onTriggerExit(physics::Collider& other) override;
    void fixedUpdate() override;

private:
    core::Ref<fpskit::Player> burning_;  // the kit player of the body inside, if any
};

}  // namespace characters
