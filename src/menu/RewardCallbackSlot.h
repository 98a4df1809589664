#pragma once
// One reward callback of a menu component, registered with the ads manager at most once and
// removed when the component goes. The ads manager lives across scenes, so a callback left
// behind by a destroyed menu would be called on a dead object; and a callback registered on
// every button press would act once per press for a single video.
//
//   RewardCallbackSlot rewardSlot;                                  // a member of the component
//   rewardSlot.registerOnce([self = core::Ref(this)](auto result, auto type, int amount) {
//       if (self) self->onReward(result, type, amount);
//   });
//   rewardSlot.unregister();                                        // inside the callback
#include <functional>
#include <optional>

#include "ads/AdsManager.h"

namespace menu {

class RewardCallbackSlot {
public:
    using Callback = ads::AdsManager::RewardCallback;
    using Id = ads::AdsManager::RewardCallbackId;
    // Where registrations go: the running ads manager by default; tests put a fake ads network here.
    struct Registrar {
        std::function<std::optional<Id>(Callback)> add;  // nothing when there is no ads manager
        std::function<void(Id)> remove;
    };

    RewardCallbackSlot();
    explicit RewardCallbackSlot(Registrar registrar);
    ~RewardCallbackSlot();
    RewardCallbackSlot(const RewardCallbackSlot&) = delete;
    RewardCallbackSlot& operator=(const RewardCallbackSlot&) = delete;

    // Registers `callback` unless this slot holds a registration already.
    void registerOnce(Callback callback);
    void unregister();
    bool isRegistered() const { return id_.has_value(); }

    static Registrar adsManagerRegistrar();

private:
    Registrar registrar_;
    std::optional<Id> id_;
};

}  // namespace menu
