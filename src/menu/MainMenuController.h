#pragma once
// The main menu scene's controller: the panels and the moves between them (main, mission
// selection, weapon selection, settings, exit question, loading), the top bar with cash and
// score, the one-time welcome pop-up with the start cash, the cash animations, the menu music,
// the settings, the free-grenades video and the start of a mission in "Gameplay".
//
// It lives on the menu canvas, whose first three audio sources are the click, the mission-start
// sound and the music.
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "menu/RewardCallbackSlot.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/References.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace menu {

class LevelBtnController;
class PolicyPopUp;
class WeaponPopupController;

class MainMenuController : public core::Behaviour {
public:
    core::Ref<core::GameObject> mainMenuParent;
    core::Ref<core::GameObject> levelSelectionParent;
    core::Ref<core::GameObject> gunSelectionParent;
    core::Ref<core::GameObject> settingsObj;
    core::Ref<core::GameObject> exitScreen;
    core::Ref<core::GameObject> loadingScreen;
    core::Ref<core::GameObject> welcomeMsgObj;
    core::Ref<core::GameObject> popUpNoVideo;
    std::vector<core::Ref<LevelBtnController>> levelBtns;
    core::Ref<ui::RectTransform> topBar;
    core::Ref<ui::Text> totalDollarsText;
    core::Ref<ui::Text> totalScoreText;
    int dollars = 0;
    int score = 0;
    core::Ref<render::ParticleSystem> spendCurrenyParticles;
    core::Ref<core::GameObject> currencyParent;
    core::Ref<core::GameObject> currencyToAdObj;
    core::Ref<audio::AudioSource> btnClick;
    core::Ref<audio::AudioSource> startGameSound;
    core::Ref<audio::AudioSource> music;
    std::string soundsOn = "sound_on";
    std::string soundsOff = "sound_off";
    core::Ref<ui::Image> soundsImg;
    core::Ref<ui::Slider> sensitivitySlider;
    core::Ref<ui::Text> MessageText;
    core::Ref<ui::Text> lockedMissionText;  // on mission selection: why a tapped mission is locked
    core::Ref<ui::InputField> inputFieldText;
    core::Ref<ui::Toggle> m;
    core::Ref<ui::Toggle> f;
    core::Ref<WeaponPopupController> weaponPopupController;
    // The privacy notice's spawner: the welcome pop-up waits until the notice is answered.
    core::Ref<PolicyPopUp> policyPopUp;
    // The menu layout's panels and read-outs, by name.
    static const core::References<MainMenuController>& references() {
        static const core::References<MainMenuController> table{
            {"MainPanel", &MainMenuController::mainMenuParent},
            {"LevelSelectionPanel", &MainMenuController::levelSelectionParent},
            {"GunSelectionPanel", &MainMenuController::gunSelectionParent},
            {"SettingsPanel", &MainMenuController::settingsObj},
            {"ExitPanel", &MainMenuController::exitScreen},
            {"LoadingScreen", &MainMenuController::loadingScreen},
            {"WelcomePopup", &MainMenuController::welcomeMsgObj},
            {"NoVideoNotice", &MainMenuController::popUpNoVideo},
            {"TopBar", &MainMenuController::topBar},
            {"TotalDollarsText", &MainMenuController::totalDollarsText},
            {"TotalScoreText", &MainMenuController::totalScoreText},
            {"CurrencyGroup", &MainMenuController::currencyParent},
            {"CurrencyToAdd", &MainMenuController::currencyToAdObj},
            {"SoundButton", &MainMenuController::soundsImg},
            {"SensitivitySlider", &MainMenuController::sensitivitySlider},
            {"MessageText", &MainMenuController::MessageText},
            {"LockedMissionText", &MainMenuController::lockedMissionText},
            {"AvatarMale", &MainMenuController::m},
            {"AvatarFemale", &MainMenuController::f},
        };
        return table;
    }
    bool isUnlockAll = false;
    int unlockLevels = 5;
    bool isClearPrefs = false;

    void awake() override;
    void onEnable() override;
    void start() override;
    void update() override;

    // Panel moves.
    void nextFromMainMenu();
    void levelSelected(int num);
    void showWhyLocked(int num);
    void backFomLevelSelection();
    void nextFromlevelSelection();
    void backeFromGunSelection();
    void nextFromGunSelection();
    void onNextButton();
    void settingsOnClick();
    void backFromSetting();
    void OnExitButtonClicked();
    void OnBackToMainMenu();
    void OnGameQuit();

    // Settings.
    void OnSensitivityValueChanged();
    void soundsBtnOnClick();
    void setUpSound();
    void SetGenderMale();
    void SetGenderFemale();

    // Start cash, videos, links.
    void takeStartCashOnClick();
    void WatchVideoForGrenades();
    void Instance_OnRewardedVideoCallBack(ads::RewardVideoResults result, ads::RewardType type, int amount);
    void rateUsOnClick();
    void onMoreGamesBtn();
    void moreGamesOnClick();
    void onPrivacyPolicyBtn();

    // Top bar and cash.
    void updateDollarsText();
    void UpdateScore();
    void showSpendCurrencyParticles();
    void addCurrency(int val);
    void addRewardAfterWatchingAd();
    void showTopBar();
    void hideTopBar();

    core::Sequence showMainMenu(float waitTime);
    core::Sequence askAdsQuestions();
    core::Sequence showAddCurrencyParticles(core::Vec3 startPos, int amount, float startWait);
    core::Sequence loadingSequence();

    void playClick();
    bool isLoading() const { return loading_; }

private:
    enum class MusicFade { None, In, Out };
    void event(const std::string& name);
    void moveTopBar(core::Vec2 to);
    void pulseCurrency();
    void seedFirstRun();
    bool otherPanelShown() const;
    bool policyNoticeShown() const;

    MusicFade musicFade_ = MusicFade::None;
    tween::TweenId topBarTween_ = 0;
    core::Vec2 currencyLabelHome_{0.f};
    bool loading_ = false;
    RewardCallbackSlot rewardSlot_;
};

}  // namespace menu
