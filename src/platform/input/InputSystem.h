#pragma once
// The engine system that owns the touch screen and the virtual controls of the running game and
// applies what the devices queued at the start of every frame, before any call-back. Game code
// reads it through Input; devices, tests and the console write through TouchInjector and Input.
// It is made on first use (any write through TouchInjector or Input, or the UI's EventSystem);
// until then Input reads as "no touches, axes 0, buttons up".
#include "platform/core/EngineSystem.h"
#include "platform/input/TouchScreen.h"
#include "platform/input/VirtualControls.h"

namespace core {
class Engine;
}

namespace input {

class InputSystem : public core::EngineSystem {
public:
    explicit InputSystem(core::Engine& engine);
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // The running engine's input system, made if needed. Requires a running engine.
    static InputSystem& get();
    // The running engine's input system, or null when none was made yet.
    static InputSystem* current() { return current_; }

    TouchScreen& touchScreen() { return touches_; }
    const TouchScreen& touchScreen() const { return touches_; }
    VirtualControls& controls() { return controls_; }
    const VirtualControls& controls() const { return controls_; }

    void frameBegin() override;

private:
    static inline InputSystem* current_ = nullptr;
    TouchScreen touches_;
    VirtualControls controls_;
};

}  // namespace input
