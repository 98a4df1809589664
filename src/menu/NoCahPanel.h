#pragma once
// The not-enough-cash panel of the weapon pop-up: a back button that closes it and a video
// button that offers nothing yet.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/References.h"
#include "platform/ui/Button.h"

namespace menu {

class NoCahPanel : public core::Behaviour {
public:
    core::Ref<ui::Button> backBtn;
    core::Ref<ui::Button> watchVideoBtn;
    core::Ref<core::GameObject> noCashEffect;
    static const core::References<NoCahPanel>& references() {
        static const core::References<NoCahPanel> table{
            {"NoCashBackButton", &NoCahPanel::backBtn},
            {"NoCashVideoButton", &NoCahPanel::watchVideoBtn},
            {"NoCashEffect", &NoCahPanel::noCashEffect},
        };
        return table;
    }

    void onEnable() override;
    bool usesFrameCallbacks() const override { return false; }

    void BackButtonPress();
    void WatchVideoPress() {}
    void DisableEffect();

private:
    bool bound_ = false;
};

}  // namespace menu
