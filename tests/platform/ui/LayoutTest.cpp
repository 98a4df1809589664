// Rectangles laid out from anchors, pivot, position and size, and canvases scaled to the screen.
#include <cmath>
#include <limits>

#include "UiFixture.h"
#include "platform/ui/SpriteTable.h"
#include "platform/ui/StackLayout.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMetrics.h"

namespace uitest {
namespace {

// Compares position and size to a thousandth of a pixel, which leaves room for float rounding in
// the anchor arithmetic.
void expectRect(const ui::Rect& actual, const ui::Rect& expected) {
    EXPECT_NEAR(actual.min.x, expected.min.x, 1e-3f);
    EXPECT_NEAR(actual.min.y, expected.min.y, 1e-3f);
    EXPECT_NEAR(actual.size.x, expected.size.x, 1e-3f);
    EXPECT_NEAR(actual.size.y, expected.size.y, 1e-3f);
}

struct LayoutCase {
    const char* name;
    // Anchors and pivot are fractions, of the parent and of the element itself; anchoredPosition
    // and sizeDelta are in canvas units. sizeDelta is added to the span between the anchors, so it
    // is the whole size when they coincide.
    core::Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    ui::Rect expected;  // on a 1280 x 720 screen at scale 1
};

// GoogleTest finds this by argument-dependent lookup and prints the case by name, so it must stay
// in the namespace of LayoutCase.
void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.name;
}

class RectLayoutTest : public UiFixture, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(RectLayoutTest, PlacesTheRectangleInItsParent) {
    const LayoutCase& c = GetParam();
    ui::Canvas* canvas = makeCanvas();
    auto& rt = ui::RectTransform::of(*ui::RectTransform::createObject(scene(), "e", &canvas->transform()));
    rt.anchorMin = c.anchorMin;
    rt.anchorMax = c.anchorMax;
    rt.pivot = c.pivot;
    rt.anchoredPosition = c.anchoredPosition;
    rt.sizeDelta = c.sizeDelta;
    // Read straight after the fields are set, with no frame in between, so the rectangle has to
    // follow from their current values.
    expectRect(rt.screenRect(), c.expected);
    EXPECT_EQ(rt.canvas(), canvas);
}

// StretchedBothWays: the size is 1280 - 40 by 720 - 60. The pivot lies at the centre (640, 360)
// moved by (-10, -10), that is (630, 350), and half the size less gives the corner (10, 20).
// OffCentrePivot: (100, 100) less a quarter of 40 and three quarters of 80 gives (90, 40).
INSTANTIATE_TEST_SUITE_P(
    Anchors, RectLayoutTest,
    ::testing::Values(
        LayoutCase{"CentredPoint", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {{590, 335}, {100, 50}}},
        LayoutCase{"TopRightCorner", {1, 1}, {1, 1}, {1, 1}, {-20, -10}, {100, 50}, {{1160, 660}, {100, 50}}},
        LayoutCase{"OffCentrePivot", {0, 0}, {0, 0}, {.25f, .75f}, {100, 100}, {40, 80}, {{90, 40}, {40, 80}}},
        LayoutCase{"StretchedBothWays", {0, 0}, {1, 1}, {.5f, .5f}, {-10, -10}, {-40, -60}, {{10, 20}, {1240, 660}}},
        LayoutCase{"StretchedAlongTheTop", {0, 1}, {1, 1}, {.5f, 1}, {0, -5}, {-100, 80}, {{50, 635}, {1180, 80}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiFixture, StretchWithInsetsFollowsTheParentIntoNestedElements) {
    ui::Canvas* canvas = makeCanvas();
    auto& panel = ui::RectTransform::of(*ui::RectTransform::createObject(scene(), "panel", &canvas->transform()));
    panel.pivot = {0.f, 1.f};  // the insets do not depend on the pivot
    // The first pair insets the lower-left corner, the second the upper-right: 1280 - 10 - 30 =
    // 1240 and 720 - 20 - 40 = 660.
    panel.stretch({10.f, 20.f}, {30.f, 40.f});
    expectRect(panel.screenRect(), {{10, 20}, {1240, 660}});

    auto& child = ui::RectTransform::of(*ui::RectTransform::createObject(scene(), "child", &panel.transform()));
    child.setAnchors({0.5f, 0.f}, {1.f, 0.f});  // right half of the panel's bottom edge
    child.pivot = {0.5f, 0.f};
    // A width of 0 here means exactly the anchors' span, half of 1240. The child thus starts at 10
    // + 620 = 630.
    child.sizeDelta = {0.f, 30.f};
    expectRect(child.screenRect(), {{630, 20}, {620, 30}});

    // The anchors already span 620, so sizeDelta.x has to become -420 to give a width of 200.
    child.setSize({200.f, 30.f});  // keeps the anchors, changes sizeDelta
    EXPECT_EQ(child.anchorMax, core::Vec2(1.f, 0.f));
    EXPECT_NEAR(child.size().x, 200.f, 1e-3f);
}

TEST_F(UiFixture, LocalPositionIsThePivotRelativeToTheParentPivot) {
    ui::Canvas* canvas = makeCanvas();
    auto& rt = ui::RectTransform::of(*ui::RectTransform::createObject(scene(), "e", &canvas->transform()));
    rt.setAnchor({1.f, 1.f});
    rt.anchoredPosition = {-20.f, -10.f};
    // The pivot is at (1260, 710) on the screen, and the canvas pivot at (640, 360).
    EXPECT_EQ(rt.localPosition(), core::Vec2(620.f, 350.f));
    rt.setLocalPosition({0.f, 50.f});
    // The reverse way: local (0, 50) is (640, 410) on the screen, measured from the anchor at
    // (1280, 720).
    EXPECT_EQ(rt.anchoredPosition, core::Vec2(-640.f, -310.f));
    EXPECT_EQ(rt.screenCenter(), core::Vec2(640.f, 410.f));
}

TEST_F(UiFixture, TheTransformScalesAndTurnsTheElementAboutItsPivot) {
    ui::Canvas* canvas = makeCanvas();
    auto& rt = ui::RectTransform::of(*ui::RectTransform::createObject(scene(), "e", &canvas->transform()));
    rt.sizeDelta = {100.f, 50.f};
    rt.setLocalScale({2.f, 2.f, 1.f});
    // The element is centred on (640, 360), and doubling it about that pivot moves the corner from
    // (590, 335) to (540, 310).
    expectRect(rt.screenRect(), {{540, 310}, {200, 100}});

    rt.setLocalScale({1.f, 1.f, 1.f});
    rt.setRotation(90.f);
    EXPECT_NEAR(rt.rotation(), 90.f, 1e-3f);
    // For a turned element screenRect is the upright box around it, so width and height trade
    // places here.
    expectRect(rt.screenRect(), {{615, 310}, {50, 100}});
    const auto corners = rt.screenCorners();  // the lower-left corner turned a quarter counter-clockwise
    // The corner's offset (-50, -25) from the pivot becomes (25, -50) after the turn.
    EXPECT_NEAR(corners[0].x, 665.f, 1e-3f);
    EXPECT_NEAR(corners[0].y, 310.f, 1e-3f);
    EXPECT_TRUE(rt.containsScreenPoint({640.f, 400.f}));  // inside the turned rectangle only
    // The opposite case: 40 to the right lies inside the unturned rectangle but outside the turned
    // one, which reaches 25.
    EXPECT_FALSE(rt.containsScreenPoint({680.f, 360.f}));

    rt.setLocalScale({0.f, 0.f, 1.f});  // a button popped in from scale 0 cannot be hit yet
    // A zero scale cannot be inverted, so there is no local point to return and the result is
    // empty.
    EXPECT_FALSE(rt.screenToLocal({640.f, 360.f}));
    EXPECT_FALSE(rt.containsScreenPoint({640.f, 360.f}));
}

struct ScreenCase {
    const char* name;
    core::Vec2 screen;
    // Which side decides the scale: 0 the width, 1 the height, values between them a blend.
    float match;
    float scale;
    ui::Rect button;  // a 100 x 100 button 20 units in from the lower-right corner
};

void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << c.name;
}

class CanvasScalingTest : public UiFixture, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(CanvasScalingTest, ScalesTheReferenceLayoutToTheScreen) {
    const ScreenCase& c = GetParam();
    ui::Canvas* canvas = makeCanvas();
    canvas->matchWidthOrHeight = c.match;
    auto& rt = ui::RectTransform::of(*ui::RectTransform::createObject(scene(), "b", &canvas->transform()));
    rt.setAnchor({1.f, 0.f});
    rt.pivot = {1.f, 0.f};
    rt.anchoredPosition = {-20.f, 20.f};
    rt.sizeDelta = {100.f, 100.f};
    auto& full = ui::RectTransform::of(*ui::RectTransform::createObject(scene(), "bg", &canvas->transform()));
    full.stretch();

    // Set after the elements are built, so the layout has to follow a change of screen size.
    ui::EventSystem::get().setScreenSize(c.screen);
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
    // The canvas measures itself in layout units: at 2400 pixels and scale 1.875 it is 1280 wide.
    EXPECT_NEAR(canvas->size().x * c.scale, c.screen.x, 1e-2f);
    expectRect(canvas->screenRectOf(rt), c.button);
    expectRect(full.screenRect(), {{0, 0}, c.screen});
}

// The ratios to the 1280 x 720 reference are 2400 / 1280 = 1.875 and 1080 / 720 = 1.5. Half way
// between ratios 2 and 1 is their geometric mean, sqrt(2), not 1.5. The button's left edge is the
// screen width less 120 scaled units, such as 2400 - 120 * 1.5 = 2220.
INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasScalingTest,
    ::testing::Values(ScreenCase{"Reference", {1280, 720}, 0.f, 1.f, {{1160, 20}, {100, 100}}},
                      ScreenCase{"SameShapeLarger", {1920, 1080}, 0.f, 1.5f, {{1740, 30}, {150, 150}}},
                      ScreenCase{"WiderMatchingHeight", {2400, 1080}, 1.f, 1.5f, {{2220, 30}, {150, 150}}},
                      ScreenCase{"WiderMatchingWidth", {2400, 1080}, 0.f, 1.875f, {{2175, 37.5f}, {187.5f, 187.5f}}},
                      ScreenCase{"WiderHalfway",
                                 {2560, 720},
                                 0.5f,
                                 std::sqrt(2.f),
                                 {{2560 - 120 * std::sqrt(2.f), 20 * std::sqrt(2.f)},
                                  {100 * std::sqrt(2.f), 100 * std::sqrt(2.f)}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiFixture, NativeSizeComesFromTheSpriteTable) {
    ui::Canvas* canvas = makeCanvas();
    ui::Image* image = makeImage("icon", canvas->gameObject(), {{0, 0}, {10, 10}});
    // Stretched first, so that setNativeSize has to bring the anchors together before a plain size
    // can hold.
    ui::RectTransform::of(image->gameObject()).stretch();
    ui::SpriteTable::add("soundsOn", {64.f, 32.f});
    image->sprite = "soundsOn";
    EXPECT_TRUE(image->setNativeSize());
    const auto& rt = ui::RectTransform::of(image->gameObject());
    EXPECT_EQ(rt.anchorMin, rt.anchorMax);
    EXPECT_EQ(rt.size(), core::Vec2(64.f, 32.f));

    image->sprite = "notRegistered";
    // An unknown sprite is reported by false and leaves the size as it was.
    EXPECT_FALSE(image->setNativeSize());
    EXPECT_EQ(rt.size(), core::Vec2(64.f, 32.f));
    // The table is reached through static calls and is not part of the fixture, so the entry is
    // taken out again.
    ui::SpriteTable::remove("soundsOn");
}

TEST(ImageTest, FillAmountIsClampedToZeroToOne) {
    // NaN is stored as 0, so a bad progress value shows an empty bar.
    const std::pair<float, float> cases[] = {{-0.5f, 0.f}, {0.f, 0.f},  {0.3f, 0.3f},
                                             {1.f, 1.f},   {1.7f, 1.f}, {std::numeric_limits<float>::quiet_NaN(), 0.f}};
    ui::Image image;
    for (const auto& [given, stored] : cases) {
        image.setFillAmount(given);
        EXPECT_EQ(image.fillAmount(), stored) << given;
    }
}

// A font whose glyphs are all 10 px wide in lines 20 px tall: a text of n glyphs wrapped at w
// pixels takes ceil(10 n / w) lines.
class BlockFont : public ui::TextMeasurer {
public:
    core::Vec2 measure(std::string_view text, int /*pixelSize*/, ui::FontStyle, int wrapWidth) override {
        const float width = 10.f * static_cast<float>(text.size());
        // A wrap width of 0 or less means no wrapping, hence one line. 130 glyphs at 400 px: 1300
        // / 400 = 3.25, rounded up to 4 lines.
        const float lines = wrapWidth > 0 ? std::ceil(width / static_cast<float>(wrapWidth)) : 1.f;
        return {std::min(width, wrapWidth > 0 ? static_cast<float>(wrapWidth) : width), 20.f * lines};
    }
};

// Replaces the text measurer with BlockFont for the length of a test, so row heights can be worked
// out by hand.
class StackLayoutTest : public UiFixture {
protected:
    BlockFont font;
    void SetUp() override { ui::TextMetrics::use(&font); }
    void TearDown() override {
        // Must come before the fixture is destroyed, since the font is one of its members and the
        // measurer would otherwise point at a dead object.
        ui::TextMetrics::use(nullptr);
        UiFixture::TearDown();
    }
    ui::Text* makeText(const std::string& name, core::GameObject& parent, std::string text) {
        // The height of 5 matches no line of text, so a correct row height can come only from the
        // stack.
        auto* t = makeRect(name, parent, {{0, 0}, {400, 5}})->addComponent<ui::Text>();
        t->text = std::move(text);
        return t;
    }
    // Screen y grows upwards, so the top edge is the maximum. The cast is there because
    // RectTransform::of takes a non-const object; nothing is changed.
    static float top(const core::GameObject& o) {
        return ui::RectTransform::of(const_cast<core::GameObject&>(o)).screenRect().max().y;
    }
    static float bottom(const core::GameObject& o) {
        return ui::RectTransform::of(const_cast<core::GameObject&>(o)).screenRect().min.y;
    }
};

TEST_F(StackLayoutTest, TextsStackTopDownAsTallAsTheyWrapAndTheCardFitsThem) {
    ui::Canvas* canvas = makeCanvas();
    core::GameObject* card = makeRect("card", canvas->gameObject(), {{400, 600}, {400, 100}});
    ui::RectTransform::of(*card).pivot.y = 1.f;  // hangs from its top edge at y 600
    auto* stack = card->addComponent<ui::StackLayout>();
    stack->spacing = 10.f;
    stack->paddingTop = 20.f;
    stack->paddingBottom = 30.f;
    // The card's own height of 100 gives way to the sum of rows, gaps and padding.
    stack->fitHeight = true;
    ui::Text* title = makeText("title", *card, "Hey");                   // 1 line
    ui::Text* orders = makeText("orders", *card, std::string(90, 'x'));  // 900 px at 400: 3 lines
    ui::Text* hidden = makeText("hidden", *card, "not shown");
    hidden->gameObject().setActive(false);
    ui::Text* task = makeText("task", *card, "kill 5 enemies.");
    frames();

    const float cardTop = 600.f;
    EXPECT_FLOAT_EQ(top(title->gameObject()), cardTop - 20.f);
    EXPECT_FLOAT_EQ(bottom(title->gameObject()), cardTop - 40.f);
    // Title ends 40 below the card's top, and the gap of 10 follows; three lines of 20 then end at
    // 110.
    EXPECT_FLOAT_EQ(top(orders->gameObject()), cardTop - 50.f);
    EXPECT_FLOAT_EQ(bottom(orders->gameObject()), cardTop - 110.f);
    EXPECT_FLOAT_EQ(top(task->gameObject()), cardTop - 120.f);  // the hidden row takes no room
    EXPECT_FLOAT_EQ(ui::RectTransform::of(*card).size().y, 20.f + 20.f + 10.f + 60.f + 10.f + 20.f + 30.f);

    // Longer orders and a row shown again push what follows down by the next drawn frame.
    orders->text = std::string(130, 'x');  // 4 lines
    // The title still ends at 40. Orders now run from 50 to 130, the hidden row from 140 to 160
    // and the task from 170 to 190; the bottom padding of 30 makes 220.
    hidden->gameObject().setActive(true);
    frames();
    EXPECT_FLOAT_EQ(top(hidden->gameObject()), cardTop - 140.f);
    EXPECT_FLOAT_EQ(top(task->gameObject()), cardTop - 170.f);
    EXPECT_FLOAT_EQ(ui::RectTransform::of(*card).size().y, 220.f);
    EXPECT_FLOAT_EQ(top(*card), cardTop) << "the card keeps its top";
}

TEST_F(StackLayoutTest, AStackOfStacksCentresItsContentAndKeepsRoomForAHiddenButton) {
    ui::Canvas* canvas = makeCanvas();
    core::GameObject* panel = makeRect("panel", canvas->gameObject(), {{0, 0}, {1280, 720}});
    auto* outer = panel->addComponent<ui::StackLayout>();
    outer->spacing = 20.f;
    // Unlike the card in the test above, this stack keeps the space of an inactive row.
    outer->reserveHidden = true;
    core::GameObject* card = makeRect("card", *panel, {{440, 0}, {400, 10}});
    // The inner stack sets the card's height from its text, and the outer stack needs that height
    // to place the card and the button.
    card->addComponent<ui::StackLayout>()->fitHeight = true;
    ui::Text* orders = makeText("orders", *card, std::string(80, 'x'));  // 2 lines
    core::GameObject* button = makeRect("button", *panel, {{480, 0}, {320, 80}});
    button->setActive(false);
    frames();
    // 40 + 20 + 80 = 140 of content in 720: it starts 290 below the top.
    EXPECT_FLOAT_EQ(top(*card), 720.f - 290.f);
    // The card's 40 and the gap of 20 lie between the two tops.
    EXPECT_FLOAT_EQ(ui::RectTransform::of(*button).screenRect().max().y, 720.f - 290.f - 60.f);

    // The inner card grows: the outer stack follows in the same frame, whichever lays out first.
    orders->text = std::string(120, 'x');  // 3 lines
    frames();
    // The content is now 60 + 20 + 80 = 160, which leaves (720 - 160) / 2 = 280 above it.
    EXPECT_FLOAT_EQ(top(*card), 720.f - 280.f);
    EXPECT_FLOAT_EQ(ui::RectTransform::of(*button).screenRect().max().y, 720.f - 280.f - 80.f);
    button->setActive(true);
    frames();
    EXPECT_FLOAT_EQ(top(*card), 720.f - 280.f) << "the button had its room already";
}

}  // namespace
}  // namespace uitest
