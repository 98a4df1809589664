#pragma once
// Daily and lifetime kill counters by enemy category, the lifetime contract count, the daily
// mission state and the read-only totals, all kept in the preference store. Class-wide: no state
// of its own. The daily setters add what they are given; the lifetime setters add one.
#include <string>

namespace menu {

class GameConstants {
public:
    // Seeds the counters that are missing (0) and the daily mission state ("NotDone").
    GameConstants();

    static int getDailyChiefs();
    static int getDailySoldiers();
    static int getDailyRangers();
    static int getDailyEnemy();
    static void setDailyChiefs(int inc);
    static void setDailySoldiers(int inc);
    static void setDailyRangers(int inc);
    static void setDailyEnemy(int inc);
    static void resetDailyPrefs();

    static int getGameChiefs();
    static int getGameSoldiers();
    static int getGameRangers();
    static int getGameEnemy();
    static int getGameContracts();
    static void setGameChiefs();
    static void setGameSoldiers();
    static void setGameRangers();
    static void setGameEnemy();
    static void setGameContracts();

    static std::string getDailyMission();
    static void setDailyMission(const std::string& value);

    static int getTotalCash();
    static int getTotalGold();
    static int getPlayerLevel();
};

}  // namespace menu
