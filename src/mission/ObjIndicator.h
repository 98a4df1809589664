#pragma once
// Puts an off-screen marker on an objective (a bomb site) while the objective is shown.
#include "platform/core/Behaviour.h"

namespace mission {

class ObjIndicator : public core::Behaviour {
public:
    void onEnable() override;
    void onDisable() override;
    bool usesFrameCallbacks() const override { return false; }
};

}  // namespace mission
