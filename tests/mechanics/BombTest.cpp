// Bombs in the real mission scene (mission 3's two fuel-tank sites): planting through the plant
// control, the one live countdown, the blast's reach and what a blast does once the mission is over.
#include "MissionFixture.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "characters/TerroristController.h"
#include "mechanics/HurdleBehaviour.h"
#include "mechanics/PlantBomb.h"
#include "mechanics/PlantedBombBehaviour.h"
#include "mechanics/ShakeCamera.h"
#include "mission/BombControls.h"
#include "mission/SavedKeys.h"
#include "platform/fpskit/ColliderGeometry.h"
#include "platform/physics/Collider.h"
#include "platform/ui/UiAutomation.h"

namespace missiontest {
namespace {

using Outcome = mission::GameController::Outcome;

class BombTest : public MissionFixture {
protected:
    core::GameObject& object(const char* name) {
        core::GameObject* found = engine.find(name);
        if (!found) throw std::runtime_error(std::string("no object ") + name);
        return *found;
    }
    mechanics::PlantedBombBehaviour& bombOf(const char* site) {
        const std::string hurdle = std::string(site) + "Hurdle";
        core::GameObject& bomb = live(object(hurdle.c_str()).getComponent<mechanics::HurdleBehaviour>()->bomb);
        return *bomb.getComponent<mechanics::PlantedBombBehaviour>();
    }
    mechanics::PlantBomb& planter() { return live(gc().plantBomb); }
    // The player walks into the site and holds HOLD TO PLANT for `seconds`.
    void holdToPlantAt(const char* site, float seconds) {
        ui().bombControls->ShowNewBombButton(true, &object(site));
        run("hold NewBombButton");
        runFor(seconds);
        run("release NewBombButton");
    }
    void setEye(const core::Vec3& at) { live(gc().fpsPlayer).setPosition(at); }
    float health() { return state()["health"].get<float>(); }
};

TEST_F(BombTest, WhileABombIsLiveASecondPlantIsRefusedAndTheSecondSitePlantsAfterTheBlast) {
    start(3);
    mechanics::PlantedBombBehaviour& west = bombOf("WestTankSite");
    mechanics::PlantedBombBehaviour& east = bombOf("EastTankSite");
    // Found while they stand: a hurdle the blast took is inactive and found by name no more.
    core::GameObject& westHurdle = object("WestTankSiteHurdle");
    core::GameObject& eastHurdle = object("EastTankSiteHurdle");
    core::GameObject& eastSite = object("EastTankSite");
    holdToPlantAt("WestTankSite", 5.2f);
    runFor(2.6f);
    ASSERT_TRUE(west.gameObject().activeSelf()) << "the bomb lies at the west tank";
    ASSERT_EQ(gc().plantedBombBehaviour.get(), &west);
    // The hands typed two keys every 0.8 s play of their typing for the five seconds held.
    const std::string& code = west.digits();
    EXPECT_GE(code.size(), 11u);
    EXPECT_LE(code.size(), 13u);
    EXPECT_TRUE(std::all_of(code.begin(), code.end(), [](char c) { return std::isdigit(c); })) << code;
    EXPECT_EQ(code, planter().plantedBombDigits);

    holdToPlantAt("EastTankSite", 6.f);
    EXPECT_FALSE(planter().isPlant);
    EXPECT_FALSE(ui().bombControls->bombTimer->gameObject().activeSelf()) << "a refused press shows no fill";
    EXPECT_TRUE(eastSite.activeSelf()) << "the east site is still free";
    EXPECT_FALSE(east.gameObject().activeSelf());
    EXPECT_EQ(gc().plantedBombBehaviour.get(), &west) << "the live bomb keeps the countdown";

    runFor(12.f);  // the west countdown runs out; the player is at the start, far from both tanks
    EXPECT_EQ(level().plantedBombCount, 1);
    EXPECT_FALSE(westHurdle.activeSelf()) << "the blast opened the west hurdle";

    holdToPlantAt("EastTankSite", 5.2f);
    runFor(2.6f);
    ASSERT_TRUE(east.gameObject().activeSelf());
    runFor(20.f);
    EXPECT_EQ(level().plantedBombCount, 2);
    EXPECT_TRUE(level().isBombTaskCompleted);
    EXPECT_FALSE(eastHurdle.activeSelf());
}

// The throw puts the hands away behind the air strike's fade; its words are the air strike's alone.
TEST_F(BombTest, TheFadeAfterAPlantSaysNothingOfAnAirStrike) {
    auto shown = [](const char* name) {
        core::GameObject* found = ui::UiAutomation::findObject(name);
        return found && found->activeInHierarchy();
    };
    mission::SavedKeys::AirStrike.set(1);
    start(3);
    holdToPlantAt("WestTankSite", 5.2f);
    runFor(1.3f);  // the throw's last step: the fade comes up
    ASSERT_TRUE(shown("AirStrikeFadeIn"));
    EXPECT_FALSE(shown("AirStrikeFadeInText"));
    runFor(1.f);
    ASSERT_TRUE(shown("AirStrikeFadeOut"));
    EXPECT_FALSE(shown("AirStrikeFadeOutText"));
    runFor(2.f);

    run("press AirStrikeButton");
    runFor(0.15f);
    EXPECT_TRUE(shown("AirStrikeFadeInText"));
    runFor(1.f);
    EXPECT_TRUE(shown("AirStrikeFadeOutText"));
}

TEST_F(BombTest, ASiteThatNamesNoHurdleRefusesThePlant) {
    start(3);
    core::GameObject* bare = engine.activeScene().createObject("BareSite");
    bare->tag = "BombPlant";
    ui().bombControls->ShowNewBombButton(true, bare);
    ui().bombControls->StartBombPlant(true);
    runFor(6.f);
    EXPECT_FALSE(planter().isPlant);
    EXPECT_TRUE(bare->activeSelf());
    EXPECT_FALSE(ui().bombControls->timerObj->activeSelf()) << "no countdown for a bomb that cannot be placed";
}

// The countdown of 20 s shows whole seconds: the fast beep starts once 5 are shown (14 s in) and the
// bomb blasts once 0 is (19 s in).
TEST_F(BombTest, TheCountdownBeepsThenBeepsFastFromFiveSecondsAndBlastsAtZero) {
    start(3);
    mechanics::PlantedBombBehaviour& bomb = bombOf("WestTankSite");
    bomb.gameObject().setActive(true);  // as the planting's last step does
    ASSERT_EQ(gc().plantedBombBehaviour.get(), &bomb);
    EXPECT_EQ(bomb.audioSource->clip, bomb.beepSound);
    EXPECT_TRUE(bomb.audioSource->isPlaying());
    gc().ShowBombPlantedUi();
    runFor(13.9f);
    EXPECT_FALSE(bomb.isFastBeeping());
    runFor(0.2f);
    EXPECT_TRUE(bomb.isFastBeeping());
    EXPECT_EQ(bomb.audioSource->clip, bomb.fastBeepSound);
    EXPECT_TRUE(bomb.audioSource->isPlaying());
    runFor(4.8f);
    EXPECT_FALSE(bomb.hasBlasted());
    runFor(0.2f);
    EXPECT_TRUE(bomb.hasBlasted());
    EXPECT_EQ(level().plantedBombCount, 1);
}

// How far the nearest of `colliders` lies from `p`.
float gapTo(const std::vector<physics::Collider*>& colliders, const core::Vec3& p) {
    float gap = std::numeric_limits<float>::max();
    for (const physics::Collider* c : colliders)
        gap = std::min(gap, glm::distance(fpskit::ColliderGeometry::closestPoint(*c, p), p));
    return gap;
}

struct ReachCase {
    const char* name;
    const char* target;   // "soldier" or "hurdle": what the bomb is placed beside
    float gapPastRadius;  // the target's nearest collider from the bomb, minus sphereRadiusForBlast
    float playerDistance;
    bool targetCaught;
    bool playerDies;
};

TEST_F(BombTest, TheBlastReachesWhatItsSphereOverlapsAndThePlayerNoFartherThanTheBombDistance) {
    const ReachCase cases[] = {
        {"soldier just inside", "soldier", -0.05f, 40.f, true, false},
        {"soldier just outside", "soldier", 0.05f, 40.f, false, false},
        // The hurdle's centre lies beyond the radius, its face inside: the overlap counts.
        {"hurdle face just inside", "hurdle", -0.05f, 40.f, true, false},
        {"hurdle face just outside", "hurdle", 0.05f, 40.f, false, false},
        {"player at the bomb distance", "soldier", 4.f, 20.f, false, true},
        {"player just beyond it", "soldier", 4.f, 20.05f, false, false},
    };
    for (const ReachCase& c : cases) {
        SCOPED_TRACE(c.name);
        start(3);
        mechanics::PlantedBombBehaviour& bomb = bombOf("WestTankSite");
        ASSERT_FLOAT_EQ(bomb.sphereRadiusForBlast, 5.f);
        ASSERT_FLOAT_EQ(gc().playerDistanceFromBomb, 20.f);
        characters::TerroristController& soldier =
            *object("PumpHouseWatch").getComponent<characters::TerroristController>();
        const bool aimAtSoldier = std::string(c.target) == "soldier";
        core::GameObject& hurdle = object("WestTankSiteHurdle");
        std::vector<physics::Collider*> colliders;
        for (physics::Collider* collider :
             (aimAtSoldier ? soldier.gameObject() : hurdle).getComponentsInChildren<physics::Collider>())
            if (!aimAtSoldier || collider->tag() == "Head" || collider->tag() == "Body" || collider->tag() == "Legs")
                colliders.push_back(collider);
        ASSERT_FALSE(colliders.empty());

        // Beside the target along +x: find how far its nearest surface lies in from its origin,
        // then stand the bomb off so the gap is the case's.
        const core::Vec3 origin =
            aimAtSoldier ? soldier.transform().position() + core::Vec3(0.f, 1.f, 0.f) : hurdle.transform().position();
        const core::Vec3 probe = origin + core::Vec3(10.f, 0.f, 0.f);
        const float inset = 10.f - gapTo(colliders, probe);
        const core::Vec3 at = origin + core::Vec3(inset + bomb.sphereRadiusForBlast + c.gapPastRadius, 0.f, 0.f);
        ASSERT_NEAR(gapTo(colliders, at) - bomb.sphereRadiusForBlast, c.gapPastRadius, 0.01f);

        bomb.gameObject().setActive(true);
        bomb.transform().setPosition(at);
        setEye(at + core::Vec3(0.f, 0.f, -c.playerDistance));
        const float soldierHealth = soldier.Health;
        const core::Ref<characters::TerroristController> watched = &soldier;  // a fallen soldier is replaced
        gc().TimeUpBalstTheBomb();
        runFor(0.4f);

        if (aimAtSoldier)
            EXPECT_EQ(!watched || watched->Health < soldierHealth, c.targetCaught);
        else
            EXPECT_EQ(!hurdle.activeSelf(), c.targetCaught);
        EXPECT_EQ(gc().outcome() == Outcome::Failed, c.playerDies);
        EXPECT_EQ(health() == 0.f, c.playerDies);
    }
}

TEST_F(BombTest, ABlastAfterTheMissionEndedChangesNothing) {
    struct Case {
        const char* name;
        std::vector<const char*> ending;
        Outcome outcome;
    };
    const Case cases[] = {
        {"after a failure", {"damage 100"}, Outcome::Failed},
        {"after a success",
         {"kill Body 3 false", "kill Body 3 false", "kill Body 3 false", "kill Body 3 false", "blast", "blast"},
         Outcome::Completed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(3);
        for (const char* line : c.ending) run(line);
        ASSERT_EQ(gc().outcome(), c.outcome);
        const int blasts = level().plantedBombCount;
        const float healthBefore = health();
        mechanics::PlantedBombBehaviour& bomb = bombOf("WestTankSite");
        bomb.gameObject().setActive(true);
        setEye(bomb.transform().position() + core::Vec3(0.f, 1.6f, 0.f));  // right at the bomb
        gc().TimeUpBalstTheBomb();
        runFor(1.f);
        EXPECT_EQ(level().plantedBombCount, blasts);
        EXPECT_EQ(gc().outcome(), c.outcome);
        EXPECT_EQ(health(), healthBefore);
        EXPECT_TRUE(object("WestTankSiteHurdle").activeSelf());
        EXPECT_FALSE(live(mechanics::ShakeCamera::instance).isShaking());
        EXPECT_FALSE(bomb.gameObject().activeSelf()) << "the bomb is gone all the same";
    }
}

}  // namespace
}  // namespace missiontest
