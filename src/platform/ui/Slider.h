#pragma once
// A slider: a value between minValue and maxValue that a finger sets by pressing and dragging
// along it (from the first pixel, no drag threshold), also outside its rectangle (clamped).
//
//   slider->setMinValue(0.f); slider->setMaxValue(1.f);
//   slider->setValueWithoutNotify(prefs.getFloat("Sensitivity", 0.5f));
//   slider->onValueChanged.addListener([this](float v) { OnSensitivityValueChanged(v); });
//
// The value is always clamped to the range (and rounded when wholeNumbers is set); listeners run
// only when it actually changes. The finger's position is measured along the drag area: the
// parent rectangle of handleRect, else of fillRect, else the slider's own rectangle. The slider
// keeps its fill and handle in step with the value by their anchors, as engine sliders do: the
// fill spans from the start to the value (or, for a filled Image, gets the value as fill amount),
// the handle sits at the value.
#include "platform/core/Ref.h"
#include "platform/ui/Event.h"
#include "platform/ui/Selectable.h"

namespace ui {

class RectTransform;

class Slider : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Direction direction = Direction::LeftToRight;
    core::Ref<RectTransform> fillRect;
    core::Ref<RectTransform> handleRect;
    Event<float> onValueChanged;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    bool wholeNumbers() const { return wholeNumbers_; }
    // Each re-clamps the value (and notifies when that changes it).
    void setMinValue(float v);
    void setMaxValue(float v);
    void setWholeNumbers(bool whole);

    float value() const { return value_; }
    void setValue(float v);
    void setValueWithoutNotify(float v);
    // 0..1 along the range (0 when the range is empty).
    float normalizedValue() const;
    void setNormalizedValue(float t);

    // The value a finger at this screen point sets.
    float valueAt(core::Vec2 screenPoint) const;

    bool usesDragThreshold() const override { return false; }
    void onDrag(const PointerEvent& event) override;

protected:
    void awake() override;
    void pressStarted(const PointerEvent& event) override;

private:
    float clampValue(float v) const;
    void set(float v, bool notify);
    void updateVisuals();
    const RectTransform& dragArea() const;
    bool horizontal() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft; }
    bool reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }

    float min_ = 0.f;
    float max_ = 1.f;
    float value_ = 0.f;
    bool wholeNumbers_ = false;
};

}  // namespace ui
