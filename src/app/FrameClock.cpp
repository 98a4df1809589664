#include "app/FrameClock.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace app {

FrameClock::FrameClock(int maxFps)
    : frequency_(SDL_GetPerformanceFrequency()), frameSeconds_(1.0 / std::max(maxFps, 1)) {}

float FrameClock::clampFrame(double seconds) {
    if (!(seconds > 0.0)) return 0.f;
    return static_cast<float>(std::min(seconds, static_cast<double>(kMaxFrame)));
}

float FrameClock::beginFrame() {
    const std::uint64_t now = SDL_GetPerformanceCounter();
    const double elapsed =
        last_ == 0 ? frameSeconds_ : static_cast<double>(now - last_) / static_cast<double>(frequency_);
    last_ = now;
    frameStart_ = now;
    return clampFrame(elapsed);
}

void FrameClock::waitForNextFrame() {
    const double spent =
        static_cast<double>(SDL_GetPerformanceCounter() - frameStart_) / static_cast<double>(frequency_);
    const double left = frameSeconds_ - spent;
    // Whole milliseconds, rounded down: a frame a little early beats one late. No spinning, since
    // under a software renderer the drawing threads want every core.
    if (left >= 0.001) SDL_Delay(static_cast<Uint32>(left * 1000.0));
}

void FrameClock::restart() {
    last_ = 0;
}

}  // namespace app
