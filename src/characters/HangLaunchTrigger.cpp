#include "characters/HangLaunchTrigger.h"

#include "characters/Hang_Test.h"
#include "platform/physics/Collider.h"

namespace characters {

void HangLaunchTrigger::onTriggerEnter(physics::Collider& other) {
    if (!other.compareTag("Player")) return;
    for (const core::Ref<Hang_Test>& standIn : standIns)
        if (Hang_Test* swap = standIn.get()) swap->Hang_Enemy();
}

}  // namespace characters
