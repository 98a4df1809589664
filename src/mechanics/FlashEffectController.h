#pragma once
// The white-out of a flash-bang. It sits on the full-screen image inside the flash overlay;
// switching the overlay on makes the image opaque almost at once, holds it, fades it out and
// switches the overlay off again. Only the image's alpha changes; its colour is the layout's.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"

namespace mechanics {

class FlashEffectController : public core::Behaviour {
public:
    static constexpr float kRiseRate = 100.f;  // alpha per second: opaque within about 0.01 s
    static constexpr float kHold = 0.7f;       // seconds before the fade-out starts
    static constexpr float kFallRate = 2.f;    // alpha per second: 0.5 s from opaque

    void onEnable() override;

private:
    ui::Image* image();
    core::Sequence fadeIn();
    core::Sequence fadeOut();
};

}  // namespace mechanics
