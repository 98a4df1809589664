/*
 * Forwards positioned clips to the game's player, dropping empty names.
 */
#include "platform/fpskit/Kit.h"

namespace fpskit {

void Kit::playSound(std::string_view clip, const core::Vec3& position) {
    if (clip.empty() || !soundPlayer_) return;
    soundPlayer_(clip, position);
}

}  // namespace fpskit
