#pragma once
// Anything entering its trigger volume switches on the edge-climb trigger it names.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace physics {
class BoxCollider;
}

namespace characters {

class EdgeClimbTriggerActivate : public core::Behaviour {
public:
    core::Ref<physics::BoxCollider> triggerToActivate;

    bool usesFrameCallbacks() const override { return false; }
    void onTriggerEnter(physics::Collider& other) override;
};

}  // namespace characters
