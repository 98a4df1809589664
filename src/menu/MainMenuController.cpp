/*
 * Drives the main menu: it switches between the main, mission, gun, settings and exit panels,
 * shows start-up pop-ups one after another, and keeps cash, grenades and settings in step with the
 * saved keys. Waking seeds the gun values, restores the saved state and starts the music; enabling
 * starts the timed sequence that brings up the main panel and its questions; the frame update only
 * fades the music. Cash is stored first and animated afterwards, with the total refreshed at the
 * end. A loading flag turns away further start presses and holds back the welcome pop-up.
 */
#include "menu/MainMenuController.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "menu/LevelBtnController.h"
#include "menu/MenuUi.h"
#include "menu/MoreGameData.h"
#include "menu/PolicyPopUp.h"
#include "menu/WeaponPopupController.h"
#include "menu/WeaponSelectionController.h"
#include "mission/GameController.h"
#include "mission/Globals.h"
#include "mission/SavedKeys.h"
#include "mission/UIController.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/os/App.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/tween/Tween.h"
#include "startup/LoadingScreen.h"

namespace menu {

using mission::SavedKeys;

namespace {
constexpr core::Vec2 kTopBarShown{0.f, -30.f};
constexpr core::Vec2 kTopBarHidden{0.f, 130.f};
constexpr core::Vec2 kCurrencyLabelTarget{500.f, 323.f};
constexpr int kStartCash = 300;
constexpr int kVideoCash = 100;
constexpr int kVideoGrenades = 2;
constexpr int kRateUsAfterMissions = 2;
constexpr int kBurstParticles = 15;
// At 0.5 per second a full fade takes 2 s, the same as the wait in loadingSequence before the game
// scene is opened.
constexpr float kMusicFadePerSecond = 0.5f;
constexpr float kLockedHintSeconds = 3.f;

// Looked up at each use rather than stored, so callers see a missing manager as null and skip the
// ads step.
ads::AdsManager* adsManager() {
    return ads::AdsManager::Instance.get();
}
}  // namespace

// CurrentGun doubles as the first-run marker: once it exists, ownership and video counts from
// earlier sessions are left untouched.
void MainMenuController::seedFirstRun() {
    if (SavedKeys::CurrentGun.exists()) return;
    // Gun 0 is owned; gun 1 needs 3 rewarded videos and gun 2 needs 5.
    SavedKeys::CurrentGun.set(0);
    SavedKeys::Gun(0).set(1);
    SavedKeys::Gun(1).set(0);
    SavedKeys::Gun(2).set(0);
    SavedKeys::GunVideoCounter(0).set(0);
    SavedKeys::GunVideoCounter(1).set(3);
    SavedKeys::GunVideoCounter(2).set(5);
}

void MainMenuController::awake() {
    // Erasing comes before the seeding: erased after it, the video guns would read unlocked.
    if (isClearPrefs) prefs::PreferenceStore::instance().deleteAll();
    seedFirstRun();
    const bool male = SavedKeys::male.get() == 1;
    if (m) m->setIsOnWithoutNotify(male);
    if (f) f->setIsOnWithoutNotify(!male);
    // One mission beyond the cleared count is open, so unlockLevels of 4 opens missions 1 to 5.
    if (isUnlockAll) SavedKeys::LevelsCleared.set(unlockLevels);
    if (ads::AdsManager* ads = adsManager()) ads->SetCanvas(&gameObject());

    show(popUpNoVideo, false);
    // The three sources are told apart only by their order on the object: click, start sound,
    // music. Reordering them swaps the sounds; with fewer than three, the later ones are not
    // assigned here.
    auto sources = gameObject().getComponents<audio::AudioSource>();
    if (sources.size() > 0) btnClick = sources[0];
    if (sources.size() > 1) startGameSound = sources[1];
    if (sources.size() > 2) music = sources[2];
    core::Time::setTimeScale(1.f);
    // Captured before any flight moves the label, since showAddCurrencyParticles starts its
    // flights from this position.
    if (currencyToAdObj) currencyLabelHome_ = ui::RectTransform::of(*currencyToAdObj).localPosition();

    hideTopBar();
    updateDollarsText();
    UpdateScore();
    setUpSound();
    if (music) {
        // Starts silent and leaves the rise to update; begun at full volume, the fade would have
        // nothing to do.
        music->volume = 0.f;
        music->play();
        musicFade_ = MusicFade::In;
    }
}

// Runs of this sequence can overlap, since coming back from mission selection starts one too; that
// is why showMainMenu checks the state again after waiting.
void MainMenuController::onEnable() {
    startSequence(showMainMenu(2.f));
}

void MainMenuController::start() {
    // Opening mission selection here comes before the 2 s wait in showMainMenu ends, so
    // otherPanelShown sees it and the main panel stays away.
    if (SavedKeys::LevelComplete.get() == 1) show(levelSelectionParent, true);
    invoke("ShowMenuBanner", 2.f, [] {
        if (ads::AdsManager* ads = adsManager()) ads->ShowMenuBanner();
    });
}

void MainMenuController::update() {
    if (musicFade_ == MusicFade::None || !music) return;
    // Scaling by frame time makes the fade last equally long at any frame rate: at 0.02 s a frame
    // the step is 0.01, so 100 frames go from 0 to 1.
    const float step = kMusicFadePerSecond * core::Time::deltaTime();
    if (musicFade_ == MusicFade::In) {
        // Clamping lets the volume land exactly on its end value, which sets the state to None so
        // that later frames return early.
        music->volume = std::min(1.f, music->volume + step);
        if (music->volume >= 1.f) musicFade_ = MusicFade::None;
    } else {
        music->volume = std::max(0.f, music->volume - step);
        if (music->volume <= 0.f) musicFade_ = MusicFade::None;
    }
}

void MainMenuController::playClick() {
    if (btnClick) btnClick->play();
}

void MainMenuController::event(const std::string& name) {
    if (ads::AdsManager* ads = adsManager()) ads->SetEvent(name);
}

// ---- panels ----

bool MainMenuController::otherPanelShown() const {
    // Looks at the panel's own active switch and counts an unassigned panel as hidden.
    const auto shown = [](const core::Ref<core::GameObject>& panel) { return panel && panel->activeSelf(); };
    return shown(levelSelectionParent) || shown(gunSelectionParent) || shown(settingsObj) || shown(exitScreen) ||
           shown(loadingScreen);
}

bool MainMenuController::policyNoticeShown() const {
    return policyPopUp && policyPopUp->isShowing();
}

core::Sequence MainMenuController::showMainMenu(float waitTime) {
    co_await core::seconds(waitTime);
    // One panel in front: after a won mission the menu opens on mission selection, and a player
    // may have moved on to another panel before the wait is over; main does not come up under it.
    if (!otherPanelShown()) {
        showTopBar();
        show(mainMenuParent, true);
    }
    // With the start cash already taken no welcome is due, so the questions follow without the
    // extra 1.5 s pause.
    if (SavedKeys::StartCashAwarded.get() != 0) {
        co_await askAdsQuestions();
        co_return;
    }
    co_await core::seconds(1.5f);
    // One pop-up at a time: the privacy notice that came up with the main panel is answered first,
    // then the ads network's questions, then the welcome.
    co_await askAdsQuestions();
    // Asked again after the wait: another run of this sequence may have seen the cash taken.
    if (SavedKeys::StartCashAwarded.get() == 0 && !loading_) show(welcomeMsgObj, true);
}

// Finishes only when the questions it raised are no longer open, so the caller can show its own
// pop-up next without covering one.
core::Sequence MainMenuController::askAdsQuestions() {
    co_await core::until([this] { return !policyNoticeShown(); });
    if (ads::AdsManager* ads = adsManager()) ads->AskStartQuestions();
    // The manager is fetched again at each test, so the wait also ends if there is none or it goes
    // away meanwhile.
    co_await core::until([] {
        ads::AdsManager* ads = adsManager();
        return !ads || !ads->questionsOpen();
    });
    // A player back from a second cleared mission has seen enough of the game to rate it.
    if (ads::AdsManager* ads = adsManager(); ads && SavedKeys::LevelsCleared.get() >= kRateUsAfterMissions) {
        ads->AskRateUsOnce();
        co_await core::until([] {
            ads::AdsManager* ads = adsManager();
            return !ads || !ads->questionsOpen();
        });
    }
}

void MainMenuController::nextFromMainMenu() {
    playClick();
    hideTopBar();
    show(mainMenuParent, false);
    show(levelSelectionParent, true);
}

void MainMenuController::levelSelected(int num) {
    playClick();
    if (!LevelBtnController::isOpen(num)) return;
    // isOpen sets no lower limit and knows nothing of the buttons, so 0 or a number past the list
    // is caught here before it can become the current mission.
    if (num < 1 || num > static_cast<int>(levelBtns.size())) {
        spdlog::warn("mission {} has no button (the menu has {}); selection ignored", num, levelBtns.size());
        return;
    }
    // Missions count from 1 and the list from 0: choosing mission 3 lights the ring of
    // levelBtns[2] and turns the other rings off.
    for (std::size_t i = 0; i < levelBtns.size(); ++i)
        if (levelBtns[i]) show(levelBtns[i]->selectedCircle, static_cast<int>(i) == num - 1);
    mission::Globals::currentLevelNumber = num;
}

void MainMenuController::showWhyLocked(int num) {
    playClick();
    if (LevelBtnController::isOpen(num)) return;
    // Missions open one after another: completing the one before opens it.
    showFor(*this, lockedMissionText,
            "Complete mission " + std::to_string(num - 1) + " to unlock mission " + std::to_string(num) + ".",
            kLockedHintSeconds);
}

void MainMenuController::backFomLevelSelection() {
    playClick();
    show(levelSelectionParent, false);
    // The tiny wait brings the main panel back almost at once, while still passing through the
    // questions and the welcome check.
    startSequence(showMainMenu(0.002f));
}

void MainMenuController::nextFromlevelSelection() {
    playClick();
    show(levelSelectionParent, false);
    showTopBar();
    show(gunSelectionParent, true);
    if (weaponPopupController) weaponPopupController->openGunSelector();
}

void MainMenuController::backeFromGunSelection() {
    playClick();
    show(gunSelectionParent, false);
    hideTopBar();
    show(levelSelectionParent, true);
}

void MainMenuController::nextFromGunSelection() {
    // One press starts one load.
    if (loading_) return;
    if (ads::AdsManager* ads = adsManager()) ads->OnLoading();
    if (startGameSound) startGameSound->play();
    // Reverses even an unfinished fade-in, as update carries on downwards from the volume reached
    // so far.
    musicFade_ = MusicFade::Out;
    startSequence(loadingSequence());
}

core::Sequence MainMenuController::loadingSequence() {
    loading_ = true;
    show(loadingScreen, true);
    co_await core::seconds(2.f);
    startup::LoadingScreen::open("Gameplay");
}

// Goes straight to loading, without the ads call, start sound, music fade or 2 s wait of
// nextFromGunSelection.
void MainMenuController::onNextButton() {
    if (loading_) return;
    loading_ = true;
    show(loadingScreen, true);
    startup::LoadingScreen::open("Gameplay");
}

void MainMenuController::settingsOnClick() {
    playClick();
    // Loads the saved value without notifying, so opening the panel does not count as the player
    // moving the slider.
    if (sensitivitySlider) sensitivitySlider->setValueWithoutNotify(SavedKeys::Sensitivity.get());
    show(mainMenuParent, false);
    hideTopBar();
    show(settingsObj, true);
}

void MainMenuController::backFromSetting() {
    playClick();
    show(settingsObj, false);
    showTopBar();
    show(mainMenuParent, true);
}

// A player about to leave is shown one of the studio's other games.
void MainMenuController::OnExitButtonClicked() {
    show(exitScreen, true);
    show(mainMenuParent, false);
    if (MoreGameData* games = MoreGameData::Instance.get()) games->ShowMoreGamesInterstitial();
}

void MainMenuController::OnBackToMainMenu() {
    show(exitScreen, false);
    show(mainMenuParent, true);
    if (MoreGameData* games = MoreGameData::Instance.get()) games->HideMoreGamesInterstitial();
}

void MainMenuController::OnGameQuit() {
    event("GameExit");
    os::App::quit();
}

// ---- settings ----

void MainMenuController::OnSensitivityValueChanged() {
    if (sensitivitySlider) SavedKeys::Sensitivity.set(sensitivitySlider->value());
}

void MainMenuController::soundsBtnOnClick() {
    // Any stored value other than 1 counts as off, so a press turns it into 1.
    SavedKeys::Sound.set(SavedKeys::Sound.get() == 1 ? 0 : 1);
    setUpSound();
}

void MainMenuController::setUpSound() {
    const bool on = SavedKeys::Sound.get() == 1;
    if (soundsImg) {
        soundsImg->sprite = on ? soundsOn : soundsOff;
        soundsImg->setNativeSize();
    }
    // Muting acts on the listener rather than on the sources, so the music and its fade carry on
    // unheard while sound is off.
    audio::AudioListener::setVolume(on ? 1.f : 0.f);
}

void MainMenuController::SetGenderMale() {
    // The other toggle is set to the opposite without notifying, so the two handlers do not set
    // each other off. Both handlers save from m alone: 1 when it is on, 0 when it is off or
    // absent.
    if (m && f) f->setIsOnWithoutNotify(!m->isOn());
    SavedKeys::male.set(m && m->isOn() ? 1 : 0);
}

void MainMenuController::SetGenderFemale() {
    if (m && f) m->setIsOnWithoutNotify(!f->isOn());
    SavedKeys::male.set(m && m->isOn() ? 1 : 0);
}

// ---- start cash, videos, links ----

void MainMenuController::takeStartCashOnClick() {
    // The start cash is granted once, whatever shows the pop-up again.
    if (SavedKeys::StartCashAwarded.get() != 0) {
        show(welcomeMsgObj, false);
        return;
    }
    SavedKeys::PlayerName.set(inputFieldText ? inputFieldText->text() : std::string());
    playClick();
    // The marker is set before the credit starts, so a second press finds it and grants nothing
    // more.
    SavedKeys::StartCashAwarded.set(1);
    show(welcomeMsgObj, false);
    startSequence(showAddCurrencyParticles(core::Vec3(0.f), kStartCash, 0.f));
}

void MainMenuController::WatchVideoForGrenades() {
    ads::AdsManager* ads = adsManager();
    if (ads && ads->HasRewardedVideo()) {
        // Registered before the video is shown; the Ref is tested on arrival, so a result that
        // comes after the menu is gone is dropped.
        rewardSlot_.registerOnce([self = core::Ref<MainMenuController>(this)](auto result, auto type, int amount) {
            if (self) self->Instance_OnRewardedVideoCallBack(result, type, amount);
        });
        ads->ShowRewardedVideo(ads::RewardType::Grenades, kVideoGrenades);
        return;
    }
    show(popUpNoVideo, true);
    // The earlier timer goes first, so a second press gets its full 2 s instead of being cut short
    // by the first one.
    cancelInvoke("hideNoVideo");
    invoke("hideNoVideo", 2.f, [this] { show(popUpNoVideo, false); });
}

void MainMenuController::Instance_OnRewardedVideoCallBack(ads::RewardVideoResults result, ads::RewardType type,
                                                          int amount) {
    if (result == ads::RewardVideoResults::Completed && type == ads::RewardType::Grenades) {
        const int grenades = SavedKeys::Grenades.get() + amount;
        // The new total is stored first and then handed to the mission's controller and display if
        // they exist, so all of them hold the same number.
        SavedKeys::Grenades.set(grenades);
        if (mission::GameController* gc = mission::GameController::Instance.get()) gc->grenadeCount = grenades;
        if (mission::UIController* ui = mission::UIController::Instance.get()) ui->updateGrenadeCounter(grenades);
        if (MessageText) {
            MessageText->text = std::to_string(amount) + " Grenades are added to your inventory";
            MessageText->gameObject().setActive(true);
            cancelInvoke("hideMessage");
            invoke("hideMessage", 4.f, [this] {
                if (MessageText) MessageText->gameObject().setActive(false);
            });
        }
        event("GrenadeReceviedbyRewardedVideo");
    }
    rewardSlot_.unregister();
}

void MainMenuController::rateUsOnClick() {
    os::App::openStorePage();
    event("RateUsClicked");
}

void MainMenuController::onMoreGamesBtn() {
    os::App::openMakerListing();
    event("MoreGames");
}

void MainMenuController::moreGamesOnClick() {
    os::App::openStorePage();
}
void MainMenuController::onPrivacyPolicyBtn() {
    os::App::openPrivacyPolicy();
}

// ---- top bar and cash ----

void MainMenuController::updateDollarsText() {
    dollars = SavedKeys::Dollars.get();
    setText(totalDollarsText, std::to_string(dollars));
    // Every change of the balance comes through here: the shop's buttons show what it buys now.
    if (weaponPopupController) weaponPopupController->showPrices();
    if (WeaponSelectionController* carousel = WeaponSelectionController::instance.get()) carousel->showPrices();
}

void MainMenuController::UpdateScore() {
    score = SavedKeys::CurrentScore.get();
    setText(totalScoreText, std::to_string(score));
}

void MainMenuController::pulseCurrency() {
    if (!currencyParent) return;
    // Stops a pulse that is still running; otherwise two tweens would set the scale at once.
    tween::cancel(currencyParent.get());
    currencyParent->transform().setLocalScale(core::Vec3(0.5f, 0.5f, 1.f));
    tween::scale(currencyParent.get(), core::Vec3(1.f), 0.2f).setEase(tween::Ease::OutBack);
}

void MainMenuController::showSpendCurrencyParticles() {
    if (spendCurrenyParticles) {
        spendCurrenyParticles->emit(kBurstParticles);
        if (auto* sound = spendCurrenyParticles->getComponent<audio::AudioSource>()) sound->play();
    }
    pulseCurrency();
}

void MainMenuController::addCurrency(int val) {
    // Only the animation waits 1.5 s; the amount is stored before that.
    startSequence(showAddCurrencyParticles(core::Vec3(0.f), val, 1.5f));
}

void MainMenuController::addRewardAfterWatchingAd() {
    startSequence(showAddCurrencyParticles(core::Vec3(0.f), kVideoCash, 0.f));
}

core::Sequence MainMenuController::showAddCurrencyParticles(core::Vec3 /*startPos*/, int amount, float startWait) {
    // The credit is stored before the show: leaving the menu or the app mid-animation must not
    // lose cash whose grant (the start-cash marker, a watched video) is already recorded.
    SavedKeys::Dollars.set(SavedKeys::Dollars.get() + amount);
    if (startWait > 0.f) co_await core::seconds(startWait);
    if (currencyToAdObj) {
        if (auto* label = currencyToAdObj->getComponentInChildren<ui::Text>(true)) label->text = std::to_string(amount);
        tween::cancel(currencyToAdObj.get());
        ui::RectTransform& rect = ui::RectTransform::of(*currencyToAdObj);
        // Each flight starts where the label lives in the layout, not where the last one ended.
        rect.setLocalPosition(currencyLabelHome_);
        currencyToAdObj->transform().setLocalScale(core::Vec3(1.5f, 1.5f, 1.f));
        currencyToAdObj->setActive(true);
        tween::scale(currencyToAdObj.get(), core::Vec3(1.f), 0.5f).setEase(tween::Ease::Linear);
        const core::Vec2 from = currencyLabelHome_;
        // Moves the label in a straight line: from a home of (0, 0), t = 0.5 puts it at (250,
        // 161.5). InBack easing first takes t below 0, so the label draws back before it flies.
        // The Ref covers a label destroyed on the way.
        tween::value(0.f, 1.f, 0.5f,
                     [ref = core::Ref<ui::RectTransform>(&rect), from](float t) {
                         if (ref) ref->setLocalPosition(from + (kCurrencyLabelTarget - from) * t);
                     })
            .setOwner(currencyToAdObj.get())
            .setEase(tween::Ease::InBack);
    }
    // Equals the 0.5 s of the flight, so the burst, the hiding of the label and the new total come
    // as it arrives.
    co_await core::seconds(0.5f);
    showSpendCurrencyParticles();
    show(currencyToAdObj, false);
    updateDollarsText();
}

void MainMenuController::moveTopBar(core::Vec2 to) {
    if (!topBar) return;
    // The previous move is cancelled, or two tweens would write the same position. The new one
    // starts from where the bar is now, so turning back midway does not make it jump: from y = 50
    // to -30 it covers 80 units in the same 0.15 s.
    tween::cancel(topBarTween_);
    const core::Vec2 from = topBar->anchoredPosition;
    topBarTween_ = tween::value(0.f, 1.f, 0.15f,
                                [ref = topBar, from, to](float t) {
                                    if (ref) ref->anchoredPosition = from + (to - from) * t;
                                })
                       .setOwner(&topBar->gameObject())
                       .setEase(tween::Ease::Linear)
                       .id();
}

void MainMenuController::showTopBar() {
    moveTopBar(kTopBarShown);
}
void MainMenuController::hideTopBar() {
    moveTopBar(kTopBarHidden);
}

}  // namespace menu
