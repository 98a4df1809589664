#include "characters/TerroristController.h"

#include "mission/GameController.h"
#include "mission/LevelController.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace characters {

std::vector<TerroristController*>& TerroristController::registry() {
    static std::vector<TerroristController*> soldiers;
    return soldiers;
}

const std::vector<TerroristController*>& TerroristController::all() { return registry(); }

void TerroristController::onEnable() { registry().push_back(this); }

void TerroristController::onDisable() { std::erase(registry(), this); }

void TerroristController::awake() {
    initialFlashTime_ = flashTime;
    totalhealth = Health;
}

void TerroristController::update() {
    if (!isFlashed) return;
    flashTime -= core::Time::deltaTime();
    if (flashTime <= 0.f) {
        isFlashed = false;
        flashTime = initialFlashTime_;
    }
}

void TerroristController::getAlert() {
    if (!canAlertOther) return;
    stopAllSequences();
    canAlertOther = false;
}

void TerroristController::MakeEnemyFlash() { isFlashed = true; }

void TerroristController::damageHit(float damage, const core::Vec3& /*attackDir*/, const core::Vec3& /*attackerPos*/,
                                    core::Transform* /*attacker*/, bool /*isPlayer*/, bool /*isExplosion*/,
                                    bool isHeadShot, int weaponId, bool byThrownExplosive) {
    Health -= damage;
    if (canAlertOther) {
        const std::vector<TerroristController*> soldiers = all();  // getAlert may change the list
        for (auto* soldier : soldiers) soldier->getAlert();
    }
    if (Health > 0.f || dead) return;
    Health = 0.f;
    dead = true;
    if (mission::GameController* gc = mission::GameController::Instance.get()) {
        if (gc->currentLevel)
            gc->currentLevel->EnemyKilled(&transform(), isHeadShot ? "Head" : "Body", weaponId, byThrownExplosive);
        if (isHeadShot) gc->AddHeadShot();
    }
    Dead();
}

void TerroristController::Dead() {
    stopAllSequences();
    isDeadEnemy = true;
    core::Engine::current().destroy(&gameObject(), 0.01f);
}

}  // namespace characters
