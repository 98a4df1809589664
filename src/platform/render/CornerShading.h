#pragma once
// The level's baked corner darkening: soft dark bands where a box stands on the ground or on
// another box, at the foot of its sides and on the surface around it, as triangles in the world
// made once when the level is built (scenes::CornerDarkening). The renderer uploads them once and
// lays them over the lit boxes; nothing is computed per frame.
//
//   auto* shading = level->addComponent<render::CornerShading>();   // becomes current()
//   shading->vertices = CornerDarkening::bands(boxes);
#include <vector>

#include "platform/core/Behaviour.h"

namespace render {

class CornerShading : public core::Behaviour {
public:
    struct Vertex {
        core::Vec3 position;
        float shade;  // 0 leaves the surface as lit, 1 makes it black
    };
    std::vector<Vertex> vertices;  // three per triangle

    // The shading of the level being played: the newest live one made.
    static CornerShading* current();

    void awake() override;
    void onDestroy() override;
    bool usesFrameCallbacks() const override { return false; }
};

}  // namespace render
