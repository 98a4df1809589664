/*
 * Enables the referenced collider on entry and never disables it; an unset reference is skipped.
 */
#include "characters/EdgeClimbTriggerActivate.h"

#include "platform/physics/BoxCollider.h"

namespace characters {

void EdgeClimbTriggerActivate::onTriggerEnter(physics::Collider& /*other*/) {
    if (triggerToActivate) triggerToActivate->setEnabled(true);
}

}  // namespace characters
