// The screen effects in the mission scene: the flash-bang's white-out, the blast shake on the
// eye's child, the fade to black and the UI bursts.
#include "MissionFixture.h"
#include "mechanics/Fade_InController.h"
#include "mechanics/ShakeCamera.h"
#include "mechanics/UIEffects.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace missiontest {
namespace {

class ScreenEffectsTest : public MissionFixture {
protected:
    void SetUp() override {
        MissionFixture::SetUp();
        start(1);
    }
    // Takes a time since the clock began, not a length to wait: calls with 0.4 and then 0.7 run
    // 0.7 s in all. The caller keeps the clock and passes the same one each time, with rising
    // times.
    void runUntil(float seconds, float& clock) {
        // The small margin absorbs the rounding error of the summed frames. Without it a clock a
        // hair below the target would run one frame too many.
        while (clock + 1e-4f < seconds) {
            frames(1);
            clock += kFrame;
        }
    }
};

// Opaque within a frame (alpha rises 100 a second), held until 0.7 s, then 2 a second down to 0
// at 1.2 s, when the overlay switches itself off.
TEST_F(ScreenEffectsTest, TheFlashBangWhitesOutHoldsAndFades) {
    core::GameObject& overlay = *gc().falseEffectObj;
    const ui::Image& white = *overlay.getComponentInChildren<ui::Image>(true);
    gc().showFlashEffect();
    struct Sample {
        float at, alpha;
        bool shown;
    };
    // The falling values follow from 1 - 2 x (t - 0.7): 0.5 at 0.95 s and 0.2 at 1.1 s. The last
    // sample lies just after 1.2 s, when the overlay must be off.
    const Sample samples[] = {{kFrame, 1.f, true}, {0.4f, 1.f, true},  {0.7f, 1.f, true},
                              {0.95f, 0.5f, true}, {1.1f, 0.2f, true}, {1.25f, 0.f, false}};
    float clock = 0.f;
    for (const Sample& s : samples) {
        runUntil(s.at, clock);
        SCOPED_TRACE("at " + std::to_string(s.at) + " s");
        EXPECT_EQ(overlay.activeSelf(), s.shown);
        // Allows two and a half frames of the fade at its rate of 2 a second, since the steps fall
        // on whole frames.
        EXPECT_NEAR(white.color.a, s.alpha, 2.5f * 2.f * kFrame);
    }
}

TEST_F(ScreenEffectsTest, TheShakeTurnsTheCameraChildAndLeavesTheLookAlone) {
    mechanics::ShakeCamera& shake = live(mechanics::ShakeCamera::instance);
    core::Transform& eye = gc().fpsPlayer.get()->transform();
    const render::Camera& camera = *eye.gameObject().getComponent<render::Camera>();
    ASSERT_EQ(shake.transform().parent(), &eye) << "the shake sits on a child of the eye";
    ASSERT_EQ(&camera.viewTransform(), &shake.transform()) << "the camera draws through it";
    // The aim is given two frames to take effect before the look is recorded, so that a later
    // change can be blamed on the shake.
    run("aim CrateGuard head");
    frames(2);
    const core::Quat look = eye.rotation();
    shake.ShakeCameraMine(10.f, 5.f);
    float largest = 0.f;
    for (int i = 0; i < 30; ++i) {
        frames(1);
        // The dot product of two unit quaternions is 1 when they are the same rotation, so this
        // compares the whole look in one number.
        EXPECT_NEAR(glm::dot(eye.rotation(), look), 1.f, 1e-5f) << "the shake moved the look";
        // The largest angle is kept over 30 frames, because a single frame may happen to show
        // hardly any turn.
        largest = std::max(largest, glm::degrees(glm::angle(shake.transform().localRotation())));
    }
    EXPECT_GT(largest, 1.f) << "the picture did not shake";
    EXPECT_TRUE(shake.isRunning);
    // A second blast strengthens and lengthens the running shake without starting it again.
    const float amount = shake.shakeAmount, duration = shake.shakeDuration;
    shake.ShakeCameraMine(10.f, 5.f);
    EXPECT_FLOAT_EQ(shake.startAmount, amount + 10.f);
    EXPECT_FLOAT_EQ(shake.startDuration, duration + 5.f);
    // 10 s of decay leaves ln(100 * 10) ~ 6.9 s of shaking; then it rests at no rotation.
    runFor(8.f);
    EXPECT_FALSE(shake.isRunning);
    EXPECT_NEAR(glm::dot(shake.transform().localRotation(), core::Quat{1.f, 0.f, 0.f, 0.f}), 1.f, 1e-6f);
    EXPECT_NEAR(glm::dot(eye.rotation(), look), 1.f, 1e-5f);
}

TEST_F(ScreenEffectsTest, TheFadeGoesToOpaqueBlackInAboutOneAndAThirdSeconds) {
    core::GameObject* host = ui::RectTransform::createObject(engine.activeScene(), "Curtain");
    auto* image = host->addComponent<ui::Image>();
    // The fade component is added while the object is off, so the fade begins with the switch-on
    // below, where the clock starts at 0.
    host->setActive(false);
    host->addComponent<mechanics::Fade_InController>();
    host->setActive(true);
    float clock = 0.f;
    // Alpha rises 0.75 a second: 0.3 at 0.4 s, 0.75 at 1 s. At 1.4 s the product would be 1.05,
    // and it must stop at 1.
    for (const auto& [at, alpha] : {std::pair{0.4f, 0.3f}, {1.f, 0.75f}, {1.4f, 1.f}}) {
        runUntil(at, clock);
        EXPECT_NEAR(image->color.a, alpha, 0.75f * 2.f * kFrame) << at;
    }
    EXPECT_EQ(image->color.r + image->color.g + image->color.b, 0.f);
}

TEST_F(ScreenEffectsTest, BurstsPlayByTheirExactNameAndGoldAndCashStopAfterASecond) {
    core::GameObject* host = engine.activeScene().createObject("Bursts");
    auto* effects = host->addComponent<mechanics::UIEffects>();
    const auto burst = [&](const char* name) {
        auto* system = engine.activeScene().createObject(name)->addComponent<render::ParticleSystem>();
        // A looping system does not run out by itself, so when one stops below, the effects
        // component has stopped it.
        system->loop = true;
        return system;
    };
    effects->GoldEffect = burst("Gold");
    effects->CashEffect = burst("Cash");
    effects->EnergyEffect = burst("Energy");
    frames(1);
    ASSERT_TRUE(effects->GoldEffect->isPlaying()) << "a burst that plays on its own";
    host->setActive(false);
    host->setActive(true);  // enabling the bursts' owner stops all three
    // Wrong case, a trailing space and an unknown name must all start nothing; names are not
    // trimmed or folded.
    for (const char* name : {"Gold", "CASH", "energy ", "coins", ""}) effects->Show(name);
    frames(1);
    for (const auto* s : {effects->GoldEffect.get(), effects->CashEffect.get(), effects->EnergyEffect.get()})
        EXPECT_FALSE(s->isPlaying()) << s->gameObject().name;
    for (const char* name : {"gold", "cash", "energy"}) effects->Show(name);
    runFor(0.9f);
    EXPECT_TRUE(effects->GoldEffect->isPlaying());
    EXPECT_TRUE(effects->CashEffect->isPlaying());
    // The two checks, at 0.9 s and 1.1 s, enclose the one-second cut.
    runFor(0.2f);
    EXPECT_FALSE(effects->GoldEffect->isPlaying());
    EXPECT_FALSE(effects->CashEffect->isPlaying());
    EXPECT_TRUE(effects->EnergyEffect->isPlaying()) << "the energy burst is never cut";
}

}  // namespace
}  // namespace missiontest
