/*
 * Enabling the object rearms the countdown from totalTime; update() then runs it down, and at the
 * end blasts the bomb and switches the object off.
 */
#include "mission/TimerController.h"

#include "mission/GameController.h"
#include "platform/core/Time.h"

namespace mission {

void TimerController::onEnable() {
    if (timerText) timerText->text = std::to_string(totalTime) + " sec";
    isCalculateTime = false;
    isCheckForFastBeep = false;
    timeLeft = static_cast<float>(totalTime);
    tempTime = previousTime = totalTime;
}

void TimerController::update() {
    if (isCalculateTime) return;
    if (tempTime <= 0) {
        if (GameController* controller = gc ? gc.get() : GameController::Instance.get())
            controller->TimeUpBalstTheBomb();
        // Stops further frames from blasting again; the next onEnable() clears it.
        isCalculateTime = true;
        gameObject().setActive(false);
        return;
    }
    timeLeft -= core::Time::deltaTime();
    // The cast drops the fraction: 19.98 shows 19, and 0.9 already counts as 0, which the next
    // frame's check above picks up.
    tempTime = static_cast<int>(timeLeft);
    if (tempTime != previousTime) {
        previousTime = tempTime;
        if (timerText) timerText->text = std::to_string(tempTime) + " sec " + addtionalText;
    }
    if (tempTime <= 5 && timerType == TimerType::bombPlantingTimer && !isCheckForFastBeep) {
        isCheckForFastBeep = true;
        if (GameController* controller = gc ? gc.get() : GameController::Instance.get()) controller->PlayFastBeep();
    }
}

}  // namespace mission
