#include "app/HeadlessRunner.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace app {

HeadlessRunner::HeadlessRunner(core::Engine& engine, float frameTime) : engine_(engine), frameTime_(frameTime) {
    if (!(frameTime >= kMinFrameTime && frameTime <= kMaxFrameTime))
        throw std::invalid_argument("frame time " + std::to_string(frameTime) + " s is outside 0.001..0.1 s");
}

void HeadlessRunner::advanceFrames(int frames) {
    for (int i = 0; i < frames && !engine_.quitRequested(); ++i) {
        engine_.tick(frameTime_);
        ++framesRun_;
    }
}

int HeadlessRunner::framesFor(float seconds) const {
    if (std::isnan(seconds) || seconds > kMaxSeconds)
        throw std::out_of_range("cannot advance " + std::to_string(seconds) + " s (at most a day)");
    if (seconds <= 0.f) return 0;
    // The small slack keeps 1.0 s at 1/60 from becoming 61 frames through rounding. Bounded above,
    // so the count fits an int at any frame time the game takes.
    return static_cast<int>(std::ceil(seconds / frameTime_ - 1e-4f));
}

void HeadlessRunner::advanceSeconds(float seconds) {
    advanceFrames(framesFor(seconds));
}

}  // namespace app
