/*
 * Tests a file store that confines names to its own folder and replaces files atomically. The
 * simpler tests write, read and remove through the store, then list the real directory to catch
 * leftovers or files created elsewhere. The last one forks a writer that overwrites one file in a
 * loop, kills it at varying moments and checks that the file holds one complete version. The child
 * reports each finished write through a pipe, which tells the parent which versions are possible.
 */
#include "platform/files/FileStore.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/files/ChildProcess.h"
#include "platform/files/TempFolder.h"

namespace files {
namespace {

class files_FileStore : public ::testing::Test {
protected:
    // The store's folder sits one level down, so a name that escapes it would land in temp.
    TempFolder temp;
    // Must be declared after temp, since members are initialised in order and this path is built
    // from it.
    FileStore store{temp / "data"};

    std::vector<std::string> entries(const std::filesystem::path& dir) const {
        std::vector<std::string> names;
        // Directory order is unspecified, so a test that expects several names has to sort them
        // first.
        for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename());
        return names;
    }
};

TEST_F(files_FileStore, WritesReadsOverwritesAndRemoves) {
    // The length is given because the text contains a zero byte, at which a plain C string would
    // end: 9 + 9 + 6 + 1 = 25 bytes.
    const std::string first("line one\nline two\0binary\xff", 25);
    EXPECT_FALSE(store.exists("saves/slot1.sav"));
    EXPECT_FALSE(store.readText("saves/slot1.sav"));

    ASSERT_TRUE(store.writeAtomic("saves/slot1.sav", first));
    EXPECT_TRUE(store.exists("saves/slot1.sav"));
    EXPECT_EQ(store.readText("saves/slot1.sav"), first);

    // Shorter than before, so any tail left from the old content would show.
    ASSERT_TRUE(store.writeAtomic("saves/slot1.sav", "short"));
    EXPECT_EQ(store.readText("saves/slot1.sav"), "short");
    EXPECT_EQ(entries(temp / "data" / "saves"), std::vector<std::string>{"slot1.sav"}) << "no temporary file is left";

    ASSERT_TRUE(store.writeAtomic("empty.txt", ""));
    // An empty file reads as an empty string, whereas a missing one gives no value.
    EXPECT_EQ(store.readText("empty.txt"), "");

    EXPECT_TRUE(store.remove("saves/slot1.sav"));
    EXPECT_FALSE(store.exists("saves/slot1.sav"));
    EXPECT_TRUE(store.remove("saves/slot1.sav")) << "removing what is not there is not a failure";
}

TEST_F(files_FileStore, RefusesNamesOutsideItsFolder) {
    const auto outside = temp / "outside.txt";
    TempFolder::writeBytes(outside, "keep me");
    // Covers the empty name, names for the folder itself, climbing out with "..", and absolute
    // paths. "saves/.." climbs only back to the folder itself, which is no file name either.
    const std::string refused[] = {
        "", ".", "./", "..", "../outside.txt", "saves/../../outside.txt", "saves/..", outside.string(), "/etc/passwd",
    };
    for (const std::string& name : refused) {
        SCOPED_TRACE("name '" + name + "'");
        EXPECT_FALSE(store.resolve(name));
        EXPECT_FALSE(store.exists(name));
        EXPECT_FALSE(store.readText(name));
        EXPECT_FALSE(store.writeAtomic(name, "overwritten"));
        EXPECT_FALSE(store.remove(name));
    }
    EXPECT_EQ(TempFolder::readBytes(outside), "keep me");
    // Not even the store's own data folder may appear as a side effect of a refused write.
    EXPECT_EQ(entries(temp.path()), std::vector<std::string>{"outside.txt"}) << "nothing was created anywhere";

    EXPECT_EQ(store.resolve("saves/./slot.sav"), temp / "data" / "saves" / "slot.sav");
}

TEST_F(files_FileStore, FailedWriteLeavesNoTemporaryFile) {
    // A folder already holds the target's name, so the new file cannot be moved into place.
    std::filesystem::create_directories(temp / "data" / "slot.sav");
    EXPECT_FALSE(store.writeAtomic("slot.sav", "cannot replace a folder"));
    EXPECT_EQ(entries(temp / "data"), std::vector<std::string>{"slot.sav"});
}

// A writer killed mid-write leaves its temporary file; the next write of that name clears those
// of writers that are gone, and only those (a live writer's, another name's).
TEST_F(files_FileStore, TemporaryFilesOfKilledWritersGoWithTheNextWrite) {
    // Yields a process id that no longer runs. It must be reaped as well, because an exited child
    // keeps its id until then.
    const pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    ASSERT_GT(gone, 0);
    ::waitpid(gone, nullptr, 0);
    std::filesystem::create_directories(temp / "data");
    const std::string dead = ".slot.sav.tmp-" + std::to_string(gone) + "-0";
    // The parent process is certainly alive and is not this one, so its file has to be left alone.
    const std::string live = ".slot.sav.tmp-" + std::to_string(::getppid()) + "-3";
    const std::string other = ".notes.txt.tmp-" + std::to_string(gone) + "-1";
    for (const std::string& name : {dead, live, other}) TempFolder::writeBytes(temp / "data" / name, "half a wr");
    ASSERT_TRUE(store.writeAtomic("slot.sav", "whole"));
    auto left = entries(temp / "data");
    std::sort(left.begin(), left.end());
    std::vector<std::string> expected{".notes.txt.tmp-" + std::to_string(gone) + "-1", live, "slot.sav"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(left, expected);
}

// Content that tells which write it came from anywhere in the file, so a torn write cannot pass.
std::string contentOf(std::uint64_t write) {
    // The header gives the exact number and the letter changes with each write: 1000 % 26 is 12,
    // so write 1000 is filled with 'm' and 1001 with 'n'.
    std::string text = "write " + std::to_string(write) + "\n";
    text.append(256 * 1024, static_cast<char>('a' + write % 26));
    return text;
}

TEST_F(files_FileStore, KilledWriterLeavesOldOrNewContent) {
    ASSERT_TRUE(store.writeAtomic("slot.sav", contentOf(0)));
    std::string current = contentOf(0);
    // The fixed seed repeats the same counts and pauses on each run; where exactly a kill lands
    // still depends on timing.
    std::mt19937 random(7);
    for (std::uint64_t round = 1; round <= 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Keeps the numbers of different rounds apart: round 1 starts at 1000, round 2 at 2000.
        const std::uint64_t first = round * 1000;
        ChildProcess child([&](const ChildProcess::Report& report) {
            for (std::uint64_t write = first;; ++write) {
                // Leaving with a code of its own makes diedOfKill() false, so a failed write is
                // not mistaken for the kill.
                if (!store.writeAtomic("slot.sav", contentOf(write))) ::_exit(2);
                report(write);
            }
        });
        std::optional<std::uint64_t> last;
        // With zero reports awaited, the kill may come before the first write of the round has
        // finished.
        for (int acks = std::uniform_int_distribution(0, 12)(random); acks > 0; --acks) last = child.next();
        // A varying pause spreads the kills over the whole next write, not only its start.
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution(0, 2000)(random)));
        // Reports already in the pipe outlive the child. They are drained next, or the last
        // finished write would be taken for an older one.
        child.kill();
        while (auto ack = child.next()) last = ack;
        ASSERT_TRUE(child.diedOfKill()) << "writer stopped by itself, status " << child.status();

        // The write in flight at the kill may have landed or not; nothing else is allowed.
        std::string done = last ? contentOf(*last) : current;
        // If 3004 was the last report, the file may hold 3004 or 3005, the latter also when that
        // write finished but its report was not sent. With no report in round 3 it holds the
        // previous content or 3000.
        std::string inFlight = contentOf(last ? *last + 1 : first);
        auto found = store.readText("slot.sav");
        ASSERT_TRUE(found);
        ASSERT_TRUE(*found == done || *found == inFlight)
            << "file holds " << found->size() << " bytes starting '" << found->substr(0, 20) << "'";
        // Either outcome is allowed, so what was really found becomes the old content for the next
        // round.
        current = *found;
    }
}

}  // namespace
}  // namespace files
