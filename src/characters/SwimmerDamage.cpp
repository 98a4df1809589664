/*
 * Turns the first touch of an object tagged "Metal" into the swimmer's death: the metal is
 * switched off, an explosion takes its place, and a timed sequence enables the Floater and then
 * ends the game.
 */
#include "characters/SwimmerDamage.h"

#include "characters/Floater.h"
#include "mission/GameController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"

namespace characters {

void SwimmerDamage::start() {
    anim = getComponent<anim::Animator>();
    if (waterEffect) waterEffect->setActive(false);
}

void SwimmerDamage::onTriggerEnter(physics::Collider& other) {
    core::GameObject& metal = other.gameObject();
    // dead_ is set on the first hit, so a second piece of metal stays in the water and cannot
    // start another countdown to game over.
    if (metal.tag != "Metal" || dead_) return;
    metal.setActive(false);
    if (explosionObj)
        core::Engine::current().instantiate(explosionObj, metal.transform().position(), metal.transform().rotation());
    DiePlayer();
    startSequence(floatAway());
}

void SwimmerDamage::DiePlayer() {
    dead_ = true;
    if (anim) anim->setTrigger("Dead");
}

void SwimmerDamage::EnableWaterEffect() {
    if (waterEffect) waterEffect->setActive(true);
}

core::Sequence SwimmerDamage::floatAway() {
    co_await core::seconds(kFloatAfter);
    if (auto* floater = getComponent<Floater>()) floater->setEnabled(true);
    co_await core::seconds(kGameOverAfterFloat);
    if (mission::GameController* gc = mission::GameController::Instance.get()) gc->setGameOver();
}

}  // namespace characters
