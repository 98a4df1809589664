// The body a soldier killed in an ordinary level leaves, in the real mission scene: what it is
// made of, how it falls and that nothing of the game takes it for a soldier.
#include "SoldierFixture.h"
#include "characters/BodyPartDamage.h"
#include "characters/Facing.h"
#include "characters/FallenSoldier.h"
#include "characters/SoldierPose.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/SoldierPrefab.h"

namespace soldiertest {
namespace {

using characters::FallenSoldier;
using characters::TerroristController;

class FallenSoldierTest : public SoldierFixture {
protected:
    // Kills through the damage entry of the "Body" part, in one blow and without running a frame,
    // so the caller decides when the game moves on. The soldier must have that part, as the lookup
    // is not checked.
    void kill(TerroristController& s) {
        s.transform().find("Body")->gameObject().getComponent<characters::BodyPartDamage>()->ApplyDamage(
            500.f, {0.f, 0.f, 1.f}, {0.f, 1.f, -20.f}, nullptr, true, false, false);
    }
    // Every object of a tree, its root first.
    static std::vector<const core::GameObject*> tree(const core::GameObject& root) {
        // The list is also the queue: children are appended while the loop walks it, which gives
        // parents before children, level by level. It goes by index because push_back may move the
        // storage and would invalidate an iterator.
        std::vector<const core::GameObject*> out{&root};
        for (std::size_t i = 0; i < out.size(); ++i)
            for (const core::Transform* child : out[i]->transform().children()) out.push_back(&child->gameObject());
        return out;
    }
};

// Checks the body in three stages: what it consists of one frame after the death, how it lies once
// the fall is over, and that it stays untouched afterwards.
TEST_F(FallenSoldierTest, AKilledSoldierLeavesABodyThatOnlyShowsAndFallsAwayFromThePlayer) {
    placeSoldiers({soldierAt("Victim", "Ranger", {0, 0, 10}), soldierAt("Other", "Ranger", {6, 0, 10})});
    start(1);
    TerroristController& victim = soldier("Victim");
    // Everything needed from the victim is read before the kill, since the body takes his place
    // and his controller is no longer among the level's soldiers.
    const core::Transform* levelRoot = victim.transform().parent();
    const core::Vec3 feet = victim.transform().position();
    const core::Vec3 playerAt = gc().mainPlayer->position();
    const int enemies = level().totalEnemiesCount;
    const std::size_t pieces = victim.transform().find("Model")->children().size();
    kill(victim);
    frames(1);

    core::GameObject* body = engine.find(characters::SoldierPose::kFallenPrefab);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->transform().parent(), levelRoot) << "it goes with the level";
    auto* fallen = body->getComponent<FallenSoldier>();
    ASSERT_NE(fallen, nullptr);
    // Counts the drawn pieces while checking that no object in the tree keeps a collider, a damage
    // part, a controller, a tag or the soldiers' layer, by which the game could still take it for
    // an enemy.
    int shown = 0;
    for (const core::GameObject* o : tree(*body)) {
        SCOPED_TRACE(o->name);
        EXPECT_TRUE(o->getComponents<physics::Collider>().empty());
        EXPECT_EQ(o->getComponent<characters::BodyPartDamage>(), nullptr);
        EXPECT_EQ(o->getComponent<TerroristController>(), nullptr);
        EXPECT_EQ(o->tag, "Untagged");
        EXPECT_NE(o->layer, scenes::SoldierPrefab::kLayer);
        if (const auto* mesh = o->getComponent<render::MeshRenderer>()) {
            ++shown;
            if (o->name == "Head") {
                EXPECT_EQ(mesh->shape, render::MeshShape::Sphere);
            }
        }
    }
    // Without this lower bound, a model with no pieces would satisfy the equality below as 0 == 0.
    EXPECT_GT(pieces, 20u) << "a body of limbs, head and rifle";
    EXPECT_EQ(static_cast<std::size_t>(shown), pieces) << "every piece of his model";

    runFor(FallenSoldier::kFallTime + 0.1f);
    EXPECT_TRUE(fallen->hasLanded());
    EXPECT_EQ(TerroristController::all(engine.activeScene()).size(), 1u) << "only the other soldier counts";
    EXPECT_EQ(level().killedEnemies, 1);
    EXPECT_EQ(level().totalEnemiesCount, enemies);
    const core::Vec3 head = body->transform().find("Pivot/Head")->position();
    EXPECT_LT(head.y - feet.y, 0.4f) << "lying down";
    EXPECT_GT(glm::distance(head, playerAt), glm::distance(feet, playerAt) + 1.f) << "fallen away from the player";
    // The ray starts 2 units above the head and reaches 5 down. The head lies less than 0.4 above
    // the feet, so the ray passes through it and still reaches the ground; a collider left on the
    // body would be hit first.
    const auto hit = physics::Physics::raycast(head + core::Vec3(0.f, 2.f, 0.f), {0.f, -1.f, 0.f}, 5.f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject().name, "Ground") << "a shot goes through him";

    // A landed body must stop writing its transforms. Versions are compared instead of positions,
    // so that even rewriting the same pose is noticed. Matching by index relies on the tree
    // keeping its objects and their order between the two walks.
    std::vector<std::uint64_t> versions;
    for (const core::GameObject* o : tree(*body)) versions.push_back(o->transform().worldVersion());
    runFor(1.f);
    std::size_t i = 0;
    for (const core::GameObject* o : tree(*body)) EXPECT_EQ(o->transform().worldVersion(), versions[i++]) << o->name;
}

TEST_F(FallenSoldierTest, HeFallsAwayFromThePlayerWhicheverWayHeFacedAndLandsFlat) {
    struct Case {
        const char* name;
        core::Vec3 facing;  // the player is to the south (-z)
    };
    // Facing -z he looks at the player and falls on his back; facing +z he falls on his face. The
    // third row tilts his look upward by about 22 degrees (0.4 up for 1 forward), which must not
    // carry over into how the body lies.
    const Case cases[] = {{"OnHisBack", {0.f, 0.f, -1.f}},
                          {"OnHisFace", {0.f, 0.f, 1.f}},
                          {"LookingUpAtAPlayerHighUp", {0.f, 0.4f, -1.f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        placeSoldiers({soldierAt("Target", "Ranger", {0, 0, 10})});
        start(1);
        TerroristController& target = soldier("Target");
        // Turned right before the kill with no frame in between, so his own behaviour cannot turn
        // him back first.
        target.transform().setRotation(characters::Facing::along(c.facing));
        const core::Vec3 feet = target.transform().position();
        kill(target);
        runFor(FallenSoldier::kFallTime + 0.1f);
        const core::GameObject* body = engine.find(characters::SoldierPose::kFallenPrefab);
        ASSERT_NE(body, nullptr);
        for (const char* part : {"Pivot/Head", "Pivot/Body", "Pivot/Legs"}) {
            const core::Vec3 at = body->transform().find(part)->position();
            // Head, trunk and legs must all lie between 0.10 and 0.20 above the feet. A body left
            // at a slant would pass at one end and fail at the other.
            EXPECT_NEAR(at.y - feet.y, 0.15f, 0.05f) << part << ": lying on the ground, not in it";
        }
        EXPECT_GT(body->transform().find("Pivot/Head")->position().z, feet.z + 1.f) << "away from the player";
        // Reloads the level before the next row, because the body is looked up by a name that
        // every fallen soldier shares and the previous one could be found instead.
        engine.loadScene("Gameplay");
        frames(1);
    }
}

}  // namespace
}  // namespace soldiertest
