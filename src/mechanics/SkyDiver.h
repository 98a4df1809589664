#pragma once
// The sky-diving agent: from the ground or the helicopter's ladder to a parachute landing, one
// state machine run as a sequence (Controller). The jump, parachute and steering controls feed
// it; a crash shows the game-over panel, a landing hands over to the mission scene.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/QueryFilter.h"

namespace anim {
class Animator;
}
namespace nav {
class NavAgent;
}
namespace physics {
class RigidBody;
}
namespace extras {
class FollowCamera;
}
namespace startup {
class MainController;
}

namespace mechanics {

class SkyDiverHelicopter;
class SkyDiverUI;
class GroundTarget;

class SkyDiver : public core::Behaviour {
public:
    enum class States { Idle, GetHeli, OnHeli, Hang, Jump, FreeFall, Parachute, ParachuteControl, Land };
    enum class GamePlayType { GetHelicopterAndDive, OnlyDive };

    static constexpr const char* kNextScene = "GamePlay";
    static constexpr float kGameOverDelay = 3.f;
    static constexpr float kLandingWait = 2.f;
    static constexpr float kSceneLoadDelay = 1.f;
    static constexpr float kProbeLift = 0.25f;

    static inline core::Ref<SkyDiver> Instance;

    core::Ref<SkyDiverHelicopter> heliController;
    core::Ref<SkyDiverUI> uiController;
    core::Ref<startup::MainController> mainMenuCanvas;
    GamePlayType gamePlayeType = GamePlayType::GetHelicopterAndDive;
    States currentState = States::Idle;
    float jumpForce = 8.f;
    float verticalSpeed = 1.4f;
    float verticalSpeedMin = 0.f;
    float verticalSpeedMax = 6.f;
    float tiltAngle = 10.f;
    float tiltSpeed = 1.3f;
    float focusHitDistance = 8.f;
    float groundHitDistance = 0.2f;
    float heliStairsDistance = 1.f;
    physics::LayerMask heliStairsLayer = 0;
    physics::LayerMask hitLayer = 0;
    physics::LayerMask targetLayer = 0;
    float cameraMoveSpeed = 15.f;
    float cameraTurnSpeed = 30.f;
    float freeFallExtraForce = 15.f;
    core::Ref<core::GameObject> flayerEffect;
    // 0 free fall and crash, 1 parachute and cover walk, 2 near ground (shaken at landing),
    // 3 the pose at the start of the jump.
    std::vector<core::Ref<core::GameObject>> cameraFollowTransform;
    int cameraFollowIndex = 0;
    float horizontalValue = 0.f;
    bool isFocusOn = false;
    bool isOnGround = false;
    bool isSpeedLerp = false;
    core::Ref<core::GameObject> parachuteTransform;
    float startScale = 0.f;
    float endScale = 1.f;
    float tempTime = 0.f;
    float shakeAmount = 0.1f;
    float shakeDuration = 2.f;
    float decreaseFactor = 1.f;
    std::vector<core::Ref<core::GameObject>> ActiveOrDeactiveObjs;
    std::vector<core::Ref<core::GameObject>> PostionObjects;
    std::vector<core::Ref<core::GameObject>> RotationObjects;
    bool isTargetCover = false;
    bool isTargetSuccess = false;
    core::Ref<GroundTarget> groundCoverTarget;
    core::Ref<extras::FollowCamera> followCamera;

    void awake() override;
    void start() override;

    // Controls. Each is refused outside the state it belongs to.
    void JumpButton();
    void ParachuteButton();
    // The helicopter is at the drop point (or the hanging start): wait for the jump.
    void ReadyForJump();
    void LookAtCamera(const core::GameObject& lookAt);
    void GameOver();
    void GamePlayScene();
    void NextController(bool handOver);

    // Whether the jump control would be taken now: on the helicopter, ready, not yet jumped.
    bool waitingForJump() const { return jumpReady_; }

private:
    core::Sequence Controller();
    core::Sequence jumpStep();
    void idleStep();
    void getHeliStep();
    void onHeliStep();
    void hangStep();
    void freeFallStep();
    void parachuteStep();
    void parachuteControlStep();
    void steer();
    void OnGround();
    core::Sequence CameraSpeed(float speedMutiply);
    core::Sequence openParachute();
    core::Sequence shake();
    core::Sequence ChangeController();
    core::Sequence CheckCoverAgent();
    void TakeCover();
    void restartController();
    void rampCamera(float rate);
    void followTarget(int index);
    void takeNextCameraTarget();
    void setCameraActive(bool active);
    void setMoveSpeed(float speed);
    void setAgentActive(bool active);
    void setBool(const char* name, bool value);
    void setFloat(const char* name, float value);
    bool probeDown(float distance, physics::LayerMask layers) const;
    void showUiFor(States state);

    core::Ref<physics::RigidBody> body_;
    core::Ref<anim::Animator> animator_;
    core::Ref<nav::NavAgent> agent_;
    core::SequenceId controller_;
    core::SequenceId cameraRamp_;
    bool jumpReady_ = false;
    bool rotationFrozen_ = false;
    bool gameOverShown_ = false;
};

}  // namespace mechanics
