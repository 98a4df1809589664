// One broken mission per rule: each must be rejected with exactly one error that names the file
// to fix, the field and the problem. The fixtures extend a valid template, so each file shows only
// its own fault.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

#include "ContentPaths.h"
#include "content/MissionLoader.h"

namespace {

// Each row pairs a broken mission file with the one error that loading it must give. The
// parameterised test loads the file, insists on a single error, then compares its file and pointer
// exactly and its message by part. The row's file name also becomes the test's name through
// caseName, and PrintTo shows it in failures. A separate test loads the baseline fixture, which
// must give no error at all.
struct BrokenCase {
    const char* fixture;
    const char* pointer;
    const char* message;           // part of the message
    const char* blamed = nullptr;  // the file named, relative to the fixture folder, when not the fixture
};

// Zero or a negative count gives an empty string.
std::string repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

// One field step and thirty index steps lead 31 below the root, which is the 32nd level when the
// root counts as the first. The string is a named constant defined above the table because the
// table keeps only its c_str() pointer: a temporary would leave that pointer dangling, and a later
// definition would not yet be built when the table is filled.
const std::string kTooDeepPointer = "/deep" + repeat("/0", 30);

// To add a rule, add a fixture and a row. An empty pointer means that the error concerns the file
// as a whole. Indexes in pointers count from 0, so /wavesSpawningIndex/1 is the second entry. The
// message needs only the part that tells this rule from others, as it is searched for and not
// compared whole. The fourth value is given only where the fault lies in a template, so that the
// error must name the template and not the mission that extends it.
const BrokenCase kCases[] = {
    // The file itself.
    {"bad_json.json", "", "line 2, column 12: bad JSON"},
    {"empty.json", "", "line 1, column 1: bad JSON"},
    {"not_an_object.json", "", "must be an object"},
    {"duplicate_key.json", "/levelTimer", "is given twice"},
    {"too_deep.json", kTooDeepPointer.c_str(), "nests deeper than 32 levels"},
    {"missing_file.json", "", "does not exist"},
    {"number_overflow.json", "/levelTimer", "number overflow"},
    // Kinds, names and limits.
    {"unknown_field.json", "/levelTimr", "unknown field (did you mean \"levelTimer\"?)"},
    {"unknown_nested_field.json", "/enemies/1/Helth", "unknown field (did you mean \"Health\"?)"},
    {"wrong_kind.json", "/levelConditions/totalEnemies", "must be a whole number"},
    {"short_vec3.json", "/playerStartingPosition", "must be a list of 3 numbers"},
    {"non_finite.json", "/playerStartingPosition/1", "must be a finite number"},
    {"out_of_range.json", "/levelConditions/headShotCount", "must be at least 0"},
    {"unknown_enum.json", "/levelMeta/initialGun", "unknown value \"Sniperr\" (one of: none, M1911, M4, Sniper)"},
    {"missing_number.json", "/number", "is required"},
    {"number_below_one.json", "/number", "must be at least 1"},
    {"level_timer_below_one.json", "/levelTimer", "must be at least 1"},
    {"bad_colour.json", "/geometry/0/material", "colour like #7a6a58"},
    {"unknown_material.json", "/geometry/0/material", "unknown material \"brik\": must be one of concrete, brick,"},
    // The playable world: 400 m from the origin on each axis.
    {"box_far_away.json", "/geometry/1/center/0", "must be at most 400"},
    {"box_too_large.json", "/geometry/0/size/0", "must be at most 800"},
    {"box_reaches_past_world.json", "/geometry/1", "reaches 410 m from the origin along x"},
    {"turned_box_reaches_past_world.json", "/geometry/1", "reaches 410 m from the origin along z"},
    {"soldier_outside_world.json", "/enemies/1/position/2", "must be at most 400"},
    {"waypoint_outside_world.json", "/enemies/0/WalkingPoints/1/0", "must be at least -400"},
    // What the game holds: its sounds and its crowd of 64.
    {"unknown_sound.json", "/enemies/1/HitSound/1",
     "unknown sound \"soldier_hiit_2\" (did you mean \"soldier_hit_2\"?)"},
    {"unknown_wave_sound.json", "/audioClips/9", "unknown sound \"wave_start_11\""},
    {"too_many_soldiers.json", "/enemies", "place 257 soldiers (waves included) but a level's crowd holds at most 256"},
    // Tasks.
    {"no_main_task.json", "/levelConditions", "neither isplantBomb nor isKillEnemies"},
    {"side_task_without_enemy_task.json", "/levelConditions/isKillWithGrenade", "needs isKillEnemies"},
    {"side_count_above_total.json", "/levelConditions/headShotCount", "asks for 3 kills but totalEnemies is 2"},
    {"too_few_enemies.json", "/levelConditions/totalEnemies", "asks for 3 kills but the mission places only 2 enemies"},
    {"too_few_enemies_and_pickups.json", "/levelConditions/totalEnemies",
     "asks for 4 kills but the mission places only 3 enemies and pickups"},
    {"balloon_without_top.json", "/hangingEnemies/0/riseTo", "is required"},
    {"too_few_bomb_sites.json", "/levelConditions/totalBombCount",
     "asks for 2 bombs but the mission has only 1 bomb site"},
    {"planted_bomb_missing.json", "/plantedBomb", "is required when levelConditions.isplantBomb is set"},
    {"site_without_hurdle.json", "/bombSites/0/hurdle", "is required"},
    {"plant_time_out_of_range.json", "/plantBomb/bombPlantTime", "must be at most 9"},
    {"hurdle_beyond_blast.json", "/bombSites/0/hurdle",
     "lies 5 m from the site's bomb, beyond its sphereRadiusForBlast (4 m)"},
    {"pickup_without_plant_zone.json", "/bombPickups", "need a bombPlantZone"},
    {"gun_task_without_name.json", "/levelConditions/specificGunName", "must name the special gun"},
    {"gun_task_without_gun_type.json", "/levelMeta/gunType", "must name the gun that counts"},
    {"initial_gun_without_flag.json", "/levelMeta/initialGun", "isGiveInitialSpecialGun"},
    {"two_shooting_modes.json", "/isHangOnShooting",
     "only one of isBubbleShooting, isNetShooting and isHangOnShooting"},
    // The bullet camera's step table: a stopped game would freeze the bullet.
    {"step_time_scale_zero.json", "/actionCamera/actioncamsettings/1/SteptimeScale", "must be above 0"},
    {"step_without_time_scale.json", "/actionCamera/actioncamsettings/1/SteptimeScale", "is required"},
    // Waves.
    {"wave_index_length_mismatch.json", "/wavesSpawningIndex", "has 1 entry but there are 2 waves"},
    {"wave_index_not_increasing.json", "/wavesSpawningIndex/2", "must be greater than 2"},
    {"wave_index_reaches_total.json", "/wavesSpawningIndex/1", "must be below totalEnemies (2)"},
    {"wave_unreachable.json", "/wavesSpawningIndex/1", "at kill 2 but only 1 enemy is out before it"},
    {"waves_without_enemy_task.json", "/waves", "need levelConditions.isKillEnemies"},
    {"too_few_wave_sounds.json", "/audioClips", "needs at least 10 wave-start sounds"},
    // Enemies.
    {"duplicate_enemy_names.json", "/waves/0/enemies/0/name", "\"A\" is already the name of /enemies/0"},
    {"custom_cover_without_name.json", "/enemies/0/MyName", "CustomCover"},
    {"unknown_custom_behaviour.json", "/enemies/0/MyName", "\"TacticalCoverInOuts\" is no soldier behaviour"},
    {"range_without_two_entries.json", "/enemies/0/FireTime", "range of two whole seconds [from, to], not 1 entry"},
    {"range_ends_before_start.json", "/enemies/0/CoverDelay", "must not end (2) before it starts (5)"},
    {"empty_pattern.json", "/enemies/0/Hide_And_Fire", "needs at least one entry"},
    {"cover_then_attack_without_alert_point.json", "/enemies/0/AlertPoints", "CoverThenAlertAndAttack"},
    {"empty_standing_poses.json", "/enemies/0/StandingAnim", "needs at least one standing pose"},
    {"standing_pose_index_out_of_range.json", "/enemies/0/indexOfStandingAnim",
     "is 2 but StandingAnim has only 2 entries"},
    {"empty_fire_sound.json", "/enemies/1/FireSound", "a soldier without a fire sound deals no damage"},
    {"hang_mode_short_dead_sounds.json", "/enemies/0/DeadSound",
     "has 4 entries but hang shooting plays an entry from 4 on"},
    // Keypads and hacks.
    {"keypad_code_not_digits.json", "/puzzles/codeLock/mainCode", "must be four digits"},
    {"hack_opens_unknown_box.json", "/puzzles/computerHack/opens/1", "'Shuter', which is not a box"},
    {"laser_forgives_too_many.json", "/puzzles/laserHack/Chance_int", "must be at most 3"},
    // Templates.
    {"extends_absolute.json", "/extends", "relative path inside the content folder"},
    {"extends_parent.json", "/extends", "without \"..\""},
    {"extends_missing.json", "/extends", "templates/nope.json, which does not exist"},
    {"extends_cycle.json", "/extends", "(a cycle)", "templates/cycle_b.json"},
    {"template_value_out_of_range.json", "/levelTimer", "must be at least 1 (inherited by", "templates/bad_timer.json"},
    {"civilian_without_points.json", "/civilians/0/patrollingPoints", "must have at least 1 entry"},
    {"hostage_room_short_of_streams.json", "/hostageRoom/waterStreams", "must have at least 4 entries"},
    {"hostage_room_smoke_per_piece.json", "/hostageRoom/smoke", "one entry per pipe piece (2), has 1"},
    {"boss_car_unknown_soldier.json", "/vehicles/0/boss/0", "names no placed soldier (\"Nobody\")"},
    {"dog_mode_out_of_range.json", "/dogs/0/levelMode", "must be at most 3"},
};

// GoogleTest finds this by argument lookup, so it must stay in the same namespace as BrokenCase.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.fixture;
}

// Holds no state of its own; it only ties the row type to the TEST_P below.
class BrokenMission : public testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenMission, IsRejectedWithOneErrorNamingFileAndField) {
    const BrokenCase& c = GetParam();
    const std::filesystem::path folder = content_test::fixtures() / "broken";
    const std::filesystem::path file = folder / c.fixture;
    // Broken content comes back as a list of errors in the result, which lets the test count and
    // inspect them.
    const content::MissionLoadResult result = content::MissionLoader::loadFile(file);

    EXPECT_FALSE(result.ok());
    // The errors are joined before the count is checked, so that a wrong count prints what was
    // reported and not just a number.
    std::string all;
    for (const schema::ContentError& e : result.errors) all += "\n  " + e.text();
    // Exactly one, so a fault that sets off follow-on errors fails too. It has to be an ASSERT
    // because front() below is undefined on an empty list.
    ASSERT_EQ(result.errors.size(), 1u) << all;
    const schema::ContentError& e = result.errors.front();
    // A template's path is tidied by text alone, without touching the disk, and written with
    // forward slashes: templates/cycle_b.json becomes the fixture folder's path plus
    // /templates/cycle_b.json. The fixture's own path is compared just as it was passed to the
    // loader, so the loader must hand it back unchanged.
    const std::string blamed =
        c.blamed ? (folder / c.blamed).lexically_normal().generic_string() : file.generic_string();
    EXPECT_EQ(e.file, blamed) << e.text();
    EXPECT_EQ(e.pointer, c.pointer) << e.text();
    // Searching for a part leaves the rest of the wording free to change without touching the
    // table.
    EXPECT_NE(e.message.find(c.message), std::string::npos) << e.text();
}

// "wave_index_reaches_total.json" -> "WaveIndexReachesTotal"
std::string caseName(const testing::TestParamInfo<BrokenCase>& info) {
    // GoogleTest accepts only letters, digits and underscores in a parameter's name and requires
    // each name to be unique, so the file name cannot be used with its dot. Two fixtures that
    // differ only in underscores and capitals, such as bad_json and badJson, would both become
    // BadJson and clash.
    const std::string fixture = info.param.fixture;
    std::string out;
    // Starts true so that the first letter is raised like those after an underscore.
    bool upper = true;
    // Stops at the first dot. A name without one is taken whole, since substr then gets npos as
    // its length.
    for (char ch : fixture.substr(0, fixture.find('.'))) {
        if (ch == '_') {
            // The underscore itself is dropped and only marks the next character to be raised.
            upper = true;
        } else {
            // toupper is undefined for negative values, which a plain char can hold, hence the
            // step through unsigned char. Digits pass through unchanged, so short_vec3 becomes
            // ShortVec3.
            out += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(ch))) : ch;
            upper = false;
        }
    }
    return out;
}

// Makes one test per row, so one broken rule does not hide the others and a single row can be run
// by its name, such as Rules/BrokenMission.IsRejectedWithOneErrorNamingFileAndField/EmptyList for
// a file called empty_list.json. The Rules prefix also keeps this suite apart from the plain
// BrokenMission test below.
INSTANTIATE_TEST_SUITE_P(Rules, BrokenMission, testing::ValuesIn(kCases), caseName);

// The template every broken fixture starts from must itself be fine, or the table proves nothing.
TEST(BrokenMission, BaselineFixtureIsValid) {
    const content::MissionLoadResult result =
        content::MissionLoader::loadFile(content_test::fixtures() / "broken/baseline.json");
    // Each error becomes a failure of its own, so a damaged baseline tells at once what is wrong
    // with it. The check after the loop also catches a load that fails without reporting any
    // error.
    for (const schema::ContentError& e : result.errors) ADD_FAILURE() << e.text();
    EXPECT_TRUE(result.ok());
}

}  // namespace
