#include "app/HeadlessRunner.h"

#include <cmath>

namespace app {

void HeadlessRunner::advanceFrames(int frames) {
    for (int i = 0; i < frames && !engine_.quitRequested(); ++i) {
        engine_.tick(frameTime_);
        ++framesRun_;
    }
}

void HeadlessRunner::advanceSeconds(float seconds) {
    if (seconds <= 0.f) return;
    // The small slack keeps 1.0 s at 1/60 from becoming 61 frames through rounding.
    advanceFrames(static_cast<int>(std::ceil(seconds / frameTime_ - 1e-4f)));
}

}  // namespace app
