#include "scenes/UiStyle.h"

#include <array>

namespace scenes {

namespace {

// Buttons stand out and sink when pressed; panels lie flatter and only carry a shadow; rows and
// bars sit inside panels, so they have little or none.
constexpr std::array<UiStyle, 7> kStyles{{
    {"button", 14.f, 0.16f, 0.55f, 1.22f, 0.80f, 5.f, 0.45f, 4.f},
    {"round", 1000.f, 0.07f, 0.55f, 1.22f, 0.78f, 5.f, 0.45f, 4.f},
    {"key", 10.f, 0.2f, 0.5f, 1.3f, 0.78f, 4.f, 0.5f, 3.f},
    {"panel", 18.f, 0.12f, 0.6f, 1.1f, 0.9f, 8.f, 0.4f, 0.f},
    {"card", 24.f, 0.1f, 0.5f, 1.16f, 0.86f, 10.f, 0.5f, 0.f},
    {"row", 10.f, 0.14f, 0.7f, 1.12f, 0.9f, 0.f, 0.f, 0.f},
    {"bar", 1000.f, 0.f, 1.f, 1.25f, 0.8f, 0.f, 0.f, 0.f},
}};

}  // namespace

const UiStyle* UiStyle::find(std::string_view name) {
    for (const UiStyle& style : kStyles)
        if (style.name == name) return &style;
    return nullptr;
}

std::span<const UiStyle> UiStyle::all() {
    return kStyles;
}

std::string UiStyle::namesList() {
    std::string out;
    for (const UiStyle& style : kStyles) {
        if (!out.empty()) out += ", ";
        out += style.name;
    }
    return out;
}

}  // namespace scenes
