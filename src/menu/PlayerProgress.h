#pragma once
// Where the game credits long-term progress: every enemy killed counts in the daily and lifetime
// counters of its category (chiefs, soldiers, rangers, and all enemies) and earns experience;
// every mission won counts as a contract and earns more. Experience ("curr_xp") fills the current
// level's row of the experience table; reaching its "xp_need" raises "curr_lvl" by one and keeps
// the rest, as long as the table has a next row. The daily counters start again on the first
// count (or menu visit) of a new local calendar day; the clock is replaceable for tests.
#include <chrono>
#include <functional>

#include "content/MissionDefinition.h"

namespace menu {

class PlayerProgress {
public:
    static constexpr int kChiefXp = 30, kRangerXp = 20, kEnemyXp = 10, kMissionXp = 100;
    static constexpr const char* kExperienceKey = "curr_xp";
    static constexpr const char* kLevelKey = "curr_lvl";
    static constexpr const char* kDayKey = "Daily_Date";

    using Clock = std::function<std::chrono::system_clock::time_point()>;
    static void setClock(Clock clock);  // empty: the system clock

    static void enemyKilled(content::Enemies category);
    // An enemy outside the soldier categories (the second kind, a ship's crew): counted among all
    // enemies, with an enemy's experience.
    static void otherEnemyKilled();
    static void missionCompleted();
    static void addExperience(int xp);
    static int experience();

    // Resets the daily counters when the local date differs from the one last seen; true if it did.
    static bool checkDay();
};

}  // namespace menu
