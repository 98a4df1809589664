/*
 * Restarts a fade to opaque black on each enable, driven by one sequence that advances the image's
 * alpha frame by frame.
 */
#include "mechanics/Fade_InController.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "platform/core/Time.h"
#include "platform/ui/Image.h"

namespace mechanics {

void Fade_InController::onEnable() {
    spdlog::info("Fading in");
    // Without this, a fade still running would add its own steps and speed up the new one.
    stopAllSequences();
    startSequence(fade());
}

core::Sequence Fade_InController::fade() {
    if (auto* image = getComponent<ui::Image>()) image->color = ui::Color{0.f, 0.f, 0.f, 0.f};
    for (auto* image = getComponent<ui::Image>(); image && image->color.a < 1.f; image = getComponent<ui::Image>()) {
        image->color.a = std::min(image->color.a + core::Time::deltaTime() * kRate, 1.f);
        if (image->color.a >= 1.f) break;
        co_await core::nextFrame();
    }
}

}  // namespace mechanics
