/*
 * Builds a single layout element as a canvas of its own and runs its wiring on the result. make
 * wraps the same build in a closure that owns copies of its inputs, so a trial build and a prefab
 * instance go through identical steps.
 */
#include "scenes/OverlayPrefab.h"

#include <spdlog/spdlog.h>

#include "platform/ui/RectTransform.h"

namespace scenes {

UiBuilder OverlayPrefab::build(core::Scene& scene, const std::string& name, const UiElement& element,
                               const Wiring& wire, const std::string& file, bool fillParent) {
    UiLayout one;
    one.referenceResolution = {1280.f, 720.f};
    UiElement own = element;
    // Works on the copy in own, because the size and position in element are still needed for the
    // root below. An item of 300 by 80 gives the root that size, while the element inside is
    // stretched over it with no extra size.
    if (!fillParent) {
        // The element's place and size go to the root, and the element fills it.
        own.anchor = {0.f, 0.f, 1.f, 1.f};
        own.pivot = {0.5f, 0.5f};
        own.position = {0.f, 0.f};
        own.size = {0.f, 0.f};
    }
    one.elements = {own};
    UiBuilder built = UiBuilder::build(scene, one, name, file);
    ui::RectTransform& root = ui::RectTransform::of(*built.canvas());
    if (fillParent) {
        root.stretch();
    } else {
        // A size or position without exactly two numbers leaves the root's value as the builder
        // made it.
        if (element.size.size() == 2) root.setSize({element.size[0], element.size[1]});
        if (element.position.size() == 2) root.anchoredPosition = {element.position[0], element.position[1]};
    }
    if (wire) wire(built);
    return built;
}

core::Prefab OverlayPrefab::make(std::string name, UiElement element, Wiring wire, std::string file, bool fillParent) {
    return {name, [name, element = std::move(element), wire = std::move(wire), file = std::move(file),
                   fillParent](core::Scene& scene) {
                const UiBuilder built = build(scene, name, element, wire, file, fillParent);
                // Checked when the layout was loaded; a problem here is a fault of the game.
                for (const schema::ContentError& e : built.errors()) spdlog::error("{}", e.text());
                return built.canvas();
            }};
}

}  // namespace scenes
