// Civilians in the real mission scene: a walking civilian's death loses the mission once with the
// civilian message, a fleeing civilian runs its route and falls as a pushed ragdoll in a blast,
// and background characters hold their activity.
#include "ActorsFixture.h"
#include "characters/Animation_Controller.h"
#include "characters/AudienceController.h"
#include "characters/BodyPartDamage.h"
#include "characters/Civilian.h"
#include "characters/CivilianBehavior.h"
#include "mission/GameController.h"
#include "mission/LevelController.h"
#include "mission/SavedKeys.h"
#include "platform/anim/Animator.h"
#include "platform/fpskit/Mine.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"

namespace actortest {
namespace {

using Outcome = mission::GameController::Outcome;

class CiviliansTest : public ActorsFixture {
protected:
    // Calls the damage entry of one body part directly, past aiming and the weapon, so a test
    // knows exactly how much damage arrives. The part is found by object name, such as
    // "WalkerTorso", and a wrong name throws instead of passing silently.
    void hit(const std::string& part, float damage) {
        component<characters::BodyPartDamage>(part).ApplyDamageCivilian(damage, {0, 0, 1}, {0, 1, -20}, nullptr, true,
                                                                        false, false);
    }
};

// Each row places a walker with its own health, strikes the torso and checks the death flag, the
// level's flag and the mission outcome together, so the three cannot drift apart.
TEST_F(CiviliansTest, OnlyDamageThatUsesUpTheHealthKills) {
    struct Case {
        float health;
        float multiplier;
        std::vector<float> hits;
        bool dead;
    };
    // Damage is scaled by the part's multiplier before it is taken off: 150 x 0.5 = 75 leaves the
    // civilian alive at 100 health, while 50 x 2 = 100 kills. Reaching zero exactly is a death,
    // and hits add up, as 60 + 40 shows.
    const Case cases[] = {{100.f, 1.f, {60.f}, false},
                          {100.f, 1.f, {100.f}, true},
                          {100.f, 1.f, {60.f, 40.f}, true},
                          {100.f, 0.5f, {150.f}, false},
                          {100.f, 2.f, {50.f}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.health << " x" << c.multiplier << " hits " << c.hits.size());
        placeActors({{"civilians",
                      {{{"name", "Walker"},
                        {"position", {0, 0, 0}},
                        {"health", c.health},
                        {"patrollingPoints", {{0, 0, 0}, {4, 0, 0}}}}}}});
        start(1);
        // The multiplier belongs to the part's component in the running scene, so it can be set
        // only after the start and must be set before the first hit.
        component<characters::BodyPartDamage>("WalkerTorso").damageMultiplier = c.multiplier;
        for (float damage : c.hits) hit("WalkerTorso", damage);
        auto& civilian = component<characters::CivilianBehavior>("Walker");
        EXPECT_EQ(civilian.isDead, c.dead);
        EXPECT_EQ(level().isCivilianKill, c.dead);
        // A survivor must show the hit reaction. This is read before any more time runs, while the
        // reaction is still the current one.
        if (!c.dead) {
            EXPECT_EQ(civilian.anim->getInteger("Civilian"), characters::CivilianBehavior::kHit);
        }
        // Long enough for the failure that follows a death after a delay; the next test pins that
        // delay between 1.4 and 1.55 s. The same wait shows that a survivor never brings the
        // failure.
        runFor(1.6f);
        EXPECT_EQ(gc().outcome(), c.dead ? Outcome::Failed : Outcome::None);
    }
}

TEST_F(CiviliansTest, ADeadCivilianLosesTheMissionOnceWithTheCivilianMessage) {
    placeActors({{"civilians", {{{"name", "Walker"}, {"position", {0, 0, 0}}, {"patrollingPoints", {{0, 0, 0}}}}}}});
    start(1);
    hit("WalkerTorso", 100.f);
    auto& civilian = component<characters::CivilianBehavior>("Walker");
    EXPECT_EQ(civilian.anim->getInteger("Civilian"), characters::CivilianBehavior::kDead);
    runFor(1.f);
    hit("WalkerHead", 100.f);  // shot again: changes nothing, the first death's call still stands
    EXPECT_FLOAT_EQ(civilian.health, 0.f);
    runFor(0.4f);
    EXPECT_EQ(gc().outcome(), Outcome::None);
    runFor(0.15f);
    EXPECT_EQ(gc().outcome(), Outcome::Failed);
    EXPECT_EQ(gc().failureCause(), mission::FailureCause::civilian);
    runFor(1.2f);
    EXPECT_EQ(state()["screen"], "gameOver");
    run("expect text LevelFailedText \"You hit a civilian. We never harm the people we protect.\"");
    runFor(1.5f);
    EXPECT_FALSE(exists("Walker")) << "removed 4 s after the death";
}

// Fires through the real weapon commands, since the rule lies on the way from the shot to the
// civilian and a direct call to hit() could miss it. The level's flag is set by hand, so no
// soldier has to be killed first.
TEST_F(CiviliansTest, ShotsAtCiviliansCountOnlyWhileTheEnemyTaskIsOpen) {
    placeActors({{"civilians", {{{"name", "Walker"}, {"position", {0, 0, 0}}, {"patrollingPoints", {{0, 0, 0}}}}}}});
    start(1);
    level().isEnemyTaskComplete = true;
    run("press ZoomButton");
    runFor(0.5f);
    run("shoot WalkerTorso");
    frames(2);
    EXPECT_FLOAT_EQ(component<characters::CivilianBehavior>("Walker").health, 100.f);
    level().isEnemyTaskComplete = false;
    // The same shot again with only the flag changed. That it now costs health proves the first
    // one was ignored and did not simply miss.
    run("shoot WalkerTorso");
    frames(2);
    EXPECT_LT(component<characters::CivilianBehavior>("Walker").health, 100.f);
}

// Watches the animation state for 30 s and notes the patrol index at each stop. Four arrivals take
// about 4 + 6 + 6 + 8.5 = 24.5 units of walking, the last leg being the diagonal back to the first
// point.
TEST_F(CiviliansTest, AWalkerPausesAtEachPointAndGoesRoundItsRoute) {
    placeActors({{"civilians",
                  {{{"name", "Walker"},
                    {"position", {0, 0, 0}},
                    {"speed", 2.f},
                    {"patrollingPoints", {{0, 0, 4}, {6, 0, 4}, {6, 0, -2}}}}}}});
    start(1);
    auto& civilian = component<characters::CivilianBehavior>("Walker");
    std::vector<int> arrivals;
    bool standing = false;
    for (int i = 0; i < static_cast<int>(30.f / kFrame); ++i) {
        frames(1);
        const bool now = civilian.anim->getInteger("Civilian") == characters::CivilianBehavior::kStanding;
        // Only the change from walking to standing counts as an arrival; a pause lasts many frames
        // and would otherwise be noted once for each of them.
        if (now && !standing) arrivals.push_back(civilian.patrolIndex);
        standing = now;
    }
    // Each arrival comes with the next point's index, going round: ..., 1, 2, 0, 1, ...
    ASSERT_GE(arrivals.size(), 4u);
    // Each index is compared with the one before it, so it does not matter which point comes
    // first. With three points, 2 is followed by (2 + 1) % 3 = 0.
    for (std::size_t i = 1; i < arrivals.size(); ++i) EXPECT_EQ(arrivals[i], (arrivals[i - 1] + 1) % 3) << i;
}

// Asks cryFor directly for indices 0 to 7, far past the walker's single point, so the whole
// mapping is covered without walking a long route.
TEST_F(CiviliansTest, CriesFollowTheNextPointIndex) {
    placeActors({{"civilians", {{{"name", "Walker"}, {"position", {0, 0, 0}}, {"patrollingPoints", {{0, 0, 0}}}}}}});
    open(1);
    const auto& c = component<characters::CivilianBehavior>("Walker");
    // The table holds addresses of this component's own clips, so the comparison is by identity:
    // two clips with equal content would still be told apart. A null entry means no cry, as for 0,
    // 1 and 7, and 6 repeats the clip of 4.
    const audio::ClipRef* expected[] = {nullptr,      nullptr,       &c.screamingSound, &c.dontShootSound,
                                        &c.helpSound, &c.help2Sound, &c.helpSound,      nullptr};
    for (int next = 0; next < 8; ++next) EXPECT_EQ(c.cryFor(next), expected[next]) << next;
}

TEST_F(CiviliansTest, AFleeingCivilianRunsItsRouteAndABlastLeavesItsRagdollPushed) {
    placeActors({{"fleeingCivilians",
                  {{{"name", "Runner"},
                    {"position", {0, 0, 0}},
                    {"runSpeed", 4},
                    {"runningPoints", {{0, 0, 20}, {20, 0, 20}}}}}}});
    start(1);
    auto& runner = component<characters::Civilian>("Runner");
    EXPECT_TRUE(runner.animator->getBool("Run"));
    runFor(8.f);
    EXPECT_FALSE(runner.animator->getBool("Run")) << "stands at the end of the route";
    EXPECT_LT(glm::distance(runner.transform().position(), glm::vec3(20, 0, 20)), 0.5f);
    // Copied by value, because the blast removes the runner and neither the object nor the
    // reference to its component may be used afterwards.
    const glm::vec3 at = runner.transform().position();

    core::GameObject* mine = engine.activeScene().createObject("Mine");
    mine->transform().setPosition(at + glm::vec3(0, 0, 1));
    mine->addComponent<physics::SphereCollider>()->setRadius(0.3f);
    auto* charge = mine->addComponent<fpskit::Mine>();
    charge->blastImpulse = 0.f;  // only the civilian's own push moves the ragdoll
    frames(2);
    charge->blast();
    frames(2);
    EXPECT_FALSE(exists("Runner"));
    core::GameObject& ragdoll = object("CivilianRagdoll");
    EXPECT_LT(glm::distance(ragdoll.transform().position(), at), 0.1f);
    // The greatest speed among the ragdoll's bodies is taken, so it is enough that one limb moves;
    // the limbs need not all move alike.
    float fastest = 0.f;
    for (auto* body : ragdoll.getComponentsInChildren<physics::RigidBody>())
        fastest = std::max(fastest, glm::length(body->velocity()));
    EXPECT_GT(fastest, 0.1f) << "the spawned ragdoll is the one pushed";
}

// The characters stand 2 units apart and are named after their activity, so the name in a row also
// finds its object.
TEST_F(CiviliansTest, BackgroundCharactersHoldTheirActivity) {
    struct Case {
        const char* type;
        const char* expectedBool;  // empty: none set
    };
    const Case cases[] = {{"Hammering", "canHammer"},
                          {"Walk_BriefCase", "canWalkWithBriefCase"},
                          {"RifleWalking", "canWalkRifle"},
                          {"Meeting", ""},
                          {"Idle", ""}};
    nlohmann::json audience = nlohmann::json::array();
    for (std::size_t i = 0; i < std::size(cases); ++i)
        audience.push_back(
            {{"name", cases[i].type}, {"position", {float(i) * 2.f, 0, 5}}, {"animType", cases[i].type}});
    placeActors({{"audience", audience}});
    open(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const anim::Animator& animator = component<anim::Animator>(c.type);
        // Counts every parameter that reads true, not just the expected one, so a second activity
        // left switched on fails the row. An empty expected name demands a count of zero.
        int set = 0;
        for (const auto& p : animator.controller().parameters())
            if (animator.getBool(p.name)) ++set;
        EXPECT_EQ(set, *c.expectedBool ? 1 : 0);
        if (*c.expectedBool) {
            EXPECT_TRUE(animator.getBool(c.expectedBool));
        }
    }
}

// Follows the saved key from "NotPlayed" to "Played" as the holder becomes active. The key has to
// be unplayed at the start, which is checked first, or the later steps would prove nothing.
TEST_F(CiviliansTest, ASceneAnimationStartsOnceAndIsRememberedAsPlayed) {
    start(1);
    EXPECT_EQ(mission::SavedKeys::Animation.get(), "NotPlayed");
    core::GameObject* holder = engine.activeScene().createObject("IntroHolder");
    core::GameObject* scene = engine.activeScene().createObject("IntroAnimation");
    scene->setActive(false);
    // The holder is switched off before the component is added, so the component has no live frame
    // before the first check.
    holder->setActive(false);
    holder->addComponent<characters::Animation_Controller>()->Anim1 = scene;
    frames(2);
    EXPECT_FALSE(scene->activeSelf()) << "nothing plays before its holder is live";
    holder->setActive(true);
    frames(1);
    EXPECT_TRUE(scene->activeSelf());
    EXPECT_EQ(mission::SavedKeys::Animation.get(), "Played");
}

}  // namespace
}  // namespace actortest
