#include "characters/MoveUpController.h"

#include <spdlog/spdlog.h>

#include "platform/physics/RigidBody.h"

namespace characters {

void MoveUpController::start() {
    rb = getComponent<physics::RigidBody>();
}

void MoveUpController::fixedUpdate() {
    if (stopIt) return;
    if (rb) rb->addForce(transform().up() * force, physics::ForceMode::Force);
    // Asked on every tick; only the first schedule counts, so the push ends 4 s after it began.
    if (!isInvoking("StopCall")) invoke("StopCall", kPushSeconds, [this] { StopCall(); });
    spdlog::trace("is it calling again");
}

void MoveUpController::StopCall() {
    if (stopIt) return;
    stopIt = true;
    if (rb) rb->setKinematic(true);
}

}  // namespace characters
