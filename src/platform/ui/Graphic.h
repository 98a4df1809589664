#pragma once
// Base of the UI elements that draw something (Image, Text): a colour and whether it takes
// touches. A disabled graphic is neither drawn nor hit. When a Selectable uses the graphic as its
// target, the selectable's state tint (normal, pressed, disabled) multiplies the colour on screen;
// `color` itself stays what the game set.
//
//   fadeImg->color = ui::Color::white().withAlpha(a);   // a fade
//   headShotIcon->raycastTarget = false;                // let touches through to what lies beneath
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Color.h"

namespace ui {

class Canvas;
class RectTransform;
class Selectable;

class Graphic : public core::Behaviour {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    RectTransform& rectTransform() const;
    Canvas* canvas() const;
    // The tint of the selectable that targets this graphic (white when none).
    Color tint() const;
    // Whether the selectable that targets this graphic is held down (a styled face sinks).
    bool pressed() const;

    // Graphics are data for the renderer: no per-frame call-backs.
    bool usesFrameCallbacks() const override { return false; }

protected:
    void awake() override;

private:
    friend class Selectable;
    core::Ref<Selectable> tintSource_;
};

}  // namespace ui
