#pragma once
// Placed in a locked mission: the level starts locked, so its waves wait until the keypad opens
// (LevelController::LockStatus).
#include "platform/core/Behaviour.h"

namespace mechanics {

class LockSystem : public core::Behaviour {
public:
    bool usesFrameCallbacks() const override { return false; }
    void start() override;
};

}  // namespace mechanics
