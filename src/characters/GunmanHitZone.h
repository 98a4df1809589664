#pragma once
// A hit collider ("EnemyHead" or "EnemyBody") of an EnemyController soldier: what the level makes
// of the player's shots and blasts there. A shot takes the weapon's damage off the soldier (a head
// shot 100) and, if the soldier had not seen the player yet, shows him the shooter. A blast reaches
// the soldier's grenade entry once, however many of its zones it covers.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace characters {

class EnemyController;

class GunmanHitZone : public core::Behaviour {
public:
    static constexpr float kHeadDamage = 100.f;

    core::Ref<EnemyController> owner;
    bool head = false;

    bool usesFrameCallbacks() const override { return false; }

    void weaponHit(float damage, const core::Vec3& direction, core::Transform* shooter);
    // `blast` identifies the explosion, so the soldier is caught once per blast.
    void blastHit(const core::Behaviour& blast, const core::Vec3& center);
};

}  // namespace characters
