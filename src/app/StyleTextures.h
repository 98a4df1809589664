#pragma once
// Procedural surface textures, one per material style ("concrete", "brick", "metal", "wood",
// "asphalt", "sand", "glass", "grass", "cloth"), made at start-up: no art files. Each is a tileable
// grey-scale detail map; the shader multiplies the material colour by texel x kBrightness, so a
// texel of 1 / kBrightness keeps the colour and mortar lines or glints may lighten it. One repeat
// covers kTileMetres.
//
//   StyleTextures::Pixels brick = StyleTextures::make("brick");   // kSize x kSize RGBA8
//   int slot = StyleTextures::indexOf(material.style);            // -1: flat colour
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace app {

class StyleTextures {
public:
    static constexpr int kSize = 128;
    static constexpr float kTileMetres = 2.f;
    static constexpr float kBrightness = 1.25f;
    using Pixels = std::vector<std::uint8_t>;  // kSize * kSize * 4

    static constexpr std::array<std::string_view, 9> kStyles{"concrete", "brick", "metal", "wood", "asphalt",
                                                             "sand",     "glass", "grass", "cloth"};
    // The slot of a style in kStyles, -1 for an empty or unknown one.
    static int indexOf(std::string_view style);
    static Pixels make(std::string_view style);
    // The pixels of a slot of kStyles, made on the first call (a few ms each: start-up spreads them
    // over frames) and kept for upload().
    static const Pixels& made(std::size_t slot);
    // Every style as a mipmapped, repeating GL texture, in kStyles order (the caller deletes them).
    static std::vector<unsigned> upload();
};

}  // namespace app
