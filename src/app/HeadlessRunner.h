#pragma once
// Drives the engine without a window at a fixed frame time, so the same script is the same run.
#include "platform/core/Engine.h"

namespace app {

class HeadlessRunner {
public:
    // The longest single advance: a day of game time, and that many frames at the shortest
    // frame time the game takes (1 ms). Longer asks are refused by the console.
    static constexpr float kMaxSeconds = 86400.f;
    static constexpr int kMaxFrames = 86'400'000;
    static constexpr float kMinFrameTime = 0.001f;
    static constexpr float kMaxFrameTime = 0.1f;

    // Throws std::invalid_argument for a frame time outside kMinFrameTime..kMaxFrameTime.
    HeadlessRunner(core::Engine& engine, float frameTime);

    float frameTime() const { return frameTime_; }
    // Both stop early when the game asks to quit.
    void advanceFrames(int frames);
    // Whole frames covering at least `seconds` of real time; nothing for 0 or less. Throws
    // std::out_of_range beyond kMaxSeconds (and for NaN) instead of running a made-up count.
    void advanceSeconds(float seconds);
    // The frames advanceSeconds(seconds) runs.
    int framesFor(float seconds) const;
    long framesRun() const { return framesRun_; }

private:
    core::Engine& engine_;
    float frameTime_;
    long framesRun_ = 0;
};

}  // namespace app
