#pragma once
// The looks a UI element's "style" names: how round its corners are, how its face is shaded top to
// bottom, the darker rim around it, the shadow it casts and how far it sinks while held. The UI
// files choose them by name; the renderer draws them in the element's colour.
//
//   {"name": "PlayButton", "type": "button", "style": "button", "color": "#2e7d32", ...}
//   const scenes::UiStyle* style = scenes::UiStyle::find("button");   // null for an unknown name
#include <span>
#include <string>
#include <string_view>

namespace scenes {

struct UiStyle {
    std::string_view name;
    float radius;        // corner radius in canvas units, at most half the shorter side
    float rim;           // the outline's width as a fraction of the radius
    float rimShade;      // the outline's brightness against the face's
    float top, bottom;   // the face's brightness at its top and bottom edges
    float shadowOffset;  // canvas units the shadow falls below the face
    float shadowAlpha;
    float pressDepth;  // canvas units the face sinks while its button is held

    // An icon beside a label takes a column this share of the face's height at its start.
    static constexpr float kIconColumn = 0.7f;

    static const UiStyle* find(std::string_view name);
    static std::span<const UiStyle> all();
    // "button, panel, ..." for error messages.
    static std::string namesList();
};

}  // namespace scenes
