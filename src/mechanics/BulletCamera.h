#pragma once
// The slow-motion camera that follows the shot at the last enemy. The weapon's hit handling
// starts it by setting StartActionCamera; soldiers freeze when they see it set.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace mechanics {

class BulletCamera : public core::Behaviour {
public:
    static inline core::Ref<BulletCamera> instance;
    bool StartActionCamera = false;
    void awake() override {
        if (!instance) instance = this;
    }
};

}  // namespace mechanics
