/*
 * Adds up yaw and pitch from the shared input state and turns the eye towards them. start() has to
 * run first: it finds the input and fixes the base rotation that all angles are measured from.
 * Each update() then reads the look values, limits the angles together with recoil, and blends the
 * present rotation towards the result. lookAlong() sets the same angles directly and stamps the
 * time, which makes update() skip the blend for a short while.
 */
#include "mission/MouseLookSmooth.h"

#include <algorithm>
#include <cmath>

#include "mission/SavedKeys.h"
#include "platform/core/Time.h"
#include "platform/fpskit/Player.h"
#include "platform/render/Camera.h"

namespace mission {

namespace {
// Within this long after a scripted move the eye takes its angles without smoothing.
constexpr float kMovedWindow = 0.1f;

// Pitch and yaw of a rotation, roll dropped.
core::Quat withoutRoll(const core::Quat& rotation) {
    const core::Vec3 euler = core::eulerDegreesFromQuat(rotation);
    return core::quatFromEulerDegrees({euler.x, euler.y, 0.f});
}

// Signed shortest turn from one angle to another, -180..180.
float deltaAngle(float from, float to) {
    // The remainder lies strictly between -360 and 360, so one correction is enough: from 350 to
    // 10 gives -340, then 20.
    float d = std::fmod(to - from, 360.f);
    if (d > 180.f) d -= 360.f;
    if (d < -180.f) d += 360.f;
    return d;
}
}  // namespace

float MouseLookSmooth::ClampAngle(float angle, float min, float max) {
    // 370 becomes 10 and -400 becomes -40, so with limits of ±360 the yaw wraps instead of
    // sticking at the end.
    float a = std::fmod(angle, 360.f);
    if (a < -360.f) a += 360.f;
    if (a > 360.f) a -= 360.f;
    return std::clamp(a, min, max);
}

void MouseLookSmooth::start() {
    // The kit player that shares the shown camera's object names the input state to read.
    if (!InputComponent) {
        fpskit::Player* player = nullptr;
        if (render::Camera* camera = render::Camera::main()) player = camera->getComponent<fpskit::Player>();
        if (!player) player = getComponentInParent<fpskit::Player>();
        if (player && player->input) {
            InputComponent = player->input;
            playerObj = &player->input->gameObject();
        }
    }
    myTransform = &transform();
    const core::Transform* parent = transform().parent();
    // Taken from the parent when there is one, so the eye's own starting turn does not count as
    // part of the base.
    originalRotation = withoutRoll(parent ? parent->rotation() : transform().rotation());
    sensitivityAmt = sensitivity;
}

void MouseLookSmooth::updateSensitivity() {
    sensitivity = SavedKeys::Sensitivity.get() * 2.5f + 0.5f;
}

void MouseLookSmooth::setMouseData(const core::Vec2& data) {
    // A tenth of the drag: (5, -20) is kept as (0.5, -2). update() uses it only while OnUI is set.
    pointerX = data.x / 10.f;
    pointerY = data.y / 10.f;
}

void MouseLookSmooth::update() {
    if (!canMouseLook || !myTransform) return;
    fpskit::InputState* input = InputComponent.get();
    if (OnUI && input) {
        input->lookX = pointerX;
        input->lookY = pointerY;
    }
    const float scale = core::Time::timeScale();
    const float dt = core::Time::deltaTime();
    // Also keeps the division by scale further down away from zero.
    if (scale <= 0.f || dt <= 0.f) return;  // a paused game does not turn

    const float lookX = input ? input->lookX : 0.f;
    const float lookY = input ? input->lookY : 0.f;
    const float yawStep = lookX * sensitivityAmt * scale;
    const float pitchStep = lookY * sensitivityAmt * scale;
    const float oldYaw = rotationX;
    if (!dzAiming) {
        rotationX += yawStep;
        rotationY += invertVerticalLook ? -pitchStep : pitchStep;
    }
    // When recoil nearly fills the range it is folded into the angle itself. With a limit of 85, a
    // step of 2 and recoil of 84, 83 < 84 holds, and 84 moves from one term to the other. Their
    // sum stays the same, so the view does not jump.
    if (maximumY - pitchStep < recoilY) {
        rotationY += recoilY;
        recoilY = 0.f;
    }
    if (maximumX - yawStep < recoilX) {
        rotationX += recoilX;
        recoilX = 0.f;
    }
    rotationX = ClampAngle(rotationX, minimumX, maximumX);
    // The limits shift by the recoil so that the sum stays within them: at recoil 5 the angle
    // stops at 80 and the view at 85.
    rotationY = ClampAngle(rotationY, minimumY - recoilY, maximumY - recoilY);
    inputY = rotationY + recoilY;

    xQuaternion = glm::angleAxis(glm::radians(rotationX + recoilX), core::kUp);
    yQuaternion = glm::angleAxis(glm::radians(rotationY + recoilY), -core::kRight);
    // Measured as the shortest turn because the yaw may just have wrapped: 359 to 1 counts as 2,
    // not -358.
    horizontalDelta = deltaAngle(oldYaw, rotationX);
    if (thirdPerson) return;

    // Yaw is applied before pitch, so pitch turns about the already turned right axis and the two
    // add no roll of their own.
    const core::Quat target = originalRotation * xQuaternion * yQuaternion;
    core::Quat turned = target;
    if (static_cast<float>(core::Time::time()) - playerMovedTime > kMovedWindow) {
        // At 60 frames a second t is 0.35, at 30 it is 0.7. At half speed dt is halved and the
        // division by scale restores it. The cap at 1 stops a long frame from overshooting the
        // target.
        const float t = std::clamp(smoothSpeed * dt * 60.f / scale, 0.f, 1.f);
        turned = glm::slerp(myTransform->rotation(), target, t);
    }
    // A blend of two level rotations can still tilt, so roll is removed again.
    myTransform->setRotation(withoutRoll(turned));
}

void MouseLookSmooth::lookAlong(const core::Vec3& worldDirection) {
    if (glm::length(worldDirection) < 1e-6f) return;
    // Brought into the base frame, as the angles are relative to it: straight along its +X gives a
    // yaw of 90. The inner clamp on d.y guards asin against a rounded length just over 1.
    const core::Vec3 d = glm::normalize(glm::inverse(originalRotation) * worldDirection);
    rotationX = ClampAngle(glm::degrees(std::atan2(d.x, d.z)), minimumX, maximumX);
    rotationY = std::clamp(glm::degrees(std::asin(std::clamp(d.y, -1.f, 1.f))), minimumY, maximumY);
    playerMovedTime = static_cast<float>(core::Time::time());
    transform().setRotation(withoutRoll(originalRotation * glm::angleAxis(glm::radians(rotationX), core::kUp) *
                                        glm::angleAxis(glm::radians(rotationY), -core::kRight)));
}

}  // namespace mission
