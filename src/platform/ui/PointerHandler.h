#pragma once
// Pointer events of the UI. A component that implements PointerHandler (Button, Slider, Toggle,
// InputField, or any game component) receives the events of the fingers that press its object.
//
//   class DragPad : public core::Behaviour, public ui::PointerHandler {
//       void onPointerDown(const ui::PointerEvent& e) override { start = e.position; }
//       void onDrag(const ui::PointerEvent& e) override { offset = e.position - start; }
//   };
//
// Routing (EventSystem): when a finger goes down, the top-most raycast target under it is found;
// from its object up through the parents, the first object with an enabled PointerHandler
// component becomes the finger's press target, and every enabled handler on that object gets the
// finger's events until it lifts:
//   onPointerDown            the finger went down
//   onPointerHeld            every frame while the finger stays down (also the frame it went down)
//   onBeginDrag, onDrag      once it moved more than the drag threshold (at once when
//                            usesDragThreshold() is false), then on every move
//   onEndDrag, onPointerUp   the finger lifted or was cancelled (`canceled` set), wherever it is
//   onPointerClick           after onPointerUp, when it lifted over the same target (not cancelled)
// A finger that went down on free screen sends nothing, even when it slides over UI later.
#include "platform/core/Math.h"

namespace ui {

class Graphic;

struct PointerEvent {
    int pointerId = 0;              // the finger id; UiAutomation presses use ids below -1000
    core::Vec2 position{0.f};       // screen pixels, origin bottom-left
    core::Vec2 delta{0.f};          // moved since the last frame
    core::Vec2 pressPosition{0.f};  // where it went down
    bool dragging = false;
    bool canceled = false;         // onPointerUp / onEndDrag of a cancelled finger
    const Graphic* hit = nullptr;  // top-most raycast target under it now (valid during the call)
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;

    virtual void onPointerDown(const PointerEvent& /*event*/) {}
    virtual void onPointerHeld(const PointerEvent& /*event*/) {}
    virtual void onPointerUp(const PointerEvent& /*event*/) {}
    virtual void onPointerClick(const PointerEvent& /*event*/) {}
    virtual void onBeginDrag(const PointerEvent& /*event*/) {}
    virtual void onDrag(const PointerEvent& /*event*/) {}
    virtual void onEndDrag(const PointerEvent& /*event*/) {}

    // False for handlers that follow the finger from the first pixel (a slider).
    virtual bool usesDragThreshold() const { return true; }
};

}  // namespace ui
