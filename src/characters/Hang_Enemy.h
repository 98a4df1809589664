#pragma once
// A balloon-lifted enemy: its balloon grows to full size while it rises to its point, at a
// steady speed, and it hangs there for the rest of its life.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace characters {

class Hang_Enemy : public core::Behaviour {
public:
    core::Ref<core::Transform> yPosition;
    float hangTime = 2.f;  // rising speed, units per second
    float maxBaloonSize = 1.f;
    float BaloonGrowFactor = 1.f;

    void start() override;
    bool usesFrameCallbacks() const override { return false; }
    void HangEnemy();

private:
    core::Sequence rise();
    bool rising_ = false;
};

}  // namespace characters
