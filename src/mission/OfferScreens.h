#pragma once
// The offers made when the player runs out of grenades or air strikes: a notice, then the offer
// panel, whose rewarded video grants exactly one more. It lives on the mission canvas beside the
// UIController, which the rest of the game calls.
#include <memory>

#include "ads/AdsManager.h"
#include "menu/RewardCallbackSlot.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/References.h"
#include "platform/ui/Text.h"

namespace mission {

class UIController;

class OfferScreens : public core::Behaviour {
public:
    core::Ref<UIController> ui;
    core::Ref<core::GameObject> outOfGrenades;
    core::Ref<ui::Text> outOfGranadesText;
    core::Ref<core::GameObject> outOfAirStrike;
    core::Ref<ui::Text> outOfAirStriketext;
    static const core::References<OfferScreens>& references() {
        static const core::References<OfferScreens> table{
            {"OutOfGrenadesOffer", &OfferScreens::outOfGrenades},
            {"OutOfGrenadesText", &OfferScreens::outOfGranadesText},
            {"OutOfAirStrikeOffer", &OfferScreens::outOfAirStrike},
            {"OutOfAirStrikeText", &OfferScreens::outOfAirStriketext},
        };
        return table;
    }

    bool usesFrameCallbacks() const override { return false; }

    void OutOfGrenades();
    void OutOfAirStrikes();
    void WatchVideoForGrenades();
    void WatchVideoForAirStrike();
    void Instance_OnRewardedVideoCallBack1(ads::RewardVideoResults result, ads::RewardType type, int value);
    void BackFromOutOfGrenades();
    void BackFromOutOfStrikes();
    // Where the reward callback is registered: the ads manager by default; tests put a fake ads
    // network here.
    void useRewardRegistrar(menu::RewardCallbackSlot::Registrar registrar);

private:
    void askForRewardedVideo(ads::RewardType type, int amount);
    core::Sequence showOfferAfter(core::Ref<ui::Text> notice, core::Ref<core::GameObject> offer);

    // The ads manager outlives this screen: the callback is registered once and removed with it.
    std::unique_ptr<menu::RewardCallbackSlot> rewardSlot_ = std::make_unique<menu::RewardCallbackSlot>();
};

}  // namespace mission
