/*
 * Runs a parachute dive as a state machine: Controller performs the step for currentState, and the
 * steps, buttons and landing code choose the next state. The dive starts either with a walk to the
 * helicopter's ladder or already at its holding point. Both ways stop in Land, which ends
 * Controller until JumpButton starts it again for the jump, fall and canopy flight. OnGround then
 * either hands over to the next controller and scene or leads to game over. Camera ramp, canopy
 * opening and landing shake run as separate coroutines beside it.
 */
#include "mechanics/SkyDiver.h"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

#include "mechanics/GroundTarget.h"
#include "mechanics/SkyDiverHelicopter.h"
#include "mechanics/SkyDiverUI.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/extras/FollowCamera.h"
#include "platform/input/Input.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "startup/LoadingScreen.h"
#include "startup/MainController.h"

namespace mechanics {

namespace {

// Moves `from` toward `to` by `step`, landing on `to` once the step covers the rest.
core::Vec3 stepToward(const core::Vec3& from, const core::Vec3& to, float step) {
    core::Vec3 gap = to - from;
    float distance = glm::length(gap);
    // Returns the target itself on arrival, which lets onHeliStep test for equality. The small
    // limit also avoids dividing by a zero distance.
    if (distance <= step || distance <= 1e-5f) return to;
    return from + gap * (step / distance);
}

}  // namespace

void SkyDiver::awake() {
    if (!Instance) Instance = this;
}

void SkyDiver::start() {
    core::Scene& scene = gameObject().scene();
    if (!mainMenuCanvas) {
        auto found = scene.findObjectsOfType<startup::MainController>(true);
        if (!found.empty()) mainMenuCanvas = found.front();
    }
    if (!heliController) {
        auto found = scene.findObjectsOfType<SkyDiverHelicopter>(true);
        if (!found.empty()) heliController = found.front();
    }
    if (!uiController) {
        auto found = scene.findObjectsOfType<SkyDiverUI>(true);
        if (!found.empty()) uiController = found.front();
    }
    if (!followCamera) {
        auto found = scene.findObjectsOfType<extras::FollowCamera>(true);
        if (!found.empty()) followCamera = found.front();
    }
    animator_ = getComponentInChildren<anim::Animator>(true);
    body_ = getComponent<physics::RigidBody>();
    agent_ = getComponent<nav::NavAgent>();
    // References set beforehand are kept and only empty ones are searched for. Controller starts
    // from Idle alone; the hand-over objects are switched off below until the dive is done.
    if (currentState == States::Idle) restartController();
    NextController(false);
}

void SkyDiver::restartController() {
    // The old run is stopped first, since two of them would step the state twice per frame.
    stopSequence(controller_);
    controller_ = startSequence(Controller());
}

// One step of the current state per frame, until the diver waits (on the helicopter before the
// jump, or on the ground after it).
core::Sequence SkyDiver::Controller() {
    while (true) {
        switch (currentState) {
            case States::Idle:
                idleStep();
                break;
            case States::GetHeli:
                getHeliStep();
                break;
            case States::OnHeli:
                onHeliStep();
                break;
            case States::Hang:
                hangStep();
                // Holds the jump back for a tenth of a second, plus the frame wait below, after
                // the diver is detached.
                co_await core::seconds(0.1f);
                break;
            case States::Jump:
                co_await jumpStep();
                break;
            case States::FreeFall:
                freeFallStep();
                break;
            case States::Parachute:
                parachuteStep();
                break;
            case States::ParachuteControl:
                parachuteControlStep();
                break;
            case States::Land:
                break;
        }
        // Checked right after the step, so a step that sets Land ends the loop in the same frame.
        // A later state needs restartController.
        if (currentState == States::Land) co_return;
        // Repeated each frame to cancel the spin that physics adds while the diver falls.
        if (rotationFrozen_ && body_) body_->setAngularVelocity(core::Vec3{0.f});
        co_await core::nextFrame();
    }
}

void SkyDiver::idleStep() {
    // This branch starts on foot and sends the agent to the ladder. The code after it skips the
    // walk and climb and waits for the jump straight away.
    if (gamePlayeType == GamePlayType::GetHelicopterAndDive) {
        if (followCamera)
            followCamera->transform().setPositionAndRotation(transform().position(), transform().rotation());
        isOnGround = true;
        setBool("Ground", true);
        setAgentActive(true);
        setCameraActive(true);
        followTarget(2);
        setMoveSpeed(cameraMoveSpeed);
        currentState = States::GetHeli;
        // A kinematic body is not pushed by forces, so the agent alone moves the diver.
        if (body_) body_->setKinematic(true);
        if (agent_ && heliController && heliController->ladder)
            agent_->setDestination(heliController->ladder->transform().position());
        setFloat("Y", 1.f);
        showUiFor(States::GetHeli);
        return;
    }
    if (body_) {
        body_->setUseGravity(false);
        body_->setKinematic(true);
    }
    isOnGround = false;
    setAgentActive(false);
    setCameraActive(false);
    setBool("Ground", false);
    setMoveSpeed(0.f);
    if (heliController) {
        // The helicopter is moved to its drop pose before the holding point is read, so a point
        // that moves with it is taken at the drop.
        heliController->OpenDoor(true);
        if (heliController->targetPostion) {
            const core::Transform& drop = heliController->targetPostion->transform();
            heliController->transform().setPositionAndRotation(drop.position(), drop.rotation());
        }
        if (heliController->playerHoldingPoint) {
            core::Transform& hold = heliController->playerHoldingPoint->transform();
            transform().setParent(&heliController->transform());
            transform().setPositionAndRotation(hold.position(), hold.rotation());
        }
    }
    ReadyForJump();
    // Land serves here as the waiting state: Controller ends, and jumpReady_, just set by
    // ReadyForJump, lets JumpButton go on.
    currentState = States::Land;
}

void SkyDiver::getHeliStep() {
    // Until the ray ahead meets the stairs layer nothing changes, and the agent keeps walking.
    if (!physics::Physics::raycast(transform().position(), transform().forward(), heliStairsDistance, heliStairsLayer))
        return;
    if (heliController) heliController->OpenDoor(true);
    currentState = States::OnHeli;
    if (animator_) {
        animator_->speed = 1.f;
        animator_->applyRootMotion = false;
    }
    // Attached before Fly is called below, so the diver is carried along from the start of the
    // flight.
    if (heliController) transform().setParent(&heliController->transform());
    // The camera's target is released because onHeliStep places the camera itself.
    if (followCamera) followCamera->target.reset();
    setAgentActive(false);
    setFloat("Y", 0.f);  // the walk ends at the ladder: the animator climbs
    if (body_) {
        body_->setUseGravity(false);
        body_->setKinematic(true);
    }
    if (heliController) heliController->Fly();
}

void SkyDiver::onHeliStep() {
    if (!heliController || !heliController->playerHoldingPoint) return;
    float dt = core::Time::deltaTime();
    if (followCamera && heliController->cameraPosition) {
        core::Transform& cam = followCamera->transform();
        core::Vec3 point = heliController->cameraPosition->transform().position();
        float distance = std::max(glm::distance(transform().position(), point), 1e-3f);
        // Covers a larger share of the way the closer the diver is to the camera point: with dt
        // 0.02 and distance 4 it is 0.1. The floor on distance prevents division by zero.
        cam.setPosition(glm::mix(cam.position(), point, std::min(dt / distance * 20.f, 1.f)));
        LookAtCamera(heliController->gameObject());
    }
    const core::Transform& hold = heliController->playerHoldingPoint->transform();
    // Climbs at 3 units per second, so 0.06 in a frame of 0.02 seconds.
    core::Vec3 next = stepToward(transform().position(), hold.position(), dt * 3.f);
    transform().setPosition(next);
    if (next != hold.position()) return;
    isOnGround = false;
    setBool("Ground", false);
    transform().setRotation(hold.rotation());
    // Ends Controller without setting jumpReady_, so the jump is refused until ReadyForJump is
    // called.
    currentState = States::Land;
}

void SkyDiver::hangStep() {
    if (body_) body_->setKinematic(false);
    // Off the ladder: the body falls on its own from here.
    transform().setParent(nullptr);
    setAgentActive(false);
    setCameraActive(false);
    setMoveSpeed(0.f);
    // Moves the camera on to the next follow point; parachuteStep does the same when the canopy
    // opens.
    takeNextCameraTarget();
    if (followCamera) followCamera->turnSpeed = cameraTurnSpeed;
    currentState = States::Jump;
    showUiFor(States::Jump);
    setBool("Jump", true);
}

core::Sequence SkyDiver::jumpStep() {
    setCameraActive(true);
    if (body_) {
        float mass = body_->mass();
        // Multiplying by mass makes the push the same for a light or heavy body. The forward part
        // is ten times the downward one.
        body_->addForce(transform().forward() * mass * 100.f * jumpForce);
        body_->addForce(-transform().up() * mass * 10.f * jumpForce);
    }
    co_await core::seconds(0.2f);
    rampCamera(5.f);
    // From here Controller zeroes the spin each frame, until parachuteStep or a new landing
    // sequence changes the flag.
    rotationFrozen_ = true;
    currentState = States::FreeFall;
    showUiFor(States::FreeFall);
    // Without this the parachute could never be opened and every dive would end in a crash.
    if (uiController) uiController->showParachuteButton();
}

void SkyDiver::freeFallStep() {
    isOnGround = probeDown(groundHitDistance, hitLayer);
    if (isOnGround) {
        // OnGround picks the outcome by isFocusOn, which free fall does not update.
        OnGround();
        return;
    }
    if (!body_) return;
    float mass = body_->mass();
    // At horizontalValue 1 the forward push is a fifth of the downward one. The value stays as it
    // was during the fall, since steer runs only under the canopy.
    body_->addForce(transform().forward() * mass * horizontalValue * (freeFallExtraForce / 5.f));
    body_->addForce(-transform().up() * mass * freeFallExtraForce);
}

// Runs for a single frame: it releases the spin freeze, starts the canopy and passes control to
// ParachuteControl.
void SkyDiver::parachuteStep() {
    rotationFrozen_ = false;
    if (flayerEffect) flayerEffect->setActive(false);
    takeNextCameraTarget();
    if (followCamera) followCamera->turnSpeed = cameraTurnSpeed;
    setBool("Parachute", true);
    startSequence(openParachute());
    currentState = States::ParachuteControl;
}

void SkyDiver::parachuteControlStep() {
    // The ground is probed only after the focus probe of an earlier frame found something below. A
    // landing from this state therefore has isFocusOn set, and OnGround takes the surviving
    // branch.
    if (isFocusOn) isOnGround = probeDown(groundHitDistance, hitLayer);
    if (isOnGround) {
        // Recorded at touchdown, because ChangeController reads it later to choose between walking
        // to cover and handing over at once.
        isTargetSuccess = probeDown(groundHitDistance, targetLayer);
        OnGround();
        return;
    }
    steer();
    isFocusOn = probeDown(focusHitDistance, hitLayer);
    // cameraFollowIndex remembers which view is in use, 3 near the ground and 2 above it, so the
    // camera ramp restarts on a change and not on every frame.
    if (isFocusOn && cameraFollowIndex == 2) {
        rampCamera(5.f);
        followTarget(2);
        cameraFollowIndex = 3;
    } else if (!isFocusOn && cameraFollowIndex == 3) {
        rampCamera(5.f);
        followTarget(1);
        cameraFollowIndex = 2;
        spdlog::debug("i am here");
    }
    // While a ramp runs it owns the camera speed. Otherwise a verticalSpeed of 4 slows the camera
    // by 2.
    if (!isSpeedLerp) setMoveSpeed(cameraMoveSpeed - std::fabs(verticalSpeed) * 0.5f);
    if (!body_) return;
    float mass = body_->mass();
    body_->addForce(transform().forward() * mass * horizontalValue * 5.f);
    // The downward push is halved once the ground is within focus distance.
    body_->addForce(-transform().up() * mass * verticalSpeed * (isFocusOn ? 0.5f : 1.f));
}

void SkyDiver::steer() {
    float x = input::Input::getAxisRaw("Horizontal");
    float y = input::Input::getAxisRaw("Vertical");
    // Forward input is used as it is, backward input stops the forward push, and no input leaves a
    // drift of 0.25.
    horizontalValue = y > 0.f ? y : (y < 0.f ? 0.f : 0.25f);
    setFloat("X", x);
    // The goal is 20 degrees ahead of the current heading, not of a fixed one, so the turn goes on
    // while the input is held. With a blend fraction of 0.04 that is about 0.8 degrees per frame.
    float heading = transform().eulerAngles().y + 20.f * x;
    // Pitch and bank are absolute angles, so they ease back to level when the input returns to
    // zero.
    core::Quat attitude = core::quatFromEulerDegrees({tiltAngle * y, heading, tiltAngle * x});
    float fraction = std::clamp(core::Time::deltaTime() * tiltSpeed, 0.f, 1.f);
    transform().setRotation(glm::slerp(transform().rotation(), attitude, fraction));
}

void SkyDiver::OnGround() {
    startSequence(shake());
    transform().setParent(nullptr);
    if (flayerEffect) flayerEffect->setActive(false);
    setBool("Ground", true);
    currentState = States::Land;
    showUiFor(States::Land);
    if (body_) body_->setUseGravity(true);
    if (parachuteTransform) parachuteTransform->setActive(false);
    // The single test between the two endings: a landing in focus goes on to ChangeController, any
    // other shows the end screen after kGameOverDelay.
    if (isFocusOn) {
        startSequence(ChangeController());
        return;
    }
    spdlog::info("Dead");
    followTarget(0);
    invoke("GameOver", kGameOverDelay, [this] { GameOver(); });
}

core::Sequence SkyDiver::shake() {
    if (cameraFollowTransform.size() < 3 || !cameraFollowTransform[2]) co_return;
    // Held as a reference and tested each round, since the camera point may go away while the
    // coroutine is waiting.
    core::Ref<core::GameObject> point = cameraFollowTransform[2];
    core::Vec3 rest = point->transform().localPosition();
    float remaining = shakeDuration;
    while (remaining > 0.f && point) {
        // Each offset starts from the resting place, so the random steps do not add up to a drift.
        point->transform().setLocalPosition(rest + core::Random::insideUnitSphere() * shakeAmount);
        remaining -= core::Time::deltaTime() * decreaseFactor;
        co_await core::nextFrame();
    }
}

core::Sequence SkyDiver::openParachute() {
    if (!parachuteTransform) co_return;
    core::Transform& canopy = parachuteTransform->transform();
    parachuteTransform->setActive(true);
    startScale = 0.f;
    // The full size is read before the scale is set to zero below. Only x is used, so the canopy
    // opens with equal scale on all three axes.
    endScale = canopy.localScale().x;
    canopy.setLocalScale(core::Vec3{0.f});
    while (true) {
        tempTime += core::Time::deltaTime();
        // Counted from a tempTime of zero, the canopy is at half size after a quarter of a second
        // and fully open after half a second.
        float fraction = std::min(2.f * tempTime, 1.f);
        canopy.setLocalScale(core::Vec3{startScale + (endScale - startScale) * fraction});
        if (fraction >= 1.f) co_return;
        co_await core::nextFrame();
    }
}

core::Sequence SkyDiver::CameraSpeed(float speedMutiply) {
    float speed = 0.1f;
    // Keeps parachuteControlStep from writing the camera speed until the ramp has finished.
    isSpeedLerp = true;
    while (speed < cameraMoveSpeed) {
        // At rate 5 and a cameraMoveSpeed of 10 the ramp takes about 2 seconds.
        speed += core::Time::deltaTime() * speedMutiply;
        setMoveSpeed(std::min(speed, cameraMoveSpeed));
        // The effect waits until the camera has picked up some speed, about 0.4 seconds at rate 5,
        // and the activeSelf test makes it switch on once.
        if (currentState == States::FreeFall && speed > 2.f && flayerEffect && !flayerEffect->activeSelf())
            flayerEffect->setActive(true);
        co_await core::nextFrame();
    }
    setMoveSpeed(cameraMoveSpeed);
    isSpeedLerp = false;
}

void SkyDiver::rampCamera(float rate) {
    // Stopping the earlier ramp keeps two of them from writing different speeds. The new one sets
    // isSpeedLerp again and clears it at its end.
    stopSequence(cameraRamp_);
    cameraRamp_ = startSequence(CameraSpeed(rate));
}

core::Sequence SkyDiver::ChangeController() {
    rotationFrozen_ = true;
    // Controller has ended by now and no longer zeroes the spin, so what is left of it is removed
    // here.
    if (body_) body_->setAngularVelocity(core::Vec3{0.f});
    co_await core::seconds(kLandingWait);
    if (mainMenuCanvas && mainMenuCanvas->loadingObj) mainMenuCanvas->loadingObj->setActive(true);
    // Queued before the branch, so the scene change is pending whether the diver walks to cover or
    // hands over at once.
    invoke("GamePlayScene", kSceneLoadDelay, [this] { GamePlayScene(); });
    if (isTargetCover && isTargetSuccess) {
        TakeCover();
        co_return;
    }
    if (uiController) uiController->ScreenFader();
    NextController(true);
}

void SkyDiver::TakeCover() {
    setAgentActive(true);
    if (agent_) agent_->setStopped(false);
    isOnGround = true;
    setBool("Ground", true);
    setCameraActive(true);
    followTarget(1);
    setMoveSpeed(3.f);
    if (uiController) uiController->DeactiveInputsControl();
    // Undoes the physics-driven fall: with the body kinematic, the agent enabled above can walk
    // the diver to cover.
    if (body_) body_->setKinematic(true);
    setFloat("Y", 1.f);
    if (!groundCoverTarget) {
        auto covers = gameObject().scene().findObjectsOfType<GroundTarget>(true);
        if (!covers.empty()) groundCoverTarget = covers.front();
    }
    if (agent_ && groundCoverTarget && groundCoverTarget->target)
        agent_->setDestination(groundCoverTarget->target->transform().position());
    startSequence(CheckCoverAgent());
}

core::Sequence SkyDiver::CheckCoverAgent() {
    while (agent_) {
        // Waits before the first look, since the destination was set in this same frame and its
        // path may not be ready.
        co_await core::nextFrame();
        if (!agent_ || agent_->pathPending()) continue;
        // The slack of 0.1 accepts an agent that stops slightly short: a stoppingDistance of 0.5
        // counts as reached below 0.6.
        float reach = agent_->stoppingDistance + 0.1f;
        if (agent_->hasPath() && agent_->pathStatus() == nav::PathStatus::Complete &&
            agent_->remainingDistance() < reach) {
            setBool("Cover", true);
            // Leaves the cover pose on screen for two seconds before the fade and the hand-over.
            co_await core::seconds(2.f);
            if (uiController) uiController->ScreenFader();
            NextController(true);
            co_return;
        }
        // A lost path, or one that ends without being complete, stops the watch with no cover pose
        // and no hand-over from here.
        if (!agent_->hasPath() || agent_->remainingDistance() <= reach) co_return;
    }
}

void SkyDiver::NextController(bool handOver) {
    for (auto& object : ActiveOrDeactiveObjs)
        if (object) object->setActive(handOver);
    // With false, as start calls it, the method only hides the objects. With true it also passes
    // the diver's place on and retires the diver.
    if (!handOver) return;
    if (uiController) uiController->gameObject().setActive(false);
    core::Vec3 here = transform().position();
    float heading = transform().eulerAngles().y;
    for (auto& object : PostionObjects)
        if (object) object->transform().setPosition(here);
    for (auto& object : RotationObjects)
        if (object) object->transform().setEulerAngles({0.f, heading, 0.f});
    if (followCamera) followCamera->gameObject().setActive(false);
    // Comes last, once the position and heading have been copied to the other objects.
    gameObject().setActive(false);
}

void SkyDiver::JumpButton() {
    // Land is the state both before the jump and after the landing; jumpReady_ tells them apart
    // and, cleared below, makes a second press do nothing.
    if (!jumpReady_ || currentState != States::Land) return;
    if (!body_) {
        spdlog::warn("Rigidbody missing");
        return;
    }
    jumpReady_ = false;
    body_->setKinematic(false);
    // Set before the restart, because the new Controller chooses its first step from it.
    currentState = States::Hang;
    restartController();
}

void SkyDiver::ParachuteButton() {
    if (currentState != States::FreeFall || !body_) return;
    // Only the state changes here; the running Controller opens the canopy at its next step. A
    // second press finds the state changed and is refused.
    currentState = States::Parachute;
    showUiFor(States::Parachute);
    setBool("Jump", false);
}

void SkyDiver::ReadyForJump() {
    if (uiController) uiController->ScreenFader();
    if (followCamera && cameraFollowTransform.size() > 3 && cameraFollowTransform[3]) {
        core::Transform& cam = followCamera->transform();
        const core::Transform& pose = cameraFollowTransform[3]->transform();
        // Detached first, so that no parent carries the camera away from the pose copied below.
        cam.setParent(nullptr);
        cam.setPositionAndRotation(pose.position(), pose.rotation());
    }
    if (heliController && heliController->ladder) heliController->ladder->setActive(false);
    // The screen shows the controls for Hang ahead of time; the state itself becomes Hang only in
    // JumpButton.
    showUiFor(States::Hang);
    jumpReady_ = true;
}

void SkyDiver::LookAtCamera(const core::GameObject& lookAt) {
    if (followCamera) followCamera->transform().lookAt(lookAt.transform().position());
}

void SkyDiver::GameOver() {
    // Later calls return here, so the screen is activated at most once by this diver.
    if (gameOverShown_) return;
    gameOverShown_ = true;
    if (mainMenuCanvas && mainMenuCanvas->gameOverObj) mainMenuCanvas->gameOverObj->setActive(true);
}

void SkyDiver::GamePlayScene() {
    startup::LoadingScreen::open(kNextScene);
}

void SkyDiver::followTarget(int index) {
    if (!followCamera) return;
    // An index with no entry leaves the current target in place, so a short list of camera points
    // is accepted.
    if (index < 0 || index >= static_cast<int>(cameraFollowTransform.size())) return;
    followCamera->target = cameraFollowTransform[index];
}

void SkyDiver::takeNextCameraTarget() {
    // Past the end of the list both the target and the index stay as they are.
    if (cameraFollowIndex >= static_cast<int>(cameraFollowTransform.size())) return;
    followTarget(cameraFollowIndex);
    ++cameraFollowIndex;
}

void SkyDiver::setCameraActive(bool active) {
    if (followCamera) followCamera->setEnabled(active);
}

void SkyDiver::setMoveSpeed(float speed) {
    if (followCamera) followCamera->moveSpeed = speed;
}

void SkyDiver::setAgentActive(bool active) {
    if (agent_) agent_->setEnabled(active);
}

void SkyDiver::setBool(const char* name, bool value) {
    // An animator without this parameter is left alone, so one set of calls serves different
    // animators.
    if (animator_ && animator_->hasParameter(name)) animator_->setBool(name, value);
}

void SkyDiver::setFloat(const char* name, float value) {
    if (animator_ && animator_->hasParameter(name)) animator_->setFloat(name, value);
}

bool SkyDiver::probeDown(float distance, physics::LayerMask layers) const {
    // From a little above the feet: a body resting on the ground sinks into it by a hair, and a
    // ray that starts inside the ground never meets it.
    core::Vec3 down = -transform().up();
    // Down follows the body's own axis, so a tilted diver probes at a slant. The lift is added to
    // the ray's length as well, which leaves its reach below the feet at exactly the given
    // distance.
    core::Vec3 origin = transform().position() - down * kProbeLift;
    return physics::Physics::raycast(origin, down, distance + kProbeLift, layers).has_value();
}

void SkyDiver::showUiFor(States state) {
    if (uiController) uiController->ChangeUI(state);
}

}  // namespace mechanics
