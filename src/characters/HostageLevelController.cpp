#include "characters/HostageLevelController.h"

namespace characters {

core::Sequence HostageLevelController::breakThePipe() {
    pipeBroken = true;
    co_return;
}

}  // namespace characters
