#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <thread>

#include "platform/files/ChildProcess.h"
#include "platform/files/TempFolder.h"
#include "platform/prefs/PreferenceStore.h"

namespace prefs {
namespace {

// Write number `write` of round `round`: which key it goes to, with which kind and value. The same
// key comes back with another kind on each pass, so kind changes are killed mid-write too.
constexpr std::uint64_t keyCount = 40;

struct Write {
    std::uint64_t round = 0;
    std::uint64_t index = 0;

    std::string key() const { return "key." + std::to_string(index % keyCount); }
    int kind() const { return static_cast<int>((index + index / keyCount) % 3); }
    int intValue() const { return static_cast<int>(round * 1'000'000 + index); }
    float floatValue() const { return static_cast<float>(round) + static_cast<float>(index) * 0.25f; }
    std::string textValue() const {
        return "round " + std::to_string(round) + " write " + std::to_string(index) + std::string(index % 50, '#');
    }

    bool applyTo(PreferenceStore& store) const {
        switch (kind()) {
            case 0:
                return store.setInt(key(), intValue());
            case 1:
                return store.setFloat(key(), floatValue());
            default:
                return store.setString(key(), textValue());
        }
    }
    // The defaults cannot equal any written value, so a missing key or a wrong kind shows.
    bool isIn(const PreferenceStore& store) const {
        switch (kind()) {
            case 0:
                return store.getInt(key(), std::numeric_limits<int>::min()) == intValue();
            case 1:
                return store.getFloat(key(), -1.f) == floatValue();
            default:
                return store.getString(key(), "<missing>") == textValue();
        }
    }
    std::string describe() const { return "round " + std::to_string(round) + " write " + std::to_string(index); }
};

std::string pragma(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    std::string result = "<cannot open>";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        result = "<failed: " + std::string(sqlite3_errmsg(db)) + ">";
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return result;
}

TEST(prefs_PreferenceStoreKill, EveryAcknowledgedWriteSurvivesKill) {
    files::TempFolder temp;
    const auto file = temp / "prefs.sqlite";
    // Created up front, so each kill lands in the middle of writes rather than in the first open.
    { PreferenceStore created(file); }

    std::map<std::string, Write> expected;  // the last write of each key known to be on disk
    std::mt19937 random(20240611);
    for (std::uint64_t round = 1; round <= 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        files::ChildProcess child([&](const files::ChildProcess::Report& report) {
            PreferenceStore store(file);
            if (!store.isPersistent()) ::_exit(2);
            for (std::uint64_t index = 0;; ++index) {
                if (!Write{round, index}.applyTo(store)) ::_exit(2);
                report(index);
            }
        });
        std::optional<std::uint64_t> last;
        for (int acks = std::uniform_int_distribution(0, 120)(random); acks > 0; --acks) last = child.next();
        // A varying pause moves the kill around inside the next write (before, during, after its sync).
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution(0, 400)(random)));
        child.kill();
        while (auto ack = child.next()) last = ack;
        ASSERT_TRUE(child.diedOfKill()) << "writer stopped by itself, status " << child.status();

        std::uint64_t acknowledged = last ? *last + 1 : 0;
        for (std::uint64_t index = 0; index < acknowledged; ++index)
            expected[Write{round, index}.key()] = {round, index};

        PreferenceStore store(file);
        ASSERT_TRUE(store.isPersistent());
        ASSERT_TRUE(store.keptBadFile().empty()) << "a kill must never make the store look damaged";
        ASSERT_TRUE(store.keptDamagedJournal().empty()) << "nor its journal: a torn tail held nothing acknowledged";
        // The write in flight at the kill may or may not have landed.
        Write inFlight{round, acknowledged};
        if (inFlight.isIn(store)) expected[inFlight.key()] = inFlight;
        for (const auto& [key, write] : expected)
            EXPECT_TRUE(write.isIn(store))
                << key << " lost " << write.describe() << " (" << acknowledged << " writes acknowledged this round)";
        ASSERT_EQ(pragma(file, "PRAGMA integrity_check"), "ok");
    }
    EXPECT_EQ(pragma(file, "SELECT count(*) FROM prefs"), std::to_string(expected.size()));
}

}  // namespace
}  // namespace prefs
