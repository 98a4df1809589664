/*
 * Runs the screens that end a mission: failure, the counted reward screen and the hostage variant.
 * showMissionCompleteUI() is a timed sequence that reveals rows with pop() and raises
 * runningTotal_ with countTo(), then saves the total and the progress. Its last steps set
 * rewardCredited_, which doubleReward() needs before it pays the same amount again. Scene objects
 * are looked up again after the waits, since they may have gone in the meantime.
 */
#include "mission/EndScreens.h"

#include <algorithm>

#include "ads/AdsManager.h"
#include "menu/MenuUi.h"
#include "menu/PlayerProgress.h"
#include "mission/GameController.h"
#include "mission/Globals.h"
#include "mission/LevelController.h"
#include "mission/SavedKeys.h"
#include "mission/UIController.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/tween/Tween.h"

namespace mission {

using menu::setText;
using menu::show;

GameController* EndScreens::controller() const {
    return ui ? ui->gc.get() : nullptr;
}

audio::AudioSource* EndScreens::counter() const {
    return ui ? ui->counterSound.get() : nullptr;
}

void EndScreens::hideHud() {
    if (ui && ui->hudParent) ui->hudParent->setActive(false);
}

void EndScreens::showGameOver() {
    LevelController* level = LevelController::instance.get();
    const GameController* controller = GameController::Instance.get();
    FailureCause cause = controller ? controller->failureCause() : FailureCause::other;
    // A civilian kill overrides the cause the game controller reports.
    if (level && level->isCivilianKill) cause = FailureCause::civilian;
    // A uniform draw among the messages meant for this failure; with none, the last message.
    int meant = 0;
    for (const FailureMessage& m : levelFailedMessage) meant += m.isFor(cause) ? 1 : 0;
    const FailureMessage* shown = levelFailedMessage.empty() ? nullptr : &levelFailedMessage.back();
    if (meant > 0) {
        // pick counts down on matching messages alone, because the test before && skips the
        // others. With 3 matches and pick 1, the first match lowers it to 0 and the second is
        // shown.
        int pick = core::Random::range(0, meant);
        for (const FailureMessage& m : levelFailedMessage)
            if (m.isFor(cause) && pick-- == 0) {
                shown = &m;
                break;
            }
    }
    if (shown) setText(levelFailedText, shown->text);
    hideHud();
    show(gameOverParent, true);
    UIController::sendEvents("Fail");
    if (ads::AdsManager* adsManager = ads::AdsManager::Instance.get()) {
        adsManager->OnGameFail();
        adsManager->HideMenuBanner();
    }
}

// Returns as soon as the growth starts, so the caller's next pause overlaps the 0.2 s animation.
core::Sequence EndScreens::pop(core::Ref<core::GameObject> target) {
    if (!target) co_return;
    // Shrunk to nothing before activation, so the object does not flash at full size.
    target->transform().setLocalScale(core::Vec3(0.f));
    target->setActive(true);
    tween::scale(target.get(), core::Vec3(1.f), 0.2f).setEase(tween::Ease::OutBack);
    co_return;
}

core::Sequence EndScreens::countTo(int target, float perSecond) {
    // The accumulator keeps its fraction between frames, so the count arrives at any frame rate.
    float accumulator = static_cast<float>(runningTotal_);
    while (runningTotal_ < target) {
        // At 500 per second and 60 frames per second a frame adds about 8.33, so the text reads 8,
        // 16, 25. The cap stops the last step from passing the target.
        accumulator = std::min(static_cast<float>(target), accumulator + perSecond * core::Time::deltaTime());
        const int counted = static_cast<int>(accumulator);
        if (counted != runningTotal_) setText(totalRewardText, std::to_string(counted));
        runningTotal_ = counted;
        if (runningTotal_ >= target) break;
        co_await core::nextFrame();
    }
    // Also covers a target already reached, such as a reward of 0: the loop is skipped but the
    // text is still written.
    runningTotal_ = target;
    setText(totalRewardText, std::to_string(runningTotal_));
}

// The total builds up in three parts. Rewards of 300, 100 and 50 count up to 300, jump to 400,
// then count on to 450, the slower last rate making the small bonus visible.
core::Sequence EndScreens::showMissionCompleteUI(int enemiesKilled, int enemiesReward, int headShots,
                                                 int headshotsReward, int healthRemaining, int healthBonusReward) {
    // Saved ahead of the waits, so the mission is marked complete before the 11.5 s that pass
    // until the panel appears.
    SavedKeys::LevelComplete.set(1);
    if (LevelController* level = LevelController::instance.get()) level->isLevelTimer = false;
    runningTotal_ = 0;
    hideHud();
    co_await core::seconds(3.5f);
    if (const GameController* gc = controller()) show(gc->thirdPersonPlayer, true);
    co_await core::seconds(8.f);
    if (const GameController* gc = controller()) show(gc->thirdPersonPlayer, false);
    show(missionCompleteParent, true);
    setText(enemiesKilledVal, std::to_string(enemiesKilled));
    setText(enemiesKilledBonus, std::to_string(enemiesReward));
    setText(headShotsVal, std::to_string(headShots));
    setText(headShotsBonus, std::to_string(headshotsReward));
    setText(healthRemainingVal, std::to_string(healthRemaining) + "%");
    setText(healthRemainingBonus, std::to_string(healthBonusReward));
    co_await core::seconds(1.f);
    if (levelClearHeading) {
        levelClearHeading->transform().setLocalScale(core::Vec3(2.5f));
        levelClearHeading->setActive(true);
        // The heading drops from 2.5 times its size to normal in 0.05 s, which reads as a stamp.
        tween::scale(levelClearHeading.get(), core::Vec3(1.f), 0.05f).setEase(tween::Ease::Linear);
    }
    co_await core::seconds(0.5f);
    co_await pop(totalRewardParent);
    co_await core::seconds(0.5f);
    co_await pop(centerLine);
    co_await core::seconds(0.4f);
    co_await pop(enemiesKilledRow);
    co_await core::seconds(0.2f);
    if (audio::AudioSource* sound = counter()) sound->play();
    co_await countTo(enemiesReward, 500.f);
    if (audio::AudioSource* sound = counter()) sound->stop();
    co_await core::seconds(0.3f);
    co_await pop(headShotsRow);
    co_await core::seconds(0.2f);
    // Added in one step without the counter sound, unlike the other two rewards.
    runningTotal_ += headshotsReward;
    setText(totalRewardText, std::to_string(runningTotal_));
    co_await core::seconds(0.3f);
    co_await pop(healtBonusRow);
    co_await core::seconds(0.2f);
    if (audio::AudioSource* sound = counter()) sound->play();
    // The target is worked out before the count starts, so the rising runningTotal_ does not move
    // it.
    co_await countTo(runningTotal_ + healthBonusReward, 100.f);
    if (audio::AudioSource* sound = counter()) sound->stop();
    co_await core::seconds(0.3f);
    co_await pop(buttonParent);

    // Kept apart from runningTotal_, because doubleReward() changes this amount later.
    totalRewardEarned = runningTotal_;
    SavedKeys::Dollars.set(SavedKeys::Dollars.get() + runningTotal_);
    // Progress is raised but not lowered: replaying level 3 with 5 cleared leaves 5.
    if (SavedKeys::LevelsCleared.get() < Globals::currentLevelNumber)
        SavedKeys::LevelsCleared.set(Globals::currentLevelNumber);
    menu::PlayerProgress::missionCompleted();
    // Set after the balance is saved, so doubleReward() cannot pay on a reward still being
    // counted.
    rewardCredited_ = true;
    UIController::sendEvents("Complete");
    if (ads::AdsManager* adsManager = ads::AdsManager::Instance.get()) {
        adsManager->OnGameComplete();
        adsManager->HideMenuBanner();
    }
    co_await core::nextFrame();
}

// Shows the panel alone, with no counting and no payment.
void EndScreens::ShowMissionCompleted() {
    show(missionCompleteParent, true);
}

// With 450 already credited, this adds another 450 to the balance and shows 900. Calls before the
// credit or after the first doubling change nothing.
void EndScreens::doubleReward() {
    // The doubled amount is really paid, once: what the screen shows is what the player got.
    if (rewardDoubled_ || !rewardCredited_) return;
    rewardDoubled_ = true;
    // Uses the amount before it is doubled below; the other order would pay 900 on top of the
    // first 450.
    SavedKeys::Dollars.set(SavedKeys::Dollars.get() + totalRewardEarned);
    totalRewardEarned *= 2;
    setText(totalRewardText, std::to_string(totalRewardEarned));
    if (doubleRewardBtn) doubleRewardBtn->setInteractable(false);
}

// Records progress under the same raise-only rule as the reward screen, but pays no dollars.
void EndScreens::showHostageLevelComplete() {
    hideHud();
    if (SavedKeys::LevelsCleared.get() < Globals::currentLevelNumber)
        SavedKeys::LevelsCleared.set(Globals::currentLevelNumber);
    show(hostageLevelCompleteParent, true);
}

}  // namespace mission
