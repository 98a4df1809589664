#pragma once
// One of a chain of pickups under water: the player swimming through it counts a kill of the
// level's kill task, lights the next pickup and points the level's pointer at it.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace characters {

class LookAtPoint;

class InWaterPickups : public core::Behaviour {
public:
    core::Ref<core::GameObject> nextPickup;
    core::Ref<LookAtPoint> Lp;

    void start() override;
    bool usesFrameCallbacks() const override { return false; }
    void onTriggerEnter(physics::Collider& other) override;
};

}  // namespace characters
