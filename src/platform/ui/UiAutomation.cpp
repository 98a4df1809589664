/*
 * Resolves a name to an object, finds the object that handles its pointer events and presses or
 * releases that through the EventSystem. No state is kept here: a press lives in the EventSystem
 * under a virtual pointer id, which later calls look up again by object, with 0 standing for no
 * press. A release therefore needs an earlier press that is still held.
 */
#include "platform/ui/UiAutomation.h"

#include "platform/core/Engine.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace ui {

const char* UiAutomation::describe(Outcome outcome) {
    switch (outcome) {
        case Outcome::Done:
            return "done";
        case Outcome::NotFound:
            return "no object of that name";
        case Outcome::Inactive:
            return "the object is not active";
        case Outcome::NoHandler:
            return "the object takes no pointer events";
        case Outcome::NotInteractable:
            return "the widget is not interactable";
        case Outcome::NotPressed:
            return "the object is not pressed";
        case Outcome::AlreadyPressed:
            return "the object is already pressed";
    }
    // Reached only by a value outside the enumerators.
    return "?";
}

// For "Panel/Row/Icon" the scenes are searched for "Panel" and "Row/Icon" is then looked up below
// it. Only the first "Panel" found is tried: if the rest of the path is missing there, the result
// is null even if another object of that name has it.
core::GameObject* UiAutomation::findObject(std::string_view nameOrPath) {
    if (!core::Engine::exists()) return nullptr;
    core::Engine& engine = core::Engine::current();
    const std::size_t slash = nameOrPath.find('/');
    // Without a slash the position is npos, and the head is the whole name.
    const std::string_view head = nameOrPath.substr(0, slash);
    core::GameObject* root = engine.activeScene().find(head);
    if (!root) root = engine.activeScene().findIncludingInactive(head);
    if (!root) root = engine.persistentScene().find(head);
    if (!root) root = engine.persistentScene().findIncludingInactive(head);
    if (!root || slash == std::string_view::npos) return root;
    core::Transform* found = root->transform().find(nameOrPath.substr(slash + 1));
    return found ? &found->gameObject() : nullptr;
}

// Checks run from the name to the widget, so the first obstacle decides the outcome. The target is
// the handler found for the object, which can be a different object, and is meant for use only
// after Done.
UiAutomation::Outcome UiAutomation::pressable(core::GameObject* object, core::GameObject*& target) {
    if (!object) return Outcome::NotFound;
    if (!object->activeInHierarchy()) return Outcome::Inactive;
    target = EventSystem::handlerObjectFor(*object);
    if (!target) return Outcome::NoHandler;
    // A disabled Selectable does not block the press; only one that is active, enabled and not
    // interactable does.
    for (const auto& c : target->components())
        if (auto* s = dynamic_cast<const Selectable*>(c.get()); s && s->isActiveAndEnabled() && !s->isInteractable())
            return Outcome::NotInteractable;
    return Outcome::Done;
}

UiAutomation::Outcome UiAutomation::press(std::string_view nameOrPath) {
    core::GameObject* target = nullptr;
    if (Outcome o = pressable(findObject(nameOrPath), target); o != Outcome::Done) return o;
    EventSystem& events = EventSystem::get();
    // One virtual press per target at a time; a second would need its own release.
    if (events.virtualPointerOn(*target) != 0) return Outcome::AlreadyPressed;
    events.pressVirtual(*target, events.nextVirtualPointerId());
    return Outcome::Done;
}

UiAutomation::Outcome UiAutomation::release(std::string_view nameOrPath) {
    core::GameObject* object = findObject(nameOrPath);
    if (!object) return Outcome::NotFound;
    EventSystem& events = EventSystem::get();
    const int id = events.virtualPointerOn(*object);
    if (id == 0) return Outcome::NotPressed;
    events.releasePress(id, true);
    return Outcome::Done;
}

UiAutomation::Outcome UiAutomation::click(std::string_view nameOrPath) {
    if (Outcome o = press(nameOrPath); o != Outcome::Done) return o;
    // Looks the name up afresh, after the press has had its effect, so a click can also return
    // NotFound or NotPressed.
    return release(nameOrPath);
}

bool UiAutomation::isPressed(std::string_view nameOrPath) {
    core::GameObject* object = findObject(nameOrPath);
    // Uses current() and accepts null: without an event system nothing is pressed.
    const EventSystem* events = EventSystem::current();
    return object && events && events->virtualPointerOn(*object) != 0;
}

std::optional<core::Vec2> UiAutomation::screenCenter(std::string_view nameOrPath) {
    core::GameObject* object = findObject(nameOrPath);
    if (!object) return std::nullopt;
    const auto* rt = object->getComponent<RectTransform>();
    if (!rt) return std::nullopt;
    return rt->screenCenter();
}

bool UiAutomation::isReachable(std::string_view nameOrPath) {
    core::GameObject* object = findObject(nameOrPath);
    const auto center = screenCenter(nameOrPath);
    if (!object || !center || !object->activeInHierarchy()) return false;
    const Graphic* hit = EventSystem::get().raycast(*center);
    // A hit on a graphic below the object, such as a button's label, counts as reaching it.
    return hit && hit->transform().isChildOf(object->transform());
}

}  // namespace ui
