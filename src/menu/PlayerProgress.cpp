/*
 * Turns kills and missions into counters and experience, all kept in preferences, so there is no
 * state in memory but the clock. A kill first settles the day, then raises its category's counters
 * and the overall ones, and last passes its experience to addExperience, which also moves the
 * level. Levels are judged with PlayerLevels::rowOf.
 */
#include "menu/PlayerProgress.h"

#include <ctime>

#include "menu/GameConstants.h"
#include "menu/PlayerLevels.h"
#include "platform/prefs/PreferenceStore.h"

namespace menu {

namespace {

PlayerProgress::Clock& clock() {
    static PlayerProgress::Clock c;
    return c;
}

std::string today() {
    const auto now = clock() ? clock()() : std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

prefs::PreferenceStore& progressStore() {
    return prefs::PreferenceStore::instance();
}

}  // namespace

void PlayerProgress::setClock(Clock c) {
    clock() = std::move(c);
}

bool PlayerProgress::checkDay() {
    const std::string date = today();
    const std::string seen = progressStore().getString(kDayKey, "");
    if (seen == date) return false;
    // Stored before the reset, so later calls on the same date return early. Dates are compared
    // only for equality, so a clock set back to an earlier day counts as a new one too.
    progressStore().setString(kDayKey, date);
    if (seen.empty()) return false;  // the first day of play: nothing to start again
    GameConstants::resetDailyPrefs();
    return true;
}

void PlayerProgress::enemyKilled(content::Enemies category) {
    GameConstants seed;
    // Must precede the counting: a reset after it would wipe the new day's first kill.
    checkDay();
    int xp = kEnemyXp;
    switch (category) {
        case content::Enemies::Chief:
            GameConstants::setDailyChiefs(1);
            GameConstants::setGameChiefs();
            xp = kChiefXp;
            break;
        case content::Enemies::Soldier:
            GameConstants::setDailySoldiers(1);
            GameConstants::setGameSoldiers();
            break;
        case content::Enemies::Ranger:
            GameConstants::setDailyRangers(1);
            GameConstants::setGameRangers();
            xp = kRangerXp;
            break;
        // Other categories have no counter of their own and keep kEnemyXp.
        default:
            break;
    }
    GameConstants::setDailyEnemy(1);
    GameConstants::setGameEnemy();
    addExperience(xp);
}

void PlayerProgress::otherEnemyKilled() {
    enemyKilled(content::Enemies::Select);
}

void PlayerProgress::missionCompleted() {
    GameConstants seed;
    GameConstants::setGameContracts();
    addExperience(kMissionXp);
}

int PlayerProgress::experience() {
    return progressStore().getInt(kExperienceKey, 0);
}

void PlayerProgress::addExperience(int xp) {
    if (xp <= 0) return;
    int total = experience() + xp;
    int level = progressStore().getInt(kLevelKey, 0);
    // A row whose need is 0 or less stops the climb, as it would otherwise be passed for free.
    int needed = 0, number = 0;
    // Each full row passes one level, while the table has a row to go on to.
    while (PlayerLevels::rowOf(level, needed, number) && needed > 0 && total >= needed) {
        int nextNeeded = 0, nextNumber = 0;
        // On the last row the experience is not spent and simply goes on growing past the need.
        if (!PlayerLevels::rowOf(level + 1, nextNeeded, nextNumber)) break;
        // With 180 stored, 100 earned and a need of 200, the total of 280 passes the level and
        // leaves 80 for the next; a large gain can pass several.
        total -= needed;
        ++level;
    }
    progressStore().setInt(kExperienceKey, total);
    progressStore().setInt(kLevelKey, level);
}

}  // namespace menu
