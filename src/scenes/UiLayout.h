#pragma once
// A screen's UI as content: a tree of named elements (panels, images, texts, buttons, sliders,
// toggles) with their rectangles, colours and texts. Scene builders build the tree and then wire
// their components to the elements by name.
//
//   {
//     "referenceResolution": [1280, 720],
//     "elements": [
//       {"name": "HUD", "anchor": [0, 0, 1, 1], "children": [
//         {"name": "FireButton", "type": "button", "anchor": [1, 0, 1, 0], "pivot": [1, 0],
//          "position": [-40, 40], "size": [150, 150], "sprite": "btn_fire", "text": "FIRE"},
//         {"name": "HPText", "type": "text", "anchor": [0, 1, 0, 1], "pivot": [0, 1],
//          "position": [20, -20], "size": [200, 40], "text": "100", "fontSize": 30}
//       ]}
//     ]
//   }
//
//   schema::ReadContext ctx(path.string());
//   std::optional<scenes::UiLayout> layout = scenes::UiLayout::load(path, ctx);   // errors in ctx
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/schema/EnumNames.h"
#include "platform/schema/ReadContext.h"
#include "platform/ui/Text.h"

namespace scenes {

enum class UiKind { panel, image, text, button, slider, toggle };
enum class UiFill { none, horizontal, vertical, radial };

struct UiElement {
    std::string name;
    UiKind type = UiKind::panel;
    std::vector<float> anchor;    // minX, minY, maxX, maxY (0..1 of the parent)
    std::vector<float> pivot;     // x, y
    std::vector<float> position;  // anchored position, canvas units
    std::vector<float> size;      // size delta, canvas units
    float scale = 1.f;
    std::string color;   // "#rrggbb" or "#rrggbbaa"; empty: white, or clear for panels
    std::string sprite;  // on a styled element: an icon on its face
    std::string style;   // a scenes::UiStyle name; empty: a flat rectangle
    UiFill fill = UiFill::none;
    std::string text;
    int fontSize = 24;
    ui::TextAnchor align = ui::TextAnchor::MiddleCenter;
    bool active = true;
    float minValue = 0.f, maxValue = 1.f, value = 0.f;  // sliders
    bool isOn = false;                                  // toggles
    // Children stacked top-down, each as tall as its text (ui::StackLayout).
    bool stack = false;
    float spacing = 0.f;
    std::vector<float> padding;  // top, bottom
    bool fitHeight = false;
    bool reserveHidden = false;
    std::vector<UiElement> children;
};

struct UiLayout {
    std::vector<float> referenceResolution;
    float matchWidthOrHeight = 1.f;
    int sortOrder = 0;
    std::vector<UiElement> elements;

    static std::optional<UiLayout> load(const std::filesystem::path& file, schema::ReadContext& ctx);
};

}  // namespace scenes

namespace schema {
template <>
struct EnumNames<scenes::UiKind> {
    static constexpr std::string_view typeName = "UiKind";
    static constexpr std::array<std::string_view, 6> names{"panel", "image", "text", "button", "slider", "toggle"};
};
template <>
struct EnumNames<scenes::UiFill> {
    static constexpr std::string_view typeName = "UiFill";
    static constexpr std::array<std::string_view, 4> names{"none", "horizontal", "vertical", "radial"};
};
template <>
struct EnumNames<ui::TextAnchor> {
    static constexpr std::string_view typeName = "TextAnchor";
    static constexpr std::array<std::string_view, 9> names{"UpperLeft",  "UpperCenter",  "UpperRight",
                                                           "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                           "LowerLeft",  "LowerCenter",  "LowerRight"};
};
}  // namespace schema
