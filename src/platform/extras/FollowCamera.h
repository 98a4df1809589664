#pragma once
// A camera rig that trails a target: each frame it closes on the target's position at
// `moveSpeed` and turns toward its rotation at `turnSpeed`. A speed of 0 holds the rig still.
//
//   rig->target = viewPoint;
//   rig->moveSpeed = 15.f;
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace extras {

class FollowCamera : public core::Behaviour {
public:
    core::Ref<core::GameObject> target;
    float moveSpeed = 15.f;
    float turnSpeed = 30.f;

    void lateUpdate() override;
};

}  // namespace extras
