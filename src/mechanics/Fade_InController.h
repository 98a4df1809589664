#pragma once
// Fades the full-screen image on its object from transparent to opaque black whenever the object
// is switched on (about 1.33 s), for screens that close over the game.
#include "platform/core/Behaviour.h"

namespace mechanics {

class Fade_InController : public core::Behaviour {
public:
    static constexpr float kRate = 0.75f;  // alpha per second

    void onEnable() override;

private:
    core::Sequence fade();
};

}  // namespace mechanics
