#include "characters/BodyPartDamage.h"

#include <spdlog/spdlog.h>

#include "characters/TerroristController.h"

namespace characters {

void BodyPartDamage::onEnable() {
    damageManager = getComponentInParent<TerroristController>();
    headShotState = false;
}

void BodyPartDamage::ApplyDamage(float damage, const core::Vec3& attackDir, const core::Vec3& attackerPos,
                                 core::Transform* attacker, bool /*isPlayer*/, bool isExplosion, bool isHead,
                                 int weaponId, bool byThrownExplosive) {
    if (!damageManager) {
        spdlog::warn("'{}' was hit but belongs to no soldier", gameObject().name);
        return;
    }
    damageManager->damageHit(damageMultiplier * damage, attackDir, attackerPos, attacker, false, isExplosion, isHead,
                             weaponId, byThrownExplosive);
}

void BodyPartDamage::ApplyDamageCivilian(float /*damage*/, const core::Vec3& /*attackDir*/,
                                         const core::Vec3& /*attackerPos*/, core::Transform* /*attacker*/,
                                         bool /*isPlayer*/, bool /*isExplosion*/, bool /*isHead*/) {
    // Civilians join with their own level content; a civilian collider without one takes no damage.
    spdlog::debug("'{}': civilian hit with no civilian to receive it", gameObject().name);
}

}  // namespace characters
