#pragma once
// When enabled: turns the full-screen image on its object opaque black, then fades it to
// transparent at half an alpha unit per second (2 s).
#include "platform/core/Behaviour.h"

namespace startup {

class FadeOutController : public core::Behaviour {
public:
    static constexpr float kRate = 0.5f;

    void onEnable() override;
    void update() override;
};

}  // namespace startup
