// Hit zones and the volumes around soldiers and players, in the real mission scene: damage
// multipliers, a zone without a soldier, the detection sphere, plant-bomb and flame volumes,
// the hurting object, the tracer, the floating health bar, and soldiers whose lists came short.
#include <stdexcept>

#include "SoldierFixture.h"
#include "characters/BodyPartDamage.h"
#include "characters/DamageManager.h"
#include "characters/EnemyLocator.h"
#include "characters/EnemyTrigger.h"
#include "characters/Facing.h"
#include "characters/Flames.h"
#include "characters/PlayerTriggerController.h"
#include "characters/bulletNormal.h"
#include "content/MissionLoader.h"
#include "mission/BombControls.h"
#include "mission/UIController.h"
#include "platform/core/Time.h"
#include "platform/fpskit/Walker.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/LevelBuilder.h"
#include "scenes/SoundBank.h"

namespace soldiertest {
namespace {

using characters::TerroristController;

// Drives one small mission scene per test: each test lists its soldiers with placeSoldiers, opens
// the scene, then changes objects directly and reads the result from the soldier, the level, the
// HUD or the player's health. The soldiers have to be listed before the scene opens, because it is
// built from that list. Time moves only through frames, runFor and the run commands, so the second
// counts in the tests add up exactly. The last test stands outside the fixture and builds a level
// by hand.
class HitZonesTest : public SoldierFixture {
protected:
    // The name must be a direct child of the soldier that carries a BodyPartDamage, since both
    // lookups are dereferenced without a check.
    characters::BodyPartDamage& zone(TerroristController& s, const char* name) {
        return *s.transform().find(name)->gameObject().getComponent<characters::BodyPartDamage>();
    }
    // Hits the zone directly, without firing a weapon. The vectors are fixed so that calls differ
    // only in zone and damage.
    void applyTo(characters::BodyPartDamage& part, float damage, bool explosion = false) {
        part.ApplyDamage(damage, {0.f, 0.f, 1.f}, {0.f, 1.f, -20.f}, nullptr, true, explosion, false);
    }
    // Puts the player's feet somewhere; the walker takes it as a teleport at its next step.
    void movePlayer(const core::Vec3& feet) {
        gc().mainPlayer->getComponent<fpskit::Walker>()->teleport(feet, core::Quat{1.f, 0.f, 0.f, 0.f});
        // Frames run at 60 a second and physics at 50, so three frames (0.05 s) hold at least two
        // physics ticks: enough for the teleport to land and for volumes to notice who entered or
        // left.
        frames(3);
    }
    // Returns a bare trigger box under the level; the caller adds the component that gives it a
    // meaning.
    core::GameObject& volume(const char* name, const core::Vec3& at, const core::Vec3& size) {
        core::GameObject* object = engine.activeScene().createObject(name, &level().transform());
        object->transform().setPosition(at);
        auto* box = object->addComponent<physics::BoxCollider>();
        box->setSize(size);
        // A trigger reports overlaps instead of blocking, so the player can stand inside.
        box->setTrigger(true);
        return *object;
    }
};

TEST_F(HitZonesTest, EachZoneScalesTheDamageThatReachesItsSoldier) {
    struct Case {
        const char* zone;
        float multiplier;
        float damage;
        float passed;
    };
    // Each passed value is damage times multiplier: 100 x 2 = 200, 40 x 0.5 = 20, 35 x 1 = 35.
    // Together they take 255, which is why the soldier gets 1000 health: the default 100 would not
    // outlast the first case.
    const Case cases[] = {{"Head", 2.f, 100.f, 200.f}, {"Legs", 0.5f, 40.f, 20.f}, {"Body", 1.f, 35.f, 35.f}};
    placeSoldiers({soldierAt("Tough", "Ranger", {0, 0, 10}, {{"Health", 1000}})});
    start(1);
    TerroristController& tough = soldier("Tough");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        characters::BodyPartDamage& part = zone(tough, c.zone);
        part.damageMultiplier = c.multiplier;
        // Read anew for each case, as the soldier keeps the damage of the cases before.
        const float before = tough.Health;
        applyTo(part, c.damage);
        EXPECT_FLOAT_EQ(before - tough.Health, c.passed);
    }
}

TEST_F(HitZonesTest, AZoneThatBelongsToNoSoldierIgnoresTheHit) {
    placeSoldiers({soldierAt("Someone", "Ranger", {6, 0, 10})});
    start(1);
    // A loose "Body" box in front of the player, as a broken level might leave one.
    core::GameObject* loose = engine.activeScene().createObject("LooseTorso");
    // The tag makes it look like a soldier's body to the weapon, while the object sits at the
    // scene root with no soldier above it.
    loose->tag = "Body";
    loose->transform().setPosition({0.f, 1.5f, -10.f});
    loose->addComponent<physics::BoxCollider>();
    auto* part = loose->addComponent<characters::BodyPartDamage>();
    frames(1);
    // Each way into the part gets a hit: both long calls, the short one, and below them a real
    // shot.
    applyTo(*part, 50.f);
    part->ApplyDamageCivilian(50.f, {0.f, 0.f, 1.f}, {0.f, 0.f, 0.f}, nullptr, true, false, false);
    part->ApplyDamage(50.f);
    run("press ZoomButton");
    runFor(0.3f);
    run("aim LooseTorso");
    run("fire 1");  // through the real weapon and its hit handling
    frames(2);
    // Getting this far without a crash is half of the test; the other half is that the damage was
    // not credited to the only soldier around.
    EXPECT_EQ(level().killedEnemies, 0);
    EXPECT_FLOAT_EQ(soldier("Someone").Health, 100.f);
}

TEST_F(HitZonesTest, TheDetectionSphereAlertsItsSoldierOnceAndOnlyAfterItsFirstTwoSeconds) {
    // A radius of 4 around z = 10 puts the player inside at z = 8 (2 away) and far outside at z =
    // -20.
    placeSoldiers({soldierAt("Sentry", "Ranger", {0, 0, 10}, {{"detectionRadius", 4}})});
    openScene();
    runFor(1.5f);  // set up, but the sphere is not on yet
    TerroristController& sentry = soldier("Sentry");
    auto* trigger = sentry.transform().find("Detection")->gameObject().getComponent<characters::EnemyTrigger>();
    // The two moves take 0.05 s each, so this visit ends about 1.6 s in, before the sphere's two
    // seconds are up.
    movePlayer({0.f, 0.f, 8.f});
    movePlayer({0.f, 0.f, -20.f});
    EXPECT_FALSE(sentry.isAlerted());

    // Brings the clock to about 2.6 s, so the same move now counts.
    runFor(1.f);
    movePlayer({0.f, 0.f, 8.f});
    EXPECT_TRUE(sentry.isAlerted());
    EXPECT_TRUE(trigger->isEnemyTrigger);
    movePlayer({0.f, 0.f, -20.f});
    movePlayer({0.f, 0.f, 8.f});
    // Leaving and entering again must not flip the flag back.
    EXPECT_TRUE(trigger->isEnemyTrigger);
}

TEST_F(HitZonesTest, OnlyThePlayerLeavingAPlantBombVolumeBringsTheBombButtonBack) {
    placeSoldiers({soldierAt("Someone", "Ranger", {6, 0, 30})});
    start(1);
    // The box spans z -12 to -8, so the player's stops at z = -10 and z = -20 are inside and
    // outside.
    core::GameObject& zoneObject = volume("PlantZone", {0.f, 1.f, -10.f}, {4.f, 2.f, 4.f});
    zoneObject.addComponent<characters::PlayerTriggerController>()->isPlantBombLevel = true;
    // Something else that passes through: a thrown grenade, a soldier.
    core::GameObject* stone = engine.activeScene().createObject("Stone");
    stone->transform().setPosition({0.f, 1.f, -30.f});
    stone->addComponent<physics::BoxCollider>()->setSize(core::Vec3(0.3f));
    frames(2);
    core::GameObject& button = *ui().bombControls->bombBtn;
    // Hidden by hand, so that if it shows later, something leaving the volume must have caused it.
    button.setActive(false);

    stone->transform().setPosition({0.f, 1.f, -10.f});
    frames(3);
    stone->transform().setPosition({0.f, 1.f, -30.f});
    frames(3);
    EXPECT_FALSE(button.activeSelf()) << "a stone leaving showed the button";

    movePlayer({0.f, 0.f, -10.f});
    movePlayer({0.f, 0.f, -20.f});
    EXPECT_TRUE(button.activeSelf());
    // The button returns visible but cannot be pressed yet.
    EXPECT_FALSE(button.getComponent<ui::Button>()->interactable());
}

TEST_F(HitZonesTest, FlamesBurnThePlayerEveryPhysicsTickInsideAndWarnFromEntryToExit) {
    placeSoldiers({soldierAt("Someone", "Ranger", {6, 0, 30})});
    start(1);
    volume("Fire", {0.f, 1.f, -10.f}, {4.f, 2.f, 4.f}).addComponent<characters::Flames>();
    frames(2);
    // Looks the state up on each call, so the same check serves before, during and after the
    // visit.
    const auto warning = [this] { return ui().flameWarning->gameObject().activeSelf(); };
    EXPECT_FALSE(warning());
    movePlayer({0.f, 0.f, -10.f});
    EXPECT_TRUE(warning());
    // Taken after the move, so the burns of the entry frames do not count toward the second
    // measured below.
    const float before = gc().playerHP;
    runFor(1.f);  // 50 physics ticks
    // Two ticks of slack, because the measured second need not start and end on a physics tick.
    EXPECT_NEAR(before - gc().playerHP, 50 * characters::Flames::kDamagePerTick,
                2 * characters::Flames::kDamagePerTick);
    movePlayer({0.f, 0.f, -20.f});
    EXPECT_FALSE(warning());
    const float outside = gc().playerHP;
    // Another 25 ticks; any burning left over would show in the health.
    runFor(0.5f);
    EXPECT_FLOAT_EQ(gc().playerHP, outside);
}

TEST_F(HitZonesTest, AHurtingObjectThatFallsOnThePlayerDealsItsDamage) {
    placeSoldiers({soldierAt("Someone", "Ranger", {6, 0, 30})});
    start(1);
    core::GameObject* beam = engine.activeScene().createObject("FallingBeam");
    // Starting 4 units up, the beam needs under a second to fall, so 1.5 s covers the drop and the
    // time it lies there.
    beam->transform().setPosition(gc().mainPlayer->position() + core::Vec3(0.f, 4.f, 0.f));
    beam->addComponent<physics::BoxCollider>()->setSize({1.f, 0.3f, 1.f});
    beam->addComponent<physics::RigidBody>()->setMass(20.f);
    beam->addComponent<characters::DamageManager>();
    const float before = gc().playerHP;
    runFor(1.5f);
    // Exactly 5: touching the player again after the first contact must not add a second helping.
    EXPECT_FLOAT_EQ(before - gc().playerHP, 5.f);
}

TEST_F(HitZonesTest, ATracerStopsAtTheFirstThingItMeetsOrVanishesAfterItsLifeTime) {
    placeSoldiers({soldierAt("Someone", "Ranger", {6, 0, 30})},
                  nlohmann::json::array({{{"name", "Wall"}, {"center", {20, 1.5, 10}}, {"size", {6, 3, 0.5}}}}));
    start(1);
    const core::Prefab& tracer = core::PrefabRegistry::get("SoldierTracer");
    // Kept as Refs because the tracers are destroyed during the test; a Ref then tests false,
    // where a plain pointer would dangle.
    const core::Ref<core::GameObject> atWall =
        engine.instantiate(tracer, {20.f, 1.5f, 40.f}, characters::Facing::along({0.f, 0.f, -1.f}));
    const core::Ref<core::GameObject> intoSky =
        engine.instantiate(tracer, {-20.f, 5.f, 0.f}, characters::Facing::along({0.f, 1.f, 1.f}));
    runFor(0.5f);
    ASSERT_TRUE(atWall);
    EXPECT_FALSE(atWall->activeSelf());
    // The wall is centred on z = 10 and 0.5 deep, so the face toward the tracer is at 10 + 0.25 =
    // 10.25.
    EXPECT_NEAR(atWall->transform().position().z, 10.25f, 0.01f);
    EXPECT_TRUE(intoSky && intoSky->activeSelf());
    // 0.5 + 1.6 = 2.1 s, just past the life time. The tracer stopped at the wall has to be gone by
    // then too.
    runFor(1.6f);
    EXPECT_FALSE(intoSky) << "gone after its 2 s";
    EXPECT_FALSE(atWall);
}

TEST_F(HitZonesTest, TheHealthBarShowsOnEveryHitButNotAtSetUpAndFadesOutOverASecond) {
    placeSoldiers({soldierAt("Marked", "Ranger", {0, 0, 10}, {{"Health", 200}})});
    start(1);
    TerroristController& marked = soldier("Marked");
    characters::EnemyLocator& bar = *marked.HealthLocator;
    ASSERT_TRUE(bar.HP);
    EXPECT_EQ(bar.HP->name, "EnemyHealthBar");
    ui::CanvasGroup& group = *bar.CG;
    EXPECT_FLOAT_EQ(group.alpha, 0.f) << "the set-up call does not show it";
    EXPECT_FLOAT_EQ(bar.Bar->fillAmount(), 1.f);

    applyTo(zone(marked, "Body"), 50.f);
    EXPECT_FLOAT_EQ(group.alpha, 1.f);
    // 200 - 50 = 150 health left, and 150 / 200 = 0.75.
    EXPECT_FLOAT_EQ(bar.Bar->fillAmount(), 0.75f);
    runFor(0.5f);
    // The fade loses 1 a second; the tolerance of 0.05 is three frames of it.
    EXPECT_NEAR(group.alpha, 0.5f, 0.05f);
    runFor(0.6f);
    EXPECT_FLOAT_EQ(group.alpha, 0.f);

    // Two seconds after the first showing it is hidden, even when a later hit showed it again.
    runFor(0.4f);
    applyTo(zone(marked, "Body"), 10.f);
    EXPECT_FLOAT_EQ(group.alpha, 1.f);
    // This hit came 1.5 s after the first, so now it is 2.1 s. The fade alone would still leave
    // about 0.4, so a zero here comes from the two-second hiding.
    runFor(0.6f);
    EXPECT_FLOAT_EQ(group.alpha, 0.f);

    // Copied out first, since bar belongs to the soldier that the next hit kills.
    const core::Ref<core::GameObject> panel = bar.HP;
    applyTo(zone(marked, "Body"), 500.f);
    frames(1);
    EXPECT_FALSE(panel) << "the bar goes with its soldier";
}

TEST_F(HitZonesTest, TheHealthBarFloatsOverItsSoldierOnScreenAndHidesBehindTheCamera) {
    placeSoldiers({soldierAt("Ahead", "Ranger", {0, 0, 10}), soldierAt("Right", "Ranger", {10, 0, 10}),
                   soldierAt("Behind", "Ranger", {0, 0, -40})});
    start(1);
    const auto barOf = [this](const char* name) { return soldier(name).HealthLocator->HP.get(); };
    // x is measured from the middle of the screen: a soldier straight ahead gives about 0, one to
    // the right a clearly positive value.
    const core::Vec2 ahead = ui::RectTransform::of(*barOf("Ahead")).anchoredPosition;
    const core::Vec2 right = ui::RectTransform::of(*barOf("Right")).anchoredPosition;
    EXPECT_NEAR(ahead.x, 0.f, 1.f);
    EXPECT_GT(ahead.y, 0.f) << "above the eye line";
    EXPECT_GT(right.x, 100.f);
    EXPECT_TRUE(barOf("Ahead")->activeSelf());
    // A point behind the camera can still project to a screen position, so being inactive is what
    // counts here.
    EXPECT_FALSE(barOf("Behind")->activeSelf());
}

TEST_F(HitZonesTest, ASoldierWhoseListsCameShortPlaysWhatItHasAndNeverReadsPastTheirEnds) {
    placeSoldiers({soldierAt("Short", "Soldier", {0, 0, 10})}, nlohmann::json::array(), {{"isHangOnShooting", true}});
    start(1);
    TerroristController& s = soldier("Short");
    // Lists as code or an old level could leave them; the mission files cannot.
    s.StandingAnim = {0.1f, 0.2f};
    // Far past the two entries; the last one, 0.2, is expected in its place.
    s.indexOfStandingAnim = 7;
    s.standing();
    EXPECT_FLOAT_EQ(animator(s).getFloat("StandingPose"), 0.2f);
    s.StandingAnim.clear();
    // A random draw from an empty list has no valid index to give.
    s.randomStanding = true;
    s.standing();
    s.FireSound.clear();
    s.AlertSounds.clear();
    s.HitSound.clear();
    s.ReloadSound.clear();
    s.flashSound.clear();
    s.DeadSound.resize(3);  // no hang-mode entry
    s.getAlert();
    s.MakeEnemyFlash();
    const float health = gc().playerHP;
    runFor(12.f);
    EXPECT_FLOAT_EQ(gc().playerHP, health) << "a soldier without fire sounds deals no damage";
    // The kill takes the soldier through its death with the shortened DeadSound, and it must still
    // be counted.
    applyTo(zone(s, "Body"), 500.f);
    EXPECT_EQ(level().killedEnemies, 1);
}

TEST(SoldierContent, AnUnknownSoundFailsTheLevelBuildNamingTheFileAndField) {
    // The build can tell a known sound name from an unknown one only once the clips are
    // registered.
    scenes::SoundBank::registerClips();
    const auto file = std::filesystem::path(SNIPER_SOURCE_DIR) / "tests/content/fixtures/broken/baseline.json";
    content::MissionLoadResult loaded = content::MissionLoader::loadFile(file);
    ASSERT_TRUE(loaded.ok());
    // Only the second name is wrong, so the expected path, counted from 0, ends in /1 and shows
    // that the message points at the entry and not just at the list.
    loaded.mission->enemies[1].HitSound = {"soldier_hit_1", "soldier_hiit_2"};
    // Declared before the scene so that it is destroyed after it.
    core::Engine engine;
    core::Scene scene(engine, "Build", 0);
    try {
        scenes::LevelBuilder::build(scene, *loaded.mission);
        // FAIL records the failure and returns from the test, so the handler below sees only what
        // the build threw.
        FAIL() << "the level was built";
    } catch (const std::runtime_error& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr(loaded.mission->sourceFile + ": /enemies/1/HitSound/1"));
        EXPECT_THAT(e.what(), ::testing::HasSubstr("unknown sound \"soldier_hiit_2\""));
    }
}

}  // namespace
}  // namespace soldiertest
