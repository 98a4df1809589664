#pragma once
// Soldiers in the real mission scene: mission 1 rewritten to a flat yard with the player at its
// south end, looking north over the soldiers a test places, and the real soldier prefab, navmesh,
// weapons and hit zones. Helpers record a soldier's behaviour over time as phases of
// (CurrentBehave, crouching) with their durations.
#include <string>
#include <vector>

#include "characters/TerroristController.h"
#include "mission/MissionFixture.h"
#include "platform/anim/Animator.h"
#include "platform/core/Random.h"
#include "platform/nav/NavAgent.h"

namespace soldiertest {

namespace fs = std::filesystem;

using Behave = characters::TerroristController::Behave;

// A stretch of time in which a soldier kept its behaviour kind and crouch.
struct Phase {
    Behave behave;
    bool crouch;
    float seconds;
};

// What a phase may be: its kind and crouch, and how long it may last (whole-second waits plus
// the frame or two a step takes to show).
struct ExpectedPhase {
    Behave behave;
    bool crouch;
    float min;
    float max;
};

// A soldier placement for the yard, facing the player; `extra` adds or overrides settings.
inline nlohmann::json soldierAt(const std::string& name, const std::string& category, const nlohmann::json& at,
                                const nlohmann::json& extra = nlohmann::json::object()) {
    nlohmann::json soldier = {{"name", name}, {"TypeOfEnemies", category}, {"position", at}, {"rotationY", 180}};
    soldier.merge_patch(extra);
    return soldier;
}

class SoldierFixture : public missiontest::MissionFixture {
protected:
    static constexpr float kSlack = 0.1f;

    void SetUp() override {
        MissionFixture::SetUp();
        core::Random::seed(7);
    }

    // Mission 1 becomes a 120 x 120 yard holding these soldiers and these extra boxes; the
    // player stands at (0, 0, -20) looking north (+z).
    void placeSoldiers(const std::vector<nlohmann::json>& soldiers,
                       const nlohmann::json& boxes = nlohmann::json::array(),
                       const nlohmann::json& extra = nlohmann::json::object()) {
        const nlohmann::json enemies = soldiers;
        nlohmann::json geometry = nlohmann::json::array(
            {{{"name", "Ground"}, {"center", {0, -0.5, 0}}, {"size", {120, 1, 120}}, {"material", "sand"}}});
        for (const auto& box : boxes) geometry.push_back(box);
        nlohmann::json patch = {{"geometry", geometry},
                                {"playerStartingPosition", {0, 0, -20}},
                                {"startRotationAngles", {0, 0, 0}},
                                {"levelConditions", {{"totalEnemies", enemies.size()}}},
                                {"enemies", enemies}};
        patch.merge_patch(extra);
        // From the shipped file each time, so a test that places soldiers again starts afresh.
        const auto file = dir / "content" / "missions" / missionFile(1);
        fs::copy_file(fs::path(SNIPER_SOURCE_DIR) / "content" / "missions" / missionFile(1), file,
                      fs::copy_options::overwrite_existing);
        patchMission(1, patch);
    }

    // Loads the scene and runs until just before the soldiers' set-up (which comes 1 s after the
    // level's first frame).
    void openScene() {
        mission::Globals::currentLevelNumber = 1;
        ASSERT_TRUE(engine.loadScene("Gameplay"));
        ASSERT_EQ(engine.activeScene().name(), "Gameplay") << "the scene did not build";
        frames(1);
    }

    characters::TerroristController& soldier(const std::string& name) {
        for (const auto& s : characters::TerroristController::all(engine.activeScene()))
            if (s && s->gameObject().name == name) return *s;
        throw std::runtime_error("no live soldier named " + name);
    }
    static anim::Animator& animator(characters::TerroristController& s) { return *s.Anim; }
    static nav::NavAgent& agent(characters::TerroristController& s) { return *s.navAgent; }

    void alertAll() {
        for (const auto& s : characters::TerroristController::all(engine.activeScene())) s->getAlert();
    }

    // Runs `seconds` and returns the soldier's phases. A state held for a single frame (a step the
    // frame tick answers in the next frame) is no phase of its own.
    std::vector<Phase> record(characters::TerroristController& s, float seconds) {
        std::vector<Phase> raw;
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) {
            const bool crouch = s.animBool("isCrouch");
            if (raw.empty() || raw.back().behave != s.CurrentBehave || raw.back().crouch != crouch)
                raw.push_back({s.CurrentBehave, crouch, 0.f});
            raw.back().seconds += kFrame;
            frames(1);
        }
        std::vector<Phase> phases;
        for (const Phase& p : raw) {
            if (p.seconds < kFrame * 1.5f) continue;
            if (!phases.empty() && phases.back().behave == p.behave && phases.back().crouch == p.crouch) {
                phases.back().seconds += p.seconds;
            } else {
                phases.push_back(p);
            }
        }
        return phases;
    }

    static std::string describe(const std::vector<Phase>& phases) {
        std::string out;
        for (const Phase& p : phases)
            out += std::string("\n  ") + std::string(schema::enumName(p.behave)) + (p.crouch ? " crouched " : " ") +
                   std::to_string(p.seconds);
        return out;
    }

    // The recorded phases start with the expected ones, each lasting within its bounds (the last
    // recorded phase may be cut short by the end of the recording).
    static void expectPhases(const std::vector<Phase>& actual, const std::vector<ExpectedPhase>& expected) {
        ASSERT_GE(actual.size(), expected.size()) << describe(actual);
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const ExpectedPhase& e = expected[i];
            SCOPED_TRACE("phase " + std::to_string(i) + describe(actual));
            EXPECT_EQ(actual[i].behave, e.behave);
            EXPECT_EQ(actual[i].crouch, e.crouch);
            EXPECT_GE(actual[i].seconds, e.min - kSlack);
            if (i + 1 < actual.size()) {
                EXPECT_LE(actual[i].seconds, e.max + kSlack);
            }
        }
    }
};

}  // namespace soldiertest
