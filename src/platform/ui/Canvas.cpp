/*
 * Scales a UI tree to the screen and walks it, front to back to find what a point hits and back to
 * front to draw. Both walks start from rootLayout() and carry the layout and the canvas-group
 * effect down from parent to child, computing them afresh on each call. A child that is inactive,
 * being destroyed or without a RectTransform is left out together with everything below it. A
 * canvas is registered with the EventSystem while it is enabled.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"

namespace ui {

namespace {

bool live(const core::Component& c) {
    // A component that is not a Behaviour has no enabled state, so it counts as live until its
    // destruction is requested.
    auto* b = dynamic_cast<const core::Behaviour*>(&c);
    return !c.isDestroyRequested() && (!b || b->isActiveAndEnabled());
}

// Reverse draw order: later children (and their subtrees) first, then the object's own graphics.
const Graphic* raycastNode(const core::GameObject& object, const RectLayout& layout, CanvasGroup::Effect group,
                           core::Vec2 point) {
    group = CanvasGroup::applyOwn(object, group);
    const auto& children = object.transform().children();
    // Counts down with an unsigned index: the test comes before the decrement, so an empty list
    // ends at once.
    for (std::size_t i = children.size(); i-- > 0;) {
        const core::GameObject& child = children[i]->gameObject();
        if (!child.activeInHierarchy() || child.isDestroyRequested()) continue;
        const RectTransform* rt = child.getComponent<RectTransform>();
        if (!rt) continue;
        if (const Graphic* hit = raycastNode(child, rt->layoutIn(layout), group, point)) return hit;
    }
    // Tested only after the children, because a group further down with ignoreParentGroups may
    // take touches again.
    if (!group.blocksRaycasts) return nullptr;
    std::optional<core::Vec2> local;
    bool inverted = false;
    const auto& components = object.components();
    for (std::size_t i = components.size(); i-- > 0;) {
        const auto* graphic = dynamic_cast<const Graphic*>(components[i].get());
        if (!graphic || !graphic->raycastTarget || !live(*graphic)) continue;
        // The map is inverted once per object, and only when it has a graphic to test. The flag is
        // separate from local because a flattened map has no inverse and leaves local empty.
        if (!inverted) {
            inverted = true;
            if (auto inverse = layout.toScreen.inverse()) local = inverse->apply(point);
        }
        if (local && layout.rect.contains(*local)) return graphic;
    }
    return nullptr;
}

// A plain function pointer with a context pointer, so forEachGraphic() can pass any callable
// without allocating.
struct Walker {
    void (*visit)(void*, const DrawItem&);
    void* context;

    void node(const core::GameObject& object, const RectLayout& layout, CanvasGroup::Effect group) const {
        group = CanvasGroup::applyOwn(object, group);
        for (const auto& c : object.components()) {
            const auto* graphic = dynamic_cast<const Graphic*>(c.get());
            if (!graphic || !live(*graphic)) continue;
            // The group's alpha scales only the alpha component: a graphic at 0.8 with a tint
            // alpha of 1 under a group at 0.5 is drawn at 0.4.
            const Color color = graphic->color * graphic->tint() * Color{1.f, 1.f, 1.f, group.alpha};
            // The item refers to a layout that lives only during this walk, so a visitor must copy
            // what it wants to keep.
            visit(context, DrawItem{*graphic, object, layout, group.alpha, color});
        }
        for (const core::Transform* childTransform : object.transform().children()) {
            const core::GameObject& child = childTransform->gameObject();
            if (!child.activeInHierarchy() || child.isDestroyRequested()) continue;
            const RectTransform* rt = child.getComponent<RectTransform>();
            if (!rt) continue;
            node(child, rt->layoutIn(layout), group);
        }
    }
};

}  // namespace

void Canvas::awake() {
    RectTransform::of(gameObject());
    EventSystem::get();  // a canvas on screen takes touches
}

void Canvas::onEnable() {
    EventSystem::get().addCanvas(*this);
}

void Canvas::onDisable() {
    // With no event system present there is no list to leave, so nothing happens.
    if (EventSystem* events = EventSystem::current()) events->removeCanvas(*this);
}

core::Vec2 Canvas::screenSize() const {
    if (const EventSystem* events = EventSystem::current())
        if (auto size = events->screenSize()) return *size;
    return referenceResolution;
}

float Canvas::scaleFactor() const {
    const core::Vec2 screen = screenSize();
    // The logarithms and divisions below need positive sizes; zero, negative or NaN sizes give a
    // scale of 1.
    if (!(referenceResolution.x > 0.f && referenceResolution.y > 0.f && screen.x > 0.f && screen.y > 0.f)) return 1.f;
    const float logWidth = std::log2(screen.x / referenceResolution.x);
    const float logHeight = std::log2(screen.y / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.f, 1.f);
    // Blending the logarithms treats doubling and halving as equal and opposite: ratios of 2 and
    // 0.5 at a match of 0.5 give 1, where a plain average would give 1.25.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

core::Vec2 Canvas::size() const {
    return screenSize() / scaleFactor();
}

bool Canvas::isRootCanvas() const {
    // Starts at the parent, so the canvas does not find itself. A disabled Canvas further up
    // counts as well.
    for (const core::Transform* t = transform().parent(); t; t = t->parent())
        if (t->gameObject().getComponent<Canvas>()) return false;
    return true;
}

RectLayout Canvas::rootLayout() const {
    const core::Vec2 screen = screenSize();
    const float scale = scaleFactor();
    const core::Vec2 units = screen / scale;
    // Scales first, then moves the origin to the middle of the screen. On 2400 x 1080 at scale 1.5
    // the rectangle is 1600 x 720 units, and its corner (-800, -360) lands on pixel (0, 0).
    return RectLayout{Rect{-units * 0.5f, units},
                      Affine2::translation(screen * 0.5f) * Affine2::scaling({scale, scale})};
}

const Graphic* Canvas::raycast(core::Vec2 screenPoint) const {
    if (!isActiveAndEnabled() || isDestroyRequested()) return nullptr;
    return raycastNode(gameObject(), rootLayout(), CanvasGroup::Effect{}, screenPoint);
}

void Canvas::walkGraphics(void (*visit)(void*, const DrawItem&), void* context) const {
    if (!isActiveAndEnabled() || isDestroyRequested()) return;
    Walker{visit, context}.node(gameObject(), rootLayout(), CanvasGroup::Effect{});
}

// Gives false for a canvas compared with itself, as a sort comparison must.
bool Canvas::drawsBelow(const Canvas& a, const Canvas& b) {
    if (a.sortOrder != b.sortOrder) return a.sortOrder < b.sortOrder;
    return a.creationOrder() < b.creationOrder();
}

}  // namespace ui
