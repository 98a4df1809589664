/*
 * Holds the keys, defaults and limits of the four bomb records. Each schema is a function-local
 * static, built on first use and shared by later callers, so the returned references stay valid.
 * The two settings records also offer defaults(), filled from their schemas, which keeps each
 * number in one place.
 */
#include "content/BombRecords.h"
#include "content/LevelLimits.h"

namespace content {

const schema::RecordSchema<PlantBombSettings>& schemaFor(std::type_identity<PlantBombSettings>) {
    using R = PlantBombSettings;
    static const schema::RecordSchema<R> instance = [] {
        schema::RecordSchema<R> s("PlantBombSettings");
        // The maximum of 9 keeps the time within the single digit the timer can show; a mission
        // that leaves it out gets 5 seconds.
        s.field("bombPlantTime", &R::bombPlantTime, {.defaultValue = 5.f, .min = 1, .max = 9});
        return s;
    }();
    return instance;
}

const schema::RecordSchema<PlantedBombSettings>& schemaFor(std::type_identity<PlantedBombSettings>) {
    using R = PlantedBombSettings;
    static const schema::RecordSchema<R> instance = [] {
        schema::RecordSchema<R> s("PlantedBombSettings");
        // Either shake value may be 0, but the blast radius may not: it starts at 0.5.
        s.field("shakeCameraAmount", &R::shakeCameraAmount, {.defaultValue = 10.f, .min = 0, .max = 100})
            .field("shakeCameraTime", &R::shakeCameraTime, {.defaultValue = 5.f, .min = 0, .max = 30})
            .field("sphereRadiusForBlast", &R::sphereRadiusForBlast, {.defaultValue = 5.f, .min = 0.5, .max = 50})
            .field("blastDamage", &R::blastDamage, {.defaultValue = 100.f, .min = 0, .max = 10000});
        return s;
    }();
    return instance;
}

const schema::RecordSchema<BombHurdle>& schemaFor(std::type_identity<BombHurdle>) {
    using R = BombHurdle;
    static const schema::RecordSchema<R> instance = [] {
        schema::RecordSchema<R> s("BombHurdle");
        // Center and size have no default, so a hurdle must give both, and a size of 0 is refused.
        // Leaving material out gives wood, while writing an empty string is an error.
        s.field("center", &R::center, {.required = true, .min = -kWorldBound, .max = kWorldBound})
            .field("size", &R::size, {.required = true, .min = 0.05, .max = 100})
            .field("rotationY", &R::rotationY, {.defaultValue = 0.f, .min = -360, .max = 360})
            .field("material", &R::material, {.defaultValue = "wood", .maxLength = 40, .nonEmpty = true});
        return s;
    }();
    return instance;
}

const schema::RecordSchema<BombPickup>& schemaFor(std::type_identity<BombPickup>) {
    using R = BombPickup;
    static const schema::RecordSchema<R> instance = [] {
        schema::RecordSchema<R> s("BombPickup");
        s.field("name", &R::name, {.required = true, .maxLength = 64, .nonEmpty = true})
            .field("position", &R::position, {.required = true, .min = -kWorldBound, .max = kWorldBound});
        return s;
    }();
    return instance;
}

// Only the two settings records have a defaults() function; a hurdle or pickup has required fields
// that no default could fill.
const PlantBombSettings& PlantBombSettings::defaults() {
    static const PlantBombSettings instance = schemaFor(std::type_identity<PlantBombSettings>{}).defaults();
    return instance;
}

const PlantedBombSettings& PlantedBombSettings::defaults() {
    static const PlantedBombSettings instance = schemaFor(std::type_identity<PlantedBombSettings>{}).defaults();
    return instance;
}

}  // namespace content
