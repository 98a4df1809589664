#pragma once
// The console as a line in the window, for developers and testers (`sniper --console`): the
// backquote key or F1 opens it over the game, Enter runs the line, Up and Down walk the lines run
// before, Esc or the backquote closes it. What a command prints shows above the line. While it is
// open it takes the keyboard, so typing never fires or walks; the mouse and fingers still reach
// the game. It draws as a UI canvas of its own in the persistent scene, on top of every other,
// so scene loads keep it and the UI renderer needs nothing new.
//
//   ConsoleOverlay overlay(console);
//   overlay.showIn(engine);                               // once the engine runs
//   if (overlay.handleEvent(event)) continue;            // the overlay's key: the game skips it
//   if (auto line = overlay.takeSubmitted()) overlay.run(*line);   // between frames
#include <SDL2/SDL_events.h>

#include <array>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Ref.h"

namespace core {
class Engine;
}
namespace ui {
class Canvas;
class Text;
}  // namespace ui

namespace app {

class Console;

class ConsoleOverlay {
public:
    static constexpr std::size_t kShownLines = 12;
    static constexpr std::size_t kRowCharacters = 110;  // fits a row at the smallest window width

    explicit ConsoleOverlay(Console& console) : console_(console) {}

    // Builds its canvas (hidden until opened); without it the overlay works unseen (tests).
    void showIn(core::Engine& engine);

    bool isOpen() const { return open_; }
    void setOpen(bool open);
    // True when the event was the overlay's and the game must not see it.
    bool handleEvent(const SDL_Event& event);
    // The lines the player entered, oldest first, each once; the app runs them between frames.
    std::optional<std::string> takeSubmitted();
    // Runs a line and shows what it printed, or its error.
    void run(const std::string& line);

    // The console's "quit" ran: the game should end.
    bool quitRequested() const;

    const std::string& input() const { return input_; }
    // The newest last; at most kShownLines.
    const std::deque<std::string>& lines() const { return lines_; }

private:
    bool handleKey(const SDL_KeyboardEvent& key);
    void show(const std::string& text);
    void refresh();

    Console& console_;
    bool open_ = false;
    bool skipOpeningText_ = false;  // the backquote that opened it arrives as text too
    std::string input_;
    std::deque<std::string> submitted_;
    std::deque<std::string> lines_;
    std::vector<std::string> history_;
    std::size_t historyAt_ = 0;  // == history_.size(): the line being typed
    core::Ref<ui::Canvas> canvas_;
    std::array<core::Ref<ui::Text>, kShownLines> rows_;
    core::Ref<ui::Text> inputRow_;
};

}  // namespace app
