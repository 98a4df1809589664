#pragma once
// The player's weapons: which ones exist (weaponsOrder, index k holds weapon number k + 1),
// which one is in hand (currentWeapon, 0 = none), switching, and the offhand grenade throw.
// Only the weapon in hand has its object active.
//
//   auto* weapons = rig->getComponentInChildren<fpskit::WeaponManager>();
//   weapons->weaponAt(2)->haveWeapon = true;            // the M4 is owned
//   weapons->select(3);                                   // put the current one away, take the M4
//   controller->startSequence(weapons->selectWeapon(3));  // the same, as the caller's own sequence
//
// Selecting: selectWeapon(n) puts the weapon in hand away (putAwayTime seconds, firing blocked,
// InputState::stopFire called), then activates the weapon with number n and sets currentWeapon.
// An unknown or unowned number is refused with a log line and changes nothing. A newer request
// replaces one still putting away. When it starts, the manager takes weaponsOrder[firstWeapon]
// in hand at once, if that weapon is owned (else nothing until the game selects one).
//
// Inputs (edge-triggered, see InputState):
// - selectNextWeaponPressed: the next owned weapon of weaponsOrder after the one in hand, wrapping.
// - selectNextGrenadePressed: currentGrenade moves to the next entry of grenadeOrder, wrapping,
//   and grenadeWeapon and grenadeWeaponNumber follow it.
// - grenadeHeld: one offhand throw of grenadeWeapon (or, when empty, of the Weapon on
//   grenadeOrder[currentGrenade]) at the moment it turns true; holding it throws nothing more,
//   and the next throw needs it released and set again. The weapon in hand stays in hand.
//   InputState::pendingThrows (InputState::throwGrenade) adds one throw each, held or not.
#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/render/Camera.h"

namespace fpskit {

class Explosive;
class InputState;
class Player;
class Weapon;

class WeaponManager : public core::Behaviour {
public:
    std::vector<core::Ref<core::GameObject>> weaponsOrder;  // each carries a Weapon
    int firstWeapon = 0;                                    // index into weaponsOrder: in hand when the player starts
    int currentWeapon = 0;  // number of the weapon in hand, 0 = none; set by the manager

    std::vector<core::Ref<core::GameObject>> grenadeOrder;  // throwable weapons: grenade, flash-bang
    int currentGrenade = 0;
    core::Ref<Weapon> grenadeWeapon;
    int grenadeWeaponNumber = 0;

    float putAwayTime = 0.3f;

    // Filled from the hierarchy when empty (the Player above, its camera and input state).
    core::Ref<InputState> input;
    core::Ref<render::Camera> camera;
    core::Ref<Player> player;
    // The player's body root: shots and throws pass through its colliders.
    core::Ref<core::Transform> bodyRoot;

    // The select-weapon sequence, for startSequence on any behaviour: starts the switch and ends
    // when it is done (at once when refused). The switch itself runs on the manager, so it
    // finishes even if the caller goes away.
    core::Sequence selectWeapon(int weaponNumber);
    // Starts the switch without waiting for it; false when refused.
    bool select(int weaponNumber);
    void selectNextWeapon();
    void selectNextGrenade();
    // The offhand throw of the selected grenade (see grenadeHeld). Null when nothing was thrown.
    Explosive* throwGrenade();

    // The weapon in hand, or null.
    Weapon* current() const;
    // The Weapon on weaponsOrder[index], or null.
    Weapon* weaponAt(int index) const;
    // The weapon with that number: weaponsOrder first, then the grenade weapons.
    Weapon* weaponWithNumber(int weaponNumber) const;
    bool isSwitching() const { return switching_; }
    // Firing allowed now: can-shoot gate open, no switch under way, player alive.
    bool mayFire() const;
    core::Transform* body() const { return bodyRoot.get(); }

    void awake() override;
    void start() override;
    void update() override;
    void onDisable() override;

private:
    core::Sequence switchSequence(core::Ref<Weapon> from, core::Ref<Weapon> to);
    void findReferences();
    void takeInHand(Weapon& weapon);
    Weapon* grenadeAt(int index) const;
    int indexInOrder(const Weapon* weapon) const;

    core::Ref<Weapon> current_;
    core::Ref<Weapon> pending_;  // being switched to
    core::SequenceId switchId_;
    std::uint64_t selectSerial_ = 0;
    std::uint64_t finishedSerial_ = 0;
    bool switching_ = false;
    bool lastNextWeapon_ = false;
    bool lastNextGrenade_ = false;
    bool lastGrenadeHeld_ = false;
};

}  // namespace fpskit
