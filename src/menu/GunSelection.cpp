/*
 * Keeps the gun cards in step with three stored values: whether a gun is owned, how many videos it
 * still needs and which gun is in use. A completed video lowers its gun's counter through a
 * one-time callback and reruns the status check, which grants the gun at zero and redraws the
 * cards. A gun's number is zero-based and serves as index both in the guns list and in the saved
 * keys.
 */
#include "menu/GunSelection.h"

#include <spdlog/spdlog.h>

#include "menu/MenuUi.h"
#include "mission/SavedKeys.h"

namespace menu {

using mission::SavedKeys;

namespace {
void showChild(core::GameObject& card, int index, bool active) {
    if (core::Transform* child = card.transform().getChild(static_cast<std::size_t>(index)))
        child->gameObject().setActive(active);
}
}  // namespace

void GunSelection::start() {
    CheckGunsStatus();
    availableGun();
    if (ads::AdsManager* ads = ads::AdsManager::Instance.get(); ads && ads->HasRewardedVideo())
        setText(messageText, "");
}

bool GunSelection::isGun(int number, const char* action) const {
    if (number >= 0 && number < static_cast<int>(guns.size())) return true;
    spdlog::warn("{}: gun {} is not one of the {} video guns; ignored", action, number, guns.size());
    return false;
}

void GunSelection::CheckGunsStatus() {
    for (int n = 0; n < static_cast<int>(guns.size()); ++n) {
        const int counter = SavedKeys::GunVideoCounter(n).get();
        // A gun becomes owned once its counter reaches zero: with 1 stored, one more completed
        // video makes it 0 and Gun(n) is set to 1.
        if (counter <= 0) {
            SavedKeys::Gun(n).set(1);
            availableGun();
        }
        core::GameObject* card = guns[static_cast<std::size_t>(n)].get();
        if (!card) continue;
        if (core::Transform* label = card->transform().getChild(kCounter))
            if (auto* text = label->gameObject().getComponent<ui::Text>())
                text->text = "Videos To Unlock: " + std::to_string(counter);
    }
}

void GunSelection::showCard(core::GameObject& card, bool lock, bool use, bool unlock, bool inUse, bool counter) {
    showChild(card, kLock, lock);
    showChild(card, kUse, use);
    for (int i = kUnlockFirst; i <= kUnlockLast; ++i) showChild(card, i, unlock);
    showChild(card, kInUse, inUse);
    showChild(card, kCounter, counter);
}

// Works in two passes: the cards first get their owned or locked look, then the card in use is
// overwritten. The second pass must come last, or the owned look would bring its use button back.
void GunSelection::availableGun() {
    for (int n = 0; n < static_cast<int>(guns.size()); ++n) {
        core::GameObject* card = guns[static_cast<std::size_t>(n)].get();
        if (!card) continue;
        const bool owned = SavedKeys::Gun(n).get() == 1;
        showCard(*card, !owned, owned, !owned, false, !owned);
    }
    const int inUse = SavedKeys::CurrentGun.get();
    if (!isGun(inUse, "gun in use")) return;
    if (core::GameObject* card = guns[static_cast<std::size_t>(inUse)].get())
        showCard(*card, false, false, false, true, false);
}

void GunSelection::useGun(int gunNumber) {
    if (!isGun(gunNumber, "use")) return;
    // Refuses a gun that is not owned, so a press cannot put a locked one into CurrentGun.
    if (SavedKeys::Gun(gunNumber).get() != 1) return;
    SavedKeys::CurrentGun.set(gunNumber);
    availableGun();
}

void GunSelection::WatchVideo(int gunIndex) {
    ads::AdsManager* ads = ads::AdsManager::Instance.get();
    if (!ads) return;
    if (!ads->HasRewardedVideo()) {
        setText(messageText, "Video Not Available Currently.");
        return;
    }
    if (!isGun(gunIndex, "video")) return;
    setText(messageText, "");
    // Registered before the video is shown, so the result finds its callback in place. The Ref is
    // tested on arrival, so a result that comes after this panel is gone is dropped.
    rewardSlot_.registerOnce([self = core::Ref<GunSelection>(this)](auto result, auto type, int amount) {
        if (self) self->Instance_OnRewardedVideoCallBack(result, type, amount);
    });
    ads->ShowRewardedVideo(ads::RewardType::Gun, gunIndex);
}

void GunSelection::Instance_OnRewardedVideoCallBack(ads::RewardVideoResults result, ads::RewardType type, int amount) {
    // The amount carries the gun index: it is checked like any index from outside.
    if (result == ads::RewardVideoResults::Completed && type == ads::RewardType::Gun && isGun(amount, "video reward")) {
        SavedKeys::GunVideoCounter(amount).set(SavedKeys::GunVideoCounter(amount).get() - 1);
        CheckGunsStatus();
    }
    // Runs for unfinished videos too, so no outcome leaves the callback registered.
    rewardSlot_.unregister();
}

}  // namespace menu
