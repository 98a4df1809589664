#pragma once
// Bakes a level's corner darkening from its boxes, once at load: where a box stands on another
// (the ground is a box too), the foot of each of its sides darkens over kBandHeight, fading
// upwards, and the top of the box under it darkens over kBandWidth around its footprint, fading
// outwards and cut off at that top's own edges. A box that floats, or stands turned against the
// box under it, darkens only its own sides or nothing.
//
//   shading->vertices = CornerDarkening::bands(mission.geometry);
#include <span>
#include <vector>

#include "content/MissionDefinition.h"
#include "platform/render/CornerShading.h"

namespace scenes {

class CornerDarkening {
public:
    static constexpr float kBandHeight = 0.6f;  // metres up a side
    static constexpr float kBandWidth = 0.7f;   // metres out over the surface below
    static constexpr float kDarkest = 0.45f;    // at the line where the boxes meet
    static constexpr float kTouching = 0.05f;   // a gap this small still counts as standing on

    static std::vector<render::CornerShading::Vertex> bands(std::span<const content::Box> boxes);
};

}  // namespace scenes
