#pragma once
// A button. onClick runs on a completed tap (down and up on the button); hold controls (fire, run,
// plant bomb) listen to onPress and onRelease instead, which bracket a hold exactly once each,
// also when the button is made non-interactable, disabled or hidden while held.
//
//   startBtn->onClick.addListener([this] { startMissionOnClick(); });
//   fireBtn->onPress.addListener([this] { onFireBtnDown(); });
//   fireBtn->onRelease.addListener([this] { onFireBtnUp(); });
//   bombBtn->setInteractable(false);         // shown but not pressable
#include "platform/ui/Event.h"
#include "platform/ui/Selectable.h"

namespace ui {

class Button : public Selectable {
public:
    Event<> onClick;
    Event<> onPress;
    Event<> onRelease;

    void onPointerClick(const PointerEvent& event) override;

protected:
    void pressStarted(const PointerEvent& event) override;
    void pressEnded() override;
};

}  // namespace ui
