#include "app/ConsoleOverlay.h"

#include <SDL2/SDL_keyboard.h>

#include <sstream>

#include "app/Console.h"

namespace app {

namespace {
bool isToggle(SDL_Keycode key) { return key == SDLK_BACKQUOTE || key == SDLK_F1; }

// Backspace removes a whole character, not one byte of it.
void popCharacter(std::string& text) {
    while (!text.empty()) {
        const unsigned char last = static_cast<unsigned char>(text.back());
        text.pop_back();
        if ((last & 0xC0) != 0x80) break;
    }
}
}  // namespace

void ConsoleOverlay::setOpen(bool open) {
    if (open == open_) return;
    open_ = open;
    if (open) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

bool ConsoleOverlay::handleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
            if (!open_ && isToggle(event.key.keysym.sym) && !event.key.repeat) {
                setOpen(true);
                skipOpeningText_ = event.key.keysym.sym == SDLK_BACKQUOTE;
                return true;
            }
            return open_ && handleKey(event.key);
        case SDL_KEYUP:
            return open_;
        case SDL_TEXTINPUT:
            if (!open_) return false;
            if (skipOpeningText_ && std::string_view(event.text.text) == "`") {
                skipOpeningText_ = false;
                return true;
            }
            skipOpeningText_ = false;
            input_ += event.text.text;
            return true;
        default:
            return false;
    }
}

bool ConsoleOverlay::handleKey(const SDL_KeyboardEvent& key) {
    skipOpeningText_ = false;
    switch (key.keysym.sym) {
        case SDLK_ESCAPE:
        case SDLK_BACKQUOTE:
        case SDLK_F1:
            setOpen(false);
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            if (!input_.empty()) {
                history_.push_back(input_);
                submitted_ = std::move(input_);
                input_.clear();
            }
            historyAt_ = history_.size();
            break;
        case SDLK_BACKSPACE:
            popCharacter(input_);
            break;
        case SDLK_UP:
            if (historyAt_ > 0) input_ = history_[--historyAt_];
            break;
        case SDLK_DOWN:
            if (historyAt_ < history_.size()) ++historyAt_;
            input_ = historyAt_ < history_.size() ? history_[historyAt_] : std::string();
            break;
        default:
            break;
    }
    return true;
}

std::optional<std::string> ConsoleOverlay::takeSubmitted() {
    std::optional<std::string> line = std::move(submitted_);
    submitted_.reset();
    return line;
}

void ConsoleOverlay::run(const std::string& line) {
    show("> " + line);
    std::ostringstream printed;
    try {
        console_.execute(line, printed);
    } catch (const std::exception& e) {
        printed << "error: " << e.what() << "\n";
    }
    std::istringstream text(printed.str());
    for (std::string out; std::getline(text, out);) show(out);
}

void ConsoleOverlay::show(const std::string& text) {
    lines_.push_back(text);
    while (lines_.size() > kShownLines) lines_.pop_front();
}

}  // namespace app
