#include "mission/BombControls.h"

#include <algorithm>

#include "mechanics/PlantBomb.h"
#include "menu/MenuUi.h"
#include "mission/GameController.h"
#include "mission/TimerController.h"
#include "mission/UIController.h"

namespace mission {

using menu::show;

void BombControls::showBombBtn() {
    show(bombBtn, true);
    if (bombBtn)
        if (auto* button = bombBtn->getComponent<ui::Button>()) button->setInteractable(false);
}

void BombControls::enableBombBtn() {
    if (bombBtn)
        if (auto* button = bombBtn->getComponent<ui::Button>()) button->setInteractable(true);
}

void BombControls::hideBombBtn() {
    show(bombBtn, false);
}

void BombControls::ShowNewBombButton(bool isShow, core::GameObject* bombTriggerObject) {
    show(newBombButton, isShow);
    bombTrigger = bombTriggerObject;
}

void BombControls::StartBombPlant(bool isPress) {
    if (!plantBomb) return;
    // A refused press (a bomb already counting down) shows no fill and keeps the gun in hand.
    const bool planting = plantBomb->StartBombPlanting(isPress, bombTrigger.get());
    EnableBombFiller(planting);
    // The hands stand in for the gun while they type; a throw under way keeps them to its end.
    GameController* gc = ui ? ui->gc.get() : nullptr;
    if (gc && (planting || (!isPress && !plantBomb->isThrowing()))) gc->EnableBombSituation(planting);
}

void BombControls::EnableBombFiller(bool isEnable) {
    if (bombTimer) bombTimer->gameObject().setActive(isEnable);
}

void BombControls::FillBombTimer(float totalTime, float currentTime, float timeToShow) {
    if (bombTimer) bombTimer->setFillAmount(totalTime > 0.f ? currentTime / totalTime : 0.f);
    // Two digits always: "00:10" at 10 s, "00:03" below.
    const int seconds = std::max(0, static_cast<int>(timeToShow));
    if (bombTimeText) bombTimeText->text = std::string(seconds < 10 ? "00:0" : "00:") + std::to_string(seconds);
}

void BombControls::showDetonateBtn(bool isShow) {
    show(detonateBtn, isShow);
}

void BombControls::showBombTimer() {
    if (!timerObj) return;
    if (auto* timer = timerObj->getComponent<TimerController>()) {
        timer->detonateBomb = true;
        timer->totalTime = ui && ui->gc ? ui->gc->bombExplodeTime : 20;
        timer->addtionalText = " to move away from the dead circle";
    }
    timerObj->setActive(true);
}

}  // namespace mission
