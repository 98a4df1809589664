#pragma once
// Drives the engine without a window at a fixed frame time, so the same script is the same run.
#include "platform/core/Engine.h"

namespace app {

class HeadlessRunner {
public:
    HeadlessRunner(core::Engine& engine, float frameTime) : engine_(engine), frameTime_(frameTime) {}

    float frameTime() const { return frameTime_; }
    // Both stop early when the game asks to quit.
    void advanceFrames(int frames);
    void advanceSeconds(float seconds);  // whole frames covering at least `seconds` of real time
    long framesRun() const { return framesRun_; }

private:
    core::Engine& engine_;
    float frameTime_;
    long framesRun_ = 0;
};

}  // namespace app
