#pragma once
// Keeps its object looking straight at a target, every frame tick.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace characters {

class LookAtPoint : public core::Behaviour {
public:
    core::Ref<core::Transform> target;

    void update() override {
        if (core::Transform* goal = target.get()) transform().lookAt(goal->position());
    }
};

}  // namespace characters
