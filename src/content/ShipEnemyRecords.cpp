/*
 * Builds the rules by which a ship enemy's JSON is read and checked, and supplies its default
 * values. Each schemaFor overload fills one schema on its first call and returns the same object
 * from then on, so references to it stay valid. The placement schema takes in the settings fields
 * through embed, and ShipEnemySettings::defaults() reads its values back out of the settings
 * schema, so a default is written in one place only. Sound fields are tied to the names in
 * SoundCatalogue.
 */
#include "content/ShipEnemyRecords.h"

#include "content/LevelLimits.h"
#include "content/SoundCatalogue.h"

namespace content {

namespace {

// The default clips are plain strings that the compiler can't match against the catalogue, so
// renaming a clip there means renaming it here too.
schema::FieldOptions<std::vector<std::string>> shipSoundList(std::vector<std::string> clips) {
    return {.defaultValue = std::move(clips),
            .maxItems = 8,
            .maxLength = 64,
            .nonEmpty = true,
            .oneOf = SoundCatalogue::names(),
            .oneOfKind = "sound"};
}

schema::FieldOptions<std::string> sound(const char* clip) {
    return {.defaultValue = clip,
            .maxLength = 64,
            .nonEmpty = true,
            .oneOf = SoundCatalogue::names(),
            .oneOfKind = "sound"};
}

}  // namespace

// The unnamed argument carries no data; its type alone picks the overload.
const schema::RecordSchema<ShipEnemySettings>& schemaFor(std::type_identity<ShipEnemySettings>) {
    using R = ShipEnemySettings;
    static const schema::RecordSchema<R> instance = [] {
        schema::RecordSchema<R> s("ShipEnemySettings");
        // Limits given with .min include the bound, while .above leaves it out: speedOfChangeState
        // may be 0.01 but not 0. The top currentIndex of 31 is the last index of a full Waypoints
        // list of 32.
        s.field("BasicBehavior", &R::BasicBehavior, {.defaultValue = Movement::IDLE})
            .field("AlertMotions", &R::AlertMotions, {.defaultValue = AlertBehaviour::FOLLOWER})
            .field("canDetectPlayer", &R::canDetectPlayer, {.defaultValue = true})
            .field("canAlertOther", &R::canAlertOther, {.defaultValue = true})
            .field("DetectorRange", &R::DetectorRange, {.defaultValue = 10.f, .min = 0, .max = 200})
            .field("walkSpeed", &R::walkSpeed, {.defaultValue = 2.f, .min = 0, .max = 30})
            .field("runSpeed", &R::runSpeed, {.defaultValue = 2.f, .min = 0, .max = 30})
            .field("StayTime", &R::StayTime, {.defaultValue = 3.f, .min = 0, .max = 120})
            .field("StayTimeAlert", &R::StayTimeAlert, {.defaultValue = 2.f, .min = 0, .max = 120})
            .field("FireDistance", &R::FireDistance, {.defaultValue = 5.f, .min = 0, .max = 500})
            .field("speedOfLook", &R::speedOfLook, {.defaultValue = 120.f, .min = 0, .max = 1000})
            .field("speedOfChangeState", &R::speedOfChangeState, {.defaultValue = 0.5f, .max = 100, .above = 0})
            .field("idleID", &R::idleID, {.defaultValue = 0, .min = 0, .max = 4})
            .field("randomizePoints", &R::randomizePoints, {.defaultValue = false})
            .field("currentIndex", &R::currentIndex, {.defaultValue = 0, .min = 0, .max = 31})
            .field("TotalHelath", &R::TotalHelath, {.defaultValue = 100.f, .min = 0, .max = 10000})
            .field("fireRate", &R::fireRate, {.defaultValue = 0.2f, .min = 0.02, .max = 60})
            .field("damageTopPlayer", &R::damageTopPlayer, {.defaultValue = 0.5f, .min = 0, .max = 100})
            .field("hitForce", &R::hitForce, {.defaultValue = 0.2f, .min = 0, .max = 100})
            .field("destroyTime", &R::destroyTime, {.defaultValue = 5.f, .min = 0, .max = 600});
        return s;
    }();
    return instance;
}

// Differs from a plain ShipEnemySettings{}, whose members are all zero: DetectorRange is 10 here
// and 0 there.
const ShipEnemySettings& ShipEnemySettings::defaults() {
    static const ShipEnemySettings instance = schemaFor(std::type_identity<ShipEnemySettings>{}).defaults();
    return instance;
}

const schema::RecordSchema<ShipEnemyPlacement>& schemaFor(std::type_identity<ShipEnemyPlacement>) {
    using R = ShipEnemyPlacement;
    static const schema::RecordSchema<R> instance = [] {
        schema::RecordSchema<R> s("ShipEnemyPlacement");
        // Only name and position must be given. The embed lambda returns the placement as its own
        // base class, so the settings are written straight into that base part and their keys sit
        // beside "name" in the file, not in a nested object.
        s.field("name", &R::name, {.required = true, .maxLength = 64, .nonEmpty = true})
            .field("position", &R::position, {.required = true, .min = -kWorldBound, .max = kWorldBound})
            .field("rotationY", &R::rotationY, {.defaultValue = 0.f, .min = -360, .max = 360})
            .embed([](R& placement) -> ShipEnemySettings& { return placement; })
            .field("Waypoints", &R::Waypoints,
                   {.defaultValue = std::vector<glm::vec3>{}, .min = -kWorldBound, .max = kWorldBound, .maxItems = 32})
            .field("FireSound", &R::FireSound, sound("soldier_fire_3"))
            .field("DeadSound", &R::DeadSound, sound("death_2"))
            .field("hitSounds", &R::hitSounds, shipSoundList({"soldier_hit_1", "soldier_hit_2"}))
            .field("AlertAnnouncings", &R::AlertAnnouncings, shipSoundList({"soldier_alert_1", "soldier_alert_3"}));
        return s;
    }();
    return instance;
}

// Lists the placement alone; the settings get no entry of their own, being part of it.
std::vector<schema::SchemaDescription> shipEnemySchemas() {
    return {schemaFor(std::type_identity<ShipEnemyPlacement>{}).describe()};
}

}  // namespace content
