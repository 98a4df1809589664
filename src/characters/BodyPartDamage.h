#pragma once
// Sits on each hit collider of a soldier ("Head", "Body", "Legs") or civilian ("Civilian") and
// forwards the damage that reaches the collider to the character above it, scaled by this zone's
// multiplier. It looks its character up each time it is enabled, so a re-parented collider serves
// its new owner.
//
//   head->addComponent<characters::BodyPartDamage>()->damageMultiplier = 2.f;   // a weak spot
//   receiver->ApplyDamage(100.f, dir, from, shooter, true, false, true, gunId);  // a head shot
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace physics {
class RigidBody;
}

namespace characters {

class CivilianBehavior;
class TerroristController;

class BodyPartDamage : public core::Behaviour {
public:
    float damageMultiplier = 1.f;
    float damageForce = 2.75f;  // the push a hit gives the part; the routing does not use it
    audio::ClipRef headShot;
    bool headShotState = false;
    core::Ref<core::Transform> myTransform;
    core::Ref<physics::RigidBody> thisRigidBody;
    core::Ref<TerroristController> damageManager;
    core::Ref<CivilianBehavior> civilianDamage;

    void onEnable() override;
    bool usesFrameCallbacks() const override { return false; }

    // weaponId (the player's gun on the special-gun scale, 1 M1911, 2 M4, 3 Sniper, 0 anything
    // else) and byThrownExplosive (the player's grenade) go with the damage to the kill report.
    // A part that belongs to no soldier ignores the hit.
    void ApplyDamage(float damage, const core::Vec3& attackDir, const core::Vec3& attackerPos,
                     core::Transform* attacker, bool isPlayer, bool isExplosion, bool isHead, int weaponId = 0,
                     bool byThrownExplosive = false);
    // A civilian's colliders: the damage, scaled, to the civilian above. A part under no civilian
    // ignores the hit.
    void ApplyDamageCivilian(float damage, const core::Vec3& attackDir, const core::Vec3& attackerPos,
                             core::Transform* attacker, bool isPlayer, bool isExplosion, bool isHead);
    // Nothing in the game calls it; content that does is told so in the log.
    void ApplyDamage(float damage);
};

}  // namespace characters
