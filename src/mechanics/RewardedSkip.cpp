/*
 * Keeps one pending reward: request stores the grant, registers a callback in slot_ and then shows
 * the video, and the callback runs the grant when a video of the same type completes.
 */
#include "mechanics/RewardedSkip.h"

namespace mechanics {

RewardedSkip::Videos RewardedSkip::adsManagerVideos() {
    return {menu::RewardCallbackSlot::adsManagerRegistrar(),
            [] {
                // Looked up at each call, so a manager that appears after the panel was built is
                // still found.
                ads::AdsManager* manager = ads::AdsManager::Instance.get();
                return manager && manager->HasRewardedVideo();
            },
            [](ads::RewardType type, int amount) {
                if (ads::AdsManager* manager = ads::AdsManager::Instance.get())
                    manager->ShowRewardedVideo(type, amount);
            }};
}

RewardedSkip::RewardedSkip() {
    useVideos(adsManagerVideos());
}

void RewardedSkip::useVideos(Videos videos) {
    videos_ = std::move(videos);
    // Built after videos_ is stored, because the slot takes its registrar from there.
    slot_ = std::make_unique<menu::RewardCallbackSlot>(videos_.registrar);
}

void RewardedSkip::request(ads::RewardType type, ui::Text* notice, std::function<void()> granted) {
    if (!videos_.available()) {
        if (notice) notice->text = kNoVideo;
        return;
    }
    if (notice) notice->text.clear();
    granted_ = std::move(granted);
    // The slot dies with its panel, taking the registration with it, so `this` is alive when called.
    slot_->registerOnce([this, type](ads::RewardVideoResults result, ads::RewardType rewardType, int) {
        if (rewardType != type) return;  // another caller's video
        slot_->unregister();
        if (result == ads::RewardVideoResults::Completed && granted_) {
            // Moved out before it runs, so a grant that calls request again can store a new one
            // without replacing the function in progress.
            std::function<void()> grant = std::move(granted_);
            granted_ = nullptr;
            grant();
        }
    });
    videos_.show(type, 1);
}

}  // namespace mechanics
