// Vehicles, the boss car and guard dogs in the real mission scene.
#include "ActorsFixture.h"
#include "characters/BossCar.h"
#include "characters/Dog_Behaviour.h"
#include "characters/TerroristController.h"
#include "characters/VahicleController.h"
#include "mission/GameController.h"
#include "platform/anim/ClipPlayer.h"

namespace actortest {
namespace {

using Outcome = mission::GameController::Outcome;

// The tests describe vehicles, soldiers and dogs as JSON, pass them to placeActors, bring the
// mission up and then look things up by name. Much of what they check shows in which objects exist
// or are active: a wreck takes the vehicle's place, and a boss car wakes its soldiers.
// VehiclesTest builds its vehicles from one default that each case patches, and DogsTest places a
// single dog at a chosen distance from the player. Damage is mostly applied by direct call; one
// test fires the player's gun instead.
class VehiclesTest : public ActorsFixture {
protected:
    static nlohmann::json vehicle(const std::string& name, const std::string& kind, float health,
                                  const nlohmann::json& extra = nlohmann::json::object()) {
        nlohmann::json v = {{"name", name},
                            {"kind", kind},
                            {"position", {0, 0, 10}},
                            {"Health", health},
                            {"path", {{0, 0, 10}, {20, 0, 10}}}};
        // merge_patch replaces arrays as a whole, so a "path" in extra takes the place of both
        // default points instead of adding to them.
        v.merge_patch(extra);
        return v;
    }
};

TEST_F(VehiclesTest, AVehicleIsWreckedWhenItsHealthReachesZero) {
    struct Case {
        const char* kind;
        std::vector<float> hits;
        bool wrecked;
        const char* wreck;
    };
    // 60 and 40 use up the 100 exactly and wreck the car, 60 and 39 leave the truck with 1, and a
    // single hit of 150 goes past zero and still gives one wreck.
    const Case cases[] = {{"Car", {60.f, 40.f}, true, "CarWreck"},
                          {"Truck", {60.f, 39.f}, false, "TruckWreck"},
                          {"Helicopter", {100.f}, true, "HeliWreck"},
                          {"Car", {150.f}, true, "CarWreck"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.hits.size() << " hits");
        // The late start time keeps the vehicle parked, so its place before the hits is where the
        // wreck must appear.
        placeActors({{"vehicles", {vehicle("Convoy", c.kind, 100.f, {{"VahicleStartTime", 100}})}}});
        start(1);
        auto& v = component<characters::VahicleController>("Convoy");
        EXPECT_FLOAT_EQ(v.totalhealth, 100.f);
        // A copy, because a wrecked vehicle is gone after the next frame and v may not be used
        // then.
        const glm::vec3 at = v.transform().position();
        for (float damage : c.hits) v.ApplyDamage(damage);
        frames(1);
        EXPECT_EQ(exists("Convoy"), !c.wrecked);
        EXPECT_EQ(exists(c.wreck), c.wrecked);
        if (c.wrecked) {
            EXPECT_LT(glm::distance(object(c.wreck).transform().position(), at), 0.01f);
        }
    }
}

TEST_F(VehiclesTest, AWreckComesDownToTheGroundAndRestsThere) {
    // Where the vehicle was wrecked, and how far up: a helicopter in the air falls, a car settles.
    struct Case {
        const char* kind;
        float height;
        const char* wreck;
    };
    const Case cases[] = {{"Helicopter", 12.f, "HeliWreck"}, {"Car", 0.f, "CarWreck"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const nlohmann::json at = {0, c.height, 10};
        // Both path points equal the position, so the helicopter waits at 12 units up and the car
        // on the ground.
        placeActors(
            {{"vehicles",
              {vehicle("Convoy", c.kind, 100.f, {{"position", at}, {"path", {at, at}}, {"VahicleStartTime", 100}})}}});
        start(1);
        component<characters::VahicleController>("Convoy").ApplyDamage(100.f);
        runFor(4.f);  // a fall of 12 m takes about 1.6 s
        const glm::vec3 rest = object(c.wreck).transform().position();
        EXPECT_NEAR(rest.y, 0.f, 0.1f) << "on the ground";
        EXPECT_NEAR(rest.x, 0.f, 0.5f);
        EXPECT_NEAR(rest.z, 10.f, 0.5f);
        runFor(1.f);
        EXPECT_LT(glm::distance(object(c.wreck).transform().position(), rest), 0.02f) << "and stays there";
    }
}

TEST_F(VehiclesTest, TheVehicleSetsOffAfterItsStartTimeAndAShotReachesIt) {
    placeActors({{"vehicles", {vehicle("Truck", "Truck", 500.f, {{"VahicleStartTime", 6}, {"pathSpeed", 5}})}}});
    start(1);  // 4.3 s into the level
    const glm::vec3 start = object("Truck").transform().position();
    // 4.3 s plus 1.5 s is 5.8 s, just short of the start at 6 s. One more second leaves 0.8 s of
    // driving, up to 4 units at speed 5, well past the 1 unit asked for.
    runFor(1.5f);
    EXPECT_LT(glm::distance(object("Truck").transform().position(), start), 0.01f) << "still waiting";
    runFor(1.f);
    EXPECT_GT(object("Truck").transform().position().x, 1.f) << "on its way along the path";
    run("press ZoomButton");
    runFor(0.5f);
    run("shoot TruckCabin");
    frames(1);
    EXPECT_LT(component<characters::VahicleController>("Truck").Health, 500.f);
}

TEST_F(VehiclesTest, TheBossCarReleasesItsSoldiersAtThePathsEndOrWhenWrecked) {
    // Both soldiers stand near the end of the default path at (20, 0, 10), one on each side.
    const nlohmann::json bosses = {{{"name", "BossA"}, {"TypeOfEnemies", "Chief"}, {"position", {22, 0, 12}}},
                                   {{"name", "BossB"}, {"TypeOfEnemies", "Chief"}, {"position", {22, 0, 8}}}};
    for (bool wreckIt : {false, true}) {
        SCOPED_TRACE(wreckIt ? "wrecked on the way" : "arrived");
        placeActors({{"enemies", bosses},
                     {"vehicles",
                      {vehicle("BossLimo", "Car", 100.f,
                               {{"pathSpeed", 4}, {"VahicleStartTime", 6}, {"boss", {"BossA", "BossB"}}})}}});
        open(1);
        EXPECT_FALSE(object("BossA").activeSelf());
        EXPECT_FALSE(object("BossB").activeSelf());
        if (wreckIt) {
            // The car is wrecked without having reached the end of its path, so only the wreck can
            // release the soldiers.
            component<characters::VahicleController>("BossLimo").ApplyDamage(100.f);
            frames(1);
        } else {
            runFor(4.f);
            EXPECT_FALSE(object("BossA").activeSelf()) << "still on the road";
            runFor(3.f);  // 20 m at 4 m/s from 6 s: there at 11 s
        }
        // Stops the test here if a soldier was not released, since the checks below need its
        // set-up to have run.
        ASSERT_TRUE(object("BossA").activeSelf());
        ASSERT_TRUE(object("BossB").activeSelf());
        runFor(1.2f);  // past the soldiers' set-up
        // Nobody has fired, so the alert comes with the release.
        EXPECT_TRUE(component<characters::TerroristController>("BossA").isAlerted());
        EXPECT_TRUE(component<characters::TerroristController>("BossB").isAlerted());
    }
}

class DogsTest : public ActorsFixture {
protected:
    // The player stands at (0, 0, -20); the dog's post is where it stands.
    void placeDog(int mode, float distance) {
        // A distance of 6.5 puts the dog at z = -13.5. Its patrol point lies 3 units to the side
        // at the same z, so patrolling never brings it nearer to the player.
        const nlohmann::json at = {0, 0, -20 + distance};
        placeActors({{"dogs",
                      {{{"name", "Rex"},
                        {"position", at},
                        {"post", at},
                        {"levelMode", mode},
                        {"PetrollingPoints", {{3, 0, -20 + distance}}}}}}});
        start(1);
    }
    // Looks the dog up on each call, so it also finds the new one after placeDog has run again.
    characters::Dog_Behaviour& dog() { return component<characters::Dog_Behaviour>("Rex"); }
};

TEST_F(DogsTest, ADogChasesOnlyWithinItsModesDistance) {
    struct Case {
        int mode;
        float distance;
        bool chases;
    };
    // Each pair encloses a mode's limit: between 6.5 and 7.5 for mode 1, 8.5 and 9.5 for mode 2,
    // 12.5 and 13.5 for mode 3. Mode 0 does not chase even at 3.
    const Case cases[] = {{1, 6.5f, true},  {1, 7.5f, false},  {2, 8.5f, true}, {2, 9.5f, false},
                          {3, 12.5f, true}, {3, 13.5f, false}, {0, 3.f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " at " << c.distance);
        placeDog(c.mode, c.distance);
        // The dog looks about whenever its patrol sends it on (at most its delay, 1.5 s, apart).
        bool ran = false;
        float closest = c.distance;
        // 2.5 s covers the longest wait of 1.5 s and leaves at least 1 s to run the one unit
        // expected below.
        for (int i = 0; i < static_cast<int>(2.5f / kFrame); ++i) {
            frames(1);
            // Once true it stays true, so a run that ends before the loop does still counts.
            ran = ran || dog().anim->currentClip() == "Run";
            closest = std::min(closest, dog().dist);
        }
        EXPECT_EQ(ran, c.chases);
        if (c.chases) {
            EXPECT_LT(closest, c.distance - 1.f) << "runs at the player";
        } else {
            EXPECT_GT(closest, c.distance - 0.5f) << "keeps to its post";
        }
    }
}

TEST_F(DogsTest, OnlyAModeOneDogCatchesAndTheCatchEndsTheMissionOnce) {
    // 5 units is well within the distance at which a mode 2 dog chases, so the missing catch is
    // not for want of reach.
    placeDog(2, 5.f);
    runFor(4.f);
    EXPECT_FALSE(dog().setTarget);
    EXPECT_FALSE(dog().gameover);
    EXPECT_EQ(gc().outcome(), Outcome::None) << "a mode 2 dog never catches";

    // A mode 1 dog far off at the start, brought 5 units from the player once the mission runs.
    placeDog(1, 40.f);
    // Starting at 40 units keeps the dog from catching the player while the mission is still
    // starting.
    dog().transform().setPosition({0.f, 0.f, -15.f});
    float caughtAt = -1.f;
    // -1 stands for not caught. The loop ends at the first frame that shows the Graze clip, or
    // after 8 s, in which case the assertion below reports the distance.
    for (int i = 0; i < static_cast<int>(8.f / kFrame) && caughtAt < 0.f; ++i) {
        frames(1);
        if (dog().anim->currentClip() == "Graze") caughtAt = static_cast<float>(i) * kFrame;
    }
    ASSERT_GE(caughtAt, 0.f) << "the dog reached the player; closest " << dog().dist;
    EXPECT_LE(dog().dist, characters::Dog_Behaviour::kCatchDistance + 0.1f);
    EXPECT_FALSE(dog().gameover);
    // 0.9 s and then 0.2 s enclose a delay of about one second between the catch and the failed
    // mission.
    runFor(0.9f);
    EXPECT_FALSE(dog().gameover);
    runFor(0.2f);
    EXPECT_TRUE(dog().gameover);
    EXPECT_EQ(gc().outcome(), Outcome::Failed);
}

}  // namespace
}  // namespace actortest
