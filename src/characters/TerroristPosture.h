#pragma once
// A posture of an enemy soldier as data: the animator values it writes and what it does with the
// navigation agent. The posture primitives of TerroristController (stoped, defaultAnim,
// RunningAnim, walking) and the walk while firing of the tactical expert are these tables, so
// what a posture sets is read in one place rather than spelled out in each.
//
//   TerroristPosture::running.applyTo(soldier);   // what RunningAnim does
#include <string_view>
#include <vector>

namespace characters {

class TerroristController;

class TerroristPosture {
public:
    // A value taken from the soldier as the posture is applied (a speed, an aim angle).
    using Reading = float (*)(const TerroristController&);

    // One animator parameter and what it is set to: a fixed float or bool, or a reading.
    struct Write {
        Write(std::string_view parameter, float value) : parameter(parameter), number(value) {}
        Write(std::string_view parameter, bool value) : parameter(parameter), isBool(true), flag(value) {}
        Write(std::string_view parameter, Reading reading) : parameter(parameter), reading(reading) {}

        std::string_view parameter;
        bool isBool = false;
        bool flag = false;
        float number = 0.f;
        Reading reading = nullptr;
    };

    enum class Agent { Unchanged, Stop, Resume };

    Agent agent = Agent::Unchanged;
    Reading speed = nullptr;  // the agent's new speed; none leaves it
    std::vector<Write> writes;

    void applyTo(TerroristController& soldier) const;

    static const TerroristPosture stopped;             // stoped: halted, rifle down, aim settling
    static const TerroristPosture atRest;              // defaultAnim: as after death or a reset
    static const TerroristPosture running;             // RunningAnim: on the way to a point
    static const TerroristPosture walking;             // walking, when there are patrol points
    static const TerroristPosture walkingWhileFiring;  // between the expert's move-while-fire points
};

}  // namespace characters
