#pragma once
// The ads network of these tests: it keeps what a screen registers and plays a finished video
// back to it. Its state is shared with the registrar, which the screen may outlive the test with.
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "ads/AdsManager.h"
#include "menu/RewardCallbackSlot.h"

namespace missiontest {

struct FakeAdsNetwork {
    struct State {
        std::vector<std::pair<int, ads::AdsManager::RewardCallback>> callbacks;
        int added = 0, removed = 0;
    };
    std::shared_ptr<State> state = std::make_shared<State>();

    menu::RewardCallbackSlot::Registrar registrar() const {
        return {[s = state](ads::AdsManager::RewardCallback callback) -> std::optional<int> {
                    s->callbacks.emplace_back(++s->added, std::move(callback));
                    return s->added;
                },
                [s = state](int id) {
                    ++s->removed;
                    std::erase_if(s->callbacks, [id](const auto& entry) { return entry.first == id; });
                }};
    }
    void finishVideo(ads::RewardVideoResults result, ads::RewardType type, int amount) const {
        const auto now = state->callbacks;
        for (const auto& entry : now) entry.second(result, type, amount);
    }
    std::size_t registered() const { return state->callbacks.size(); }
};

}  // namespace missiontest
