/*
 * Holds a single registration with a registrar, which by default forwards to the running ads
 * manager. The id in id_ marks the slot as taken, so registerOnce() does nothing until
 * unregister() or the destructor gives it back.
 */
#include "menu/RewardCallbackSlot.h"

namespace menu {

RewardCallbackSlot::Registrar RewardCallbackSlot::adsManagerRegistrar() {
    return {[](Callback callback) -> std::optional<Id> {
                ads::AdsManager* manager = ads::AdsManager::Instance.get();
                if (!manager) return std::nullopt;
                return manager->AddRewardedVideoCallBack(std::move(callback));
            },
            [](Id id) {
                // One manager lives across scenes, so the one now running holds the registration.
                if (ads::AdsManager* manager = ads::AdsManager::Instance.get())
                    manager->RemoveRewardedVideoCallBack(id);
            }};
}

RewardCallbackSlot::RewardCallbackSlot() : registrar_(adsManagerRegistrar()) {}
RewardCallbackSlot::RewardCallbackSlot(Registrar registrar) : registrar_(std::move(registrar)) {}
RewardCallbackSlot::~RewardCallbackSlot() {
    unregister();
}

void RewardCallbackSlot::registerOnce(Callback callback) {
    if (id_) return;
    // With no ads manager, add yields nothing, id_ stays empty and a later call tries again.
    id_ = registrar_.add(std::move(callback));
}

void RewardCallbackSlot::unregister() {
    if (!id_) return;
    const Id id = *id_;
    // Emptied before remove runs, so a nested unregister() returns at the guard.
    id_.reset();
    registrar_.remove(id);
}

}  // namespace menu
