/*
 * Keeps a list of enabled cameras in enabling order and picks the deepest; with depths 0, 5, 5 the
 * first 5 wins, with none null.
 */
#include "platform/render/Camera.h"

#include <algorithm>

namespace render {

std::vector<Camera*>& Camera::enabledCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

void Camera::onEnable() {
    enabledCameras().push_back(this);
}

void Camera::onDisable() {
    std::erase(enabledCameras(), this);
}

Camera* Camera::main() {
    Camera* best = nullptr;
    for (Camera* c : enabledCameras())
        if (!best || c->depth > best->depth) best = c;
    return best;
}

}  // namespace render
