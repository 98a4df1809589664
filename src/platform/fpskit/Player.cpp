/*
 * Keeps the player's health and, late in each frame, publishes what the hand holds and what the
 * aim ray meets. Damage goes through the game's hook before it changes health, and death shuts off
 * firing and walking through the shared InputState and Walker. The late update writes the
 * held-weapon view first, since that needs no camera, then casts the ray for the reticle and
 * auto-shoot.
 */
#include "platform/fpskit/Player.h"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

#include "platform/fpskit/GameHooks.h"
#include "platform/fpskit/InputState.h"
#include "platform/fpskit/Kit.h"
#include "platform/fpskit/KitQuery.h"
#include "platform/fpskit/Walker.h"
#include "platform/fpskit/Weapon.h"
#include "platform/fpskit/WeaponManager.h"

namespace fpskit {

// Only empty references are looked up, so those wired beforehand, as buildPlayerRig does, are
// kept.
void Player::findReferences() {
    if (!camera) camera = getComponent<render::Camera>();
    if (!heldWeapon) heldWeapon = getComponent<render::HeldWeapon>();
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
    // Tested after the hook, so if a nested damage() call in the hook kills the player, this call
    // ends here too.
    if (dead_) return;
    health = std::clamp(health - amount, 0.f, maxHealth);
    if (health <= 0.f) die();
}

void Player::die() {
    // Set before stopFire() calls into the game, so damage() from there cannot start a second
    // death.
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

render::HeldModel Player::modelOf(const Weapon& weapon) {
    if (weapon.isThrowable) return render::HeldModel::Grenade;
    switch (weapon.gunId) {
        case 1:
            return render::HeldModel::Pistol;
        case 2:
            return render::HeldModel::Rifle;
        case 3:
            return render::HeldModel::Sniper;
        default:
            // An unlisted gunId still gets a model, chosen by whether the weapon uses ammunition.
            return weapon.needsAmmo ? render::HeldModel::Rifle : render::HeldModel::Knife;
    }
}

void Player::writeHeldWeapon() {
    render::HeldWeapon* held = heldWeapon.get();
    if (!held) return;
    WeaponManager* manager = weaponManager.get();
    // Weapons put away (their object inactive) leave the hand empty.
    Weapon* weapon = manager && manager->gameObject().activeInHierarchy() ? manager->current() : nullptr;
    // A weapon just taken in hand shows no shot for the rounds it fired before.
    if (weapon != heldWeapon_.get()) {
        heldWeapon_ = weapon;
        heldShots_ = weapon ? weapon->shotsFired() : 0;
    }
    if (weapon && weapon->shotsFired() > heldShots_) {
        held->shots += static_cast<std::uint32_t>(weapon->shotsFired() - heldShots_);
        heldShots_ = weapon->shotsFired();
    }
    held->model = weapon && !dead_ ? modelOf(*weapon) : render::HeldModel::None;
    held->lowered = weapon && (weapon->reloading || manager->isSwitching());
    const InputState* in = input.get();
    held->moving = in ? std::min(std::abs(in->moveY) + std::abs(in->moveX), 1.f) : 0.f;
    held->range = weapon ? weapon->range : 0.f;
    // Kept while dead, so the renderer still knows the flash as the hand's and leaves it out.
    held->muzzleFlash = weapon ? weapon->muzzleFlash : core::Ref<render::ParticleSystem>();
}

void Player::lateUpdate() {
    writeHeldWeapon();
    if (!camera) return;
    // The ignored body starts at the walker, or at the topmost transform without one, because the
    // capsule sits above the eye in the hierarchy.
    const core::Transform* body = walker ? &walker->transform() : &transform().root();
    const auto hit = KitQuery::firstHit(aimOrigin(), aimDirection(), autoShootRange, aimMask, body, hits_);
    aimingAtTarget = hit && Kit::isAutoShootTag(hit->collider->tag());
    reticleColor = aimingAtTarget ? kReticleTarget : kReticleIdle;
    // Under auto-shoot this overwrites fireHeld every frame, including a value set by a control.
    if (InputState* in = input.get(); in && in->autoShoot) in->fireHeld = aimingAtTarget && !dead_;
}

}  // namespace fpskit
