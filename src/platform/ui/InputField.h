#pragma once
// A one-line text entry. A tap focuses it; while it is focused the app feeds it the keyboard
// (EventSystem::typeText and friends, or the calls below). Editing ends with Enter (submit), with
// Escape (cancel: the text goes back to what it was when the field was focused), when a finger
// goes down anywhere else, or when the field is disabled or hidden; onEndEdit then gets the text.
//
//   nameField->characterLimit = 12;
//   nameField->textComponent = nameText;      // shows the text
//   nameField->placeholder = hintText;        // shown while the text is empty
//   nameField->onEndEdit.addListener([](const std::string& name) { store("PlayerName", name); });
//
// While it is focused the shown text ends in kCaret and the placeholder is hidden.
// characterLimit counts characters (UTF-8 code points), 0 means no limit; longer input is cut,
// programmatic setText() included. Control characters are dropped.
#include <string>
#include <string_view>

#include "platform/core/Ref.h"
#include "platform/ui/Event.h"
#include "platform/ui/Selectable.h"

namespace ui {

class Text;

class InputField : public Selectable {
public:
    static constexpr char kCaret = '|';

    int characterLimit = 0;
    core::Ref<Text> textComponent;
    core::Ref<Graphic> placeholder;
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    void setText(std::string_view text);
    void setTextWithoutNotify(std::string_view text);

    bool isFocused() const { return focused_; }
    void activate();    // focus it (interactable, active fields only)
    void deactivate();  // end editing: onEndEdit

    // Keyboard input; ignored unless focused. A line break in `utf8` submits.
    void appendText(std::string_view utf8);
    void backspace();
    void submit() { deactivate(); }
    void cancel();

    static std::size_t characterCount(std::string_view utf8);

    void onPointerClick(const PointerEvent& event) override;

protected:
    void awake() override;
    void onDisable() override;

private:
    friend class EventSystem;
    void set(std::string_view text, bool notify);
    void updateGraphics();

    std::string text_;
    std::string textAtFocus_;
    bool focused_ = false;
};

}  // namespace ui
