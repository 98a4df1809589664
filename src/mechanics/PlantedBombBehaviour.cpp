/*
 * Runs a bomb from activation to blast. Activating the object starts the slow beep and puts the
 * bomb in the game controller's plantedBombBehaviour slot. BlastBomb empties that slot, applies
 * the blast to level, camera, hurdles, soldiers and player in that order, and deactivates the
 * object, which clears the digits and stops the sound through onDisable. blasted_ is the latch
 * that keeps a second blast or a later activation from starting this over.
 */
#include "mechanics/PlantedBombBehaviour.h"

#include <algorithm>

#include "characters/TerroristController.h"
#include "mechanics/ShakeCamera.h"
#include "mission/GameController.h"
#include "mission/LevelController.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"

namespace mechanics {

void PlantedBombBehaviour::awake() {
    if (!audioSource) audioSource = getComponent<audio::AudioSource>();
}

void PlantedBombBehaviour::onEnable() {
    // A bomb that has already blasted stays silent and does not take the countdown slot if its
    // object is switched on again.
    if (blasted_) return;
    PlayBeepSound(false);
    // The bomb enabled last is the one the countdown blasts.
    if (mission::GameController* gc = mission::GameController::Instance.get()) gc->plantedBombBehaviour = this;
}

void PlantedBombBehaviour::onDisable() {
    SetString("");
    if (audioSource) audioSource->stop();
}

void PlantedBombBehaviour::PlayBeepSound(bool isFastBeep) {
    // Recorded before the audio check, so isFastBeeping also answers for a bomb without a sound
    // source.
    fastBeep_ = isFastBeep;
    if (!audioSource) return;
    audioSource->clip = isFastBeep ? fastBeepSound : beepSound;
    audioSource->play();
}

void PlantedBombBehaviour::SetString(const std::string& bombDigits) {
    digits_ = bombDigits;
    if (showDigit) showDigit->text = bombDigits;
}

// Leaves the digits alone: the caller sets them with SetString.
void PlantedBombBehaviour::PlantBomd(const core::Vec3& bombPosition) {
    gameObject().setActive(true);
    transform().setPosition(bombPosition);
}

void PlantedBombBehaviour::BlastBomb() {
    if (blasted_ || !gameObject().activeInHierarchy()) return;
    // Set before any other object is called, so a call that comes back into BlastBomb stops at the
    // guard above.
    blasted_ = true;
    mission::GameController* gc = mission::GameController::Instance.get();
    // The slot is emptied only while it still holds this bomb; one enabled later has taken it over
    // and must stay registered.
    if (gc && gc->plantedBombBehaviour.get() == this) gc->plantedBombBehaviour.reset();
    if (gc && gc->isMissionEnded()) {
        // The mission is decided: the bomb goes quiet and neither counts nor hurts.
        gameObject().setActive(false);
        return;
    }
    blastTime_ = static_cast<float>(core::Time::time());
    const core::Vec3 at = transform().position();
    if (mission::LevelController* level = mission::LevelController::instance.get()) level->UpdateBombPlantedStatus();
    if (ShakeCamera* shake = ShakeCamera::instance.get()) shake->ShakeCameraMine(shakeCameraAmount, shakeCameraTime);
    if (blastEffect) core::Engine::current().instantiate(blastEffect, at, core::Quat{1, 0, 0, 0});
    // What stands in the blast is taken before the hurdles go, so soldiers behind one are hit too.
    const std::vector<physics::Collider*> caught = physics::Physics::overlapSphere(at, sphereRadiusForBlast);
    OpenPath();
    hitSoldiers(caught);
    if (gc) gc->CheckForPlayer(&transform());
    gameObject().setActive(false);
}

void PlantedBombBehaviour::OpenPath() {
    const core::Vec3 at = transform().position();
    // Hurdles are gathered first and switched off in a second pass, so the walk over the colliders
    // is finished before one goes inactive.
    std::vector<core::GameObject*> hurdles;
    for (physics::Collider* collider : physics::Physics::overlapSphere(at, sphereRadiusForBlast))
        if (collider->compareTag("Hurdle")) hurdles.push_back(&collider->gameObject());
    for (core::GameObject* hurdle : hurdles) {
        // A hurdle with two tagged colliders in range is listed twice. The first entry switches it
        // off and this check skips the second, so it is recorded once.
        if (!hurdle->activeSelf()) continue;
        const core::Transform& t = hurdle->transform();
        broken_.push_back({t.position(), t.lossyScale(), t.rotation()});
        hurdle->setActive(false);
    }
}

void PlantedBombBehaviour::hitSoldiers(const std::vector<physics::Collider*>& caught) {
    static constexpr std::string_view kBodyParts[] = {"Head", "Body", "Legs"};
    // One soldier can be caught by several colliders. With head, body and legs all in range he is
    // listed once and takes blastDamage once, not three times.
    std::vector<characters::TerroristController*> hit;
    for (physics::Collider* collider : caught) {
        if (std::find(std::begin(kBodyParts), std::end(kBodyParts), collider->tag()) == std::end(kBodyParts)) continue;
        auto* soldier = collider->gameObject().getComponentInParent<characters::TerroristController>();
        if (soldier && std::find(hit.begin(), hit.end(), soldier) == hit.end()) hit.push_back(soldier);
    }
    const core::Vec3 at = transform().position();
    for (characters::TerroristController* soldier : hit) {
        // Points from the bomb to the soldier and is not normalized, so its length is their
        // distance.
        const core::Vec3 away = soldier->transform().position() - at;
        soldier->damageHit(blastDamage, away, at, &transform(), true, true, false);
    }
}

}  // namespace mechanics
