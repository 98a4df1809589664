/*
 * Reads and changes whole-number counters and two text states that live in the preference store,
 * so nothing is cached and a getter sees the latest stored value. Constructing an object only
 * fills in missing keys; the accessors work without one, since a missing number reads as 0. The
 * counter setters go through one add helper, which writes back the stored value plus the
 * increment.
 */
#include "menu/GameConstants.h"

#include <array>

#include "platform/prefs/PreferenceStore.h"

namespace menu {

namespace {

constexpr const char* kDailyChiefs = "Daily_Chiefs_kills";
constexpr const char* kDailySoldiers = "Daily_Soldiers_kills";
constexpr const char* kDailyRangers = "Daily_Rangers_kills";
constexpr const char* kDailyEnemy = "Daily_Enemy_kills";
constexpr const char* kGameChiefs = "Game_Chiefs_kills";
constexpr const char* kGameSoldiers = "Game_Soldiers_kills";
constexpr const char* kGameRangers = "Game_Rangers_kills";
constexpr const char* kGameEnemy = "Game_Enemy_kills";
constexpr const char* kGameContracts = "Game_Contracts";
constexpr const char* kDailyMission = "Game_Daily_Mission";
constexpr const char* kDailyTaskAll = "DailyTaskAll";
constexpr const char* kNotDone = "NotDone";

prefs::PreferenceStore& store() {
    return prefs::PreferenceStore::instance();
}
int get(const char* key) {
    return store().getInt(key, 0);
}
// The increment may be negative and the result is not clamped: 5 with -5 gives 0, and 5 with -7
// gives -2.
void add(const char* key, int inc) {
    store().setInt(key, get(key) + inc);
}

}  // namespace

GameConstants::GameConstants() {
    static constexpr std::array<const char*, 9> counters{kDailyChiefs, kDailySoldiers, kDailyRangers,
                                                         kDailyEnemy,  kGameChiefs,    kGameSoldiers,
                                                         kGameRangers, kGameEnemy,     kGameContracts};
    // The hasKey test keeps counts from earlier runs; writing 0 unconditionally would wipe them
    // whenever an object is constructed.
    for (const char* key : counters)
        if (!store().hasKey(key)) store().setInt(key, 0);
    if (!store().hasKey(kDailyMission)) store().setString(kDailyMission, kNotDone);
}

int GameConstants::getDailyChiefs() {
    return get(kDailyChiefs);
}
int GameConstants::getDailySoldiers() {
    return get(kDailySoldiers);
}
int GameConstants::getDailyRangers() {
    return get(kDailyRangers);
}
int GameConstants::getDailyEnemy() {
    return get(kDailyEnemy);
}
void GameConstants::setDailyChiefs(int inc) {
    add(kDailyChiefs, inc);
}
void GameConstants::setDailySoldiers(int inc) {
    add(kDailySoldiers, inc);
}
void GameConstants::setDailyRangers(int inc) {
    add(kDailyRangers, inc);
}
void GameConstants::setDailyEnemy(int inc) {
    add(kDailyEnemy, inc);
}

// Clears a daily counter by adding its own negative, since the setters only add: 7 becomes 7 + -7
// = 0. The lifetime counters and the daily mission state stay as they are.
void GameConstants::resetDailyPrefs() {
    setDailySoldiers(-getDailySoldiers());
    setDailyChiefs(-getDailyChiefs());
    setDailyRangers(-getDailyRangers());
    setDailyEnemy(-getDailyEnemy());
    store().setString(kDailyTaskAll, kNotDone);
}

int GameConstants::getGameChiefs() {
    return get(kGameChiefs);
}
int GameConstants::getGameSoldiers() {
    return get(kGameSoldiers);
}
int GameConstants::getGameRangers() {
    return get(kGameRangers);
}
int GameConstants::getGameEnemy() {
    return get(kGameEnemy);
}
int GameConstants::getGameContracts() {
    return get(kGameContracts);
}
void GameConstants::setGameChiefs() {
    add(kGameChiefs, 1);
}
void GameConstants::setGameSoldiers() {
    add(kGameSoldiers, 1);
}
void GameConstants::setGameRangers() {
    add(kGameRangers, 1);
}
void GameConstants::setGameEnemy() {
    add(kGameEnemy, 1);
}
void GameConstants::setGameContracts() {
    add(kGameContracts, 1);
}

// Reads as an empty string while the key is missing, which differs from the "NotDone" that the
// constructor stores.
std::string GameConstants::getDailyMission() {
    return store().getString(kDailyMission, "");
}
void GameConstants::setDailyMission(const std::string& value) {
    store().setString(kDailyMission, value);
}

// This and the two getters below have no setter here and are not seeded by the constructor, so
// they read 0 until stored elsewhere.
int GameConstants::getTotalCash() {
    return get("total_cash");
}
int GameConstants::getTotalGold() {
    return get("total_gold");
}
int GameConstants::getPlayerLevel() {
    return get("curr_lvl");
}

}  // namespace menu
