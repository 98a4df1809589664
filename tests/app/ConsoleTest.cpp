/*
 * Runs console scripts against a small engine and checks the status, the printed errors and the
 * state they leave behind. Most tests go through one fixture, which registers two scenes, installs
 * the core commands and lets the headless runner advance time in fixed steps, so waits and frame
 * counts are exact. Scripts check themselves with expect lines, and a refused line gives status 1
 * and a message with the script's name and line number. Preferences and the time scale outlive a
 * single test, so the fixture resets both. The last two tests start the real executable and read
 * its exit status and output.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Console.h"
#include "app/CoreCommands.h"
#include "app/HeadlessRunner.h"
#include "app/MissionCommands.h"
#include "app/SceneDump.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/files/DataFolder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace {

using ::testing::HasSubstr;

// Shows a fixed text, standing in for the UI's text components.
class Label : public core::Component {
public:
    std::string text;
};

// Counts down in its own sequence, so time advanced by the console is visible in the scene.
class Countdown : public core::Behaviour {
public:
    // Must be set before the first frame, as the sequence writes to it without a check; the
    // Briefing scene sets it right after adding the component.
    Label* label = nullptr;
    void start() override { startSequence(run()); }
    // Shows 3, 2 and 1 for a second each, so "GO" appears three seconds after the start. Only then
    // is the child "Done" switched on, which gives scripts both a text and an active flag to
    // check.
    core::Sequence run() {
        for (int left = 3; left > 0; --left) {
            label->text = std::to_string(left);
            co_await core::seconds(1.f);
        }
        label->text = "GO";
        gameObject().transform().find("Done")->gameObject().setActive(true);
    }
};

class ConsoleTest : public ::testing::Test {
protected:
    std::ostringstream out;
    core::Engine engine;
    // A fixed step of a sixtieth of a second makes the number of frames in a wait predictable:
    // 0.05 seconds is three frames.
    app::HeadlessRunner runner{engine, 1.f / 60.f};
    app::Console console{out};

    // The game's store opens once per process, so the suite shares one data folder.
    static std::filesystem::path suiteDataDir() {
        return std::filesystem::temp_directory_path() / ("sniper-console-" + std::to_string(::getpid()));
    }
    // Runs before the first fixture is built, so the data folder is set before a preference
    // command can use it.
    static void SetUpTestSuite() { files::DataFolder::setPath(suiteDataDir()); }
    static void TearDownTestSuite() { std::filesystem::remove_all(suiteDataDir()); }

    void SetUp() override {
        // Text readers are registered for the whole process, not for one console, so a flag keeps
        // later tests from adding the same reader again.
        static bool readerAdded = false;
        if (!readerAdded) {
            app::CoreCommands::addTextReader([](core::GameObject& o) -> std::optional<std::string> {
                if (auto* label = o.getComponent<Label>()) return label->text;
                // No value means that this reader does not know the object, which differs from a
                // label with an empty text.
                return std::nullopt;
            });
            readerAdded = true;
        }
        // Scenes can also be loaded by number in the order they are added, so this one has to stay
        // first for "load 0" to open it.
        engine.sceneRegistry().add("Start", [](core::Scene&) {});
        engine.sceneRegistry().add("Briefing", [](core::Scene& s) {
            core::GameObject* panel = s.createObject("Panel");
            auto* label = panel->addComponent<Label>();
            // Created inactive and as a child of the panel, because Countdown looks it up among
            // its own children and switches it on at the end.
            s.createObject("Done", &panel->transform())->setActive(false);
            panel->addComponent<Countdown>()->label = label;
        });
        app::CoreCommands::install(console, engine, runner);
        // The tests share one preference store, so values left by an earlier test are removed
        // here.
        console.execute("pref delete-all");
        // The time scale is static and some tests change it, so a new engine alone would not bring
        // it back to 1.
        core::Time::setTimeScale(1.f);
    }

    // A script that must stop with an error, and what the error says.
    struct Failing {
        const char* script;
        const char* message;
    };
    // Runs each script on the same console and engine, so a scene loaded by one case is still
    // there for the next. The output is emptied before each, or an earlier message could satisfy a
    // later check.
    void expectEachFails(std::initializer_list<Failing> cases) {
        for (const Failing& c : cases) {
            out.str("");
            EXPECT_EQ(console.runLines("script", c.script), 1) << c.script;
            EXPECT_THAT(out.str(), HasSubstr(c.message)) << c.script;
        }
    }
};

TEST_F(ConsoleTest, AScriptDrivesScenesTimeAndChecksTheState) {
    // One frame has to run before the text is "3", since the countdown begins in start. Waiting
    // 3.1 seconds passes the three one-second steps with a little to spare, so "GO" and the active
    // child are both in place.
    const int status = console.runLines("script", R"(# a comment
load Briefing
expect scene Briefing
frames 1
expect text Panel "3"
expect active Done false
wait 3.1
expect text Panel GO
expect active Done true
expect dump /scene "Briefing"
expect dump /objects/Done/active true
load 0
expect scene Start
)");
    EXPECT_EQ(status, 0) << out.str();
}

TEST_F(ConsoleTest, PreferencesAreWrittenAndReadWithTheirKind) {
    // The quotes keep "Agent Smith" one argument. A missing key gives the default named in the
    // command, here 7, and after delete-all the stored 300 reads as 0.
    const int status = console.runLines("script", R"(pref set int Dollars 300
pref set float Sensitivity 0.25
pref set string PlayerName "Agent Smith"
expect pref int Dollars 300
expect pref float Sensitivity 0.25
expect pref string PlayerName "Agent Smith"
pref get int Missing 7
pref has Dollars
pref delete-all
expect pref int Dollars 0
)");
    EXPECT_EQ(status, 0) << out.str();
    EXPECT_THAT(out.str(), HasSubstr("Missing = 7"));
    EXPECT_THAT(out.str(), HasSubstr("Dollars exists"));
}

TEST_F(ConsoleTest, TheFirstFailingLineIsNamedAndStopsTheScript) {
    expectEachFails({
        {"load Start\nfly away\nload Briefing", "script:2: error: unknown command 'fly'"},
        {"load Start\n\nexpect scene Briefing", "script:3: error: expected scene to be 'Briefing', got 'Start'"},
        {"load Nowhere", "script:1: error: no scene 'Nowhere'"},
        {"frames many", "script:1: error: 'many' is not a whole number"},
        {"load Briefing\nexpect active Ghost true", "script:2: error: no object named 'Ghost'"},
        {"echo \"unterminated", "script:1: error: unterminated quote"},
        {"expect dump /nothing/here 1", "script:1: error: the dump has no /nothing/here"},
    });
}

TEST_F(ConsoleTest, DumpListsObjectsByNameWithDuplicatesNumbered) {
    engine.sceneRegistry().add("Twins", [](core::Scene& s) {
        s.createObject("Twin");
        s.createObject("Twin")->setActive(false);
    });
    engine.loadScene("Twins");
    // A half is exact in both float and double, so the dump can be compared with 0.5 without a
    // tolerance.
    core::Time::setTimeScale(0.5f);
    const nlohmann::json dump = app::SceneDump::capture(engine);
    EXPECT_EQ(dump["scene"], "Twins");
    EXPECT_EQ(dump["timeScale"], 0.5);
    EXPECT_EQ(dump["objects"]["Twin"]["active"], true);
    // The first object keeps its plain name and the second gets "#2". The differing active flags
    // prove that each entry describes its own object.
    EXPECT_EQ(dump["objects"]["Twin#2"]["active"], false);
}

TEST_F(ConsoleTest, ExpectComparesDumpValues) {
    core::Time::setTimeScale(0.5f);
    console.execute("load Briefing");
    // The value sits exactly on the limit for <= and >=, which must accept it. Leaving out the
    // operator means equality, and text can be compared with == and !=.
    const int status = console.runLines("script", R"(expect dump /timeScale < 1
expect dump /timeScale <= 0.5
expect dump /timeScale > 0
expect dump /timeScale >= 0.5
expect dump /timeScale != 1
expect dump /timeScale == 0.5
expect dump /timeScale 0.5
expect dump /scene != Start
expect dump /scene == "Briefing"
)");
    EXPECT_EQ(status, 0) << out.str();

    // The strict operators must refuse the equal value 0.5. Ordering needs a number on both sides,
    // so a text in the dump and a word in the script are each refused with their own message.
    expectEachFails({
        {"expect dump /timeScale > 0.5", "expected /timeScale > 0.5, got 0.5"},
        {"expect dump /timeScale < 0.5", "expected /timeScale < 0.5, got 0.5"},
        {"expect dump /timeScale >= 0.6", "expected /timeScale >= 0.6, got 0.5"},
        {"expect dump /timeScale <= 0.4", "expected /timeScale <= 0.4, got 0.5"},
        {"expect dump /timeScale != 0.5", "expected /timeScale != 0.5, got 0.5"},
        {"expect dump /timeScale 1", "expected /timeScale to be 1, got 0.5"},
        {"expect dump /scene > 3", "expected /scene > 3, got \"Briefing\""},
        {"expect dump /timeScale < fast", "< compares numbers, and 'fast' is none"},
        {"expect dump /timeScale ~ 1", "'~' is not a comparison"},
    });
}

TEST_F(ConsoleTest, DumpShowsWidgetStateAndWhatIsPlaying) {
    // Makes the clip name known before the scene below gives it to an audio source.
    audio::AudioClips::add("Tune", 30.f);
    engine.sceneRegistry().add("Widgets", [](core::Scene& s) {
        core::GameObject* canvas = ui::RectTransform::createObject(s, "Canvas");
        canvas->addComponent<ui::Canvas>();
        core::GameObject* buy = ui::RectTransform::createObject(s, "Buy", &canvas->transform());
        buy->addComponent<ui::Image>();
        buy->addComponent<ui::Button>()->setInteractable(false);
        ui::RectTransform::createObject(s, "Sound", &canvas->transform())->addComponent<ui::Toggle>()->setIsOn(true);
        auto* fill = ui::RectTransform::createObject(s, "AmmoFill", &canvas->transform())->addComponent<ui::Image>();
        // The dump lists a fill amount only for images of this type; the plain "Backdrop" image is
        // there to show that it is left out elsewhere.
        fill->type = ui::Image::Type::Filled;
        fill->setFillAmount(0.25f);
        ui::RectTransform::createObject(s, "Backdrop", &canvas->transform())->addComponent<ui::Image>();
        auto* slider =
            ui::RectTransform::createObject(s, "Sensitivity", &canvas->transform())->addComponent<ui::Slider>();
        slider->setValue(0.75f);
        // Nothing here tells the source to play, yet the script expects it among the playing
        // voices after one frame.
        auto* music = s.createObject("Music")->addComponent<audio::AudioSource>();
        music->setClip("Tune");
        music->loop = true;
        music->volume = 0.5f;
    });
    const int status = console.runLines("script", R"(load Widgets
frames 1
expect dump /objects/Buy/interactable false
expect dump /objects/Sound/interactable true
expect dump /objects/Sound/isOn true
expect dump /objects/AmmoFill/fillAmount 0.25
expect dump /objects/Sensitivity/value 0.75
expect dump /audio/volume 1
expect dump /audio/playing/0/clip Tune
expect dump /audio/playing/0/volume 0.5
expect dump /audio/playing/0/loop true
)");
    EXPECT_EQ(status, 0) << out.str();
    EXPECT_FALSE(app::SceneDump::capture(engine)["objects"]["Backdrop"].contains("fillAmount")) << "not a filled image";

    // The sound setting is heard on every voice.
    engine.system<audio::AudioSystem>().setListenerVolume(0.f);
    // A voice's dumped volume includes the listener's: 0.5 times 1 gave 0.5 above, and 0.5 times 0
    // gives 0 here, while the voice stays in the list.
    EXPECT_EQ(console.runLines("script", "expect dump /audio/volume 0\nexpect dump /audio/playing/0/volume 0"), 0)
        << out.str();
    // Leaving the scene must silence its sources, so the list of playing voices ends up as an
    // empty array.
    console.execute("load Start");
    EXPECT_EQ(console.runLines("script", "expect dump /audio/playing []"), 0) << out.str();
}

TEST_F(ConsoleTest, NumbersOutOfRangeEmptyNamesAndLeftOverWordsAreRefused) {
    // Without these commands, lines such as "fire -5" would fail as unknown commands and never
    // reach the number checks.
    app::MissionCommands::install(console, engine, runner);
    console.execute("load Briefing");
    const long framesBefore = runner.framesRun();
    // Arguments are checked before they are used: no object is called "Someone", yet "shoot
    // Someone 1e9" is refused for its number. The cases cover values just past an int
    // (2147483648), past a float (1e39), not finite, empty, and words left over at the end of a
    // line.
    expectEachFails({
        {"wait 1e8", "'1e8' is out of range (0 to 86400)"},
        {"wait inf", "'inf' is not a finite number"},
        {"wait nan", "'nan' is not a finite number"},
        {"wait -1", "'-1' is out of range"},
        {"wait 1e39", "'1e39' is out of range"},
        {"frames -1", "'-1' is out of range"},
        {"frames 2147483648", "'2147483648' is out of range"},
        {"timescale nan", "'nan' is not a finite number"},
        {"timescale -inf", "'-inf' is not a finite number"},
        {"timescale -0.5", "'-0.5' is out of range (0 to 100)"},
        {"seed -3", "'-3' is out of range"},
        {"load -1", "'-1' is out of range"},
        {"pref set float k inf", "'inf' is not a finite number"},
        {"pref set int k 99999999999", "'99999999999' is out of range"},
        {"pref set int \"\" 5", "argument 3 is empty"},
        {"pref get int \"\"", "argument 3 is empty"},
        {"fire -5", "'-5' is out of range (1 to 1000)"},
        {"fire 2147483647", "'2147483647' is out of range (1 to 1000)"},
        {"fire 0x10", "'0x10' is not a whole number"},
        {"mission 0", "'0' is out of range"},
        {"touch down 1 nan 300", "'nan' is not a finite number"},
        {"touch down -1 10 10", "'-1' is out of range"},
        {"damage inf", "'inf' is not a finite number"},
        {"kill Body 2147483647 false", "'2147483647' is out of range"},
        {"waitclear Someone head nan", "'nan' is not a finite number"},
        {"shoot Someone 1e9", "'1e9' is out of range"},
        {"wait 1 2", "unexpected argument '2' (usage: wait SECONDS)"},
        {"expect scene Briefing extra", "unexpected argument 'extra'"},
        {"pref has Dollars extra", "unexpected argument 'extra'"},
        {"echo fine\nframes 1 more", "script:2: error: unexpected argument 'more'"},
    });
    // Even a line that begins well, such as "frames 1 more", must be refused as a whole before its
    // first frame.
    EXPECT_EQ(runner.framesRun(), framesBefore) << "a refused line runs no frame";
    EXPECT_EQ(core::Time::timeScale(), 1.f) << "a refused time scale leaves the clock alone";

    // In range, the same commands work, and text words stay whole.
    EXPECT_EQ(console.runLines("script", "wait 0.05\ntimescale 0\ntimescale 1\nframes 0\necho two words"), 0)
        << out.str();
    // Only the wait moves the count: 0.05 seconds at 60 frames a second is three frames, and
    // "frames 0" is allowed but runs none.
    EXPECT_EQ(runner.framesRun(), framesBefore + 3);
}

TEST_F(ConsoleTest, ScriptsNestOnlySoDeepAndOnlyRegularFilesAreRead) {
    const std::filesystem::path dir = suiteDataDir() / "scripts";
    std::filesystem::create_directories(dir);
    const std::string loop = (dir / "loop.script").string();
    // The script runs one frame and then itself, so the frame count shows how deep the nesting
    // went.
    std::ofstream(loop) << "frames 1\nexec " << loop << "\n";
    const long before = runner.framesRun();
    EXPECT_EQ(console.runScript(loop), 1);
    EXPECT_THAT(out.str(), HasSubstr(loop + ":2: error: scripts nest more than 16 deep (exec inside exec)"));
    EXPECT_EQ(runner.framesRun(), before + 17) << "the outer script and 16 nested ones ran their first line";

    const std::string big = (dir / "big.script").string();
    // One byte over the limit, and a single long comment line, so nothing but its size can make
    // the script fail.
    std::ofstream(big) << std::string(app::Console::kMaxScriptBytes + 1, '#');
    out.str("");
    EXPECT_EQ(console.runScript(big), 1);
    EXPECT_THAT(out.str(), HasSubstr(big + ": error: the script is larger than 4 MiB"));
    // /dev/zero never ends, so the kind of file has to be checked before reading; a check on the
    // bytes read would give the size message instead.
    for (const std::string& odd : {dir.string(), std::string("/dev/zero")}) {
        out.str("");
        EXPECT_EQ(console.runScript(odd), 1) << odd;
        EXPECT_THAT(out.str(), HasSubstr(odd + ": error: the script is not a regular file"));
    }
}

TEST_F(ConsoleTest, ADumpThatCannotBeWrittenIsAnError) {
    const std::filesystem::path file = suiteDataDir() / "dump.json";
    EXPECT_EQ(console.runLines("script", "dump " + file.string()), 0) << out.str();
    EXPECT_EQ(nlohmann::json::parse(std::ifstream(file))["scene"], engine.activeScene().name());
    // On Linux /dev/full can be opened but every write to it fails, so the command has to notice
    // errors after opening too. The second path fails earlier, because its folder does not exist.
    expectEachFails({
        {"dump /dev/full", "cannot write /dev/full: No space left on device"},
        {"dump /no/such/folder/dump.json", "cannot write /no/such/folder/dump.json"},
        {"dump \"\"", "argument 1 is empty"},
    });
}

// The real executable: a failing script ends the run with a non-zero status and names the line.
TEST(SniperExecutableTest, HeadlessScriptExitStatusAndLine) {
    const auto dir = std::filesystem::temp_directory_path() / ("sniper-exe-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto good = dir / "good.txt";
    const auto bad = dir / "bad.txt";
    std::ofstream(good) << "pref set int Dollars 5\nexpect pref int Dollars 5\nframes 10\n";
    std::ofstream(bad) << "frames 2\necho fine\nexpect pref int Dollars 6\nframes 1\n";
    // Both runs use the same data folder, so a preference saved by the first is still there for
    // the second.
    const std::string run =
        std::string(SNIPER_EXECUTABLE) + " --headless --log-level error --data-dir " + dir.string() + " --exec ";
    const auto output = dir / "out.txt";
    // Has to run before the failing script: it stores Dollars as 5, the value the other script's
    // error message reports.
    EXPECT_EQ(std::system((run + good.string() + " > " + output.string() + " 2>&1").c_str()), 0);
    // The redirection overwrites the first run's output, so the text read below comes from this
    // run alone.
    const int status = std::system((run + bad.string() + " > " + output.string() + " 2>&1").c_str());
    EXPECT_NE(status, 0);
    std::stringstream text;
    text << std::ifstream(output).rdbuf();
    EXPECT_THAT(text.str(), HasSubstr(bad.string() + ":3: error: expected preference Dollars to be '6', got '5'"));
    std::filesystem::remove_all(dir);
}

// Numbers on the command line follow the console's rules, and a script that is no regular file is
// refused at once (a pipe without a writer used to hold the game forever; `timeout` guards that).
TEST(SniperExecutableTest, BadNumbersAndScriptsThatAreNoFilesAreRefused) {
    const auto dir = std::filesystem::temp_directory_path() / ("sniper-cli-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string fifo = (dir / "pipe.script").string();
    // Opening a pipe for reading blocks until someone opens it for writing, and nobody does here,
    // so the game must look at the kind of file before it opens it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::string options;
        std::string message;
    };
    // Numbers must be used up to their last character: "1280x720junk" starts with a valid size and
    // is still refused. A frame time of 0 is a proper number but lies below the smallest step of
    // 0.001.
    const Case cases[] = {
        {"--frame-time nan", "--frame-time: 'nan' is not a finite number"},
        {"--frame-time inf", "--frame-time: 'inf' is not a finite number"},
        {"--frame-time 0", "--frame-time: '0' is out of range (0.001 to 0.1)"},
        {"--frames -5", "--frames: '-5' is out of range"},
        {"--frames 99999999999", "--frames: '99999999999' is out of range"},
        {"--size 99999999999x720", "--size wants WIDTHxHEIGHT"},
        {"--size 1280x720junk", "--size wants WIDTHxHEIGHT"},
        {"--exec " + fifo, fifo + ": error: the script is not a regular file"},
        {"--exec /dev/zero", "/dev/zero: error: the script is not a regular file"},
    };
    const auto output = dir / "out.txt";
    for (const Case& c : cases) {
        const std::string run = "timeout 60 " + std::string(SNIPER_EXECUTABLE) + " --headless --log-level error " +
                                "--data-dir " + dir.string() + " " + c.options + " > " + output.string() + " 2>&1";
        const int status = std::system(run.c_str());
        // std::system returns a wait status, which holds an exit code only if the shell ended
        // normally, so this is checked before the code is taken out.
        ASSERT_TRUE(WIFEXITED(status)) << c.options;
        EXPECT_NE(WEXITSTATUS(status), 0) << c.options;
        // timeout exits with 124 when it has to stop the command, which would otherwise pass as
        // the non-zero status of a refusal.
        EXPECT_NE(WEXITSTATUS(status), 124) << c.options << ": still running after a minute";
        std::stringstream text;
        text << std::ifstream(output).rdbuf();
        EXPECT_THAT(text.str(), HasSubstr(c.message)) << c.options;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
