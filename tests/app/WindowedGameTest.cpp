// The windowed game as a player runs it, a process on an X server of its own: links open through
// the desktop's opener, a script's `quit` ends it, and the X server dying ends it with a message.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "XvfbDisplay.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using namespace std::chrono_literals;

// Each test gets a display and a scratch folder. start() launches the game, waitForText() and
// waitForExit() poll it, and TearDown() kills whatever still runs.
class WindowedGameTest : public ::testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() / ("sniper-windowed-" + std::to_string(::getpid()));
    XvfbDisplay x{XvfbDisplay::Private};
    // Zero means there is no child to reap. waitForExit() resets it after reaping, so TearDown()
    // cannot signal a process id that the system has given to another process.
    pid_t game = 0;

    void SetUp() override {
        // A skip here keeps the test body from running, but TearDown() still runs.
        if (!x.ok()) GTEST_SKIP() << x.why();
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        if (game > 0) {
            ::kill(game, SIGKILL);
            // Reaps the killed child, so it is gone before its folder is removed.
            waitpid(game, nullptr, 0);
        }
        fs::remove_all(dir);
    }

    // The game on this test's display with `arguments`, its output to log(); environment
    // entries in `extra` ("NAME=value") are added to this process's own.
    void start(const std::vector<std::string>& arguments, const std::vector<std::string>& extra = {}) {
        std::vector<std::string> args{SNIPER_EXECUTABLE,
                                      "--no-sound",
                                      "--no-ads",
                                      "--data-dir",
                                      (dir / "data").string(),
                                      "--content-dir",
                                      std::string(SNIPER_SOURCE_DIR) + "/content"};
        args.insert(args.end(), arguments.begin(), arguments.end());
        // The inherited DISPLAY is left out below; with two entries, the game might open on the
        // desktop of whoever runs the tests.
        std::vector<std::string> env{"DISPLAY=" + x.name()};
        for (char** e = environ; *e; ++e)
            if (std::string_view(*e).substr(0, 8) != "DISPLAY=") env.emplace_back(*e);
        env.insert(env.end(), extra.begin(), extra.end());
        // These hold pointers into args and env, which must not grow from here on. posix_spawn
        // needs a null at the end of both arrays.
        std::vector<char*> argv, envp;
        for (std::string& a : args) argv.push_back(a.data());
        for (std::string& e : env) envp.push_back(e.data());
        argv.push_back(nullptr);
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Truncates the log, so a second start in one test reads only its own output. Standard
        // error then joins the same descriptor, which must be opened first.
        posix_spawn_file_actions_addopen(&actions, 1, log().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        ASSERT_EQ(posix_spawn(&game, argv[0], &actions, nullptr, argv.data(), envp.data()), 0);
        posix_spawn_file_actions_destroy(&actions);
    }
    // The exit status, or nothing when the game still runs after `limit`.
    std::optional<int> waitForExit(std::chrono::seconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            int status = 0;
            // WNOHANG returns 0 while the game runs, so the loop can keep its time limit.
            if (waitpid(game, &status, WNOHANG) == game) {
                game = 0;
                // A death by signal becomes 128 plus its number, as in a shell: a segmentation
                // fault (11) gives 139, distinct from the game's own 0 or 1.
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(50ms);
        }
        // game keeps its id here, so TearDown() still kills the process.
        return std::nullopt;
    }
    fs::path log() const { return dir / "game.log"; }
    // A file that does not exist yet reads as empty text, so polling can begin before it is
    // created.
    static std::string read(const fs::path& file) {
        std::stringstream text;
        text << std::ifstream(file).rdbuf();
        return text.str();
    }
    bool waitForText(const fs::path& file, std::string_view text, std::chrono::seconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            // Reads the whole file each time, so text that arrived in two writes is still found.
            if (read(file).find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(50ms);
        }
        return false;
    }
};

TEST_F(WindowedGameTest, TheGameEndsWithAMessageWhenItsXServerDies) {
    start({});
    // The display may only be stopped once the game has its window; earlier, this would test a
    // failed start instead.
    ASSERT_TRUE(waitForText(log(), "window ", 30s)) << read(log());
    std::this_thread::sleep_for(500ms);  // the frame loop is running
    x.stop();
    const std::optional<int> status = waitForExit(15s);
    ASSERT_TRUE(status) << "the game still runs with its X server gone\n" << read(log());
    // Status 1 shows the game ended by itself; a signal would give more than 128.
    EXPECT_EQ(*status, 1);
    EXPECT_THAT(read(log()), HasSubstr("the display " + x.name() + " went away"));
}

TEST_F(WindowedGameTest, LinksOpenThroughTheDesktopOpenerInTheWindowAndAreOnlyRecordedHeadless) {
    const fs::path script = dir / "links.script";
    std::ofstream(script) << "pref delete-all\nload MainMenu\nwait 2.1\npress PolicyAcceptButton\nwait 1.5\n"
                             "type NameField Demo\npress TakeCashButton\nwait 0.6\n"
                             "press PrivacyButton\nwait 0.2\npress RateButton\nwait 0.2\npress MoreGamesButton\n"
                             "opened\nquit\n";
    const fs::path opened = dir / "opened.txt";
    // A probe program stands in for the desktop's opener and writes its arguments to a file, so no
    // browser starts.
    const std::vector<std::string> opener{std::string("SNIPER_URL_OPENER=") + OS_ARGV_PROBE,
                                          "OS_PROBE_OUT=" + opened.string()};
    // A set, because the openers run independently and may finish in any order. The leading 1
    // shows that the address arrived as a single argument.
    const std::set<std::string> expected{"1\nhttps://ourstudio.example/sniper/privacy\n",
                                         "1\nhttps://play.google.com/store/apps/details?id=com.ourstudio.sniper\n",
                                         "1\nhttps://play.google.com/store/apps/developer?id=Our+Studio\n"};

    start({"--exec", script.string()}, opener);
    const std::optional<int> status = waitForExit(30s);
    ASSERT_TRUE(status) << "the script's quit did not end the windowed game\n" << read(log());
    EXPECT_EQ(*status, 0) << read(log());
    // The opener runs on its own; each run appends one block: its argument count, then the address.
    const auto end = std::chrono::steady_clock::now() + 10s;
    std::set<std::string> blocks;
    // Openers may outlast the game, so the file is polled for up to 10 seconds and the blocks are
    // rebuilt from the start each time.
    while (blocks.size() < expected.size() && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(50ms);
        std::istringstream lines(read(opened));
        blocks.clear();
        for (std::string count, address; std::getline(lines, count) && std::getline(lines, address);)
            blocks.insert(count + "\n" + address + "\n");
    }
    EXPECT_EQ(blocks, expected);

    // Headless nothing is launched; the console still lists what was asked for.
    fs::remove(opened);
    // The first game has been reaped, so the fixture can start another, with the same script and
    // opener.
    start({"--headless", "--exec", script.string()}, opener);
    ASSERT_EQ(waitForExit(30s), 0) << read(log());
    // substr(2) drops the "1" and its newline, leaving the address and the newline that must
    // follow it in the log.
    for (const std::string& block : expected) EXPECT_THAT(read(log()), HasSubstr(block.substr(2))) << block;
    EXPECT_FALSE(fs::exists(opened));
}

}  // namespace
