// The game started on data folders a player can get wrong or that cannot keep progress, and the
// seed it plays with: the real executable, headless, on real folders and store files.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/files/TempFolder.h"
#include "platform/prefs/PreferenceStore.h"

namespace {

using files::TempFolder;

struct GameRun {
    int status = -1;
    std::string output;
};

GameRun sniper(const TempFolder& temp, const std::string& arguments, const std::string& script = "",
               const std::string& logLevel = "warn") {
    std::string command = std::string(SNIPER_EXECUTABLE) + " --headless --log-level " + logLevel + " " + arguments;
    if (!script.empty()) {
        TempFolder::writeBytes(temp / "run.script", script);
        command += " --exec " + (temp / "run.script").string();
    }
    command += " > " + (temp / "out.txt").string() + " 2>&1";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, TempFolder::readBytes(temp / "out.txt")};
}

TEST(DataFolderStartTest, ADataDirThatIsAFileOrEmptyStopsTheStart) {
    TempFolder temp;
    TempFolder::writeBytes(temp / "notes.txt", "not a folder");
    const GameRun file = sniper(temp, "--frames 1 --data-dir " + (temp / "notes.txt").string());
    EXPECT_EQ(file.status, 2);
    EXPECT_THAT(file.output, ::testing::HasSubstr("--data-dir"));
    EXPECT_THAT(file.output, ::testing::HasSubstr((temp / "notes.txt").string()));

    const GameRun empty = sniper(temp, "--frames 1 --data-dir ''");
    EXPECT_EQ(empty.status, 2);
    EXPECT_THAT(empty.output, ::testing::HasSubstr("--data-dir wants a folder"));
}

// Which notice the main menu shows: none while progress is saved, one when the store can only be
// read, another when it cannot be opened at all (here: held by another copy of the game).
TEST(DataFolderStartTest, TheMainMenuTellsThePlayerWhenProgressCannotBeSaved) {
    TempFolder temp;
    const auto data = temp / "data";
    std::filesystem::create_directory(data);
    const auto store = data / prefs::PreferenceStore::fileName;
    { ASSERT_TRUE(prefs::PreferenceStore(store).setInt("Dollars", 1500)); }
    const std::string args = "--data-dir " + data.string();
    auto menuShows = [](bool readOnly, bool unavailable) {
        return std::string("load MainMenu\nframes 5\n") + "expect active StoreReadOnlyNotice " +
               (readOnly ? "true" : "false") + "\nexpect active StoreUnavailableNotice " +
               (unavailable ? "true" : "false") + "\n";
    };

    GameRun saved = sniper(temp, args, menuShows(false, false));
    EXPECT_EQ(saved.status, 0) << saved.output;

    std::filesystem::create_directory(data / "prefs.sqlite-wal");  // the journal cannot be opened
    GameRun readOnly = sniper(temp, args, menuShows(true, false) + "expect pref int Dollars 1500\n");
    EXPECT_EQ(readOnly.status, 0) << readOnly.output;
    std::filesystem::remove(data / "prefs.sqlite-wal");

    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(store.c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    GameRun locked = sniper(temp, args, menuShows(false, true));
    EXPECT_EQ(locked.status, 0) << locked.output;
    sqlite3_close(holder);
}

// Tips, soldiers' timings and the like come from the random generator: a run nobody replays draws
// its own seed, a scripted run or a given --seed repeats exactly.
TEST(GameStartTest, ARunThatNobodyReplaysDrawsItsOwnSeed) {
    TempFolder temp;
    const auto seedOf = [&temp](const std::string& arguments, const std::string& script = "") {
        const GameRun run =
            sniper(temp, "--frames 1 --data-dir " + (temp / "data").string() + " " + arguments, script, "info");
        const auto at = run.output.find("random seed ");
        return at == std::string::npos ? std::string("none") : run.output.substr(at, run.output.find('\n', at) - at);
    };
    EXPECT_NE(seedOf(""), seedOf(""));
    EXPECT_EQ(seedOf("--seed 7"), "random seed 7");
    EXPECT_EQ(seedOf("", "frames 1\n"), "random seed 0");
}

}  // namespace
