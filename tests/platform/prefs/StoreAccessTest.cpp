// The store where the file is shared, cannot be written or is partly damaged: real files, real
// second processes, real permissions and a real file size limit.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/files/ChildProcess.h"
#include "platform/files/TempFolder.h"
#include "platform/prefs/PreferenceStore.h"

namespace prefs {
namespace {

using files::ChildProcess;
using files::TempFolder;
using Access = PreferenceStore::Access;

std::vector<std::string> namesIn(const std::filesystem::path& folder, std::string_view containing) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().find(containing) != std::string::npos)
            names.push_back(entry.path().filename().string());
    return names;
}

// Two copies of the game started at the same moment on a data folder that has no store yet.
TEST(prefs_StoreAccess, TwoFirstStartsAtOnceBothSaveTheirProgress) {
    for (int round = 0; round < 25; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        TempFolder temp;
        const auto file = temp / "prefs.sqlite";
        int go[2];
        ASSERT_EQ(::pipe(go), 0);
        std::vector<std::unique_ptr<ChildProcess>> copies;
        for (int copy = 0; copy < 2; ++copy)
            copies.push_back(std::make_unique<ChildProcess>([&, copy](const ChildProcess::Report& report) {
                ::close(go[1]);
                char start;
                if (::read(go[0], &start, 1) < 0) ::_exit(2);  // both wait for the pipe to close
                PreferenceStore store(file);
                report(store.access() == Access::Saved && store.setInt("copy" + std::to_string(copy), round));
            }));
        ::close(go[0]);
        ::close(go[1]);
        for (auto& copy : copies) EXPECT_EQ(copy->next(), std::optional<std::uint64_t>(1)) << "a copy could not save";
        copies.clear();
        PreferenceStore store(file);
        EXPECT_EQ(store.getInt("copy0", -1), round);
        EXPECT_EQ(store.getInt("copy1", -1), round);
        EXPECT_TRUE(namesIn(temp.path(), ".corrupt-").empty()) << "nothing was damaged";
    }
}

// A store the player cannot write: their progress shows, nothing is saved, and the file on disk is
// left exactly as it was. Each case opens the store in a process of its own; run as root, that
// process becomes "nobody", since root writes through any permission.
struct Unwritable {
    const char* name;
    std::function<void(const TempFolder&)> prepare;  // in the test, before the child starts
    std::function<void()> inChild;                   // in the child, before the store opens
    std::function<void(const TempFolder&)> restore;
};

constexpr uid_t nobody = 65534;

void dropRoot() {
    if (::geteuid() != 0) return;
    if (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0) ::_exit(5);
}

// Folders the child may enter (and write, when `writable`) whoever it runs as.
void folderMode(const TempFolder& temp, bool writable) {
    const bool root = ::geteuid() == 0;
    ::chmod(temp.path().c_str(), writable ? (root ? 0777 : 0700) : (root ? 0755 : 0500));
}

const Unwritable unwritables[] = {
    {"readOnlyFile",
     [](const TempFolder& temp) {
         folderMode(temp, true);
         ::chmod((temp / "prefs.sqlite").c_str(), 0444);
     },
     dropRoot, [](const TempFolder& temp) { ::chmod((temp / "prefs.sqlite").c_str(), 0644); }},
    {"readOnlyFolder",
     [](const TempFolder& temp) {
         ::chmod((temp / "prefs.sqlite").c_str(), 0666);
         folderMode(temp, false);
     },
     dropRoot, [](const TempFolder& temp) { folderMode(temp, true); }},
    {"journalIsAFolder", [](const TempFolder& temp) { std::filesystem::create_directory(temp / "prefs.sqlite-wal"); },
     [] {}, [](const TempFolder& temp) { std::filesystem::remove(temp / "prefs.sqlite-wal"); }},
    // A full disk: no file may grow by a byte.
    {"fullDisk", [](const TempFolder&) {},
     [] {
         std::signal(SIGXFSZ, SIG_IGN);
         const rlimit none{0, 0};
         if (::setrlimit(RLIMIT_FSIZE, &none) != 0) ::_exit(5);
     },
     [](const TempFolder&) {}},
};

void PrintTo(const Unwritable& u, std::ostream* out) {
    *out << u.name;
}

class prefs_UnwritableStore : public ::testing::TestWithParam<Unwritable> {};

TEST_P(prefs_UnwritableStore, ShowsTheSavedProgressAndSaysItCannotSave) {
    TempFolder temp;
    const auto file = temp / "prefs.sqlite";
    {
        PreferenceStore store(file);
        ASSERT_TRUE(store.setInt("Dollars", 1500));
        ASSERT_TRUE(store.setInt("LevelsCleared", 3));
        ASSERT_TRUE(store.setString("PlayerName", "Viper"));
    }
    const std::string before = TempFolder::readBytes(file);
    GetParam().prepare(temp);

    ChildProcess game([&](const ChildProcess::Report& report) {
        GetParam().inChild();
        PreferenceStore store(file);
        report(static_cast<std::uint64_t>(store.access()));
        report(static_cast<std::uint64_t>(store.getInt("Dollars", 0)));
        report(static_cast<std::uint64_t>(store.getInt("LevelsCleared", 0)));
        report(store.getString("PlayerName", "") == "Viper");
        report(store.accessProblem().empty());
        // This run's changes are in memory and say they were not saved.
        report(store.setInt("Dollars", 2000));
        report(static_cast<std::uint64_t>(store.getInt("Dollars", 0)));
    });
    EXPECT_EQ(game.next(), std::optional<std::uint64_t>(static_cast<std::uint64_t>(Access::ReadOnly)));
    EXPECT_EQ(game.next(), std::optional<std::uint64_t>(1500)) << "the player's cash is shown";
    EXPECT_EQ(game.next(), std::optional<std::uint64_t>(3)) << "and the missions cleared";
    EXPECT_EQ(game.next(), std::optional<std::uint64_t>(1));
    EXPECT_EQ(game.next(), std::optional<std::uint64_t>(0)) << "the reason is given";
    EXPECT_EQ(game.next(), std::optional<std::uint64_t>(0)) << "a write that is not on disk says so";
    EXPECT_EQ(game.next(), std::optional<std::uint64_t>(2000));
    EXPECT_EQ(game.next(), std::nullopt);
    game.kill();

    GetParam().restore(temp);
    EXPECT_TRUE(namesIn(temp.path(), ".corrupt-").empty()) << "an unwritable store is not a damaged one";
    EXPECT_TRUE(TempFolder::readBytes(file) == before) << "the file is left as it was";
    PreferenceStore store(file);
    EXPECT_EQ(store.access(), Access::Saved);
    EXPECT_EQ(store.getInt("Dollars", 0), 1500);
}

INSTANTIATE_TEST_SUITE_P(prefs, prefs_UnwritableStore, ::testing::ValuesIn(unwritables),
                         [](const auto& info) { return std::string(info.param.name); });

// The store's pages hold a long text whose overflow pages are easy to find by their filler.
constexpr char kFiller = 'Q';

TEST(prefs_StoreAccess, ADamagedPageCostsOnlyTheValuesOnIt) {
    TempFolder temp;
    const auto file = temp / "prefs.sqlite";
    {
        PreferenceStore store(file);
        ASSERT_TRUE(store.setInt("Dollars", 1500));
        ASSERT_TRUE(store.setInt("LevelsCleared", 4));
        ASSERT_TRUE(store.setFloat("Sensitivity", 0.75f));
        ASSERT_TRUE(store.setString("Notes", std::string(40000, kFiller)));
        ASSERT_TRUE(store.setString("PlayerName", "Viper"));
    }
    std::string bytes = TempFolder::readBytes(file);
    constexpr std::size_t page = 4096;
    std::vector<std::size_t> overflow;  // pages after the first that hold nothing but the filler
    for (std::size_t at = page; at + page <= bytes.size(); at += page)
        if (bytes.find_first_not_of(kFiller, at + 4) >= at + page) overflow.push_back(at);
    ASSERT_GE(overflow.size(), 3u);
    for (std::size_t i = 0; i < page; ++i) bytes[overflow[1] + i] = static_cast<char>(i * 31 + 7);
    TempFolder::writeBytes(file, bytes);

    {
        PreferenceStore store(file);
        ASSERT_EQ(store.access(), Access::Saved);
        ASSERT_FALSE(store.keptBadFile().empty()) << "the damaged file is kept aside";
        EXPECT_TRUE(TempFolder::readBytes(store.keptBadFile()) == bytes);
        EXPECT_EQ(store.getInt("Dollars", 0), 1500);
        EXPECT_EQ(store.getInt("LevelsCleared", 0), 4);
        EXPECT_EQ(store.getFloat("Sensitivity", 0.f), 0.75f);
        EXPECT_EQ(store.getString("PlayerName", ""), "Viper");
        EXPECT_FALSE(store.hasKey("Notes")) << "its value did not read";
    }
    PreferenceStore reopened(file);
    EXPECT_TRUE(reopened.keptBadFile().empty()) << "the salvaged store is sound";
    EXPECT_EQ(reopened.getInt("Dollars", 0), 1500) << "salvaged values are on disk";
}

// Frames of a journal: the 32-byte header, then 24-byte frame headers each followed by a page.
std::vector<std::size_t> commitFrames(const std::string& journal, std::size_t page) {
    std::vector<std::size_t> commits;
    for (std::size_t at = 32; at + 24 + page <= journal.size(); at += 24 + page) {
        const auto* p = reinterpret_cast<const unsigned char*>(journal.data() + at + 4);
        if ((p[0] | p[1] | p[2] | p[3]) != 0) commits.push_back(at);
    }
    return commits;
}

TEST(prefs_StoreAccess, ADamagedJournalIsCopiedAsideBeforeSqliteDropsItsCommits) {
    TempFolder temp;
    const auto file = temp / "prefs.sqlite";
    { PreferenceStore created(file); }
    // Killed after three acknowledged writes, the game leaves them in the journal only.
    ChildProcess game([&](const ChildProcess::Report& report) {
        PreferenceStore store(file);
        store.setInt("Dollars", 100);
        store.setInt("LevelsCleared", 2);
        store.setInt("Dollars", 1500);
        report(1);
        for (;;) ::pause();
    });
    ASSERT_EQ(game.next(), std::optional<std::uint64_t>(1));
    game.kill();
    std::string journal = TempFolder::readBytes(temp / "prefs.sqlite-wal");
    const std::vector<std::size_t> commits = commitFrames(journal, 4096);
    ASSERT_EQ(commits.size(), 3u);
    journal[commits[1] + 24 + 2000] ^= 0x20;  // one bit of the second write's page
    TempFolder::writeBytes(temp / "prefs.sqlite-wal", journal);

    PreferenceStore store(file);
    EXPECT_EQ(store.access(), Access::Saved);
    EXPECT_EQ(store.getInt("Dollars", 0), 100) << "the commits before the damage still read";
    const std::vector<std::string> copies = namesIn(temp.path(), "-wal.damaged-");
    ASSERT_EQ(copies.size(), 1u) << "a copy of the damaged journal is kept beside the store";
    EXPECT_EQ(temp / copies[0], store.keptDamagedJournal());
    EXPECT_TRUE(TempFolder::readBytes(temp / copies[0]) == journal) << "holding the damaged bytes";
}

}  // namespace
}  // namespace prefs
