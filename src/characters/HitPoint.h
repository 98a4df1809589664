#pragma once
// A ship enemy's hit collider, or its detector sphere. On the detector (tagged "NPC", a trigger
// sphere with a kinematic rigid body so that it meets what walks in) it alerts its ship when the
// player enters, and passes an alert on to the calm ships whose detectors it meets while its own
// ship is alerted and allowed to (`canAllowAlert`, given by doDetect). On a body part
// ("EnemyHead", "EnemyBody") it takes damage to its ship: a fixed `Damage` on the head, the
// weapon's damage elsewhere.
//
//   detector->doDetect(12.f, true, true);   // radius, reacts to the player, may alert others
//   headPart->ApplyDamage(35.f);            // 25 to the ship: a head takes Damage
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace physics {
class Collider;
}

namespace characters {

class ShipEnemy;

class HitPoint : public core::Behaviour {
public:
    bool canDetectPlayer = false;
    bool canAllowAlert = false;
    bool canAlertOthers = false;
    core::Ref<ShipEnemy> _Parent;
    float Damage = 25.f;

    bool usesFrameCallbacks() const override { return false; }
    void onTriggerEnter(physics::Collider& other) override;

    void doDetect(float radius, bool value, bool alertOthers);
    void alertOthers(bool value);
    void ApplyDamage();
    void ApplyDamage(float weaponDamage);

    // Passes the alert on to the detectors already inside this one: the physics only reports
    // those that come in, and a ship alerted while a neighbour stands in its sphere must reach it.
    void alertThoseInside();

private:
    void reactTo(physics::Collider& other);
    std::vector<physics::Collider*> inside_;
};

}  // namespace characters
