/*
 * Runs a thrown explosive from launch to blast. start() arms the fuse, and fixedUpdate() moves the
 * object through fly() unless it has a rigid body, has come to rest or has gone off. explode()
 * asks the hooks, or the object's own flag, whether this is a flash; if not, it spawns the effect,
 * pushes rigid bodies and reports damage on tagged parts to the hooks, without lowering any health
 * itself. Both kinds of blast end by destroying the object.
 */
#include "platform/fpskit/Explosive.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/fpskit/ColliderGeometry.h"
#include "platform/fpskit/GameHooks.h"
#include "platform/fpskit/Kit.h"
#include "platform/fpskit/KitQuery.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace fpskit {

namespace {
// Below this speed a bounce off a floor ends the flight.
constexpr float kRestSpeed = 0.6f;
}  // namespace

// Clearing resting_ lets a grenade that has come to rest fly again. The fuse is left alone, and
// exploded_ is not reset.
void Explosive::launch(const core::Vec3& v, core::Transform* by) {
    velocity = v;
    thrower = by;
    resting_ = false;
    if (auto* body = getComponent<physics::RigidBody>()) body->setVelocity(v);
}

void Explosive::start() {
    // The name is the handle that explode() passes to cancelInvoke(), so the two strings must
    // match.
    invoke("explode", fuseTime, [this] { explode(); });
}

void Explosive::fixedUpdate() {
    if (exploded_ || resting_ || getComponent<physics::RigidBody>()) return;
    fly(core::Time::deltaTime());
}

void Explosive::fly(float dt) {
    auto& world = physics::PhysicsWorld::instance();
    velocity += world.gravity() * dt;
    core::Vec3 position = transform().position();
    const core::Vec3 step = velocity * dt;
    const float distance = glm::length(step);
    if (distance < 1e-6f) return;
    const core::Vec3 direction = step / distance;

    // The ray runs one radius past the step, so the surface is noticed when the ball's front
    // reaches it, not its centre.
    world.raycastAll(position, direction, distance + radius, hits_, collisionMask);
    const physics::RaycastHit* hit = nullptr;
    // The first hit that passes the filter is used, so hits_ has to be ordered nearest first for
    // the bounce to happen on the nearest surface.
    for (const physics::RaycastHit& h : hits_) {
        if (!h.collider || KitQuery::belongsTo(*h.collider, &transform()) ||
            KitQuery::belongsTo(*h.collider, thrower.get()))
            continue;
        hit = &h;
        break;
    }
    if (!hit) {
        transform().setPosition(position + step);
        return;
    }
    const core::Vec3 n = hit->normal;
    // Places the centre one radius off the surface; what remained of this step's movement is
    // dropped.
    position = hit->point + n * radius;
    const core::Vec3 into = n * glm::dot(velocity, n);
    // Splits the velocity into a part along the surface, which loses friction, and a part into it,
    // which is reversed and reduced. With the defaults, (3, -4, 0) on level ground becomes (3 *
    // 0.6, 4 * 0.35, 0) = (1.8, 1.4, 0).
    velocity = (velocity - into) * (1.f - friction) - into * bounciness;
    // A normal with y above 0.5 means a slope of less than 60 degrees, so a slow touch on a wall
    // or ceiling does not end the flight.
    if (n.y > 0.5f && glm::length(velocity) < kRestSpeed) {
        velocity = core::Vec3(0.f);
        resting_ = true;
    }
    transform().setPosition(position);
}

float Explosive::damageAt(float distance) const {
    // Avoids dividing by a zero radius. With the defaults, distance 3 gives t = 0.5 and 150 * 0.75
    // = 112.5 damage; from 6 outwards it stays at 75, so range has to be checked by the caller, as
    // explode() does.
    if (blastRadius <= 0.f) return damage;
    const float t = std::clamp(distance / blastRadius, 0.f, 1.f);
    return damage * (1.f - (1.f - edgeDamageFraction) * t);
}

void Explosive::explode() {
    if (exploded_) return;
    // Set before the hooks run, so a hook that calls explode() again returns at once.
    exploded_ = true;
    cancelInvoke("explode");
    const core::Vec3 center = transform().position();
    GameHooks* hooks = Kit::hooks();
    const bool flash = hooks ? hooks->explosionIsFlash(*this) : flashBang;
    if (!flash) {
        showEffect(center);
        // Refs: a hook may deactivate or destroy what it is handed.
        std::vector<physics::Collider*> caught =
            physics::PhysicsWorld::instance().overlapSphere(center, blastRadius, blastMask);
        std::vector<core::Ref<physics::Collider>> targets(caught.begin(), caught.end());
        std::vector<physics::RigidBody*> pushed;
        for (const auto& ref : targets) {
            physics::Collider* c = ref.get();
            if (!c || KitQuery::belongsTo(*c, &transform())) continue;
            const core::Vec3 nearest = ColliderGeometry::closestPoint(*c, center);
            const float distance = glm::length(nearest - center);
            // Measured again from the exact shape. This also keeps the falloff factor below from
            // turning negative and pulling bodies inwards.
            if (distance > blastRadius) continue;
            if (physics::RigidBody* body = c->attachedRigidBody();
                body && blastImpulse > 0.f && std::find(pushed.begin(), pushed.end(), body) == pushed.end()) {
                pushed.push_back(body);
                core::Vec3 away = c->transform().position() - center;
                away = glm::length(away) > 1e-4f ? glm::normalize(away) : core::kUp;
                // Halfway to the edge the default impulse is 12 * (1 - 3 / 6) = 6. Applying it at
                // the nearest point, not the centre of mass, can also set the body spinning.
                body->addForceAtPosition(away * blastImpulse * (1.f - distance / blastRadius), nearest,
                                         physics::ForceMode::Impulse);
            }
            if (hooks && (Kit::isBodyPartTag(c->tag()) || Kit::isEnemyPartTag(c->tag())))
                hooks->explosionHitBodyPart(*this, *c, damageAt(distance), center);
        }
    }
    core::Engine::current().destroy(&gameObject());
}

void Explosive::showEffect(const core::Vec3& center) {
    // The effect is a separate object in the scene, so it outlives the explosive, which is
    // destroyed at the end of explode().
    spawnExplosionEffect(gameObject().scene(), center, effectPrefab, effectLifetime);
}

core::GameObject* spawnExplosionEffect(core::Scene& scene, const core::Vec3& center, const std::string& prefab,
                                       float lifetime) {
    core::GameObject* effect = nullptr;
    if (!prefab.empty() && core::PrefabRegistry::has(prefab)) {
        effect = scene.instantiate(core::PrefabRegistry::get(prefab), center, core::Quat{1.f, 0.f, 0.f, 0.f});
    } else {
        effect = scene.createObject(Explosive::kEffectName);
        effect->transform().setPosition(center);
        auto* burst = effect->addComponent<render::ParticleSystem>();
        burst->preset = render::ParticlePreset::Explosion;
        burst->duration = 0.25f;
        burst->emissionRate = 400.f;
        burst->startSpeed = 6.f;
        burst->startLifetime = 0.8f;
        burst->startSize = 0.8f;
        burst->color = {1.f, 0.55f, 0.2f, 1.f};
    }
    if (effect) core::Engine::current().destroy(effect, lifetime);
    return effect;
}

core::GameObject* buildExplosive(core::Scene& scene, const std::string& name, bool flashBang) {
    core::GameObject* root = scene.createObject(name);
    // Sets the drawn size alone: fly() bounces with Explosive::radius, which does not follow this
    // scale.
    root->transform().setLocalScale(core::Vec3(0.12f));
    auto* mesh = root->addComponent<render::MeshRenderer>();
    mesh->shape = render::MeshShape::Sphere;
    mesh->sharedMaterial = render::Material::get(flashBang ? "flashbang" : "grenade");
    // No rigid body is added, so fly() moves the object, and until launch() gives it a velocity it
    // simply falls.
    root->addComponent<Explosive>()->flashBang = flashBang;
    return root;
}

}  // namespace fpskit
