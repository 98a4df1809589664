#include <gtest/gtest.h>

#include <vector>

#include "menu/RewardCallbackSlot.h"

namespace {

using menu::RewardCallbackSlot;

// A stand-in for the ads network's callback list: the only part of the slot's world that cannot run here.
struct FakeAds {
    std::vector<std::pair<int, RewardCallbackSlot::Callback>> callbacks;
    std::vector<int> removed;
    int nextId = 41;
    bool present = true;

    RewardCallbackSlot::Registrar registrar() {
        return {[this](RewardCallbackSlot::Callback cb) -> std::optional<int> {
                    if (!present) return std::nullopt;
                    callbacks.emplace_back(++nextId, std::move(cb));
                    return nextId;
                },
                [this](int id) {
                    removed.push_back(id);
                    std::erase_if(callbacks, [id](const auto& c) { return c.first == id; });
                }};
    }
    void reward() {
        auto copy = callbacks;  // callbacks unregister themselves while being called
        for (auto& [id, cb] : copy) cb(ads::RewardVideoResults::Completed, ads::RewardType::Grenades, 2);
    }
};

TEST(RewardCallbackSlotTest, RegistersOnceAndUnregistersInsideTheCallbackOrWhenDestroyed) {
    FakeAds ads;
    int rewards = 0;
    {
        RewardCallbackSlot slot(ads.registrar());
        auto callback = [&](auto, auto, int) {
            ++rewards;
            slot.unregister();
        };
        // Two presses of the video button before the video ends: one registration, one reward.
        slot.registerOnce(callback);
        slot.registerOnce(callback);
        ASSERT_EQ(ads.callbacks.size(), 1u);
        ads.reward();
        EXPECT_EQ(rewards, 1);
        EXPECT_TRUE(ads.callbacks.empty());
        EXPECT_FALSE(slot.isRegistered());
        // The next video registers anew; the component then goes before the reward comes.
        slot.registerOnce(callback);
        EXPECT_EQ(ads.callbacks.size(), 1u);
    }
    EXPECT_TRUE(ads.callbacks.empty()) << "a destroyed menu leaves no callback behind";
    EXPECT_EQ(ads.removed, (std::vector<int>{42, 43}));
    ads.reward();
    EXPECT_EQ(rewards, 1);
}

TEST(RewardCallbackSlotTest, WithoutAnAdsManagerNothingIsHeld) {
    FakeAds ads;
    ads.present = false;
    RewardCallbackSlot slot(ads.registrar());
    slot.registerOnce([](auto, auto, int) {});
    EXPECT_FALSE(slot.isRegistered());
    slot.unregister();
    EXPECT_TRUE(ads.removed.empty());
    // The default registrar goes to AdsManager::Instance, which no scene places yet.
    RewardCallbackSlot real;
    real.registerOnce([](auto, auto, int) {});
    EXPECT_FALSE(real.isRegistered());
}

}  // namespace
