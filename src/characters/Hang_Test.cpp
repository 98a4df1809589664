/*
 * Deactivates its object before spawning the enemy, and that inactive state is itself the record
 * that the swap is done.
 */
#include "characters/Hang_Test.h"

#include "platform/core/Engine.h"

namespace characters {

void Hang_Test::Hang_Enemy() {
    if (!gameObject().activeSelf()) return;  // swapped already
    gameObject().setActive(false);
    if (HangedTemplate)
        core::Engine::current().instantiate(HangedTemplate, transform().position(), transform().localRotation());
}

}  // namespace characters
