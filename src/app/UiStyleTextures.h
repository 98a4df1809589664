#pragma once
// The faces of the UI's styles (scenes::UiStyle) as small pictures the renderer stretches nine-patch
// fashion: a rounded square, `kCorner` pixels of corner on each side, white inside, its rim darkened
// by the style's rim shade, on transparent pixels. The image's colour tints it; the renderer adds
// the top-to-bottom shading, the shadow and the pressed look.
//
//   Icons::Picture face = UiStyleTextures::face(*scenes::UiStyle::find("button"));
//   // uv 0..kCorner/kSize is the corner, the middle texel column and row stretch
#include "app/Icons.h"
#include "scenes/UiStyle.h"

namespace app {

class UiStyleTextures {
public:
    static constexpr int kCorner = 31, kSize = 2 * kCorner + 2;
    static Icons::Picture face(const scenes::UiStyle& style);
};

}  // namespace app
