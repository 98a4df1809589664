#pragma once
// The in-game canvas controller, the one the rest of the game calls: HUD read-outs, the scope,
// the hit flash, the shooting-mode fan, auto-aim, the air-strike and white fades, the
// start-of-mission panel, hints, pause menu and the two ways out of a mission. The other screens
// are components of their own on the same canvas, reached through it and called directly:
// EndScreens (game over, mission complete and its reward), BombControls (plant button, fill,
// countdown) and OfferScreens (the out-of-stock offers and their rewarded videos).
#include <memory>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "content/HudSettings.h"
#include "menu/RewardCallbackSlot.h"
#include "mission/FailureMessage.h"
#include "mission/HitFlash.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/References.h"
#include "platform/render/ViewOverlay.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace fpskit {
class InputState;
class Player;
class Weapon;
class WeaponManager;
}  // namespace fpskit

namespace mechanics {
class PlantBomb;
}

namespace mission {

class BombControls;
class OfferScreens;
class EndScreens;
class GameController;
class MouseLookSmooth;

// The HUD's tuning (content::HudSettings: the scope, the zoomed look, the mode fan, the hit flash)
// is a base: one record read from content/ui/hud.json, copied in when the gameplay scene is built.
class UIController : public core::Behaviour, public content::HudSettings {
public:
    static inline core::Ref<UIController> Instance;

    UIController() : content::HudSettings(content::HudSettings::defaults()) {}

    core::Ref<GameController> gc;
    // HUD
    core::Ref<core::GameObject> hudParent;
    core::Ref<core::GameObject> hpParent;
    core::Ref<ui::Text> HPText;
    core::Ref<ui::Text> ammoText;
    core::Ref<ui::Image> ammoFillImage;
    core::Ref<ui::Text> grenadeCountText;
    core::Ref<ui::Text> airStrikeCountText;
    core::Ref<ui::Text> flashbangCountText;
    core::Ref<core::GameObject> grenadeBtn;
    core::Ref<core::GameObject> flashbangBtn;
    core::Ref<core::GameObject> headShotEffect;
    // The bomb's plant button, its hold-to-plant fill and the countdown that follows.
    core::Ref<BombControls> bombControls;
    core::Ref<ui::Text> timerTxt;
    core::Ref<ui::Button> autoAimBtn;
    bool isAutoAim = false;
    core::Ref<fpskit::InputState> inputControl;
    std::vector<core::Ref<core::GameObject>> fireSprites;  // fire-button faces: 0 bubble, 1 net, 2 hang
    std::vector<core::Ref<core::GameObject>> PowersButtons;
    core::Ref<core::GameObject> MainButton;
    int inverse = 0;
    bool activeall = false;
    core::Ref<ui::Text> flameWarning;
    core::Ref<core::GameObject> fadeIn;   // the two halves of the air-strike screen fade,
    core::Ref<core::GameObject> fadeOut;  // children of one parent object
    core::Ref<ui::Image> fadeImg;
    core::Ref<fpskit::Player> fpsPlayer;
    core::Ref<audio::AudioSource> btnClick;
    core::Ref<audio::AudioSource> counterSound;
    // Screens
    core::Ref<core::GameObject> levelStartParent;
    core::Ref<ui::Text> missionDetailText;
    core::Ref<core::GameObject> startMissionBtn;
    core::Ref<core::GameObject> hintMenuParent;
    core::Ref<core::GameObject> hintBtnObj;
    core::Ref<core::GameObject> hintDeatilObj;
    core::Ref<ui::Text> hintDetailText;
    core::Ref<core::GameObject> pauseMenuParent;
    core::Ref<ui::Slider> sensitivityslider;
    core::Ref<ui::Slider> scopeSensitivitySlider;  // "ScopeSensitivity": the look while zoomed
    core::Ref<MouseLookSmooth> smoothMouseLook;
    core::Ref<ui::Image> soundsImg;
    std::string soundsOn = "sound_on";
    std::string soundsOff = "sound_off";
    // The game-over and mission-complete screens.
    core::Ref<EndScreens> endScreens;
    core::Ref<core::GameObject> loadingScreen;
    core::Ref<core::GameObject> flashBangInstructionPopup;
    // The out-of-stock offers and their rewarded videos.
    core::Ref<OfferScreens> offers;
    core::Ref<ui::Text> MessageText;
    // The sniper's scope: its lens covers a circle of scopeLensRadius screen heights about the
    // centre. While it is up the HUD's crosshair hides (the reticle has its own) and controls over
    // the lens fade to scopeFade, still working.
    core::Ref<core::GameObject> crosshair;
    bool scopeShown() const { return scopeShown_; }
    // Being hit: the red edge, the marker toward the shooter and the low-health heartbeat, which
    // plays on the button-click source. It reads this HUD's settings.
    HitFlash hitFlash{*this};
    // What the renderer draws over the player's view (the scope's mask, the hit flash): written
    // here each frame.
    core::Ref<render::ViewOverlay> viewOverlay;
    audio::ClipRef heartbeatSound;

    // The mission layout's elements this controller drives, by name.
    static const core::References<UIController>& references() {
        static const core::References<UIController> table{
            {"HUD", &UIController::hudParent},
            {"Crosshair", &UIController::crosshair},
            {"HPPanel", &UIController::hpParent},
            {"HPText", &UIController::HPText},
            {"AmmoText", &UIController::ammoText},
            {"AmmoFill", &UIController::ammoFillImage},
            {"GrenadeCountText", &UIController::grenadeCountText},
            {"AirStrikeCountText", &UIController::airStrikeCountText},
            {"FlashbangCountText", &UIController::flashbangCountText},
            {"GrenadeButton", &UIController::grenadeBtn},
            {"FlashbangButton", &UIController::flashbangBtn},
            {"HeadShotEffect", &UIController::headShotEffect},
            {"TimerText", &UIController::timerTxt},
            {"AutoAimButton", &UIController::autoAimBtn},
            {"FireFaceBubble", &UIController::fireSprites},
            {"FireFaceNet", &UIController::fireSprites},
            {"FireFaceHang", &UIController::fireSprites},
            {"ModeBubbleButton", &UIController::PowersButtons},
            {"ModeNetButton", &UIController::PowersButtons},
            {"ModeHangButton", &UIController::PowersButtons},
            {"ModesButton", &UIController::MainButton},
            {"FlameWarning", &UIController::flameWarning},
            {"AirStrikeFadeIn", &UIController::fadeIn},
            {"AirStrikeFadeOut", &UIController::fadeOut},
            {"WhiteFade", &UIController::fadeImg},
            {"LevelStartPanel", &UIController::levelStartParent},
            {"MissionDetailText", &UIController::missionDetailText},
            {"StartMissionButton", &UIController::startMissionBtn},
            {"HintMenu", &UIController::hintMenuParent},
            {"HintShowButton", &UIController::hintBtnObj},
            {"HintDetail", &UIController::hintDeatilObj},
            {"HintDetailText", &UIController::hintDetailText},
            {"PauseMenu", &UIController::pauseMenuParent},
            {"SensitivitySlider", &UIController::sensitivityslider},
            {"ScopeSensitivitySlider", &UIController::scopeSensitivitySlider},
            {"SoundButton", &UIController::soundsImg},
            {"LoadingScreen", &UIController::loadingScreen},
            {"FlashBangInstructions", &UIController::flashBangInstructionPopup},
            {"MessageText", &UIController::MessageText},
        };
        return table;
    }

    void awake() override;
    void onEnable() override;
    void start() override;
    void update() override;
    void lateUpdate() override;

    // HUD read-outs.
    void updateHealth(float health);
    void updateAmmoInfo(int bulletsLeft, int totalBullets);
    void updateGrenadeCounter(int val);
    void UpdateAirStrikeCounter(int val);
    // The flash-bang button's count, so the HUD shows what the player really holds.
    void updateFlashbangCounter(int val);
    void setTimerText(int seconds);
    core::Sequence showHud();
    void setUpHUdButton();
    void showGrenadeBtns();
    void hideGrenadeBtns();
    // The planting hands put away (or brought up): the view goes back to the gun behind a fade.
    void EnableBombHands(bool isEnable);
    void Fading();
    // The fade's halves carry the air strike's words; the planting's fade shows them bare.
    void showFadeWords(bool show);
    core::Sequence WaitForPress(bool isEnable);
    void FadeInOut();
    core::Sequence FadeImage(bool fadeAway);
    void MainPowerButton();
    void ShootingMode(int index);
    core::Sequence powerButtonAnimation();
    void UpdateFireBtn();
    void AutoAimPress();

    // Screens.
    core::Sequence showLevelStartDetails(std::string message);
    void showHintAndTimer();
    void showHintDetails(const std::string& hintText);
    void showPauseMenu();
    void hidePauseMenu();
    void setUpSound();
    void soundsBtnOnClick();
    void sensitivitySliderOnClick();
    void scopeSensitivitySliderOnClick();
    // The look's multiplier for a zoomed view: the stored scope sensitivity (0.5 is even, the ends
    // scopeLookSlowest and scopeLookFastest) times the share of the open view the zoom shows, so a
    // drag moves the magnified picture as far.
    float zoomLookFactor(float scopeSensitivity, float zoomedFieldOfView, float normalFieldOfView) const;
    void SetSliderValue();
    void loadMainMenu();
    void restartLevel();
    void showFlashBangInstructions();
    void gotFlashBangInstructions();
    void OutOfGrenades();
    void OutOfAirStrikes();
    void WatchVideoForGrenades();
    void WatchVideoForAirStrike();
    void Instance_OnRewardedVideoCallBack1(ads::RewardVideoResults result, ads::RewardType type, int value);
    void BackFromOutOfGrenades();
    void BackFromOutOfStrikes();
    void PushScore(int /*score*/) {}

    // The numbered analytics event of a mission: prefix + "_Level_0" + N below 10, else "_Level_" + N.
    static std::string numberedEvent(const std::string& prefix, int missionNumber);
    // Sends the event and its numbered form for the mission being played.
    static void sendEvents(const std::string& prefix);
    // Where the reward callback is registered: the ads manager by default; tests put a fake ads
    // network here.
    void useRewardRegistrar(menu::RewardCallbackSlot::Registrar registrar);

private:
    void playClick();
    const fpskit::WeaponManager* playerWeapons() const;
    void updateScopeView(const fpskit::Weapon* inHand);
    void updateZoomLook(bool force);
    void fadeOverLens(core::GameObject& object, const ui::Rect& lens, float radius);
    void showOnlyFireFace(int index);
    core::Sequence leaveTo(std::string sceneName);

    bool scopeShown_ = false;
    int lookZoomStep_ = 0;  // the zoom step the look's multiplier was set for; 0 not zoomed
    std::vector<core::Ref<ui::CanvasGroup>> fadedForScope_;
    float shownHealth_ = 100.f;     // the health read-out's last value (a mission starts full); a drop is a hit
    glm::ivec2 shownAmmo_{-1, -1};  // what the read-outs show, so unchanged values build no text
    int shownSeconds_ = -1;
    ui::ListenerId autoAimListener_;
};

}  // namespace mission
