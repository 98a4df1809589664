/*
 * Shows a console panel over the game and edits its input line from SDL events. handleEvent
 * changes the open state and the text; Enter only queues the line, which takeSubmitted hands out
 * and run then executes, so commands do not run inside event handling. Output passes through show
 * into a short list of folded lines, and refresh copies that list and the input into the text
 * rows. The state lives apart from the widgets, so lines that arrive while the panel is closed
 * appear when it opens.
 */
#include "app/ConsoleOverlay.h"

#include <SDL2/SDL_keyboard.h>

#include <sstream>

#include "app/Console.h"
#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace app {

namespace {
constexpr float kRowHeight = 22.f;
constexpr int kFontSize = 17;

bool isToggle(SDL_Keycode key) {
    return key == SDLK_BACKQUOTE || key == SDLK_F1;
}

// Backspace removes a whole character, not one byte of it.
void popCharacter(std::string& text) {
    while (!text.empty()) {
        const unsigned char last = static_cast<unsigned char>(text.back());
        text.pop_back();
        if ((last & 0xC0) != 0x80) break;
    }
}
}  // namespace

void ConsoleOverlay::showIn(core::Engine& engine) {
    core::Scene& scene = engine.persistentScene();
    core::GameObject* root = ui::RectTransform::createObject(scene, "ConsoleOverlay");
    auto* canvas = root->addComponent<ui::Canvas>();
    canvas->matchWidthOrHeight = 1.f;
    canvas->sortOrder = 10000;  // over every screen of the game
    canvas_ = canvas;
    // Room for the output rows and the input row, plus 6 units of margin above and below.
    const float height = kRowHeight * static_cast<float>(kShownLines + 1) + 12.f;
    core::GameObject* panel = ui::RectTransform::createObject(scene, "ConsolePanel", &root->transform());
    ui::RectTransform& rect = ui::RectTransform::of(*panel);
    rect.setAnchors({0.f, 1.f}, {1.f, 1.f});
    rect.pivot = {0.5f, 1.f};
    rect.sizeDelta = {0.f, height};
    auto* back = panel->addComponent<ui::Image>();
    back->color = ui::Color{0.02f, 0.03f, 0.05f, 0.85f};
    // Keeps the panel's background from catching pointer clicks.
    back->raycastTarget = false;
    const auto row = [&](const std::string& name, std::size_t index, ui::Color colour) {
        core::GameObject* object = ui::RectTransform::createObject(scene, name, &panel->transform());
        ui::RectTransform& r = ui::RectTransform::of(*object);
        r.setAnchors({0.f, 1.f}, {1.f, 1.f});
        r.pivot = {0.f, 1.f};
        // Rows hang from the panel's top edge, so y goes down by one row height per index: row 2
        // is at -6 - 44 = -50.
        r.anchoredPosition = {12.f, -6.f - kRowHeight * static_cast<float>(index)};
        // The row stretches with the panel; 24 less in width and the start at 12 leave an equal
        // margin on both sides.
        r.sizeDelta = {-24.f, kRowHeight};
        auto* text = object->addComponent<ui::Text>();
        text->fontSize = kFontSize;
        text->alignment = ui::TextAnchor::MiddleLeft;
        text->color = colour;
        return text;
    };
    for (std::size_t i = 0; i < kShownLines; ++i)
        rows_[i] = row("ConsoleLine" + std::to_string(i), i, ui::Color{0.85f, 0.88f, 0.9f, 1.f});
    inputRow_ = row("ConsoleInput", kShownLines, ui::Color{0.95f, 0.76f, 0.31f, 1.f});
    // Applies an open state that was set before the widgets existed.
    root->setActive(open_);
    refresh();
}

void ConsoleOverlay::setOpen(bool open) {
    // Keeps the SDL text input calls paired, one start for one stop.
    if (open == open_) return;
    open_ = open;
    if (open) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
    if (ui::Canvas* canvas = canvas_.get()) canvas->gameObject().setActive(open);
    refresh();
}

void ConsoleOverlay::refresh() {
    if (!canvas_ || !open_) return;
    for (std::size_t i = 0; i < kShownLines; ++i) {
        // The newest line sits just above the input line.
        const std::size_t empty = kShownLines - lines_.size();
        if (ui::Text* text = rows_[i].get()) text->text = i < empty ? std::string() : lines_[i - empty];
    }
    if (ui::Text* text = inputRow_.get()) text->text = "> " + input_ + "_";
}

bool ConsoleOverlay::handleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
            // Ignoring key repeats here means that holding the key that closed the console does
            // not open it again.
            if (!open_ && isToggle(event.key.keysym.sym) && !event.key.repeat) {
                setOpen(true);
                // The backquote key also sends its character as a text event, which must not land
                // in the input line. F1 sends no text, so nothing is skipped for it.
                skipOpeningText_ = event.key.keysym.sym == SDLK_BACKQUOTE;
                return true;
            }
            return open_ && handleKey(event.key);
        case SDL_KEYUP:
            // Key releases are claimed while the console is open, just like the presses.
            return open_;
        case SDL_TEXTINPUT:
            if (!open_) return false;
            if (skipOpeningText_ && std::string_view(event.text.text) == "`") {
                skipOpeningText_ = false;
                return true;
            }
            skipOpeningText_ = false;
            input_ += event.text.text;
            refresh();
            return true;
        default:
            return false;
    }
}

bool ConsoleOverlay::handleKey(const SDL_KeyboardEvent& key) {
    // Another key press means the opening backquote's text is no longer to be expected, so a
    // backquote typed later counts as text.
    skipOpeningText_ = false;
    switch (key.keysym.sym) {
        case SDLK_ESCAPE:
        case SDLK_BACKQUOTE:
        case SDLK_F1:
            setOpen(false);
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            // An empty line is neither remembered nor queued. The history takes its copy first
            // because the next line moves the text away.
            if (!input_.empty()) {
                history_.push_back(input_);
                submitted_.push_back(std::move(input_));
                input_.clear();
            }
            // One past the newest entry stands for a fresh line. With two entries, Up goes to 1
            // and then 0 and stays there; Down goes back to 1, then to 2, which clears the input.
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
    refresh();
    // Claims every key, even those without a function here, so typing does not also steer the
    // game.
    return true;
}

bool ConsoleOverlay::quitRequested() const {
    return console_.stopRequested();
}

// Hands out one line per call, oldest first, and nothing once the queue is empty.
std::optional<std::string> ConsoleOverlay::takeSubmitted() {
    if (submitted_.empty()) return std::nullopt;
    std::string line = std::move(submitted_.front());
    submitted_.pop_front();
    return line;
}

void ConsoleOverlay::run(const std::string& line) {
    show("> " + line);
    std::ostringstream printed;
    try {
        console_.execute(line, printed);
    } catch (const std::exception& e) {
        // The error follows whatever the command printed before it failed, so both are shown.
        printed << "error: " << e.what() << "\n";
    }
    std::istringstream text(printed.str());
    for (std::string out; std::getline(text, out);) show(out);
    refresh();
}

void ConsoleOverlay::show(const std::string& text) {
    // Long lines are folded here, at a space where there is one: a row that wrapped by itself
    // would run into the row below.
    std::string_view rest = text;
    // The body runs at least once, so an empty text still makes a blank row.
    do {
        std::size_t cut = rest.size();
        if (cut > kRowCharacters) {
            // The limit counts bytes. The cut then backs up to the start of a UTF-8 character so
            // that none is split between rows.
            cut = kRowCharacters;
            while (cut > 0 && (static_cast<unsigned char>(rest[cut]) & 0xC0) == 0x80) --cut;
            // Uses a space only in the second half of the row, to avoid very short rows. If the
            // limit were 10, "abcdefg hijkl" would break after the space at 7, while "ab
            // cdefghijkl" would be cut at 10.
            if (const std::size_t space = rest.rfind(' ', cut); space != std::string_view::npos && space > cut / 2)
                cut = space + 1;
        }
        lines_.emplace_back(rest.substr(0, cut));
        rest.remove_prefix(cut);
    } while (!rest.empty());
    while (lines_.size() > kShownLines) lines_.pop_front();
}

}  // namespace app
