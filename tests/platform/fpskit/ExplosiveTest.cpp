/*
 * Sets off grenades and mines in a real physics world and judges each blast by what the recording
 * hooks collected: part hits for explosives, lists of names for mines. Objects are placed first,
 * at least one frame runs, and then the blast comes from a direct call, a fuse or a trigger. The
 * records pile up in the fixture's hooks, so the test with several blasts clears them between
 * rounds.
 */
#include <algorithm>

#include "KitWorld.h"
#include "platform/physics/SphereCollider.h"

namespace fpskit_test {
namespace {

class ExplosiveTest : public KitWorld {
protected:
    // A grenade resting at the origin, 0.1 above the floor, with a 6 m blast.
    fpskit::Explosive* grenadeAtOrigin(bool flashBang) {
        core::GameObject* g = fpskit::buildExplosive(scene(), "Grenade", flashBang);
        g->transform().setPosition({0.f, 0.1f, 0.f});
        auto* e = g->getComponent<fpskit::Explosive>();
        e->blastRadius = 6.f;
        e->damage = 150.f;
        return e;
    }
    // Soldier parts at growing distances along +x, one beyond the blast, and a loose crate.
    core::GameObject* placeTargets() {
        // Measured from the grenade at (0, 0.1, 0), the centres lie about 1.7, 3.6, 5.0 and 9.0 m
        // away, so a 6 m blast takes in the first three.
        box("HeadNear", {1.5f, 1.f, 0.f}, {0.2f, 0.2f, 0.2f}, "Head");
        box("BodyMid", {3.5f, 1.f, 0.f}, {0.2f, 0.2f, 0.2f}, "Body");
        box("LegsEdge", {5.f, 0.5f, 0.f}, {0.2f, 0.2f, 0.2f}, "Legs");
        box("BodyFar", {9.f, 1.f, 0.f}, {0.2f, 0.2f, 0.2f}, "Body");
        core::GameObject* crate = box("Crate", {-2.f, 0.25f, 0.f}, {0.5f, 0.5f, 0.5f});
        crate->addComponent<physics::RigidBody>()->setMass(5.f);
        return crate;
    }
    // Gives the first recorded hit of that name, or -1 when there is none, so a negative result
    // means the object was not hit.
    float damageTo(const std::string& name) {
        for (const auto& h : hooks.partHits)
            if (h.object == name) return h.damage;
        return -1.f;
    }
};

TEST_F(ExplosiveTest, ABlastDamagesTheBodyPartsInRangeOnlyLessWithDistance) {
    core::GameObject* crate = placeTargets();
    fpskit::Explosive* e = grenadeAtOrigin(false);
    // Read before the blast, because e must not be used once explode() has destroyed the object.
    const float full = e->damage, edge = e->damage * e->edgeDamageFraction;
    tick();
    e->explode();  // between frames the explosive is destroyed at once
    ASSERT_EQ(hooks.partHits.size(), 3u);
    const float head = damageTo("HeadNear"), body = damageTo("BodyMid"), legs = damageTo("LegsEdge");
    EXPECT_GT(head, body);
    EXPECT_GT(body, legs);
    EXPECT_LE(head, full);
    EXPECT_GE(legs, edge);
    EXPECT_LT(damageTo("BodyFar"), 0.f) << "beyond the blast radius";
    EXPECT_LT(damageTo("Crate"), 0.f) << "only hit zones take blast damage";
    EXPECT_EQ(countObjects(fpskit::Explosive::kEffectName), 1);
    tick();
    EXPECT_EQ(countObjects("Grenade"), 0) << "the explosive is gone after its blast";
    runSeconds(0.3f);
    EXPECT_LT(crate->transform().position().x, -2.1f) << "the blast pushed the crate away";
}

// In the first two cases the game's answer contradicts the flash-bang field, so the game's word
// must win; in the last two the answer is empty and the field decides.
TEST_F(ExplosiveTest, AFlashGoesOffWithoutEffectOrBodyPartDamage) {
    struct Case {
        const char* what;
        std::optional<bool> gameSays;
        bool flashBangField;
        bool flash;
    };
    const Case cases[] = {
        {"game says flash", true, false, true},
        {"game says grenade", false, true, false},
        {"kit rule: flash-bang", std::nullopt, true, true},
        {"kit rule: grenade", std::nullopt, false, false},
    };
    placeTargets();
    tick();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hooks.flashAnswer = c.gameSays;
        // Without this the third case would still see the three hits of the second.
        hooks.partHits.clear();
        fpskit::Explosive* e = grenadeAtOrigin(c.flashBangField);
        const float effectLifetime = e->effectLifetime;
        tick();
        e->explode();
        EXPECT_EQ(hooks.partHits.size(), c.flash ? 0u : 3u);
        EXPECT_EQ(countObjects(fpskit::Explosive::kEffectName), c.flash ? 0 : 1);
        runSeconds(effectLifetime + 0.1f);
        EXPECT_EQ(countObjects("Grenade"), 0);
        EXPECT_EQ(countObjects(fpskit::Explosive::kEffectName), 0) << "the effect clears itself";
    }
}

TEST_F(ExplosiveTest, AThrownGrenadeLandsAndGoesOffWhenItsFuseRunsOut) {
    buildRig();
    box("Soldier", {0.f, 1.f, 9.f}, {0.6f, 2.f, 0.6f}, "Body");
    fpskit::Explosive* e = weapons->throwGrenade();
    ASSERT_NE(e, nullptr);
    // The reference turns false when the object is destroyed, so the grenade can be asked about
    // after e is no longer usable.
    core::Ref<core::GameObject> grenade = &e->gameObject();
    runSeconds(2.f);
    ASSERT_TRUE(grenade);
    EXPECT_TRUE(e->isResting());
    const core::Vec3 at = grenade->transform().position();
    EXPECT_NEAR(at.y, e->radius, 0.02f) << "resting on the floor";
    EXPECT_GT(at.z, 1.f) << "thrown forward";
    EXPECT_TRUE(hooks.partHits.empty());
    runSeconds(0.6f);
    EXPECT_FALSE(grenade) << "went off after its fuse";
    // The landing spot decides what is expected: from z = 4 the soldier's centre is about 5.1 m
    // away and one hit must come, from z = 2 it is about 7.1 m and none.
    EXPECT_EQ(hooks.partHits.size(), glm::distance(at, core::Vec3(0.f, 1.f, 9.f)) < 6.f ? 1u : 0u);
}

TEST_F(ExplosiveTest, AMineGoesOffOnceWhenSomethingEntersAndReportsWhatItCaught) {
    core::GameObject* mine = scene().createObject("Mine");
    mine->transform().setPosition({0.f, 0.1f, 0.f});
    auto* zone = mine->addComponent<physics::SphereCollider>();
    zone->setRadius(0.8f);
    zone->setTrigger(true);
    auto* m = mine->addComponent<fpskit::Mine>();
    m->blastRadius = 4.f;
    m->damage = 200.f;
    box("Bystander", {2.5f, 1.f, 0.f}, {0.4f, 2.f, 0.4f}, "Body");
    box("FarAway", {10.f, 1.f, 0.f}, {0.4f, 2.f, 0.4f}, "Body");
    core::GameObject* runner = box("Runner", {0.f, 1.f, -5.f}, {0.4f, 2.f, 0.4f}, "Legs");
    // The zone reaches down to y = -0.7, into the floor, so this wait also shows that the floor
    // does not set the mine off.
    runSeconds(0.1f);
    EXPECT_TRUE(hooks.mineCaught.empty());

    // The runner is 0.4 deep, so its front face meets the zone's edge near step 40, at z = -1; the
    // steps after that would reveal a second blast.
    for (int i = 0; i < 60; ++i) {  // walk the runner over the mine
        runner->transform().setPosition({0.f, 1.f, -5.f + 0.1f * static_cast<float>(i)});
        tick();
    }
    ASSERT_EQ(hooks.mineCaught.size(), 1u);
    const auto& caught = hooks.mineCaught[0];
    auto has = [&](const char* name) { return std::find(caught.begin(), caught.end(), name) != caught.end(); };
    EXPECT_TRUE(has("Runner"));
    EXPECT_TRUE(has("Bystander"));
    EXPECT_FALSE(has("FarAway"));
    EXPECT_FALSE(has("Mine")) << "its own trigger is not a victim";
    EXPECT_EQ(hooks.mineDamage, 200.f);
    EXPECT_EQ(countObjects("Mine"), 0);
}

}  // namespace
}  // namespace fpskit_test
