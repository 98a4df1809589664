/*
 * Carries a bomb plant from the held countdown to the live bomb at the site. StartBombPlanting
 * starts or cancels the countdown, update advances it, and TimeOverNowPlantBomb plays the throw
 * before SetBombPositionAndText activates the hurdle's bomb with the entered digits. isPlant marks
 * the countdown and throwing_ the throw; together with isBombLive they keep plants from
 * overlapping.
 */
#include "mechanics/PlantBomb.h"

#include <spdlog/spdlog.h>

#include "mechanics/AnimationEventsReceiver.h"
#include "mechanics/HurdleBehaviour.h"
#include "mechanics/PlantedBombBehaviour.h"
#include "mechanics/TriggerObjectBehaviour.h"
#include "mission/BombControls.h"
#include "mission/GameController.h"
#include "mission/UIController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Time.h"

namespace mechanics {

// A reference set on this object wins over the global instance; the result may still be null.
mission::UIController* PlantBomb::uiController() const {
    return ui ? ui.get() : mission::UIController::Instance.get();
}

mission::BombControls* PlantBomb::bombControls() const {
    mission::UIController* canvas = uiController();
    return canvas ? canvas->bombControls.get() : nullptr;
}

mission::GameController* PlantBomb::gameController() const {
    return gc ? gc.get() : mission::GameController::Instance.get();
}

// throwing_ covers the time before the site's bomb is active. After that a bomb counts while it is
// active and has not blasted.
bool PlantBomb::isBombLive() const {
    if (throwing_) return true;
    const mission::GameController* controller = gameController();
    const PlantedBombBehaviour* live = controller ? controller->plantedBombBehaviour.get() : nullptr;
    return live && live->gameObject().activeInHierarchy() && !live->hasBlasted();
}

void PlantBomb::setHandsPlanting(bool planting) {
    if (animatedBombWitghHands)
        if (auto* hands = animatedBombWitghHands->getComponent<anim::Animator>())
            hands->setBool("startBombPlant", planting);
}

void PlantBomb::clearDigits() {
    if (eventsReceiver) eventsReceiver->EmptyString();
}

// Starts the countdown, or cancels it when isStartPlant is false. False comes back for a cancel as
// well as for a refusal, so the result alone does not tell them apart.
bool PlantBomb::StartBombPlanting(bool isStartPlant, core::GameObject* triggerObj) {
    // One countdown only: a second bomb would take the live one's place, and that one would never blast.
    if (isStartPlant && isBombLive()) return false;
    if (throwing_) return false;  // the finger lifted during the throw: the bomb still lands
    // A site that names no hurdle (and none is known from an earlier one) could take no bomb: the
    // countdown would run down to nothing, so the plant is refused there.
    if (isStartPlant && triggerObj && !hurdleBehaviour) {
        const auto* trigger = triggerObj->getComponent<TriggerObjectBehaviour>();
        if (!trigger || !trigger->hurdleBehaviour) {
            spdlog::error("no script found on the parent of trigger");
            return false;
        }
    }
    isPlant = isStartPlant;
    // A broken-off hold earns nothing: released at 2.9 s of 3, the next one starts from 0.
    currentTime = 0.f;
    requiredTime = bombPlantTime;
    setHandsPlanting(isStartPlant);
    clearDigits();
    bombTriggerObj = triggerObj;
    return isStartPlant;
}

// Swaps the player object for the animated hands, or back. The hands are moved to the player's
// position before they are shown, so they appear where the player stands.
void PlantBomb::EnableBombScenerio(bool isEnable) {
    if (core::GameObject* hands = animatedBombWitghHands.get()) {
        if (fpsPlayer) hands->transform().setPosition(fpsPlayer->transform().position());
        hands->setActive(isEnable);
    }
    if (fpsPlayer) fpsPlayer->setActive(!isEnable);
    for (auto& stuff : fpsStuffToBeDisable)
        if (stuff) stuff->setActive(!isEnable);
}

void PlantBomb::update() {
    if (!isPlant) return;
    // Tested before this frame's time is added, and strictly: with 3 s required and 0.5 s frames,
    // 3.0 does not pass, 3.5 is reached, and the next update starts the throw.
    if (currentTime > requiredTime) {
        isPlant = false;
        // Set in the same step that clears isPlant, leaving no gap in which another plant could
        // start.
        throwing_ = true;
        startSequence(TimeOverNowPlantBomb());
        return;
    }
    currentTime += core::Time::deltaTime();
    if (mission::BombControls* bombs = bombControls()) bombs->FillBombTimer(requiredTime, currentTime, currentTime);
}

core::Sequence PlantBomb::TimeOverNowPlantBomb() {
    // Kept locally so the last step, about 2.6 s later, uses the site this throw began with.
    const core::Ref<core::GameObject> site = bombTriggerObj;
    if (site) site->setActive(false);
    plantedBombDigits = eventsReceiver ? eventsReceiver->GetBombDigits() : std::string();
    co_await core::seconds(0.1f);

    if (animatedBombWitghHands)
        if (auto* hands = animatedBombWitghHands->getComponent<anim::Animator>()) hands->setTrigger("throwBomb");
    // The bomb in the hands is hidden as justBomb appears at magicBomb's position, so one seems to
    // turn into the other.
    if (BombwithInAnimatedHands) BombwithInAnimatedHands->setActive(false);
    if (mission::BombControls* bombs = bombControls()) bombs->EnableBombFiller(false);
    setHandsPlanting(false);
    if (justBomb) {
        justBomb->setActive(true);
        if (justBombText) justBombText->text = plantedBombDigits;
        if (magicBomb) justBomb->transform().setPosition(magicBomb->transform().position());
    }
    co_await core::seconds(1.f);

    if (mission::UIController* u = uiController()) u->EnableBombHands(false);
    if (mission::GameController* controller = gameController()) controller->ShowBombPlantedUi();
    co_await core::seconds(1.5f);

    // Puts the props back for the next plant.
    if (BombwithInAnimatedHands) BombwithInAnimatedHands->setActive(true);
    if (justBomb) justBomb->setActive(false);
    // No wait follows before the site's bomb is activated, so no frame passes between the two
    // states.
    throwing_ = false;
    SetBombPositionAndText(site.get());
}

void PlantBomb::SetBombPositionAndText(core::GameObject* site) {
    if (!site) return;
    // A site that names a hurdle replaces the remembered one; otherwise the hurdle from an earlier
    // plant is used.
    if (auto* trigger = site->getComponent<TriggerObjectBehaviour>(); trigger && trigger->hurdleBehaviour)
        hurdleBehaviour = trigger->hurdleBehaviour;
    if (!hurdleBehaviour) {
        spdlog::error("no script found on the parent of trigger");
        return;
    }
    core::GameObject* bomb = hurdleBehaviour->bomb.get();
    if (!bomb) return;
    bomb->setActive(true);
    plantedBomb = bomb->getComponent<PlantedBombBehaviour>();
    if (plantedBomb) plantedBomb->SetString(plantedBombDigits);
}

}  // namespace mechanics
