#pragma once
// A layout element made into a prefab: a UI tree of its own (a canvas filling its parent) built
// from the element, then wired. Instantiated under another canvas it is laid out as an element
// of it, on top of what was there.
//
//   core::PrefabRegistry::add(OverlayPrefab::make("DialogBox", dialogElement, wireDialog, file));
//   UiBuilder check = OverlayPrefab::build(checkScene, "DialogBox", dialogElement, wireDialog, file);
//   if (!check.report().ok()) ...;        // what the wiring needs, checked once at load
#include <functional>
#include <string>

#include "platform/core/Prefab.h"
#include "scenes/UiBuilder.h"

namespace scenes {

class OverlayPrefab {
public:
    using Wiring = std::function<void(const UiBuilder&)>;

    // An overlay fills its parent; an item (fillParent false) keeps the element's own size and place.
    static UiBuilder build(core::Scene& scene, const std::string& name, const UiElement& element, const Wiring& wire,
                           const std::string& file, bool fillParent = true);
    static core::Prefab make(std::string name, UiElement element, Wiring wire, std::string file,
                             bool fillParent = true);
};

}  // namespace scenes
