/*
 * Hides the hurdle's bomb, if set, whenever the hurdle is enabled.
 */
#include "mechanics/HurdleBehaviour.h"

namespace mechanics {

void HurdleBehaviour::onEnable() {
    if (bomb) bomb->setActive(false);
}

}  // namespace mechanics
