#pragma once
// Stacks the children of a UI element from its top down, in child order, each as tall as its
// content: a Text child as tall as its text once wrapped at the child's width, a child with a
// StackLayout of its own as tall as that stack, any other child as tall as it is made. Texts of
// any length therefore push what follows down instead of running over it.
//
//   auto* stack = card->addComponent<ui::StackLayout>();
//   stack->spacing = 10.f;
//   stack->paddingTop = stack->paddingBottom = 24.f;
//   stack->fitHeight = true;            // the card grows and shrinks with what it holds
//
// Children keep their horizontal anchors, pivot and position; the stack sets their vertical
// anchors and pivot to the top, their y position and (for texts) their height. Hidden children
// take no room unless reserveHidden is set (a button that appears later keeps its place). Without
// fitHeight the stacked content is centred in the element's height.
//
// The stack lays out again, before the frame is drawn, whenever a child is shown or hidden, a
// text changes or the screen's scale does; relayout() forces it. Steady frames do not allocate.
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"

namespace ui {

class RectTransform;

class StackLayout : public core::Behaviour {
public:
    float spacing = 0.f;
    float paddingTop = 0.f;
    float paddingBottom = 0.f;
    bool fitHeight = false;
    bool reserveHidden = false;

    // Lays the children out now (and any stacks among them first).
    void relayout();
    // The height the stacked children need, padding included, as of the last layout.
    float contentHeight() const { return contentHeight_; }

    void lateUpdate() override;

private:
    bool changed();
    float childHeight(core::GameObject& child, const RectTransform& rect, float scale);

    struct Seen {
        bool active = false;
        std::string text;
        float height = 0.f;  // as laid out
    };
    std::vector<Seen> seen_;
    float seenScale_ = 0.f;
    float contentHeight_ = 0.f;
};

}  // namespace ui
