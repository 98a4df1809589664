#pragma once
// The helicopter of a dive: after the agent grabs the ladder it waits, rises half-way to the drop
// point's height, flies there turning toward it, and tells the diver to get ready. Rotors spin
// while it flies; doors open and close by angles or through an animator.
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace anim {
class Animator;
}

namespace mechanics {

class SkyDiverHelicopter : public core::Behaviour {
public:
    enum class States { Idle, Fly, Target, Jump };
    struct Wings {
        std::string name = "wing";
        core::Ref<core::GameObject> wingTransform;
        core::Vec3 rotation{0.f};  // degrees per second about the rotor's own axes
    };
    struct Door {
        std::string name;
        core::Ref<core::GameObject> doorTransform;
        core::Vec3 openAngle{0.f};
        core::Vec3 closeAngle{0.f};
    };

    static constexpr float kTakeOffWait = 2.5f;
    static constexpr float kDoorSteps = 20.f;

    States currentState = States::Idle;
    core::Ref<core::GameObject> cameraPosition;
    core::Ref<core::GameObject> targetPostion;
    core::Ref<core::GameObject> playerHoldingPoint;
    core::Ref<core::GameObject> ladder;
    float speed = 6.f;
    std::vector<Wings> wings;
    core::Vec3 upPosition{0.f};
    core::Quat lookRotation{1.f, 0.f, 0.f, 0.f};
    bool isDoorAnimator = false;
    std::vector<Door> doors;
    core::Ref<anim::Animator> doorAnimator;
    bool isDone = false;
    bool isOpen = false;
    float tempDoorSpeed = 0.f;

    void awake() override;
    void OpenDoor(bool open);
    void Fly();
    bool flying() const { return isSequenceRunning(flight_); }

private:
    core::Sequence Controller();
    core::Sequence AutomaticDoorSystem();
    // One frame's approach to `goal`; true once there (snapped when within the step).
    bool approach(const core::Vec3& goal);
    void turnRotors();

    core::SequenceId flight_;
    core::SequenceId doorMotion_;
};

}  // namespace mechanics
