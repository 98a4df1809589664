#include "platform/fpskit/Player.h"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

#include "platform/fpskit/GameHooks.h"
#include "platform/fpskit/InputState.h"
#include "platform/fpskit/Kit.h"
#include "platform/fpskit/KitQuery.h"
#include "platform/fpskit/Walker.h"
#include "platform/fpskit/WeaponManager.h"

namespace fpskit {

void Player::findReferences() {
    if (!camera) camera = getComponent<render::Camera>();
    if (!input) input = getComponentInParent<InputState>();
    if (!walker) walker = getComponentInParent<Walker>();
    if (!weaponManager) weaponManager = getComponentInChildren<WeaponManager>(true);
}

void Player::awake() {
    findReferences();
}

void Player::damage(float amount) {
    // Refused before the game hears of it: a NaN that reached its health would stay there, and no
    // later hit could ever bring it to 0.
    if (!std::isfinite(amount)) {
        spdlog::warn("player: damage {} refused (not a finite number)", amount);
        return;
    }
    if (GameHooks* hooks = Kit::hooks()) hooks->playerDamaged(*this, amount);
    if (dead_) return;
    health = std::clamp(health - amount, 0.f, maxHealth);
    if (health <= 0.f) die();
}

void Player::die() {
    dead_ = true;
    if (InputState* in = input.get()) {
        in->fireHeld = false;
        in->stopFire();
    }
    if (Walker* w = walker.get()) w->canMove = false;
}

core::Vec3 Player::aimOrigin() const {
    return camera ? camera->transform().position() : transform().position();
}

core::Vec3 Player::aimDirection() const {
    return camera ? camera->transform().forward() : transform().forward();
}

void Player::lateUpdate() {
    if (!camera) return;
    const core::Transform* body = walker ? &walker->transform() : &transform().root();
    const auto hit = KitQuery::firstHit(aimOrigin(), aimDirection(), autoShootRange, aimMask, body, hits_);
    aimingAtTarget = hit && Kit::isAutoShootTag(hit->collider->tag());
    reticleColor = aimingAtTarget ? kReticleTarget : kReticleIdle;
    if (InputState* in = input.get(); in && in->autoShoot) in->fireHeld = aimingAtTarget && !dead_;
}

}  // namespace fpskit
