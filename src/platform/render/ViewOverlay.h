#pragma once
// What the game asks to be drawn over the picture of the camera it sits beside: the scope's mask,
// a red edge when the player is hit and a marker on the rim toward whoever fired. The game writes
// it each frame; the renderer reads it and knows nothing of the game.
//
//   overlay->scopeLensRadius = zoomed ? 0.47f : 0.f;   // screen heights
//   if (const auto* o = camera->getComponent<render::ViewOverlay>(); o && o->scopeShown()) ...
#include <optional>

#include "platform/core/Component.h"

namespace render {

class ViewOverlay : public core::Component {
public:
    float scopeLensRadius = 0.f;       // the lens's radius in screen heights; 0: no scope
    float edgeGlow = 0.f;              // alpha of the red edge, 0..1
    std::optional<float> markerAngle;  // toward the shooter: radians, 0 up, positive clockwise
    float markerStrength = 0.f;        // the marker's alpha, 0..1

    bool scopeShown() const { return scopeLensRadius > 0.f; }
};

}  // namespace render
