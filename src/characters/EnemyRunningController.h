#pragma once
// Running between points: each call of moveToNextPoint runs the soldier (at 3 units a second,
// bool "Run" set) to the next of `moveToPoints`, wrapping; the first run goes to point 1 (point 0
// when there is only one), and `firstRunDelay` holds back each run to point 0. On arrival it tells
// the soldier (stopRunningAndAim).
#include "content/GunmanRecords.h"
#include "platform/core/Behaviour.h"

namespace characters {

class EnemyRunningController : public core::Behaviour, public content::RunSettings {
public:
    static constexpr float kRunSpeed = 3.f;
    static constexpr float kArrived = 0.1f;

    int currentPointIndex = 0;

    void moveToNextPoint();

private:
    core::Sequence run();
};

}  // namespace characters
