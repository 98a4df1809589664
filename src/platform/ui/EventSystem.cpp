/*
 * Turns each frame's touches into pointer events on UI objects and keeps one record per finger or
 * virtual press from down to up. frameBegin() hit-tests every touch through the registered
 * canvases, climbs from the graphic hit to the nearest object with a live handler, and sends that
 * object the events until the press ends. Virtual presses share the same records and begin and end
 * through the same two functions, but skip the hit test. Handlers run in the middle of this
 * routing and may change objects or start presses, so targets are weak references that are read
 * again after each delivery. Text entry goes to the single focused field.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <array>
#include <cassert>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"

namespace ui {

namespace {

// Upper bound for the fixed array in deliver(), which avoids a heap allocation; handlers past the
// eighth on one object get no events.
constexpr std::size_t kMaxHandlersPerObject = 8;

// A component that is not a Behaviour has no enabled flag of its own, so it counts as live while
// its object is active in the hierarchy.
bool isLive(const core::Component& c) {
    if (c.isDestroyRequested()) return false;
    auto* b = dynamic_cast<const core::Behaviour*>(&c);
    return b ? b->isActiveAndEnabled() : c.gameObject().activeInHierarchy();
}

bool hasLiveHandler(const core::GameObject& object) {
    for (const auto& c : object.components())
        if (dynamic_cast<const PointerHandler*>(c.get()) && isLive(*c)) return true;
    return false;
}

}  // namespace

EventSystem::EventSystem(core::Engine& engine) {
    assert(current_ == nullptr && "one EventSystem at a time");
    // Systems run in the order they are made; without this line touches could be routed before the
    // device events of the frame are applied.
    engine.system<input::InputSystem>();  // made first, so its frameBegin() runs before ours
    current_ = this;
    pointers_.reserve(16);
    canvases_.reserve(8);
    drawOrder_.reserve(8);
}

EventSystem::~EventSystem() {
    if (current_ == this) current_ = nullptr;
}

EventSystem& EventSystem::get() {
    return core::Engine::current().system<EventSystem>();
}

// ---- canvases and hit-testing ----

void EventSystem::addCanvas(Canvas& canvas) {
    // Dead references are dropped along the way, and a canvas added twice keeps one entry, moved
    // to the end.
    std::erase_if(canvases_, [&](const core::Ref<Canvas>& c) { return !c || c.get() == &canvas; });
    canvases_.push_back(&canvas);
}

void EventSystem::removeCanvas(Canvas& canvas) {
    std::erase_if(canvases_, [&](const core::Ref<Canvas>& c) { return !c || c.get() == &canvas; });
}

std::span<Canvas* const> EventSystem::canvasesInDrawOrder() const {
    // The buffer is shared and refilled on each call, and raycast() calls this too, so a span held
    // across a hit test is overwritten.
    drawOrder_.clear();
    for (const auto& ref : canvases_)
        if (Canvas* c = ref.get(); c && c->isRootCanvas()) drawOrder_.push_back(c);
    // std::sort is not stable, so the order of canvases with equal sort order has to come from
    // drawsBelow() itself.
    std::sort(drawOrder_.begin(), drawOrder_.end(),
              [](const Canvas* a, const Canvas* b) { return Canvas::drawsBelow(*a, *b); });
    return drawOrder_;
}

const Graphic* EventSystem::raycast(core::Vec2 screenPoint) const {
    const auto order = canvasesInDrawOrder();
    // Walks from the last drawn canvas to the first, so the top-most hit wins; the test before the
    // decrement keeps the unsigned index from wrapping on an empty list.
    for (std::size_t i = order.size(); i-- > 0;)
        if (const Graphic* hit = order[i]->raycast(screenPoint)) return hit;
    return nullptr;
}

core::GameObject* EventSystem::handlerObjectFor(const core::GameObject& hitObject) {
    // Starts at the hit object itself, so a label inside a button resolves to the button unless
    // the label has a live handler of its own.
    for (const core::Transform* t = &hitObject.transform(); t; t = t->parent())
        if (hasLiveHandler(t->gameObject())) return &t->gameObject();
    return nullptr;
}

// One live handler that opts out is enough to make the whole object drag without a threshold.
bool EventSystem::targetUsesDragThreshold(const core::GameObject& target) {
    for (const auto& c : target.components())
        if (auto* h = dynamic_cast<const PointerHandler*>(c.get()); h && isLive(*c) && !h->usesDragThreshold())
            return false;
    return true;
}

// ---- pointers ----

std::size_t EventSystem::indexOf(int id, bool isVirtual) const {
    // Finger and virtual ids are separate spaces, and ended records are passed over, so an id can
    // be reused in the frame it was lifted.
    for (std::size_t i = 0; i < pointers_.size(); ++i)
        if (pointers_[i].id == id && pointers_[i].isVirtual == isVirtual && !pointers_[i].ended) return i;
    return npos;
}

bool EventSystem::isPointerOverUI(int fingerId) const {
    const Pointer* ended = nullptr;
    for (const Pointer& p : pointers_) {
        if (p.isVirtual || p.id != fingerId) continue;
        // A finger that lifted and went down again within a frame has two records; the one still
        // down decides, and the ended one is only a fallback.
        if (!p.ended) return p.overUI;
        ended = &p;
    }
    if (ended) return ended->overUI;
    // A finger the event system has not routed yet (it was made during this frame).
    if (const input::Touch* touch = input::Input::findTouch(fingerId)) return raycast(touch->position) != nullptr;
    return false;
}

bool EventSystem::isPointerOverUI() const {
    for (const Pointer& p : pointers_)
        if (!p.isVirtual && p.overUI) return true;
    return false;
}

core::GameObject* EventSystem::pressTarget(int pointerId) const {
    for (const Pointer& p : pointers_)
        if (p.id == pointerId && !p.ended) return p.target.get();
    return nullptr;
}

PointerEvent EventSystem::eventOf(const Pointer& p, core::Vec2 delta, const Graphic* hit) const {
    return PointerEvent{p.id, p.position, delta, p.pressPosition, p.dragging, false, hit};
}

void EventSystem::deliver(core::GameObject& target, Method method, const PointerEvent& event) {
    // Taken first: a handler may add or destroy components, or deactivate the object.
    std::array<core::Ref<core::Component>, kMaxHandlersPerObject> handlers;
    std::size_t count = 0;
    // Disabled handlers are collected as well, because liveness is checked just before each call:
    // one handler may enable or disable the next.
    for (const auto& c : target.components())
        if (dynamic_cast<PointerHandler*>(c.get()) && count < handlers.size()) handlers[count++] = c.get();
    const core::Ref<core::GameObject> object(&target);
    for (std::size_t i = 0; i < count; ++i) {
        core::Component* c = handlers[i].get();
        // The weak references turn null when a handler destroys a component or the whole object,
        // which ends delivery to it.
        if (!c || !object || !isLive(*c)) continue;
        (dynamic_cast<PointerHandler*>(c)->*method)(event);
    }
}

std::size_t EventSystem::beginPointer(int id, bool isVirtual, core::Vec2 position, core::GameObject* target,
                                      const Graphic* hit) {
    // A finger that goes down anywhere but on the field being edited ends the editing.
    if (InputField* field = focusedField(); field && &field->gameObject() != target) field->deactivate();
    Pointer p;
    p.id = id;
    p.isVirtual = isVirtual;
    // Marks the finger as present this frame; the last loop of frameBegin() cancels fingers that
    // are not seen.
    p.seen = true;
    p.overUI = hit != nullptr;
    p.position = p.pressPosition = position;
    p.target = target;
    // Recorded before the down event goes out, so a handler can already find its own press through
    // pressTarget().
    pointers_.push_back(p);
    const std::size_t index = pointers_.size() - 1;
    if (target) deliver(*target, &PointerHandler::onPointerDown, eventOf(p, core::Vec2(0.f), hit));
    return index;
}

// Sends end-of-drag, then up, then click, each only while the target still exists. A cancelled
// press gets its up event with `canceled` set and never a click.
void EventSystem::endPointer(std::size_t index, bool canceled, bool click, const Graphic* hit) {
    Pointer& p = pointers_[index];
    // The record is closed before any handler runs, so a handler that calls releasePress() for the
    // same id finds nothing and cannot end the press twice.
    p.ended = true;
    const core::Ref<core::GameObject> target = p.target;
    const bool dragging = p.dragging;
    p.target.reset();
    p.dragging = false;
    if (!target) return;
    // Copied out before delivery: a handler may start a press, which can grow pointers_ and leave
    // `p` dangling. The drag flag was cleared above, so it is put back from the saved value.
    PointerEvent event = eventOf(p, core::Vec2(0.f), hit);
    event.dragging = dragging;
    event.canceled = canceled;
    if (dragging) deliver(*target, &PointerHandler::onEndDrag, event);
    if (target) deliver(*target, &PointerHandler::onPointerUp, event);
    if (click && !canceled && target) deliver(*target, &PointerHandler::onPointerClick, event);
}

void EventSystem::frameBegin() {
    // Records are erased only here, so an index into pointers_ stays valid for the rest of the
    // frame whatever handlers do; a reference might not.
    std::erase_if(pointers_, [](const Pointer& p) { return p.ended; });
    for (Pointer& p : pointers_)
        if (!p.isVirtual) p.seen = false;

    for (const input::Touch& touch : input::Input::touches()) {
        const Graphic* hit = raycast(touch.position);
        std::size_t i = indexOf(touch.fingerId, false);
        if (touch.phase == input::TouchPhase::Began) {
            if (i != npos) endPointer(i, true, false, hit);  // we missed its end
            core::GameObject* target = hit ? handlerObjectFor(hit->gameObject()) : nullptr;
            i = beginPointer(touch.fingerId, false, touch.position, target, hit);
        } else if (i == npos) {
            // Down before the event system existed: tracked for isPointerOverUI, presses nothing.
            Pointer p;
            p.id = touch.fingerId;
            p.position = p.pressPosition = touch.position;
            pointers_.push_back(p);
            i = pointers_.size() - 1;
        }
        pointers_[i].seen = true;
        pointers_[i].position = touch.position;
        pointers_[i].overUI = hit != nullptr;

        if (!touch.isDown()) {
            core::GameObject* target = pointers_[i].target.get();
            // The lift has to resolve to the same handler object as the press, not to the same
            // graphic: down on a button's icon and up on its label still clicks.
            const bool click = target && hit && handlerObjectFor(hit->gameObject()) == target;
            endPointer(i, touch.phase == input::TouchPhase::Canceled, click, hit);
            continue;
        }
        if (touch.phase == input::TouchPhase::Moved) {
            if (core::GameObject* target = pointers_[i].target.get(); target && !pointers_[i].dragging) {
                // Measured from the press point, not from the last frame. With the default
                // threshold of 10, a press at (100, 100) starts dragging at (106, 108), since the
                // distance is exactly 10.
                const float moved = glm::length(touch.position - pointers_[i].pressPosition);
                if (!targetUsesDragThreshold(*target) || moved >= dragThreshold) {
                    pointers_[i].dragging = true;
                    deliver(*target, &PointerHandler::onBeginDrag, eventOf(pointers_[i], touch.deltaPosition, hit));
                }
            }
            // Looked up again because onBeginDrag may have destroyed the target or ended the
            // press. The move that starts a drag also delivers its first onDrag.
            if (core::GameObject* target = pointers_[i].target.get(); target && pointers_[i].dragging)
                deliver(*target, &PointerHandler::onDrag, eventOf(pointers_[i], touch.deltaPosition, hit));
        }
        if (core::GameObject* target = pointers_[i].target.get())
            deliver(*target, &PointerHandler::onPointerHeld, eventOf(pointers_[i], touch.deltaPosition, hit));
    }

    // Fingers were handled above, so this pass cancels those missing from the touch list and sends
    // the held event to virtual presses. The size is read on every turn, so presses added by
    // handlers are covered too.
    for (std::size_t i = 0; i < pointers_.size(); ++i) {
        if (pointers_[i].ended) continue;
        if (!pointers_[i].isVirtual) {
            if (pointers_[i].seen) continue;
            pointers_[i].overUI = false;  // the finger vanished without an end
            endPointer(i, true, false, nullptr);
            continue;
        }
        if (core::GameObject* target = pointers_[i].target.get())
            deliver(*target, &PointerHandler::onPointerHeld, eventOf(pointers_[i], core::Vec2(0.f), nullptr));
    }
}

// ---- presses without a finger ----

bool EventSystem::pressVirtual(core::GameObject& object, int pointerId) {
    if (indexOf(pointerId, true) != npos) return false;
    // Resolved like a finger's hit, so the press may land on a parent of the given object; it
    // fails when no ancestor has a live handler.
    core::GameObject* target = handlerObjectFor(object);
    if (!target) return false;
    core::Vec2 position{0.f};
    if (const auto* rt = target->getComponent<RectTransform>()) position = rt->screenCenter();
    beginPointer(pointerId, true, position, target, nullptr);
    return true;
}

bool EventSystem::releasePress(int pointerId, bool click) {
    const std::size_t i = indexOf(pointerId, true);
    if (i == npos) return false;
    endPointer(i, false, click, nullptr);
    return true;
}

int EventSystem::virtualPointerOn(const core::GameObject& object) const {
    // A button hidden while it is held has no live handler, but the press is still on it and
    // must still be releasable.
    const core::GameObject* target = handlerObjectFor(object);
    for (const Pointer& p : pointers_)
        if (p.isVirtual && !p.ended && (p.target.get() == &object || (target && p.target.get() == target))) return p.id;
    // Ids from nextVirtualPointerId() start at -1001 and count down, so 0 cannot be mistaken for
    // one of them.
    return 0;
}

// ---- text entry ----

InputField* EventSystem::focusedField() const {
    InputField* field = focused_.get();
    return field && field->isFocused() ? field : nullptr;
}

void EventSystem::focus(InputField* field) {
    InputField* old = focusedField();
    if (old == field) return;
    // The old field finishes first, including its onEndEdit listeners, so two fields are not
    // edited at once.
    if (old) old->deactivate();
    focused_.reset();
    if (!field) return;
    focused_ = field;
    field->focused_ = true;
    // The snapshot that InputField::cancel() restores.
    field->textAtFocus_ = field->text_;
    field->updateGraphics();
}

void EventSystem::focusEnded(InputField& field) {
    // Compared first, so a field that ends late does not clear the focus of another one.
    if (focused_.get() == &field) focused_.reset();
}

bool EventSystem::typeText(std::string_view utf8) {
    InputField* field = focusedField();
    if (field) field->appendText(utf8);
    return field != nullptr;
}

bool EventSystem::backspace() {
    InputField* field = focusedField();
    if (field) field->backspace();
    return field != nullptr;
}

bool EventSystem::submit() {
    InputField* field = focusedField();
    if (field) field->submit();
    return field != nullptr;
}

bool EventSystem::cancelEdit() {
    InputField* field = focusedField();
    if (field) field->cancel();
    return field != nullptr;
}

}  // namespace ui
