#pragma once
// The root of a UI tree: a screen-space overlay laid out at a reference resolution and scaled to
// the real screen, as "scale with screen size" canvases do. The objects under it (by the object
// hierarchy) are its UI elements; they draw in hierarchy order (a parent before its children,
// earlier siblings before later ones), so later siblings and deeper children are on top. Of two
// canvases, the higher sortOrder is on top (the later made one on a tie).
//
//   GameObject* hud = ui::RectTransform::createObject(scene, "HUD");
//   auto* canvas = hud->addComponent<ui::Canvas>();
//   canvas->referenceResolution = {1280.f, 720.f};
//   canvas->matchWidthOrHeight = 1.f;            // keep the height: wider phones see more width
//   ui::EventSystem::get().setScreenSize({2400.f, 1080.f});   // the app, from the window
//   canvas->scaleFactor();                       // 1.5
//   canvas->screenRectOf(*fireButtonRect);       // pixels, origin bottom-left, for hit tests and drawing
//
// scale = 2 ^ lerp(log2(screen.w / ref.w), log2(screen.h / ref.h), matchWidthOrHeight); the canvas
// covers the screen, so it is screen / scale units large. The screen size is the EventSystem's
// (set by the app); until one is set, each canvas takes its reference resolution as the screen.
//
// A Canvas below another Canvas is laid out as an ordinary element of the outer one; only root
// canvases have a sort order and a scale. A disabled canvas draws nothing and is not hit.
#include <memory>
#include <type_traits>

#include "platform/core/Behaviour.h"
#include "platform/ui/Color.h"
#include "platform/ui/RectTransform.h"

namespace ui {

class Graphic;

// One graphic to draw, in draw order (see Canvas::forEachGraphic).
struct DrawItem {
    const Graphic& graphic;
    const core::GameObject& object;
    const RectLayout& layout;  // the graphic's rectangle and its map to the screen
    float alpha;               // the product of the canvas-group alphas above it
    Color color;               // graphic colour x selectable tint x alpha: what to draw with
};

class Canvas : public core::Behaviour {
public:
    core::Vec2 referenceResolution{1280.f, 720.f};
    float matchWidthOrHeight = 0.f;  // 0 match width, 1 match height
    int sortOrder = 0;

    core::Vec2 screenSize() const;
    float scaleFactor() const;
    core::Vec2 size() const;  // the screen in canvas units

    bool isRootCanvas() const;
    // Layout of the canvas's own rectangle: the whole screen, origin at its centre.
    RectLayout rootLayout() const;
    Rect screenRectOf(const RectTransform& element) const { return element.screenRect(); }

    // The top-most raycast target under a screen point: active objects only, enabled graphics with
    // raycastTarget set, not under a canvas group that lets raycasts through. Null when none.
    // This and forEachGraphic() are for root canvases (EventSystem::canvasesInDrawOrder()).
    const Graphic* raycast(core::Vec2 screenPoint) const;

    // Calls fn(const DrawItem&) for every enabled graphic of active objects, in draw order
    // (back to front). Does not allocate.
    template <class Fn>
    void forEachGraphic(Fn&& fn) const {
        using F = std::remove_reference_t<Fn>;
        walkGraphics([](void* context, const DrawItem& item) { (*static_cast<F*>(context))(item); },
                     const_cast<void*>(static_cast<const void*>(std::addressof(fn))));
    }

    // Order of two root canvases on screen: true when `a` draws below `b`.
    static bool drawsBelow(const Canvas& a, const Canvas& b);

    bool usesFrameCallbacks() const override { return false; }

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;

private:
    void walkGraphics(void (*visit)(void*, const DrawItem&), void* context) const;
};

}  // namespace ui
