/*
 * Gives the kit's tests a shared fixture and a recorder for the kit's callbacks. Constructing the
 * fixture registers the recorder and lays the floor; a test then adds boxes, builds the rig if it
 * needs one, and sets input or calls the kit directly. Time moves only when a test asks for frames
 * of 1/60 s, during which the kit calls the hooks. The test then reads the records and the
 * objects' state.
 */
#pragma once
// A small real world for the first-person kit: an engine, Bullet through the physics library, a
// floor whose top is at y = 0, the player rig at the origin looking along +z, and game hooks that
// record what the kit tells the game.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/fpskit/Explosive.h"
#include "platform/fpskit/GameHooks.h"
#include "platform/fpskit/InputState.h"
#include "platform/fpskit/Kit.h"
#include "platform/fpskit/Mine.h"
#include "platform/fpskit/Player.h"
#include "platform/fpskit/PlayerRig.h"
#include "platform/fpskit/Walker.h"
#include "platform/fpskit/Weapon.h"
#include "platform/fpskit/WeaponManager.h"
#include "platform/fpskit/WeaponSchema.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/RigidBody.h"

namespace fpskit_test {

// Keeps names and numbers instead of pointers, so the records stay readable after the objects they
// tell of are destroyed. Nothing is cleared between events; a test that wants a fresh count clears
// the list itself.
struct RecordingHooks : fpskit::GameHooks {
    struct Damage {
        float amount;
        float healthBefore;
    };
    struct Hit {
        std::string object;
        float distance;
        core::Vec3 direction;
    };
    struct PartHit {
        std::string object;
        float damage;
    };

    std::vector<Damage> damages;
    std::vector<Hit> hits;
    int shots = 0;
    int reloadsEnded = 0;
    // Stays -1 until a reload ends, which keeps "no reload yet" apart from a reload that ended
    // with 0 rounds.
    int bulletsAtReloadEnd = -1;
    std::vector<std::string> entered, exited;
    std::vector<bool> stopFires;
    std::optional<bool> flashAnswer;  // empty: the kit's default rule
    bool marksAllowed = true;
    std::vector<PartHit> partHits;
    std::vector<std::vector<std::string>> mineCaught;
    float mineDamage = 0.f;

    // Health is read during the call, so it is the value before the damage only as long as the kit
    // calls this hook before it changes health.
    void playerDamaged(fpskit::Player& player, float amount) override { damages.push_back({amount, player.health}); }
    void weaponHit(fpskit::Weapon&, const physics::RaycastHit& hit, const core::Vec3& direction) override {
        hits.push_back({hit.gameObject().name, hit.distance, direction});
    }
    bool leavesMark(fpskit::Weapon&, const physics::RaycastHit&) override { return marksAllowed; }
    void shotStarted(fpskit::Weapon&) override { ++shots; }
    void reloadEnded(fpskit::Weapon& weapon) override {
        ++reloadsEnded;
        bulletsAtReloadEnd = weapon.bulletsLeft;
    }
    void walkerTriggerEntered(fpskit::Walker&, physics::Collider& trigger) override {
        entered.push_back(trigger.gameObject().name);
    }
    void walkerTriggerExited(fpskit::Walker&, physics::Collider& trigger) override {
        exited.push_back(trigger.gameObject().name);
    }
    void stopFire(bool autoShoot) override { stopFires.push_back(autoShoot); }
    bool explosionIsFlash(fpskit::Explosive& explosive) override {
        // This tests whether an answer is present, not what it is: an answer of false is returned
        // as false, and only an empty one falls back to the base class.
        return flashAnswer ? *flashAnswer : GameHooks::explosionIsFlash(explosive);
    }
    void explosionHitBodyPart(fpskit::Explosive&, physics::Collider& part, float damage, const core::Vec3&) override {
        partHits.push_back({part.gameObject().name, damage});
    }
    // Each blast adds one list, even an empty one, so the outer size counts blasts; mineDamage
    // holds the latest blast's value only.
    void mineBlast(fpskit::Mine&, const std::vector<physics::Collider*>& caught, float damage) override {
        std::vector<std::string> names;
        for (physics::Collider* c : caught) names.push_back(c->gameObject().name);
        mineCaught.push_back(names);
        mineDamage = damage;
    }
};

class KitWorld : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.f / 60.f;

    KitWorld() {
        fpskit::Kit::setHooks(&hooks);
        // The floor is 1 high and centred at y = -0.5, which puts its top at exactly 0; heights in
        // the tests are worked out from that.
        box("Floor", {0.f, -0.5f, 0.f}, {200.f, 1.f, 200.f});
    }

    // The size is the full edge length, not half of it. No rigid body is added here; a test that
    // wants the box to be pushed adds one itself.
    core::GameObject* box(const std::string& name, const core::Vec3& center, const core::Vec3& size,
                          const std::string& tag = "Untagged", bool trigger = false) {
        core::GameObject* object = scene().createObject(name);
        object->tag = tag;
        object->transform().setPosition(center);
        auto* collider = object->addComponent<physics::BoxCollider>();
        collider->setSize(size);
        collider->setTrigger(trigger);
        return object;
    }

    // The game's own weapons, as content/weapons.json gives them.
    static std::vector<fpskit::WeaponSettings> shippedWeapons() {
        const std::string file = std::string(SNIPER_SOURCE_DIR) + "/content/weapons.json";
        schema::ReadContext ctx(file);
        std::optional<std::vector<fpskit::WeaponSettings>> weapons = fpskit::readWeaponFile(file, ctx);
        // An ASSERT cannot be used in a function that returns a value, so a failed read is
        // reported with its first error and the rig is built with an empty list.
        EXPECT_TRUE(weapons) << (ctx.hasErrors() ? ctx.errors().front().text() : "");
        return weapons.value_or(std::vector<fpskit::WeaponSettings>{});
    }

    // The rig, its parts found the way game code finds them, and one frame so it is alive.
    void buildRig(const core::Vec3& position = {0.f, 0.f, 0.f}) {
        rig = fpskit::buildPlayerRig(scene(), {.position = position, .weapons = shippedWeapons()});
        player = rig->getComponentInChildren<fpskit::Player>(true);
        input = rig->getComponent<fpskit::InputState>();
        walker = rig->getComponent<fpskit::Walker>();
        weapons = rig->getComponentInChildren<fpskit::WeaponManager>(true);
        camera = player->camera.get();
        tick();
    }

    // Owns the weapon with that number, takes it in hand at once and fills its magazine.
    fpskit::Weapon* holdWeapon(int number) {
        fpskit::Weapon* w = weapons->weaponWithNumber(number);
        w->haveWeapon = true;
        // With no put-away time the switch is over within the two frames below. Afterwards the
        // time is set to a fixed 0.3 s, whatever it was before, so later switches in a test take
        // that long.
        weapons->putAwayTime = 0.f;
        weapons->select(number);
        tick(2);
        weapons->putAwayTime = 0.3f;
        return w;
    }

    void tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.tick(kFrame);
    }
    // Rounds to the nearest frame: 0.3 s is 18 frames, and the added half keeps a float result
    // just under 18 from being cut to 17.
    void runSeconds(float seconds) { tick(static_cast<int>(seconds / kFrame + 0.5f)); }

    core::Scene& scene() { return engine.activeScene(); }
    // Objects already marked for destruction are left out, so a count drops as soon as destruction
    // is requested, without waiting for a frame.
    int countObjects(const std::string& name) {
        int n = 0;
        for (const auto& o : scene().objects())
            if (o && !o->isDestroyRequested() && o->name == name) ++n;
        return n;
    }

    core::Engine engine;
    RecordingHooks hooks;  // declared after the engine: unregistered before the world goes
    // These stay null until buildRig() is called, so tests without a rig must not use them.
    core::GameObject* rig = nullptr;
    fpskit::Player* player = nullptr;
    fpskit::InputState* input = nullptr;
    fpskit::Walker* walker = nullptr;
    fpskit::WeaponManager* weapons = nullptr;
    render::Camera* camera = nullptr;
};

}  // namespace fpskit_test
