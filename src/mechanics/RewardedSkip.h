#pragma once
// A panel's skip as a reward: asks the ads manager for a rewarded video of the panel's own type
// and skips only when that video completes. With no ads manager or no video ready it shows the
// no-video notice and grants nothing, so the skip is never free. The callback is registered once
// and removed with the panel (RewardCallbackSlot).
//
//   RewardedSkip videoSkip;                                           // a member of the panel
//   videoSkip.request(ads::RewardType::GotAccess, msgText.get(), [this] { SystemHackInfo(true); });
#include <functional>
#include <memory>

#include "ads/AdsManager.h"
#include "menu/RewardCallbackSlot.h"
#include "platform/ui/Text.h"

namespace mechanics {

class RewardedSkip {
public:
    static constexpr const char* kNoVideo = "No video is available right now.";

    // Where videos come from: the running ads manager by default; tests put a fake network here.
    struct Videos {
        menu::RewardCallbackSlot::Registrar registrar;
        std::function<bool()> available;
        std::function<void(ads::RewardType, int)> show;
    };
    static Videos adsManagerVideos();

    RewardedSkip();
    void useVideos(Videos videos);

    // `granted` runs once, when a video of `type` completes; `notice` shows why nothing came.
    void request(ads::RewardType type, ui::Text* notice, std::function<void()> granted);
    bool isWaiting() const { return slot_->isRegistered(); }

private:
    Videos videos_;
    std::unique_ptr<menu::RewardCallbackSlot> slot_;
    std::function<void()> granted_;
};

}  // namespace mechanics
