// Working the UI by name (tests, console) and the listener lists of widget events.
#include "UiFixture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Event.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiAutomation.h"

namespace uitest {
namespace {

using Outcome = ui::UiAutomation::Outcome;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ui::UiAutomation;

// Builds a small menu through member initialisers. They run in declaration order after the
// UiFixture base is ready, and each uses the member it hangs from, so canvas must stay before
// panel and panel before the buttons.
class AutomationTest : public UiFixture {
protected:
    ui::Canvas* canvas = makeCanvas("MenuCanvas");
    core::GameObject* panel = makeRect("MainPanel", canvas->gameObject(), {{0, 0}, {1280, 720}});
    ui::Button* play = makeButton("PlayBtn", *panel, {{500, 300}, {200, 80}});
    ui::Button* fire = makeButton("FireBtn", *panel, {{1000, 100}, {150, 150}});
    void SetUp() override { frames(); }
};

TEST_F(AutomationTest, ClickPressAndReleaseByName) {
    EXPECT_EQ(UiAutomation::click("PlayBtn"), Outcome::Done);
    EXPECT_THAT(log, ElementsAre("PlayBtn.press", "PlayBtn.release", "PlayBtn.click"));
    log.clear();

    EXPECT_EQ(UiAutomation::press("FireBtn"), Outcome::Done);
    // A second press on a held button is refused and logs nothing, as the list at the end shows.
    EXPECT_EQ(UiAutomation::press("FireBtn"), Outcome::AlreadyPressed);
    frames(3);
    EXPECT_TRUE(UiAutomation::isPressed("FireBtn"));
    EXPECT_TRUE(fire->isPressed());
    EXPECT_EQ(UiAutomation::release("FireBtn"), Outcome::Done);
    EXPECT_EQ(UiAutomation::release("FireBtn"), Outcome::NotPressed);
    EXPECT_THAT(log, ElementsAre("FireBtn.press", "FireBtn.release", "FireBtn.click"));
}

TEST_F(AutomationTest, APressHeldByNameEndsWhenTheButtonIsSwitchedOff) {
    UiAutomation::press("FireBtn");
    // The group sits on the panel, so switching it off reaches the button below it. The next
    // frames end the held press with a release but no click.
    panel->addComponent<ui::CanvasGroup>()->interactable = false;
    frames();
    EXPECT_THAT(log, ElementsAre("FireBtn.press", "FireBtn.release"));
    // Switched on again first, so the button's state cannot be the reason why the late release has
    // no effect.
    panel->getComponent<ui::CanvasGroup>()->interactable = true;
    UiAutomation::release("FireBtn");
    EXPECT_THAT(log, ElementsAre("FireBtn.press", "FireBtn.release"));  // no click, no second release
}

TEST_F(AutomationTest, AButtonHiddenWhileHeldCanBeLetGoAndHeldAgain) {
    EXPECT_EQ(UiAutomation::press("FireBtn"), Outcome::Done);
    fire->gameObject().setActive(false);
    frames();
    // Letting go must work on an inactive object too; otherwise the later press would find the
    // button still held.
    EXPECT_EQ(UiAutomation::release("FireBtn"), Outcome::Done);
    fire->gameObject().setActive(true);
    frames();
    EXPECT_EQ(UiAutomation::press("FireBtn"), Outcome::Done);
}

TEST_F(AutomationTest, ReportsWhyNothingHappened) {
    EXPECT_EQ(UiAutomation::click("NoSuchBtn"), Outcome::NotFound);
    play->setInteractable(false);
    EXPECT_EQ(UiAutomation::click("PlayBtn"), Outcome::NotInteractable);
    // The panel exists and is active, but neither it nor its parent handles clicks.
    EXPECT_EQ(UiAutomation::click("MainPanel"), Outcome::NoHandler);
    // Hiding the parent is enough to make the button inactive.
    panel->setActive(false);
    EXPECT_EQ(UiAutomation::click("FireBtn"), Outcome::Inactive);
    EXPECT_THAT(log, IsEmpty());
    EXPECT_STREQ(UiAutomation::describe(Outcome::NotInteractable), "the widget is not interactable");
}

TEST_F(AutomationTest, FindsWidgetsByNameOrPathAndWhereTheyAreOnScreen) {
    EXPECT_EQ(UiAutomation::find<ui::Button>("PlayBtn"), play);
    EXPECT_EQ(UiAutomation::find<ui::Button>("MenuCanvas/MainPanel/FireBtn"), fire);
    // The object is found, but it has no Slider, so the typed lookup gives null.
    EXPECT_EQ(UiAutomation::find<ui::Slider>("PlayBtn"), nullptr);
    makeImage("Label", play->gameObject(), {{0, 0}, {10, 10}});
    EXPECT_EQ(UiAutomation::click("PlayBtn/Label"), Outcome::Done);  // a part of a button presses the button
    EXPECT_THAT(log, ElementsAre("PlayBtn.press", "PlayBtn.release", "PlayBtn.click"));

    const auto center = UiAutomation::screenCenter("FireBtn");
    ASSERT_TRUE(center);
    // Lower-left corner (1000, 100) plus half of 150 on both axes.
    EXPECT_EQ(*center, core::Vec2(1075.f, 175.f));
    EXPECT_TRUE(UiAutomation::isReachable("FireBtn"));
    // Added to the canvas after MainPanel, so it lies on top, and its area, x 900 to 1280 over the
    // full height, covers the button's centre.
    makeImage("Cover", canvas->gameObject(), {{900, 0}, {380, 720}});  // a pop-up over it
    EXPECT_FALSE(UiAutomation::isReachable("FireBtn"));
}

TEST(EventTest, ListenersMayRemoveThemselvesAndOwnedOnesDieWithTheirOwner) {
    core::Engine engine;
    ui::Event<int> event;
    std::vector<std::string> calls;
    // Declared apart from its assignment because the listener captures it by reference to remove
    // itself.
    ui::ListenerId once;
    once = event.addListener([&](int v) {
        calls.push_back("once " + std::to_string(v));
        // The listener goes on using its captures after this line, so the event must keep the
        // callable alive until the call returns.
        event.removeListener(once);
        // A listener added during invoke waits for the next one: the expected calls hold "added 2"
        // but no "added 1".
        event.addListener([&](int w) { calls.push_back("added " + std::to_string(w)); });
    });
    core::GameObject* owner = engine.activeScene().createObject("owner");
    event.addListener(*owner, [&](int v) { calls.push_back("owned " + std::to_string(v)); });
    event.invoke(1);
    engine.destroy(owner);
    event.invoke(2);
    EXPECT_THAT(calls, ElementsAre("once 1", "owned 1", "added 2"));
    EXPECT_EQ(event.listenerCount(), 1u);
}

}  // namespace
}  // namespace uitest
