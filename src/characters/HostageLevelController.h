#pragma once
// Runs the hostage mission: the player reaching the room makes the guards throw a molotov, fires
// spread among the tied-up hostages and the hint with its countdown appears; shooting the water
// pipe breaks it, the water puts the fires out one by one and the hostages are saved.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace anim {
class Animator;
}

namespace characters {

class HostageLevelController : public core::Behaviour {
public:
    static constexpr float kFireDelay = 1.5f;       // from the throw to the first fire
    static constexpr float kFireSpread = 0.2f;      // between fires
    static constexpr float kBurningSpeed = 1.5f;    // the animation speed of a hostage by a fire
    static constexpr float kPipeBreak = 0.1f;       // between pipe pieces
    static constexpr float kWaterFlow = 2.5f;       // before the first fire goes out
    static constexpr float kFireOut = 0.6f;         // between fires going out
    static constexpr float kBeforeComplete = 1.5f;  // from the last fire out to the completion
    static constexpr int kMainStream = 3;           // the stream that keeps running after the pieces'

    std::vector<core::Ref<anim::Animator>> hostages;
    core::Ref<core::GameObject> molotovObj;
    std::vector<core::Ref<core::GameObject>> fireObjs;
    std::vector<core::Ref<core::GameObject>> breakablePipObjs;
    std::vector<core::Ref<core::GameObject>> waterStreams;
    std::vector<core::Ref<core::GameObject>> smokeObjs;
    bool molotovFired = false;
    bool pipeBroken = false;  // the rescue has started; later shots at the pipe change nothing

    void start() override;
    bool usesFrameCallbacks() const override { return false; }

    // The player reached the hostages' room: the guards throw the molotov (once).
    void fireMolotove();
    // The pipe was shot after the throw: starts the rescue the first time only.
    void startRescue();
    core::Sequence breakThePipe();

private:
    core::Sequence spreadFire();
};

}  // namespace characters
