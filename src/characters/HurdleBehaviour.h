#pragma once
// An obstacle that hides a bomb object while it stands: enabling it puts the bomb away.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace characters {

class HurdleBehaviour : public core::Behaviour {
public:
    core::Ref<core::GameObject> bomb;

    void onEnable() override {
        if (core::GameObject* b = bomb.get()) b->setActive(false);
    }
};

}  // namespace characters
