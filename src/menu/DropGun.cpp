/*
 * Starting the object schedules one delayed drop, which adds only the physics parts it still lacks
 * before detaching it from its parent.
 */
#include "menu/DropGun.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"

namespace menu {

void DropGun::start() {
    invoke("drop", kDelay, [this] { drop(); });
}

void DropGun::drop() {
    if (!getComponent<physics::Collider>()) gameObject().addComponent<physics::BoxCollider>();
    if (!getComponent<physics::RigidBody>()) gameObject().addComponent<physics::RigidBody>();
    transform().setParent(nullptr, true);
}

}  // namespace menu
