#pragma once
// The detection sphere of a soldier (a trigger sphere on a child of it): the player walking in
// alerts that soldier, once. The sphere only comes on 2 s after the level starts, so a player
// placed inside it at the start is not seen at once.
#include "platform/core/Behaviour.h"

namespace characters {

class EnemyTrigger : public core::Behaviour {
public:
    static constexpr float kArmDelay = 2.f;

    bool isEnemyTrigger = false;  // it has fired

    void start() override;
    void onTriggerEnter(physics::Collider& other) override;
};

}  // namespace characters
