#pragma once
// The muzzle flash of an EnemyController: each time its object is activated it stays lit for
// 0.1 s and switches itself off again.
#include "platform/core/Behaviour.h"

namespace characters {

class EnemyGunMuzzelController : public core::Behaviour {
public:
    static constexpr float kLit = 0.1f;

    void onEnable() override;
    bool usesFrameCallbacks() const override { return false; }
};

}  // namespace characters
