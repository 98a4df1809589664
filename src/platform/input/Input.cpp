/*
 * Forwards static calls to the current InputSystem: touch queries go to its TouchScreen, axes and
 * buttons to its VirtualControls. Reads go through current() and fall back to a neutral value on
 * null, so asking never creates the system; writes go through get().
 */
#include "platform/input/Input.h"

#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"

namespace input {

int Input::touchCount() {
    const InputSystem* system = InputSystem::current();
    return system ? static_cast<int>(system->touchScreen().touches().size()) : 0;
}

Touch Input::getTouch(int index) {
    const auto all = touches();
    // The sign is tested before the cast, since -1 as std::size_t would become a huge index.
    if (index < 0 || static_cast<std::size_t>(index) >= all.size()) return Touch{};
    return all[static_cast<std::size_t>(index)];
}

// The span views TouchScreen's own storage, which the next frame start rewrites; copy a touch to
// keep it longer.
std::span<const Touch> Input::touches() {
    InputSystem* system = InputSystem::current();
    return system ? system->touchScreen().touches() : std::span<const Touch>{};
}

// A lifted finger is still found during its Ended frame, so test isDown() for contact.
const Touch* Input::findTouch(int fingerId) {
    InputSystem* system = InputSystem::current();
    return system ? system->touchScreen().find(fingerId) : nullptr;
}

float Input::getAxis(std::string_view name) {
    InputSystem* system = InputSystem::current();
    return system ? system->controls().axis(name) : 0.f;
}

void Input::setAxis(std::string_view name, float value) {
    InputSystem::get().controls().setAxis(name, value);
}

void Input::addAxisDelta(std::string_view name, float delta) {
    InputSystem::get().controls().addDelta(name, delta);
}

bool Input::getButton(std::string_view name) {
    InputSystem* system = InputSystem::current();
    return system && system->controls().button(name);
}

bool Input::getButtonDown(std::string_view name) {
    InputSystem* system = InputSystem::current();
    // Presses, releases and both edge queries pass the same frame counter, so they are measured on
    // one clock.
    return system && system->controls().buttonDown(name, core::Time::frameCount());
}

bool Input::getButtonUp(std::string_view name) {
    InputSystem* system = InputSystem::current();
    return system && system->controls().buttonUp(name, core::Time::frameCount());
}

void Input::pressButton(std::string_view name) {
    InputSystem::get().controls().press(name, core::Time::frameCount());
}

void Input::releaseButton(std::string_view name) {
    InputSystem::get().controls().release(name, core::Time::frameCount());
}

}  // namespace input
