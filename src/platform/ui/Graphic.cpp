/*
 * Answers a graphic's layout and state questions on demand, from its object's RectTransform and
 * from the selectable in tintSource_; when that reference is empty, the tint is white and the
 * graphic is not pressed.
 */
#include "platform/ui/Graphic.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace ui {

void Graphic::awake() {
    RectTransform::of(gameObject());
}

RectTransform& Graphic::rectTransform() const {
    return RectTransform::of(gameObject());
}

Canvas* Graphic::canvas() const {
    return rectTransform().canvas();
}

Color Graphic::tint() const {
    const Selectable* source = tintSource_.get();
    return source ? source->currentTint() : Color::white();
}

bool Graphic::pressed() const {
    const Selectable* source = tintSource_.get();
    return source && source->state() == Selectable::State::Pressed;
}

}  // namespace ui
