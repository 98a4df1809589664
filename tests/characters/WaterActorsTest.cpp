// The swimmer, the underwater pickups, the hanging enemy and the push upward, in the real
// mission scene with their objects made as level content makes them.
#include "ActorsFixture.h"
#include "characters/EdgeClimbTriggerActivate.h"
#include "characters/EnemyController.h"
#include "characters/Floater.h"
#include "characters/Hang_Enemy.h"
#include "characters/Hang_Test.h"
#include "characters/InWaterPickups.h"
#include "characters/LookAtPoint.h"
#include "characters/MoveUpController.h"
#include "characters/SwimmerDamage.h"
#include "mission/GameController.h"
#include "mission/LevelController.h"
#include "platform/anim/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "scenes/ActorParts.h"

namespace actortest {
namespace {

using Outcome = mission::GameController::Outcome;

// Builds small sets of objects in the running mission, lets game time pass and checks what their
// components did. A test usually starts mission 1, makes its objects with the helpers here,
// advances with frames or runFor, then reads the objects, the kill count in level() or the outcome
// in gc(). The balloon test differs: it places mission content before the start. Times are checked
// in pairs, just before and just after the moment a change is due, so both an early and a late
// change fail.
class WaterActorsTest : public ActorsFixture {
protected:
    core::GameObject* make(const std::string& name, const glm::vec3& at) {
        core::GameObject* object = engine.activeScene().createObject(name);
        object->transform().setPosition(at);
        return object;
    }
    // The trigger sphere of radius 1 reaches from 0 to 2 when the swimmer stands at height 1, so a
    // crate let go at height 4 falls into it. The Floater starts disabled so that a test can see
    // death turn it on.
    characters::SwimmerDamage& swimmer(const glm::vec3& at) {
        core::GameObject* body = make("Swimmer", at);
        auto* sphere = body->addComponent<physics::SphereCollider>();
        sphere->setRadius(1.f);
        sphere->setTrigger(true);
        body->addComponent<anim::Animator>()->setController(scenes::ActorParts::animator("swimmer.json"));
        body->addComponent<characters::Floater>()->setEnabled(false);
        auto* damage = body->addComponent<characters::SwimmerDamage>();
        // Nothing here hides the effect, so finding it inactive after two frames shows that
        // SwimmerDamage did it.
        damage->waterEffect = make("Splash", at);
        return *damage;
    }
    // A metal crate dropped from above, or a plain one.
    core::GameObject* crate(const glm::vec3& at, const char* tag) {
        // The tag also begins the object's name, and it must not be null because a std::string is
        // built from it. The box is left solid, with a rigid body so that it falls.
        core::GameObject* object = make(std::string(tag) + "Crate", at);
        object->tag = tag;
        object->addComponent<physics::BoxCollider>()->setSize(core::Vec3(0.5f));
        object->addComponent<physics::RigidBody>()->setMass(5.f);
        return object;
    }
};

TEST_F(WaterActorsTest, ASwimmerTouchedByMetalDiesAndTheMissionIsLostOnce4SecondsLater) {
    start(1);
    characters::SwimmerDamage& s = swimmer({10, 1, 0});
    frames(2);
    EXPECT_FALSE(s.waterEffect->activeSelf());
    crate({10, 4, 0}, "Untagged");  // wood does not hurt him
    // Long enough for the crate to fall the two metres or so into the sphere, about 0.6 s under
    // normal gravity. A shorter run would pass without the wood ever touching him.
    runFor(1.5f);
    EXPECT_FALSE(s.isDead());

    core::GameObject* metal = crate({10, 4, 0}, "Metal");
    // Stepping single frames stops on the very frame of death, which the Floater check below
    // needs. The limit of 120 frames ends the loop if the crate never hurts him, and the assertion
    // then fails instead of the test hanging.
    int frame = 0;
    while (!s.isDead() && frame++ < 120) frames(1);
    ASSERT_TRUE(s.isDead());
    EXPECT_FALSE(metal->activeSelf()) << "the metal object blows up";
    EXPECT_FALSE(s.getComponent<characters::Floater>()->enabled());
    frames(2);
    EXPECT_TRUE(s.getComponent<characters::Floater>()->enabled()) << "floats 0.01 s after";
    // With the two frames above this is still just short of 4 s after death. The 0.2 s that follow
    // carry it past.
    runFor(3.9f);
    EXPECT_EQ(gc().outcome(), Outcome::None);
    runFor(0.2f);
    EXPECT_EQ(gc().outcome(), Outcome::Failed) << "through the one game-over path";
    s.DiePlayer();  // a mine in the same water afterwards
    // Longer than the 4 s delay, so a countdown begun by the second call would have run out before
    // the outcome is read again.
    runFor(5.f);
    EXPECT_EQ(gc().outcome(), Outcome::Failed);
}

TEST_F(WaterActorsTest, PickupsCountAsKillsAndLightTheNextOne) {
    start(1);
    core::GameObject* pointer = make("PickupPointer", {0, 2, -18});
    // The pointer hangs under the level's transform. No pickup is handed it, so the check on Lp
    // shows that the pickup found it by itself.
    pointer->transform().setParent(&level().transform());
    auto* look = pointer->addComponent<characters::LookAtPoint>();
    const glm::vec3 player = gc().mainPlayer->position();
    // With the box centred on its object and placed 1 above the player, it spans from 0.5 below
    // his position to 2.5 above, so he is inside without moving.
    const auto pickup = [&](const char* name, const glm::vec3& at) {
        core::GameObject* p = make(name, at);
        auto* box = p->addComponent<physics::BoxCollider>();
        box->setSize({2.f, 3.f, 2.f});
        box->setTrigger(true);
        return p->addComponent<characters::InWaterPickups>();
    };
    // The last of the chain, with no next one, sits away from the player until the first is taken.
    characters::InWaterPickups* last = pickup("PickupLast", player + glm::vec3(0, 1, 12));
    // Switched off before the first pickup exists, so that only taking the first can bring it on.
    last->gameObject().setActive(false);
    characters::InWaterPickups* first = pickup("PickupFirst", player + glm::vec3(0, 1, 0));
    first->nextPickup = &last->gameObject();
    // Kills are compared with this starting count, so the test does not depend on what the level
    // counted earlier.
    const int before = level().killedEnemies;
    frames(3);
    EXPECT_EQ(first->Lp.get(), look) << "the level's pointer";
    EXPECT_FALSE(first->gameObject().activeSelf());
    EXPECT_EQ(level().killedEnemies, before + 1);
    EXPECT_TRUE(last->gameObject().activeSelf());
    EXPECT_EQ(look->target.get(), &last->transform());
    last->transform().setPosition(player + glm::vec3(0, 1, 0));  // the player swims to it
    frames(3);
    EXPECT_FALSE(last->gameObject().activeSelf());
    EXPECT_EQ(level().killedEnemies, before + 2) << "the last one counts too";
    EXPECT_EQ(look->target.get(), &last->transform()) << "the pointer keeps its last target";
}

TEST_F(WaterActorsTest, AHangingEnemyRisesAsItsBalloonGrowsAndAPushEndsAfter4Seconds) {
    start(1);
    core::GameObject* top = make("HangTop", {0, 6, 10});
    core::GameObject* figure = make("Hanger", {0, 0, 10});
    figure->transform().setLocalScale(core::Vec3(0.2f));
    auto* hang = figure->addComponent<characters::Hang_Enemy>();
    hang->yPosition = &top->transform();
    hang->hangTime = 2.f;
    hang->maxBaloonSize = 1.f;
    hang->BaloonGrowFactor = 0.4f;
    // Height is 2 x 1.5 = 3 and scale is 0.2 + 0.4 x 1.5 = 0.8. A climb lasting hangTime seconds
    // would already be at 4.5, so hangTime is not the length of the climb.
    runFor(1.5f);
    EXPECT_NEAR(figure->transform().position().y, 3.f, 0.1f) << "2 units a second";
    EXPECT_NEAR(figure->transform().localScale().x, 0.8f, 0.05f);
    // 3.5 s in all, while the 6 units take 3 s: the spare half second shows that it stays at its
    // point. The scale passes 1 after 2 s, and the check allows it to end slightly above.
    runFor(2.f);
    EXPECT_NEAR(figure->transform().position().y, 6.f, 0.01f) << "stops at its point";
    EXPECT_GE(figure->transform().localScale().x, 1.f);

    core::GameObject* standIn = make("HangStandIn", {3, 0, 10});
    auto* swap = standIn->addComponent<characters::Hang_Test>();
    swap->HangedTemplate = {"Hanged", [](core::Scene& scene) { return scene.createObject("HangedCopy"); }};
    swap->Hang_Enemy();
    swap->Hang_Enemy();
    frames(1);
    EXPECT_FALSE(standIn->activeSelf());
    EXPECT_LT(glm::distance(object("HangedCopy").transform().position(), glm::vec3(3, 0, 10)), 0.01f);

    core::GameObject* lift = crate({-5, 1, 10}, "Untagged");
    auto* push = lift->addComponent<characters::MoveUpController>();
    push->force = 200.f;
    // The push is still on at 3.9 s and over by 4.1 s. The body is kinematic from then on, so
    // forces and gravity no longer move it.
    runFor(3.9f);
    EXPECT_FALSE(push->stopIt);
    EXPECT_GT(lift->transform().position().y, 2.f) << "pushed up";
    runFor(0.2f);
    EXPECT_TRUE(push->stopIt);
    EXPECT_TRUE(lift->getComponent<physics::RigidBody>()->isKinematic());
}

TEST_F(WaterActorsTest, AnythingEnteringTheSwitchTurnsOnTheEdgeClimbTrigger) {
    start(1);
    core::GameObject* edge = make("ClimbEdge", {0, 3, 10});
    auto* climb = edge->addComponent<physics::BoxCollider>();
    climb->setTrigger(true);
    climb->setEnabled(false);
    core::GameObject* lever = make("ClimbSwitch", {6, 1, 10});
    auto* zone = lever->addComponent<physics::BoxCollider>();
    zone->setSize({2.f, 2.f, 2.f});
    zone->setTrigger(true);
    lever->addComponent<characters::EdgeClimbTriggerActivate>()->triggerToActivate = climb;
    // A stretch with the zone empty shows that the switch does not fire merely by existing.
    runFor(0.5f);
    EXPECT_FALSE(climb->enabled());
    crate({6, 4, 10}, "Untagged");  // not the player: any collider counts
    runFor(1.5f);
    EXPECT_TRUE(climb->enabled());
}

TEST_F(WaterActorsTest, AFoldedBalloonGoesUpWithItsLookoutOnceWhenThePlayerEntersItsLaunchBox) {
    const nlohmann::json gunman = {{"name", "QuayLookout"}, {"position", {0, 0, 0}}, {"cantMove", true}};
    // The launch box covers x from -2 to 2 and z from -18 to -16, across the player's walk. The
    // balloon has 6 units to rise, which takes 3 s at 2 units a second.
    placeActors({{"hangingEnemies",
                  {{{"name", "QuayBalloon"},
                    {"position", {6, 0, 0}},
                    {"riseTo", {6, 6, 0}},
                    {"hangTime", 2},
                    {"launchCenter", {0, 1, -17}},
                    {"launchSize", {4, 4, 2}},
                    {"gunman", gunman}}}}});
    start(1);
    EXPECT_TRUE(object("QuayBalloonFolded").activeSelf());
    EXPECT_FALSE(exists("QuayLookout")) << "nobody hangs before the launch";
    run("hold WalkButton");
    // The full climb takes as long as this walk, so a launch partway through it leaves the balloon
    // between 0 and 6 when its height is read.
    runFor(3.f);  // into the box and out the far side
    run("release WalkButton");
    EXPECT_FALSE(object("QuayBalloonFolded").activeSelf());
    const auto lookouts = characters::EnemyController::all(engine.activeScene());
    // This must stop the test on failure, since front() on an empty list is undefined.
    ASSERT_EQ(lookouts.size(), 1u) << "one swap however long the player stays in the box";
    const core::Transform& balloon = *lookouts.front()->transform().parent();
    EXPECT_EQ(balloon.gameObject().name, "QuayBalloon");
    const float height = balloon.position().y;
    EXPECT_GT(height, 0.f) << "rising since the launch";
    EXPECT_LT(height, 6.f);
    // Enough for the whole climb even if the launch came at the very end of the walk.
    runFor(3.f);
    EXPECT_NEAR(balloon.position().y, 6.f, 0.01f) << "2 units a second up to its point";
    EXPECT_NEAR(balloon.position().x, 6.f, 0.01f);
}

}  // namespace
}  // namespace actortest
