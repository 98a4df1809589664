/*
 * Runs the out-of-stock offers from notice to reward. A notice shows first and gives way to the
 * offer panel after a short wait; the panel's video button registers a one-time callback and asks
 * the ads manager for a video. The callback raises the count in GameController, stores it and
 * refreshes the HUD, then unregisters itself. Grenades and air strikes share these steps and
 * differ only in the data passed in.
 */
#include "mission/OfferScreens.h"

#include "menu/MenuUi.h"
#include "mission/GameController.h"
#include "mission/SavedKeys.h"
#include "mission/UIController.h"
#include "platform/core/Time.h"

namespace mission {

using menu::show;

namespace {
const char* const kGrenadeAdded = "Grenade is added to your inventory";
const char* const kAirStrikeAdded = "Air Strike is added to your inventory";
}  // namespace

void OfferScreens::useRewardRegistrar(menu::RewardCallbackSlot::Registrar registrar) {
    // Replacing the slot destroys the old one along with its registration, so do this before a
    // video is asked for.
    rewardSlot_ = std::make_unique<menu::RewardCallbackSlot>(std::move(registrar));
}

// Both references are parameters by value, so the sequence holds its own copies across the wait.
core::Sequence OfferScreens::showOfferAfter(core::Ref<ui::Text> notice, core::Ref<core::GameObject> offer) {
    co_await core::seconds(0.5f);
    show(offer, true);
    if (notice) notice->gameObject().setActive(false);
}

void OfferScreens::OutOfGrenades() {
    if (outOfGranadesText) outOfGranadesText->gameObject().setActive(true);
    startSequence(showOfferAfter(outOfGranadesText, outOfGrenades));
}

void OfferScreens::OutOfAirStrikes() {
    if (outOfAirStriketext) outOfAirStriketext->gameObject().setActive(true);
    startSequence(showOfferAfter(outOfAirStriketext, outOfAirStrike));
}

void OfferScreens::WatchVideoForGrenades() {
    askForRewardedVideo(ads::RewardType::Grenades, 2);
}
void OfferScreens::WatchVideoForAirStrike() {
    askForRewardedVideo(ads::RewardType::AirStrike, 1);
}

void OfferScreens::askForRewardedVideo(ads::RewardType type, int amount) {
    ads::AdsManager* adsManager = ads::AdsManager::Instance.get();
    if (!adsManager) return;
    // Registered before the video is shown, so that even an immediate result finds its listener.
    rewardSlot_->registerOnce(
        [self = core::Ref<OfferScreens>(this)](ads::RewardVideoResults result, ads::RewardType rewardType, int value) {
            // The result arrives later, when this screen may be gone, hence the test.
            if (self) self->Instance_OnRewardedVideoCallBack1(result, rewardType, value);
        });
    adsManager->ShowRewardedVideo(type, amount);
}

void OfferScreens::Instance_OnRewardedVideoCallBack1(ads::RewardVideoResults result, ads::RewardType type,
                                                     int /*value*/) {
    // The controller known to the UI comes first; the global one is used only when the UI has
    // none.
    GameController* controller = ui && ui->gc ? ui->gc.get() : GameController::Instance.get();
    // One completed video gives exactly one, whatever amount was asked for.
    auto grantOne = [&](int GameController::*count, const PrefKey<int>& key, void (UIController::*refresh)(int),
                        const char* message, const char* event) {
        if (controller) {
            // Member pointers let one lambda serve both stocks: a count of 0 becomes 1, 1 is
            // stored under the key and 1 goes to the counter.
            controller->*count += 1;
            key.set(controller->*count);
            if (ui) (ui.get()->*refresh)(controller->*count);
        }
        if (ui && ui->MessageText) {
            ui->MessageText->text = message;
            ui->MessageText->gameObject().setActive(true);
        }
        // Play resumes at normal speed once the reward is given.
        core::Time::setTimeScale(1.f);
        if (ads::AdsManager* adsManager = ads::AdsManager::Instance.get()) adsManager->SetEvent(event);
    };
    // Any other result gives nothing and leaves message and time scale alone.
    if (result == ads::RewardVideoResults::Completed) {
        if (type == ads::RewardType::Grenades) {
            grantOne(&GameController::grenadeCount, SavedKeys::Grenades, &UIController::updateGrenadeCounter,
                     kGrenadeAdded, "GetGrenadebyRewardedVideo");
        } else if (type == ads::RewardType::AirStrike) {
            grantOne(&GameController::airStrikeCount, SavedKeys::AirStrike, &UIController::UpdateAirStrikeCounter,
                     kAirStrikeAdded, "GetAirStrikesbyRewardedVideo");
        }
    }
    // Done whatever the result, so the next request can register afresh.
    rewardSlot_->unregister();
}

// Leaving the offer without a video also sets the time scale back to 1, so play continues.
void OfferScreens::BackFromOutOfGrenades() {
    core::Time::setTimeScale(1.f);
    show(outOfGrenades, false);
}

void OfferScreens::BackFromOutOfStrikes() {
    core::Time::setTimeScale(1.f);
    show(outOfAirStrike, false);
}

}  // namespace mission
