#pragma once
// An enemy soldier: health, alerting, damage and death with its kill report to the level.
// Its behaviours (patrol, cover, firing) join it with the soldier's own content.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace characters {

class TerroristController : public core::Behaviour {
public:
    float Health = 100.f;
    float totalhealth = 100.f;
    bool canAlertOther = true;
    bool dead = false;
    bool isDeadEnemy = false;
    bool isFlashed = false;
    float flashTime = 5.f;

    void awake() override;
    void update() override;

    void getAlert();
    void MakeEnemyFlash();
    // What the kill report needs beyond the damage: weaponId is the player's gun on the special-gun
    // scale (1 M1911, 2 M4, 3 Sniper; 0 for anything else) and byThrownExplosive marks the player's
    // grenades, the only explosions that count as grenade kills.
    void damageHit(float damage, const core::Vec3& attackDir, const core::Vec3& attackerPos, core::Transform* attacker,
                   bool isPlayer, bool isExplosion, bool isHeadShot, int weaponId = 0, bool byThrownExplosive = false);

    // Every soldier that is active now (for the per-shot alert, without a scene search).
    static const std::vector<TerroristController*>& all();
    void onEnable() override;
    void onDisable() override;
    void Dead();

private:
    static std::vector<TerroristController*>& registry();
    float initialFlashTime_ = 5.f;
};

}  // namespace characters
