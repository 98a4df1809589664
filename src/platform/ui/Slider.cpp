/*
 * Keeps a value within a range and mirrors it in the anchors of the fill and handle. Presses and
 * drags turn a screen point into a value with valueAt(), and all setters end in set(), which
 * limits the value, updates the visuals and then notifies. Listeners therefore find the slider
 * already up to date.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace ui {

void Slider::awake() {
    Selectable::awake();
    updateVisuals();
}

float Slider::clampValue(float v) const {
    // NaN would pass through the clamp and never equal value_, so it becomes the lower end.
    if (std::isnan(v)) v = std::min(min_, max_);
    // The ends are sorted because std::clamp needs them in order, while a range may run downwards,
    // such as 10 to 0.
    v = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
    if (wholeNumbers_) v = std::round(v);
    return v;
}

void Slider::set(float v, bool notify) {
    const float next = clampValue(v);
    if (next == value_) {
        // The visuals are refreshed even for an equal value, since direction, fillRect and
        // handleRect can be changed without a call into the slider.
        updateVisuals();
        return;
    }
    value_ = next;
    updateVisuals();
    if (notify) onValueChanged.invoke(value_);
}

void Slider::setValue(float v) {
    set(v, true);
}
void Slider::setValueWithoutNotify(float v) {
    set(v, false);
}

void Slider::setMinValue(float v) {
    min_ = v;
    set(value_, true);
}
void Slider::setMaxValue(float v) {
    max_ = v;
    set(value_, true);
}
void Slider::setWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    set(value_, true);
}

float Slider::normalizedValue() const {
    if (std::abs(max_ - min_) < 1e-9f) return 0.f;
    // Also works for a downward range: value 8 in 10 to 0 gives -2 / -10 = 0.2.
    return std::clamp((value_ - min_) / (max_ - min_), 0.f, 1.f);
}

void Slider::setNormalizedValue(float t) {
    setValue(min_ + (max_ - min_) * std::clamp(t, 0.f, 1.f));
}

const RectTransform& Slider::dragArea() const {
    if (const RectTransform* handle = handleRect.get())
        if (const RectTransform* parent = handle->parentRect()) return *parent;
    if (const RectTransform* fill = fillRect.get())
        if (const RectTransform* parent = fill->parentRect()) return *parent;
    return rectTransform();
}

float Slider::valueAt(core::Vec2 screenPoint) const {
    const RectLayout area = dragArea().layout();
    const auto inverse = area.toScreen.inverse();
    // An area scaled to zero has no inverse; the value then stays as it is.
    if (!inverse) return value_;
    const core::Vec2 local = inverse->apply(screenPoint);
    const int axis = horizontal() ? 0 : 1;
    const float extent = area.rect.size[axis];
    // Written as a negation so that a NaN extent is rejected too.
    if (!(std::abs(extent) > 1e-6f)) return value_;
    // An area starting at -100 and 200 wide, touched at local 50, gives 0.75. Reversed that is
    // 0.25, so a range of 0 to 10 yields 2.5.
    float t = std::clamp((local[axis] - area.rect.min[axis]) / extent, 0.f, 1.f);
    if (reversed()) t = 1.f - t;
    return clampValue(min_ + (max_ - min_) * t);
}

void Slider::pressStarted(const PointerEvent& event) {
    // Runs for the first finger only; a second one changes the value once it drags.
    setValue(valueAt(event.position));
}

void Slider::onDrag(const PointerEvent& event) {
    if (isHeldBy(event.pointerId) && isInteractable()) setValue(valueAt(event.position));
}

void Slider::updateVisuals() {
    const float t = normalizedValue();
    const int axis = horizontal() ? 0 : 1;
    if (RectTransform* fill = fillRect.get()) {
        Image* image = fill->gameObject().getComponent<Image>();
        // Both anchors are reset first, so nothing remains from an earlier direction or image
        // type.
        fill->anchorMin = {0.f, 0.f};
        fill->anchorMax = {1.f, 1.f};
        if (image && image->type == Image::Type::Filled) {
            image->setFillAmount(t);
        } else if (reversed()) {
            fill->anchorMin[axis] = 1.f - t;
        } else {
            fill->anchorMax[axis] = t;
        }
    }
    if (RectTransform* handle = handleRect.get()) {
        handle->anchorMin = {0.f, 0.f};
        handle->anchorMax = {1.f, 1.f};
        // Equal anchors pin the handle to one point along the axis, while it keeps spanning the
        // area across it.
        handle->anchorMin[axis] = handle->anchorMax[axis] = reversed() ? 1.f - t : t;
    }
}

}  // namespace ui
