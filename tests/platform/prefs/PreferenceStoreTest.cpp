/*
 * Checks the preference store through its public calls: typed reads and writes, deletion, save
 * points, threads, and files that cannot be opened or are locked. The fixture gives each test a
 * new folder and a store path in it, and the tests open the store themselves. Where a result must
 * have reached the disk, the first store is closed by its scope and a second one opened on the
 * same path. The last test uses the process-wide instance, whose path comes from the data folder
 * set at that time.
 */
#include "platform/prefs/PreferenceStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "platform/files/DataFolder.h"
#include "platform/files/TempFolder.h"

namespace prefs {
namespace {

class prefs_PreferenceStore : public ::testing::Test {
protected:
    // Must stay declared before file, whose initialiser uses it: members are initialised in the
    // order of declaration.
    files::TempFolder temp;
    std::filesystem::path file = temp / "prefs.sqlite";
};

TEST_F(prefs_PreferenceStore, TypedReadsGiveStoredValueOrDefault) {
    PreferenceStore store(file);
    ASSERT_TRUE(store.isPersistent());
    EXPECT_EQ(store.getInt("absent", 7), 7);
    EXPECT_EQ(store.getFloat("absent", 0.5f), 0.5f);
    EXPECT_EQ(store.getString("absent", "fallback"), "fallback");
    EXPECT_FALSE(store.hasKey("absent"));

    // The length is given because a plain C string would end at the NUL and leave only "a".
    const std::string withNul("a\0b", 3);
    // Keys are arbitrary text: quotes and SQL in a key must stay a key.
    const std::string sqlKey = "'; DROP TABLE prefs; --";
    ASSERT_TRUE(store.setInt("int.max", std::numeric_limits<int>::max()));
    ASSERT_TRUE(store.setInt("int.min", std::numeric_limits<int>::min()));
    ASSERT_TRUE(store.setFloat("float.small", -1.17549435e-38f));
    ASSERT_TRUE(store.setFloat("float.whole", 3.f));
    ASSERT_TRUE(store.setFloat("float.inf", std::numeric_limits<float>::infinity()));
    ASSERT_TRUE(store.setString("text.nul", withNul));
    ASSERT_TRUE(store.setString("text.empty", ""));
    ASSERT_TRUE(store.setString("text.digits", "42"));
    ASSERT_TRUE(store.setString(sqlKey, "still here"));
    ASSERT_TRUE(store.setInt("", 1));

    EXPECT_EQ(store.getInt("int.max", 0), std::numeric_limits<int>::max());
    EXPECT_EQ(store.getInt("int.min", 0), std::numeric_limits<int>::min());
    EXPECT_EQ(store.getFloat("float.small", 0.f), -1.17549435e-38f);
    EXPECT_EQ(store.getFloat("float.whole", 0.f), 3.f);
    EXPECT_EQ(store.getFloat("float.inf", 0.f), std::numeric_limits<float>::infinity());
    EXPECT_EQ(store.getString("text.nul", ""), withNul);
    // The default differs from the stored empty text, so a lost value would show as x.
    EXPECT_EQ(store.getString("text.empty", "x"), "");
    EXPECT_EQ(store.getString("text.digits", ""), "42");
    EXPECT_EQ(store.getString(sqlKey, ""), "still here");
    EXPECT_EQ(store.getInt("", 0), 1);

    // NaN cannot be stored faithfully, so it is refused and the old value stays.
    EXPECT_FALSE(store.setFloat("float.whole", std::nanf("")));
    EXPECT_EQ(store.getFloat("float.whole", 0.f), 3.f);
}

TEST_F(prefs_PreferenceStore, KeyKeepsTheKindItWasWrittenWith) {
    PreferenceStore store(file);
    ASSERT_TRUE(store.setInt("volume", 5));
    // A key holds one value of one kind. The int 5 is not converted: a float read gives its
    // default -1, not 5.
    EXPECT_EQ(store.getFloat("volume", -1.f), -1.f);
    EXPECT_EQ(store.getString("volume", "default"), "default");
    EXPECT_EQ(store.getInt("volume", 0), 5) << "a read of the wrong kind changes nothing";

    // Writing another kind replaces both the value and the kind, so the earlier int is no longer
    // readable.
    ASSERT_TRUE(store.setString("volume", "loud"));
    EXPECT_EQ(store.getInt("volume", -1), -1);
    EXPECT_EQ(store.getString("volume", ""), "loud");

    ASSERT_TRUE(store.setFloat("volume", 0.75f));
    EXPECT_EQ(store.getString("volume", "default"), "default");
    EXPECT_EQ(store.getFloat("volume", 0.f), 0.75f);

    ASSERT_TRUE(store.setString("digits", "12"));
    EXPECT_EQ(store.getInt("digits", -1), -1) << "text that looks like a number is still text";
    ASSERT_TRUE(store.setFloat("whole", 2.f));
    EXPECT_EQ(store.getInt("whole", -1), -1);
}

TEST_F(prefs_PreferenceStore, ValuesSurviveClosingAndReopening) {
    {
        PreferenceStore store(file);
        ASSERT_TRUE(store.setInt("level", 3));
        ASSERT_TRUE(store.setInt("level", 4));
        ASSERT_TRUE(store.setFloat("sensitivity", 1.25f));
        ASSERT_TRUE(store.setString("name", "Viper"));
        ASSERT_TRUE(store.setInt("kind.changes", 1));
        ASSERT_TRUE(store.setString("kind.changes", "one"));
        ASSERT_TRUE(store.setInt("removed", 9));
        ASSERT_TRUE(store.deleteKey("removed"));
    }
    PreferenceStore store(file);
    EXPECT_TRUE(store.keptBadFile().empty());
    EXPECT_EQ(store.getInt("level", 0), 4);
    EXPECT_EQ(store.getFloat("sensitivity", 0.f), 1.25f);
    EXPECT_EQ(store.getString("name", ""), "Viper");
    EXPECT_EQ(store.getString("kind.changes", ""), "one");
    // The int written first must not linger beside the text that replaced it.
    EXPECT_EQ(store.getInt("kind.changes", -1), -1);
    EXPECT_FALSE(store.hasKey("removed"));
}

// Between save points the latest writes live in the journal; a save point folds them into the
// store file itself, which is what the file system then holds through a power cut.
TEST_F(prefs_PreferenceStore, ASavePointPutsEveryWriteIntoTheStoreFileItself) {
    PreferenceStore store(file);
    ASSERT_TRUE(store.setInt("level", 5));
    ASSERT_TRUE(store.setString("name", "Viper"));
    int copies = 0;
    // Copies the store file without its journal and opens the copy, so only what is in the main
    // file can be found. The counter gives each copy a new name (alone-1, alone-2 and so on),
    // since copy_file fails when the target exists.
    auto fileAloneHolds = [&](const char* key) {
        const std::filesystem::path copy = temp / ("alone-" + std::to_string(++copies) + ".sqlite");
        std::filesystem::copy_file(file, copy);
        PreferenceStore alone(copy);
        return alone.hasKey(key);
    };
    EXPECT_FALSE(fileAloneHolds("name"));  // still only in the journal

    ASSERT_TRUE(store.sync());
    EXPECT_TRUE(fileAloneHolds("level"));
    EXPECT_TRUE(fileAloneHolds("name"));
    // Writes after the save point keep working and are folded in at the next one.
    ASSERT_TRUE(store.setInt("level", 6));
    ASSERT_TRUE(store.sync());
    const std::filesystem::path copy = temp / "after.sqlite";
    std::filesystem::copy_file(file, copy);
    EXPECT_EQ(PreferenceStore(copy).getInt("level", 0), 6);

    // Braces, because with parentheses this line would declare a function. An empty path gives a
    // store with no file behind it.
    PreferenceStore memory{std::filesystem::path()};
    EXPECT_TRUE(memory.sync());  // nothing to save is not a failure
}

TEST_F(prefs_PreferenceStore, DeleteKeyAndDeleteAll) {
    {
        PreferenceStore store(file);
        ASSERT_TRUE(store.setInt("a", 1));
        ASSERT_TRUE(store.setFloat("b", 2.f));
        ASSERT_TRUE(store.setString("c", "3"));
        EXPECT_TRUE(store.hasKey("a") && store.hasKey("b") && store.hasKey("c"));

        EXPECT_TRUE(store.deleteKey("a"));
        // Deleting a key that does not exist counts as success: the key is absent afterwards
        // either way.
        EXPECT_TRUE(store.deleteKey("never.written"));
        EXPECT_FALSE(store.hasKey("a"));
        EXPECT_TRUE(store.hasKey("b"));

        EXPECT_TRUE(store.deleteAll());
        EXPECT_FALSE(store.hasKey("b") || store.hasKey("c"));
        EXPECT_EQ(store.getString("c", "gone"), "gone");
        ASSERT_TRUE(store.setInt("after", 1)) << "the store is still usable after deleteAll";
    }
    PreferenceStore store(file);
    EXPECT_FALSE(store.hasKey("b") || store.hasKey("c"));
    EXPECT_EQ(store.getInt("after", 0), 1);
}

TEST_F(prefs_PreferenceStore, UnopenableFileKeepsValuesInMemoryForThisRun) {
    // A plain file stands where the path needs a folder, so the open fails whatever the user's
    // permissions, even for root.
    files::TempFolder::writeBytes(temp / "not-a-folder", "x");
    PreferenceStore store(temp / "not-a-folder" / "prefs.sqlite");
    EXPECT_FALSE(store.isPersistent());
    EXPECT_FALSE(store.setInt("level", 2)) << "a write that is not on disk must say so";
    EXPECT_EQ(store.getInt("level", 0), 2) << "but the game keeps working with it";
    EXPECT_TRUE(store.hasKey("level"));
    // The result tells whether the change is on disk, not whether it took effect: the key is gone
    // from memory although this returns false.
    EXPECT_FALSE(store.deleteKey("level"));
    EXPECT_FALSE(store.hasKey("level"));
}

TEST_F(prefs_PreferenceStore, StoreLockedByAnotherConnectionIsLeftAlone) {
    {
        PreferenceStore store(file);
        ASSERT_TRUE(store.setInt("level", 8));
    }
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &holder), SQLITE_OK);
    // With a write-ahead journal BEGIN EXCLUSIVE alone would still let other connections read; the
    // exclusive locking mode, set before the transaction starts, shuts them out too.
    ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    {
        // A second copy of the game holding the file is not damage: nothing may be moved aside.
        PreferenceStore store(file);
        EXPECT_FALSE(store.isPersistent());
        EXPECT_EQ(store.access(), PreferenceStore::Access::Unavailable) << "waited for, then given up on";
        EXPECT_NE(store.accessProblem().find("another copy"), std::string::npos) << store.accessProblem();
        EXPECT_TRUE(store.keptBadFile().empty());
    }
    // Closing the connection rolls back its open transaction and releases the lock, so the next
    // open can succeed and find the old value.
    sqlite3_close(holder);
    PreferenceStore store(file);
    EXPECT_TRUE(store.isPersistent());
    EXPECT_EQ(store.getInt("level", 0), 8);
}

TEST_F(prefs_PreferenceStore, CallsFromSeveralThreads) {
    PreferenceStore store(file);
    constexpr int threadCount = 4;
    constexpr int keysPerThread = 100;
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t) {
        // t is captured by value because the loop goes on changing it while the thread runs. No
        // two threads share a key, so each must read back just what it wrote: thread 2 stores 2037
        // under t2.37.
        threads.emplace_back([&store, t] {
            for (int i = 0; i < keysPerThread; ++i) {
                std::string key = "t" + std::to_string(t) + "." + std::to_string(i);
                EXPECT_TRUE(store.setInt(key, t * 1000 + i));
                EXPECT_EQ(store.getInt(key, -1), t * 1000 + i);
            }
        });
    }
    for (auto& thread : threads) thread.join();
    for (int t = 0; t < threadCount; ++t)
        for (int i = 0; i < keysPerThread; ++i)
            EXPECT_EQ(store.getInt("t" + std::to_string(t) + "." + std::to_string(i), -1), t * 1000 + i);
}

TEST_F(prefs_PreferenceStore, GameStoreLivesInTheDataFolder) {
    // The path has to be set before instance() is called, since the store takes its file from it.
    // Resetting it afterwards does not move the open store, as the check of file() shows.
    files::DataFolder::setPath(temp / "data");
    auto& store = PreferenceStore::instance();
    files::DataFolder::setPath({});
    EXPECT_EQ(store.file(), temp / "data" / "prefs.sqlite");
    EXPECT_TRUE(store.setInt("opened", 1));
    EXPECT_TRUE(std::filesystem::exists(temp / "data" / "prefs.sqlite"));
    EXPECT_EQ(&store, &PreferenceStore::instance());
}

}  // namespace
}  // namespace prefs
