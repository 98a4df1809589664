/*
 * Sends SDL events to the desktop front end and checks what reaches the game: the player's
 * InputState, the UI's pressed or focused object, the camera's direction and the stored name. The
 * first fixture hands events straight to a DesktopInput of its own and advances the engine through
 * the runner. The portrait test's clicks and the text entry fixture put events on SDL's queue
 * instead, and the window's own step picks them up. In both ways the input is sent first, then
 * frames are run, then the result is read.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>

#include "RenderFixture.h"
#include "app/DesktopInput.h"
#include "platform/fpskit/InputState.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace rendertest {

namespace {

// A mouse button as SDL reports it, at a window point (y from the top).
SDL_Event mouseButton(Uint32 window, Uint8 which, bool down, glm::ivec2 at) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = which;
    e.button.windowID = window;
    e.button.x = at.x;
    e.button.y = at.y;
    return e;
}

class DesktopInputTest : public RenderFixture {
protected:
    app::DesktopInput input;

    // A skip or fatal failure in the base SetUp returns only from that function. Without this
    // second check startMission would go on and use a desktop that was never opened.
    void SetUp() override {
        RenderFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        startMission(1);
    }
    // The viewport is fitted to the fixture's fixed 640 x 360 size. That is wider than 16:10, so
    // there are no bars and window points need no offset.
    void send(SDL_Event e) { input.handle(e, app::GameViewport::fit({kWidth, kHeight})); }
    void key(SDL_Keycode code, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = code;
        send(e);
    }
    void button(Uint8 which, bool down, glm::ivec2 at) { send(mouseButton(desktop->window().id(), which, down, at)); }
    // beginFrame must come first: it puts the collected input into the player's state, which the
    // engine frame then reads.
    void frame() {
        input.beginFrame();
        runner.advanceFrames(1);
    }
    // Dereferences without a check, so it needs a started mission with a player in it.
    fpskit::InputState& state() { return *app::DesktopInput::playerInput(); }
};

TEST_F(DesktopInputTest, KeysHoldAndTapTheHudButtons) {
    ASSERT_NE(app::DesktopInput::playerInput(), nullptr);
    key(SDLK_w, true);
    frame();
    EXPECT_EQ(state().moveY, 1.f);
    key(SDLK_w, false);
    // W goes up and A goes down before the same frame. A gets no key-up event in this test, so the
    // moveX check at the end depends on releaseAll alone.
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
    // Down and up both arrive before a frame runs, so a quick tap must still count although the
    // key is no longer down.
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

    // 640 * 5 / 8 = 400 and 360 * 11 / 24 = 165, counted from the top. The raycast counts y from
    // the bottom, so it gets 360 - 1 - 165 = 194.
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
    // The two halves of frame() are called apart here so that lookX can be read before the engine
    // frame runs.
    input.beginFrame();
    EXPECT_GT(state().lookX, 0.f);
    runner.advanceFrames(1);
    // The right button stays down but no motion is sent, so lookX has to fall back to 0 by itself.
    for (int i = 0; i < 10; ++i) frame();
    const core::Vec3 after = render::Camera::main()->transform().forward();
    // In this left-handed world, turning from forward (0, 0, 1) to right (1, 0, 0) gives a cross
    // product with y = +1; a left turn would make it negative.
    EXPECT_GT(glm::cross(before, after).y, 0.f) << "moving right turns right";
    EXPECT_EQ(state().lookX, 0.f) << "no motion, no turn";
    button(SDL_BUTTON_RIGHT, false, open);
}

TEST_F(DesktopInputTest, APortraitWindowLetterboxesTheLandscapeGame) {
    // Within the test display's 720 rows, so every pixel of the window is drawn.
    SDL_SetWindowSize(desktop->window().sdl(), 360, 600);
    // The new size takes effect while the window loop steps, so step until the viewport has it.
    // The limit of 100 keeps a resize that never comes from hanging the test; the next line then
    // fails.
    for (int i = 0; i < 100 && desktop->viewport().window != glm::ivec2(360, 600); ++i) ASSERT_TRUE(desktop->step());
    ASSERT_EQ(desktop->viewport().window, glm::ivec2(360, 600));
    // 360 / 1.6 = 225 rows of game across the middle, 187 rows of bar above and below it.
    EXPECT_EQ(desktop->viewport().size, glm::ivec2(360, 225));
    // 600 - 225 = 375 rows are left over, and integer division halves them to 187.
    EXPECT_EQ(desktop->viewport().origin, glm::ivec2(0, 187));
    ui::EventSystem& events = ui::EventSystem::get();
    EXPECT_EQ(events.screenSize(), core::Vec2(360.f, 225.f)) << "the UI lays out for the band";

    const app::Screenshot shot = shoot();
    ASSERT_EQ(shot.width, 360);
    // Counted from the top, the band covers rows 188 to 412. Rows 180 and 420 lie just outside it,
    // 5 and 595 near the window's edges.
    for (const int y : {5, 180, 420, 595})
        EXPECT_EQ(shot.pixel(180, y), (std::array<std::uint8_t, 4>{0, 0, 0, 255})) << "row " << y << " is a bar";
    EXPECT_NE(shot.pixel(180, 300), (std::array<std::uint8_t, 4>{0, 0, 0, 255})) << "the game in the middle";

    // ASSERT_TRUE returns only from this lambda, so a failed step is recorded but the test carries
    // on.
    const auto pushButton = [this](bool down, glm::ivec2 at) {
        SDL_Event e = mouseButton(desktop->window().id(), SDL_BUTTON_LEFT, down, at);
        SDL_PushEvent(&e);
        ASSERT_TRUE(desktop->step());
        ASSERT_TRUE(desktop->step());
    };
    // A click lands on the button drawn under it, in the band's own coordinates.
    const auto reload = ui::UiAutomation::screenCenter("ReloadButton");
    ASSERT_TRUE(reload);
    // The band's bottom edge is at window row 600 - 187 = 413, and game y counts up from there: a
    // button at game y 20 is clicked at row 393. The band is as wide as the window, so x needs no
    // shift.
    const glm::ivec2 onWindow{static_cast<int>(reload->x), 600 - 187 - static_cast<int>(reload->y)};
    pushButton(true, onWindow);
    core::GameObject* pressed = events.pressTarget(app::DesktopInput::kMouseFinger);
    ASSERT_NE(pressed, nullptr);
    EXPECT_EQ(pressed->name, "ReloadButton");
    pushButton(false, onWindow);
    // A click in a bar is off the game's screen: it does not fire.
    pushButton(true, {180, 40});
    EXPECT_FALSE(state().fireHeld);
    pushButton(false, {180, 40});
}

// The welcome pop-up's name field in the window's own loop, as a player types into it: SDL's
// events as the keyboard and mouse send them, frames run by the window.
class TextEntryTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Deleting the preferences makes this a first start with no stored name. The last line
        // stops the test here if the pop-up did not come.
        run("pref delete-all\nload MainMenu\nwait 2.1\npress PolicyAcceptButton\nwait 1.5\nexpect active WelcomePopup "
            "true");
        // Pumping first moves waiting system events into the queue, so the flush drops them too
        // and the tests see only what they push.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void frames(int n = 2) {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(desktop->step());
    }
    void click(glm::ivec2 at) {
        // Press and release get a step each, so the game has a frame with the button down.
        for (const bool down : {true, false}) {
            SDL_Event e = mouseButton(desktop->window().id(), SDL_BUTTON_LEFT, down, at);
            SDL_PushEvent(&e);
            frames(1);
        }
        frames(1);
    }
    // A key as a keyboard sends it: down, the text it makes (if any), up.
    void key(SDL_Keycode code, const char* text = nullptr) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.windowID = desktop->window().id();
        e.key.keysym.sym = code;
        SDL_PushEvent(&e);
        // SDL sends text only while text input is active. Keeping to that here means an unfocused
        // field gets no text, as with a real keyboard.
        if (text && SDL_IsTextInputActive()) {
            SDL_Event t{};
            t.type = SDL_TEXTINPUT;
            t.text.windowID = desktop->window().id();
            std::strncpy(t.text.text, text, sizeof(t.text.text) - 1);
            SDL_PushEvent(&t);
        }
        e.type = SDL_KEYUP;
        SDL_PushEvent(&e);
        frames(1);
    }
    void typeWord(const char* word) {
        for (const char* c = word; *c; ++c) {
            const char text[2] = {*c, 0};
            // The key code is that of the lower-case letter while the text keeps its case: 'M'
            // sends SDLK_m with "M". Works for letters only.
            key(SDLK_a + (std::tolower(*c) - 'a'), text);
        }
    }
    static std::string shown(const char* name) {
        core::GameObject* object = ui::UiAutomation::findObject(name);
        ui::Text* text = object ? object->getComponent<ui::Text>() : nullptr;
        // A missing object gives a message with its name, so the comparison fails readably instead
        // of crashing.
        return text ? text->text : "<no text " + std::string(name) + ">";
    }
};

TEST_F(TextEntryTest, AClickedNameFieldTakesTheKeyboardAndTheNameReachesTheBriefing) {
    ui::EventSystem& events = ui::EventSystem::get();
    frames();
    EXPECT_FALSE(SDL_IsTextInputActive()) << "no field has the focus: the keyboard plays";
    click(centreOf("NameField"));
    ASSERT_NE(events.focusedField(), nullptr) << "a click focuses the field";
    EXPECT_EQ(events.focusedField()->gameObject().name, "NameField");
    EXPECT_TRUE(SDL_IsTextInputActive()) << "the field's focus starts text input (a phone's keyboard)";

    // M would toggle the mouse look and S step back: while the field has the focus they type.
    typeWord("Mosx");
    key(SDLK_BACKSPACE);
    typeWord("s");
    // "Mosx" loses its x to Backspace and gains an s; the bar at the end is the field's cursor.
    EXPECT_EQ(shown("NameFieldText"), "Moss|");
    EXPECT_FALSE(ui::UiAutomation::findObject("NameFieldPlaceholder")->getComponent<ui::Text>()->enabled());
    EXPECT_FALSE(SDL_GetRelativeMouseMode());
    key(SDLK_RETURN);
    EXPECT_EQ(events.focusedField(), nullptr) << "Enter ends the editing";
    // Text input is checked one frame after the focus has gone.
    frames(1);
    EXPECT_FALSE(SDL_IsTextInputActive());

    // Esc puts back the text the field had when it was focused.
    click(centreOf("NameField"));
    typeWord("zz");
    EXPECT_EQ(shown("NameFieldText"), "Mosszz|");
    key(SDLK_ESCAPE);
    EXPECT_EQ(events.focusedField(), nullptr);
    EXPECT_EQ(shown("NameFieldText"), "Moss");

    click(centreOf("TakeCashButton"));
    run("wait 0.6");
    EXPECT_EQ(prefs::PreferenceStore::instance().getString("PlayerName", ""), "Moss");
    // The briefing has to greet with the name saved from the field.
    run("mission 1\nwait 4.3\nexpect text BriefingTitle \"Hey Agent, Moss\"");
}

}  // namespace

}  // namespace rendertest
