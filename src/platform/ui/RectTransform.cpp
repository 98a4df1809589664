/*
 * Turns anchors, pivot and offsets into rectangles and into the affine map to screen pixels.
 * Queries mostly start at layout(), which climbs the parent chain by recursion until a root canvas
 * supplies its layout or no parent rectangle is left; layoutIn() then applies one level at a time
 * on the way back. Nothing is cached, so a changed field shows in the next call, and each query
 * repeats the climb. Drawing-side queries map points through toScreen, hit-side queries through
 * its inverse.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>

#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"

namespace ui {

RectTransform& RectTransform::of(core::GameObject& object) {
    if (auto* existing = object.getComponent<RectTransform>()) return *existing;
    return *object.addComponent<RectTransform>();
}

core::GameObject* RectTransform::createObject(core::Scene& scene, std::string name, core::Transform* parent) {
    core::GameObject* object = scene.createObject(std::move(name), parent);
    object->addComponent<RectTransform>();
    return object;
}

core::Vec3 RectTransform::localScale() const {
    return transform().localScale();
}
void RectTransform::setLocalScale(const core::Vec3& scale) {
    transform().setLocalScale(scale);
}

// Angles above 180 are reported as negative turns: 270 reads as -90, while 180 stays 180.
float RectTransform::rotation() const {
    float z = transform().localEulerAngles().z;
    return z > 180.f ? z - 360.f : z;
}
// Replaces the whole local rotation, so a turn about x or y, such as a half-done card flip, is
// lost.
void RectTransform::setRotation(float degrees) {
    transform().setLocalEulerAngles({0.f, 0.f, degrees});
}

void RectTransform::setAnchors(core::Vec2 min, core::Vec2 max) {
    anchorMin = min;
    anchorMax = max;
}

void RectTransform::stretch(core::Vec2 insetMin, core::Vec2 insetMax) {
    // With pivot p: size = parent + sizeDelta, pivot at A0 + span * p + anchoredPosition.
    anchorMin = {0.f, 0.f};
    anchorMax = {1.f, 1.f};
    sizeDelta = -(insetMin + insetMax);
    // Uses the current pivot, so set the pivot first. Parent 400 wide, insets 20 and 30, pivot
    // 0.5: sizeDelta is -50 (width 350) and the offset is 10 - 15 = -5. The pivot lies at 195, and
    // the edges at 20 and 370.
    anchoredPosition = insetMin * (1.f - pivot) - insetMax * pivot;
}

namespace {
RectLayout parentLayoutOf(const RectTransform& rt) {
    if (const RectTransform* parent = rt.parentRect()) return parent->layout();
    return RectLayout{};  // no parent rectangle: a point at the origin of screen space
}
}  // namespace

void RectTransform::setSize(core::Vec2 size) {
    const core::Vec2 parentSize = parentLayoutOf(*this).rect.size;
    // Only the difference to the anchor span is stored. With anchors 0 to 1 in a parent 400 wide,
    // a width of 300 gives sizeDelta -100; if the parent later grows to 500, the width becomes
    // 400.
    sizeDelta = size - (anchorMax - anchorMin) * parentSize;
}

RectLayout RectTransform::layoutIn(const RectLayout& parent) const {
    const Rect& p = parent.rect;
    const core::Vec2 a0 = p.at(anchorMin);
    const core::Vec2 a1 = p.at(anchorMax);
    const core::Vec2 size = (a1 - a0) + sizeDelta;
    // With a parent rect from (-100, -50) to (100, 50), both anchors at (1, 0) and an offset of
    // (-40, 40), the pivot lands at (60, -10). localPosition() and setLocalPosition() use the same
    // formula, so the three must change together.
    const core::Vec2 pivotPosition = a0 + (a1 - a0) * pivot + anchoredPosition;

    // Rotation and scale of the Transform, seen from the front (an orthographic UI camera): a turn
    // about y narrows the element, as a card flip does.
    const core::Transform& t = transform();
    const core::Quat q = t.localRotation();
    const core::Vec3 s = t.localScale();
    // The element's x and y axes are scaled, turned in 3D, then flattened by dropping z. A turn of
    // 60 degrees about y halves the width; at 90 degrees the axis all but vanishes.
    const core::Vec3 ax = q * core::Vec3(s.x, 0.f, 0.f);
    const core::Vec3 ay = q * core::Vec3(0.f, s.y, 0.f);
    const Affine2 local{{ax.x, ax.y}, {ay.x, ay.y}, pivotPosition};

    // The order matters: a point goes from the element's space to the parent's first, then to the
    // screen.
    return RectLayout{Rect{-size * pivot, size}, parent.toScreen * local};
}

RectLayout RectTransform::layout() const {
    // Ends the climb. A canvas that is not a root is laid out in its parent like other elements.
    if (const Canvas* c = gameObject().getComponent<Canvas>(); c && c->isRootCanvas()) return c->rootLayout();
    return layoutIn(parentLayoutOf(*this));
}

Rect RectTransform::rect() const {
    return layout().rect;
}

core::Vec2 RectTransform::localPosition() const {
    const Rect p = parentLayoutOf(*this).rect;
    const core::Vec2 a0 = p.at(anchorMin);
    const core::Vec2 a1 = p.at(anchorMax);
    return a0 + (a1 - a0) * pivot + anchoredPosition;
}

void RectTransform::setLocalPosition(core::Vec2 position) {
    const Rect p = parentLayoutOf(*this).rect;
    const core::Vec2 a0 = p.at(anchorMin);
    const core::Vec2 a1 = p.at(anchorMax);
    // Solves localPosition() for the offset, so only anchoredPosition changes and the anchors and
    // pivot stay as they are.
    anchoredPosition = position - (a0 + (a1 - a0) * pivot);
}

std::array<core::Vec2, 4> RectTransform::corners(const RectLayout& l) {
    const core::Vec2 lo = l.rect.min;
    const core::Vec2 hi = l.rect.max();
    return {l.toScreen.apply(lo), l.toScreen.apply({lo.x, hi.y}), l.toScreen.apply(hi), l.toScreen.apply({hi.x, lo.y})};
}

Rect RectTransform::bounds(const std::array<core::Vec2, 4>& c) {
    // Starts from a real corner, not from zero, which would pull the bounds towards the screen
    // origin.
    core::Vec2 lo = c[0], hi = c[0];
    for (const core::Vec2& p : c) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return Rect::fromMinMax(lo, hi);
}

std::array<core::Vec2, 4> RectTransform::screenCorners() const {
    return corners(layout());
}
Rect RectTransform::screenRect() const {
    return bounds(screenCorners());
}

core::Vec2 RectTransform::screenCenter() const {
    const RectLayout l = layout();
    return l.toScreen.apply(l.rect.center());
}

std::optional<core::Vec2> RectTransform::screenToLocal(core::Vec2 screenPoint) const {
    const auto inverse = layout().toScreen.inverse();
    if (!inverse) return std::nullopt;
    return inverse->apply(screenPoint);
}

bool RectTransform::containsScreenPoint(core::Vec2 screenPoint) const {
    const RectLayout l = layout();
    const auto inverse = l.toScreen.inverse();
    // The point is tested in the element's own space, so a rotated element is hit by its true
    // shape and not by its screenRect(). Without an inverse nothing is hit.
    return inverse && l.rect.contains(inverse->apply(screenPoint));
}

// Looks at the direct parent only: a plain Transform in between yields null even if an object
// higher up has a RectTransform.
RectTransform* RectTransform::parentRect() const {
    const core::Transform* parent = transform().parent();
    return parent ? parent->gameObject().getComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const {
    Canvas* found = nullptr;
    // The climb goes on after a match, so the topmost canvas wins over nested ones.
    for (const core::Transform* t = &transform(); t; t = t->parent())
        if (Canvas* c = t->gameObject().getComponent<Canvas>()) found = c;
    return found;
}

}  // namespace ui
