/*
 * Assembles one enemy from its placement: a root with sound, animation, navigation and behaviour,
 * then body parts, rifle, model, muzzle, detector and route beneath or beside it. The placement is
 * checked before the first object is made, so a bad waypoint setup throws with nothing added to
 * the scene. The ShipEnemy component is the centre: it receives the clips, rifle, muzzle, detector
 * and waypoints, and the HitPoints on the parts and the detector point back to it. It therefore
 * has to exist before any part is built.
 */
#include "scenes/ShipEnemyPrefab.h"

#include <stdexcept>

#include "characters/HitPoint.h"
#include "characters/ShipEnemy.h"
#include "characters/ShipEnemyPose.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "scenes/ActorParts.h"
#include "scenes/ClipLookup.h"
#include "scenes/SoldierModel.h"

namespace scenes {

namespace {

void contentError(const std::string& where, const char* field, const std::string& what) {
    throw std::runtime_error("broken content:\n  " + where + "/" + field + ": " + what);
}

// Makes one piece of the body that can be hit. The shape is hidden and only its collider counts,
// with the tag separating a head from the rest. Being kinematic, the piece is not moved by gravity
// or impacts, and its mass has no effect until that is switched off. HitPoint keeps the address of
// ship, so part must be given the component itself and not a copy.
core::GameObject* part(core::Scene& scene, core::GameObject& root, characters::ShipEnemy& ship, const char* name,
                       const core::Vec3& at, const core::Vec3& size, bool head, float mass) {
    core::GameObject* object = ActorParts::shape(
        scene, name, &root.transform(), head ? render::MeshShape::Sphere : render::MeshShape::Box, at, size, "#000000");
    object->getComponent<render::MeshRenderer>()->setEnabled(false);  // the model shows the body
    object->tag = head ? "EnemyHead" : "EnemyBody";
    object->layer = ShipEnemyPrefab::kLayer;
    if (head) {
        object->addComponent<physics::SphereCollider>()->setRadius(0.5f);
    } else {
        object->addComponent<physics::BoxCollider>();
    }
    auto* body = object->addComponent<physics::RigidBody>();
    body->setMass(mass);
    body->setKinematic(true);
    object->addComponent<characters::HitPoint>()->_Parent = &ship;
    return object;
}

}  // namespace

core::GameObject* ShipEnemyPrefab::build(core::Scene& scene, const content::ShipEnemyPlacement& placement,
                                         core::Transform* parent, const std::string& where) {
    const int count = static_cast<int>(placement.Waypoints.size());
    if (placement.BasicBehavior == content::Movement::WALKER && count == 0)
        contentError(where, "Waypoints", "a WALKER needs at least one waypoint");
    // With three waypoints an index of 2 passes and 3 throws. An enemy without waypoints, allowed
    // for any behaviour but WALKER, skips this test.
    if (count > 0 && placement.currentIndex >= count)
        contentError(where, "currentIndex", "must name one of the " + std::to_string(count) + " waypoints");

    core::GameObject* root = scene.createObject(placement.name, parent);
    root->layer = kLayer;
    root->transform().setLocalPosition(placement.position);
    root->transform().setLocalEulerAngles({0.f, placement.rotationY, 0.f});
    auto* source = root->addComponent<audio::AudioSource>();
    source->playOnAwake = false;
    source->spatial = true;
    root->addComponent<anim::Animator>()->setController(ActorParts::animator("ship_enemy.json"));
    auto* agent = root->addComponent<nav::NavAgent>();
    agent->speed = placement.walkSpeed;
    agent->radius = 0.35f;

    auto* ship = root->addComponent<characters::ShipEnemy>();
    // Copies just the settings part of the placement. Sounds and waypoints are given there as
    // content values, so they are turned into clips and scene objects separately below.
    static_cast<content::ShipEnemySettings&>(*ship) = placement;
    ship->AudioManager = source;
    ship->FireSound = ClipLookup::clip(placement.FireSound, where, "FireSound");
    ship->DeadSound = ClipLookup::clip(placement.DeadSound, where, "DeadSound");
    ship->hitSounds = ClipLookup::clips(placement.hitSounds, where, "hitSounds");
    ship->AlertAnnouncings = ClipLookup::clips(placement.AlertAnnouncings, where, "AlertAnnouncings");

    // Apart from each other, so the ragdoll's pieces do not start inside one another.
    part(scene, *root, *ship, "Legs", {0.f, 0.44f, 0.f}, {0.34f, 0.86f, 0.26f}, false, 15.f);
    // Taking each position as the centre of its size, the legs reach from 0.01 to 0.87, the torso
    // from 0.9 to 1.5 and the head from 1.55 to 1.81. That leaves gaps of 0.03 and 0.05, which a
    // change to any height or size has to keep.
    part(scene, *root, *ship, "Torso", {0.f, 1.2f, 0.f}, {0.5f, 0.6f, 0.3f}, false, 25.f);
    part(scene, *root, *ship, "Head", {0.f, 1.68f, 0.f}, {0.26f, 0.26f, 0.26f}, true, 5.f);
    // Unseen: the model's rifle rides on it once it is thrown clear at death.
    core::GameObject* gun = ActorParts::shape(scene, "Rifle", &root->transform(), render::MeshShape::Box,
                                              {0.2f, 1.25f, 0.34f}, {0.06f, 0.08f, 0.7f}, "#000000");
    gun->getComponent<render::MeshRenderer>()->setEnabled(false);
    ship->GunObject = gun;
    SoldierModel::build(scene, *root, characters::CharacterLook::preset(characters::LookPreset::Deckhand));
    core::GameObject* muzzle = ActorParts::shape(scene, "Muzzle", &root->transform(), render::MeshShape::Sphere,
                                                 {0.2f, 1.27f, 0.74f}, core::Vec3(0.15f), "#ffd27a");
    // Unlike the body and rifle shapes, this one keeps its renderer on. It sits at the rifle's
    // front end: the rifle is centred at 0.34 and 0.7 long, so it ends at 0.69, and the muzzle's
    // centre is at 0.74.
    muzzle->getComponent<render::MeshRenderer>()->castShadows = false;
    ship->Muzzle = muzzle;

    core::GameObject* detector = scene.createObject("Detector", &root->transform());
    detector->transform().setLocalPosition({0.f, 1.f, 0.f});
    detector->tag = "NPC";
    auto* sphere = detector->addComponent<physics::SphereCollider>();
    // A trigger reports overlaps without pushing anything away. The kinematic body without gravity
    // keeps the detector at its place on the enemy instead of letting it fall.
    sphere->setTrigger(true);
    auto* detectorBody = detector->addComponent<physics::RigidBody>();
    detectorBody->setKinematic(true);
    detectorBody->setUseGravity(false);
    detector->addComponent<characters::HitPoint>()->_Parent = ship;
    ship->Detector = detector;

    // The route hangs under the enemy's parent, not under the enemy, or the points would move
    // along with it as it walks. Waypoints are thus given in the same space as the placement's
    // position. Without waypoints the route object is still made, but stays empty.
    core::GameObject* route = scene.createObject(placement.name + "Waypoints", parent);
    for (std::size_t i = 0; i < placement.Waypoints.size(); ++i) {
        core::GameObject* point = scene.createObject("Waypoint" + std::to_string(i), &route->transform());
        point->transform().setLocalPosition(placement.Waypoints[i]);
        ship->Waypoints.emplace_back(&point->transform());
    }
    // Added last, when the parts, the model and the references held by ship are all in place.
    root->addComponent<characters::ShipEnemyPose>();
    return root;
}

}  // namespace scenes
