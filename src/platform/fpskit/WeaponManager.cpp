/*
 * Decides which weapon is in hand and carries out the change, and cycles and throws offhand
 * grenades. An accepted select() takes a new serial, stops the previous switch and, unless the
 * weapon is already in hand, starts a sequence that puts the old one away before activating the
 * new. Finishing, cancelling or disabling copies the serial to finishedSerial_, which
 * selectWeapon() waits for. During the putting away, switching_ holds mayFire() false. update()
 * turns input flags into these calls.
 */
#include "platform/fpskit/WeaponManager.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <utility>

#include "platform/fpskit/InputState.h"
#include "platform/fpskit/Player.h"
#include "platform/fpskit/Walker.h"
#include "platform/fpskit/Weapon.h"

namespace fpskit {

namespace {
Weapon* weaponOn(const core::Ref<core::GameObject>& object) {
    return object ? object->getComponent<Weapon>() : nullptr;
}
}  // namespace

// Fills only empty references, so it can run in both awake() and start() without replacing the
// game's choices. The player is consulted before the parents are searched.
void WeaponManager::findReferences() {
    if (!player) player = getComponentInParent<Player>();
    if (Player* p = player.get()) {
        if (!camera) camera = p->camera;
        if (!input) input = p->input;
        if (!bodyRoot && p->walker) bodyRoot = &p->walker->transform();
    }
    if (!camera) camera = getComponentInParent<render::Camera>();
    if (!input) input = getComponentInParent<InputState>();
    if (!bodyRoot) bodyRoot = &transform().root();
}

void WeaponManager::awake() {
    findReferences();
    // Weapons come alive only when taken in hand, so an unselected one never fires or zooms.
    for (const auto& object : weaponsOrder)
        if (object && weaponOn(object) != current_.get()) object->setActive(false);
    for (const auto& object : grenadeOrder)
        if (object && weaponOn(object) != current_.get()) object->setActive(false);
}

void WeaponManager::start() {
    findReferences();
    if (selectSerial_ != 0 || current_) return;  // the game chose a weapon already
    Weapon* first = weaponAt(firstWeapon);
    if (first && first->haveWeapon) {
        takeInHand(*first);
    } else if (!weaponsOrder.empty()) {
        spdlog::debug("weapon manager: first weapon (index {}) is not owned; nothing in hand", firstWeapon);
    }
}

void WeaponManager::onDisable() {
    // Our switch sequence stops with us; do not leave firing blocked behind it.
    switching_ = false;
    pending_.reset();
    // Settles the outstanding request; otherwise a caller waiting in selectWeapon() would hang
    // until some later request was settled.
    finishedSerial_ = selectSerial_;
}

Weapon* WeaponManager::current() const {
    return current_.get();
}

Weapon* WeaponManager::weaponAt(int index) const {
    if (index < 0 || index >= static_cast<int>(weaponsOrder.size())) return nullptr;
    return weaponOn(weaponsOrder[static_cast<std::size_t>(index)]);
}

Weapon* WeaponManager::grenadeAt(int index) const {
    if (index < 0 || index >= static_cast<int>(grenadeOrder.size())) return nullptr;
    return weaponOn(grenadeOrder[static_cast<std::size_t>(index)]);
}

int WeaponManager::indexInOrder(const Weapon* weapon) const {
    if (!weapon) return -1;
    for (std::size_t i = 0; i < weaponsOrder.size(); ++i)
        if (weaponOn(weaponsOrder[i]) == weapon) return static_cast<int>(i);
    return -1;
}

Weapon* WeaponManager::weaponWithNumber(int weaponNumber) const {
    if (weaponNumber <= 0) return nullptr;
    for (const auto& object : weaponsOrder)
        if (Weapon* w = weaponOn(object); w && w->weaponNumber == weaponNumber) return w;
    if (Weapon* g = grenadeWeapon.get(); g && g->weaponNumber == weaponNumber) return g;
    const int count = static_cast<int>(grenadeOrder.size());
    // Starts at the selected grenade, which therefore wins when numbers are shared: with
    // currentGrenade 2 of 3 the order is 2, 0, 1.
    for (int k = 0; k < count; ++k)
        if (Weapon* w = grenadeAt((currentGrenade + k) % count); w && w->weaponNumber == weaponNumber) return w;
    return nullptr;
}

bool WeaponManager::mayFire() const {
    const InputState* in = input.get();
    if (!in || !in->canShoot || switching_) return false;
    const Player* p = player.get();
    return !(p && p->isDead());
}

void WeaponManager::takeInHand(Weapon& weapon) {
    if (weapon.manager.get() != this) weapon.manager = this;
    // Set before the object is activated, so code run by the activation already finds this weapon
    // as current().
    current_ = &weapon;
    currentWeapon = weapon.weaponNumber;
    weapon.gameObject().setActive(true);
}

bool WeaponManager::select(int weaponNumber) {
    Weapon* target = weaponWithNumber(weaponNumber);
    if (!target) {
        spdlog::info("weapon manager: no weapon with number {}", weaponNumber);
        return false;
    }
    if (!target->haveWeapon) {
        spdlog::info("weapon manager: weapon {} ('{}') is not owned", weaponNumber, target->weaponName);
        return false;
    }
    if (!gameObject().activeInHierarchy()) {
        spdlog::info("weapon manager: inactive, cannot switch to weapon {}", weaponNumber);
        return false;
    }
    // The refusals all come earlier, so a refused request leaves a running switch untouched.
    const std::uint64_t serial = ++selectSerial_;
    if (switchId_) stopSequence(switchId_);
    switchId_ = {};
    if (target == current_.get()) {
        // Asking for the weapon in hand cancels a switch away from it.
        switching_ = false;
        pending_.reset();
        finishedSerial_ = serial;
        return true;
    }
    pending_ = target;
    switchId_ = startSequence(switchSequence(current_, target));
    return true;
}

// The references are held by value across the wait and tested again after it. With nothing in hand
// there is no wait and firing is not blocked.
core::Sequence WeaponManager::switchSequence(core::Ref<Weapon> from, core::Ref<Weapon> to) {
    const std::uint64_t serial = selectSerial_;
    if (from) {
        switching_ = true;
        if (input) input->stopFire();
        co_await core::seconds(putAwayTime);
        // Must come before takeInHand(): the old weapon's onDisable() resets the camera's field of
        // view, which would otherwise disturb the new weapon's zoom.
        if (from) from->gameObject().setActive(false);
    }
    switching_ = false;
    pending_.reset();
    if (to) takeInHand(*to);
    // Written last, so a waiting caller resumes after the new weapon has been taken in hand.
    finishedSerial_ = serial;
}

core::Sequence WeaponManager::selectWeapon(int weaponNumber) {
    const core::Ref<WeaponManager> self(this);
    if (!select(weaponNumber)) co_return;
    // If this is request 4 and request 5 replaces it, finishedSerial_ goes straight to 5, so the
    // wait tests for at least 4 rather than for equality.
    const std::uint64_t serial = selectSerial_;
    // A later request for another weapon also ends this wait: the caller's request is settled.
    co_await core::until([self, serial] { return !self || self->finishedSerial_ >= serial; });
}

void WeaponManager::selectNextWeapon() {
    // Counts from the weapon being switched to, so two quick presses during one switch move two
    // places. With three owned weapons and index 2 as the base, index 0 is tried first.
    const Weapon* base = pending_ ? pending_.get() : current_.get();
    const int count = static_cast<int>(weaponsOrder.size());
    const int from = indexInOrder(base);
    for (int k = 1; k <= count; ++k) {
        const int index = from < 0 ? k - 1 : (from + k) % count;
        Weapon* w = weaponAt(index);
        if (w && w->haveWeapon && w != base) {
            select(w->weaponNumber);
            return;
        }
    }
}

void WeaponManager::selectNextGrenade() {
    const int count = static_cast<int>(grenadeOrder.size());
    if (count == 0) return;
    // The second modulo brings a negative index into range: with 3 entries, 2 goes to 0 and -3
    // goes to 1.
    currentGrenade = ((currentGrenade + 1) % count + count) % count;
    Weapon* w = grenadeAt(currentGrenade);
    grenadeWeapon = w;
    grenadeWeaponNumber = w ? w->weaponNumber : 0;
}

Explosive* WeaponManager::throwGrenade() {
    Weapon* w = grenadeWeapon ? grenadeWeapon.get() : grenadeAt(currentGrenade);
    if (!w) {
        spdlog::info("weapon manager: no grenade selected to throw");
        return nullptr;
    }
    if (player && player->isDead()) return nullptr;
    // awake() deactivates grenade objects, so this one may not have linked itself yet, and
    // throwExplosive() gets its camera through the manager.
    if (!w->manager) w->manager = this;
    return w->throwExplosive();
}

void WeaponManager::update() {
    InputState* in = input.get();
    if (!in) return;
    // Reopens a cleared canShoot once fire is not held. While the trigger stays down this line
    // leaves the gate shut, and mayFire() with it.
    if (!in->fireHeld) in->canShoot = true;

    const bool nextWeapon = in->selectNextWeaponPressed;
    if (nextWeapon && !lastNextWeapon_) selectNextWeapon();
    lastNextWeapon_ = nextWeapon;

    const bool nextGrenade = in->selectNextGrenadePressed;
    if (nextGrenade && !lastNextGrenade_) selectNextGrenade();
    lastNextGrenade_ = nextGrenade;

    // The hold turning on is one throw; each counted tap is one, and the tap that turned it on is
    // that same throw.
    const bool grenade = in->grenadeHeld;
    // Taking the count also clears it, so a tap is thrown once. A hold turning on with 2 taps
    // counted gives 2 throws, and with none gives 1; a hold that merely continues adds nothing.
    int throws = std::exchange(in->pendingThrows, 0);
    if (grenade && !lastGrenadeHeld_) throws = std::max(throws, 1);
    for (; throws > 0; --throws) throwGrenade();
    lastGrenadeHeld_ = grenade;
}

}  // namespace fpskit
