/*
 * Builds the schemas for the mission file's records: the key, default and limits of each field,
 * tied to the member it fills. Each schemaFor overload builds its table on the first call and
 * returns the same const object from then on. MissionDefinition is the root record, and it takes
 * in other records either under a key of their own or by embedding them, so that their fields sit
 * beside its own. The defaults() functions take their values from these same tables, and
 * missionSchemas turns the tables into reference descriptions. Limits here judge one field at a
 * time; rules that compare fields belong to MissionRules.
 */
#include "content/MissionSchema.h"

#include "content/LevelLimits.h"
#include "content/SoundCatalogue.h"

namespace content {

namespace {

// The world runs from -kWorldBound to kWorldBound, so a box spanning it from edge to edge measures
// twice the bound. This limits size alone: a box of a legal size can still reach outside when its
// centre is near the edge, which takes the centre and size together to decide.
constexpr double kMaxBoxSize = 2 * kWorldBound;
// A skyDiveStart must be spelled exactly as one of these. The default given in the
// MissionDefinition schema repeats the first entry as a literal, so renaming an entry means
// changing that literal too. The same holds for the steerings below and their default.
constexpr std::string_view kSkyDiveStarts[] = {"OnlyDive", "GetHelicopterAndDive"};
constexpr std::string_view kSkyDiveSteerings[] = {"Joystick", "Tilt", "Touch"};

// A point of the level: inside the playable world.
template <class M>
schema::FieldOptions<M> place(schema::FieldOptions<M> options = {}) {
    // Both bounds are overwritten whatever the caller passed, while the other options go through
    // untouched: place({.required = true}) yields a required field held to the world, and a list
    // keeps its maxItems. Setting min or max in the argument has no effect.
    options.min = -kWorldBound;
    options.max = kWorldBound;
    return options;
}

// Serves records that share no schema but have members called name, center, size and rotationY; T
// must supply them all. The smallest size is a parameter because callers differ: 0.01 for a Box,
// 0.1 for a TriggerVolume or a BombSite. Adding a field here adds it to all three records.
template <class T>
void addVolumeFields(schema::RecordSchema<T>& s, double minSize) {
    // Designated initialisers must follow the order in which FieldOptions declares its members,
    // here and in every table below, so a new option has to go in its proper place in the braces
    // or the code will not compile.
    s.field("name", &T::name, {.required = true, .maxLength = kMaxNameLength, .nonEmpty = true})
        .field("center", &T::center, place<glm::vec3>({.required = true}))
        .field("size", &T::size, {.required = true, .min = minSize, .max = kMaxBoxSize})
        .field("rotationY", &T::rotationY, {.defaultValue = 0.f, .min = -360, .max = 360});
}

// A list of sound clip names with the soldier's shipped clips as its default.
schema::FieldOptions<std::vector<std::string>> soundList(std::vector<std::string> clips) {
    // The list is taken by value and moved into the default, so the schema owns its strings. Up to
    // 16 clips may replace the default, and there is no minItems, so the number of clips is free.
    // Names are checked against the sound catalogue, which means a default clip must be in the
    // catalogue as well.
    return {.defaultValue = std::move(clips),
            .maxItems = 16,
            .maxLength = kMaxNameLength,
            .nonEmpty = true,
            .oneOf = SoundCatalogue::names(),
            .oneOfKind = "sound"};
}

}  // namespace

// The empty std::type_identity argument exists only to select the overload, since C++ cannot
// overload on the return type alone. Because its template argument is a type of namespace content,
// argument-dependent lookup also finds these functions from generic code in other namespaces. A
// new record follows the same signature.
const schema::RecordSchema<LevelWithConditions>& schemaFor(std::type_identity<LevelWithConditions>) {
    using R = LevelWithConditions;
    // The lambda runs once, on the first call, and C++ guards that initialisation against
    // concurrent callers. It lets the schema be filled as a local variable and then kept as const,
    // so the returned reference stays valid for later callers. The other overloads use the same
    // pattern.
    static const schema::RecordSchema<R> instance = [] {
        schema::RecordSchema<R> s("LevelWithConditions");
        // The task flags default to false while the counts do not default to zero: an empty record
        // asks for no task, yet holds 2 bombs and 5 enemies. A count therefore says nothing about
        // whether its task is wanted; the flag does.
        s.field("totalBombCount", &R::totalBombCount, {.defaultValue = 2, .min = 0, .max = 20})
            .field("totalEnemies", &R::totalEnemies, {.defaultValue = 5, .min = 0, .max = 200})
            .field("headShotCount", &R::headShotCount, {.defaultValue = 0, .min = 0, .max = 200})
            .field("specificGunKillCount", &R::specificGunKillCount, {.defaultValue = 0, .min = 0, .max = 200})
            .field("grenadeKillEnemyCount", &R::grenadeKillEnemyCount, {.defaultValue = 0, .min = 0, .max = 200})
            .field("isGiveInitialSpecialGun", &R::isGiveInitialSpecialGun, {.defaultValue = false})
            .field("isplantBomb", &R::isplantBomb, {.defaultValue = false})
            .field("isKillEnemies", &R::isKillEnemies, {.defaultValue = false})
            .field("isKillWithHeadShot", &R::isKillWithHeadShot, {.defaultValue = false})
            .field("isKillWithSpecificGun", &R::isKillWithSpecificGun, {.defaultValue = false})
            .field("isKillWithGrenade", &R::isKillWithGrenade, {.defaultValue = false})
            .field("specificGunName", &R::specificGunName, {.defaultValue = "", .maxLength = 40});
        return s;
    }();
    return instance;
}

const schema::RecordSchema<PlantBombAndFindPathData>& schemaFor(std::type_identity<PlantBombAndFindPathData>) {
    using R = PlantBombAndFindPathData;
    static const schema::RecordSchema<R> instance = [] {
        schema::RecordSchema<R> s("PlantBombAndFindPathData");
        // These two fields have the same names, defaults and limits as in LevelWithConditions but
        // are separate entries, so a changed limit has to be made in both places to keep them
        // alike.
        s.field("totalBombCount", &R::totalBombCount, {.defaultValue = 2, .min = 0, .max = 20})
            .field("totalEnemies", &R::totalEnemies, {.defaultValue = 5, .min = 0, .max = 200});
        return s;
    }();
    return instance;
}

const schema::RecordSchema<ShootASniperData>& schemaFor(std::type_identity<ShootASniperData>) {
    using R = ShootASniperData;
    static const schema::RecordSchema<R> instance = [] {
        schema::RecordSchema<R> s("ShootASniperData");
        // An omitted mainTarget becomes the empty string, and an empty one is accepted because
        // nonEmpty is not set here, unlike for the names of boxes and enemies.
        s.field("mainTarget", &R::mainTarget, {.defaultValue = "", .maxLength = kMaxNameLength})
            .field("isMainTaskAchieve", &R::isMainTaskAchieve, {.defaultValue = false});
        return s;
    }();
    return instance;
}

const schema::RecordSchema<KillAllEnemiesData>& schemaFor(std::type_identity<KillAllEnemiesData>) {
    using R = KillAllEnemiesData;
    static const schema::RecordSchema<R> instance = [] {
        schema::RecordSchema<R> s("KillAllEnemiesData");
        // The defaults differ from those of the other task records: leaving out totalEnemies means
        // 13 here but 5 in LevelWithConditions and PlantBombAndFindPathData. Moving a mission from
        // one record to another can thus change its numbers unless they are written out.
        s.field("totalEnemies", &R::totalEnemies, {.defaultValue = 13, .min = 0, .max = 200})
            .field("bombCount", &R::bombCount, {.defaultValue = 6, .min = 0, .max = 20});
        return s;
    }();
    return instance;
}

const schema::RecordSchema<PlantOneBombData>& schemaFor(std::type_identity<PlantOneBombData>) {
    using R = PlantOneBombData;
    static const schema::RecordSchema<R> instance = [] {
        schema::RecordSchema<R> s("PlantOneBombData");
        s.field("isMainTaskAchieve", &R::isMainTaskAchieve, {.defaultValue = false});
        return s;
    }();
    return instance;
}

const schema::RecordSchema<LevelMeta>& schemaFor(std::type_identity<LevelMeta>) {
    using R = LevelMeta;
    // levelConditions is read at the top of the mission (see MissionDefinition).
    static const schema::RecordSchema<R> instance = [] {
        schema::RecordSchema<R> s("LevelMeta");
        // The default levelType goes with the conditions record, so a mission that names no type
        // is judged by levelConditions. The four records at the end carry no options: they are not
        // required here, and their own schemas hold the limits of their fields.
        s.field("levelType", &R::levelType, {.defaultValue = TypeOfLevel::levelWithConditions})
            .field("gunType", &R::gunType, {.defaultValue = GunType::none})
            .field("initialGun", &R::initialGun, {.defaultValue = InitialGun::none})
            .field("plantBombAndFindData", &R::plantBombAndFindData)
            .field("shootASniper", &R::shootASniper)
            .field("killAllTheEnemies", &R::killAllTheEnemies)
            .field("plantABombData", &R::plantABombData);
        return s;
    }();
    return instance;
}

const schema::RecordSchema<Box>& schemaFor(std::type_identity<Box>) {
    static const schema::RecordSchema<Box> instance = [] {
        schema::RecordSchema<Box> s("Box");
        // A box may be as thin as 0.01, a tenth of the smallest trigger volume, which leaves room
        // for thin walls and plates.
        addVolumeFields(s, 0.01);
        // Material and tag have defaults but may not be given as empty text, so code that reads
        // them finds a usable string. Layers run from 0 to 31, which makes 32 of them.
        s.field("material", &Box::material, {.defaultValue = "concrete", .maxLength = 40, .nonEmpty = true})
            .field("tag", &Box::tag, {.defaultValue = "Untagged", .maxLength = kMaxNameLength, .nonEmpty = true})
            .field("layer", &Box::layer, {.defaultValue = 0, .min = 0, .max = 31});
        return s;
    }();
    return instance;
}

const schema::RecordSchema<TriggerVolume>& schemaFor(std::type_identity<TriggerVolume>) {
    static const schema::RecordSchema<TriggerVolume> instance = [] {
        schema::RecordSchema<TriggerVolume> s("TriggerVolume");
        // A trigger volume is the shared volume fields and nothing more; its 0.1 minimum keeps a
        // side from being zero, which would leave no space to walk into.
        addVolumeFields(s, 0.1);
        return s;
    }();
    return instance;
}

const schema::RecordSchema<BombSite>& schemaFor(std::type_identity<BombSite>) {
    static const schema::RecordSchema<BombSite> instance = [] {
        schema::RecordSchema<BombSite> s("BombSite");
        addVolumeFields(s, 0.1);
        // The bomb's position is held to the playable world, not to this site's own volume, so the
        // schema accepts a point outside the box. The embed call adds the PlantedBombSettings
        // fields at the site's own level, with no key around them. Its lambda must spell out the
        // reference return type: a plain lambda would return a copy, and values read into that
        // would be lost.
        s.field("plantedBombPosition", &BombSite::plantedBombPosition, place<glm::vec3>({.required = true}))
            .field("hurdle", &BombSite::hurdle, {.required = true})
            .embed([](BombSite& b) -> PlantedBombSettings& { return b; });
        return s;
    }();
    return instance;
}

// Enemies take these fields in by embedding, so a limit changed here changes for every
// EnemyPlacement at once. SoldierSettings::defaults() draws on the same table.
const schema::RecordSchema<SoldierSettings>& schemaFor(std::type_identity<SoldierSettings>) {
    using R = SoldierSettings;
    static const schema::RecordSchema<R> instance = [] {
        schema::RecordSchema<R> s("SoldierSettings");
        // TypeOfEnemies is the only required field; the rest can be left out. For lists, min and
        // max bound the numbers inside and maxItems the length, so Hide_And_Fire takes up to 32
        // numbers from 0 to 9. StandingAnim holds at most 16 entries, which is why
        // indexOfStandingAnim ends at 15; raise the two limits together. The schema does not
        // compare the index with the length of the list a soldier really has.
        s.field("TypeOfEnemies", &R::TypeOfEnemies, {.required = true})
            .field("MyName", &R::MyName, {.defaultValue = "", .maxLength = kMaxNameLength})
            .field("CurrentBehave", &R::CurrentBehave, {.defaultValue = Behave::STANDING})
            .field("alertInStart", &R::alertInStart, {.defaultValue = false})
            .field("Health", &R::Health, {.defaultValue = 100.f, .min = 1, .max = 10000})
            .field("fireRate", &R::fireRate, {.defaultValue = 2.f, .min = 0.05, .max = 60})
            .field("FireClipSize", &R::FireClipSize, {.defaultValue = 15, .min = 1, .max = 200})
            .field("bulletInaccuracy", &R::bulletInaccuracy, {.defaultValue = 0.f, .min = 0, .max = 45})
            .field("bulletInaccuracyWhileFlashed", &R::bulletInaccuracyWhileFlashed,
                   {.defaultValue = 0, .min = 0, .max = 20})
            .field("flashTime", &R::flashTime, {.defaultValue = 5.f, .min = 0, .max = 60})
            .field("walkSpeed", &R::walkSpeed, {.defaultValue = 4.f, .min = 0, .max = 30})
            .field("_walkSpeedAnim", &R::_walkSpeedAnim, {.defaultValue = 0.2f, .min = 0, .max = 1})
            .field("runSpeed", &R::runSpeed, {.defaultValue = 10.f, .min = 0, .max = 30})
            .field("_runSpeedAnim", &R::_runSpeedAnim, {.defaultValue = 0.8f, .min = 0, .max = 1})
            .field("StandingAnim", &R::StandingAnim,
                   {.defaultValue = std::vector<float>{0.f}, .min = 0, .max = 1, .maxItems = 16})
            .field("indexOfStandingAnim", &R::indexOfStandingAnim, {.defaultValue = 0, .min = 0, .max = 15})
            .field("randomStanding", &R::randomStanding, {.defaultValue = false})
            .field("aimingX", &R::aimingX, {.defaultValue = 0.f, .min = -90, .max = 90})
            .field("aimingY", &R::aimingY, {.defaultValue = 0.f, .min = -90, .max = 90})
            .field("PingPong", &R::PingPong, {.defaultValue = false})
            .field("AlertTime", &R::AlertTime, {.defaultValue = 0.f, .min = 0, .max = 120})
            .field("AttackDelay", &R::AttackDelay, {.defaultValue = std::vector<int>{2, 4}, .min = 0, .max = 120})
            .field("CoverDelay", &R::CoverDelay, {.defaultValue = std::vector<int>{2, 5}, .min = 0, .max = 120})
            .field("FireTime", &R::FireTime, {.defaultValue = std::vector<int>{3, 6}, .min = 0, .max = 120})
            .field("Hide_And_Fire", &R::Hide_And_Fire,
                   {.defaultValue = std::vector<int>{1, 0}, .min = 0, .max = 9, .maxItems = 32})
            .field("Up_Down", &R::Up_Down, {.defaultValue = std::vector<int>{1, 0}, .min = 0, .max = 9, .maxItems = 32})
            .field("CoverInOut", &R::CoverInOut,
                   {.defaultValue = std::vector<int>{1, 0}, .min = 0, .max = 9, .maxItems = 32})
            .field("OnStartGoCover", &R::OnStartGoCover, {.defaultValue = false})
            .field("HideFireAfterCover", &R::HideFireAfterCover, {.defaultValue = false})
            .field("AttackCoverThenAttack", &R::AttackCoverThenAttack, {.defaultValue = false})
            .field("isFireWhileRunning", &R::isFireWhileRunning, {.defaultValue = false})
            .field("AttackToCover_Hide", &R::AttackToCover_Hide, {.defaultValue = false})
            .field("isCoverInOut", &R::isCoverInOut, {.defaultValue = false});
        return s;
    }();
    return instance;
}

const SoldierSettings& SoldierSettings::defaults() {
    // Taking the values from the schema keeps one source for them: a new default in the table
    // shows up here without another edit. The object is made on the first call and shared, so
    // callers who want to vary it must copy it.
    static const SoldierSettings instance = schemaFor(std::type_identity<SoldierSettings>{}).defaults();
    return instance;
}

const schema::RecordSchema<EnemyPlacement>& schemaFor(std::type_identity<EnemyPlacement>) {
    using R = EnemyPlacement;
    // Building on first use matters here because soundList asks SoundCatalogue for its names. A
    // table built at namespace scope would depend on the order in which source files initialise
    // their statics.
    static const schema::RecordSchema<R> instance = [] {
        schema::RecordSchema<R> s("EnemyPlacement");
        // The name and position are required, as is TypeOfEnemies, which comes in with the
        // embedded SoldierSettings. The four point lists hold world positions, each held to the
        // playable world by place, and are empty by default. Embedding works by returning the
        // placement as its SoldierSettings part, so soldier keys stand beside name and position
        // rather than in a nested object.
        s.field("name", &R::name, {.required = true, .maxLength = kMaxNameLength, .nonEmpty = true})
            .field("position", &R::position, place<glm::vec3>({.required = true}))
            .field("rotationY", &R::rotationY, {.defaultValue = 0.f, .min = -360, .max = 360})
            .field("detectionRadius", &R::detectionRadius, {.defaultValue = 0.f, .min = 0, .max = 200})
            .field("WalkingPoints", &R::WalkingPoints,
                   place<std::vector<glm::vec3>>({.defaultValue = std::vector<glm::vec3>{}, .maxItems = 32}))
            .field("AlertPoints", &R::AlertPoints,
                   place<std::vector<glm::vec3>>({.defaultValue = std::vector<glm::vec3>{}, .maxItems = 32}))
            .field("CoverPoints", &R::CoverPoints,
                   place<std::vector<glm::vec3>>({.defaultValue = std::vector<glm::vec3>{}, .maxItems = 32}))
            .field("MoveWhileFire", &R::MoveWhileFire,
                   place<std::vector<glm::vec3>>({.defaultValue = std::vector<glm::vec3>{}, .maxItems = 32}))
            .embed([](R& placement) -> SoldierSettings& { return placement; })
            .field("FireSound", &R::FireSound, soundList({"soldier_fire_1", "soldier_fire_2", "soldier_fire_3"}))
            .field("AlertSounds", &R::AlertSounds, soundList({"soldier_alert_1", "soldier_alert_2", "soldier_alert_3"}))
            .field("HitSound", &R::HitSound, soundList({"soldier_hit_1", "soldier_hit_2"}))
            .field("ReloadSound", &R::ReloadSound, soundList({"soldier_reload_1", "soldier_reload_2"}))
            .field("flashSound", &R::flashSound, soundList({"soldier_flashed_1", "soldier_flashed_2"}))
            .field("DeadSound", &R::DeadSound,
                   soundList({"soldier_dead_bubble_1", "soldier_dead_bubble_2", "soldier_dead_net_1",
                              "soldier_dead_net_2", "soldier_dead_hang_1", "soldier_dead_hang_2"}));
        return s;
    }();
    return instance;
}

const schema::RecordSchema<Wave>& schemaFor(std::type_identity<Wave>) {
    static const schema::RecordSchema<Wave> instance = [] {
        schema::RecordSchema<Wave> s("Wave");
        // A wave without enemies is refused, since there would be nobody to kill in it. The upper
        // limit covers one wave only: with 20 waves in a mission, 20 times 100 would pass the
        // schema, and fitting the soldiers to the level's crowd is left to MissionRules.
        s.field("name", &Wave::name, {.required = true, .maxLength = kMaxNameLength, .nonEmpty = true})
            .field("enemies", &Wave::enemies, {.required = true, .minItems = 1, .maxItems = 100});
        return s;
    }();
    return instance;
}

const schema::RecordSchema<GameControllerSettings>& schemaFor(std::type_identity<GameControllerSettings>) {
    using R = GameControllerSettings;
    static const schema::RecordSchema<R> instance = [] {
        schema::RecordSchema<R> s("GameControllerSettings");
        // The explode time cannot be below 1, while the player's distance may be 0. The gun index
        // runs from 0 to 7, so it can tell eight guns apart; whether a gun exists at that index is
        // not checked here.
        s.field("playerDistanceFromBomb", &R::playerDistanceFromBomb, {.defaultValue = 20.f, .min = 0, .max = 500})
            .field("bombExplodeTime", &R::bombExplodeTime, {.defaultValue = 20, .min = 1, .max = 600})
            .field("mainGunIndex", &R::mainGunIndex, {.defaultValue = 0, .min = 0, .max = 7});
        return s;
    }();
    return instance;
}

const schema::RecordSchema<LevelSettings>& schemaFor(std::type_identity<LevelSettings>) {
    using R = LevelSettings;
    static const schema::RecordSchema<R> instance = [] {
        schema::RecordSchema<R> s("LevelSettings");
        // The two texts are required because no default could describe a mission. isLock is the
        // one flag here that defaults to true, so a mission that should start unlocked has to say
        // so. The start rotation is in angles, hence limits of 360 and not the world bound.
        // wavesSpawningIndex takes up to 20 entries, the same number as the waves a mission may
        // have.
        s.field("missionDetails", &R::missionDetails, {.required = true, .maxLength = 600, .nonEmpty = true})
            .field("hintText", &R::hintText, {.required = true, .maxLength = 300, .nonEmpty = true})
            .field("levelTimer", &R::levelTimer, {.defaultValue = 180.f, .min = 1, .max = 3600})
            .field("startRotationAngles", &R::startRotationAngles,
                   {.defaultValue = glm::vec3{0.f}, .min = -360, .max = 360})
            .field("allEnemiesActive", &R::allEnemiesActive, {.defaultValue = false})
            .field("isSaperatelyTriggered", &R::isSaperatelyTriggered, {.defaultValue = false})
            .field("isLock", &R::isLock, {.defaultValue = true})
            .field("isBubbleShooting", &R::isBubbleShooting, {.defaultValue = false})
            .field("isNetShooting", &R::isNetShooting, {.defaultValue = false})
            .field("isHangOnShooting", &R::isHangOnShooting, {.defaultValue = false})
            .field("wavesSpawningIndex", &R::wavesSpawningIndex,
                   {.defaultValue = std::vector<int>{}, .min = 0, .max = 200, .maxItems = 20});
        return s;
    }();
    return instance;
}

const LevelSettings& LevelSettings::defaults() {
    // Shares one object built from the schema, as SoldierSettings::defaults does.
    static const LevelSettings instance = schemaFor(std::type_identity<LevelSettings>{}).defaults();
    return instance;
}

const GameControllerSettings& GameControllerSettings::defaults() {
    static const GameControllerSettings instance = schemaFor(std::type_identity<GameControllerSettings>{}).defaults();
    return instance;
}

const schema::RecordSchema<MissionDefinition>& schemaFor(std::type_identity<MissionDefinition>) {
    using R = MissionDefinition;
    static const schema::RecordSchema<R> instance = [] {
        schema::RecordSchema<R> s("MissionDefinition");
        // LevelSettings, LevelActors and LevelWater are embedded, so their keys stand at the top
        // of the file, though the last two are stored in the members actors and water.
        // levelConditions is also a top-level key, but its accessor writes into
        // levelMeta.levelConditions; the LevelMeta schema leaves that field out so it has a single
        // place in the file. The two optional points are neither required nor given a default. A
        // list's maxItems counts its entries, so geometry may hold 2000 boxes.
        s.field("number", &R::number, {.required = true, .min = 1, .max = 999})
            .embed([](R& m) -> LevelSettings& { return m; })
            .field("playerStartingPosition", &R::playerStartingPosition, place<glm::vec3>({.required = true}))
            .field("levelMeta", &R::levelMeta)
            .field("levelConditions", [](R& m) -> LevelWithConditions& { return m.levelMeta.levelConditions; })
            .field("activationTrigger", &R::activationTrigger)
            .field("plantedBomb", &R::plantedBomb, place<std::optional<glm::vec3>>())
            .field("bombParticles", &R::bombParticles, place<std::optional<glm::vec3>>())
            .field("bombSites", &R::bombSites, {.defaultValue = std::vector<BombSite>{}, .maxItems = 20})
            .field("bombPickups", &R::bombPickups, {.defaultValue = std::vector<BombPickup>{}, .maxItems = 20})
            .field("bombPlantZone", &R::bombPlantZone)
            .field("flames", &R::flames, {.defaultValue = std::vector<TriggerVolume>{}, .maxItems = 40})
            .field("plantBomb", &R::plantBomb)
            .field("geometry", &R::geometry, {.defaultValue = std::vector<Box>{}, .maxItems = 2000})
            .field("enemies", &R::enemies, {.defaultValue = std::vector<EnemyPlacement>{}, .maxItems = 200})
            .field("waves", &R::waves, {.defaultValue = std::vector<Wave>{}, .maxItems = 20})
            .field("gunmen", &R::gunmen, {.defaultValue = std::vector<GunmanPlacement>{}, .maxItems = 40})
            .field("shipEnemies", &R::shipEnemies, {.defaultValue = std::vector<ShipEnemyPlacement>{}, .maxItems = 16})
            .field("audioClips", &R::audioClips,
                   {.defaultValue = std::vector<std::string>{},
                    .maxItems = 32,
                    .maxLength = 64,
                    .nonEmpty = true,
                    .oneOf = SoundCatalogue::names(),
                    .oneOfKind = "sound"})
            .field("gameController", &R::gameController)
            .field("actionCamera", &R::actionCamera)
            .embed([](R& m) -> LevelActors& { return m.actors; })
            .embed([](R& m) -> LevelWater& { return m.water; })
            .field("puzzles", &R::puzzles)
            .field("skyDive", &R::skyDive, {.defaultValue = false})
            .field("skyDiveStart", &R::skyDiveStart,
                   {.defaultValue = std::string("OnlyDive"), .oneOf = kSkyDiveStarts, .oneOfKind = "start"})
            .field("skyDiveSteering", &R::skyDiveSteering,
                   {.defaultValue = std::string("Joystick"), .oneOf = kSkyDiveSteerings, .oneOfKind = "steering"});
        return s;
    }();
    return instance;
}

std::vector<schema::SchemaDescription> missionSchemas() {
    // The list is kept by hand: a record left out still reads correctly but is missing from the
    // reference. The mission must stay first, as the header promises. LevelSettings and
    // SoldierSettings, which are embedded in other records, have no entry of their own. Each call
    // builds the descriptions afresh from the shared tables.
    return {schemaFor(std::type_identity<MissionDefinition>{}).describe(),
            schemaFor(std::type_identity<LevelMeta>{}).describe(),
            schemaFor(std::type_identity<LevelWithConditions>{}).describe(),
            schemaFor(std::type_identity<PlantBombAndFindPathData>{}).describe(),
            schemaFor(std::type_identity<ShootASniperData>{}).describe(),
            schemaFor(std::type_identity<KillAllEnemiesData>{}).describe(),
            schemaFor(std::type_identity<PlantOneBombData>{}).describe(),
            schemaFor(std::type_identity<Box>{}).describe(),
            schemaFor(std::type_identity<TriggerVolume>{}).describe(),
            schemaFor(std::type_identity<BombSite>{}).describe(),
            schemaFor(std::type_identity<BombHurdle>{}).describe(),
            schemaFor(std::type_identity<BombPickup>{}).describe(),
            schemaFor(std::type_identity<PlantBombSettings>{}).describe(),
            schemaFor(std::type_identity<EnemyPlacement>{}).describe(),
            schemaFor(std::type_identity<Wave>{}).describe(),
            schemaFor(std::type_identity<GameControllerSettings>{}).describe(),
            schemaFor(std::type_identity<ActionCameraSettings>{}).describe(),
            schemaFor(std::type_identity<ActionCamSettings>{}).describe(),
            schemaFor(std::type_identity<MissionPuzzles>{}).describe(),
            schemaFor(std::type_identity<CodeLockPlacement>{}).describe(),
            schemaFor(std::type_identity<HackPlacement>{}).describe(),
            schemaFor(std::type_identity<LaserHackPlacement>{}).describe()};
}

}  // namespace content
