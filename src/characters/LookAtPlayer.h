#pragma once
// Turns its object smoothly toward a target after every frame tick (a head, a turret).
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace characters {

class LookAtPlayer : public core::Behaviour {
public:
    core::Ref<core::Transform> target;
    float speed = 2.f;

    void lateUpdate() override;
};

}  // namespace characters
