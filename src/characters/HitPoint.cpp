/*
 * Routes trigger contacts and weapon hits to the ship in _Parent; a part without a ship ignores
 * both. Alerts arrive by two paths, the physics callback and the overlap query of
 * alertThoseInside, and both end in reactTo, so the same rules decide them. The ship sets its
 * detector up through doDetect first and later switches passing on through alertOthers.
 */
#include "characters/HitPoint.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "characters/ShipEnemy.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"

namespace characters {

void HitPoint::doDetect(float radius, bool value, bool alertOthers) {
    canAllowAlert = alertOthers;
    canDetectPlayer = value;
    if (auto* sphere = getComponent<physics::SphereCollider>()) {
        sphere->setRadius(radius);
        sphere->setEnabled(value);
    }
}

void HitPoint::alertOthers(bool value) {
    // A detector set up without the permission never passes alerts on, whatever its ship asks.
    canAlertOthers = value && canAllowAlert;
}

void HitPoint::ApplyDamage() {
    if (ShipEnemy* ship = _Parent.get()) ship->getDamage(Damage, getComponent<physics::RigidBody>());
}

void HitPoint::ApplyDamage(float weaponDamage) {
    ShipEnemy* ship = _Parent.get();
    if (!ship) return;
    const float d = gameObject().tag == "EnemyHead" ? Damage : weaponDamage;
    ship->getDamage(d, getComponent<physics::RigidBody>());
    spdlog::debug("ship enemy hit on {}", gameObject().tag);
}

// Entering contacts are the only ones reported here, which is why alertThoseInside exists.
void HitPoint::onTriggerEnter(physics::Collider& other) {
    reactTo(other);
}

void HitPoint::reactTo(physics::Collider& other) {
    ShipEnemy* ship = _Parent.get();
    if (!ship) return;
    if (canDetectPlayer && other.compareTag("Player")) {
        ship->CanAlert(true);
        return;
    }
    if (!ship->statusAlert() || !canAlertOthers || !other.compareTag("NPC")) return;
    HitPoint* neighbour = other.gameObject().getComponent<HitPoint>();
    ShipEnemy* next = neighbour ? neighbour->_Parent.get() : nullptr;
    // Only calm ships are alerted, which ends the chain: two ships inside each other's spheres
    // would otherwise alert one another without end.
    if (next && next != ship && !next->statusAlert()) next->CanAlert(true);
}

void HitPoint::alertThoseInside() {
    auto* sphere = getComponent<physics::SphereCollider>();
    // A detector that doDetect switched off has its sphere disabled and passes nothing on.
    if (!sphere || !sphere->isActiveAndEnabled() || !canAlertOthers) return;
    // The query takes a world radius, so the largest axis scale is applied: radius 12 under a
    // scale of (1, 2, 1) searches 24 units.
    const float radius = sphere->radius() *
                         std::max({transform().lossyScale().x, transform().lossyScale().y, transform().lossyScale().z});
    physics::Physics::overlapSphere(transform().position(), radius, inside_, physics::kAllLayers,
                                    physics::QueryTriggers::Collide);
    // A ship alerted from here queries into its own detector's buffer, never into this one.
    for (physics::Collider* c : inside_)
        if (c && c != sphere && c->compareTag("NPC")) reactTo(*c);
}

}  // namespace characters
