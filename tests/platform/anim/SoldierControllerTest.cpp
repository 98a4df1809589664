// The shipped soldier controller, driven the way the soldier's posture primitives and combat
// behaviours drive it.
#include <functional>

#include "AnimFixture.h"

namespace animtest {
namespace {

using ::testing::IsEmpty;
using Type = anim::AnimatorController::ParameterType;

// Positions of the layers in the controller file. Layers are addressed by index here, so
// reordering them in the file breaks these tests.
constexpr int kBase = 0;
constexpr int kReload = 3;

class SoldierControllerTest : public AnimFixture {
protected:
    // A new animator for each test, since gtest builds the fixture anew each time.
    anim::Animator* soldier = soldierAnimator();

    // The soldier's `standing`, `walking`, `RunningAnim` and `stoped` primitives.
    void standing(float pose = 0.f) {
        soldier->setFloat("Vertical", 0.f);
        soldier->setFloat("Horizontal", 0.f);
        soldier->setFloat("InputMagnitude", 0.5f);
        // standing() lowers the weapon, so a test that wants the soldier to shoot has to set
        // IsShoot after this call. It leaves isCrouch alone: a crouched soldier stays crouched.
        soldier->setBool("IsShoot", false);
        soldier->setBool("IsStopRU", true);
        soldier->setBool("IsStopLU", true);
        // The pose picks the stance when the soldier stands still: 0 ends in Idle and 0.1 in Aim.
        soldier->setFloat("StandingPose", pose);
    }
    void moving(float vertical) {
        // Only a fast move raises the pose: 0.2 gives 0 and 0.8 gives 0.1. IsShoot is not written
        // here, so it keeps its last value.
        soldier->setFloat("StandingPose", vertical > 0.5f ? 0.1f : 0.f);
        soldier->setFloat("Vertical", vertical);
        soldier->setFloat("Horizontal", 0.f);
        soldier->setFloat("InputMagnitude", 1.f);
        soldier->setBool("IsStopRU", false);
        soldier->setBool("IsStopLU", false);
        soldier->setBool("isCrouch", false);
    }
};

TEST_F(SoldierControllerTest, LoadsCleanlyWithEveryParameterTheSoldierUses) {
    auto loaded = anim::AnimatorController::loadFile(soldierFile());
    // Has to come before the controller pointer is used in the next line, so that a file that
    // fails to load ends the test here.
    ASSERT_THAT(loaded.errors, IsEmpty());
    const anim::AnimatorController& c = *loaded.controller;

    const std::pair<const char*, Type> used[] = {
        {"InputMagnitude", Type::Float}, {"VerAimAngle", Type::Float}, {"HorAimAngle", Type::Float},
        {"Vertical", Type::Float},       {"Horizontal", Type::Float},  {"StandingPose", Type::Float},
        {"IsShoot", Type::Bool},         {"IsStopRU", Type::Bool},     {"IsStopLU", Type::Bool},
        {"isCrouch", Type::Bool},        {"IsReload", Type::Bool},     {"isFlash", Type::Bool},
        {"isCoverRight", Type::Bool},    {"isCoverLeft", Type::Bool},  {"IsDead", Type::Bool},
        {"HitTrg", Type::Trigger},       {"Dead", Type::Trigger},      {"ReloadTrg", Type::Trigger},
    };
    for (const auto& [name, type] : used) {
        SCOPED_TRACE(name);
        const int index = c.findParameter(name);
        // A missing parameter gives a negative index, which must not reach the array access below.
        ASSERT_GE(index, 0);
        EXPECT_EQ(c.parameters()[index].type, type);
    }
    // Guards the accesses to layers()[kReload] that follow.
    ASSERT_GT(c.layers().size(), static_cast<std::size_t>(kReload));
    const int reload = c.findState(kReload, "Rifle_Reload_2");
    ASSERT_GE(reload, 0);
    EXPECT_GT(c.layers()[kReload].states[reload].duration, 1.f);
    // The reload has to end by itself: a looping state would go on past its length, and a wait for
    // the reload to finish depends on that end.
    EXPECT_FALSE(c.layers()[kReload].states[reload].loop);
    EXPECT_GE(c.findState(kBase, "Death"), 0);
}

TEST_F(SoldierControllerTest, PostureFollowsWhatThePrimitivesWrite) {
    struct Step {
        const char* what;
        std::function<void()> write;
        const char* base;
    };
    // One soldier goes through the steps in order, and a step writes only what changes, so the
    // expected state also rests on earlier steps. "reload step" lands in Crouch because isCrouch
    // is still on, and "up again" lands in Aim because the pose is still 0.1. Moving or removing a
    // step can change the results after it.
    const Step steps[] = {
        {"idle at ease", [&] { standing(); }, "Idle"},
        {"walking to a patrol point", [&] { moving(0.2f); }, "Locomotion"},
        {"arrived: stoped", [&] { standing(); }, "Idle"},
        {"running to an alert point", [&] { moving(0.8f); }, "Locomotion"},
        {"arrived, rifle raised", [&] { standing(0.1f); }, "Aim"},
        {"aimingToPlayer", [&] { soldier->setBool("IsShoot", true); }, "Shoot"},
        {"crouched while firing", [&] { soldier->setBool("isCrouch", true); }, "CrouchShoot"},
        {"reload step", [&] { soldier->setBool("IsShoot", false); }, "Crouch"},
        {"leaning out of cover", [&] { soldier->setBool("isCoverRight", true); }, "CoverRight"},
        {"back behind cover", [&] { soldier->setBool("isCoverRight", false); }, "Crouch"},
        {"hit while crouched", [&] { soldier->setTrigger("HitTrg"); }, "Crouch"},
        {"up again", [&] { soldier->setBool("isCrouch", false); }, "Aim"},
        {"lean left", [&] { soldier->setBool("isCoverLeft", true); }, "CoverLeft"},
        {"stand", [&] { soldier->setBool("isCoverLeft", false); }, "Aim"},
        {"defaultAnim", [&] { soldier->setFloat("StandingPose", 0.f); }, "Idle"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.write();
        // Long enough for fades and for the hit reaction to be over, so the state read is the one
        // the soldier comes to rest in.
        runFor(1.5f);
        EXPECT_EQ(current(*soldier, kBase), step.base);
    }
}

TEST_F(SoldierControllerTest, HitReactionPlaysAndGivesTheStanceBack) {
    standing(0.1f);
    soldier->setBool("IsShoot", true);
    runFor(1.f);
    ASSERT_EQ(current(*soldier), "Shoot");
    soldier->setTrigger("HitTrg");
    // Looks at both the next and the current state: during a fade Hit is the next one, and after
    // it the current one.
    EXPECT_GT(runUntil(
                  [&] {
                      return soldier->getNextStateInfo(kBase).isName("Hit") ||
                             soldier->getCurrentStateInfo(kBase).isName("Hit");
                  },
                  0.2f),
              0.f);
    // The transition has used up the trigger, so the reaction does not start again once the stance
    // is back.
    EXPECT_FALSE(soldier->getBool("HitTrg"));
    runFor(1.5f);
    EXPECT_EQ(current(*soldier), "Shoot");
}

TEST_F(SoldierControllerTest, DeadFromEveryStateLeadsToDeathWhichIsNeverLeft) {
    const auto& base = soldier->controller().layers()[kBase];
    // Takes the states from the loaded controller, so a state added to the base layer is covered
    // without a change here.
    for (const auto& state : base.states) {
        SCOPED_TRACE(state.name);
        // Brings the soldier back from Death and clears the parameters and triggers left by the
        // previous round.
        soldier->rebind();
        soldier->play(state.name, kBase, 0.2f);
        soldier->setTrigger("Dead");
        EXPECT_EQ(settled(*soldier, kBase), "Death");
        if (state.name != "Death") {  // a second death changes nothing, so it leaves the trigger set
            EXPECT_FALSE(soldier->getBool("Dead"));
        }

        // Whatever the soldier writes afterwards, including another hit and another death.
        for (int frame = 0; frame < 240; ++frame) {
            switch (frame % 4) {
                case 0:
                    soldier->setTrigger("HitTrg");
                    break;
                case 1:
                    moving(0.8f);
                    break;
                case 2:
                    standing(0.1f);
                    soldier->setBool("IsShoot", true);
                    break;
                case 3:
                    // Frames that reach this case leave 3 or 7 when divided by 8, so crouching and
                    // leaning take turns: frame 3 sets isCrouch and clears isCoverLeft, and frame
                    // 7 does the opposite.
                    soldier->setBool("isCrouch", frame % 8 == 3);
                    soldier->setBool("isCoverLeft", frame % 8 == 7);
                    soldier->setTrigger("Dead");
                    break;
            }
            frames(1);
            // Checked after each frame and not just at the end, so that even a single frame
            // outside Death is caught.
            ASSERT_TRUE(soldier->getCurrentStateInfo(kBase).isName("Death"));
            ASSERT_FALSE(soldier->isInTransition(kBase));
        }
    }
}

TEST_F(SoldierControllerTest, ReloadOnLayerThreeHoldsForItsDurationAndReturnsToEmpty) {
    // Read from the controller, so the test follows when the clip is given another length.
    const float duration = soldier->controller().layers()[kReload].states[1].duration;
    frames(1);
    ASSERT_EQ(current(*soldier, kReload), "Empty");
    standing(0.1f);
    soldier->setBool("IsShoot", true);
    soldier->setTrigger("ReloadTrg");

    // What aimingToPlayer asks before it lets the soldier fire.
    auto reloading = [&] {
        // Needs a time above 0 besides the name, so a state entered this very frame does not count
        // yet. While a fade leads into the reload, Empty is still the current state and the answer
        // is no.
        auto info = soldier->getCurrentStateInfo(kReload);
        return info.isName("Rifle_Reload_2") && info.normalizedTime > 0.f;
    };
    ASSERT_GT(runUntil(reloading, 0.5f), 0.f);
    EXPECT_FALSE(soldier->getBool("ReloadTrg"));

    float held = 0.f, last = 0.f;
    // The cap of twice the length ends the loop if the layer never leaves the reload.
    while (reloading() && held < 2 * duration) {
        const float now = soldier->getCurrentStateInfo(kReload).normalizedTime;
        EXPECT_GE(now, last);
        last = now;
        frames(1);
        held += kFrame;
    }
    EXPECT_GT(last, 0.95f);
    // The margin is a share of the length. A state becomes current only when the fade into it is
    // over, and by then it has already played a little.
    EXPECT_NEAR(held, duration, 0.15f * duration);
    EXPECT_EQ(settled(*soldier, kReload), "Empty");
    runFor(1.f);
    EXPECT_EQ(current(*soldier, kReload), "Empty");  // one reload per trigger
    EXPECT_EQ(current(*soldier, kBase), "Shoot");    // the other layers went on meanwhile
}

TEST_F(SoldierControllerTest, FlashBangDazzlesOnItsOwnLayer) {
    const int flash = soldier->getLayerIndex("Flash");
    // Rules out a missing layer and the base layer with one check.
    ASSERT_GT(flash, 0);
    soldier->setBool("isFlash", true);
    EXPECT_EQ(settled(*soldier, flash), "Flashed");
    runFor(1.f);
    // isFlash is a bool and not a trigger, so the state holds for as long as the flag is on.
    EXPECT_EQ(current(*soldier, flash), "Flashed");
    soldier->setBool("isFlash", false);
    runFor(1.f);
    EXPECT_EQ(current(*soldier, flash), "Empty");
}

}  // namespace
}  // namespace animtest
