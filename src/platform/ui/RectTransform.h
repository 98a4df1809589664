#pragma once
// The rectangle of a UI element, laid out in its parent's rectangle as game-engine UIs do. Every
// UI object has one beside its core Transform (UI components add it when they awake; builders use
// RectTransform::createObject or RectTransform::of).
//
//   auto& rt = ui::RectTransform::of(*button);
//   rt.anchorMin = rt.anchorMax = {1.f, 0.f};   // point anchor at the parent's lower-right corner
//   rt.pivot = {1.f, 0.f};
//   rt.anchoredPosition = {-40.f, 40.f};        // pivot 40 units in from that corner
//   rt.sizeDelta = {160.f, 160.f};              // with a point anchor: the size
//
//   auto& panel = ui::RectTransform::of(*panelObj);
//   panel.stretch({20.f, 20.f});                // anchors at the parent's corners, 20 units inset
//   ui::Rect onScreen = panel.screenRect();     // pixels, origin bottom-left
//
// Layout, in the parent's space (origin at the parent's pivot, units of the canvas):
//   anchor corners  A0 = parent rect at anchorMin, A1 = parent rect at anchorMax
//   size            = (A1 - A0) + sizeDelta          (anchor span x parent size + sizeDelta)
//   pivot position  = A0 + (A1 - A0) * pivot + anchoredPosition
//   own rect        = [-size * pivot, size * (1 - pivot)] around the pivot
// then the element is scaled and rotated about its pivot. The root object of a Canvas is driven by
// the canvas (the whole screen); its fields are ignored.
//
// Scale and rotation are the core Transform's local scale and local rotation, so a tween or game
// code that scales or turns the Transform scales or turns the UI element. The Transform's local
// position is not used by the layout: positions are anchoredPosition (or localPosition() below).
// An object under a UI tree without a RectTransform is skipped, with its children, by layout,
// drawing and hit-testing.
#include <array>
#include <optional>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Affine2.h"
#include "platform/ui/Rect.h"

namespace core {
class Scene;
}

namespace ui {

class Canvas;

// Where a rectangle lies: `rect` in the element's own space (origin at its pivot, canvas units)
// and the map from that space to screen pixels.
struct RectLayout {
    Rect rect;
    Affine2 toScreen;
};

class RectTransform : public core::Component {
public:
    core::Vec2 anchorMin{0.5f, 0.5f};
    core::Vec2 anchorMax{0.5f, 0.5f};
    core::Vec2 pivot{0.5f, 0.5f};
    core::Vec2 anchoredPosition{0.f, 0.f};
    core::Vec2 sizeDelta{100.f, 100.f};

    // The object's RectTransform, added if it has none yet.
    static RectTransform& of(core::GameObject& object);
    // A new object with a RectTransform (the usual way to make UI objects in a builder).
    static core::GameObject* createObject(core::Scene& scene, std::string name, core::Transform* parent = nullptr);

    // The core Transform's local scale and rotation about z (degrees).
    core::Vec3 localScale() const;
    void setLocalScale(const core::Vec3& scale);
    float rotation() const;
    void setRotation(float degrees);

    // Builder helpers.
    void setAnchors(core::Vec2 min, core::Vec2 max);
    void setAnchor(core::Vec2 point) { setAnchors(point, point); }
    // Anchors at the parent's corners; the rectangle covers the parent less the insets.
    void stretch(core::Vec2 insetMin = {0.f, 0.f}, core::Vec2 insetMax = {0.f, 0.f});
    // Sets sizeDelta so that the rectangle gets this size with the current anchors.
    void setSize(core::Vec2 size);

    // Computed from the parent chain on every call (UI trees are shallow).
    Rect rect() const;
    core::Vec2 size() const { return rect().size; }
    // The pivot's position relative to the parent's pivot, in the parent's units.
    core::Vec2 localPosition() const;
    void setLocalPosition(core::Vec2 position);
    RectLayout layout() const;
    RectLayout layoutIn(const RectLayout& parent) const;
    // Screen pixels, origin bottom-left: corners in the order bottom-left, top-left, top-right,
    // bottom-right; the axis-aligned rectangle that holds them; the centre.
    std::array<core::Vec2, 4> screenCorners() const;
    Rect screenRect() const;
    core::Vec2 screenCenter() const;
    // A screen point in the element's own space (origin at its pivot); none when scaled to 0.
    std::optional<core::Vec2> screenToLocal(core::Vec2 screenPoint) const;
    bool containsScreenPoint(core::Vec2 screenPoint) const;

    RectTransform* parentRect() const;
    // The root canvas this element is drawn by (its own, when it is a root canvas), or null.
    Canvas* canvas() const;

    static std::array<core::Vec2, 4> corners(const RectLayout& layout);
    static Rect bounds(const std::array<core::Vec2, 4>& corners);
};

}  // namespace ui
