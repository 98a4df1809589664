/*
 * Builds the list once, in a sequence started with the menu. It waits until the catalogue is no
 * longer busy, makes an inactive row for each game that has an icon, and then shows the panel only
 * if there are at least kShown rows. settled() turns true on each way out, so it says that the
 * outcome is known, not that anything is visible.
 */
#include "menu/MoreGames_MainMenu.h"

#include <spdlog/spdlog.h>

#include "menu/MoreGameData.h"
#include "menu/MoreGamesList.h"
#include "platform/core/Engine.h"
#include "platform/core/Prefab.h"
#include "platform/ui/Button.h"

namespace menu {

void MoreGames_MainMenu::start() {
    if (panel) panel->setActive(false);
    startSequence(fillList());
}

core::Sequence MoreGames_MainMenu::fillList() {
    if (!MoreGameData::Instance) {
        settled_ = true;
        co_return;
    }
    // Every picture in (or given up on), so the rows are all there are.
    co_await core::until([] {
        const MoreGameData* g = MoreGameData::Instance.get();
        return !g || !g->busy();
    });
    const MoreGameData* games = MoreGameData::Instance.get();
    const core::Prefab& row = core::PrefabRegistry::get(itemTemplate);
    for (int i = 0; games && row && itemsParent && i < games->ElementLength; ++i) {
        const auto at = static_cast<std::size_t>(i);
        // Icons, GameName and PlayStoreLink are read with the same index, so a game without an
        // icon is skipped here and never by compacting one of them.
        if (games->Icons[at].empty()) continue;
        core::GameObject* made = core::Engine::current().instantiate(
            row, core::Vec3(0.f), core::Quat(1.f, 0.f, 0.f, 0.f), &itemsParent->gameObject().transform());
        auto* item = made ? made->getComponent<MoreGamesList>() : nullptr;
        if (!item) continue;
        // Numbered by rows made, not by i: if game 0 has no icon, game 1 becomes MoreGamesRow1.
        made->name = "MoreGamesRow" + std::to_string(list.size() + 1);
        made->transform().setLocalScale(core::Vec3(1.f));
        item->set({games->GameName[at], games->Icons[at], games->PlayStoreLink[at]});
        // The row's button carries the game's name: what a player (or a script) taps.
        if (auto* button = made->getComponentInChildren<ui::Button>(true))
            button->gameObject().name = games->GameName[at];
        made->setActive(false);
        list.emplace_back(item);
    }
    settled_ = true;
    // With two rows, both stay in list but inactive, and the panel stays hidden.
    if (static_cast<int>(list.size()) < kShown) {
        spdlog::info("Games Not Available");
        co_return;
    }
    for (int i = 0; i < kShown; ++i) list[static_cast<std::size_t>(i)]->gameObject().setActive(true);
    if (panel) panel->setActive(true);
}

}  // namespace menu
