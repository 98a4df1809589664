// How the UI looks on screen: a held button is drawn darker and sunk and stands up again when let
// go; the briefing shows its target's portrait.
#include <gtest/gtest.h>

#include <set>

#include "RenderFixture.h"
#include "app/TargetPortrait.h"
#include "characters/CharacterLook.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiAutomation.h"
#include "scenes/BriefingPortrait.h"
#include "scenes/SoldierModel.h"

namespace rendertest {

namespace {

struct Area {
    int x0, y0, x1, y1;  // screenshot pixels, y from the top
};

// A UI object's screen rectangle in screenshot pixels, grown by `margin` (its shadow, its sinking).
Area areaOf(core::Engine& engine, const char* name, int height, int margin) {
    core::GameObject* object = engine.find(name);
    EXPECT_TRUE(object) << name;
    if (!object) return {0, 0, 0, 0};
    const ui::Rect r = ui::RectTransform::of(*object).screenRect();
    return {static_cast<int>(r.min.x) - margin, height - static_cast<int>(r.max().y) - margin,
            static_cast<int>(r.max().x) + margin, height - static_cast<int>(r.min.y) + margin};
}

double brightness(const app::Screenshot& shot, const Area& a) {
    double sum = 0.0;
    int n = 0;
    for (int y = std::max(a.y0, 0); y < std::min(a.y1, shot.height); ++y)
        for (int x = std::max(a.x0, 0); x < std::min(a.x1, shot.width); ++x, ++n) {
            const auto p = shot.pixel(x, y);
            sum += p[0] + p[1] + p[2];
        }
    return n ? sum / (3.0 * n) : 0.0;
}

double changedShare(const app::Screenshot& a, const app::Screenshot& b, const Area& area) {
    int changed = 0, n = 0;
    for (int y = std::max(area.y0, 0); y < std::min(area.y1, a.height); ++y)
        for (int x = std::max(area.x0, 0); x < std::min(area.x1, a.width); ++x, ++n) {
            const auto p = a.pixel(x, y), q = b.pixel(x, y);
            changed += std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 24;
        }
    return n ? static_cast<double>(changed) / n : 0.0;
}

// The mean row (from the top) of the white pixels in the area: the label and icon on the face.
double whiteRow(const app::Screenshot& shot, const Area& a) {
    double sum = 0.0;
    int n = 0;
    for (int y = std::max(a.y0, 0); y < std::min(a.y1, shot.height); ++y)
        for (int x = std::max(a.x0, 0); x < std::min(a.x1, shot.width); ++x) {
            const auto p = shot.pixel(x, y);
            if (p[0] > 200 && p[1] > 200 && p[2] > 200) sum += y, ++n;
        }
    return n ? sum / n : -1.0;
}

}  // namespace

using UiLookTest = RenderFixture;

// The menu's face buttons and the HUD's, each with the style its file gives it.
TEST_F(UiLookTest, AHeldButtonIsDrawnDarkerAndSunkUntilItIsLetGo) {
    struct Case {
        const char* setUp;
        const char* button;
    };
    const Case cases[] = {
        {"pref set float PolicyAgreed 1\npref set int StartCashAwarded 1\npref set int UserFirstTime 0\n"
         "load MainMenu\nwait 2.1",
         "SettingsButton"},
        {"pref set string PlayerName Demo\nmission 1\nwait 4.3\npress StartMissionButton\nwait 0.5", "WalkButton"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        run(c.setUp);
        const Area area = areaOf(engine, c.button, kHeight, 2);
        const app::Screenshot released = shoot();
        ASSERT_EQ(ui::UiAutomation::press(c.button), ui::UiAutomation::Outcome::Done);
        const app::Screenshot held = shoot();
        EXPECT_GT(changedShare(released, held, area), 0.2) << "a held face changes most of its pixels";
        EXPECT_LT(brightness(held, area), brightness(released, area) * 0.92) << "and is darker";
        // The face sinks 4 canvas units (2 pixels in this half-size window), its label with it.
        EXPECT_GT(whiteRow(held, area) - whiteRow(released, area), 1.0) << "and sunk";
        // Let go without a click (a click would open what the button opens): switching the widget
        // off ends its hold.
        auto* widget = ui::UiAutomation::find<ui::Selectable>(c.button);
        ASSERT_TRUE(widget);
        widget->setInteractable(false);
        widget->setInteractable(true);
        const app::Screenshot after = shoot();
        // (The HUD's faces let the world show through, and the walk moved it a little.)
        EXPECT_LT(changedShare(released, after, area), changedShare(released, held, area) / 3)
            << "let go, it stands up again";
    }
}

// The briefing's target portrait, drawn from the shared soldier model: a face on clear pixels, and
// two soldiers of different looks give two different pictures.
TEST_F(UiLookTest, ThePortraitShowsTheTargetAndDiffersBetweenLooks) {
    core::Scene scene(engine, "Portraits", 0);
    // Placed and turned apart: the portrait is taken in each figure's own frame.
    const auto figure = [&](const char* name, characters::LookPreset preset, float x) {
        core::GameObject* object = scene.createObject(name);
        object->transform().setPosition({x, 0.f, 3.f});
        object->transform().setEulerAngles({0.f, 140.f, 0.f});
        scenes::SoldierModel::build(scene, *object, characters::CharacterLook::preset(preset));
        return object;
    };
    core::GameObject* officer = figure("Officer", characters::LookPreset::Officer, 0.f);
    core::GameObject* tactical = figure("Tactical", characters::LookPreset::Tactical, 5.f);
    app::TargetPortrait portraits(desktop->window().isGles());
    const app::Icons::Picture a = portraits.render(*officer), b = portraits.render(*tactical);
    const std::size_t pixels = app::TargetPortrait::kWidth * app::TargetPortrait::kHeight;
    for (const app::Icons::Picture* p : {&a, &b}) {
        std::size_t covered = 0;
        std::set<int> colours;
        for (std::size_t i = 0; i < pixels; ++i) {
            if (p->rgba[i * 4 + 3] < 128) continue;
            ++covered;
            colours.insert((p->rgba[i * 4] >> 4) << 8 | (p->rgba[i * 4 + 1] >> 4) << 4 | (p->rgba[i * 4 + 2] >> 4));
        }
        EXPECT_GT(covered, pixels / 5) << "head and shoulders fill the picture";
        EXPECT_LT(covered, pixels * 19 / 20) << "on clear pixels";
        EXPECT_GT(colours.size(), 12u) << "skin, cloth, headgear and shading, not one flat colour";
    }
    std::size_t differ = 0;
    for (std::size_t i = 0; i < pixels * 4; i += 4) {
        int d = 0;
        for (std::size_t c = 0; c < 4; ++c) d += std::abs(a.rgba[i + c] - b.rgba[i + c]);
        differ += d > 60;
    }
    EXPECT_GT(differ, pixels / 10) << "an officer's cap and dark coat against a helmet and goggles";
}

// A mission's briefing opens with its target's portrait beside the card, drawn from his figure.
TEST_F(UiLookTest, TheBriefingShowsItsTargetsPortrait) {
    run("pref set string PlayerName Demo\nmission 1\nwait 4.3");
    auto* portrait = ui::UiAutomation::find<ui::Image>("TargetPortrait");
    ASSERT_TRUE(portrait);
    EXPECT_EQ(scenes::BriefingPortrait::figureOf(portrait->sprite), "GarageRoofWatcher")
        << "mission 1 names no main target: its first placed soldier";
    const app::Screenshot shot = shoot();
    const Area area = areaOf(engine, "TargetPortrait", kHeight, -2);
    std::set<int> colours;
    for (int y = area.y0; y < area.y1; ++y)
        for (int x = area.x0; x < area.x1; ++x) {
            const auto p = shot.pixel(x, y);
            colours.insert((p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4));
        }
    EXPECT_GT(colours.size(), 12u) << "a face on the card, not an empty frame";
}

}  // namespace rendertest
