#pragma once
// The four-way steering pad of the parachute: each held arrow puts its axis at full, releasing
// it (or hiding the pad) lets the axis go back to rest.
#include "platform/core/Behaviour.h"
#include "platform/core/References.h"

namespace ui {
class Button;
}

namespace mechanics {

class SkyDiveJoystick : public core::Behaviour {
public:
    core::Ref<ui::Button> forward, back, left, right;

    static const core::References<SkyDiveJoystick>& references();

    void start() override;
    void onDisable() override;
    bool usesFrameCallbacks() const override { return false; }

private:
    void hook(ui::Button* button, const char* axis, float value);
};

}  // namespace mechanics
