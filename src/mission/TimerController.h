#pragma once
// The bomb countdown display: counts whole seconds down, starts the fast beep at 5 and blasts the
// planted bomb one frame after it shows 0.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/References.h"
#include "platform/ui/Text.h"

namespace mission {

class GameController;

enum class TimerType { bombPlantingTimer = 0, oneBombPlantingTime = 1 };

class TimerController : public core::Behaviour {
public:
    core::Ref<ui::Text> timerText;

    static const core::References<TimerController>& references() {
        static const core::References<TimerController> table{
            {"BombCountdownText", &TimerController::timerText},
        };
        return table;
    }
    int totalTime = 20;
    float timeLeft = 0.f;
    int tempTime = 0;
    int previousTime = 0;
    core::Ref<GameController> gc;
    std::string addtionalText;
    bool detonateBomb = false;
    bool isCalculateTime = false;
    bool isCheckForFastBeep = false;
    TimerType timerType = TimerType::bombPlantingTimer;

    void onEnable() override;
    void update() override;
};

}  // namespace mission
