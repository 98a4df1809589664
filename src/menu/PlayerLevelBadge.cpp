/*
 * Writes the level and experience texts once, from the PlayerLevels on the same object, which must
 * have read its row by then.
 */
#include "menu/PlayerLevelBadge.h"

#include "menu/PlayerLevels.h"
#include "menu/PlayerProgress.h"

namespace menu {

const core::References<PlayerLevelBadge>& PlayerLevelBadge::references() {
    static const core::References<PlayerLevelBadge> table{
        {"PlayerLevelText", &PlayerLevelBadge::levelText},
        {"PlayerXpText", &PlayerLevelBadge::xpText},
    };
    return table;
}

void PlayerLevelBadge::start() {
    // Comes before the early return, so the day is checked even where no PlayerLevels is present.
    PlayerProgress::checkDay();
    const auto* levels = gameObject().getComponent<PlayerLevels>();
    if (!levels) return;
    if (levelText) levelText->text = "LEVEL " + std::to_string(levels->levelNo);
    if (xpText)
        xpText->text = std::to_string(PlayerProgress::experience()) + " / " + std::to_string(levels->xpNeeded) + " XP";
}

}  // namespace menu
