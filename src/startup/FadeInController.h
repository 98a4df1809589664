#pragma once
// When enabled: fades its object's image (or, without one, its text) in from transparent to the
// alpha it was designed with, at 0.9 alpha units per second.
#include "platform/core/Behaviour.h"
#include "platform/core/References.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace startup {

class FadeInController : public core::Behaviour {
public:
    static constexpr float kRate = 0.9f;

    core::Ref<ui::Text> text;
    core::Ref<ui::Image> image;
    ui::Color col;
    float targetAlpha = 1.f;

    void onEnable() override;
    void update() override;

private:
    ui::Graphic* target() const;
};

}  // namespace startup
