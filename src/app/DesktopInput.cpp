#include "app/DesktopInput.h"

#include <algorithm>

#include "platform/fpskit/InputState.h"
#include "platform/fpskit/Player.h"
#include "platform/input/Input.h"
#include "platform/input/TouchInjector.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiAutomation.h"

namespace app {

namespace {

enum MoveKey { kBack, kLeft, kRight, kForward };

int moveKeyOf(SDL_Keycode key) {
    switch (key) {
        case SDLK_s:
        case SDLK_DOWN:
            return kBack;
        case SDLK_a:
        case SDLK_LEFT:
            return kLeft;
        case SDLK_d:
        case SDLK_RIGHT:
            return kRight;
        default:
            return -1;
    }
}

// SDL finger ids are 64-bit and device-made; the game's are ints that stay put while a finger is down.
int fingerOf(SDL_FingerID id) {
    return static_cast<int>(static_cast<std::uint64_t>(id) & 0x3fffffffu) + 1;
}

// SDL's finger positions are 0..1 of the window, y from the top.
core::Vec2 windowPixel(const SDL_TouchFingerEvent& finger, const GameViewport& viewport) {
    return {finger.x * static_cast<float>(viewport.window.x), finger.y * static_cast<float>(viewport.window.y)};
}

// SDL reports the mouse in window points; the drawable's pixels differ on high-density screens.
core::Vec2 windowPixel(Uint32 windowId, int x, int y, const GameViewport& viewport) {
    int windowW = 0, windowH = 0;
    SDL_GetWindowSize(SDL_GetWindowFromID(windowId), &windowW, &windowH);
    const float sx = windowW > 0 ? static_cast<float>(viewport.window.x) / static_cast<float>(windowW) : 1.f;
    const float sy = windowH > 0 ? static_cast<float>(viewport.window.y) / static_cast<float>(windowH) : 1.f;
    return {static_cast<float>(x) * sx, static_cast<float>(y) * sy};
}

bool isActive(std::string_view name) {
    core::GameObject* object = ui::UiAutomation::findObject(name);
    return object && object->activeInHierarchy();
}

}  // namespace

const DesktopInput::Binding* DesktopInput::bindingOf(SDL_Keycode key) {
    static constexpr Binding kBindings[] = {
        {SDLK_w, "WalkButton", Press::Hold},
        {SDLK_UP, "WalkButton", Press::Hold},
        {SDLK_LSHIFT, "RunButton", Press::Hold},
        {SDLK_RSHIFT, "RunButton", Press::Hold},
        {SDLK_SPACE, "FireButton", Press::Hold},
        {SDLK_q, "SwitchWeaponButton", Press::Hold},
        {SDLK_z, "ZoomButton", Press::Click},
        {SDLK_r, "ReloadButton", Press::Click},
        {SDLK_g, "GrenadeButton", Press::Click},
        {SDLK_f, "FlashbangButton", Press::Click},
        {SDLK_b, "AirStrikeButton", Press::Click},
        {SDLK_RETURN, "StartMissionButton", Press::Click},
        {SDLK_KP_ENTER, "StartMissionButton", Press::Click},
    };
    for (const Binding& b : kBindings)
        if (b.key == key) return &b;
    return nullptr;
}

DesktopInput::~DesktopInput() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetRelativeMouseMode(SDL_FALSE);
}

fpskit::InputState* DesktopInput::playerInput() {
    render::Camera* camera = render::Camera::main();
    fpskit::Player* player = camera ? camera->getComponent<fpskit::Player>() : nullptr;
    return player ? player->input.get() : nullptr;
}

bool DesktopInput::handle(const SDL_Event& event, const GameViewport& viewport) {
    switch (event.type) {
        case SDL_FINGERDOWN:
            // A finger that goes down in a bar is not on the game's screen; its moves and lift are
            // then dropped as a stranger's.
            if (auto at = viewport.gamePoint(windowPixel(event.tfinger, viewport)))
                input::TouchInjector::fingerDown(fingerOf(event.tfinger.fingerId), *at);
            return true;
        case SDL_FINGERMOTION:
            input::TouchInjector::fingerMove(fingerOf(event.tfinger.fingerId),
                                             viewport.clampedGamePoint(windowPixel(event.tfinger, viewport)));
            return true;
        case SDL_FINGERUP:
            input::TouchInjector::fingerUp(fingerOf(event.tfinger.fingerId),
                                           viewport.clampedGamePoint(windowPixel(event.tfinger, viewport)));
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // A touch screen also reports its touches as mouse clicks; those came as fingers already.
            if (event.button.which == SDL_TOUCH_MOUSEID) return true;
            mouseButton(event.button, viewport);
            return true;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return true;
            if (mouseLook()) {
                lookX_ += static_cast<float>(event.motion.xrel);
                lookY_ -= static_cast<float>(event.motion.yrel);
                lookPending_ = true;
            } else if (leftFinger_) {
                input::TouchInjector::fingerMove(
                    kMouseFinger, viewport.clampedGamePoint(
                                      windowPixel(event.motion.windowID, event.motion.x, event.motion.y, viewport)));
            }
            return true;
        case SDL_MOUSEWHEEL:
            wheel(event.wheel);
            return true;
        case SDL_TEXTINPUT:
            if (ui::EventSystem* events = ui::EventSystem::current()) events->typeText(event.text.text);
            return true;
        case SDL_KEYDOWN:
            if (editKey(event.key)) return true;
            key(event.key);
            return true;
        case SDL_KEYUP:
            key(event.key);
            return true;
        default:
            return false;
    }
}

void DesktopInput::mouseButton(const SDL_MouseButtonEvent& event, const GameViewport& viewport) {
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    if (event.button == SDL_BUTTON_RIGHT) {
        rightHeld_ = down;
        updateRelativeMode();
        return;
    }
    if (event.button != SDL_BUTTON_LEFT) return;
    const core::Vec2 pixel = windowPixel(event.windowID, event.x, event.y, viewport);
    const core::Vec2 at = viewport.clampedGamePoint(pixel);
    if (down) {
        if (!viewport.gamePoint(pixel)) return;  // a bar of the letterbox: not the game's screen
        ui::EventSystem* events = ui::EventSystem::current();
        // While looking with the mouse the cursor is hidden at the centre: a click always fires.
        const bool overUi = !mouseLook() && events && events->raycast(at);
        if (overUi) {
            input::TouchInjector::fingerDown(kMouseFinger, at);
            leftFinger_ = true;
        } else {
            leftFiring_ = ui::UiAutomation::press("FireButton") == ui::UiAutomation::Outcome::Done;
            // A screen without a fire button (the sky-dive) takes the click as a finger: a drag steers.
            if (!leftFiring_) {
                input::TouchInjector::fingerDown(kMouseFinger, at);
                leftFinger_ = true;
            }
        }
    } else {
        if (leftFinger_) input::TouchInjector::fingerUp(kMouseFinger, at);
        if (leftFiring_) ui::UiAutomation::release("FireButton");
        leftFinger_ = leftFiring_ = false;
    }
}

void DesktopInput::wheel(const SDL_MouseWheelEvent& event) {
    fpskit::InputState* state = playerInput();
    if (!state || event.y == 0 || !isActive("ZoomButton")) return;
    // Forward zooms in a step, back out a step; the scope button cycles through the steps instead.
    if (event.y > 0) {
        state->zoomIn();
    } else {
        state->zoomOut();
    }
}

void DesktopInput::togglePause() {
    if (isActive("ResumeButton")) {
        ui::UiAutomation::click("ResumeButton");
    } else if (isActive("PauseButton")) {
        ui::UiAutomation::click("PauseButton");
    }
}

bool DesktopInput::editKey(const SDL_KeyboardEvent& event) {
    ui::EventSystem* events = ui::EventSystem::current();
    if (!events || !events->wantsTextInput()) return false;
    // The letters themselves arrive as text; other keys do not play while a field is edited.
    switch (event.keysym.sym) {
        case SDLK_BACKSPACE:
            events->backspace();
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            if (!event.repeat) events->submit();
            break;
        case SDLK_ESCAPE:
            if (!event.repeat) events->cancelEdit();
            break;
        default:
            break;
    }
    return true;
}

void DesktopInput::key(const SDL_KeyboardEvent& event) {
    const bool down = event.type == SDL_KEYDOWN;
    if (down && event.repeat) return;
    const SDL_Keycode code = event.keysym.sym;
    // Esc is also the phone's back key, which screens read as the button "Escape".
    if (code == SDLK_ESCAPE) down ? input::Input::pressButton("Escape") : input::Input::releaseButton("Escape");
    if (down && (code == SDLK_ESCAPE || code == SDLK_p)) {
        togglePause();
        return;
    }
    if (down && code == SDLK_m) {
        mouseLookToggled_ = !mouseLookToggled_;
        updateRelativeMode();
        return;
    }
    tiltKey(code, down);
    if (const int move = moveKeyOf(code); move >= 0) {
        moveKeys_[static_cast<std::size_t>(move)] = down;
        setMove();
        return;
    }
    const Binding* binding = bindingOf(code);
    if (!binding) return;
    if (binding->press == Press::Click) {
        if (down) ui::UiAutomation::click(binding->button);
        return;
    }
    auto slot = std::find(held_.begin(), held_.end(), binding->button);
    if (down && slot == held_.end()) {
        if (ui::UiAutomation::press(binding->button) != ui::UiAutomation::Outcome::Done) return;
        if (auto free = std::find(held_.begin(), held_.end(), std::string_view{}); free != held_.end())
            *free = binding->button;
    } else if (!down && slot != held_.end()) {
        ui::UiAutomation::release(binding->button);
        *slot = {};
    }
}

void DesktopInput::tiltKey(SDL_Keycode code, bool down) {
    int slot = 0;
    switch (code) {
        case SDLK_LEFT:
            slot = 0;
            break;
        case SDLK_RIGHT:
            slot = 1;
            break;
        case SDLK_DOWN:
            slot = 2;
            break;
        case SDLK_UP:
            slot = 3;
            break;
        default:
            return;
    }
    tiltKeys_[static_cast<std::size_t>(slot)] = down;
    // A held arrow tips the stand-in device by the tilt that steers fully.
    constexpr float kTilt = 0.5f;
    input::Input::setAxis("Tilt X", kTilt * (static_cast<float>(tiltKeys_[1]) - static_cast<float>(tiltKeys_[0])));
    input::Input::setAxis("Tilt Y", kTilt * (static_cast<float>(tiltKeys_[3]) - static_cast<float>(tiltKeys_[2])));
}

void DesktopInput::setMove() {
    fpskit::InputState* state = playerInput();
    if (!state) return;
    state->moveX = (moveKeys_[kRight] ? 1.f : 0.f) - (moveKeys_[kLeft] ? 1.f : 0.f);
    // Forward belongs to the walk and run buttons; back is the keyboard's own.
    if (moveKeys_[kBack]) {
        state->moveY = -1.f;
    } else if (state->moveY < 0.f) {
        state->moveY = 0.f;
    }
}

void DesktopInput::beginFrame() {
    fpskit::InputState* state = playerInput();
    if (!state) {
        lookX_ = lookY_ = 0.f;
        return;
    }
    // Written only while the mouse looks (or just stopped), so the touch look keeps its own.
    if (lookPending_ || mouseLook()) {
        state->lookX = lookX_ * kLookPerPixel;
        state->lookY = lookY_ * kLookPerPixel;
        lookPending_ = lookX_ != 0.f || lookY_ != 0.f;
    }
    lookX_ = lookY_ = 0.f;
}

void DesktopInput::releaseAll() {
    input::TouchInjector::cancelAll();
    if (leftFiring_) ui::UiAutomation::release("FireButton");
    leftFinger_ = leftFiring_ = false;
    for (std::string_view& button : held_) {
        if (!button.empty()) ui::UiAutomation::release(button);
        button = {};
    }
    moveKeys_.fill(false);
    setMove();
    rightHeld_ = false;
    mouseLookToggled_ = false;
    updateRelativeMode();
    lookX_ = lookY_ = 0.f;
}

void DesktopInput::updateRelativeMode() {
    SDL_SetRelativeMouseMode(mouseLook() ? SDL_TRUE : SDL_FALSE);
}

}  // namespace app
