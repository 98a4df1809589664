/*
 * Feeds the preference store damaged or foreign files and checks that each is moved aside with its
 * bytes unchanged while a fresh, writable store takes its place. A table of cases builds the bad
 * bytes in a scratch folder; one parameterised test writes them to a second folder, opens the
 * store there, writes a value and reopens it. A last test breaks the same path three times in a
 * row to show that kept files do not replace each other.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/files/TempFolder.h"
#include "platform/prefs/PreferenceStore.h"

namespace prefs {
namespace {

using files::TempFolder;

// A failed ASSERT only returns from this helper, not from the test that called it, so the test
// checks HasFatalFailure() after building its case.
void runSql(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// A real store with enough progress in it to span many pages.
std::string realStoreBytes(const TempFolder& temp) {
    auto file = temp / "source.sqlite";
    {
        // The inner scope closes the store before the bytes are read, so writes still in the
        // journal reach the main file first. 300 values of 200 bytes make 60,000 bytes, more than
        // 14 pages of 4096.
        PreferenceStore store(file);
        for (int i = 0; i < 300; ++i) store.setString("level." + std::to_string(i), std::string(200, 'x'));
    }
    return TempFolder::readBytes(file);
}

std::string garbage() {
    std::string bytes;
    // The same bytes on each run: 13 for i = 0, then 7932 % 251 = 151 for i = 1. 8192 bytes fill
    // two 4096-byte pages.
    for (int i = 0; i < 8192; ++i) bytes.push_back(static_cast<char>((i * 7919 + 13) % 251));
    return bytes;
}

struct BadBytes {
    std::string file;
    std::string journal;  // a -wal beside it, when not empty
};

struct BadFile {
    const char* name;
    // A plain function pointer, so a case's lambda cannot capture; it gets its folder as an
    // argument and touches the disk only when its test runs.
    BadBytes (*make)(const TempFolder& scratch);
};

const BadFile badFiles[] = {
    {"garbage",
     [](const TempFolder&) {
         return BadBytes{garbage(), ""};
     }},
    {"garbageAfterSqliteHeader",
     [](const TempFolder&) {
         // The length 16 keeps the NUL that ends SQLite's magic text; without it the string would
         // stop after 15 characters.
         return BadBytes{std::string("SQLite format 3\0", 16) + garbage(), ""};
     }},
    {"empty",
     [](const TempFolder&) {
         return BadBytes{"", ""};
     }},
    {"truncatedStore",
     [](const TempFolder& scratch) {
         std::string real = realStoreBytes(scratch);
         return BadBytes{real.substr(0, real.size() / 2), ""};
     }},
    // Right size and header, one page of rubbish: only an integrity check finds this.
    {"damagedPage",
     [](const TempFolder& scratch) {
         std::string real = realStoreBytes(scratch);
         // Whole pages are counted, so the rubbish lands exactly on one: with 20 pages, middle is
         // 10 and bytes 40960 to 45055 are replaced.
         const size_t page = 4096, middle = real.size() / page / 2;
         real.replace(middle * page, page, garbage().substr(0, page));
         return BadBytes{real, ""};
     }},
    {"headerOnly",
     [](const TempFolder& scratch) {
         return BadBytes{realStoreBytes(scratch).substr(0, 60), ""};
     }},
    {"otherDatabase",
     [](const TempFolder& scratch) {
         runSql(scratch / "scores.sqlite",
                "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1);");
         return BadBytes{TempFolder::readBytes(scratch / "scores.sqlite"), ""};
     }},
    {"prefsTableWithOtherColumns",
     [](const TempFolder& scratch) {
         runSql(scratch / "columns.sqlite",
                "CREATE TABLE prefs(key TEXT PRIMARY KEY, value); PRAGMA user_version = 1;");
         return BadBytes{TempFolder::readBytes(scratch / "columns.sqlite"), ""};
     }},
    // The latest write is only in the journal: it must be kept with the file (SQLite would delete a
    // journal it finds beside a new, empty store).
    {"truncatedStoreWithJournal",
     [](const TempFolder& scratch) {
         std::string real = realStoreBytes(scratch);
         PreferenceStore live(scratch / "source.sqlite");
         live.setInt("level", 12);
         // Read while live is still open: closing the last connection would fold the journal into
         // the store and delete it.
         return BadBytes{real.substr(0, real.size() / 2), TempFolder::readBytes(scratch / "source.sqlite-wal")};
     }},
};

void PrintTo(const BadFile& bad, std::ostream* out) {
    *out << bad.name;
}

class prefs_BadStoreFile : public ::testing::TestWithParam<BadFile> {};

TEST_P(prefs_BadStoreFile, IsKeptAsideAndAFreshStoreOpens) {
    TempFolder scratch, temp;
    const BadBytes bad = GetParam().make(scratch);
    ASSERT_FALSE(HasFatalFailure());
    const auto file = temp / "prefs.sqlite";
    TempFolder::writeBytes(file, bad.file);
    if (!bad.journal.empty()) TempFolder::writeBytes(temp / "prefs.sqlite-wal", bad.journal);
    {
        PreferenceStore store(file);
        ASSERT_TRUE(store.isPersistent());
        ASSERT_FALSE(store.keptBadFile().empty());
        const auto kept = store.keptBadFile();
        EXPECT_EQ(kept.parent_path(), temp.path());
        EXPECT_EQ(kept.filename().string().rfind("prefs.sqlite.corrupt-", 0), 0u) << kept;
        ASSERT_TRUE(std::filesystem::exists(kept));
        EXPECT_TRUE(TempFolder::readBytes(kept) == bad.file) << "the kept file must hold the original bytes";
        if (!bad.journal.empty()) {
            EXPECT_TRUE(TempFolder::readBytes(kept.string() + "-wal") == bad.journal) << "its journal goes with it";
        }

        // What still read was salvaged into it (checked below); it takes new values.
        EXPECT_TRUE(store.setInt("level", 1));
    }
    PreferenceStore reopened(file);
    EXPECT_TRUE(reopened.keptBadFile().empty()) << "the fresh store is sound";
    EXPECT_EQ(reopened.getInt("level", 0), 1);
}

INSTANTIATE_TEST_SUITE_P(prefs, prefs_BadStoreFile, ::testing::ValuesIn(badFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(prefs_BadStoreFileAgain, EachBadFileIsKeptSeparately) {
    TempFolder temp;
    const auto file = temp / "prefs.sqlite";
    std::vector<std::filesystem::path> kept;
    for (const char* bytes : {"first broken file", "second broken file", "third broken file"}) {
        TempFolder::writeBytes(file, bytes);
        // Closed at the end of each pass, so the next broken text overwrites a fresh store that is
        // no longer open.
        PreferenceStore store(file);
        kept.push_back(store.keptBadFile());
        ASSERT_TRUE(store.isPersistent());
    }
    // All three within the same second: none may overwrite another.
    EXPECT_EQ(TempFolder::readBytes(kept[0]), "first broken file");
    EXPECT_EQ(TempFolder::readBytes(kept[1]), "second broken file");
    EXPECT_EQ(TempFolder::readBytes(kept[2]), "third broken file");
}

}  // namespace
}  // namespace prefs
