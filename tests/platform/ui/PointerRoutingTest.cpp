// Which element a finger reaches: top-most raycast target, canvases by sort order, canvas groups,
// and "is this finger over the UI".
#include <functional>

#include "UiFixture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace uitest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Lays two overlapping buttons, nested elements, stacked canvases and canvas groups on the screen,
// then checks which of them a finger reaches. Evidence comes from three places: the log filled by
// the buttons' listeners, direct raycasts through the event system, and its query for fingers over
// the UI. Each test builds its tree, runs a frame, and then probes or changes it. The last two
// tests use the same trees to check draw order, tinting and the effect of a group on its widgets.
struct OverlapCase {
    const char* name;
    // Runs after the tree has lived for one frame, and the tap follows with no extra frame, so a
    // change has to take effect by the tap's own frames.
    std::function<void(ui::Button& below, ui::Button& above)> change;
    Log expected;  // what a tap in the overlap does
};

// GoogleTest finds this by argument-dependent lookup, so a failure shows the case name instead of
// the raw bytes of the struct.
void PrintTo(const OverlapCase& c, std::ostream* os) {
    *os << c.name;
}

class OverlapTest : public UiFixture, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(OverlapTest, ATapInTheOverlapReachesTheTopMostTarget) {
    ui::Canvas* canvas = makeCanvas();
    // A rect is a lower-left corner and a size, so A spans x 100 to 300 and B spans x 200 to 400,
    // both at y 100 to 200. The tap at (250, 150) lies inside both.
    ui::Button* below = makeButton("A", canvas->gameObject(), {{100, 100}, {200, 100}});
    ui::Button* above = makeButton("B", canvas->gameObject(), {{200, 100}, {200, 100}});  // later sibling
    frames();
    GetParam().change(*below, *above);
    tap(0, {250.f, 150.f});
    EXPECT_EQ(log, GetParam().expected);
}

// Not null for these buttons, because makeButton puts an image on the same object.
const auto imageOf = [](ui::Button& b) { return b.gameObject().getComponent<ui::Image>(); };

// The closing lambda turns the case name into the test's suffix, so names must be unique and hold
// no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, OverlapTest,
    ::testing::Values(OverlapCase{"LaterSiblingIsOnTop", [](auto&, auto&) {}, {"B.press", "B.release", "B.click"}},
                      OverlapCase{"InactiveIsSkipped",
                                  [](auto&, auto& b) { b.gameObject().setActive(false); },
                                  {"A.press", "A.release", "A.click"}},
                      OverlapCase{"DisabledImageIsSkipped",
                                  [](auto&, auto& b) { imageOf(b)->setEnabled(false); },
                                  {"A.press", "A.release", "A.click"}},
                      OverlapCase{"NonRaycastTargetIsSkipped",
                                  [](auto&, auto& b) { imageOf(b)->raycastTarget = false; },
                                  {"A.press", "A.release", "A.click"}},
                      OverlapCase{"GroupLettingRaycastsThroughIsSkipped",
                                  [](auto&, auto& b) {
                                      // The generic lambda makes the type of b dependent, so the
                                      // template keyword is needed for the compiler to parse the
                                      // call.
                                      b.gameObject().template addComponent<ui::CanvasGroup>()->blocksRaycasts = false;
                                  },
                                  {"A.press", "A.release", "A.click"}},
                      // A greyed-out button still covers what lies beneath: the tap does nothing at all.
                      OverlapCase{
                          "NonInteractableSwallowsTheTap", [](auto&, auto& b) { b.setInteractable(false); }, {}},
                      OverlapCase{"DisabledButtonSwallowsTheTap", [](auto&, auto& b) { b.setEnabled(false); }, {}},
                      OverlapCase{"NonInteractableBelowIsNotReached",
                                  [](auto& a, auto& b) {
                                      // With B inactive the tap gets as far as A, which is still
                                      // hit but does not react, so the log stays empty.
                                      a.setInteractable(false);
                                      b.gameObject().setActive(false);
                                  },
                                  {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiFixture, ChildrenDrawOnTopAndAnIconReachesItsButton) {
    ui::Canvas* canvas = makeCanvas();
    ui::Image* panel = makeImage("panel", canvas->gameObject(), {{0, 0}, {600, 400}});
    ui::Button* button = makeButton("Btn", panel->gameObject(), {{100, 100}, {200, 100}});
    // Offsets add up through the parents: panel 0, button 100 and icon 10 put the icon at 110 to
    // 160 on both axes. So (120, 120) hits it, while (250, 150) is past it but still on the
    // button.
    makeImage("icon", button->gameObject(), {{10, 10}, {50, 50}});
    auto* label = makeRect("label", button->gameObject(), {{0, 0}, {200, 100}})->addComponent<ui::Text>();
    label->text = "START";
    frames();

    ui::EventSystem& events = ui::EventSystem::get();
    EXPECT_EQ(events.raycast({120.f, 120.f})->gameObject().name, "icon");
    EXPECT_EQ(events.raycast({250.f, 150.f})->gameObject().name, "Btn");  // the text takes no touches
    EXPECT_EQ(events.raycast({500.f, 300.f})->gameObject().name, "panel");
    EXPECT_EQ(events.raycast({700.f, 300.f}), nullptr);

    // The icon is the raycast hit but has no handler of its own, so the events go to the button
    // above it in the hierarchy.
    tap(0, {120.f, 120.f});
    EXPECT_THAT(log, ElementsAre("Btn.press", "Btn.release", "Btn.click"));
    log.clear();
    tap(0, {500.f, 300.f});  // on the panel: over the UI, but nothing handles it
    EXPECT_THAT(log, IsEmpty());
}

TEST_F(UiFixture, AHigherSortOrderCanvasIsOnTop) {
    // Made before the other canvas, so creation order alone would leave it underneath.
    ui::Canvas* popup = makeCanvas("Popup", 5);
    makeButton("Top", popup->gameObject(), {{0, 0}, {300, 300}});
    ui::Canvas* hud = makeCanvas("Hud", 0);  // made later, sorted lower
    makeButton("Bottom", hud->gameObject(), {{0, 0}, {300, 300}});
    frames();

    // The list runs from back to front: the canvas with order 0 comes first and the one with order
    // 5, which takes the touch, comes last.
    auto drawOrder = ui::EventSystem::get().canvasesInDrawOrder();
    ASSERT_EQ(drawOrder.size(), 2u);
    EXPECT_EQ(drawOrder[0], hud);
    EXPECT_EQ(drawOrder[1], popup);

    tap(0, {100.f, 100.f});
    // A plain field write, with no frame before the next tap, is enough to put this canvas below
    // order 0.
    popup->sortOrder = -1;
    tap(0, {100.f, 100.f});
    popup->setEnabled(false);
    // Order 9 would win if the canvas still counted, so the third tap reaching Bottom shows that a
    // disabled canvas is left out whatever its order.
    popup->sortOrder = 9;
    tap(0, {100.f, 100.f});
    EXPECT_THAT(log, ElementsAre("Top.press", "Top.release", "Top.click", "Bottom.press", "Bottom.release",
                                 "Bottom.click", "Bottom.press", "Bottom.release", "Bottom.click"));
}

TEST_F(UiFixture, AFingerIsOverTheUiWhereARaycastTargetIs) {
    ui::Canvas* canvas = makeCanvas();
    makeButton("Fire", canvas->gameObject(), {{1100, 50}, {120, 120}});
    auto* hint = makeRect("hint", canvas->gameObject(), {{0, 0}, {1280, 720}})->addComponent<ui::Text>();
    hint->text = "drag to aim";  // covers the screen, takes no touches
    core::GameObject* ghost = &makeImage("ghost", canvas->gameObject(), {{0, 600}, {1280, 120}})->gameObject();
    ghost->addComponent<ui::CanvasGroup>()->blocksRaycasts = false;
    frames();
    ui::EventSystem& events = ui::EventSystem::get();

    down(0, {1150.f, 100.f});  // thumb on the fire button
    down(1, {600.f, 300.f});   // other finger on the free screen
    EXPECT_TRUE(events.isPointerOverUI(0));
    EXPECT_FALSE(events.isPointerOverUI(1));
    // Without a finger id the answer is true as soon as one finger is over the UI, here finger 0
    // alone.
    EXPECT_TRUE(events.isPointerOverUI());
    EXPECT_FALSE(events.isPointerOverUI(7));  // no such finger

    move(1, {600.f, 650.f});  // under a group that lets touches through
    EXPECT_FALSE(events.isPointerOverUI(1));
    // The button spans x 1100 to 1220 and y 50 to 170, so the finger is on it. A press needs the
    // finger to go down there, so the log keeps the single press of finger 0.
    move(1, {1120.f, 80.f});  // slid onto the button: over the UI, but it does not press it
    EXPECT_TRUE(events.isPointerOverUI(1));
    EXPECT_THAT(log, ElementsAre("Fire.press"));

    input::TouchInjector::fingerUp(0);
    frames();
    EXPECT_TRUE(events.isPointerOverUI(0));  // still true in the frame it lifts
    // Runs one more frame, after which finger 0 is no longer known. Finger 1 lifts over the button
    // too, yet adds nothing to the log because it never pressed it.
    up(1);
    EXPECT_FALSE(events.isPointerOverUI(0));
    EXPECT_THAT(log, ElementsAre("Fire.press", "Fire.release", "Fire.click"));
}

TEST_F(UiFixture, GraphicsAreDrawnInHierarchyOrderWithGroupAlphaAndStateTint) {
    ui::Canvas* canvas = makeCanvas();
    makeImage("background", canvas->gameObject(), {{0, 0}, {1280, 720}});
    ui::Image* panel = makeImage("panel", canvas->gameObject(), {{100, 100}, {400, 400}});
    // The group's alpha multiplies into the panel's own image and into the button below it, but
    // not into "last", which is the panel's sibling.
    panel->gameObject().addComponent<ui::CanvasGroup>()->alpha = 0.5f;
    ui::Button* button = makeButton("Btn", panel->gameObject(), {{0, 0}, {100, 100}});
    button->setInteractable(false);
    makeImage("hidden", panel->gameObject(), {{0, 0}, {10, 10}})->gameObject().setActive(false);
    makeImage("last", canvas->gameObject(), {{0, 0}, {10, 10}})->color = ui::Color::red();
    frames();

    std::vector<std::string> names;
    std::vector<ui::Color> colors;
    // A parent is visited before its children, and a whole branch before the next sibling. Names
    // and colors are filled together, so one index refers to the same element in both.
    canvas->forEachGraphic([&](const ui::DrawItem& item) {
        names.push_back(item.object.name);
        colors.push_back(item.color);
    });
    EXPECT_THAT(names, ElementsAre("background", "panel", "Btn", "last"));
    EXPECT_EQ(colors[1], ui::Color::white().withAlpha(0.5f));
    const ui::Color disabled = button->colors.disabledColor;
    // The image is white, so the tint gives the disabled color itself, and its alpha is then
    // halved by the group.
    EXPECT_EQ(colors[2], disabled.withAlpha(disabled.a * 0.5f));
    EXPECT_EQ(colors[3], ui::Color::red());
}

TEST_F(UiFixture, ANonInteractableGroupSwitchesItsWidgetsOff) {
    ui::Canvas* canvas = makeCanvas();
    core::GameObject* panel = makeRect("panel", canvas->gameObject(), {{0, 0}, {400, 400}});
    auto* group = panel->addComponent<ui::CanvasGroup>();
    ui::Button* button = makeButton("Btn", *panel, {{0, 0}, {100, 100}});
    frames();
    // The button's own flag is not touched. Its state is checked with no frame in between, so the
    // group has to be consulted at the time of the call.
    group->interactable = false;
    EXPECT_FALSE(button->isInteractable());
    EXPECT_EQ(button->state(), ui::Selectable::State::Disabled);
    tap(0, {50.f, 50.f});
    EXPECT_THAT(log, IsEmpty());
    group->interactable = true;
    tap(0, {50.f, 50.f});
    EXPECT_THAT(log, ElementsAre("Btn.press", "Btn.release", "Btn.click"));
}

}  // namespace
}  // namespace uitest
