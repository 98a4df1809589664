/*
 * Runs the mission's canvas: the HUD's read-outs, the fades, the shooting mode buttons and the
 * start, hint and pause screens. Each frame update() takes the weapon in hand from the
 * GameController's weapon manager and derives the rounds, the lens view and the look speed from
 * it; lateUpdate() then passes the lens and the hit effects to the view overlay. The figures last
 * shown are remembered, so unchanged ones cost no new text. Steps with waits run as sequences.
 * Settings are stored through SavedKeys and handed on at once, and the offer pop-ups are left to
 * offers.
 */
#include "mission/UIController.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "ads/AdsManager.h"
#include "mechanics/PlantBomb.h"
#include "menu/MenuUi.h"
#include "mission/BombControls.h"
#include "mission/EndScreens.h"
#include "mission/GameController.h"
#include "mission/Globals.h"
#include "mission/LevelController.h"
#include "mission/LevelTaskUIHandler.h"
#include "mission/MobleInputController.h"
#include "mission/MouseLookSmooth.h"
#include "mission/OfferScreens.h"
#include "mission/SavedKeys.h"
#include "mission/TimerController.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/fpskit/InputState.h"
#include "platform/fpskit/Player.h"
#include "platform/fpskit/Weapon.h"
#include "platform/fpskit/WeaponManager.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "startup/LoadingScreen.h"

namespace mission {

using menu::setText;
using menu::show;

// Numbers below 10 get a leading zero: "Start" with 7 gives "Start_Level_07", and with 12
// "Start_Level_12".
std::string UIController::numberedEvent(const std::string& prefix, int missionNumber) {
    return prefix + (missionNumber < 10 ? "_Level_0" : "_Level_") + std::to_string(missionNumber);
}

void UIController::awake() {
    if (!Instance) Instance = this;
    if (ads::AdsManager* adsManager = ads::AdsManager::Instance.get()) adsManager->SetCanvas(&gameObject());
}

void UIController::onEnable() {
    // The two sounds are told apart by their order on the object: the first source is the click,
    // the second the counter. Reordering them in the scene swaps the sounds.
    auto sources = gameObject().getComponents<audio::AudioSource>();
    if (!sources.empty()) btnClick = sources[0];
    if (sources.size() > 1) counterSound = sources[1];
    SetSliderValue();
    // Added once: a canvas enabled again would otherwise flip auto-aim twice per press.
    if (autoAimBtn && !autoAimListener_)
        autoAimListener_ = autoAimBtn->onClick.addListener(*this, [this] { AutoAimPress(); });
}

void UIController::start() {
    if (!heartbeatSound) heartbeatSound = audio::AudioClips::get("heartbeat");
    if (!fpsPlayer) fpsPlayer = core::Engine::current().findObjectOfType<fpskit::Player>();
    UpdateFireBtn();
    sendEvents("Start");
}

// The controller set on this object goes before the shared one. The result is null without a
// controller or before it has weapons, so callers must check it.
const fpskit::WeaponManager* UIController::playerWeapons() const {
    const GameController* controller = gc ? gc.get() : GameController::Instance.get();
    return controller ? controller->playerWeapons.get() : nullptr;
}

void UIController::update() {
    // The read-out follows the weapon in hand, whoever changed it: the first weapon taken at the
    // start, each switch, shot and reload. Unchanged figures build no text.
    const fpskit::WeaponManager* weapons = playerWeapons();
    const fpskit::Weapon* inHand = weapons ? weapons->current() : nullptr;
    if (inHand) updateAmmoInfo(inHand->bulletsLeft, inHand->bulletsPerMag);
    updateScopeView(inHand);
    updateZoomLook(false);
    const GameController* controller = gc ? gc.get() : GameController::Instance.get();
    // The heart beats only in play: not over the briefing, nor once the mission has ended.
    const bool playing = controller && controller->isMissionStarted && !controller->isMissionEnded();
    // hitFlash.update() stands first so that it runs each frame even with no sound to play; a true
    // result sounds one beat. Outside play it is given 100 in place of the real health.
    if (hitFlash.update(core::Time::deltaTime(), playing ? controller->playerHP : 100.f) && heartbeatSound && btnClick)
        btnClick->playOneShot(heartbeatSound, 1.f);
}

// After the eye has turned for this frame, so the marker points from where the player looks.
void UIController::lateUpdate() {
    render::ViewOverlay* overlay = viewOverlay.get();
    if (!overlay) return;
    overlay->scopeLensRadius = scopeShown_ ? scopeLensRadius : 0.f;
    overlay->edgeGlow = hitFlash.edgeStrength();
    overlay->markerStrength = hitFlash.markerStrength();
    const render::Camera* camera = render::Camera::main();
    // Without a main camera the overlay's own transform gives the direction.
    overlay->markerAngle = hitFlash.markerAngle(camera ? camera->transform() : overlay->transform());
}

float UIController::zoomLookFactor(float scopeSensitivity, float zoomedFieldOfView, float normalFieldOfView) const {
    // The ratio of the half-angle tangents tells how much of the open view the zoom shows: 30
    // degrees against 60 gives 0.268 / 0.577, about 0.46. The lower bound keeps a normal field of
    // view of 0 from dividing by zero.
    const float shown = std::tan(glm::radians(zoomedFieldOfView) * 0.5f) /
                        std::max(std::tan(glm::radians(normalFieldOfView) * 0.5f), 1e-3f);
    // The slider runs between the slowest and the fastest factor, so 0.5 gives their midpoint;
    // values outside 0..1 are held to the ends.
    return (scopeLookSlowest + (scopeLookFastest - scopeLookSlowest) * std::clamp(scopeSensitivity, 0.f, 1.f)) * shown;
}

void UIController::updateZoomLook(bool force) {
    const fpskit::WeaponManager* weapons = playerWeapons();
    const fpskit::Weapon* inHand = weapons ? weapons->current() : nullptr;
    const fpskit::InputState* kit = weapons ? weapons->input.get() : nullptr;
    // 0 stands for no zoom. A zoomed weapon counts as step 1 at least, even while the input's own
    // step still says 0.
    const int step = inHand && kit && inHand->isZoomed() ? std::max(kit->zoomStep, 1) : 0;
    // Returning before the step is stored means that a look which is not set yet gets its factor
    // on the first frame it is there. force is for a changed setting, where the step stays the
    // same.
    if ((step == lookZoomStep_ && !force) || !smoothMouseLook) return;
    lookZoomStep_ = step;
    MouseLookSmooth& look = *smoothMouseLook;
    // Starts again from the plain sensitivity each time; multiplying the old result would pile up
    // the factors from one zoom step to the next.
    look.sensitivityAmt = look.sensitivity;
    if (step > 0)
        look.sensitivityAmt *= zoomLookFactor(SavedKeys::ScopeSensitivity.get(), inHand->zoomedFieldOfView(step),
                                              inHand->normalFieldOfView);
}

void UIController::updateScopeView(const fpskit::Weapon* inHand) {
    // Only the weapon with gunId 3 has the lens view. A hidden HUD ends it too, so opening the
    // pause menu gives the controls back their full opacity.
    const bool shown =
        inHand && inHand->gunId == 3 && inHand->isZoomed() && hudParent && hudParent->activeInHierarchy();
    if (shown == scopeShown_) return;
    scopeShown_ = shown;
    show(crosshair, !shown);
    // Earlier fades are undone before new ones are made. Alpha goes back to 1, not to a remembered
    // value, and a group that is gone by now is skipped.
    for (const auto& group : fadedForScope_)
        if (group) group->alpha = 1.f;
    fadedForScope_.clear();
    const ui::Canvas* canvas = shown ? ui::RectTransform::of(*hudParent).canvas() : nullptr;
    if (!canvas) return;
    const core::Vec2 screen = canvas->screenSize();
    // The radius is a share of the screen's height: 0.4 on a height of 1000 gives 400. The lens
    // rectangle is the square around that circle, in the middle of the screen.
    const float radius = screen.y * scopeLensRadius;
    fadeOverLens(*hudParent, {screen * 0.5f - core::Vec2(radius), core::Vec2(radius * 2.f)}, radius);
}

// Fades each control (a button, or a panel that holds one) whose rectangle reaches into the
// lens; read-outs stay as they are.
void UIController::fadeOverLens(core::GameObject& object, const ui::Rect& lens, float radius) {
    for (core::Transform* child : object.transform().children()) {
        core::GameObject& element = child->gameObject();
        // Hidden elements are passed over with all they hold. The crosshair is left out because
        // updateScopeView() switches it itself.
        if (!element.activeSelf() || &element == crosshair.get()) continue;
        const bool control = element.getComponent<ui::Button>() ||
                             (element.getComponent<ui::Image>() && element.getComponentInChildren<ui::Button>());
        // A plain container is searched further down, while a control is treated as a whole, as
        // its group fades its children with it.
        if (!control) {
            fadeOverLens(element, lens, radius);
            continue;
        }
        const ui::Rect box = ui::RectTransform::of(element).screenRect();
        // Clamping the lens centre into the box gives the box's nearest point. With centre (500,
        // 500) and radius 400, a box from (800, 400) to (900, 600) has (800, 500), 300 away, and
        // fades; one starting at x = 950 is 450 away and stays.
        const core::Vec2 nearest = glm::clamp(lens.center(), box.min, box.max());
        if (glm::length(nearest - lens.center()) >= radius) continue;
        auto* group = element.getComponent<ui::CanvasGroup>();
        // An added group stays on the element, so the next zoom finds and reuses it.
        if (!group) group = element.addComponent<ui::CanvasGroup>();
        group->alpha = scopeFade;
        fadedForScope_.push_back(group);
    }
}

void UIController::useRewardRegistrar(menu::RewardCallbackSlot::Registrar registrar) {
    if (offers) offers->useRewardRegistrar(std::move(registrar));
}

void UIController::playClick() {
    if (btnClick) btnClick->play();
}

// Each call reports twice, once with the bare prefix and once with the current level's number.
// Without an AdsManager nothing is sent.
void UIController::sendEvents(const std::string& prefix) {
    ads::AdsManager* adsManager = ads::AdsManager::Instance.get();
    if (!adsManager) return;
    adsManager->SetEvent(prefix);
    adsManager->SetEvent(numberedEvent(prefix, Globals::currentLevelNumber));
}

// ---- HUD ----

void UIController::updateHealth(float health) {
    // Only a drop counts as a hit: from 100 to 70 passes a loss of 30, while healing just moves
    // the shown value. The comparison has to come before shownHealth_ is overwritten.
    if (health < shownHealth_) hitFlash.hit(shownHealth_ - health, health);
    shownHealth_ = health;
    // Rounded up, so a health of 0.4 reads 1 and 0 appears only when nothing is left.
    setText(HPText, std::to_string(static_cast<int>(std::ceil(health))));
}

void UIController::updateAmmoInfo(int bulletsLeft, int totalBullets) {
    // Called every frame while firing: the text is only rebuilt when the rounds change.
    if (bulletsLeft == shownAmmo_.x && totalBullets == shownAmmo_.y) return;
    shownAmmo_ = {bulletsLeft, totalBullets};
    setText(ammoText, std::to_string(bulletsLeft) + "/" + std::to_string(totalBullets));
    // A weapon without a magazine shows an empty bar rather than dividing by zero.
    if (ammoFillImage)
        ammoFillImage->setFillAmount(totalBullets > 0 ? static_cast<float>(bulletsLeft) / totalBullets : 0.f);
}

void UIController::updateGrenadeCounter(int val) {
    setText(grenadeCountText, std::to_string(val));
}
void UIController::UpdateAirStrikeCounter(int val) {
    setText(airStrikeCountText, std::to_string(val));
}
void UIController::updateFlashbangCounter(int val) {
    setText(flashbangCountText, std::to_string(val));
}
void UIController::setTimerText(int seconds) {
    // Called every frame of the countdown: the text changes once a second.
    if (seconds == shownSeconds_) return;
    shownSeconds_ = seconds;
    setText(timerTxt, std::to_string(seconds));
}

core::Sequence UIController::showHud() {
    show(levelStartParent, false);
    show(hudParent, true);
    setUpHUdButton();
    if (LevelTaskUIHandler* panel = LevelTaskUIHandler::instance.get()) panel->ShowTaskPanelAnim();
    co_await core::nextFrame();
}

void UIController::setUpHUdButton() {
    show(grenadeBtn, true);
}
void UIController::showGrenadeBtns() {
    show(grenadeBtn, true);
}

void UIController::hideGrenadeBtns() {
    show(grenadeBtn, false);
    show(flashbangBtn, false);
}

void UIController::EnableBombHands(bool isEnable) {
    showFadeWords(false);  // the same fade, but no air strike was called
    startSequence(WaitForPress(isEnable));
    if (bombControls) show(bombControls->newBombButton, false);
    // The fade covers the hands giving the view back to the gun.
    if (gc) gc->EnableBombSituation(isEnable);
}

// The same fade as for the bomb hands, with its words switched on before the sequence shows them.
void UIController::Fading() {
    showFadeWords(true);
    startSequence(WaitForPress(true));
}

void UIController::showFadeWords(bool show) {
    for (const core::Ref<core::GameObject>& half : {fadeIn, fadeOut}) {
        if (!half) continue;
        // The parameter hides the show() helper inside this method, hence the direct setActive()
        // call.
        for (core::Transform* word : half->transform().children()) word->gameObject().setActive(show);
    }
}

// The whole fade takes 2.6 seconds: 0.1 before it starts, 1 with fadeIn and 1.5 with fadeOut. The
// argument is not used, so both callers get the same fade.
core::Sequence UIController::WaitForPress(bool /*isEnable*/) {
    core::Ref<core::GameObject> parent =
        fadeIn && fadeIn->transform().parent() ? &fadeIn->transform().parent()->gameObject() : nullptr;
    co_await core::seconds(0.1f);
    if (parent) parent->setActive(true);
    show(fadeIn, true);
    co_await core::seconds(1.f);
    // fadeOut comes up before fadeIn goes, so the view is not uncovered between the halves.
    show(fadeOut, true);
    show(fadeIn, false);
    co_await core::seconds(1.5f);
    show(fadeOut, false);
    show(fadeIn, false);
    if (parent) parent->setActive(false);
}

void UIController::FadeInOut() {
    if (!fadeImg) return;
    fadeImg->setEnabled(true);
    startSequence(FadeImage(true));
}

// Alpha moves by the frame time, so the fade lasts about one second: from 1 down past 0, or from 0
// up past 1. The loop ends before a value outside 0..1 is written, and the image is then disabled.
core::Sequence UIController::FadeImage(bool fadeAway) {
    float a = fadeAway ? 1.f : 0.f;
    while (fadeImg && a >= 0.f && a <= 1.f) {
        fadeImg->color = ui::Color::white().withAlpha(a);
        co_await core::nextFrame();
        a += (fadeAway ? -1.f : 1.f) * core::Time::deltaTime();
    }
    if (fadeImg) fadeImg->setEnabled(false);
}

// An index that matches no face, such as -1, hides them all.
void UIController::showOnlyFireFace(int index) {
    for (std::size_t i = 0; i < fireSprites.size(); ++i) show(fireSprites[i], static_cast<int>(i) == index);
}

void UIController::UpdateFireBtn() {
    // With none of the three flags set, the faces stay as they are.
    const LevelController* level = LevelController::instance.get();
    if (!level) return;
    if (level->isBubbleShooting) {
        showOnlyFireFace(0);
    } else if (level->isNetShooting) {
        showOnlyFireFace(1);
    } else if (level->isHangOnShooting) {
        showOnlyFireFace(2);
    }
}

void UIController::MainPowerButton() {
    startSequence(powerButtonAnimation());
    // Folding starts at the last button. Setting this after the start is early enough, because the
    // sequence waits a frame before it reads inverse.
    inverse = static_cast<int>(PowersButtons.size()) - 1;
}

void UIController::ShootingMode(int index) {
    // Indices 1 to 3 are the modes, and their faces are 0 to 2. Others are ignored before a flag,
    // the fan or a face is touched.
    if (index < 1 || index > 3) return;
    if (LevelController* level = LevelController::instance.get()) {
        level->isBubbleShooting = index == 1;
        level->isNetShooting = index == 2;
        level->isHangOnShooting = index == 3;
    }
    startSequence(powerButtonAnimation());
    showOnlyFireFace(index - 1);
}

// One sequence both opens and folds the fan, depending on activeall. With three buttons it shows
// 0, 1, 2 and hides 2, 1, 0, one per modeFanStepSeconds.
core::Sequence UIController::powerButtonAnimation() {
    co_await core::nextFrame();
    const int count = static_cast<int>(PowersButtons.size());
    for (int i = 0; i < count; ++i) {
        co_await core::seconds(modeFanStepSeconds);
        if (!activeall) {
            show(PowersButtons[static_cast<std::size_t>(i)], true);
        } else {
            // Two folds running at once share inverse; the second finds the fan already folded.
            if (inverse >= 0 && inverse < count) show(PowersButtons[static_cast<std::size_t>(inverse)], false);
            --inverse;
        }
    }
    // Flipped only after the last step, so the direction holds for the whole run.
    activeall = !activeall;
}

void UIController::AutoAimPress() {
    isAutoAim = !isAutoAim;
    if (autoAimBtn)
        if (auto* face = autoAimBtn->getComponent<ui::Image>())
            face->color = isAutoAim ? ui::Color::red() : ui::Color::white();
    if (inputControl) inputControl->setWeaponOperate(isAutoAim);
}

// ---- screens ----

core::Sequence UIController::showLevelStartDetails(std::string message) {
    setText(missionDetailText, message);
    // Shrunk to nothing first, so that the button can spring up to full size once the text has
    // been on screen for 2.5 seconds.
    if (startMissionBtn) startMissionBtn->transform().setLocalScale(core::Vec3(0.f));
    co_await core::seconds(1.5f);
    show(levelStartParent, true);
    co_await core::seconds(2.5f);
    if (startMissionBtn) {
        startMissionBtn->setActive(true);
        tween::scale(startMissionBtn.get(), core::Vec3(1.f), 0.3f).setEase(tween::Ease::OutBack);
    }
}

void UIController::showHintAndTimer() {
    show(hintMenuParent, true);
    // The hostages' countdown runs the mission's own time, as a planted bomb's does.
    if (bombControls && bombControls->timerObj && gc)
        if (auto* timer = bombControls->timerObj->getComponent<TimerController>()) {
            // Must be set before timerObj is shown below, since the timer's onEnable() copies
            // totalTime into its countdown. The added text is read at each new second.
            timer->totalTime = gc->bombExplodeTime;
            timer->addtionalText = " to save the hostages";
        }
    if (bombControls) show(bombControls->timerObj, true);
    show(hudParent, false);
}

void UIController::showHintDetails(const std::string& hintText) {
    setText(hintDetailText, hintText);
    show(hintBtnObj, false);
    show(hintDeatilObj, true);
}

void UIController::showPauseMenu() {
    show(hudParent, false);
    // Showing the stored value is not a change by the player: nothing is written back.
    if (sensitivityslider) sensitivityslider->setValueWithoutNotify(SavedKeys::Sensitivity.get());
    if (scopeSensitivitySlider) scopeSensitivitySlider->setValueWithoutNotify(SavedKeys::ScopeSensitivity.get());
    setUpSound();
    show(pauseMenuParent, true);
    if (ads::AdsManager* adsManager = ads::AdsManager::Instance.get()) {
        adsManager->OnGamePause();
        adsManager->HideMenuBanner();
    }
}

void UIController::hidePauseMenu() {
    show(hudParent, true);
    show(pauseMenuParent, false);
    core::Time::setTimeScale(1.f);
    if (ads::AdsManager* adsManager = ads::AdsManager::Instance.get()) {
        adsManager->HideRectBanner();
        adsManager->ShowMenuBanner();
    }
}

// Only a stored 1 means on; other values mute. The listener's volume is set even when there is no
// icon to change.
void UIController::setUpSound() {
    const bool on = SavedKeys::Sound.get() == 1;
    if (soundsImg) {
        soundsImg->sprite = on ? soundsOn : soundsOff;
        soundsImg->setNativeSize();
    }
    audio::AudioListener::setVolume(on ? 1.f : 0.f);
}

void UIController::soundsBtnOnClick() {
    SavedKeys::Sound.set(SavedKeys::Sound.get() == 1 ? 0 : 1);
    setUpSound();
}

// MySliderValue and Sensitivity get the same value from the slider's handler, so this and the
// pause menu show the same position after a change.
void UIController::SetSliderValue() {
    if (sensitivityslider) sensitivityslider->setValueWithoutNotify(SavedKeys::MySliderValue.get());
}

void UIController::sensitivitySliderOnClick() {
    if (!sensitivityslider) return;
    const float value = sensitivityslider->value();
    SavedKeys::Sensitivity.set(value);
    SavedKeys::MySliderValue.set(value);
    if (smoothMouseLook) smoothMouseLook->updateSensitivity();
    // Comes after the look's own update because it works from look.sensitivity; it is forced since
    // the zoom step has not changed.
    updateZoomLook(true);  // the look's working multiplier follows at once, zoomed or not
    // The touch controls scale the drag by the stored value: they follow the slider at once, so
    // a change in the pause menu is felt in this mission, not only in the next one.
    if (gc && gc->input) gc->input->updateSensitivity();
}

void UIController::scopeSensitivitySliderOnClick() {
    if (!scopeSensitivitySlider) return;
    SavedKeys::ScopeSensitivity.set(scopeSensitivitySlider->value());
    updateZoomLook(true);
}

// The name is taken by value because the sequence still needs it after its caller has returned.
// The wait counts real seconds, so leaving from a paused game does not hang on the time scale.
core::Sequence UIController::leaveTo(std::string sceneName) {
    show(loadingScreen, true);
    co_await core::realSeconds(2.f);
    startup::LoadingScreen::open(sceneName);
}

void UIController::loadMainMenu() {
    playClick();
    if (ads::AdsManager* adsManager = ads::AdsManager::Instance.get()) {
        adsManager->OnHomeButton();
        adsManager->ShowMenuBanner();
        adsManager->HideRectBanner();
    }
    sendEvents("Next");
    startSequence(leaveTo("MainMenu"));
}

void UIController::restartLevel() {
    playClick();
    if (ads::AdsManager* adsManager = ads::AdsManager::Instance.get()) {
        adsManager->OnReplayButton();
        adsManager->HideRectBanner();
        adsManager->ShowMenuBanner();
    }
    sendEvents("Replay");
    startSequence(leaveTo("Gameplay"));
}

void UIController::showFlashBangInstructions() {
    show(hudParent, false);
    show(flashBangInstructionPopup, true);
}

// The flashbang button first appears here, once the player has closed the instructions;
// setUpHUdButton() shows the grenade button alone.
void UIController::gotFlashBangInstructions() {
    show(hudParent, true);
    show(flashBangInstructionPopup, false);
    show(flashbangBtn, true);
}

// This and the calls below only pass on to offers, so the scene's buttons can stay bound to this
// class; without offers they do nothing.
void UIController::OutOfGrenades() {
    if (offers) offers->OutOfGrenades();
}
void UIController::OutOfAirStrikes() {
    if (offers) offers->OutOfAirStrikes();
}
void UIController::WatchVideoForGrenades() {
    if (offers) offers->WatchVideoForGrenades();
}
void UIController::WatchVideoForAirStrike() {
    if (offers) offers->WatchVideoForAirStrike();
}
void UIController::Instance_OnRewardedVideoCallBack1(ads::RewardVideoResults result, ads::RewardType type, int value) {
    if (offers) offers->Instance_OnRewardedVideoCallBack1(result, type, value);
}
void UIController::BackFromOutOfGrenades() {
    if (offers) offers->BackFromOutOfGrenades();
}
void UIController::BackFromOutOfStrikes() {
    if (offers) offers->BackFromOutOfStrikes();
}

}  // namespace mission
