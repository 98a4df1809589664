#pragma once
// The video-unlock gun panel: three guns unlocked by watching rewarded videos, and the choice of
// the one in use (which also dresses the menu's gun model, see ChangeGunTexture). Each gun card's
// children are used by position: 2 lock overlay, 3 use button, 4 to 6 the unlock controls,
// 7 the in-use mark, 8 the video-counter label.
#include <vector>

#include "ads/AdsManager.h"
#include "menu/RewardCallbackSlot.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/References.h"
#include "platform/ui/Text.h"

namespace menu {

class GunSelection : public core::Behaviour {
public:
    enum Child { kLock = 2, kUse = 3, kUnlockFirst = 4, kUnlockLast = 6, kInUse = 7, kCounter = 8 };
    static constexpr std::size_t kChildrenNeeded = 9;

    core::Ref<ui::Text> messageText;
    std::vector<core::Ref<core::GameObject>> guns;
    static const core::References<GunSelection>& references() {
        static const core::References<GunSelection> table{
            {"VideoGunsMessage", &GunSelection::messageText},
        };
        return table;
    }

    void start() override;
    bool usesFrameCallbacks() const override { return false; }

    void CheckGunsStatus();
    void availableGun();
    void useGun(int gunNumber);
    void WatchVideo(int gunIndex);
    void Instance_OnRewardedVideoCallBack(ads::RewardVideoResults result, ads::RewardType type, int amount);

private:
    bool isGun(int number, const char* action) const;
    static void showCard(core::GameObject& card, bool lock, bool use, bool unlock, bool inUse, bool counter);
    RewardCallbackSlot rewardSlot_;
};

}  // namespace menu
