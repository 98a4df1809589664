/*
 * Activates the linked object when there is one and sets the saved key either way.
 */
#include "characters/Animation_Controller.h"

#include "mission/SavedKeys.h"

namespace characters {

void Animation_Controller::start() {
    if (Anim1) Anim1->setActive(true);
    mission::SavedKeys::Animation.set("Played");
}

}  // namespace characters
