/*
 * Two timed sequences carry the mission, each started at most once behind its own flag.
 * fireMolotove sets molotovFired and runs spreadFire, which ends by showing the hint; startRescue
 * does nothing until that flag is set, then runs breakThePipe, which ends by completing the level.
 * The object lists are matched by index and may differ in length.
 */
#include "characters/HostageLevelController.h"

#include "mission/GameController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Random.h"
#include "platform/physics/RigidBody.h"

namespace characters {

namespace {

// Indexes past the end and empty references are ignored, so callers can walk one list and use the
// same index in the others.
void setActive(const std::vector<core::Ref<core::GameObject>>& list, std::size_t i, bool active) {
    if (i < list.size() && list[i]) list[i]->setActive(active);
}

}  // namespace

void HostageLevelController::start() {
    if (molotovObj) molotovObj->setActive(false);
    // A random starting point in the clip keeps the hostages from moving in step.
    for (const auto& hostage : hostages)
        if (hostage) hostage->play("TiedUp", 0, core::Random::range(0.f, 1.f));
}

void HostageLevelController::fireMolotove() {
    // Walking out of the room and back in does not throw a second bottle.
    if (molotovFired) return;
    if (mission::GameController* gc = mission::GameController::Instance.get()) gc->takePlayerInput();
    if (core::GameObject* molotov = molotovObj.get()) {
        molotov->setActive(true);
        if (auto* body = molotov->getComponent<physics::RigidBody>()) {
            // A kinematic body does not respond to forces, so this must come before the impulses.
            body->setKinematic(false);
            body->addForce({15.f, 50.f, -120.f}, physics::ForceMode::Impulse);
            body->addTorque({5.f, 5.f, 5.f}, physics::ForceMode::Impulse);
        }
    }
    molotovFired = true;
    startSequence(spreadFire());
}

core::Sequence HostageLevelController::spreadFire() {
    // With three fires they light at about 1.5, 1.7 and 1.9 s, and the hint follows at about 2.1
    // s.
    co_await core::seconds(kFireDelay);
    for (std::size_t i = 0; i < fireObjs.size(); ++i) {
        setActive(fireObjs, i, true);
        if (i < hostages.size() && hostages[i]) hostages[i]->speed = kBurningSpeed;
        co_await core::seconds(kFireSpread);
    }
    if (mission::GameController* gc = mission::GameController::Instance.get()) gc->showHintMenu();
}

void HostageLevelController::startRescue() {
    if (!molotovFired || pipeBroken) return;
    pipeBroken = true;
    startSequence(breakThePipe());
}

core::Sequence HostageLevelController::breakThePipe() {
    for (std::size_t i = 0; i < breakablePipObjs.size(); ++i) {
        setActive(breakablePipObjs, i, false);
        setActive(waterStreams, i, true);
        setActive(smokeObjs, i, true);
        co_await core::seconds(kPipeBreak);
    }
    setActive(waterStreams, kMainStream, true);
    co_await core::seconds(kWaterFlow);
    // Counts down without the unsigned index wrapping: three fires go out as 2, 1, 0, the last lit
    // first, and an empty list is skipped.
    for (std::size_t i = fireObjs.size(); i-- > 0;) {
        setActive(fireObjs, i, false);
        co_await core::seconds(kFireOut);
    }
    if (molotovObj) molotovObj->setActive(false);
    co_await core::seconds(kBeforeComplete);
    if (mission::GameController* gc = mission::GameController::Instance.get()) gc->setHostageLevelCompleted();
}

}  // namespace characters
