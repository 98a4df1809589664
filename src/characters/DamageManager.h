#pragma once
// Something that hurts the player on contact (a spike, a falling beam): each collision with the
// player's body deals `damage` through the kit player.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace fpskit {
class Player;
}

namespace characters {

class DamageManager : public core::Behaviour {
public:
    float damage = 5.f;
    core::Ref<fpskit::Player> fPSplayer;

    void start() override;
    void onCollisionEnter(const physics::Collision& collision) override;
};

}  // namespace characters
