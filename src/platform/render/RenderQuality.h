#pragma once
// The player's picture quality: sun shadows on or off and the share of the screen's resolution
// the 3D world is drawn at (the HUD stays sharp). The game sets it from its settings; the
// renderer picks a change up at its next frame through the revision.
//
//   render::RenderQuality::set({.shadows = false, .resolutionScale = 0.75f});
//   if (RenderQuality::revision() != seen) { seen = RenderQuality::revision(); apply(RenderQuality::get()); }
#include <array>
#include <cstdint>

namespace render {

class RenderQuality {
public:
    struct Settings {
        bool shadows = true;
        float resolutionScale = 1.f;
    };
    // The scales offered, sharpest first; set() snaps any other value to the nearest.
    static constexpr std::array<float, 3> kScales{1.f, 0.75f, 0.5f};

    static void set(Settings settings);
    static const Settings& get();
    // Rises with every set().
    static std::uint32_t revision();
    static float nearestScale(float scale);
};

}  // namespace render
