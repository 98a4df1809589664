#pragma once
// The sphere in which an EnemyController soldier sees the player: once the mission has started and
// the player is inside, the soldier is shown him, once. A soldier with an
// EnemyTakePositionController aims at him and walks to its firing position first; any other is
// handed him through sawPlayerInRange.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace characters {

class EnemyController;

class GunmanSight : public core::Behaviour {
public:
    core::Ref<EnemyController> owner;
    bool hasSeen = false;

    void update() override;
    void onTriggerEnter(physics::Collider& other) override;
    void onTriggerExit(physics::Collider& other) override;

private:
    void show(core::Transform& player);
    core::Ref<core::Transform> inside_;
};

}  // namespace characters
