// The console line in a real window: typed keys reach it and not the game, its lines run between
// frames of the window's own loop, and its "quit" ends that loop.
#include <gtest/gtest.h>

#include <cstring>

#include "RenderFixture.h"
#include "app/ConsoleOverlay.h"
#include "app/DesktopInput.h"
#include "platform/fpskit/InputState.h"
#include "platform/prefs/PreferenceStore.h"

namespace rendertest {

namespace {

class ConsoleWindowTest : public RenderFixture {
protected:
    void push(Uint32 type, SDL_Keycode code) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = code;
        e.key.windowID = desktop->window().id();
        SDL_PushEvent(&e);
    }
    void type(const char* typed) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        e.text.windowID = desktop->window().id();
        std::strncpy(e.text.text, typed, sizeof(e.text.text) - 1);
        SDL_PushEvent(&e);
    }
};

TEST_F(ConsoleWindowTest, TypedLinesRunInTheWindowLoopAndQuitEndsIt) {
    startMission(1);
    app::ConsoleOverlay overlay(console);
    overlay.showIn(engine);
    desktop->attachConsole(&overlay);
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    push(SDL_KEYDOWN, SDLK_BACKQUOTE);
    type("`");
    push(SDL_KEYDOWN, SDLK_w);  // typed into the line, the player does not walk
    type("w");
    push(SDL_KEYDOWN, SDLK_BACKSPACE);
    type("pref set int Dollars 42");
    push(SDL_KEYDOWN, SDLK_RETURN);
    type("quit");
    push(SDL_KEYDOWN, SDLK_RETURN);
    EXPECT_EQ(desktop->run(), 0);
    EXPECT_TRUE(engine.quitRequested());
    EXPECT_EQ(prefs::PreferenceStore::instance().getInt("Dollars", 0), 42);
    ASSERT_NE(app::DesktopInput::playerInput(), nullptr);
    EXPECT_EQ(app::DesktopInput::playerInput()->moveY, 0.f);
    EXPECT_TRUE(overlay.isOpen());
}

}  // namespace
}  // namespace rendertest
