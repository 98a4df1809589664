/*
 * Holds enemy soldier postures as constant tables and applies them to a soldier. Each table pairs
 * an instruction for the navigation agent with a list of animator writes, whose values are fixed
 * or read from the soldier through the small functions at the top. Applying one changes only what
 * its table lists, so anything else carries over from the posture before.
 */
#include "characters/TerroristPosture.h"

#include <algorithm>
#include <cmath>

#include "characters/TerroristController.h"
#include "platform/core/Time.h"

namespace characters {

namespace {

constexpr float kWalkWhileFiringSpeed = 2.f;

// The aim angles settle back to rest over the first second of the game.
float settle(float angle) {
    // The factor comes from the game clock, not from when the posture began: an angle of 40 gives
    // 30 at 0.25 s, and from 1 s on the result is 0 whatever the angle.
    const float t = std::clamp(static_cast<float>(core::Time::time()), 0.f, 1.f);
    return std::lerp(angle, 0.f, t);
}

float settledAimX(const TerroristController& s) {
    return settle(s.valueAimX);
}
float settledAimY(const TerroristController& s) {
    return settle(s.valueAimY);
}
float walkAnim(const TerroristController& s) {
    return s._walkSpeedAnim;
}
float runAnim(const TerroristController& s) {
    return s._runSpeedAnim;
}
float runSpeed(const TerroristController& s) {
    return s.runSpeed;
}
float walkWhileFiringSpeed(const TerroristController&) {
    return kWalkWhileFiringSpeed;
}

using Agent = TerroristPosture::Agent;

}  // namespace

// isCrouch is not written, so a soldier halted while crouching keeps that flag. Number literals
// need their f: a plain 0 would fit the float, bool and reading constructors equally and not
// compile.
const TerroristPosture TerroristPosture::stopped{
    .agent = Agent::Stop,
    .writes = {{"VerAimAngle", settledAimY},
               {"HorAimAngle", settledAimX},
               {"Vertical", 0.f},
               {"Horizontal", 0.f},
               {"InputMagnitude", 0.5f},
               {"IsShoot", false},
               {"IsStopRU", true},
               {"IsStopLU", true}},
};

const TerroristPosture TerroristPosture::atRest{
    .agent = Agent::Stop,
    .writes = {{"VerAimAngle", settledAimY},
               {"HorAimAngle", settledAimX},
               {"Vertical", 0.f},
               {"Horizontal", 0.f},
               {"InputMagnitude", 0.f},
               {"IsShoot", false},
               {"StandingPose", 0.f},
               {"IsReload", false}},
};

const TerroristPosture TerroristPosture::running{
    .agent = Agent::Resume,
    .speed = runSpeed,
    .writes = {{"StandingPose", 0.1f},
               {"Vertical", runAnim},
               {"Horizontal", 0.f},
               {"InputMagnitude", 1.f},
               {"IsStopRU", false},
               {"IsStopLU", false},
               {"isCrouch", false}},
};

// With no speed set, the agent keeps its last one, such as the run speed after running.
const TerroristPosture TerroristPosture::walking{
    .agent = Agent::Resume,
    .writes = {{"Vertical", walkAnim},
               {"Horizontal", 0.f},
               {"InputMagnitude", 1.f},
               {"StandingPose", 0.f},
               {"IsStopRU", false},
               {"IsStopLU", false},
               {"isCrouch", false}},
};

// As walking, but crouching is left to the behaviour.
const TerroristPosture TerroristPosture::walkingWhileFiring{
    .agent = Agent::Resume,
    .speed = walkWhileFiringSpeed,
    .writes = {{"Vertical", walkAnim},
               {"Horizontal", 0.f},
               {"InputMagnitude", 1.f},
               {"StandingPose", 0.f},
               {"IsStopRU", false},
               {"IsStopLU", false}},
};

void TerroristPosture::applyTo(TerroristController& s) const {
    if (agent == Agent::Stop) s.stopAgent();
    if (agent == Agent::Resume) s.resumeAgent();
    if (speed) s.setAgentSpeed(speed(s));
    // Readings are taken once per call, so a later change to the soldier's values shows only when
    // a posture is applied again.
    for (const Write& w : writes) {
        if (w.isBool) {
            s.setAnimBool(w.parameter, w.flag);
        } else {
            s.setAnimFloat(w.parameter, w.reading ? w.reading(s) : w.number);
        }
    }
}

}  // namespace characters
