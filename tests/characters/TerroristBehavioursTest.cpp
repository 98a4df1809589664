// The soldiers' behaviours after their alert, walked through in the real mission scene: the
// sequence of behaviour kinds and crouching a soldier goes through, with how long each lasts,
// the rocket launcher's poses, the tactical hand-overs and the range draws.
#include <map>
#include <set>

#include "SoldierFixture.h"
#include "characters/TerroristBehaviours.h"
#include "platform/core/Time.h"

namespace soldiertest {
namespace {

using characters::TerroristBehaviours;
using characters::TerroristController;

constexpr bool up = false;
constexpr bool crouched = true;

class TerroristBehavioursTest : public SoldierFixture {
protected:
    // Places one soldier, opens the mission and alerts it; returns it.
    TerroristController& alerted(const nlohmann::json& placement,
                                 const nlohmann::json& boxes = nlohmann::json::array()) {
        placeSoldiers({placement}, boxes);
        start(1);
        TerroristController& s = soldier(placement["name"].get<std::string>());
        s.getAlert();
        return s;
    }
};

TEST(TerroristBehaviourRanges, AWaitFromARangeIsAWholeNumberFromItsFirstEntryUpToItsSecondMinusOne) {
    struct Case {
        std::vector<int> range;
        std::set<float> expected;
    };
    const Case cases[] = {{{2, 2}, {2.f}}, {{2, 5}, {2.f, 3.f, 4.f}}, {{0, 1}, {0.f}}, {{3}, {3.f}}, {{}, {0.f}}};
    core::Random::seed(11);
    for (const Case& c : cases) {
        std::set<float> seen;
        for (int i = 0; i < 300; ++i) seen.insert(TerroristBehaviours::fromRange(c.range));
        EXPECT_EQ(seen, c.expected) << ::testing::PrintToString(c.range);
    }
    std::set<float> inclusive;
    for (int i = 0; i < 300; ++i) inclusive.insert(TerroristBehaviours::wholeSeconds(4, 6));
    EXPECT_EQ(inclusive, (std::set<float>{4.f, 5.f, 6.f}));
}

TEST(TerroristBehaviourNames, EveryNameALevelMayGiveStartsABehaviour) {
    for (std::string_view name : content::kSoldierBehaviourNames)
        EXPECT_NE(TerroristBehaviours::forName(name), nullptr) << name;
    EXPECT_EQ(TerroristBehaviours::forName(""), nullptr);
    EXPECT_EQ(TerroristBehaviours::forName("Select"), nullptr);
}

// One walk-through per combat behaviour of a soldier that stays where it is: from the alert, the
// kinds and crouching it goes through and how long each lasts (two cycles for the short ones).
struct WalkThrough {
    const char* name;
    nlohmann::json placement;
    float seconds;
    std::vector<ExpectedPhase> phases;
};

class CombatWalkThrough : public TerroristBehavioursTest, public ::testing::WithParamInterface<WalkThrough> {};

TEST_P(CombatWalkThrough, GoesThroughItsStepsForTheirTimes) {
    const WalkThrough& w = GetParam();
    TerroristController& s = alerted(w.placement);
    expectPhases(record(s, w.seconds), w.phases);
}

const WalkThrough kWalkThroughs[] = {
    {"Chief",
     soldierAt("Chief", "Chief", {0, 0, 10}),
     26.f,
     {{Behave::Select, up, 0.5f, 0.5f},
      {Behave::AIMING_PLAYER, up, 4.f, 6.f},
      {Behave::Select, up, 1.f, 1.f},
      {Behave::Select, crouched, 2.f, 4.f},
      {Behave::Select, up, 0.5f, 0.5f},
      {Behave::AIMING_PLAYER, up, 3.f, 5.f},
      {Behave::Select, up, 1.f, 1.f},
      {Behave::Select, crouched, 2.f, 3.f},
      {Behave::Select, up, 0.5f, 0.5f},
      {Behave::AIMING_PLAYER, up, 4.f, 6.f}}},
    {"Soldier",
     soldierAt("Soldier", "Soldier", {0, 0, 10}),
     34.f,
     {{Behave::STANDING, up, 0.5f, 0.5f},
      {Behave::AIMING_PLAYER, up, 5.f, 8.f},
      {Behave::Select, up, 1.f, 1.f},
      {Behave::Select, crouched, 1.f, 1.f},
      {Behave::Select, up, 0.5f, 0.5f},
      {Behave::AIMING_PLAYER, up, 6.f, 10.f},
      {Behave::Select, up, 1.f, 1.f},
      {Behave::Select, crouched, 5.f, 6.f},
      {Behave::Select, up, 0.5f, 0.5f},
      {Behave::AIMING_PLAYER, up, 5.f, 8.f}}},
    {"Ranger",
     soldierAt("Ranger", "Ranger", {0, 0, 10}),
     16.f,
     {{Behave::STANDING, up, 0.5f, 0.5f},
      {Behave::StandingRoof, up, 5.f, 6.f},
      {Behave::StandingRoof, crouched, 1.f, 4.f},
      {Behave::StandingRoof, up, 5.5f, 6.5f}}},
    {"Commandor",
     soldierAt("Commandor", "Commandor", {0, 0, 10}),
     22.f,
     {{Behave::STANDING, up, 0.5f, 0.5f},
      {Behave::AggressiveBeh, up, 6.f, 9.f},
      {Behave::AggressiveBeh, crouched, 1.f, 1.f},
      {Behave::AggressiveBeh, up, 6.5f, 9.5f},
      {Behave::AggressiveBeh, crouched, 1.f, 1.f}}},
    {"TacticalExpert",
     soldierAt("Expert", "TacticalExpert", {0, 0, 10}, {{"AlertTime", 2}, {"FireTime", {2, 2}}}),
     12.f,
     // Random aim for AlertTime, half a second up, one attack of FireTime (after the arrival poll),
     // then firing on its move-while-fire step for good.
     {{Behave::AIMING_RANDOM, up, 2.5f, 2.5f},
      {Behave::TacticalShoot, up, 2.f, 2.3f},
      {Behave::TacticalMoveAndFire, up, 7.f, 7.5f}}},
    {"Tactical, without points",
     soldierAt("Tactical", "Tactical", {0, 0, 10},
               {{"AttackDelay", {2, 2}}, {"FireTime", {3, 3}}, {"CoverDelay", {2, 2}}, {"Hide_And_Fire", {1, 0}}}),
     24.f,
     // Cycle 1: every alert point (none) used, so a pause first; attack; fire again from the same
     // place after a crouch; a crouched pause. Cycle 2 runs for cover instead (there is none).
     {{Behave::Select, up, 2.f, 2.f},
      {Behave::TacticalShoot, up, 3.5f, 3.8f},
      {Behave::Select, crouched, 2.f, 2.f},
      {Behave::TacticalShoot, up, 3.5f, 3.5f},
      {Behave::Select, crouched, 4.f, 4.f},
      {Behave::TacticalShoot, crouched, 0.2f, 0.3f},
      {Behave::TacticalShoot, up, 3.5f, 3.5f},
      {Behave::TacticalMove, up, 0.2f, 0.3f},
      // Up_Down crouches it in the (non-existent) cover, and the next cycle starts with its pause.
      {Behave::Select, crouched, 2.f, 2.f},
      {Behave::TacticalShoot, crouched, 0.2f, 0.3f}}},
};

std::string walkThroughName(const ::testing::TestParamInfo<WalkThrough>& info) {
    std::string out;
    for (char ch : std::string(info.param.name))
        if (std::isalnum(static_cast<unsigned char>(ch))) out += ch;
    return out;
}

INSTANTIATE_TEST_SUITE_P(Categories, CombatWalkThrough, ::testing::ValuesIn(kWalkThroughs), walkThroughName);

TEST_F(TerroristBehavioursTest, ASoldierFiresOnlyInItsAttackingKindsAndHoldsFireWhileReloading) {
    TerroristController& chief = alerted(soldierAt("Chief", "Chief", {0, 0, 10}));
    bool reloading = false;
    for (int i = 0; i < static_cast<int>(20.f / kFrame); ++i) {
        frames(1);
        const anim::AnimatorStateInfo reload = animator(chief).getCurrentStateInfo(TerroristController::kReloadLayer);
        reloading = reloading || reload.isName(TerroristController::kReloadState);
        if (chief.animBool("IsShoot")) {
            EXPECT_EQ(chief.CurrentBehave, Behave::AIMING_PLAYER) << "at " << core::Time::time();
            EXPECT_FALSE(reload.isName(TerroristController::kReloadState) && reload.normalizedTime > 0.f);
        }
    }
    EXPECT_TRUE(reloading) << "a Chief reloads by time";
}

TEST_F(TerroristBehavioursTest, TheRocketLauncherHoldsItsPosesAndBlendsBetweenThemWithoutOvershooting) {
    TerroristController& launcher = alerted(soldierAt("Launcher", "rocketLauncher", {0, 0, 10}));
    // The pose over time, as runs of one value.
    std::vector<std::pair<float, float>> held;  // value, seconds
    for (int i = 0; i < static_cast<int>(42.f / kFrame); ++i) {
        frames(1);
        const float pose = animator(launcher).getFloat("StandingPose");
        if (held.empty() || held.back().first != pose) held.push_back({pose, 0.f});
        held.back().second += kFrame;
        EXPECT_EQ(launcher.CurrentBehave, Behave::STANDING);
        EXPECT_FALSE(launcher.animBool("IsShoot"));
    }
    // The poses it holds are 0.5, then 0.3, 0.4, 0.5, 0.3 ...; the short runs between are blend
    // frames, each between where the blend started and its target.
    std::vector<std::size_t> holds;
    for (std::size_t i = 0; i < held.size(); ++i)
        if (held[i].second > 0.3f) holds.push_back(i);
    ASSERT_GE(holds.size(), 5u);
    const auto near = [](float a, float b) { return std::abs(a - b) < 1e-5f; };
    const std::pair<float, float> expected[] = {{0.5f, 0.f}, {0.3f, 0.f}, {0.4f, 0.3f}, {0.5f, 0.f}};
    for (std::size_t k = 0; k < std::size(expected); ++k) {
        SCOPED_TRACE(k);
        const auto [pose, blendFrom] = expected[k];
        EXPECT_TRUE(near(held[holds[k + 1]].first, pose)) << held[holds[k + 1]].first;
        if (k == 1 || k == 2) {
            // Blended from smoothDelta's last value (0 the first time), never past the target.
            for (std::size_t i = holds[k] + 1; i < holds[k + 1]; ++i) {
                EXPECT_GE(held[i].first, std::min(blendFrom, pose) - 1e-5f);
                EXPECT_LE(held[i].first, std::max(blendFrom, pose) + 1e-5f);
            }
        }
    }
    EXPECT_GE(held[holds[1]].second, 3.2f - kSlack);
    EXPECT_LE(held[holds[1]].second, 4.2f + kSlack);
    EXPECT_GE(held[holds[2]].second, 7.f - kSlack);
    EXPECT_LE(held[holds[2]].second, 11.f + kSlack);
    // 0.5 to 2 s at the end of the cycle, and the 4 s before the next one sets 0.5 again.
    EXPECT_GE(held[holds[3]].second, 4.5f - kSlack);
    EXPECT_LE(held[holds[3]].second, 6.f + kSlack);
}

TEST_F(TerroristBehavioursTest, AnExpertWalksToEachMoveWhileFirePointAndFiresOnlyOnceThere) {
    TerroristController& expert = alerted(soldierAt(
        "Expert", "TacticalExpert", {0, 0, 10}, {{"FireTime", {2, 2}}, {"MoveWhileFire", {{-4, 0, 10}, {4, 0, 10}}}}));
    runFor(3.f);                  // the first attack, from where it stands
    std::vector<float> arrivals;  // x where it stood when it started firing
    bool wasShooting = false;
    for (int i = 0; i < static_cast<int>(16.f / kFrame); ++i) {
        frames(1);
        const bool shooting = expert.animBool("IsShoot");
        if (expert.CurrentBehave == Behave::TacticalMoveAndFire && !expert.MoveAndFireWaitNext) {
            EXPECT_FALSE(shooting) << "fires on the way";
        }
        if (shooting && !wasShooting) arrivals.push_back(expert.transform().position().x);
        wasShooting = shooting;
    }
    ASSERT_GE(arrivals.size(), 3u);
    EXPECT_NEAR(arrivals[0], -4.f, 0.6f);
    EXPECT_NEAR(arrivals[1], 4.f, 0.6f);
    EXPECT_NEAR(arrivals[2], -4.f, 0.6f);
    EXPECT_FLOAT_EQ(agent(expert).speed, 2.f);
}

// The tactical soldier between its points: where it goes and which behaviour it ends in.
class TacticalTest : public TerroristBehavioursTest {
protected:
    static nlohmann::json tactical(const nlohmann::json& settings) {
        nlohmann::json placement = soldierAt("Tactical", "Tactical", {0, 0, 20},
                                             {{"AlertPoints", {{-6, 0, 14}, {0, 0, 12}, {6, 0, 14}}},
                                              {"CoverPoints", {{-6, 0, 24}, {6, 0, 24}}},
                                              {"AttackDelay", {1, 1}},
                                              {"CoverDelay", {1, 1}},
                                              {"FireTime", {2, 2}},
                                              {"runSpeed", 6}});
        placement.merge_patch(settings);
        return placement;
    }
    // Behaviour kinds seen, in order, each once per stretch.
    std::vector<Behave> kinds(TerroristController& s, float seconds) {
        std::vector<Behave> out;
        for (const Phase& p : record(s, seconds))
            if (out.empty() || out.back() != p.behave) out.push_back(p.behave);
        return out;
    }
    static int count(const std::vector<Behave>& kinds, Behave kind) {
        return static_cast<int>(std::count(kinds.begin(), kinds.end(), kind));
    }
};

TEST_F(TacticalTest, WithCoverInOutItAttacksOnceFromItsFirstAlertPointThenLeansOutOfCoverForGood) {
    TerroristController& s = alerted(tactical({{"isCoverInOut", true}}));
    const std::vector<Behave> seen = kinds(s, 30.f);
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(agent(s).destination(), core::Vec3(-6.f, 0.f, 14.f)) << "never ran on to another point";
    EXPECT_EQ(s.AttackingCount, 1);
    const auto firstCover = std::find(seen.begin(), seen.end(), Behave::TacticalCover);
    ASSERT_NE(firstCover, seen.end());
    for (auto it = firstCover; it != seen.end(); ++it)
        EXPECT_TRUE(*it == Behave::TacticalCover || *it == Behave::TacticalShoot || *it == Behave::Select)
            << schema::enumName(*it);
    EXPECT_GE(count(seen, Behave::TacticalCover), 3);
    EXPECT_TRUE(animator(s).getBool("isCoverRight") || animator(s).getBool("isCoverLeft") ||
                s.CurrentBehave != Behave::TacticalCover);
}

TEST_F(TacticalTest, AfterItsAlertPointsAreUsedItPausesBeforeEveryCycleAndKeepsAttackingFromTheLast) {
    // Every cycle fires again from where it is (no cover runs), so each cycle uses one alert point
    // and ends crouched for AttackDelay; from the fourth on, AttackDelay more comes first.
    TerroristController& s = alerted(tactical({{"Hide_And_Fire", {1}}, {"AttackDelay", {3, 3}}}));
    std::vector<double> pauses;  // the crouched pause that came before each new cycle
    double crouchedSince = -1.0, lastPause = 0.0;
    int attacks = s.AttackingCount;
    for (int i = 0; i < static_cast<int>(80.f / kFrame); ++i) {
        frames(1);
        const double now = core::Time::time();
        if (s.CurrentBehave == Behave::Select && s.animBool("isCrouch")) {
            if (crouchedSince < 0.0) crouchedSince = now;
        } else if (crouchedSince >= 0.0) {
            lastPause = now - crouchedSince;
            crouchedSince = -1.0;
        }
        if (s.AttackingCount != attacks) {
            attacks = s.AttackingCount;
            if (attacks > 1) pauses.push_back(lastPause);
        }
    }
    ASSERT_GE(pauses.size(), 5u);  // cycles 2 to 6
    EXPECT_NEAR(pauses[0], 3.0, 0.1);
    EXPECT_NEAR(pauses[1], 3.0, 0.1);
    for (std::size_t k = 2; k < pauses.size(); ++k) EXPECT_NEAR(pauses[k], 6.0, 0.1) << "cycle " << k + 2;
    EXPECT_EQ(agent(s).destination(), core::Vec3(6.f, 0.f, 14.f));
    EXPECT_TRUE(s.canCrouch);
}

TEST_F(TacticalTest, OnStartGoCoverSendsTheFirstCycleToCoverAndItNeverRunsToAlertPointsAgain) {
    TerroristController& s = alerted(tactical({{"OnStartGoCover", true}}));
    runFor(0.2f);
    EXPECT_EQ(agent(s).destination(), core::Vec3(-6.f, 0.f, 24.f));
    EXPECT_EQ(s.CurrentBehave, Behave::TacticalMove);
    runFor(30.f);
    EXPECT_TRUE(s.DontGoToAtack);
    EXPECT_EQ(s.runningIndex, 0) << "no alert point was ever given";
    EXPECT_GT(s.AttackingCount, 2);
}

TEST_F(TacticalTest, AttackCoverThenAttackRunsBetweenOneAlertPointAndOneCoverPointForGood) {
    TerroristController& s = alerted(tactical({{"AttackCoverThenAttack", true}, {"Hide_And_Fire", {0}}}));
    // One attack from alert point 0 and a run to cover point 0 hand it over; from then on it runs
    // between the points its lists stand at (1 and 1), and the lists stand still.
    runFor(12.f);
    EXPECT_EQ(s.AttackingCount, 1);
    std::set<std::array<float, 3>> visited;
    for (int i = 0; i < static_cast<int>(40.f / kFrame); ++i) {
        frames(1);
        const core::Vec3 d = agent(s).destination();
        visited.insert({d.x, d.y, d.z});
    }
    EXPECT_EQ(visited, (std::set<std::array<float, 3>>{{0.f, 0.f, 12.f}, {6.f, 0.f, 24.f}}));
    EXPECT_EQ(s.AttackingCount, 1);
    EXPECT_EQ(s.runningIndex, 1);
    EXPECT_EQ(s.CurrentCoverPoint, 1);
}

TEST_F(TacticalTest, AttackToCoverHideLeansOutOfTheCoverItRanTo) {
    TerroristController& s = alerted(tactical({{"AttackToCover_Hide", true}, {"Hide_And_Fire", {0}}}));
    runFor(20.f);
    EXPECT_EQ(agent(s).destination(), core::Vec3(-6.f, 0.f, 24.f));
    EXPECT_LT(glm::distance(s.transform().position(), core::Vec3(-6.f, 0.f, 24.f)), 0.8f);
    EXPECT_EQ(s.AttackingCount, 1);
    const std::vector<Behave> seen = kinds(s, 10.f);
    EXPECT_GE(count(seen, Behave::TacticalCover), 1);
    EXPECT_EQ(count(seen, Behave::TacticalMove), 0);
}

TEST_F(TacticalTest, ASoldierRunsThroughItsAlertPointsThenCrouchesAndFiresFromTheLast) {
    TerroristController& s = alerted(
        soldierAt("Soldier", "Soldier", {0, 0, 20}, {{"AlertPoints", {{-4, 0, 14}, {4, 0, 14}}}, {"runSpeed", 6}}));
    runFor(40.f);
    EXPECT_TRUE(s.canCrouch);
    EXPECT_LT(glm::distance(s.transform().position(), core::Vec3(4.f, 0.f, 14.f)), 0.8f);
    const std::vector<Phase> phases = record(s, 30.f);
    bool crouchedFiring = false;
    for (const Phase& p : phases) crouchedFiring = crouchedFiring || p.behave == Behave::Crouching;
    EXPECT_TRUE(crouchedFiring) << describe(phases);
}

}  // namespace
}  // namespace soldiertest
