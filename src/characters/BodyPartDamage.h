#pragma once
// Sits on each hit collider of a soldier and forwards damage to the soldier that owns it, scaled
// by this zone's multiplier.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace characters {

class TerroristController;

class BodyPartDamage : public core::Behaviour {
public:
    float damageMultiplier = 1.f;
    core::Ref<TerroristController> damageManager;
    bool headShotState = false;

    void onEnable() override;
    void ApplyDamage(float damage, const core::Vec3& attackDir, const core::Vec3& attackerPos,
                     core::Transform* attacker, bool isPlayer, bool isExplosion, bool isHead, int weaponId = 0,
                     bool byThrownExplosive = false);
    void ApplyDamageCivilian(float damage, const core::Vec3& attackDir, const core::Vec3& attackerPos,
                             core::Transform* attacker, bool isPlayer, bool isExplosion, bool isHead);
};

}  // namespace characters
