// A soldier's body as his animator poses it, in the real mission scene: where his hit zones go
// when he kneels, leans out of cover, flinches or is dazzled, what the player's shot meets then,
// that a still soldier is left alone, and the console's wait for a clear shot and a ready rifle.
#include "SoldierFixture.h"
#include "characters/SoldierRig.h"
#include "platform/fpskit/Weapon.h"
#include "platform/fpskit/WeaponManager.h"

namespace soldiertest {
namespace {

using characters::TerroristController;

// Helpers for tests that pose a soldier by setting animator parameters directly, let frames run,
// then read his parts or trace the player's shot at them. They look into the live scene, so
// placeSoldiers and start must come first.
class SoldierPoseTest : public SoldierFixture {
protected:
    // The name is a path below the soldier, such as "Head" or "Model/HandRight". It must exist,
    // because the result is dereferenced as it is.
    static core::Transform& part(TerroristController& s, const char* name) { return *s.transform().find(name); }
    // A part's place in the soldier's own space (x his right, z where he faces).
    static core::Vec3 local(TerroristController& s, const char* name) {
        // Taking out his position and heading lets one set of bounds serve soldiers standing
        // anywhere. They are placed turned by 180 degrees, so world x and z would have the
        // opposite sign.
        return s.transform().inverseTransformPoint(part(s, name).position());
    }
    fpskit::Weapon& gun() { return *gc().playerWeapons->current(); }
    core::Vec3 eye() { return gc().playerWeapons->camera->transform().position(); }
    // What the player's shot from the eye towards `point` meets first (null for nothing).
    const core::GameObject* shotMeets(const core::Vec3& point) {
        // traceShot gets a unit direction, not a target, so the trace can also hit something
        // nearer than the point or carry on past it. The point must differ from the eye, or there
        // is no direction to normalize.
        const std::optional<physics::RaycastHit> hit = gun().traceShot(glm::normalize(point - eye()));
        return hit ? &hit->gameObject() : nullptr;
    }
    // Runs a console line that should fail and gives back its message. A line that succeeds gives
    // an empty string, so a HasSubstr check on the result then fails too.
    std::string failureOf(const std::string& line) {
        try {
            console.execute(line);
        } catch (const std::exception& e) {
            return e.what();
        }
        return {};
    }
};

TEST_F(SoldierPoseTest, AKneelingSoldierIsHitWhereHeShowsAndNotWhereHisHeadWas) {
    placeSoldiers({soldierAt("Kneeler", "Ranger", {0, 0, 10})});
    start(1);
    TerroristController& s = soldier("Kneeler");
    const core::GameObject& head = part(s, "Head").gameObject();
    const core::Vec3 standingHead = head.transform().position();
    // Indexed by number below: 0 legs, 1 body, 2 head, 3 rifle.
    const core::Vec3 standing[] = {local(s, "Legs"), local(s, "Body"), local(s, "Head"), local(s, "Rifle")};
    ASSERT_EQ(shotMeets(standingHead), &head);

    animator(s).setBool("isCrouch", true);
    // Two frames are enough for the blend to begin but not to end, so the head must be lower, yet
    // by less than 0.2.
    frames(2);
    EXPECT_LT(local(s, "Head").y, standing[2].y) << "he starts down at once";
    EXPECT_GT(local(s, "Head").y, standing[2].y - 0.2f) << "and goes down over a moment, not in a jump";
    runFor(0.6f);
    EXPECT_NEAR(local(s, "Head").y, 1.1f, 0.05f);
    EXPECT_NEAR(local(s, "Body").y, 0.75f, 0.08f);
    EXPECT_LT(local(s, "Legs").y, standing[0].y - 0.15f);
    EXPECT_LT(local(s, "Rifle").y, standing[3].y - 0.3f) << "the rifle goes down with him";
    // Kneeling may only move the legs part. Its scale has to stay at the standing size, although
    // the part itself sits lower.
    EXPECT_EQ(part(s, "Legs").localScale(), core::Vec3(0.36f, 0.9f, 0.28f)) << "no collider is rebuilt";

    // At once, in the same frame: the colliders follow the parts.
    EXPECT_NE(shotMeets(standingHead), &head) << "the line his standing head was on now misses it";
    // No frame runs between reading the head's new place and tracing at it, so a collider that
    // lagged behind its part would show here.
    EXPECT_EQ(shotMeets(head.transform().position()), &head);
    run("press ZoomButton");
    runFor(0.3f);
    run("aim Kneeler head");
    run("fire 1");
    frames(2);
    EXPECT_EQ(level().killedEnemies, 1);
    EXPECT_EQ(gc().headShots, 1);
}

TEST_F(SoldierPoseTest, EachPostureOfTheAnimatorMovesTheUpperBodyItsWay) {
    struct Case {
        const char* name;
        const char* parameter;  // a bool set on, or a trigger (looked at sooner: a flinch is short)
        bool trigger;
        core::Vec3 min;  // bounds of the head's move, in the soldier's own space
        core::Vec3 max;
    };
    // In the soldier's space a lean to the right is positive x, a nod forward positive z and a
    // flinch backward negative z. Flinch has to stay last, since the closing check takes its
    // standing pose from standing.back().
    const Case cases[] = {
        {"Kneel", "isCrouch", false, {-0.05f, -0.6f, -0.2f}, {0.05f, -0.45f, 0.5f}},
        {"LeanRight", "isCoverRight", false, {0.3f, -0.15f, -0.05f}, {0.7f, 0.f, 0.05f}},
        {"LeanLeft", "isCoverLeft", false, {-0.7f, -0.15f, -0.05f}, {-0.3f, 0.f, 0.05f}},
        {"Dazzled", "isFlash", false, {-0.05f, -0.15f, 0.15f}, {0.05f, -0.02f, 0.4f}},
        {"Flinch", "HitTrg", true, {-0.05f, -0.05f, -0.2f}, {0.05f, 0.f, -0.06f}},
    };
    std::vector<nlohmann::json> soldiers;
    // Five soldiers 3 m apart, at x = -6, -3, 0, 3 and 6, so that each case has a body of its own.
    for (std::size_t i = 0; i < std::size(cases); ++i)
        soldiers.push_back(soldierAt(cases[i].name, "Ranger", {float(i) * 3.f - 6.f, 0, 10}));
    placeSoldiers(soldiers);
    start(1);
    std::vector<core::Vec3> standing;
    for (const Case& c : cases) standing.push_back(local(soldier(c.name), "Head"));
    // Two passes: the bools are set first and measured after 0.6 s, when the pose has settled. The
    // trigger is fired only in the second pass and measured after 0.25 s, before the flinch has
    // passed.
    for (const bool triggers : {false, true}) {
        for (const Case& c : cases)
            if (c.trigger == triggers)
                triggers ? animator(soldier(c.name)).setTrigger(c.parameter)
                         : animator(soldier(c.name)).setBool(c.parameter, true);
        runFor(triggers ? 0.25f : 0.6f);
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            const Case& c = cases[i];
            if (c.trigger != triggers) continue;
            SCOPED_TRACE(c.name);
            // standing was filled in the order of cases, so the same index gives this soldier's
            // own starting pose.
            const core::Vec3 moved = local(soldier(c.name), "Head") - standing[i];
            for (int axis = 0; axis < 3; ++axis) {
                EXPECT_GE(moved[axis], c.min[axis]) << "axis " << axis;
                EXPECT_LE(moved[axis], c.max[axis]) << "axis " << axis;
            }
        }
    }
    runFor(1.f);
    EXPECT_LT(glm::distance(local(soldier("Flinch"), "Head"), standing.back()), 1e-4f) << "the flinch is over";
}

TEST_F(SoldierPoseTest, WhileHeShootsHisRifleLiesAlongHisFiringRayWithBothHandsOnIt) {
    // The player on a tower 8 m up: far ahead, off to the side and close below him, each soldier
    // has to tip his rifle up by a different angle.
    const std::pair<const char*, core::Vec3> cases[] = {
        {"Ahead", {0.f, 0.f, 25.f}}, {"Aside", {8.f, 0.f, 0.f}}, {"Close", {-2.f, 0.f, -12.f}}};
    std::vector<nlohmann::json> soldiers;
    for (const auto& [name, at] : cases) soldiers.push_back(soldierAt(name, "Ranger", {at.x, at.y, at.z}));
    // The tower is 8 m high around y = 4, so its top is at y = 8, where the player starts. From
    // ground level the slope up to there is about 10 degrees for Ahead (8 over 45 m), 20 for Aside
    // and 44 for Close.
    placeSoldiers(soldiers, nlohmann::json::array({{{"name", "Tower"}, {"center", {0, 4, -20}}, {"size", {4, 8, 4}}}}),
                  {{"playerStartingPosition", {0, 8, -20}}});
    start(1);
    alertAll();
    runFor(1.f);
    for (const auto& [name, at] : cases) {
        SCOPED_TRACE(name);
        TerroristController& s = soldier(name);
        ASSERT_TRUE(animator(s).getBool("IsShoot"));
        // The expected line runs from the muzzle to the player, the same two points for the rifle
        // and its visible receiver.
        const core::Vec3 ray = glm::normalize(s.player->position() - s.bulletSpawnPoint->position());
        for (const char* barrel : {"Rifle", "Model/RifleReceiver"}) {
            const core::Vec3 along = part(s, barrel).forward();
            // Rounding can push the dot product of two unit vectors just above 1, where acos gives
            // NaN, hence the min.
            EXPECT_LT(glm::degrees(std::acos(std::min(1.f, glm::dot(along, ray)))), 3.f) << barrel;
        }
        const core::Transform& rifle = part(s, "Rifle");
        const auto& body = characters::RigMeasures{};
        // grip and foreEnd are points in the rifle's own space, so transformPoint carries them
        // along with its tilt before the hands are compared.
        EXPECT_LT(glm::distance(part(s, "Model/HandRight").position(), rifle.transformPoint(body.grip)), 0.03f);
        EXPECT_LT(glm::distance(part(s, "Model/HandLeft").position(), rifle.transformPoint(body.foreEnd)), 0.03f);
    }
}

TEST_F(SoldierPoseTest, AStillSoldierIsNotPosedAgainFrameAfterFrame) {
    placeSoldiers({soldierAt("Still", "Ranger", {0, 0, 10})});
    start(1);
    TerroristController& s = soldier("Still");
    for (const bool kneeling : {false, true}) {
        SCOPED_TRACE(kneeling ? "kneeling" : "standing");
        animator(s).setBool("isCrouch", kneeling);
        // The first second lets the change of posture finish. Only after that must the versions
        // stand still for another second.
        runFor(1.f);
        std::vector<std::uint64_t> versions;
        for (const char* name : {"Legs", "Body", "Head", "Rifle"}) versions.push_back(part(s, name).worldVersion());
        runFor(1.f);
        std::size_t i = 0;
        // i walks through versions in step with the names, so both name lists must keep the same
        // order.
        for (const char* name : {"Legs", "Body", "Head", "Rifle"})
            EXPECT_EQ(part(s, name).worldVersion(), versions[i++]) << name;
    }
}

TEST_F(SoldierPoseTest, WaitclearWaitsUntilTheZoneComesOutFromBehindCover) {
    // The crate's top is at 1.4 m (0.7 plus half of 1.4) and it stands 2 m in front of him. A
    // kneeling head, at about 1.1 m, is behind it.
    placeSoldiers({soldierAt("Ducker", "Ranger", {0, 0, 10})},
                  nlohmann::json::array({{{"name", "Crate"}, {"center", {0, 0.7, 8}}, {"size", {3, 1.4, 0.6}}}}));
    start(1);
    TerroristController& s = soldier("Ducker");
    run("waitclear Ducker head");  // standing, his head shows over the crate
    animator(s).setBool("isCrouch", true);
    runFor(0.6f);

    const double before = core::Time::time();
    EXPECT_THAT(failureOf("waitclear Ducker head 0.5"), ::testing::HasSubstr("still blocked by 'Crate' after 0.5 s"));
    // The timeout counts game time, so the failed wait must have advanced the clock by the 0.5 s
    // it was given, within two frames.
    EXPECT_NEAR(core::Time::time() - before, 0.5, 2 * kFrame);
    EXPECT_THAT(failureOf("waitclear Ducker elbow"), ::testing::HasSubstr("head, body or legs"));

    animator(s).setBool("isCrouch", false);
    // Taken before any frame has run with the new posture, so the measured time covers the whole
    // rise.
    const double rising = core::Time::time();
    run("waitclear Ducker head");
    EXPECT_GT(core::Time::time() - rising, 2 * kFrame) << "he takes a moment to come up";
    EXPECT_LT(core::Time::time() - rising, 0.5) << "the wait ends as soon as the head shows";
    EXPECT_EQ(shotMeets(part(s, "Head").position()), &part(s, "Head").gameObject());
}

TEST_F(SoldierPoseTest, ShootHoldsTheShotWhileTheZoneIsCoveredThenFiresOnceAtIt) {
    placeSoldiers({soldierAt("Ducker", "Ranger", {0, 0, 10})},
                  nlohmann::json::array({{{"name", "Crate"}, {"center", {0, 0.7, 8}}, {"size", {3, 1.4, 0.6}}}}));
    start(1);
    TerroristController& s = soldier("Ducker");
    run("press ZoomButton");
    animator(s).setBool("isCrouch", true);
    runFor(0.6f);
    // The count is taken before the blocked attempt and used twice: it must be unchanged after the
    // timeout and exactly one higher after the shot that hits.
    const int shotsBefore = gun().shotsFired();
    EXPECT_THAT(failureOf("shoot Ducker head 0.5"), ::testing::HasSubstr("still blocked by 'Crate' after 0.5 s"));
    EXPECT_EQ(gun().shotsFired(), shotsBefore) << "no shot goes into the crate";

    animator(s).setBool("isCrouch", false);
    run("shoot Ducker head");
    frames(2);
    EXPECT_EQ(gun().shotsFired(), shotsBefore + 1);
    EXPECT_EQ(level().killedEnemies, 1);
    EXPECT_EQ(gc().headShots, 1);
}

TEST_F(SoldierPoseTest, AShotRightAfterAnotherWaitsOutTheRiflesIntervalBeforeItAims) {
    // The two stand 4 m apart with nothing in front of them, so the wait for Second comes from the
    // rifle alone and not from cover.
    placeSoldiers({soldierAt("First", "Ranger", {-2, 0, 10}), soldierAt("Second", "Ranger", {2, 0, 10})});
    start(1);
    run("press ZoomButton");
    run("shoot First head");
    // Aiming while the last shot's interval runs out would fire at where a walking target was.
    const double afterFirst = core::Time::time();
    run("waitclear Second head");
    // fireRate is in shots per second, so its inverse is the gap between shots: a rate of 2 would
    // give 0.5 s.
    const double interval = 1.0 / gun().fireRate;
    EXPECT_NEAR(core::Time::time() - afterFirst, interval, 2 * kFrame);
    const int shotsBefore = gun().shotsFired();
    run("shoot Second head");
    EXPECT_EQ(gun().shotsFired(), shotsBefore + 1);
    // Still measured from the first shot. The wait has already used up the interval, which leaves
    // the second shot only a few frames.
    EXPECT_LT(core::Time::time() - afterFirst, interval + 3 * kFrame) << "a ready rifle fires at once";
}

}  // namespace
}  // namespace soldiertest
