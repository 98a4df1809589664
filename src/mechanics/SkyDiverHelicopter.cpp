/*
 * Flies the helicopter to the drop point and swings its doors, each as a sequence that runs across
 * frames. Fly starts the flight, which goes from Idle through Fly and Target to Jump; the state is
 * kept in a field, so a flight restarted midway goes on from the state it had reached. On arrival
 * at the drop point it calls ReadyForJump on the shared SkyDiver instance. The doors run apart
 * from the flight but use the same speed field.
 */
#include "mechanics/SkyDiverHelicopter.h"

#include <algorithm>

#include "mechanics/SkyDiver.h"
#include "platform/anim/Animator.h"
#include "platform/core/Time.h"

namespace mechanics {

void SkyDiverHelicopter::awake() {
    // A helicopter already assigned to the diver is kept; this one fills only an empty slot.
    if (SkyDiver::Instance && !SkyDiver::Instance->heliController) SkyDiver::Instance->heliController = this;
}

void SkyDiverHelicopter::Fly() {
    // Stopped first, so that two flights never move the same transform.
    stopSequence(flight_);
    flight_ = startSequence(Controller());
}

bool SkyDiverHelicopter::approach(const core::Vec3& goal) {
    core::Vec3 here = transform().position();
    float step = speed * core::Time::fixedDeltaTime();
    float distance = glm::distance(here, goal);
    // Snapped once within a step: an exact floating-point arrival may never happen.
    if (distance <= step) {
        transform().setPosition(goal);
        return true;
    }
    // The distance is greater than the step here, so for a speed of zero or more the division
    // never meets zero. With a step of 0.12 and 6 units left, this move covers 0.12 / 6 = 2% of
    // the gap.
    transform().setPosition(here + (goal - here) * (step / distance));
    return false;
}

core::Sequence SkyDiverHelicopter::Controller() {
    while (currentState != States::Jump) {
        switch (currentState) {
            case States::Idle: {
                core::Vec3 here = transform().position();
                float dropHeight = targetPostion ? targetPostion->transform().position().y : here.y;
                // Only the height changes, so the first leg is straight up: from y 10 with the
                // drop point at y 50 it ends at 10 + 40 * 0.5 = 30. Without a drop point it ends
                // where it began.
                upPosition = {here.x, here.y + (dropHeight - here.y) * 0.5f, here.z};
                co_await core::seconds(kTakeOffWait);
                currentState = States::Fly;
                break;
            }
            case States::Fly:
                if (SkyDiver::Instance) SkyDiver::Instance->LookAtCamera(gameObject());
                if (approach(upPosition)) {
                    currentState = States::Target;
                    if (targetPostion) {
                        core::Vec3 heading = targetPostion->transform().position() - transform().position();
                        // A near-zero vector has no usable direction once normalized, so the
                        // earlier lookRotation stays.
                        if (glm::length(heading) > 1e-4f)
                            lookRotation = glm::quatLookAtLH(glm::normalize(heading), core::kUp);
                    }
                }
                break;
            case States::Target: {
                if (SkyDiver::Instance) SkyDiver::Instance->LookAtCamera(gameObject());
                if (!targetPostion) {
                    currentState = States::Jump;
                    break;
                }
                bool there = approach(targetPostion->transform().position());
                // Each frame closes the same share of the angle still left, so the turn slows
                // toward its end without quite finishing; the exact rotation is set on arrival.
                transform().setLocalRotation(
                    glm::slerp(transform().localRotation(), lookRotation, std::min(core::Time::fixedDeltaTime(), 1.f)));
                if (there) {
                    transform().setLocalRotation(targetPostion->transform().localRotation());
                    currentState = States::Jump;
                    if (SkyDiver::Instance) SkyDiver::Instance->ReadyForJump();
                }
                break;
            }
            case States::Jump:
                break;
        }
        if (currentState == States::Jump) co_return;
        turnRotors();
        co_await core::nextFrame();
    }
}

void SkyDiverHelicopter::turnRotors() {
    float dt = core::Time::deltaTime();
    for (Wings& wing : wings)
        if (wing.wingTransform) wing.wingTransform->transform().rotate(wing.rotation * dt);
}

void SkyDiverHelicopter::OpenDoor(bool open) {
    isOpen = open;
    isDone = false;
    if (isDoorAnimator) {
        if (doorAnimator) doorAnimator->setBool("IsOpen", isOpen);
        return;
    }
    // Each swing counts from zero, and the one before it is stopped so that a single sequence
    // advances the count.
    tempDoorSpeed = 0.f;
    stopSequence(doorMotion_);
    doorMotion_ = startSequence(AutomaticDoorSystem());
}

core::Sequence SkyDiverHelicopter::AutomaticDoorSystem() {
    while (!isDone) {
        for (Door& door : doors) {
            if (!door.doorTransform) continue;
            tempDoorSpeed += core::Time::deltaTime() * speed;
            const core::Vec3& from = isOpen ? door.closeAngle : door.openAngle;
            const core::Vec3& to = isOpen ? door.openAngle : door.closeAngle;
            // With one door and speed 6 the fraction reaches 1 after 20 / 6, about 3.3 seconds.
            // The clamp keeps a long frame from swinging the door past its end angle.
            float fraction = std::min(tempDoorSpeed / kDoorSteps, 1.f);
            door.doorTransform->transform().setLocalEulerAngles(glm::mix(from, to, fraction));
            // Done on the fraction, not on angles read back: those may never compare equal.
            if (fraction >= 1.f) isDone = true;
        }
        if (doors.empty()) isDone = true;
        if (!isDone) co_await core::nextFrame();
    }
}

}  // namespace mechanics
