// Widgets worked by fingers: hold and tap buttons, slider drags, toggles and groups, text entry.
#include "UiFixture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace uitest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Works buttons, sliders, toggles and text fields with injected fingers and direct calls, then
// compares the recorded callbacks and the widget's state with what is expected. Each fixture
// builds its widgets under one canvas and hooks listeners that append to vectors, so both the
// order and the number of notifications are tested. A finger call runs a frame, while a direct
// call on a widget does not, and several tests rely on that to show that an effect is immediate.
class ButtonTest : public UiFixture {
public:  // the table of LostHoldTest reaches in
    // Members are initialized in the order they are declared and each of these uses the one before
    // it, so the order must stay. The engine in the base class already exists by then.
    ui::Canvas* canvas = makeCanvas();
    core::GameObject* panel = makeRect("panel", canvas->gameObject(), {{0, 0}, {1280, 720}});
    ui::Button* fire = makeButton("Fire", *panel, {{1000, 100}, {200, 200}});
    // The button spans x 1000 to 1200 and y 100 to 300, so this is its center. The other point
    // lies on the bare panel, which has no image to hit.
    const core::Vec2 onFire{1100.f, 200.f};
    const core::Vec2 offFire{600.f, 200.f};

protected:
    void SetUp() override { frames(); }
};

TEST_F(ButtonTest, AHoldIsOnePressAndOneReleaseAndATapAlsoClicks) {
    down(0, onFire);
    // Holding for more frames must not repeat the press.
    frames(5);
    EXPECT_THAT(log, ElementsAre("Fire.press"));
    EXPECT_TRUE(fire->isPressed());
    up(0);
    EXPECT_THAT(log, ElementsAre("Fire.press", "Fire.release", "Fire.click"));
    EXPECT_FALSE(fire->isPressed());
}

TEST_F(ButtonTest, LiftingOffTheButtonReleasesWithoutAClick) {
    down(0, onFire);
    move(0, offFire);
    up(0);
    EXPECT_THAT(log, ElementsAre("Fire.press", "Fire.release"));
    log.clear();
    down(0, onFire);
    move(0, offFire);
    // Ends at (1130, 200), still inside the button. Leaving and coming back adds no second press
    // or release, and the click depends on where the finger lifts.
    move(0, onFire + core::Vec2(30.f, 0.f));  // back on before lifting
    up(0);
    EXPECT_THAT(log, ElementsAre("Fire.press", "Fire.release", "Fire.click"));
}

TEST_F(ButtonTest, TwoFingersHoldItUntilTheLastLifts) {
    down(0, onFire);
    down(1, onFire);
    // The first finger to lift gives a click but no release, because the other one still holds the
    // button. Two fingers thus make one press, one release and two clicks.
    up(0);
    EXPECT_THAT(log, ElementsAre("Fire.press", "Fire.click"));
    up(1);
    EXPECT_THAT(log, ElementsAre("Fire.press", "Fire.click", "Fire.release", "Fire.click"));
}

TEST_F(ButtonTest, ACancelledFingerReleasesWithoutAClick) {
    down(0, onFire);
    // Like the other injected events it takes effect in the next frame, so one has to run before
    // the log is checked.
    input::TouchInjector::cancelAll();
    frames();
    EXPECT_THAT(log, ElementsAre("Fire.press", "Fire.release"));
}

// One way for a held button to lose its finger, and its undoing. The restore step must fully
// reverse the loss, because the test taps the button again afterwards. Lambdas without captures
// convert to these plain function pointers, which is why they get the fixture as an argument.
struct LostHold {
    const char* name;
    void (*lose)(ButtonTest&);
    void (*restore)(ButtonTest&);
};

void PrintTo(const LostHold& c, std::ostream* os) {
    *os << c.name;
}

// ButtonTest already derives from the GoogleTest base class, so the parameter comes in through the
// interface class; TestWithParam would bring in that base a second time.
class LostHoldTest : public ButtonTest, public ::testing::WithParamInterface<LostHold> {};

TEST_P(LostHoldTest, ReleasesOnceAndDoesNotClickLater) {
    down(0, onFire);
    GetParam().lose(*this);
    // The second frame would expose a release that is sent again each frame while the button stays
    // off.
    frames(2);
    EXPECT_THAT(log, ElementsAre("Fire.press", "Fire.release"));
    GetParam().restore(*this);
    frames(2);
    // The finger has been down since before the loss and lifts on a button that works again, yet
    // that old press must not turn into a click.
    up(0);
    EXPECT_THAT(log, ElementsAre("Fire.press", "Fire.release"));
    tap(0, onFire);  // and it works again afterwards
    EXPECT_THAT(log, ElementsAre("Fire.press", "Fire.release", "Fire.press", "Fire.release", "Fire.click"));
}

// The group case adds its component while the finger is down, and its restore step finds that same
// component again, so restore may run only after lose.
INSTANTIATE_TEST_SUITE_P(
    Ways, LostHoldTest,
    ::testing::Values(LostHold{"MadeNonInteractable", [](ButtonTest& t) { t.fire->setInteractable(false); },
                               [](ButtonTest& t) { t.fire->setInteractable(true); }},
                      LostHold{"ParentHidden", [](ButtonTest& t) { t.panel->setActive(false); },
                               [](ButtonTest& t) { t.panel->setActive(true); }},
                      LostHold{"Disabled", [](ButtonTest& t) { t.fire->setEnabled(false); },
                               [](ButtonTest& t) { t.fire->setEnabled(true); }},
                      LostHold{"GroupMadeNonInteractable",
                               [](ButtonTest& t) { t.panel->addComponent<ui::CanvasGroup>()->interactable = false; },
                               [](ButtonTest& t) { t.panel->getComponent<ui::CanvasGroup>()->interactable = true; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ButtonTest, SwitchingItOffOrHidingItReleasesAtOnce) {
    down(0, onFire);
    fire->setInteractable(false);  // between frames, without waiting for the next one
    EXPECT_THAT(log, ElementsAre("Fire.press", "Fire.release"));
    fire->setInteractable(true);
    // Lifts the old finger so that the same id can go down again. It adds nothing to the log, as
    // the two press and release pairs below show.
    up(0);
    down(0, onFire);
    panel->setActive(false);
    EXPECT_THAT(log, ElementsAre("Fire.press", "Fire.release", "Fire.press", "Fire.release"));
    up(0);
}

TEST_F(ButtonTest, APressOnANonInteractableButtonDoesNotClickWhenItTurnsOnMeanwhile) {
    fire->setInteractable(false);
    // The press is refused at this moment, and switching the button on before the finger lifts
    // does not make up for it.
    down(0, onFire);
    fire->setInteractable(true);
    up(0);
    EXPECT_THAT(log, IsEmpty());
}

class SliderTest : public UiFixture {
protected:
    ui::Canvas* canvas = makeCanvas();
    ui::Slider* slider = nullptr;
    std::vector<float> changes;

    // A 400-unit slider from x 100 to 500 with a fill and a handle, as engine sliders are built.
    void SetUp() override {
        core::GameObject* o = makeRect("Slider", canvas->gameObject(), {{100, 100}, {400, 40}});
        o->addComponent<ui::Image>();
        // Starts with no size, as the slider sets its anchors from the value.
        core::GameObject* fill = makeRect("Fill", *o, {{0, 0}, {0, 0}});
        core::GameObject* area = makeRect("HandleArea", *o, {{0, 0}, {0, 0}});
        // The area has to span the whole slider, because the handle's anchors are fractions of it:
        // at 0.4 the handle sits 160 units along the 400.
        ui::RectTransform::of(*area).stretch();
        core::GameObject* handle = makeRect("Handle", *area, {{0, 0}, {20, 0}});
        // A centered pivot puts the middle of the handle, not its left edge, on the anchor, which
        // the check of its screen center needs.
        ui::RectTransform::of(*handle).pivot = {0.5f, 0.5f};
        slider = o->addComponent<ui::Slider>();
        slider->fillRect = &ui::RectTransform::of(*fill);
        slider->handleRect = &ui::RectTransform::of(*handle);
        slider->onValueChanged.addListener([this](float v) { changes.push_back(v); });
        frames();
    }
    // Turns a fraction of the slider into a screen point: 0.25 gives x 200. The height of 120 is
    // the middle of the slider, which spans y 100 to 140.
    core::Vec2 at(float fraction) const { return {100.f + 400.f * fraction, 120.f}; }
};

TEST_F(SliderTest, ADragSetsTheValueAlongTheSliderClampedToItsEnds) {
    down(0, at(0.25f));
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    // Two units of 400 are 0.005, so the value goes from 0.25 to 0.255 with no drag threshold to
    // cross first.
    move(0, at(0.25f) + core::Vec2(2.f, 0.f));  // follows from the first pixel
    EXPECT_FLOAT_EQ(slider->value(), 0.255f);
    move(0, at(0.75f) + core::Vec2(0.f, 300.f));  // far off the slider vertically: only x counts
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    move(0, {2000.f, 120.f});
    EXPECT_EQ(slider->value(), 1.f);
    move(0, {-50.f, 120.f});
    EXPECT_EQ(slider->value(), 0.f);
    up(0);
    // One call for each new value: 0.25, 0.255, 0.75, 1 and 0. Lifting the finger adds none.
    EXPECT_EQ(changes.size(), 5u);

    slider->setValue(0.4f);
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 0.4f);  // the fill and handle follow the value
    EXPECT_FLOAT_EQ(slider->handleRect->anchorMin.x, 0.4f);
    EXPECT_FLOAT_EQ(slider->handleRect->screenCenter().x, at(0.4f).x);
}

TEST_F(SliderTest, TheValueStaysInTheRangeAndNotifiesOnlyOnChange) {
    // The range starts as 0 to 1, so 3 is stored and reported as 1, which is why setting 1 next is
    // no change.
    slider->setValue(3.f);
    slider->setValue(1.f);  // unchanged: no call
    slider->setValue(-2.f);
    slider->setValueWithoutNotify(0.5f);
    EXPECT_THAT(changes, ElementsAre(1.f, 0.f));
    EXPECT_EQ(slider->value(), 0.5f);

    slider->setMaxValue(10.f);
    slider->setWholeNumbers(true);
    slider->setValue(7.4f);
    EXPECT_EQ(slider->value(), 7.f);
    slider->setMaxValue(4.f);  // a smaller range pulls the value in
    EXPECT_EQ(slider->value(), 4.f);
    // A third of the way along a range of 0 to 4 is 1.32, stored as 1. The normalized value is
    // then 1 / 4, taken from the stored value and not from the finger's position.
    down(0, at(0.33f));
    EXPECT_EQ(slider->value(), 1.f);  // 1.32 rounded
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.25f);
    up(0);
}

TEST_F(SliderTest, ANonInteractableSliderIgnoresFingers) {
    slider->setInteractable(false);
    down(0, at(0.8f));
    move(0, at(0.9f));
    up(0);
    EXPECT_EQ(slider->value(), 0.f);
    EXPECT_THAT(changes, IsEmpty());
}

class ToggleTest : public UiFixture {
protected:
    ui::Canvas* canvas = makeCanvas();
    Log changes;
    ui::Toggle* makeToggle(const std::string& name, ui::Rect area) {
        core::GameObject* o = makeRect(name, canvas->gameObject(), area);
        o->addComponent<ui::Image>();
        auto* toggle = o->addComponent<ui::Toggle>();
        // The check mark is a small child in the corner, so a tap in the middle of the toggle
        // lands on the toggle's own image.
        toggle->graphic = makeImage(name + "Check", *o, {{0, 0}, {10, 10}});
        // The name is captured by copy because the listener runs long after the reference passed
        // in may have ended.
        toggle->onValueChanged.addListener([this, name](bool on) { changes.push_back(name + (on ? " on" : " off")); });
        return toggle;
    }
};

TEST_F(ToggleTest, ATapFlipsItAndItsCheckMark) {
    ui::Toggle* sound = makeToggle("sound", {{0, 0}, {100, 100}});
    frames();
    EXPECT_FALSE(sound->graphic->enabled());
    tap(0, {50.f, 50.f});
    EXPECT_TRUE(sound->isOn());
    EXPECT_TRUE(sound->graphic->enabled());
    tap(0, {50.f, 50.f});
    EXPECT_THAT(changes, ElementsAre("sound on", "sound off"));
    EXPECT_FALSE(sound->graphic->enabled());
}

TEST_F(ToggleTest, AGroupKeepsExactlyOneOn) {
    auto* group = canvas->gameObject().addComponent<ui::ToggleGroup>();
    ui::Toggle* male = makeToggle("m", {{0, 0}, {100, 100}});
    ui::Toggle* female = makeToggle("f", {{200, 0}, {100, 100}});
    // Joining order matters here: with none on, the next frame turns on the first toggle, and that
    // counts as a change and is reported as "m on".
    male->setGroup(group);
    female->setGroup(group);
    frames();  // the group starts with none on: the first one is turned on
    EXPECT_TRUE(male->isOn());
    EXPECT_FALSE(female->isOn());

    tap(0, {250.f, 50.f});
    EXPECT_FALSE(male->isOn());
    EXPECT_TRUE(female->isOn());
    tap(0, {250.f, 50.f});  // tapping the one that is on leaves it on
    EXPECT_TRUE(female->isOn());
    male->setIsOn(true);
    // The toggle that goes off reports before the one that comes on. Tapping the toggle that was
    // already on left no entry, so five remain.
    EXPECT_THAT(changes, ElementsAre("m on", "m off", "f on", "f off", "m on"));
    EXPECT_EQ(group->activeToggle(), male);

    // With this set, a tap may turn off the last toggle that is on, which the group refused
    // before.
    group->allowSwitchOff = true;
    tap(0, {50.f, 50.f});
    EXPECT_FALSE(group->anyTogglesOn());
}

class InputFieldTest : public UiFixture {
protected:
    ui::Canvas* canvas = makeCanvas();
    ui::InputField* field = nullptr;
    ui::Text* shown = nullptr;
    ui::Text* hint = nullptr;
    // The first records each edit of the text, the second the text at the moment editing ends.
    Log changes, ends;

    void SetUp() override {
        core::GameObject* o = makeRect("NameField", canvas->gameObject(), {{100, 100}, {300, 50}});
        o->addComponent<ui::Image>();
        field = o->addComponent<ui::InputField>();
        shown = makeRect("Text", *o, {{0, 0}, {300, 50}})->addComponent<ui::Text>();
        hint = makeRect("Placeholder", *o, {{0, 0}, {300, 50}})->addComponent<ui::Text>();
        field->textComponent = shown;
        field->placeholder = hint;
        // Small enough that ordinary typing runs into it. A test may set another limit before it
        // types.
        field->characterLimit = 5;
        field->onValueChanged.addListener([this](const std::string& t) { changes.push_back(t); });
        field->onEndEdit.addListener([this](const std::string& t) { ends.push_back(t); });
        makeButton("Other", canvas->gameObject(), {{600, 100}, {100, 100}});
        frames();
    }
    ui::EventSystem& events() { return ui::EventSystem::get(); }
};

TEST_F(InputFieldTest, ATapFocusesItAndTypingStopsAtTheCharacterLimit) {
    EXPECT_FALSE(events().typeText("x"));  // nothing focused: the keys go nowhere
    EXPECT_FALSE(events().wantsTextInput());
    tap(0, {200.f, 120.f});
    EXPECT_TRUE(field->isFocused());
    EXPECT_TRUE(events().wantsTextInput());
    EXPECT_EQ(shown->text, "|") << "a caret shows the focus";
    EXPECT_FALSE(hint->enabled());
    // The call reports that a field took the keys, not that every character fit: five of the eight
    // are kept, and they arrive as a single change.
    EXPECT_TRUE(events().typeText("Agent007"));
    EXPECT_EQ(field->text(), "Agent");
    // The caret is added to the displayed text alone; the field's own text stays without it.
    EXPECT_EQ(shown->text, "Agent|");
    events().typeText("X");  // full: no change
    events().backspace();
    events().submit();
    EXPECT_THAT(changes, ElementsAre("Agent", "Agen"));
    EXPECT_THAT(ends, ElementsAre("Agen"));
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(shown->text, "Agen") << "no caret once the editing ended";
    EXPECT_FALSE(events().typeText("y"));

    field->setText("Longer name");  // the limit holds for code too
    EXPECT_EQ(field->text(), "Longe");
}

TEST_F(InputFieldTest, TheLimitCountsCharactersNotBytes) {
    field->characterLimit = 3;
    field->activate();
    // The ë takes two bytes in UTF-8, so "Zoë" is four bytes but three characters. It just fits
    // the limit, and the exclamation mark is dropped.
    events().typeText("Zo\xC3\xAB!");  // "Zoë!"
    EXPECT_EQ(field->text(), "Zo\xC3\xAB");
    EXPECT_EQ(ui::InputField::characterCount(field->text()), 3u);
    events().backspace();  // removes the whole ë
    EXPECT_EQ(field->text(), "Zo");
    // The literal is split because a hex escape takes in every hex digit that follows, so an "a"
    // right after \x01 would become part of it. The "b" comes after the line break has ended the
    // editing and is lost.
    events().typeText(
        "\t\x01"
        "a\n"
        "b");  // control characters dropped; the line break submits
    EXPECT_EQ(field->text(), "Zoa");
    EXPECT_FALSE(field->isFocused());
    EXPECT_THAT(ends, ElementsAre("Zoa"));
}

TEST_F(InputFieldTest, EditingEndsWhenAFingerGoesDownElsewhereOrTheFieldIsHidden) {
    tap(0, {200.f, 120.f});
    events().typeText("Bo");
    // Editing ends as the finger goes down, before it lifts, and even though it is a different
    // finger from the one that gave the focus.
    down(1, {650.f, 150.f});  // on another button
    EXPECT_FALSE(field->isFocused());
    up(1);
    tap(0, {200.f, 120.f});
    down(0, {200.f, 120.f});  // a second tap on the field keeps the editing
    EXPECT_TRUE(field->isFocused());
    up(0);
    down(0, {900.f, 600.f});  // free screen
    up(0);
    tap(0, {200.f, 120.f});
    // Hiding the field ends the editing within the call, since no frame runs before the checks.
    // Nothing was typed after "Bo", so the three endings carry the same text.
    field->gameObject().setActive(false);
    EXPECT_THAT(ends, ElementsAre("Bo", "Bo", "Bo"));
    EXPECT_FALSE(events().wantsTextInput());
}

TEST_F(InputFieldTest, CancelPutsBackTheTextItHadWhenFocused) {
    field->setText("Ann");
    // Focusing stores the current text, "Ann", as what a cancel goes back to.
    field->activate();
    events().typeText("ie");
    EXPECT_EQ(field->text(), "Annie");
    events().cancelEdit();
    EXPECT_EQ(field->text(), "Ann");
    // A cancel also reports the end of editing, with the restored text instead of the abandoned
    // one.
    EXPECT_THAT(ends, ElementsAre("Ann"));
    field->setText("");
    EXPECT_TRUE(hint->enabled());  // the placeholder shows while empty
}

}  // namespace
}  // namespace uitest
