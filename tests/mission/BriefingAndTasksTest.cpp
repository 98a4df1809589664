/*
 * Checks what the player reads about a mission: the briefing's lines, the task rows in play, the
 * bomb countdown and the tutorial's steps. A test first patches mission data or sets saved keys
 * where it needs to, then brings the mission up with open, which stops at the briefing, or start,
 * which goes on into play. It then reads UI objects by name and steps time itself with frames and
 * runFor, so a text can be checked just before and just after it changes.
 */
#include "MissionFixture.h"
#include "mechanics/PlantedBombBehaviour.h"
#include "mission/LevelTaskUIHandler.h"
#include "mission/SavedKeys.h"
#include "mission/ShowLevelTasksInUI.h"
#include "mission/TimerController.h"
#include "mission/TutorialGame.h"
#include "platform/ui/UiAutomation.h"

namespace missiontest {
namespace {

using mission::SavedKeys;

class BriefingAndTasksTest : public MissionFixture {
protected:
    // An object that isn't found counts as hidden, and so does an active one under an inactive
    // parent.
    static bool shown(const char* name) {
        core::GameObject* object = ui::UiAutomation::findObject(name);
        return object && object->activeInHierarchy();
    }
    // Gives an empty string when the object or its Text is missing, so a comparison fails instead
    // of reading through null.
    static std::string textOf(const char* name) {
        core::GameObject* object = ui::UiAutomation::findObject(name);
        return object && object->getComponent<ui::Text>() ? object->getComponent<ui::Text>()->text : "";
    }
    mission::LevelTaskUIHandler& panel() { return live(mission::LevelTaskUIHandler::instance); }
};

TEST_F(BriefingAndTasksTest, TheBriefingGreetsThePlayerByNameAndListsTheLevelsTasksInWords) {
    // With null conditions the mission keeps its own data, so the expected numbers then come from
    // the shipped mission.
    struct Case {
        const char* name;
        int mission;
        nlohmann::json conditions;
        const char* playerName;                                  // null: never stored
        std::vector<std::pair<const char*, const char*>> lines;  // shown lines; the others are hidden
    };
    const Case cases[] = {
        {"enemies only", 1, nullptr, nullptr, {{"EnemiesLine", "kill 5 enemies."}}},
        {"enemies with every side task",
         1,
         {{"totalEnemies", 4},
          {"isKillWithHeadShot", true},
          {"headShotCount", 2},
          {"isKillWithSpecificGun", true},
          {"specificGunKillCount", 3},
          {"specificGunName", "M4"},
          {"isKillWithGrenade", true},
          {"grenadeKillEnemyCount", 1}},
         "Mara",
         {{"EnemiesLine", "kill 4 enemies."},
          {"HeadShotLine", "kill 2 with headShot."},
          {"GunLine", "shoot 3 with M4 gun."},
          {"GrenadeLine", "kill 1 with grenade."}}},
        {"bombs and enemies",
         3,
         nullptr,
         "Mara",
         {{"PlantBombLine", "plant 2 bombs."}, {"EnemiesLine", "kill 4 enemies."}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.conditions.is_null())
            patchMission(c.mission, {{"levelConditions", c.conditions}, {"levelMeta", {{"gunType", "M4"}}}});
        // The loop doesn't clear this key, so the case without a stored name has to stand first.
        if (c.playerName) SavedKeys::PlayerName.set(c.playerName);
        open(c.mission);
        EXPECT_EQ(textOf("BriefingTitle"), std::string("Hey Agent, ") + (c.playerName ? c.playerName : ""));
        // All five lines are checked in every case, so a line too many fails as well: "bombs and
        // enemies" lists two, and the other three must be hidden.
        for (const char* line : {"PlantBombLine", "EnemiesLine", "HeadShotLine", "GunLine", "GrenadeLine"}) {
            const auto it = std::find_if(c.lines.begin(), c.lines.end(),
                                         [line](const auto& l) { return std::string(l.first) == line; });
            EXPECT_EQ(shown(line), it != c.lines.end()) << line;
            if (it != c.lines.end()) {
                EXPECT_EQ(textOf(line), it->second);
            }
        }
    }
}

TEST_F(BriefingAndTasksTest, EachTaskRowCountsDoneOverNeededAndHidesTwoSecondsAfterItsTaskIsDone) {
    patchMission(1, {{"levelConditions", {{"totalEnemies", 3}, {"isKillWithHeadShot", true}, {"headShotCount", 1}}}});
    start(1);
    EXPECT_TRUE(shown("EnemiesTaskRow"));
    EXPECT_TRUE(shown("HeadShotTaskRow"));
    EXPECT_FALSE(shown("BombTaskRow"));
    EXPECT_EQ(textOf("EnemiesTaskText"), "0/3");
    EXPECT_EQ(textOf("HeadShotTaskText"), "0/1");

    panel().achievementSound.clear();  // no completion sound to draw from: the rows still go
    // One head kill counts for both rows: 0/3 becomes 1/3 and 0/1 becomes 1/1, which starts the
    // wait of the head-shot row alone.
    run("kill Head 3 false");
    EXPECT_EQ(textOf("EnemiesTaskText"), "1/3");
    EXPECT_EQ(textOf("HeadShotTaskText"), "1/1");
    // 1.9 s and then 0.2 s put the two checks on either side of the two-second mark.
    runFor(1.9f);
    EXPECT_TRUE(shown("HeadShotTaskRow"));
    runFor(0.2f);
    EXPECT_FALSE(shown("HeadShotTaskRow"));
    EXPECT_TRUE(shown("EnemiesTaskRow"));

    run("kill Body 3 false");
    run("kill Body 3 false");
    EXPECT_EQ(textOf("EnemiesTaskText"), "3/3");
    runFor(2.1f);
    EXPECT_FALSE(shown("EnemiesTaskRow"));
}

TEST_F(BriefingAndTasksTest, TheSpecialGunRowShowsThePictureOfItsGun) {
    patchMission(1, {{"levelMeta", {{"gunType", "Sniper"}}},
                     {"levelConditions",
                      {{"isKillWithSpecificGun", true}, {"specificGunKillCount", 2}, {"specificGunName", "Sniper"}}}});
    start(1);
    EXPECT_TRUE(shown("SpecialGunTaskRow"));
    EXPECT_EQ(textOf("SpecialGunNameText"), "Sniper");
    EXPECT_EQ(textOf("SpecialGunCountText"), "0/2");
    // Sprites are compared by identity; the Sniper's picture is the one held in ak47Sprite.
    EXPECT_EQ(panel().gunImage->sprite, panel().ak47Sprite);  // gun id 3
}

TEST_F(BriefingAndTasksTest, TheBombCountdownShowsWholeSecondsBeepsFromFiveAndBlasts) {
    // Both timer types must give the same texts and the same blast time; only the fast beeping
    // differs.
    for (const auto timerType : {mission::TimerType::bombPlantingTimer, mission::TimerType::oneBombPlantingTime}) {
        const bool beeps = timerType == mission::TimerType::bombPlantingTimer;
        SCOPED_TRACE(beeps ? "planting timer" : "one-bomb timer");
        // Each type gets a fresh mission, since the checks below need plantedBombCount to begin at
        // 0.
        start(3);
        auto& timer = *ui().bombControls->timerObj->getComponent<mission::TimerController>();
        // The type is set before the bomb is planted, so the whole countdown runs under it.
        timer.timerType = timerType;
        gc().plantBombOnClick();
        mechanics::PlantedBombBehaviour& bomb = live(gc().plantedBombBehaviour);
        EXPECT_EQ(textOf("BombCountdownText"), "20 sec");
        // The seconds are cut down, not rounded: one frame after 20 s about 19.98 s are left,
        // which reads 19.
        frames(1);
        EXPECT_EQ(textOf("BombCountdownText"), "19 sec  to move away from the dead circle");

        // Both parts are needed: the clip alone doesn't tell that it is sounding, and isPlaying
        // alone doesn't tell which clip is.
        auto fastBeeping = [&] {
            return bomb.audioSource->clip == bomb.fastBeepSound && bomb.audioSource->isPlaying();
        };
        // Starts at 1 because one frame of the countdown has already run above.
        int frame = 1;
        // rfind with position 0 asks whether the text begins with "5 sec"; a plain find would
        // already stop at "15 sec". The frame bound ends the loop if the text never comes.
        while (textOf("BombCountdownText").rfind("5 sec", 0) != 0 && frame++ < 20 * 60) {
            EXPECT_FALSE(fastBeeping()) << textOf("BombCountdownText");
            frames(1);
        }
        EXPECT_EQ(fastBeeping(), beeps);
        // 20 s less 14 s leaves 6 s, so the text turns to 5 at about frame 840.
        EXPECT_NEAR(frame * kFrame, 14.f, 0.05f);  // "5 sec" once less than 6 s are left
        while (level().plantedBombCount == 0 && frame++ < 21 * 60) frames(1);
        EXPECT_EQ(level().plantedBombCount, 1);
        // The text reads 0 as soon as less than 1 s is left, so the blast comes after 19 s and not
        // after 20.
        EXPECT_NEAR(frame * kFrame, 19.f + kFrame, 0.05f);  // one frame after it showed 0
        EXPECT_FALSE(ui().bombControls->timerObj->activeSelf());
    }
}

TEST_F(BriefingAndTasksTest, TheTutorialShowsItsStepsUntilTheEndStepIsOpenedOnce) {
    start(1);  // the tutorial belongs to the HUD: it starts with the mission
    EXPECT_EQ(SavedKeys::Tutorial.get(), "NotDone");
    auto& tutorial = *ui::UiAutomation::find<mission::TutorialGame>("Tutorial");
    // Joins the names of all active steps, so comparing the whole string also proves that no
    // second step is open.
    auto shownSteps = [&] {
        std::string names;
        for (const auto& step : tutorial.Steps)
            if (step->activeSelf()) names += step->name + " ";
        return names;
    };
    EXPECT_EQ(shownSteps(), "step_1 ");
    // Steps can be opened out of order: step_2 is skipped, and step_1 closes by itself.
    tutorial.OpenStep("step_3");
    EXPECT_EQ(shownSteps(), "step_3 ");

    core::GameObject* arrow = engine.activeScene().createObject("Arrow");
    // The arrow joins the tutorial's Objects before setTutorial refers to it by name; the call
    // then hangs it under the opened step.
    tutorial.Objects.emplace_back(arrow);
    tutorial.setTutorial("step_2", "Arrow");
    EXPECT_EQ(shownSteps(), "step_2 ");
    EXPECT_EQ(arrow->transform().parent(), &tutorial.Steps[1]->transform());
    // Moving between steps leaves the key alone; only opening "End" below stores "Done".
    EXPECT_EQ(SavedKeys::Tutorial.get(), "NotDone");

    tutorial.OpenStep("End");
    EXPECT_EQ(SavedKeys::Tutorial.get(), "Done");
    EXPECT_EQ(shownSteps(), "End ");

    open(1);  // from now on the tutorial stays away
    EXPECT_FALSE(shown("Tutorial"));
    // Put back so that the stored "Done" can't be what hides the tutorial in mission 2.
    SavedKeys::Tutorial.set("NotDone");
    open(2);  // and it belongs to the first mission only
    EXPECT_FALSE(shown("Tutorial"));
}

}  // namespace
}  // namespace missiontest
