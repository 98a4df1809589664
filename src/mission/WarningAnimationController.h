#pragma once
// Makes a warning pulse while it is shown: every 0.8 s it shrinks to 0.6 of its size and springs
// back over 0.2 s.
#include "platform/core/Behaviour.h"

namespace mission {

class WarningAnimationController : public core::Behaviour {
public:
    void awake() override;
    void onEnable() override;
    void onDisable() override;

private:
    core::Sequence pulse();
    core::Vec3 fullSize_{1.f};
};

}  // namespace mission
