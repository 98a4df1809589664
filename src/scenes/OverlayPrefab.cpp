#include "scenes/OverlayPrefab.h"

#include <spdlog/spdlog.h>

#include "platform/ui/RectTransform.h"

namespace scenes {

UiBuilder OverlayPrefab::build(core::Scene& scene, const std::string& name, const UiElement& element,
                               const Wiring& wire, const std::string& file) {
    UiLayout one;
    one.referenceResolution = {1280.f, 720.f};
    one.elements = {element};
    UiBuilder built = UiBuilder::build(scene, one, name, file);
    ui::RectTransform::of(*built.canvas()).stretch();
    if (wire) wire(built);
    return built;
}

core::Prefab OverlayPrefab::make(std::string name, UiElement element, Wiring wire, std::string file) {
    return {name,
            [name, element = std::move(element), wire = std::move(wire), file = std::move(file)](core::Scene& scene) {
                const UiBuilder built = build(scene, name, element, wire, file);
                // Checked when the layout was loaded; a problem here is a fault of the game.
                for (const schema::ContentError& e : built.errors()) spdlog::error("{}", e.text());
                return built.canvas();
            }};
}

}  // namespace scenes
