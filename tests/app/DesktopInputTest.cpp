#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "app/DesktopInput.h"
#include "platform/fpskit/InputState.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"

namespace rendertest {

namespace {

class DesktopInputTest : public RenderFixture {
protected:
    app::DesktopInput input;

    void SetUp() override {
        RenderFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        startMission(1);
    }
    void send(SDL_Event e) { input.handle(e, {kWidth, kHeight}); }
    void key(SDL_Keycode code, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = code;
        send(e);
    }
    void button(Uint8 which, bool down, glm::ivec2 at) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = which;
        e.button.windowID = desktop->window().id();
        e.button.x = at.x;
        e.button.y = at.y;
        send(e);
    }
    void frame() {
        input.beginFrame();
        runner.advanceFrames(1);
    }
    fpskit::InputState& state() { return *app::DesktopInput::playerInput(); }
};

TEST_F(DesktopInputTest, KeysHoldAndTapTheHudButtons) {
    ASSERT_NE(app::DesktopInput::playerInput(), nullptr);
    key(SDLK_w, true);
    frame();
    EXPECT_EQ(state().moveY, 1.f);
    key(SDLK_w, false);
    key(SDLK_a, true);
    frame();
    EXPECT_EQ(state().moveY, 0.f);
    EXPECT_EQ(state().moveX, -1.f);
    struct Hold {
        SDL_Keycode key;
        bool fpskit::InputState::*flag;
    };
    for (const Hold h :
         {Hold{SDLK_SPACE, &fpskit::InputState::fireHeld}, Hold{SDLK_LSHIFT, &fpskit::InputState::sprintHeld}}) {
        key(h.key, true);
        frame();
        EXPECT_TRUE(state().*h.flag) << SDL_GetKeyName(h.key);
        key(h.key, false);
        frame();
        EXPECT_FALSE(state().*h.flag) << SDL_GetKeyName(h.key);
    }
    key(SDLK_z, true);
    key(SDLK_z, false);
    frame();
    EXPECT_TRUE(state().zoomHeld) << "Z taps the scope button";
    // Focus lost: nothing stays held.
    key(SDLK_SPACE, true);
    frame();
    input.releaseAll();
    frame();
    EXPECT_FALSE(state().fireHeld);
    EXPECT_EQ(state().moveX, 0.f);
}

TEST_F(DesktopInputTest, TheMousePressesButtonsFiresOnFreeScreenAndLooks) {
    ui::EventSystem& events = ui::EventSystem::get();
    const glm::ivec2 reload = centreOf("ReloadButton");
    button(SDL_BUTTON_LEFT, true, reload);
    frame();
    core::GameObject* pressed = events.pressTarget(app::DesktopInput::kMouseFinger);
    ASSERT_NE(pressed, nullptr) << "a click on a button is a finger on it";
    EXPECT_EQ(pressed->name, "ReloadButton");
    button(SDL_BUTTON_LEFT, false, reload);
    frame();

    const glm::ivec2 open{kWidth * 5 / 8, kHeight * 11 / 24};
    ASSERT_EQ(events.raycast({static_cast<float>(open.x), static_cast<float>(kHeight - 1 - open.y)}), nullptr)
        << "the sample point must be free screen";
    button(SDL_BUTTON_LEFT, true, open);
    frame();
    EXPECT_TRUE(state().fireHeld);
    button(SDL_BUTTON_LEFT, false, open);
    frame();
    EXPECT_FALSE(state().fireHeld);

    // Right button held: the mouse's motion turns the view, through the game's own look.
    const core::Vec3 before = render::Camera::main()->transform().forward();
    button(SDL_BUTTON_RIGHT, true, open);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.xrel = 60;
    send(motion);
    input.beginFrame();
    EXPECT_GT(state().lookX, 0.f);
    runner.advanceFrames(1);
    for (int i = 0; i < 10; ++i) frame();
    const core::Vec3 after = render::Camera::main()->transform().forward();
    EXPECT_GT(glm::cross(before, after).y, 0.f) << "moving right turns right";
    EXPECT_EQ(state().lookX, 0.f) << "no motion, no turn";
    button(SDL_BUTTON_RIGHT, false, open);
}

}  // namespace

}  // namespace rendertest
