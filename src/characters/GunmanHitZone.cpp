/*
 * Forwards shots and blasts on this collider to the owning soldier, and does nothing once that
 * owner is gone.
 */
#include "characters/GunmanHitZone.h"

#include "characters/EnemyController.h"

namespace characters {

void GunmanHitZone::weaponHit(float damage, const core::Vec3& direction, core::Transform* shooter) {
    EnemyController* soldier = owner.get();
    if (!soldier) return;
    // The cast drops the fraction, so 12.7 counts as 12. The hit comes first so that the check
    // below sees whether it killed him.
    soldier->takeHit(static_cast<int>(head ? kHeadDamage : damage), &gameObject(), direction);
    if (!soldier->isDead && !soldier->target && shooter) soldier->sawPlayerInRange(shooter);
}

void GunmanHitZone::blastHit(const core::Behaviour& blast, const core::Vec3& center) {
    EnemyController* soldier = owner.get();
    if (!soldier || !soldier->firstCaughtBy(blast)) return;
    soldier->hitByGrenade(0.f, center);
}

}  // namespace characters
