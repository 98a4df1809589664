#pragma once
// Side-stepping while aiming: the soldier walks between where it started and `maxMoveTo`, turning
// about within 0.2 units of each end, never past it, with the walk bool of its direction set
// ("walkRightWhileAiming" / "walkLeftWhileAiming"). Its EnemyController starts and stops it.
#include "content/GunmanRecords.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace anim {
class Animator;
}

namespace characters {

class EnemyMovementController : public core::Behaviour, public content::SideStepSettings {
public:
    static constexpr float kTurnDistance = 0.2f;

    core::Vec3 initialPos{0.f};
    bool canMove = false;
    core::Vec3 targetPos{0.f};

    void start() override;
    void update() override;

    // Waits `startWait` seconds, then starts moving; the soldier runs it as its own sequence.
    core::Sequence sideStep();
    void startMoving();
    void stopMoving();

private:
    void setWalkBools();
    core::Ref<anim::Animator> animator_;
    bool started_ = false;
};

}  // namespace characters
