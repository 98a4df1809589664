#pragma once
// The desktop's devices as the game's input (positions in the game's band of the window, see
// GameViewport; a press in a letterbox bar does nothing): SDL touch events become touches (the phone's path),
// a left mouse press over the UI is a finger (so every on-screen button and slider works with the
// mouse), and keys press the HUD's buttons by name through ui::UiAutomation, so keyboard, mouse
// and touch all go through the same game code. Mouse look (right button held, or M to toggle)
// writes the mouse's motion into the kit's look deltas, scaled like a finger's drag.
//
//   DesktopInput input;
//   while (SDL_PollEvent(&e)) input.handle(e, GameViewport::fit(window.pixelSize()));
//   input.beginFrame();            // before engine.tick(): this frame's look deltas
//   input.releaseAll();            // focus lost: nothing stays held
//
// Keys: W/Up walk (the WalkButton), S/Down back, A/D and Left/Right strafe, Shift run, Space or a
// left click on free screen fire, Z or the wheel the scope, R reload, G grenade, F flash-bang,
// B air strike, Q switch weapon, Esc/P pause and resume, Enter start the mission. While an input
// field has the focus the keyboard types into it instead: text, Backspace, Enter (done), Esc
// (the text as it was).
#include <SDL2/SDL.h>

#include <array>
#include <string_view>

#include "app/GameViewport.h"
#include "platform/core/Math.h"

namespace fpskit {
class InputState;
}

namespace app {

class DesktopInput {
public:
    // The look delta per pixel of mouse motion: a drag's (the mission's touch look) scale.
    static constexpr float kLookPerPixel = 0.05f;
    static constexpr int kMouseFinger = 9000;

    DesktopInput() = default;
    ~DesktopInput();
    DesktopInput(const DesktopInput&) = delete;
    DesktopInput& operator=(const DesktopInput&) = delete;

    // True when the event was input (taken here).
    bool handle(const SDL_Event& event, const GameViewport& viewport);
    void beginFrame();
    void releaseAll();
    bool mouseLook() const { return mouseLookToggled_ || rightHeld_; }

    // The input state of the player the shown camera belongs to, or null (menus).
    static fpskit::InputState* playerInput();

private:
    enum class Press { Hold, Click };
    struct Binding {
        SDL_Keycode key;
        std::string_view button;
        Press press;
    };
    static const Binding* bindingOf(SDL_Keycode key);

    // A key pressed while an input field has the focus: edits it, never plays. False when none has.
    bool editKey(const SDL_KeyboardEvent& event);
    void key(const SDL_KeyboardEvent& event);
    // The arrow keys stand in for the device's tilt on the desktop.
    void tiltKey(SDL_Keycode code, bool down);
    void mouseButton(const SDL_MouseButtonEvent& event, const GameViewport& viewport);
    void wheel(const SDL_MouseWheelEvent& event);
    void togglePause();
    void setMove();
    void updateRelativeMode();

    std::array<bool, 4> tiltKeys_{};  // left, right, down, up
    std::array<bool, 6> moveKeys_{};  // forward, back, left, right (two spellings of each fold in)
    float lookX_ = 0.f, lookY_ = 0.f;
    bool lookPending_ = false;
    bool rightHeld_ = false;
    bool mouseLookToggled_ = false;
    bool leftFinger_ = false;                 // the left button is down as a finger on the UI
    bool leftFiring_ = false;                 // the left button is down on free screen, holding the fire button
    std::array<std::string_view, 8> held_{};  // hold buttons pressed by keys, to release on focus loss
};

}  // namespace app
