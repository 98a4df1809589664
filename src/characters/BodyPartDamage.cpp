/*
 * Routes a hit on one collider to the character that owns it. Enabling the part caches both
 * possible owners from its parents, and the two long damage methods each use one of them, multiply
 * the damage and pass it on. Health is kept by the owner, not here.
 */
#include "characters/BodyPartDamage.h"

#include <spdlog/spdlog.h>

#include "characters/CivilianBehavior.h"
#include "characters/TerroristController.h"
#include "platform/physics/RigidBody.h"

namespace characters {

void BodyPartDamage::onEnable() {
    myTransform = &transform();
    thisRigidBody = getComponent<physics::RigidBody>();
    damageManager = getComponentInParent<TerroristController>();
    civilianDamage = getComponentInParent<CivilianBehavior>();
    headShotState = false;
}

// The multiplier is applied here, so callers pass unscaled damage: 100 on a part with multiplier 2
// reaches the soldier as 200. The isPlayer argument is dropped and the soldier is given false.
void BodyPartDamage::ApplyDamage(float damage, const core::Vec3& attackDir, const core::Vec3& attackerPos,
                                 core::Transform* attacker, bool /*isPlayer*/, bool isExplosion, bool isHead,
                                 int weaponId, bool byThrownExplosive) {
    TerroristController* soldier = damageManager.get();
    if (!soldier) {
        spdlog::warn("'{}' was hit but belongs to no soldier", gameObject().name);
        return;
    }
    soldier->damageHit(damageMultiplier * damage, attackDir, attackerPos, attacker, false, isExplosion, isHead,
                       weaponId, byThrownExplosive);
}

void BodyPartDamage::ApplyDamageCivilian(float damage, const core::Vec3& attackDir, const core::Vec3& attackerPos,
                                         core::Transform* attacker, bool /*isPlayer*/, bool isExplosion, bool isHead) {
    CivilianBehavior* civilian = civilianDamage.get();
    if (!civilian) {
        spdlog::warn("'{}' was hit but belongs to no civilian", gameObject().name);
        return;
    }
    civilian->DamageApply(damageMultiplier * damage, attackDir, attackerPos, attacker, false, isExplosion, isHead);
}

// Changes no health: a call with the damage alone picks this overload and just logs an error.
void BodyPartDamage::ApplyDamage(float /*damage*/) {
    spdlog::error("No Damage is programmed");
}

}  // namespace characters
