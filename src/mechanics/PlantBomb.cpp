#include "mechanics/PlantBomb.h"

#include <spdlog/spdlog.h>

#include "mechanics/HurdleBehaviour.h"
#include "mechanics/PlantedBombBehaviour.h"
#include "mechanics/TriggerObjectBehaviour.h"
#include "mission/GameController.h"
#include "mission/UIController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Time.h"

namespace mechanics {

mission::UIController* PlantBomb::uiController() const {
    return ui ? ui.get() : mission::UIController::Instance.get();
}

mission::GameController* PlantBomb::gameController() const {
    return gc ? gc.get() : mission::GameController::Instance.get();
}

void PlantBomb::setHandsPlanting(bool planting) {
    if (animatedBombWitghHands)
        if (auto* hands = animatedBombWitghHands->getComponent<anim::Animator>())
            hands->setBool("startBombPlant", planting);
}

void PlantBomb::StartBombPlanting(bool isStartPlant, core::GameObject* triggerObj) {
    isPlant = isStartPlant;
    currentTime = 0.f;
    requiredTime = bombPlantTime;
    setHandsPlanting(isStartPlant);
    plantedBombDigits.clear();
    bombTriggerObj = triggerObj;
}

void PlantBomb::update() {
    if (!isPlant) return;
    if (currentTime > requiredTime) {
        isPlant = false;
        startSequence(TimeOverNowPlantBomb());
        return;
    }
    currentTime += core::Time::deltaTime();
    if (mission::UIController* u = uiController()) u->FillBombTimer(requiredTime, currentTime, currentTime);
}

core::Sequence PlantBomb::TimeOverNowPlantBomb() {
    // The site is the one planted at: letting go of the control during the throw must not lose it.
    const core::Ref<core::GameObject> site = bombTriggerObj;
    if (site) site->setActive(false);
    co_await core::seconds(0.1f);

    if (animatedBombWitghHands)
        if (auto* hands = animatedBombWitghHands->getComponent<anim::Animator>()) hands->setTrigger("throwBomb");
    if (BombwithInAnimatedHands) BombwithInAnimatedHands->setActive(false);
    if (mission::UIController* u = uiController()) u->EnableBombFiller(false);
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

    if (BombwithInAnimatedHands) BombwithInAnimatedHands->setActive(true);
    if (justBomb) justBomb->setActive(false);
    SetBombPositionAndText(site.get());
}

void PlantBomb::SetBombPositionAndText(core::GameObject* site) {
    if (!site) return;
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
}

}  // namespace mechanics
