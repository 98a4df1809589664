#pragma once
// One row of the menu's list of the studio's games: its icon and name, and a tap that opens the
// game's store page.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/References.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace menu {

class MoreGamesList : public core::Behaviour {
public:
    struct Data {
        std::string name, sprite, path;  // path: the store link
    };

    // Scene data.
    core::Ref<ui::Image> icon;
    core::Ref<ui::Text> nameText;
    static const core::References<MoreGamesList>& references() {
        static const core::References<MoreGamesList> table{
            {"MoreGamesListItemIcon", &MoreGamesList::icon},
            {"MoreGamesListItemName", &MoreGamesList::nameText},
        };
        return table;
    }

    Data data;

    void set(Data item);
    void OnButtonClick();
};

}  // namespace menu
