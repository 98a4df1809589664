// The experience table, experience and level-ups, and the daily and lifetime counters.
#include <gtest/gtest.h>

#include <ctime>

#include "menu/GameConstants.h"
#include "menu/PlayerLevels.h"
#include "menu/PlayerProgress.h"
#include "platform/core/Engine.h"
#include "platform/files/DataFolder.h"
#include "platform/files/TempFolder.h"
#include "platform/prefs/PreferenceStore.h"

namespace {

// The rows go in exactly as given, unescaped and unchecked, so a test can put a malformed value in
// an otherwise valid document.
std::string table(const std::string& rows) {
    return "<?xml version=\"1.0\"?><PlayerLevels><version>1</version><table>" + rows + "</table></PlayerLevels>";
}
// Rows are named after the stored "curr_lvl", which counts from zero, while player_level counts
// from one: "curr_lvl" 1 picks xp_1, a need of 400 and level 2.
const std::string kThreeRows = table(
    "<xp_0><xp_need>200</xp_need><player_level>1</player_level></xp_0>"
    "<xp_1><xp_need>400</xp_need><player_level>2</player_level></xp_1>"
    "<xp_2><xp_need>700</xp_need><player_level>3</player_level></xp_2>");

class PlayerLevelsTest : public ::testing::Test {
protected:
    // Two folders keep the built-in table (content) apart from a fetched copy (data), so a test
    // can break one and leave the other whole.
    files::TempFolder content, data;
    prefs::PreferenceStore& store = prefs::PreferenceStore::instance();

    static void SetUpTestSuite() {
        // Static, because the preference path set here has to last for the whole suite and not
        // just for this call.
        static files::TempFolder prefsFolder;
        files::DataFolder::setPath(prefsFolder.path());
    }
    void SetUp() override {
        // The store is one instance shared by the whole process. Clearing it removes "curr_lvl",
        // so a test starts on row xp_0 with no experience.
        store.deleteAll();
        std::filesystem::create_directories(content / "CustomData");
        files::TempFolder::writeBytes(content / "CustomData/PlayerLevels.xml", kThreeRows);
        menu::PlayerLevels::configure(content.path(), data.path());
        menu::PlayerProgress::setClock({});
    }
    // The midnight test installs a clock that refers to one of its local variables, so the clock
    // must be dropped before another test asks for the time.
    void TearDown() override { menu::PlayerProgress::setClock({}); }

    struct Values {
        int xpNeeded, levelNo;
        bool ok;
    };
    // Parses with a component that belongs to no scene, so only the reader runs. The fields are
    // returned even when the read fails, which lets a case check what had been stored by then.
    static Values read(const std::string& text) {
        menu::PlayerLevels levels;
        const bool ok = levels.readingData(text, "test");
        return {levels.xpNeeded, levels.levelNo, ok};
    }
};

TEST_F(PlayerLevelsTest, ReadsTheRowOfTheCurrentLevel) {
    EXPECT_EQ(read(kThreeRows).xpNeeded, 200);  // "curr_lvl" missing: row xp_0
    store.setInt("curr_lvl", 1);
    const Values second = read(kThreeRows);
    EXPECT_EQ(second.xpNeeded, 400);
    EXPECT_EQ(second.levelNo, 2);

    struct Case {
        const char* what;
        std::string text;
        int xpNeeded, levelNo;
        bool ok;
    };
    // "curr_lvl" is still 1 here, so the cases aim at xp_1. The xp_10 row shows that a name which
    // merely begins with xp_1 does not match.
    const Case cases[] = {
        {"a row with only the level number", table("<xp_1><player_level>7</player_level></xp_1>"), 0, 7, true},
        {"the last of two rows wins", table("<xp_1><xp_need>5</xp_need></xp_1><xp_1><xp_need>6</xp_need></xp_1>"), 6, 0,
         true},
        {"names are exact", table("<XP_1><xp_need>5</xp_need></XP_1><xp_10><xp_need>9</xp_need></xp_10>"), 0, 0, true},
        {"a bad number stops the read where it is",
         table("<xp_1><player_level>4</player_level><xp_need>lots</xp_need><player_level>5</player_level></xp_1>"), 0,
         4, false},
        {"not well-formed", "<PlayerLevels><table><xp_1>", 0, 0, false},
        {"a table without rows", table(""), 0, 0, false},
    };
    for (const Case& c : cases) {
        const Values v = read(c.text);
        EXPECT_EQ(v.xpNeeded, c.xpNeeded) << c.what;
        EXPECT_EQ(v.levelNo, c.levelNo) << c.what;
        EXPECT_EQ(v.ok, c.ok) << c.what;
    }
}

TEST_F(PlayerLevelsTest, ABrokenFetchedTableIsNamedAndTheBuiltInCopyStands) {
    core::Engine engine;
    // Whatever breaks the fetched copy, the row shown is the built-in one whole, never a mix of
    // the two tables (which would show one table's need against the other's level-ups).
    const std::string broken[] = {
        "<PlayerLevels><version>2</version><table><xp_0>",
        table("<xp_0><xp_need>333</xp_need><player_level>many</player_level></xp_0>"),
        table("<xp_0><xp_need>333</xp_need></xp_0><xp_0><xp_need>-</xp_need></xp_0>"),
    };
    // The second and third texts hold a valid 333 ahead of the bad value. Taking values over as
    // they are read would show 333 here instead of the built-in 200.
    for (const std::string& text : broken) {
        files::TempFolder::writeBytes(data / "PlayerLevels.xml", text);
        auto* levels = engine.activeScene().createObject("Levels")->addComponent<menu::PlayerLevels>();
        // One frame lets the new component load its table. Each text gets a component of its own,
        // so nothing is left over from the one before.
        engine.tick(1.f / 60.f);
        EXPECT_EQ(levels->xpNeeded, 200) << text;
        EXPECT_EQ(levels->levelNo, 1) << text;
    }

    // A good fetched copy wins over the built-in one.
    files::TempFolder::writeBytes(data / "PlayerLevels.xml",
                                  table("<xp_0><xp_need>333</xp_need><player_level>1</player_level></xp_0>"));
    auto* again = engine.activeScene().createObject("Levels")->addComponent<menu::PlayerLevels>();
    engine.tick(1.f / 60.f);
    EXPECT_EQ(again->xpNeeded, 333);
}

TEST_F(PlayerLevelsTest, ExperienceFillsALevelAndCarriesTheRestIntoTheNext) {
    menu::PlayerProgress::addExperience(150);
    // The fallback of -1 tells a stored 0 from a missing key: adding experience has written the
    // level even without a level-up.
    EXPECT_EQ(store.getInt("curr_lvl", -1), 0);
    EXPECT_EQ(menu::PlayerProgress::experience(), 150);
    menu::PlayerProgress::addExperience(100);  // 250 of 200: level 1 with 50 over
    EXPECT_EQ(store.getInt("curr_lvl", -1), 1);
    EXPECT_EQ(menu::PlayerProgress::experience(), 50);
    // 50 + 6100 is 6150. Level 1 takes 400 and leaves 5750 at level 2, whose need of 700 is not
    // taken because no row xp_3 follows.
    menu::PlayerProgress::addExperience(400 + 700 + 5000);  // through level 1, then the table ends
    EXPECT_EQ(store.getInt("curr_lvl", -1), 2);
    EXPECT_EQ(menu::PlayerProgress::experience(), 50 + 5000 + 700);

    menu::PlayerProgress::missionCompleted();
    EXPECT_EQ(menu::GameConstants::getGameContracts(), 1);
    EXPECT_EQ(menu::PlayerProgress::experience(), 5750 + menu::PlayerProgress::kMissionXp);
}

// Builds the time in the machine's own zone, since the daily counters turn over at local midnight.
// The tm struct counts years from 1900 and months from zero, hence the two subtractions.
std::chrono::system_clock::time_point localTime(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    // A negative value makes mktime work out for itself whether daylight saving applies on that
    // date.
    t.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&t));
}

TEST_F(PlayerLevelsTest, DailyCountersStartAgainAtMidnightAndNotBefore) {
    auto now = localTime(2026, 12, 31, 23, 59, 0);
    // Captured by reference, so assigning to now moves the clock without installing it again.
    menu::PlayerProgress::setClock([&now] { return now; });
    using E = content::Enemies;
    menu::PlayerProgress::enemyKilled(E::Chief);
    now = localTime(2026, 12, 31, 23, 59, 59);
    menu::PlayerProgress::enemyKilled(E::Soldier);
    EXPECT_EQ(menu::GameConstants::getDailyEnemy(), 2);
    EXPECT_EQ(menu::GameConstants::getDailyChiefs(), 1);
    EXPECT_FALSE(menu::PlayerProgress::checkDay());

    now = localTime(2027, 1, 1, 0, 0, 1);
    // Marked done by hand so that the change of day has something to undo.
    store.setString("DailyTaskAll", "Done");
    // The kill itself notices the new day, and clears the daily counters before it counts: the
    // daily total is 1, not 3 and not 0.
    menu::PlayerProgress::enemyKilled(E::Ranger);
    EXPECT_EQ(menu::GameConstants::getDailyEnemy(), 1);
    EXPECT_EQ(menu::GameConstants::getDailyChiefs(), 0);
    EXPECT_EQ(menu::GameConstants::getDailySoldiers(), 0);
    EXPECT_EQ(menu::GameConstants::getDailyRangers(), 1);
    EXPECT_EQ(store.getString("DailyTaskAll", ""), "NotDone");
    // Lifetime counters only grow.
    EXPECT_EQ(menu::GameConstants::getGameEnemy(), 3);
    EXPECT_EQ(menu::GameConstants::getGameChiefs(), 1);
    // Experience carries over midnight. The plain sum holds only while it stays below the 200 of
    // row xp_0; bigger rewards would cause a level-up and leave just the remainder.
    EXPECT_EQ(menu::PlayerProgress::experience(),
              menu::PlayerProgress::kChiefXp + menu::PlayerProgress::kEnemyXp + menu::PlayerProgress::kRangerXp);
}

TEST_F(PlayerLevelsTest, CountersSeedOnceAddWhatTheyAreGivenAndResetToZero) {
    menu::GameConstants::setDailyEnemy(5);
    EXPECT_EQ(menu::GameConstants::getDailyEnemy(), 5);
    menu::GameConstants::resetDailyPrefs();
    EXPECT_EQ(menu::GameConstants::getDailyEnemy(), 0);
    EXPECT_EQ(store.getString("DailyTaskAll", ""), "NotDone");
    // Called without an argument, the setter adds one each time.
    for (int i = 0; i < 3; ++i) menu::GameConstants::setGameContracts();
    EXPECT_EQ(menu::GameConstants::getGameContracts(), 3);
    menu::GameConstants first;
    EXPECT_EQ(menu::GameConstants::getDailyMission(), "NotDone");
    // Construction seeds the keys that are missing. A second object must leave existing values
    // alone, so the three contracts are still there afterwards.
    menu::GameConstants second;
    EXPECT_EQ(menu::GameConstants::getGameContracts(), 3);
    EXPECT_TRUE(store.hasKey("Game_Rangers_kills"));
}

}  // namespace
