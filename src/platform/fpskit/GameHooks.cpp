#include "platform/fpskit/GameHooks.h"

#include "platform/fpskit/Explosive.h"
#include "platform/fpskit/Kit.h"

namespace fpskit {

GameHooks::~GameHooks() {
    // A game object that goes away without unregistering must not leave the kit a dangling pointer.
    if (Kit::hooks() == this) Kit::setHooks(nullptr);
}

bool GameHooks::explosionIsFlash(Explosive& explosive) {
    return explosive.flashBang;
}

}  // namespace fpskit
