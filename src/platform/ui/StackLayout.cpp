/*
 * Stacks the children from top to bottom by writing their vertical anchors, pivot, height and
 * offset. Each lateUpdate() compares the children with the snapshot in seen_, and relayout() runs
 * only when something differs. changed() records text, active flags and scale, while relayout()
 * records the heights. Nested stacks are laid out from the inside out.
 */
#include "platform/ui/StackLayout.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMetrics.h"

namespace ui {

namespace {
float scaleOf(const RectTransform& rect) {
    const Canvas* canvas = rect.canvas();
    return canvas ? canvas->scaleFactor() : 1.f;
}
}  // namespace

void StackLayout::lateUpdate() {
    if (changed()) relayout();
}

// Updates the snapshot while comparing, so the loop must visit every child and not return at the
// first difference. If a nested stack has already used up its own change, its new height still
// differs from the recorded one.
bool StackLayout::changed() {
    const auto& children = transform().children();
    bool differs = seen_.size() != children.size();
    if (differs) seen_.resize(children.size());
    const float scale = scaleOf(RectTransform::of(gameObject()));
    if (scale != seenScale_) differs = true;
    for (std::size_t i = 0; i < children.size(); ++i) {
        core::GameObject& child = children[i]->gameObject();
        Seen& seen = seen_[i];
        if (seen.active != child.activeSelf()) differs = true;
        if (const auto* text = child.getComponent<Text>(); text && text->text != seen.text) {
            seen.text = text->text;  // reuses the copy's room unless the text grew
            differs = true;
        }
        // A stack among the children answers for its own content, whether it laid out before this
        // one or not.
        if (auto* inner = child.getComponent<StackLayout>(); inner && child.activeSelf())
            if (inner->changed() || RectTransform::of(child).size().y != seen.height) differs = true;
        seen.active = child.activeSelf();
    }
    seenScale_ = scale;
    return differs;
}

float StackLayout::childHeight(core::GameObject& child, const RectTransform& rect, float scale) {
    if (auto* inner = child.getComponent<StackLayout>()) {
        // The inner stack goes first, because its height may follow from its content.
        inner->relayout();
        return rect.size().y;
    }
    // Text height depends on the width it is given, so the child's current width is passed in.
    if (const auto* text = child.getComponent<Text>()) return TextMetrics::measure(*text, rect.size().x, scale).y;
    return rect.size().y;
}

void StackLayout::relayout() {
    RectTransform& own = RectTransform::of(gameObject());
    const float scale = scaleOf(own);
    const auto& children = transform().children();
    // relayout() may run before changed() has sized the snapshot, as it does for nested stacks.
    if (seen_.size() != children.size()) seen_.resize(children.size());
    float y = paddingTop;
    bool first = true;
    for (std::size_t i = 0; i < children.size(); ++i) {
        core::GameObject& child = children[i]->gameObject();
        if (!child.activeSelf() && !reserveHidden) continue;
        RectTransform& rect = RectTransform::of(child);
        const float height = childHeight(child, rect, scale);
        seen_[i].height = height;
        if (!first) y += spacing;
        first = false;
        // With anchors and pivot at the top edge, sizeDelta.y is the height itself and the offset
        // counts downwards. The horizontal fields are left alone.
        rect.anchorMin.y = rect.anchorMax.y = 1.f;
        rect.pivot.y = 1.f;
        rect.sizeDelta.y = height;
        // With paddingTop 10, spacing 5 and heights 30 and 20, the children sit at -10 and -45,
        // and y ends at 65 before the bottom padding.
        rect.anchoredPosition.y = -y;
        y += height;
    }
    contentHeight_ = y + paddingBottom;
    if (fitHeight) {
        own.setSize({own.size().x, contentHeight_});
        return;
    }
    // Centred: every child moves down by half the room left over.
    const float room = own.size().y - contentHeight_;
    // Content taller than the stack stays at the top and runs over the lower edge.
    if (room <= 0.f) return;
    // Skips the same children as the loop above. With a height of 105 and content of 65, each one
    // moves down by 20.
    for (core::Transform* child : children)
        if (child->gameObject().activeSelf() || reserveHidden)
            RectTransform::of(child->gameObject()).anchoredPosition.y -= room * 0.5f;
}

}  // namespace ui
