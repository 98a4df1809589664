// The game run on a damaged copy of its content: it says what is broken, never hangs on a loading
// screen and keeps the saved progress.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Each test gets a private copy of the real content to damage, then runs the actual executable on
// it as a child process, so it checks what a player's run would give: an exit status and the
// printed text.
class BrokenContentTest : public ::testing::Test {
public:
    // The process id keeps test processes that run at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("sniper-broken-content-" + std::to_string(::getpid()));
    fs::path content = dir / "content";

    // Clears the folder first because the tests of one process share its path, and because a test
    // may call this again to start from undamaged content.
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::copy(fs::path(SNIPER_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(dir); }

    void damage(const char* file) { std::ofstream(content / file, std::ios::trunc) << "{\"name\": [1, 2"; }
    // Renames an element of a copied layout, as a designer editing it might.
    void rename(const char* file, const std::string& from) {
        const fs::path path = content / file;
        std::stringstream text;
        text << std::ifstream(path).rdbuf();
        std::string json = text.str();
        // The quotes make the search match the whole name and not the start of a longer one. Only
        // the first match is changed: renaming "fireRate" gives an error at /weapons/0.
        const std::string quoted = "\"" + from + "\"";
        const std::size_t at = json.find(quoted);
        ASSERT_NE(at, std::string::npos) << from;
        json.replace(at, quoted.size(), "\"" + from + "Renamed\"");
        std::ofstream(path, std::ios::trunc) << json;
    }

    // Runs the game headless on the damaged copy; returns its exit status, its output in `output`.
    int run(const std::string& arguments, std::string& output) {
        const fs::path log = dir / "out.txt";
        const std::string command =
            std::string(SNIPER_EXECUTABLE) + " --headless --no-ads --log-level warn --content-dir " + content.string() +
            " --data-dir " + (dir / "data").string() + " " + arguments + " > " + log.string() + " 2>&1";
        // Waits for the game to exit, so the log is complete when it is read. On Linux the result
        // is a wait status (exit code 1 comes back as 256), so callers only compare it with 0.
        const int status = std::system(command.c_str());
        std::stringstream text;
        text << std::ifstream(log).rdbuf();
        output = text.str();
        return status;
    }
};

// The frames from the start through the start-up screen and the splash to the menu, with room.
constexpr const char* kToTheMenu = "--frames 600";

// The menu reads the mission folder's index (how many missions there are), not the missions.
TEST_F(BrokenContentTest, AGameThatCannotBuildItsMenuSaysWhichFileAndFails) {
    // The text is valid JSON, so the file can be refused only for its name, which has no number
    // after "mission".
    std::ofstream(content / "missions/mission_bonus.json") << "{}";
    std::string output;
    EXPECT_NE(run(kToTheMenu, output), 0);
    EXPECT_THAT(output, HasSubstr("mission_bonus.json: is not named mission<number>.json"));
    EXPECT_THAT(output, HasSubstr("the game could not start"));
}

TEST_F(BrokenContentTest, AMenuLayoutWithoutAPanelTheMenuNeedsNamesItAndFails) {
    rename("ui/mainmenu.json", "WeaponPopup");
    std::string output;
    EXPECT_NE(run(kToTheMenu, output), 0);
    EXPECT_THAT(output, HasSubstr("mainmenu.json: no element 'WeaponPopup' (needed by WeaponPopupController"));
    EXPECT_THAT(output, HasSubstr("the game could not start"));
}

TEST_F(BrokenContentTest, ABrokenStartScreenOrDataAddressSaysWhichFileAndFails) {
    struct Case {
        std::function<void(BrokenContentTest&)> breakIt;
        const char* expected;
    };
    const Case cases[] = {
        {[](BrokenContentTest& t) { t.damage("ui/startup.json"); }, "startup.json"},
        {[](BrokenContentTest& t) {
             std::stringstream text;
             text << std::ifstream(t.content / "settings.json").rdbuf();
             std::string json = text.str();
             const std::string from = "https://ourstudio.example/sniper/data/PlayerLevels.xml";
             // If the address is not in the settings, find gives npos and replace throws
             // std::out_of_range, which fails the test instead of running the game on unchanged
             // settings.
             json.replace(json.find(from), from.size(), "http://ourstudio.example/PlayerLevels.xml");
             std::ofstream(t.content / "settings.json", std::ios::trunc) << json;
         },
         "settings.json: /startUp/url/0: 'http://ourstudio.example/PlayerLevels.xml': plain http only to this machine"},
    };
    for (const Case& c : cases) {
        // Starts each case from a fresh copy and an empty data folder. Without it the settings
        // case would still hold the damaged startup.json of the case before.
        SetUp();
        c.breakIt(*this);
        std::string output;
        EXPECT_NE(run("--frames 5", output), 0);
        EXPECT_THAT(output, HasSubstr(c.expected));
        EXPECT_THAT(output, HasSubstr("the game could not start"));
    }
}

struct BrokenMission {
    const char* name;
    std::function<void(BrokenContentTest&)> breakIt;
    const char* expected;  // in the output
};

class BrokenMissionTest : public BrokenContentTest, public ::testing::WithParamInterface<BrokenMission> {};

TEST_P(BrokenMissionTest, AMissionThatCannotBeBuiltSendsThePlayerBackToTheMenuWithProgressKept) {
    GetParam().breakIt(*this);
    const fs::path script = dir / "start.script";
    // Types a name, walks to the start of a mission and checks that the loading panel shows. Five
    // seconds later the main panel must be back, and the name typed before the failure must still
    // be stored.
    std::ofstream(script) << "load MainMenu\nwait 2.1\npress PolicyAcceptButton\nwait 1.5\ntype NameField Demo\n"
                             "press TakeCashButton\nwait 0.6\npress PlayButton\npress LevelNextButton\n"
                             "press CarouselDoneButton\npress StartButton\nexpect dump /menu/panel \"loading\"\n"
                             "wait 5\nexpect scene MainMenu\nexpect dump /menu/panel \"main\"\n"
                             "expect pref string PlayerName Demo\n";
    std::string output;
    // Unlike a broken menu, a broken mission must not end the game: status 0 means it kept running
    // and no expect line of the script failed.
    EXPECT_EQ(run("--exec " + script.string(), output), 0) << output;
    EXPECT_THAT(output, HasSubstr(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Content, BrokenMissionTest,
    ::testing::Values(
        BrokenMission{"Unreadable", [](BrokenContentTest& t) { t.damage("ui/gameplay.json"); },
                      "gameplay.json: line 1"},
        BrokenMission{"TaskPanelRenamed", [](BrokenContentTest& t) { t.rename("ui/gameplay.json", "TaskPanel"); },
                      "gameplay.json: no element 'TaskPanel' (needed by LevelTaskUIHandler)"},
        // Only the mission being opened is read: the broken one is found as it opens.
        BrokenMission{"MissionUnreadable", [](BrokenContentTest& t) { t.damage("missions/mission01.json"); },
                      "mission01.json: line 1"},
        BrokenMission{"WeaponsUnreadable", [](BrokenContentTest& t) { t.damage("weapons.json"); },
                      "weapons.json: line 1"},
        BrokenMission{"WeaponFieldMisspelt", [](BrokenContentTest& t) { t.rename("weapons.json", "fireRate"); },
                      "weapons.json: /weapons/0/fireRateRenamed: unknown field"},
        BrokenMission{"HudSettingOutOfRange",
                      [](BrokenContentTest& t) {
                          // Well-formed JSON with a known field, so this case reaches the range
                          // check: 2 is above the limit of 1.
                          std::ofstream(t.content / "ui/hud.json", std::ios::trunc) << "{\"scopeFade\": 2}";
                      },
                      "hud.json: /scopeFade: must be at most 1"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
