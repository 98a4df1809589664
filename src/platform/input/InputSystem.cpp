/*
 * Registers itself as the current input system while it lives, and at each frame start advances
 * the touches and then the controls.
 */
#include "platform/input/InputSystem.h"

#include <cassert>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace input {

InputSystem::InputSystem(core::Engine&) {
    assert(current_ == nullptr && "one InputSystem at a time");
    current_ = this;
}

InputSystem::~InputSystem() {
    if (current_ == this) current_ = nullptr;
}

InputSystem& InputSystem::get() {
    return core::Engine::current().system<InputSystem>();
}

void InputSystem::frameBegin() {
    // Unscaled time keeps touch durations in real seconds.
    touches_.beginFrame(core::Time::unscaledDeltaTime());
    controls_.beginFrame();
}

}  // namespace input
