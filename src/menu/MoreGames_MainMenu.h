#pragma once
// The menu's list of the studio's games: once the catalogue's pictures are in, one row per game
// whose icon arrived, made from the row template under the rows' parent, and the first three
// shown. With fewer than three there is nothing worth listing and the list stays hidden.
//
//   auto* list = built.attach<menu::MoreGames_MainMenu>("MoreGamesList");
//   list->itemTemplate = "MoreGamesListItem";
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/References.h"
#include "platform/core/Sequence.h"
#include "platform/ui/RectTransform.h"

namespace menu {

class MoreGamesList;

class MoreGames_MainMenu : public core::Behaviour {
public:
    static constexpr int kShown = 3;

    // Scene data.
    core::Ref<core::GameObject> panel;  // shown once there are rows to show
    core::Ref<ui::RectTransform> itemsParent;
    std::string itemTemplate = "MoreGamesListItem";
    static const core::References<MoreGames_MainMenu>& references() {
        static const core::References<MoreGames_MainMenu> table{
            {"MoreGamesListPanel", &MoreGames_MainMenu::panel},
            {"MoreGamesListItems", &MoreGames_MainMenu::itemsParent},
        };
        return table;
    }

    // State.
    std::vector<core::Ref<MoreGamesList>> list;
    bool settled() const { return settled_; }

    void start() override;

private:
    core::Sequence fillList();
    bool settled_ = false;
};

}  // namespace menu
