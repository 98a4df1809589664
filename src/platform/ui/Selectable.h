#pragma once
// Base of the widgets a finger works (Button, Slider, Toggle, InputField): the interactable
// switch, the holds of the fingers pressing it, and the state tint of its target graphic.
//
// isInteractable() is the widget's own switch and every canvas group above it. A non-interactable
// widget still takes the touch (what lies beneath gets nothing, and the finger counts as over the
// UI) but does not react to it. A hold begins when a finger goes down on the interactable widget
// and ends once: when the last holding finger lifts or is cancelled, or when the widget stops
// being interactable, is disabled or deactivated while held (subclasses get pressEnded()). A tap
// (down and up on the widget, no hold lost on the way) is a click; consumeClick() tells.
//
//   levelBtn->setInteractable(levelNumber <= levelsCleared + 1);   // locked missions grey out
//   if (button->state() == ui::Selectable::State::Pressed) ...
//   button->colors.pressedColor = ui::Color::gray(0.6f);           // the renderer draws color x tint
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Color.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"

namespace ui {

class RectTransform;

struct ColorBlock {
    Color normalColor = Color::white();
    Color pressedColor = Color::gray(0.784f);
    Color disabledColor = Color::gray(0.784f, 0.5f);
    float colorMultiplier = 1.f;
};

class Selectable : public core::Behaviour, public PointerHandler {
public:
    enum class Transition { None, ColorTint };
    enum class State { Normal, Pressed, Disabled };

    Transition transition = Transition::ColorTint;
    ColorBlock colors;

    bool interactable() const { return interactable_; }
    // Turning it off ends a hold at once.
    void setInteractable(bool interactable);
    bool isInteractable() const;

    // The graphic tinted by the state; by default the first graphic on the widget's own object
    // (taken when the widget awakes).
    Graphic* targetGraphic() const { return targetGraphic_.get(); }
    void setTargetGraphic(Graphic* graphic);

    bool isPressed() const { return !held_.empty(); }
    bool isHeldBy(int pointerId) const;
    State state() const;
    Color currentTint() const;
    RectTransform& rectTransform() const;

    // Widgets react to pointer events only; a subclass with an update() returns true.
    bool usesFrameCallbacks() const override { return false; }

    void onPointerDown(const PointerEvent& event) override;
    void onPointerHeld(const PointerEvent& event) override;
    void onPointerUp(const PointerEvent& event) override;

protected:
    // Subclasses that override these call the base first.
    void awake() override;
    void onDisable() override;

    virtual void pressStarted(const PointerEvent& /*event*/) {}  // the first finger of a hold
    virtual void pressEnded() {}                                 // the hold ended (once)
    // True, once, when this pointer's hold just ended by lifting (the click of a tap).
    bool consumeClick(int pointerId);
    void releaseAllHolds();

private:
    static constexpr int kNoPointer = -2147483647;
    std::vector<int> held_;
    int clickPointer_ = kNoPointer;
    bool interactable_ = true;
    core::Ref<Graphic> targetGraphic_;
};

}  // namespace ui
