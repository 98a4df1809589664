#pragma once
// The records a mission file is read into: one MissionDefinition per mission, holding the level's
// definition (LevelMeta with its LevelWithConditions), the level controller's scene values
// (texts, start point, countdown, flags, waves), the static geometry, the enemy placements and
// the bomb sites. Field names are the game's own, so the scene builder copies them one to one.
//
// Records come from MissionLoader with every default applied; the defaults and limits live in
// MissionSchema.cpp only. A record built in code starts zeroed, not at the mission defaults.
//
//   content::MissionLoadResult r = content::MissionLoader::loadFile("content/missions/mission01.json");
//   const content::MissionDefinition& m = *r.mission;
//   levels[m.levelIndex()]...;                          // the mission scene's level index
//   if (m.levelMeta.levelConditions.isKillEnemies) ...  // the enemy task
//   for (const content::EnemyPlacement& e : m.enemies) spawn(e.TypeOfEnemies, e.position, e.rotationY);
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include "content/ActionCamRecords.h"

#include <glm/vec3.hpp>

#include "content/BombRecords.h"
#include "content/GunmanRecords.h"
#include "content/LevelActors.h"
#include "content/PuzzleRecords.h"
#include "content/ShipEnemyRecords.h"
#include "content/WaterRecords.h"
#include "platform/schema/EnumNames.h"

namespace content {

// ---- Enumerations (values are the ints the game stores) -----------------------------------

enum class TypeOfLevel {
    none = 0,
    PlantBombAndOpenPath = 1,
    ShootASniper = 2,
    KillAllEnemies = 3,
    PlantOneBomb = 4,
    levelWithConditions = 5
};
enum class GunType { none = 0, M1911 = 1, M4 = 2, Sniper = 3 };
enum class InitialGun { none = 0, M1911 = 1, M4 = 2, Sniper = 3 };
// An enemy soldier's category.
enum class Enemies {
    Select = 0,
    Chief = 1,
    Commandor = 2,
    Soldier = 3,
    Ranger = 4,
    Roof = 5,
    rocketLauncher = 6,
    Tactical = 7,
    CustomCover = 8,
    TacticalExpert = 9
};
// An enemy soldier's behaviour kind; a placement gives the initial one.
enum class Behave {
    Select = 0,
    STANDING = 1,
    AIMING_RANDOM = 2,
    AIMING_PLAYER = 3,
    Crouching = 4,
    WALKING = 5,
    RUNING = 6,
    AIMING_WALKING = 7,
    AIMING_WALKING_PLAYER = 8,
    AIMING_RUNING = 9,
    AIMING_RUNING_PLAYER = 10,
    StandingRoof = 11,
    AggressiveBeh = 12,
    TacticalShoot = 13,
    TacticalMove = 14,
    TacticalCover = 15,
    TacticalMoveAndFire = 16
};

}  // namespace content

// Content files write these by name.
namespace schema {

template <>
struct EnumNames<content::TypeOfLevel> {
    static constexpr std::string_view typeName = "TypeOfLevel";
    static constexpr std::array<std::string_view, 6> names{
        "none", "PlantBombAndOpenPath", "ShootASniper", "KillAllEnemies", "PlantOneBomb", "levelWithConditions"};
};
template <>
struct EnumNames<content::GunType> {
    static constexpr std::string_view typeName = "GunType";
    static constexpr std::array<std::string_view, 4> names{"none", "M1911", "M4", "Sniper"};
};
template <>
struct EnumNames<content::InitialGun> {
    static constexpr std::string_view typeName = "InitialGun";
    static constexpr std::array<std::string_view, 4> names{"none", "M1911", "M4", "Sniper"};
};
template <>
struct EnumNames<content::Enemies> {
    static constexpr std::string_view typeName = "Enemies";
    static constexpr std::array<std::string_view, 10> names{
        "Select", "Chief",          "Commandor", "Soldier",     "Ranger",
        "Roof",   "rocketLauncher", "Tactical",  "CustomCover", "TacticalExpert"};
};
template <>
struct EnumNames<content::Behave> {
    static constexpr std::string_view typeName = "Behave";
    static constexpr std::array<std::string_view, 17> names{"Select",
                                                            "STANDING",
                                                            "AIMING_RANDOM",
                                                            "AIMING_PLAYER",
                                                            "Crouching",
                                                            "WALKING",
                                                            "RUNING",
                                                            "AIMING_WALKING",
                                                            "AIMING_WALKING_PLAYER",
                                                            "AIMING_RUNING",
                                                            "AIMING_RUNING_PLAYER",
                                                            "StandingRoof",
                                                            "AggressiveBeh",
                                                            "TacticalShoot",
                                                            "TacticalMove",
                                                            "TacticalCover",
                                                            "TacticalMoveAndFire"};
};

}  // namespace schema

namespace content {

static_assert(schema::EnumNames<TypeOfLevel>::names.size() == std::size_t(TypeOfLevel::levelWithConditions) + 1);
static_assert(schema::EnumNames<GunType>::names.size() == std::size_t(GunType::Sniper) + 1);
static_assert(schema::EnumNames<InitialGun>::names.size() == std::size_t(InitialGun::Sniper) + 1);
static_assert(schema::EnumNames<Enemies>::names.size() == std::size_t(Enemies::TacticalExpert) + 1);
static_assert(schema::EnumNames<Behave>::names.size() == std::size_t(Behave::TacticalMoveAndFire) + 1);

// ---- The level definition (LevelMeta) ------------------------------------------------------

struct LevelWithConditions {
    int totalBombCount{};
    int totalEnemies{};
    int headShotCount{};
    int specificGunKillCount{};
    int grenadeKillEnemyCount{};
    bool isGiveInitialSpecialGun{};
    bool isplantBomb{};
    bool isKillEnemies{};
    bool isKillWithHeadShot{};
    bool isKillWithSpecificGun{};
    bool isKillWithGrenade{};
    std::string specificGunName;
};

struct PlantBombAndFindPathData {
    int totalBombCount{};
    int totalEnemies{};
};

struct ShootASniperData {
    std::string mainTarget;  // name of the placed soldier that is the target
    bool isMainTaskAchieve{};
};

struct KillAllEnemiesData {
    int totalEnemies{};
    int bombCount{};
};

struct PlantOneBombData {
    bool isMainTaskAchieve{};
};

// In a mission file `levelConditions` sits at the top of the mission, beside `levelMeta`,
// because it is what the designer edits most; here it is where the game keeps it.
struct LevelMeta {
    TypeOfLevel levelType{};
    GunType gunType{};
    InitialGun initialGun{};
    PlantBombAndFindPathData plantBombAndFindData;
    ShootASniperData shootASniper;
    KillAllEnemiesData killAllTheEnemies;
    PlantOneBombData plantABombData;
    LevelWithConditions levelConditions;
};

// ---- Level contents -------------------------------------------------------------------------

// A solid, static box of the level: building, wall, crate, roof, street. `material` is a material
// name ("brick") or an RGB colour ("#7a6a58").
struct Box {
    std::string name;
    glm::vec3 center{};
    glm::vec3 size{};
    float rotationY{};  // degrees about the vertical axis through the center
    std::string material;
    std::string tag;
    int layer{};
};

// A trigger volume (no collision for bullets or bodies, only enter and exit).
struct TriggerVolume {
    std::string name;
    glm::vec3 center{};
    glm::vec3 size{};
    float rotationY{};
};

// A trigger volume tagged "BombPlant", the spot where the planted bomb appears, the hurdle its
// blast removes and the blast's settings.
struct BombSite : PlantedBombSettings {
    std::string name;
    glm::vec3 center{};
    glm::vec3 size{};
    float rotationY{};
    glm::vec3 plantedBombPosition{};
    BombHurdle hurdle;
};

// The combat behaviours a soldier can run after its alert, by the names a CustomCover soldier's
// MyName may give: the sequences themselves and the category names that choose them.
inline constexpr std::array<std::string_view, 19> kSoldierBehaviourNames{"Chiefs",
                                                                         "Commandors",
                                                                         "Soldiers",
                                                                         "Rangers",
                                                                         "RoofTarget",
                                                                         "rocketLauncher",
                                                                         "Tactical",
                                                                         "TacticalExpert",
                                                                         "_roaming",
                                                                         "_reload_and_shoot",
                                                                         "_roaming_standing_shooting",
                                                                         "_standing_shooting",
                                                                         "RocketLauncherBehaviour",
                                                                         "AggressiveBehaviour",
                                                                         "TacticalExpertStatic",
                                                                         "MoveStaticAndFire",
                                                                         "TacticalEnemyBehaviour",
                                                                         "TacticalCoverInOut",
                                                                         "CoverThenAlertAndAttack"};

// A soldier's settings: one record, read by its schema (MissionSchema.cpp, where its defaults and
// limits live), carried by each EnemyPlacement and embedded in the soldier's TerroristController,
// which gets a copy when the soldier is spawned. A new soldier setting is a field here and a line
// in the schema, nothing else. Fields keep the soldier's own names.
struct SoldierSettings {
    // Category, behaviour and health.
    Enemies TypeOfEnemies{};
    std::string MyName;  // the behaviour name of a CustomCover soldier
    Behave CurrentBehave{};
    bool alertInStart{};
    float Health{};

    // Firing.
    float fireRate{};
    int FireClipSize{};
    float bulletInaccuracy{};
    int bulletInaccuracyWhileFlashed{};
    float flashTime{};

    // Movement and poses.
    float walkSpeed{};
    float _walkSpeedAnim{};
    float runSpeed{};
    float _runSpeedAnim{};
    std::vector<float> StandingAnim;
    int indexOfStandingAnim{};
    bool randomStanding{};
    float aimingX{};
    float aimingY{};
    bool PingPong{};

    // Tactical settings. Ranges are [from, to] in whole seconds, `to` excluded; patterns are read
    // in turn and wrap.
    float AlertTime{};
    std::vector<int> AttackDelay;
    std::vector<int> CoverDelay;
    std::vector<int> FireTime;
    std::vector<int> Hide_And_Fire;
    std::vector<int> Up_Down;
    std::vector<int> CoverInOut;
    bool OnStartGoCover{};
    bool HideFireAfterCover{};
    bool AttackCoverThenAttack{};
    bool isFireWhileRunning{};
    bool AttackToCover_Hide{};
    bool isCoverInOut{};

    // What a soldier made in code starts from: every default of the schema (the category, which a
    // mission file must give, stays Select).
    static const SoldierSettings& defaults();
};

// One enemy soldier as the designer places it: where it stands, what the prefab builds for it
// (its points, detection sphere and sounds, which become scene objects and clips) and its
// settings, read at the same level of the file. Points are level positions (feet); the soldier's
// navigation agent heads for them.
struct EnemyPlacement : SoldierSettings {
    std::string name;
    glm::vec3 position{};  // feet
    float rotationY{};
    float detectionRadius{};  // the sphere that alerts the soldier when the player walks in; 0: none

    std::vector<glm::vec3> WalkingPoints;
    std::vector<glm::vec3> AlertPoints;
    std::vector<glm::vec3> CoverPoints;
    std::vector<glm::vec3> MoveWhileFire;

    // Sound clip names. DeadSound: entries 0-1 bubble mode, 2-3 net mode, 4 on hang mode.
    std::vector<std::string> FireSound;
    std::vector<std::string> AlertSounds;
    std::vector<std::string> HitSound;
    std::vector<std::string> ReloadSound;
    std::vector<std::string> flashSound;
    std::vector<std::string> DeadSound;
};

// One wave root object; its soldiers stay inactive until the wave is activated.
struct Wave {
    std::string name;
    std::vector<EnemyPlacement> enemies;
};

// Game controller values that belong to a mission rather than to the scene: one record, embedded
// in mission::GameController, as SoldierSettings is in the soldier.
struct GameControllerSettings {
    float playerDistanceFromBomb{};
    int bombExplodeTime{};
    int mainGunIndex{};

    static const GameControllerSettings& defaults();  // every default of the schema
};

// ---- The mission ----------------------------------------------------------------------------

// The level controller's settings: one record, read by its schema at the mission's top level and
// embedded in mission::LevelController, which gets a copy when the level is built. As with
// SoldierSettings, a new setting is a field here and a line in the schema.
struct LevelSettings {
    std::string missionDetails;
    std::string hintText;
    glm::vec3 startRotationAngles{};  // Euler degrees
    float levelTimer{};               // countdown in seconds
    bool allEnemiesActive{};
    bool isSaperatelyTriggered{};
    bool isLock{};
    bool isBubbleShooting{};
    bool isNetShooting{};
    bool isHangOnShooting{};
    std::vector<int> wavesSpawningIndex;  // kill counts that start waves 1.. (entry 0 is unused)

    // What a level made in code starts from: every default of the schema (the texts, which a
    // mission file must give, stay empty).
    static const LevelSettings& defaults();
};

struct MissionDefinition : LevelSettings {
    std::string sourceFile;  // where it was loaded from; not part of the file itself

    int number{};  // 1-based mission number (Globals.currentLevelNumber)
    LevelMeta levelMeta;

    glm::vec3 playerStartingPosition{};
    std::optional<TriggerVolume> activationTrigger;
    std::optional<glm::vec3> plantedBomb;
    std::optional<glm::vec3> bombParticles;
    std::vector<BombSite> bombSites;
    std::vector<BombPickup> bombPickups;
    std::optional<TriggerVolume> bombPlantZone;  // where a picked-up bomb's button becomes pressable
    std::vector<TriggerVolume> flames;
    PlantBombSettings plantBomb;

    std::vector<Box> geometry;
    // Soldiers present from the start. Soldiers of a wave live in their wave, so the level
    // object has isWavesMeta set exactly when `waves` is not empty.
    std::vector<EnemyPlacement> enemies;
    std::vector<Wave> waves;
    std::vector<GunmanPlacement> gunmen;          // the second soldier kind; their kills count nothing
    std::vector<ShipEnemyPlacement> shipEnemies;  // deck crew on waypoints
    std::vector<std::string> audioClips;          // wave-start sounds
    LevelActors actors;                           // civilians, hostages, vehicles, dogs
    LevelWater water;                             // the agent swimming, pickups, mines, balloon lookouts

    GameControllerSettings gameController;
    std::optional<ActionCameraSettings> actionCamera;  // the bullet camera; none: the last shot kills
    MissionPuzzles puzzles;                            // the keypad and hack terminals, if the mission has them
    bool skyDive{};  // the agent arrives by sky-dive: the mission scene hands over to the dive first
    std::string skyDiveStart{"OnlyDive"};     // the dive's start: OnlyDive or GetHelicopterAndDive
    std::string skyDiveSteering{"Joystick"};  // the steering shown first: Joystick, Tilt or Touch

    int levelIndex() const { return number - 1; }
    std::size_t placedEnemyCount() const {
        std::size_t count = enemies.size();
        for (const Wave& wave : waves) count += wave.enemies.size();
        return count;
    }
    // What the kill task can count: the soldiers, and the underwater pickups, each a kill.
    std::size_t killableCount() const { return placedEnemyCount() + water.waterPickups.size(); }
};

}  // namespace content
