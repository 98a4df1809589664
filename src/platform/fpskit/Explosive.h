#pragma once
// A thrown grenade or flash-bang. Launched with a velocity, it flies on a ballistic path of its
// own (gravity of the physics world, bounces off solid colliders, comes to rest), or, if its
// object has a physics::RigidBody, lets the physics library fly it. When the fuse runs out it
// goes off once and destroys its object.
//
//   core::PrefabRegistry::add({"Grenade", [](core::Scene& s) { return fpskit::buildExplosive(s, "Grenade", false); }});
//   auto* e = scene.instantiate(core::PrefabRegistry::get("Grenade"), hand, q)->getComponent<fpskit::Explosive>();
//   e->launch(aim * 14.f, &playerRoot);   // the thrower's colliders are not bounced off
//
// Going off: GameHooks::explosionIsFlash decides whether this is a flash-bang (its default, and
// the rule with no hooks attached, is the `flashBang` field). A flash shows no explosion effect,
// pushes nothing and damages nothing (the game runs its own flash effect). Otherwise the
// explosion effect object appears at the centre, every solid collider within blastRadius is
// found (overlap query), rigid bodies get an impulse away from the centre, and each collider
// tagged "Head", "Body", "Legs", "EnemyHead" or "EnemyBody" gets GameHooks::explosionHitBodyPart
// with damageAt(distance), where distance runs from the centre to the nearest point of the
// collider: full damage at the centre, falling linearly to damage x edgeDamageFraction at the
// edge of the blast.
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/physics/QueryFilter.h"
#include "platform/physics/RaycastHit.h"

namespace fpskit {

class Explosive : public core::Behaviour {
public:
    static constexpr const char* kEffectName = "ExplosionEffect";

    float fuseTime = 2.5f;  // seconds from the start of its first frame
    float blastRadius = 6.f;
    float damage = 150.f;
    float edgeDamageFraction = 0.5f;
    float blastImpulse = 12.f;  // newton-seconds at the centre, falling to 0 at the edge
    bool flashBang = false;

    float radius = 0.06f;      // for bounces
    float bounciness = 0.35f;  // share of the speed into a surface that comes back
    float friction = 0.4f;     // share of the speed along a surface lost per bounce
    physics::LayerMask collisionMask = physics::kAllLayers;
    physics::LayerMask blastMask = physics::kAllLayers;

    std::string effectPrefab;  // registered prefab for the explosion; empty: a particle burst
    float effectLifetime = 3.f;

    core::Vec3 velocity{0.f};
    core::Ref<core::Transform> thrower;  // its colliders are flown through and left out of the blast

    // Sets the flight velocity (or the rigid body's) and who threw it.
    void launch(const core::Vec3& velocity, core::Transform* thrower);
    // Goes off now (once); the fuse calls it.
    void explode();
    bool hasExploded() const { return exploded_; }
    bool isResting() const { return resting_; }
    float damageAt(float distance) const;

    void start() override;
    void fixedUpdate() override;

private:
    void fly(float dt);
    void showEffect(const core::Vec3& center);

    bool exploded_ = false;
    bool resting_ = false;
    std::vector<physics::RaycastHit> hits_;
};

// A grenade object: a small sphere mesh with an Explosive (flashBang as given), no collider.
core::GameObject* buildExplosive(core::Scene& scene, const std::string& name, bool flashBang);
// The effect of a blast at `center`: the registered prefab `prefab`, or, when empty or unknown,
// an object named Explosive::kEffectName with an explosion particle burst. Destroyed after
// `lifetime` seconds.
core::GameObject* spawnExplosionEffect(core::Scene& scene, const core::Vec3& center, const std::string& prefab,
                                       float lifetime);

}  // namespace fpskit
