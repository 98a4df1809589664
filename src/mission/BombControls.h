#pragma once
// The bomb controls of the mission screen: the plant button (shown, then enabled at a site), the
// hold-to-plant button with its fill and time read-out, and the countdown started once a bomb is
// planted. It lives on the mission canvas beside the UIController, which the rest of the game
// calls.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/References.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace mechanics {
class PlantBomb;
}

namespace mission {

class UIController;

class BombControls : public core::Behaviour {
public:
    core::Ref<UIController> ui;
    core::Ref<core::GameObject> bombBtn;
    core::Ref<core::GameObject> newBombButton;
    core::Ref<core::GameObject> bombTrigger;
    core::Ref<ui::Image> bombTimer;
    core::Ref<ui::Text> bombTimeText;
    core::Ref<mechanics::PlantBomb> plantBomb;
    core::Ref<core::GameObject> timerObj;
    core::Ref<core::GameObject> detonateBtn;  // the bomb-button missions' detonator, once the bomb is down
    static const core::References<BombControls>& references() {
        static const core::References<BombControls> table{
            {"BombButton", &BombControls::bombBtn},         {"NewBombButton", &BombControls::newBombButton},
            {"BombTimerFill", &BombControls::bombTimer},    {"BombTimeText", &BombControls::bombTimeText},
            {"BombCountdownText", &BombControls::timerObj}, {"DetonateButton", &BombControls::detonateBtn},
        };
        return table;
    }

    bool usesFrameCallbacks() const override { return false; }

    void showBombBtn();
    void enableBombBtn();
    void hideBombBtn();
    void ShowNewBombButton(bool isShow, core::GameObject* bombTriggerObject);
    void StartBombPlant(bool isPress);
    void EnableBombFiller(bool isEnable);
    void FillBombTimer(float totalTime, float currentTime, float timeToShow);
    void showBombTimer();
    void showDetonateBtn(bool isShow);
};

}  // namespace mission
