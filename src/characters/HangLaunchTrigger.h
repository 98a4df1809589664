#pragma once
// A trigger volume that sends folded balloons up: the player entering it swaps each of its
// stand-ins (Hang_Test) for its hanging lookout, once.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace characters {

class Hang_Test;

class HangLaunchTrigger : public core::Behaviour {
public:
    std::vector<core::Ref<Hang_Test>> standIns;

    bool usesFrameCallbacks() const override { return false; }
    void onTriggerEnter(physics::Collider& other) override;
};

}  // namespace characters
