#pragma once
// Pushes its rigid body upward for 4 s from its first physics tick, then freezes it in place.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace physics {
class RigidBody;
}

namespace characters {

class MoveUpController : public core::Behaviour {
public:
    static constexpr float kPushSeconds = 4.f;

    float force = 10.f;
    core::Ref<physics::RigidBody> rb;
    bool stopIt = false;

    void start() override;
    void fixedUpdate() override;
    void StopCall();
};

}  // namespace characters
