#pragma once
// Presses a named virtual button of the input layer for aiming and lets it go by itself: after
// 2 s without aiming, zooming or an attack in progress the button is released.
//
//   auto* aim = obj->addComponent<mission::vButtonOnOFF>();
//   aim->Name = "Aim";
//   aim->AutoAiming(true);          // pressed; AutoAiming(false) lets the 2 s count start
#include <string>

#include "platform/core/Behaviour.h"

namespace mission {

class vButtonOnOFF : public core::Behaviour {
public:
    std::string Name;
    bool isPlayerAiming = false;
    bool isPlayerNotAttack = true;
    bool isZooming = false;
    float backBackOffset = 0.f;
    bool isInUse = false;

    void update() override;
    void AutoAiming(bool isAming);
    void AutoAimingInZooming();
    void SetDownState() {}
    void SetUpState() {}
};

}  // namespace mission
