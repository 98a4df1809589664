// Performance rule: routing fingers to the UI allocates nothing per frame once it has warmed up.
// Counts every allocation of the program, so it lives in its own test.

#include "UiFixture.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "support/HeapCounter.h"

namespace uitest {
namespace {

TEST_F(UiFixture, FingersOnTheHudAllocateNothingPerFrame) {
    ui::Canvas* hud = makeCanvas("Hud");
    ui::Canvas* popup = makeCanvas("Popup", 3);
    core::GameObject* panel = makeRect("panel", hud->gameObject(), {{0, 0}, {1280, 720}});
    for (int i = 0; i < 12; ++i) {
        ui::Button* b = makeButton("btn" + std::to_string(i), *panel, {{100.f * i, 0}, {90, 90}});
        makeRect("label", b->gameObject(), {{0, 0}, {90, 90}})->addComponent<ui::Text>()->text = "B";
    }
    core::GameObject* s = makeRect("slider", *panel, {{100, 400}, {400, 40}});
    s->addComponent<ui::Image>();
    auto* slider = s->addComponent<ui::Slider>();
    float last = 0.f;
    slider->onValueChanged.addListener([&](float v) { last = v; });
    makeImage("dialog", popup->gameObject(), {{900, 500}, {300, 200}});
    frames();

    // Warm-up: a hold on a button, a drag on the slider, a look drag on free screen.
    auto frameOfFingers = [&](int i) {
        input::TouchInjector::fingerMove(1, {120.f + (i % 300), 420.f});
        input::TouchInjector::fingerMove(2, {600.f + (i % 50), 300.f});
        frames();
    };
    input::TouchInjector::fingerDown(0, {145.f, 45.f});
    input::TouchInjector::fingerDown(1, {120.f, 420.f});
    input::TouchInjector::fingerDown(2, {600.f, 300.f});
    frames();
    for (int i = 0; i < 10; ++i) frameOfFingers(i);

    const long before = testsupport::heapAllocations();
    ASSERT_GT(before, 0);  // the counter sees the set-up's allocations
    for (int i = 10; i < 130; ++i) frameOfFingers(i);
    EXPECT_EQ(testsupport::heapAllocations() - before, 0);
    EXPECT_GT(last, 0.f);
    EXPECT_TRUE(ui::EventSystem::get().isPointerOverUI(0));
    EXPECT_FALSE(ui::EventSystem::get().isPointerOverUI(2));
    EXPECT_EQ(log.front(), "btn1.press");
}

}  // namespace
}  // namespace uitest
