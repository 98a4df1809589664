#include <numbers>

#include "MissionFixture.h"
#include "mission/BombControls.h"
#include "mission/MobleInputController.h"
#include "mission/MouseLookSmooth.h"
#include "mission/SavedKeys.h"
#include "platform/fpskit/InputState.h"
#include "platform/fpskit/Weapon.h"
#include "platform/fpskit/WeaponManager.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

namespace missiontest {
namespace {

class HudTest : public MissionFixture {
protected:
    void SetUp() override {
        MissionFixture::SetUp();
        start(1);
    }
    int fanShown() {
        int n = 0;
        for (const auto& button : ui().PowersButtons) n += button->activeSelf() ? 1 : 0;
        return n;
    }
};

TEST_F(HudTest, ReadOutsShowWholeNumbersAndFillBarsNeverDivideByZero) {
    // A fill amount only shows on an image the layout makes a fill; a plain one draws full whatever it holds.
    EXPECT_EQ(ui().ammoFillImage->type, ui::Image::Type::Filled);
    EXPECT_EQ(ui().bombControls->bombTimer->type, ui::Image::Type::Filled);
    for (const auto& [health, shown] : {std::pair{0.4f, "1"}, {0.f, "0"}, {56.2f, "57"}, {100.f, "100"}}) {
        ui().updateHealth(health);
        EXPECT_EQ(ui().HPText->text, shown) << health;
    }
    struct Ammo {
        int left, total;
        const char* text;
        float fill;
    };
    for (const Ammo& a : {Ammo{0, 30, "0/30", 0.f}, Ammo{7, 30, "7/30", 7.f / 30.f}, Ammo{0, 0, "0/0", 0.f}}) {
        ui().updateAmmoInfo(a.left, a.total);
        EXPECT_EQ(ui().ammoText->text, a.text);
        EXPECT_FLOAT_EQ(ui().ammoFillImage->fillAmount(), a.fill) << a.text;
    }
    struct Planting {
        float total, current, shown;
        const char* text;
        float fill;
    };
    for (const Planting& p : {Planting{5.f, 2.5f, 10.f, "00:10", 0.5f}, Planting{5.f, 1.f, 3.7f, "00:03", 0.2f},
                              Planting{0.f, 1.f, 0.f, "00:00", 0.f}}) {
        ui().bombControls->FillBombTimer(p.total, p.current, p.shown);
        EXPECT_EQ(ui().bombControls->bombTimeText->text, p.text);
        EXPECT_FLOAT_EQ(ui().bombControls->bombTimer->fillAmount(), p.fill) << p.text;
    }
}

// The read-out names the weapon in hand from the briefing on, before any shot, and follows each
// switch. Magazines: M1911 7, M4 30, sniper 5 rounds.
class AmmoReadOutTest : public MissionFixture {};

TEST_F(AmmoReadOutTest, TheAmmunitionReadOutFollowsTheWeaponInHandFromTheFirstFrame) {
    for (const auto& [number, first] : {std::pair{1, "5/5"}, {3, "30/30"}, {6, "30/30"}}) {
        SCOPED_TRACE(number);
        open(number);
        EXPECT_EQ(live(mission::UIController::Instance).ammoText->text, first);
        run("press StartMissionButton");
        frames(1);
        EXPECT_EQ(ui().ammoText->text, first);
    }
    // With the sniper owned too, each switch shows the magazine of the gun taken in hand.
    fpskit::WeaponManager& weapons = *gc().playerWeapons;
    weapons.weaponWithNumber(4)->haveWeapon = true;
    for (const auto& [number, shown] : {std::pair{4, "5/5"}, {3, "30/30"}}) {
        run("hold SwitchWeaponButton");
        frames(1);
        run("release SwitchWeaponButton");
        runFor(0.6f);
        ASSERT_EQ(weapons.currentWeapon, number);
        EXPECT_EQ(ui().ammoText->text, shown) << number;
    }
}

TEST_F(HudTest, ATapOnFireThatIsUpBeforeTheNextFrameShootsOnceAndTheCountShowsIt) {
    // Mission 1's rifle: five rounds, a shot every 1 / 0.8 = 1.25 s.
    struct Tap {
        float after;  // seconds since the last tap
        const char* shown;
    };
    const Tap taps[] = {{0.f, "4/5"}, {0.3f, "4/5"}, {1.3f, "3/5"}};
    for (const Tap& tap : taps) {
        SCOPED_TRACE(tap.after);
        runFor(tap.after);
        run("press FireButton");  // down and up again before a frame runs
        frames(2);
        EXPECT_EQ(ui().ammoText->text, tap.shown);
    }
}

TEST_F(HudTest, TheModeFanOpensFirstToLastAndFoldsLastToFirstATenthOfASecondApart) {
    ASSERT_EQ(ui().PowersButtons.size(), 3u);
    run("press ModesButton");
    runFor(0.02f);  // a frame, then a tenth of a second per button
    for (const int expected : {1, 2, 3}) {
        runFor(0.1f);
        EXPECT_EQ(fanShown(), expected);
    }
    EXPECT_TRUE(ui().PowersButtons[0]->activeSelf());
    runFor(0.05f);
    EXPECT_TRUE(ui().activeall);

    run("press ModeNetButton");  // picks the net and folds the fan
    EXPECT_TRUE(level().isNetShooting);
    EXPECT_FALSE(level().isBubbleShooting);
    EXPECT_FALSE(level().isHangOnShooting);
    for (std::size_t face = 0; face < 3; ++face) EXPECT_EQ(ui().fireSprites[face]->activeSelf(), face == 1);
    runFor(0.12f);
    EXPECT_FALSE(ui().PowersButtons[2]->activeSelf());
    EXPECT_EQ(fanShown(), 2);
    runFor(0.25f);
    EXPECT_EQ(fanShown(), 0);
    EXPECT_FALSE(ui().activeall);
}

TEST_F(HudTest, TwoQuickPressesOnAnOpenFanRunTwoFoldsThatNeverReachPastTheFan) {
    run("press ModesButton");
    runFor(0.4f);
    run("press ModesButton");
    run("press ModesButton");
    runFor(0.5f);
    // Both folds hide from the same last button down and stop at the first; the one that ends
    // second finds the fan marked closed by the other and opens its last button again.
    EXPECT_LT(ui().inverse, 0);
    EXPECT_EQ(fanShown(), 1);
    EXPECT_TRUE(ui().PowersButtons[2]->activeSelf());
    EXPECT_TRUE(ui().activeall);
}

TEST_F(HudTest, AutoAimTurnsTheButtonRedAndHandsFiringToTheAimRay) {
    fpskit::InputState& kit = *gc().input->input;
    ui::Image& face = *ui().autoAimBtn->gameObject().getComponent<ui::Image>();
    core::GameObject& fire = *engine.find("FireButton");
    run("press AutoAimButton");
    EXPECT_TRUE(ui().isAutoAim);
    EXPECT_TRUE(kit.autoShoot);
    EXPECT_EQ(face.color, ui::Color::red());
    EXPECT_FALSE(fire.activeSelf());
    run("press AutoAimButton");
    EXPECT_FALSE(kit.autoShoot);
    EXPECT_EQ(face.color, ui::Color::white());
    EXPECT_TRUE(fire.activeSelf());
}

TEST_F(HudTest, TheHeadShotTextRisesFadesAndHidesItselfReadyForTheNext) {
    core::GameObject& effect = *ui().headShotEffect;
    auto& rect = ui::RectTransform::of(effect);
    auto& text = *effect.getComponent<ui::Text>();
    for (int shot = 0; shot < 2; ++shot) {
        SCOPED_TRACE(shot);
        gc().AddHeadShot();
        frames(1);
        EXPECT_TRUE(effect.activeSelf());
        EXPECT_NEAR(rect.localPosition().y, 50.f, 3.f);
        runFor(0.8f);
        EXPECT_GT(rect.localPosition().y, 100.f);
        EXPECT_FLOAT_EQ(text.color.a, 0.f);
        EXPECT_TRUE(effect.activeSelf());
        runFor(0.8f);
        EXPECT_FALSE(effect.activeSelf());
    }
}

TEST_F(HudTest, AWarningPulsesEveryEightTenthsOfASecondWhileShownAndIsWholeOnceHidden) {
    core::Transform& warning = ui().flameWarning->transform();
    gc().ShowFlameWarning();
    std::vector<float> shrunkAt;
    float largest = 0.f;
    for (int frame = 1; frame <= 110; ++frame) {
        frames(1);
        const float size = warning.localScale().x;
        if (size < 0.7f) shrunkAt.push_back(frame * kFrame);
        largest = std::max(largest, size);
    }
    ASSERT_EQ(shrunkAt.size(), 2u);
    EXPECT_NEAR(shrunkAt[0], 0.8f, 0.04f);
    EXPECT_NEAR(shrunkAt[1], 1.6f, 0.08f);
    EXPECT_GT(largest, 1.f);  // it springs back a little past its size
    gc().HideFlameWarning();
    EXPECT_FLOAT_EQ(warning.localScale().x, 1.f);
}

TEST_F(HudTest, TheWhiteFadeRunsFromOpaqueToClearInAboutASecond) {
    ui::Image& white = *ui().fadeImg;
    ui().FadeInOut();
    EXPECT_TRUE(white.enabled());
    EXPECT_FLOAT_EQ(white.color.a, 1.f);
    runFor(0.5f);
    EXPECT_NEAR(white.color.a, 0.5f, 0.05f);
    runFor(0.55f);
    EXPECT_FALSE(white.enabled());
}

// A soldier's shot flashes the screen's edge and marks where it came from: turning to face that
// soldier brings the marker to the top of the screen (angle 0).
TEST_F(HudTest, ASoldiersHitFlashesTheEdgeAndMarksTheShooter) {
    run("fire 1");  // a shot alerts every soldier
    for (int frame = 0; frame < 60 * 30 && gc().playerHP >= 100.f; ++frame) frames(1);
    ASSERT_LT(gc().playerHP, 100.f) << "nobody hit the player in 30 s";
    const mission::HitFlash& flash = ui().hitFlash;
    EXPECT_GE(flash.edgeStrength(), 0.3f);
    run("aim CrewBoss body");
    frames(1);
    const core::Transform& eye = render::Camera::main()->transform();
    ASSERT_TRUE(flash.markerAngle(eye));
    EXPECT_NEAR(*flash.markerAngle(eye), 0.f, 0.3f);
    // Turned about, the shooter is behind.
    core::Transform& body = *gc().fpsPlayer;
    body.setRotation(body.rotation() * core::quatFromEulerDegrees({0.f, 180.f, 0.f}));
    EXPECT_NEAR(std::abs(*flash.markerAngle(eye)), std::numbers::pi_v<float>, 0.4f);
}

// The flash runs from 0.35 at full health to 0.85 at none and fades in 0.6 s; below 30 health the
// heart beats every 0.55 s (near 0) to 1.1 s (at 30), and each beat pulses the edge.
TEST_F(HudTest, AHitFlashesStrongerTheLessHealthIsLeftAndLowHealthBeats) {
    const mission::HitFlash& flash = ui().hitFlash;
    run("damage 10");  // 90 left
    EXPECT_NEAR(flash.edgeStrength(), 0.35f + 0.5f * 0.1f, 0.01f);
    runFor(0.65f);
    EXPECT_FLOAT_EQ(flash.edgeStrength(), 0.f);
    EXPECT_FALSE(flash.heartbeating());
    run("damage 75");  // 15 left
    EXPECT_NEAR(flash.edgeStrength(), 0.35f + 0.5f * 0.85f, 0.01f);
    frames(1);
    EXPECT_TRUE(flash.heartbeating());

    for (const float health : {29.f, 15.f, 1.f}) {
        SCOPED_TRACE(health);
        mission::HitFlash beats;
        std::vector<float> at;
        for (int frame = 1; frame <= 60 * 5; ++frame)
            if (beats.update(kFrame, health)) at.push_back(frame * kFrame);
        ASSERT_GE(at.size(), 4u);
        const float interval = (at.back() - at[1]) / static_cast<float>(at.size() - 2);
        EXPECT_NEAR(interval, 0.55f + 0.55f * health / 30.f, 0.03f);
    }
    mission::HitFlash healthy;
    for (int frame = 0; frame < 60 * 3; ++frame) EXPECT_FALSE(healthy.update(kFrame, 30.f));
}

// The scope has two steps, the weapon's zoom and twice its magnification (half the tangent of the
// half angle), on each tap of SCOPE, the third tap back to the open view; the wheel moves a step
// at a time and stops at either end.
TEST_F(HudTest, TheScopeZoomsInTwoStepsAndTheWheelStopsAtEitherEnd) {
    const render::Camera& camera = *render::Camera::main();
    const float doubled = glm::degrees(2.f * std::atan(std::tan(glm::radians(12.f) / 2.f) / 2.f));
    for (const float fov : {12.f, doubled, 60.f}) {
        run("press ZoomButton");
        runFor(0.5f);
        EXPECT_NEAR(camera.fieldOfView, fov, 0.05f);
    }
    fpskit::InputState& kit = *gc().input->input;
    struct Turn {
        bool in;
        bool held;
        int step;
    };
    for (const Turn& t : {Turn{true, true, 1},
                          {true, true, 2},
                          {true, true, 2},
                          {false, true, 1},
                          {false, false, 1},
                          {false, false, 1}}) {
        t.in ? kit.zoomIn() : kit.zoomOut();
        EXPECT_EQ(kit.zoomHeld, t.held);
        if (t.held) {
            EXPECT_EQ(kit.zoomStep, t.step);
        }
    }
}

// Through the sniper's scope the HUD's own crosshair hides (the reticle is the one crosshair) and
// the controls over the lens fade; the fire button, outside it, stays whole.
TEST_F(HudTest, TheScopeHidesTheCrosshairAndFadesTheControlsOverItsLens) {
    auto alphaOf = [&](const char* name) {
        const auto* group = engine.find(name)->getComponent<ui::CanvasGroup>();
        return group ? group->alpha : 1.f;
    };
    core::GameObject& crosshair = *engine.find("Crosshair");
    run("press ZoomButton");
    runFor(0.3f);
    EXPECT_TRUE(ui().scopeShown());
    EXPECT_FALSE(crosshair.activeSelf());
    for (const char* name : {"ReloadButton", "AutoAimButton", "AirStrikeButton"})
        EXPECT_FLOAT_EQ(alphaOf(name), ui().scopeFade) << name;
    // The scope button itself lies on the black beyond the lens.
    for (const char* name : {"FireButton", "ZoomButton", "WalkButton", "PauseButton"})
        EXPECT_FLOAT_EQ(alphaOf(name), 1.f) << name;
    run("press ZoomButton");  // the second step: still through the scope
    runFor(0.3f);
    EXPECT_TRUE(ui().scopeShown());
    run("press ZoomButton");
    runFor(0.3f);
    EXPECT_FALSE(ui().scopeShown());
    EXPECT_TRUE(crosshair.activeSelf());
    EXPECT_FLOAT_EQ(alphaOf("ReloadButton"), 1.f);
}

// The pause menu's scope slider is stored as "ScopeSensitivity" when moved and sets the look's
// multiplier while zoomed: (0.2 + 1.6 s) times the share of the open view the zoom shows.
TEST_F(HudTest, TheScopeSensitivityIsStoredAndTurnsTheZoomedLook) {
    mission::MouseLookSmooth& look = *ui().smoothMouseLook;
    const float open = look.sensitivityAmt;
    auto share = [](float fov) { return std::tan(glm::radians(fov) / 2.f) / std::tan(glm::radians(60.f) / 2.f); };
    run("press ZoomButton");
    frames(2);
    EXPECT_NEAR(look.sensitivityAmt, open * 1.f * share(12.f), 1e-3f);  // the stored default, 0.5

    run("press PauseButton");
    ui::Slider& slider = *ui().scopeSensitivitySlider;
    EXPECT_FLOAT_EQ(slider.value(), 0.5f);
    slider.setValue(1.f);
    run("expect pref float ScopeSensitivity 1.0");
    EXPECT_NEAR(look.sensitivityAmt, open * 1.8f * share(12.f), 1e-3f);
    EXPECT_FLOAT_EQ(mission::SavedKeys::Sensitivity.get(), 0.5f) << "the open look's setting stays";
    run("press ResumeButton");
    run("press ZoomButton");
    frames(2);
    EXPECT_NEAR(look.sensitivityAmt,
                open * 1.8f * share(glm::degrees(2.f * std::atan(std::tan(glm::radians(6.f)) / 2.f))), 1e-3f);
    run("press ZoomButton");
    frames(2);
    EXPECT_FLOAT_EQ(look.sensitivityAmt, open);
}

}  // namespace
}  // namespace missiontest
