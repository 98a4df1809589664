// Defaults, templates and folders: what a designer can leave out, inherit and how missions are found.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "ContentPaths.h"
#include "content/MissionLoader.h"

namespace {

using content::MissionDefinition;

// Loads fixture missions through content::MissionLoader and checks what comes back: values
// supplied for fields left out, values merged along a chain of templates, whole folders with one
// numbering problem each, and single missions opened through an index. Tests of one file go
// through loadOrFail, which turns load errors into a test failure. Folder and index tests call the
// loader directly, since there the errors and the missions that survive them are both under test.
// The tests share nothing but fixture files, so their order does not matter.
std::string errorsText(const std::vector<schema::ContentError>& errors) {
    std::string out;
    for (const schema::ContentError& e : errors) out += "\n  " + e.text();
    return out;
}

// A failed load is recorded without stopping the caller, which then gets a default mission and may
// report many mismatches; the load error printed first is the one to read. EXPECT is needed
// because ASSERT only compiles in functions returning void.
MissionDefinition loadOrFail(const std::filesystem::path& file) {
    content::MissionLoadResult result = content::MissionLoader::loadFile(file);
    EXPECT_TRUE(result.ok()) << errorsText(result.errors);
    return result.ok() ? *result.mission : MissionDefinition{};
}

TEST(MissionDefaults, MinimalMissionGetsTheDocumentedDefaults) {
    const auto path = content_test::fixtures() / "minimal/mission01.json";
    const MissionDefinition m = loadOrFail(path);
    // generic_string() writes forward slashes on every platform, so the comparison does not depend
    // on the native separator.
    EXPECT_EQ(m.sourceFile, path.generic_string());
    // The index counts from zero while numbers count from one: mission 1 has index 0, and mission
    // 2 has index 1 further down.
    EXPECT_EQ(m.levelIndex(), 0);

    EXPECT_EQ(m.levelTimer, 180.f);
    EXPECT_EQ(m.startRotationAngles, glm::vec3(0.f));
    EXPECT_TRUE(m.isLock);
    // Flags joined with || must all be false; if one is set, the failure does not say which.
    EXPECT_FALSE(m.allEnemiesActive || m.isSaperatelyTriggered);
    EXPECT_FALSE(m.isBubbleShooting || m.isNetShooting || m.isHangOnShooting);
    EXPECT_FALSE(m.plantedBomb || m.bombParticles);
    EXPECT_TRUE(m.bombSites.empty() && m.waves.empty() && m.wavesSpawningIndex.empty() && m.audioClips.empty());

    const content::LevelMeta& meta = m.levelMeta;
    EXPECT_EQ(meta.levelType, content::TypeOfLevel::levelWithConditions);
    EXPECT_EQ(meta.gunType, content::GunType::none);
    EXPECT_EQ(meta.initialGun, content::InitialGun::none);
    EXPECT_EQ(meta.plantBombAndFindData.totalBombCount, 2);
    EXPECT_EQ(meta.plantBombAndFindData.totalEnemies, 5);
    EXPECT_EQ(meta.shootASniper.mainTarget, "");
    EXPECT_FALSE(meta.shootASniper.isMainTaskAchieve || meta.plantABombData.isMainTaskAchieve);
    EXPECT_EQ(meta.killAllTheEnemies.totalEnemies, 13);
    EXPECT_EQ(meta.killAllTheEnemies.bombCount, 6);

    const content::LevelWithConditions& c = meta.levelConditions;
    EXPECT_EQ(c.totalBombCount, 2);
    EXPECT_EQ(c.totalEnemies, 5);
    EXPECT_EQ(c.headShotCount + c.specificGunKillCount + c.grenadeKillEnemyCount, 0);
    EXPECT_TRUE(c.isKillEnemies);
    EXPECT_FALSE(c.isGiveInitialSpecialGun || c.isplantBomb || c.isKillWithHeadShot || c.isKillWithSpecificGun ||
                 c.isKillWithGrenade);
    EXPECT_EQ(c.specificGunName, "");

    EXPECT_EQ(m.gameController.playerDistanceFromBomb, 20.f);
    EXPECT_EQ(m.gameController.bombExplodeTime, 20);
    EXPECT_EQ(m.gameController.mainGunIndex, 0);

    ASSERT_EQ(m.enemies.size(), 5u);
    for (const content::EnemyPlacement& e : m.enemies) {
        EXPECT_EQ(e.Health, 100.f);
        EXPECT_EQ(e.CurrentBehave, content::Behave::STANDING);
        EXPECT_EQ(e.rotationY, 0.f);
        EXPECT_EQ(e.MyName, "");
        EXPECT_TRUE(e.WalkingPoints.empty());
    }
    // Stops the test here on a wrong count, because indexing an empty vector below would be
    // undefined behaviour.
    ASSERT_EQ(m.geometry.size(), 1u);
    EXPECT_EQ(m.geometry[0].rotationY, 0.f);
    EXPECT_EQ(m.geometry[0].material, "concrete");
    EXPECT_EQ(m.geometry[0].tag, "Untagged");
    EXPECT_EQ(m.geometry[0].layer, 0);
    ASSERT_TRUE(m.activationTrigger);
    EXPECT_EQ(m.activationTrigger->rotationY, 0.f);
}

// mission01 extends middle, which extends base.
TEST(MissionTemplates, ObjectsMergeKeyByKeyAndTheNearestFileWins) {
    const MissionDefinition m = loadOrFail(content_test::fixtures() / "extends/mission01.json");

    EXPECT_EQ(m.missionDetails, "Agent, from the base template.");
    EXPECT_EQ(m.hintText, "Agent, hint from the mission.");
    EXPECT_EQ(m.levelTimer, 150.f);  // middle over base

    EXPECT_EQ(m.levelMeta.levelType, content::TypeOfLevel::KillAllEnemies);
    EXPECT_EQ(m.levelMeta.gunType, content::GunType::M4);
    EXPECT_EQ(m.levelMeta.initialGun, content::InitialGun::M4);

    const content::LevelWithConditions& c = m.levelMeta.levelConditions;
    EXPECT_TRUE(c.isGiveInitialSpecialGun && c.isKillEnemies);  // base
    EXPECT_EQ(c.totalEnemies, 2);                               // mission over base
    EXPECT_TRUE(c.isKillWithHeadShot);
    EXPECT_EQ(c.headShotCount, 1);

    EXPECT_EQ(m.gameController.playerDistanceFromBomb, 30.f);
    EXPECT_EQ(m.gameController.bombExplodeTime, 15);
    EXPECT_EQ(m.gameController.mainGunIndex, 0);  // nobody gave it: the default
}

TEST(MissionTemplates, ArraysAreReplacedAndNullClearsAnInheritedValue) {
    const MissionDefinition m = loadOrFail(content_test::fixtures() / "extends/mission01.json");

    // Count and name together show replacement: inherited entries joined to the mission's own
    // would push the count above one.
    ASSERT_EQ(m.geometry.size(), 1u);
    EXPECT_EQ(m.geometry[0].name, "MissionGround");
    ASSERT_EQ(m.enemies.size(), 2u);
    EXPECT_EQ(m.enemies[0].name, "MissionGuard1");
    EXPECT_EQ(m.enemies[1].name, "MissionGuard2");
    EXPECT_FALSE(m.activationTrigger.has_value());
}

// One faulty fixture folder, the single error it must give, and the missions that must still load.
// The blamed path is the folder itself when no one file is at fault, as with a gap, and the
// pointer is empty when no field is.
struct FolderCase {
    const char* folder;
    const char* blamed;  // relative to the fixture folders
    const char* pointer;
    const char* message;
    // Mission numbers in the order expected back, since vector equality compares position by
    // position; empty when nothing loads.
    std::vector<int> loaded;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FolderCase; without it a failing case would be printed as raw bytes.
void PrintTo(const FolderCase& c, std::ostream* os) {
    *os << c.folder;
}

// The instantiated suite is registered as Numbering/MissionFolder, so it stays apart from the
// plain MissionFolder test further down.
class MissionFolder : public testing::TestWithParam<FolderCase> {};

TEST_P(MissionFolder, ReportsTheNumberingProblemOnceAndKeepsTheGoodMissions) {
    const FolderCase& c = GetParam();
    const std::filesystem::path root = content_test::fixtures() / "folders";
    const content::MissionFolderResult result = content::MissionLoader::loadFolder(root / c.folder, root);

    // Exactly one error: a second report of the same problem fails too, and an empty list stops
    // here before front() is called on it.
    ASSERT_EQ(result.errors.size(), 1u) << errorsText(result.errors);
    const schema::ContentError& e = result.errors.front();
    EXPECT_EQ(e.file, (root / c.blamed).generic_string()) << e.text();
    EXPECT_EQ(e.pointer, c.pointer) << e.text();
    // Matches a fragment only, so the wording around it can change without breaking the case.
    EXPECT_NE(e.message.find(c.message), std::string::npos) << e.text();
    std::vector<int> loaded;
    for (const MissionDefinition& m : result.missions) loaded.push_back(m.number);
    EXPECT_EQ(loaded, c.loaded);
}

// The last argument names each test after its folder, so folder names must be unique and hold only
// letters, digits and underscores. In the misnumbered case the file is dropped, not filed under 3:
// only mission 1 loads.
INSTANTIATE_TEST_SUITE_P(
    Numbering, MissionFolder,
    testing::Values(
        FolderCase{"gap", "gap", "", "mission 2 is missing", {1, 3}},
        FolderCase{"duplicate", "duplicate/mission1.json", "/number", "mission 1 is already defined by", {1}},
        FolderCase{
            "misnumbered", "misnumbered/mission02.json", "/number", "is 3 but the file name says mission 2", {1}},
        FolderCase{"misnamed", "misnamed/mission_two.json", "", "is not named mission<number>.json", {1}},
        FolderCase{"no_missions", "no_missions", "", "holds no mission files", {}},
        FolderCase{"not_there", "not_there", "", "cannot read the folder", {}},
        // A broken file still holds its number: it is not also reported as a gap.
        FolderCase{"broken_member", "broken_member/mission02.json", "/levelTimer", "must be at least 1", {1, 3}}),
    [](const auto& info) { return std::string(info.param.folder); });

TEST(MissionFolder, ComesBackInNumberOrderWhateverTheFileNames) {
    const std::filesystem::path root = content_test::fixtures() / "folders";
    // mission003.json sorts before mission01.json and mission2.json by name.
    const content::MissionFolderResult result = content::MissionLoader::loadFolder(root / "mixed_names", root);
    ASSERT_TRUE(result.ok()) << errorsText(result.errors);
    std::vector<int> numbers;
    for (const MissionDefinition& m : result.missions) numbers.push_back(m.number);
    // The parentheses keep the commas in the braces from being read as extra macro arguments.
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3}));
    // Lookup goes by mission number, not position, and gives null for a number the folder lacks,
    // so this is checked before the pointer is used.
    ASSERT_NE(result.find(2), nullptr);
    EXPECT_EQ(result.find(2)->levelIndex(), 1);
    EXPECT_EQ(result.find(4), nullptr);
}

// Opening one mission reads that file alone: a broken neighbour does not stop it, and is found
// when it is the one opened.
TEST(MissionIndex, OpensOneMissionByNumberWithoutReadingTheOthers) {
    const std::filesystem::path root = content_test::fixtures() / "folders";
    const content::MissionIndex index = content::MissionLoader::readIndex(root / "broken_member", root);
    // The index is sound although mission 2 has a bad levelTimer; that error appears only when
    // loadNumber opens it below. The broken file still counts, hence three.
    ASSERT_TRUE(index.ok()) << errorsText(index.errors);
    EXPECT_EQ(index.count(), 3);

    for (int number : {1, 3}) {
        const content::MissionLoadResult one = content::MissionLoader::loadNumber(index, number);
        ASSERT_TRUE(one.ok()) << errorsText(one.errors);
        EXPECT_EQ(one.mission->number, number);
    }
    const content::MissionLoadResult broken = content::MissionLoader::loadNumber(index, 2);
    EXPECT_FALSE(broken.ok());
    ASSERT_EQ(broken.errors.size(), 1u) << errorsText(broken.errors);
    EXPECT_EQ(broken.errors[0].pointer, "/levelTimer");
    // The numbers just outside either end of 1 to 3: each must give an error naming the number,
    // not a neighbouring mission.
    for (int number : {0, 4}) {
        const content::MissionLoadResult none = content::MissionLoader::loadNumber(index, number);
        EXPECT_FALSE(none.ok());
        ASSERT_EQ(none.errors.size(), 1u);
        EXPECT_NE(none.errors[0].message.find("holds no mission " + std::to_string(number)), std::string::npos);
    }
}

}  // namespace
