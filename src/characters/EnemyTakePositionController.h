#pragma once
// Walking into a firing position: moveToTargetPosition waits `startWaitTime`, walks the soldier
// (a walk bool set by `moveRight`) to `positionToTake` at `movementSpeed`, stops within 0.2 units
// and has it fire from there (startFiringAfterLocking). startMovingEnemy only shows the walk.
// Level content starts both.
#include "content/GunmanRecords.h"
#include "platform/core/Behaviour.h"

namespace characters {

class EnemyTakePositionController : public core::Behaviour, public content::TakePositionSettings {
public:
    static constexpr float kArrived = 0.2f;

    core::Vec3 initialPos{0.f};

    void startMovingEnemy();
    void moveToTargetPosition();

private:
    core::Sequence movingEnemy();
    core::Sequence toTargetPosition();
    void setWalk(bool on);
};

}  // namespace characters
