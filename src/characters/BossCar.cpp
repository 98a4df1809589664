/*
 * Hides the listed soldiers at start, then activates and alerts them on the first release.
 */
#include "characters/BossCar.h"

#include "characters/TerroristController.h"

namespace characters {

void BossCar::start() {
    // If Action() ran first, hiding now would undo the release.
    if (released_) return;
    for (const auto& b : boss)
        if (b) b->setActive(false);
}

void BossCar::Action() {
    if (released_) return;
    released_ = true;
    for (const auto& b : boss) {
        if (!b) continue;
        b->setActive(true);
        if (auto* soldier = b->getComponent<TerroristController>()) soldier->getAlert();
    }
}

}  // namespace characters
