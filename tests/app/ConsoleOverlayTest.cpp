/*
 * Feeds made-up SDL events to the console overlay and checks what it claims, stores and shows. A
 * closed overlay returns false so that the event goes on to the game, while an open one takes it.
 * Text events build the input line, Return queues it, and the caller fetches it with takeSubmitted
 * and passes it to run, which adds the echo and the output to the shown lines. The last test ties
 * the overlay to an engine and reads the same state back from its text objects.
 */
#include "app/ConsoleOverlay.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

#include "app/Console.h"
#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace {

using ::testing::ElementsAre;

SDL_Event key(SDL_Keycode code, Uint32 type = SDL_KEYDOWN) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = code;
    return e;
}

// The event starts zeroed and the copy leaves the last byte alone, so the text stays terminated.
// An SDL2 text event holds 32 bytes, so anything longer is cut.
SDL_Event text(const char* typed) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, typed, sizeof(e.text.text) - 1);
    return e;
}

class ConsoleOverlayTest : public ::testing::Test {
protected:
    std::ostringstream out;
    app::Console console{out};
    app::ConsoleOverlay overlay{console};
    std::vector<std::string> ran;

    void SetUp() override {
        // Records its words as well as printing them, so a test can tell that the command ran from
        // what the overlay shows. rest(1) skips the command's own name.
        console.add("say", "say WORDS...", "print the words", [this](const app::Console::Args& a, std::ostream& o) {
            ran.push_back(a.rest(1));
            o << a.rest(1) << "\n";
        });
    }
    // Opens with the backquote as a keyboard does: the key, then its text.
    void open() {
        EXPECT_TRUE(overlay.handleEvent(key(SDLK_BACKQUOTE)));
        EXPECT_TRUE(overlay.handleEvent(text("`")));
    }
    // Return only queues the line; nothing runs until it is taken and handed to run, so this does
    // both steps for one line.
    void enter(const char* line) {
        overlay.handleEvent(text(line));
        overlay.handleEvent(key(SDLK_RETURN));
        if (auto submitted = overlay.takeSubmitted()) overlay.run(*submitted);
    }
};

TEST_F(ConsoleOverlayTest, ClosedItLeavesEveryKeyToTheGame) {
    EXPECT_FALSE(overlay.handleEvent(key(SDLK_r)));
    EXPECT_FALSE(overlay.handleEvent(text("r")));
    EXPECT_FALSE(overlay.handleEvent(key(SDLK_r, SDL_KEYUP)));
    EXPECT_FALSE(overlay.isOpen());
}

TEST_F(ConsoleOverlayTest, OpenItTakesTheKeysRunsTheLineAndShowsWhatItPrinted) {
    open();
    EXPECT_TRUE(overlay.isOpen());
    EXPECT_EQ(overlay.input(), "");  // the opening backquote is not typed
    // A key press is claimed but types nothing: the echo checked below has no stray "r", because
    // letters come from text events.
    EXPECT_TRUE(overlay.handleEvent(key(SDLK_r)));
    EXPECT_TRUE(overlay.handleEvent(key(SDLK_r, SDL_KEYUP)));
    enter("say hello agent");
    enter("nonsense");
    EXPECT_THAT(ran, ElementsAre("hello agent"));
    // Two commands give four lines, an echo and one line of output each. The assert stops the test
    // before the indexing below could go past the end.
    ASSERT_EQ(overlay.lines().size(), 4u);
    EXPECT_EQ(overlay.lines()[0], "> say hello agent");
    EXPECT_EQ(overlay.lines()[1], "hello agent");
    EXPECT_EQ(overlay.lines()[3], "error: unknown command 'nonsense' (try 'help')");
    EXPECT_TRUE(overlay.handleEvent(key(SDLK_ESCAPE)));
    EXPECT_FALSE(overlay.isOpen());
}

TEST_F(ConsoleOverlayTest, EditingWalksTheHistoryAndRemovesWholeCharacters) {
    open();
    enter("say one");
    enter("say two");
    overlay.handleEvent(key(SDLK_UP));
    EXPECT_EQ(overlay.input(), "say two");
    overlay.handleEvent(key(SDLK_UP));
    overlay.handleEvent(key(SDLK_UP));  // stays at the oldest
    EXPECT_EQ(overlay.input(), "say one");
    // The first Down returns to "say two", the second goes past the newest entry to an empty line.
    overlay.handleEvent(key(SDLK_DOWN));
    overlay.handleEvent(key(SDLK_DOWN));
    EXPECT_EQ(overlay.input(), "");
    // The last letter is two bytes in UTF-8, and one Backspace must remove both: five bytes become
    // three.
    overlay.handleEvent(text("caf\xc3\xa9"));
    overlay.handleEvent(key(SDLK_BACKSPACE));
    EXPECT_EQ(overlay.input(), "caf");
    overlay.handleEvent(key(SDLK_RETURN));
    overlay.handleEvent(key(SDLK_BACKSPACE));  // on an empty line: nothing to remove
    overlay.handleEvent(text("x"));
    overlay.handleEvent(key(SDLK_RETURN));  // typed before the first ran: both wait, in order
    EXPECT_EQ(overlay.takeSubmitted(), std::optional<std::string>("caf"));
    EXPECT_EQ(overlay.takeSubmitted(), std::optional<std::string>("x"));
    EXPECT_EQ(overlay.takeSubmitted(), std::nullopt);  // once
}

TEST_F(ConsoleOverlayTest, OnlyTheNewestLinesAreKeptAndLongOnesAreFoldedAtASpace) {
    open();
    // Twenty commands produce 40 lines, more than are kept, so the oldest must have been dropped.
    for (int i = 0; i < 20; ++i) enter(("say " + std::to_string(i)).c_str());
    ASSERT_EQ(overlay.lines().size(), app::ConsoleOverlay::kShownLines);
    EXPECT_EQ(overlay.lines().back(), "19");
    const std::string word(60, 'a');
    overlay.run("say " + word + " " + word + " " + word);
    // The echo and the output each fold into three rows of one word.
    const auto& lines = overlay.lines();
    // Each row breaks after a space, which stays at the end of the row. The echo's first row is
    // longer by its "> say ".
    const std::vector<std::string> last(lines.end() - 6, lines.end());
    EXPECT_THAT(last, ElementsAre("> say " + word + " ", word + " ", word, word + " ", word + " ", word));
    const std::string unbroken(250, 'b');
    overlay.run("say " + unbroken);
    // With no space to fold at, the text is cut at the full row width: two full rows, then the
    // rest.
    EXPECT_EQ(lines.back().size(), 250 - 2 * app::ConsoleOverlay::kRowCharacters);
}

TEST_F(ConsoleOverlayTest, ItsCanvasShowsOnlyWhileOpenWithTheNewestLineAboveTheInput) {
    core::Engine engine;
    overlay.showIn(engine);
    // The canvas is inactive while the overlay is closed, so the search has to include inactive
    // objects.
    core::GameObject* canvas = engine.persistentScene().findIncludingInactive("ConsoleOverlay");
    ASSERT_NE(canvas, nullptr);
    EXPECT_FALSE(canvas->activeInHierarchy());
    open();
    EXPECT_TRUE(canvas->activeInHierarchy());
    enter("say first");
    overlay.handleEvent(text("say"));
    const auto shown = [&](const char* name) {
        return engine.persistentScene().findIncludingInactive(name)->getComponent<ui::Text>()->text;
    };
    // Lines fill the rows from the bottom: with two lines printed, the last two rows hold them and
    // row 0 stays empty. No frame is run, so the texts must follow the events at once.
    const std::size_t last = app::ConsoleOverlay::kShownLines - 1;
    EXPECT_EQ(shown(("ConsoleLine" + std::to_string(last)).c_str()), "first");
    EXPECT_EQ(shown(("ConsoleLine" + std::to_string(last - 1)).c_str()), "> say first");
    EXPECT_EQ(shown("ConsoleLine0"), "");
    EXPECT_EQ(shown("ConsoleInput"), "> say_");
    overlay.handleEvent(key(SDLK_BACKQUOTE));
    EXPECT_FALSE(canvas->activeInHierarchy());
}

}  // namespace
