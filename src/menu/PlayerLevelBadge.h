#pragma once
// The player's experience level in the menu's top bar: the level number of the table's row for
// "curr_lvl" and the experience towards the next one ("LEVEL 3", "120 / 700 XP"). Lives beside a
// PlayerLevels, which reads the row first; the day's counters start again here on a new day.
#include "platform/core/Behaviour.h"
#include "platform/core/References.h"
#include "platform/ui/Text.h"

namespace menu {

class PlayerLevelBadge : public core::Behaviour {
public:
    core::Ref<ui::Text> levelText;
    core::Ref<ui::Text> xpText;

    static const core::References<PlayerLevelBadge>& references();

    void start() override;
};

}  // namespace menu
