/*
 * Sets off a one-time explosion, by trigger contact or by direct call. The blast collects
 * colliders in a sphere, pushes their bodies, hands the list to the game, then spawns the effect
 * and destroys the object.
 */
#include "platform/fpskit/Mine.h"

#include <algorithm>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/fpskit/ColliderGeometry.h"
#include "platform/fpskit/Explosive.h"
#include "platform/fpskit/GameHooks.h"
#include "platform/fpskit/Kit.h"
#include "platform/fpskit/KitQuery.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

namespace fpskit {

void Mine::onTriggerEnter(physics::Collider& other) {
    if (armed && !other.isTrigger() && !KitQuery::belongsTo(other, &transform())) blast();
}

void Mine::blast() {
    if (blasted_) return;
    // Set before the hook runs, so a blast() made from inside it returns at once.
    blasted_ = true;
    const core::Vec3 center = transform().position();
    std::vector<physics::Collider*> caught =
        physics::PhysicsWorld::instance().overlapSphere(center, blastRadius, blastMask);
    std::erase_if(caught, [this](physics::Collider* c) { return !c || KitQuery::belongsTo(*c, &transform()); });

    std::vector<physics::RigidBody*> pushed;
    for (physics::Collider* c : caught) {
        physics::RigidBody* body = c->attachedRigidBody();
        // A body with several colliders is pushed once, through the first one listed.
        if (!body || blastImpulse <= 0.f || std::find(pushed.begin(), pushed.end(), body) != pushed.end()) continue;
        pushed.push_back(body);
        const core::Vec3 nearest = ColliderGeometry::closestPoint(*c, center);
        // Falls off linearly to the nearest point: 2 units away with radius 5 gives 0.6, so an
        // impulse of 15 becomes 9.
        const float share = 1.f - std::min(glm::length(nearest - center) / std::max(blastRadius, 1e-3f), 1.f);
        core::Vec3 away = c->transform().position() - center;
        away = glm::length(away) > 1e-4f ? glm::normalize(away) : core::kUp;
        body->addForceAtPosition(away * blastImpulse * share, nearest, physics::ForceMode::Impulse);
    }
    // After the impulses: the game may destroy or deactivate what it is handed.
    if (GameHooks* hooks = Kit::hooks()) hooks->mineBlast(*this, caught, damage);
    spawnExplosionEffect(gameObject().scene(), center, effectPrefab, effectLifetime);
    core::Engine::current().destroy(&gameObject());
}

}  // namespace fpskit
