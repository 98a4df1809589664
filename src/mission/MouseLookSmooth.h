#pragma once
// The touch look: turns the object it sits on (the player's eye) from the look values that the
// touch controls write into the kit's input state. Yaw and pitch add up within their limits, and
// the eye turns towards them with a smoothing that feels the same at any frame rate; in slow
// motion the input is slowed with the game while the smoothing keeps its real-time speed.
//
//   auto* look = eye->addComponent<mission::MouseLookSmooth>();
//   look->canMouseLook = true;            // master switch
//   look->lookAlong(target - eyePos);     // a script turned the player: no smoothing this once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/fpskit/InputState.h"

namespace mission {

class MouseLookSmooth : public core::Behaviour {
public:
    core::Ref<fpskit::InputState> InputComponent;
    core::Ref<core::GameObject> playerObj;
    float sensitivity = 4.f;
    float sensitivityAmt = 4.f;
    float minimumX = -360.f, maximumX = 360.f;
    float minimumY = -85.f, maximumY = 85.f;
    float rotationX = 0.f, rotationY = 0.f;
    core::Quat xQuaternion{1.f, 0.f, 0.f, 0.f};
    core::Quat yQuaternion{1.f, 0.f, 0.f, 0.f};
    float inputY = 0.f;
    float horizontalDelta = 0.f;
    float smoothSpeed = 0.35f;
    float playerMovedTime = 0.f;
    core::Quat originalRotation{1.f, 0.f, 0.f, 0.f};
    core::Ref<core::Transform> myTransform;
    float recoilX = 0.f, recoilY = 0.f;
    bool dzAiming = false;
    bool invertVerticalLook = false;
    bool thirdPerson = false;
    bool tpIdleCamRotate = false;
    bool canMouseLook = true;
    bool OnUI = false;
    float pointerX = 0.f, pointerY = 0.f;
    float mouseX = 0.f, mouseY = 0.f;

    void start() override;
    void update() override;

    // Sensitivity from the stored "Sensitivity" (0..1 gives 0.5..3).
    void updateSensitivity();
    void setMouseData(const core::Vec2& data);
    void allowAim(bool allow) { canMouseLook = allow; }
    // The remainder of angle / 360 (sign kept), then clamped to min..max.
    static float ClampAngle(float angle, float min, float max);

    // Turns the eye along a world direction at once: the angles are set to match it and the
    // next frames take them without smoothing, as after any scripted move of the player.
    void lookAlong(const core::Vec3& worldDirection);
};

}  // namespace mission
