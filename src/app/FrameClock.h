#pragma once
// Real time between frames for the windowed loop, clamped so a stall (a breakpoint, a slow load,
// the window being dragged) becomes one long frame of at most kMaxFrame rather than a jump, and
// a cap that sleeps away what is left of a frame when the display does not pace us (no vsync, as
// under Xvfb).
//
//   FrameClock clock(60);
//   while (running) { engine.tick(clock.beginFrame()); draw(); clock.waitForNextFrame(); }
#include <cstdint>

namespace app {

class FrameClock {
public:
    static constexpr float kMaxFrame = 0.1f;

    explicit FrameClock(int maxFps);
    // Seconds since the previous call (the first call: one frame at the cap), at most kMaxFrame.
    float beginFrame();
    // Sleeps until the cap's next frame is due.
    void waitForNextFrame();
    // After a pause (window hidden): the next frame does not count the time away.
    void restart();

    static float clampFrame(double seconds);

private:
    std::uint64_t frequency_;
    std::uint64_t last_ = 0;
    std::uint64_t frameStart_ = 0;
    double frameSeconds_;
};

}  // namespace app
