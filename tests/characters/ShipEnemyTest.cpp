// Ship enemies in the real mission scene: the detector sphere noticing the player at its edge
// and passing the alert on (only with permission), the damage that kills and the ragdoll fall,
// the fixed rate of fire, and the waypoint draw with too few points.
#include "SoldierFixture.h"
#include "characters/HitPoint.h"
#include "characters/ShipEnemy.h"
#include "platform/anim/Animator.h"
#include "platform/fpskit/Player.h"
#include "platform/fpskit/Walker.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/RigidBody.h"

namespace soldiertest {
namespace {

using characters::ShipEnemy;

nlohmann::json shipAt(const std::string& name, const nlohmann::json& at, const nlohmann::json& extra = {}) {
    nlohmann::json s = {{"name", name}, {"position", at}, {"rotationY", 180}};
    if (!extra.is_null()) s.merge_patch(extra);
    return s;
}

class ShipEnemyTest : public SoldierFixture {
protected:
    void placeShips(const std::vector<nlohmann::json>& ships) {
        placeSoldiers({soldierAt("Far", "Soldier", {50, 0, 50})}, nlohmann::json::array(),
                      {{"shipEnemies", ships}, {"levelTimer", 600}});
    }
    ShipEnemy& ship(const std::string& name) {
        for (const auto& s : ShipEnemy::all(engine.activeScene()))
            if (s && s->gameObject().name == name) return *s;
        throw std::runtime_error("no ship enemy named " + name);
    }
    characters::HitPoint& part(ShipEnemy& s, const char* name) {
        return *s.transform().find(name)->gameObject().getComponent<characters::HitPoint>();
    }
    void movePlayer(const core::Vec3& feet) {
        gc().mainPlayer->getComponent<fpskit::Walker>()->teleport(feet, core::Quat{1.f, 0.f, 0.f, 0.f});
        frames(3);
    }
    float playerRadius() { return gc().mainPlayer->gameObject().getComponent<physics::CapsuleCollider>()->radius(); }
};

TEST_F(ShipEnemyTest, TheDetectorNoticesThePlayerAtItsEdgeAndPassesTheAlertOnOnlyWithPermission) {
    // Lookout's sphere (8) holds Mate's; Mate's (3) holds Bosun's. Loner may not alert others;
    // Cook walks into its sphere.
    placeShips(
        {shipAt("Lookout", {0, 0, 10}, {{"DetectorRange", 8}}), shipAt("Mate", {0, 0, 16}, {{"DetectorRange", 3}}),
         shipAt("Bosun", {0, 0, 21.5}, {{"DetectorRange", 3}}),
         shipAt("Loner", {30, 0, 10}, {{"DetectorRange", 3}, {"canAlertOther", false}, {"AlertMotions", "STAFER"}}),
         shipAt("Cook", {30, 0, 22},
                {{"DetectorRange", 1},
                 {"canDetectPlayer", false},
                 {"BasicBehavior", "WALKER"},
                 {"StayTime", 60},
                 {"Waypoints", {{30, 0, 12}}}})});
    start(1);
    // The sphere's centre is 1 unit up; the player's capsule meets it when its axis is closer
    // than the radius plus its own radius.
    const float edge = 8.f + playerRadius();
    movePlayer({0.f, 0.f, 10.f - edge - 0.3f});
    EXPECT_FALSE(ship("Lookout").Alerted) << "just outside the edge";
    movePlayer({0.f, 0.f, 10.f - edge + 0.1f});
    EXPECT_TRUE(ship("Lookout").Alerted);
    EXPECT_TRUE(ship("Mate").Alerted) << "a neighbour in its sphere";
    EXPECT_TRUE(ship("Bosun").Alerted) << "and on from detector to detector";
    EXPECT_FALSE(ship("Loner").Alerted);

    // Loner (standing once alerted) may not pass the alert on, not even to a ship that walks into
    // its sphere.
    EXPECT_FALSE(ship("Cook").Alerted);
    ship("Loner").CanAlert(true);
    EXPECT_FALSE(ship("Cook").Alerted);
    runFor(8.f);
    EXPECT_LT(glm::distance(ship("Cook").transform().position(), ship("Loner").transform().position()), 3.f)
        << "Cook walked in";
    EXPECT_FALSE(part(ship("Loner"), "Detector").canAlertOthers);
    EXPECT_FALSE(ship("Cook").Alerted);
}

TEST_F(ShipEnemyTest, ExactlyNoHealthLeftSurvivesAndTheNextHitFellsItAsARagdoll) {
    placeShips({shipAt("Deckhand", {0, 0, 5}, {{"canDetectPlayer", false}})});
    start(1);
    ShipEnemy& s = ship("Deckhand");
    characters::HitPoint& head = part(s, "Head");
    characters::HitPoint& body = part(s, "Torso");
    // A head takes its fixed 25 whatever the weapon; a body the weapon's damage.
    body.ApplyDamage(35.f);
    EXPECT_FLOAT_EQ(s.TotalHelath, 65.f);
    EXPECT_TRUE(s.Alerted) << "a hit alerts";
    const int reaction = s.hitTrg;
    EXPECT_GE(reaction, 1);
    EXPECT_LE(reaction, 3);
    frames(8);
    EXPECT_TRUE(s.OnHit);
    // A hit during the flinch changes health but starts no new flinch.
    head.ApplyDamage(90.f);
    EXPECT_FLOAT_EQ(s.TotalHelath, 40.f);
    EXPECT_EQ(s.hitTrg, reaction);
    runFor(1.f);
    body.ApplyDamage(40.f);
    EXPECT_FLOAT_EQ(s.TotalHelath, 0.f);
    EXPECT_FALSE(s.Dead) << "exactly 0 survives";

    const float headHeight = s.transform().find("Head")->position().y;
    body.ApplyDamage(0.5f);
    EXPECT_TRUE(s.Dead);
    EXPECT_FLOAT_EQ(s.TotalHelath, 0.f);
    for (const char* name : {"Legs", "Torso", "Head"}) {
        core::GameObject& piece = s.transform().find(name)->gameObject();
        EXPECT_FALSE(piece.getComponent<physics::RigidBody>()->isKinematic()) << name;
        EXPECT_EQ(piece.tag, "NPC") << name;
        EXPECT_EQ(piece.layer, ShipEnemy::kIgnoreRaycastLayer) << name;
    }
    core::GameObject* gun = s.GunObject.get();
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->transform().parent(), nullptr) << "the gun is dropped";
    runFor(2.f);
    EXPECT_LT(s.transform().find("Head")->position().y, headHeight - 0.5f) << "the ragdoll falls";
    head.ApplyDamage(25.f);  // the dead take nothing more
    EXPECT_FLOAT_EQ(s.TotalHelath, 0.f);
    const core::Ref<core::GameObject> gone = &s.gameObject();
    runFor(3.2f);
    EXPECT_FALSE(gone) << "removed destroyTime (5 s) after death";
}

TEST_F(ShipEnemyTest, InItsFiringPoseItShootsFiveTimesASecondAndItsFirstHitOnlyFindsThePlayer) {
    placeShips({shipAt("Gunner", {0, 0, -10}, {{"FireDistance", 30}, {"canDetectPlayer", false}})});
    start(1);
    ShipEnemy& s = ship("Gunner");
    s.CanAlert(true);
    const float start = gc().playerHP;
    int frame = 0;
    for (; frame < 300 && !s.damagePlayerRef; ++frame) frames(1);
    ASSERT_TRUE(s.damagePlayerRef) << "no shot reached the player";
    EXPECT_FLOAT_EQ(gc().playerHP, start) << "the first hit deals nothing";
    runFor(2.f);
    // 0.2 s a shot at 60 frames a second: 9 or 10 more shots in 2 s, 0.5 each.
    EXPECT_LE(gc().playerHP, start - 4.5f + 1e-3f);
    EXPECT_GE(gc().playerHP, start - 5.f - 1e-3f);
    EXPECT_TRUE(s.canFire);
    // Gliding at 0.5 a second from the idle pose 0 toward the upright firing pose 3.
    const float pose = s.gameObject().getComponent<anim::Animator>()->getFloat("State_ID");
    EXPECT_GT(pose, 1.f);
    EXPECT_LE(pose, 3.f);
}

TEST_F(ShipEnemyTest, RandomWaypointsPickAnotherPointAndWithOnePointKeepIt) {
    placeShips({shipAt("Pacer", {-6, 0, 5},
                       {{"BasicBehavior", "WALKER"},
                        {"randomizePoints", true},
                        {"StayTime", 0.5},
                        {"canDetectPlayer", false},
                        {"Waypoints", {{-6, 0, 5}, {-6, 0, 9}}}}),
                shipAt("Post", {6, 0, 5},
                       {{"BasicBehavior", "WALKER"},
                        {"randomizePoints", true},
                        {"StayTime", 0.5},
                        {"canDetectPlayer", false},
                        {"Waypoints", {{6, 0, 5}}}})});
    start(1);
    ShipEnemy& pacer = ship("Pacer");
    ShipEnemy& post = ship("Post");
    for (int stay = 0; stay < 3; ++stay) {
        runFor(2.f);
        EXPECT_EQ(pacer.nextPoint, 1) << "with two points and the first current, always the other";
        EXPECT_EQ(post.nextPoint, 0);
        EXPECT_FALSE(post.choosingWaypoint()) << "a draw with one point would never end";
    }
    EXPECT_NEAR(glm::distance(pacer.transform().position(), core::Vec3(-6, 0, 9)), 0.f, 0.5f);
}

// The deckhand's shown body is the shared soldier model: on his hit zones while he walks his
// rounds, and carried by them when he falls as a ragdoll.
TEST_F(ShipEnemyTest, TheShownBodyWalksOnItsHitZonesAndFallsWithTheRagdoll) {
    placeShips(
        {shipAt("Deckhand", {0, 0, 5},
                {{"canDetectPlayer", false}, {"BasicBehavior", "WALKER"}, {"Waypoints", {{0, 0, 5}, {6, 0, 5}}}})});
    start(1);
    ShipEnemy& s = ship("Deckhand");
    core::Transform& self = s.transform();
    ASSERT_NE(self.find("Model/Cap"), nullptr) << "a deckhand's cap";
    const auto check = [&](const char* when) {
        EXPECT_LT(glm::distance(self.find("Model/Head")->position(), self.find("Head")->position()), 0.12f) << when;
        EXPECT_LT(glm::distance(self.find("Model/Body")->position(), self.find("Torso")->position()), 0.25f) << when;
    };
    const core::Vec3 bootAt = self.find("Model/BootLeft")->localPosition();
    float stepped = 0.f;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        stepped = std::max(stepped, glm::distance(self.find("Model/BootLeft")->localPosition(), bootAt));
    }
    EXPECT_GT(stepped, 0.1f) << "his feet step as he walks";
    check("walking");
    part(s, "Torso").ApplyDamage(200.f);
    ASSERT_TRUE(s.Dead);
    runFor(2.f);
    EXPECT_LT(self.find("Head")->position().y, 1.f) << "the ragdoll fell";
    check("fallen");
}

}  // namespace
}  // namespace soldiertest
