/*
 * Holds the text of an editable field and applies typing, deletion and cancelling to it as UTF-8.
 * Edits go through set(), which applies the character limit, refreshes the graphics and notifies
 * listeners. Focus is shared with EventSystem: activate() asks it for the focus, and it sets
 * focused_ here; deactivate() clears the flag and reports back.
 */
#include "platform/ui/InputField.h"

#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

namespace ui {

namespace {
bool isContinuationByte(unsigned char c) {
    // UTF-8 continuation bytes have the form 10xxxxxx; every other byte starts a character.
    return (c & 0xC0) == 0x80;
}

// The first `limit` code points of `s` (all of it when limit <= 0).
std::string_view prefixOfCharacters(std::string_view s, int limit) {
    if (limit <= 0) return s;
    std::size_t count = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (isContinuationByte(static_cast<unsigned char>(s[i]))) continue;
        // Cuts just before the character that would exceed the limit: with limit 2, "aéb" (four
        // bytes) keeps three bytes, "aé".
        if (count == static_cast<std::size_t>(limit)) return s.substr(0, i);
        ++count;
    }
    return s;
}
}  // namespace

std::size_t InputField::characterCount(std::string_view utf8) {
    std::size_t count = 0;
    for (char c : utf8)
        if (!isContinuationByte(static_cast<unsigned char>(c))) ++count;
    return count;
}

void InputField::awake() {
    Selectable::awake();
    updateGraphics();
}

void InputField::onDisable() {
    deactivate();
    Selectable::onDisable();
}

void InputField::setText(std::string_view text) {
    set(text, true);
}
void InputField::setTextWithoutNotify(std::string_view text) {
    set(text, false);
}

void InputField::set(std::string_view text, bool notify) {
    const std::string_view cut = prefixOfCharacters(text, characterLimit);
    // Compared after the cut, so typing into a full field changes nothing and notifies nobody.
    if (cut == text_) return;
    text_.assign(cut);
    updateGraphics();
    if (notify) onValueChanged.invoke(text_);
}

void InputField::activate() {
    if (focused_ || !isActiveAndEnabled() || !isInteractable()) return;
    EventSystem::get().focus(this);
}

void InputField::deactivate() {
    if (!focused_) return;
    // Cleared before the listeners run, so a nested deactivate() returns at once and onEndEdit
    // fires once.
    focused_ = false;
    updateGraphics();
    if (EventSystem* events = EventSystem::current()) events->focusEnded(*this);
    onEndEdit.invoke(text_);
}

void InputField::appendText(std::string_view utf8) {
    if (!focused_) return;
    // Built in a copy and applied once, so a whole chunk raises at most one onValueChanged.
    std::string next = text_;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        // A line break submits and drops the rest: "ab\ncd" adds "ab" only.
        if (c == '\n' || c == '\r') {
            set(next, true);
            submit();
            return;
        }
        if (c < 0x20 || c == 0x7F) continue;
        next.push_back(static_cast<char>(c));
    }
    set(next, true);
}

void InputField::backspace() {
    if (!focused_ || text_.empty()) return;
    // Steps back over continuation bytes to the character's first byte, so "aé" becomes "a" and
    // not a broken sequence.
    std::size_t end = text_.size() - 1;
    while (end > 0 && isContinuationByte(static_cast<unsigned char>(text_[end]))) --end;
    const std::string shorter = text_.substr(0, end);
    set(shorter, true);
}

void InputField::cancel() {
    if (!focused_) return;
    set(textAtFocus_, true);
    // Runs after the old text is back, so onEndEdit reports the restored text.
    deactivate();
}

void InputField::onPointerClick(const PointerEvent& event) {
    if (consumeClick(event.pointerId)) activate();
}

void InputField::updateGraphics() {
    // While editing, a caret after the text shows where typing goes, in place of the hint.
    if (Text* shown = textComponent.get()) shown->text = focused_ ? text_ + kCaret : text_;
    if (Graphic* hint = placeholder.get()) hint->setEnabled(text_.empty() && !focused_);
}

}  // namespace ui
