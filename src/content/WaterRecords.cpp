/*
 * Defines how a level's water content is read: a LevelWater record with a switch and three lists,
 * whose items are pickups, mines and hanging enemies with schemas of their own. Each schema is
 * built once, on the first call of its schemaFor overload, and shared after that. waterSchemas()
 * gathers the descriptions of all four.
 */
#include "content/WaterRecords.h"

#include "content/LevelLimits.h"

namespace content {

const schema::RecordSchema<WaterPickupPlacement>& schemaFor(std::type_identity<WaterPickupPlacement>) {
    using R = WaterPickupPlacement;
    static const schema::RecordSchema<R> instance = [] {
        schema::RecordSchema<R> s("WaterPickupPlacement");
        // The size has a lower limit of 0.2, so a pickup can't be given a flat or negative extent.
        s.field("name", &R::name, {.required = true, .maxLength = 64, .nonEmpty = true})
            .field("position", &R::position, {.required = true, .min = -kWorldBound, .max = kWorldBound})
            .field("size", &R::size, {.defaultValue = glm::vec3(2.f, 3.f, 2.f), .min = 0.2, .max = 50});
        return s;
    }();
    return instance;
}

const schema::RecordSchema<MinePlacement>& schemaFor(std::type_identity<MinePlacement>) {
    using R = MinePlacement;
    static const schema::RecordSchema<R> instance = [] {
        schema::RecordSchema<R> s("MinePlacement");
        // degreesPerSecond may be negative, which allows turning either way, while amplitude and
        // frequency start at 0, a value that is itself allowed.
        s.field("name", &R::name, {.required = true, .maxLength = 64, .nonEmpty = true})
            .field("position", &R::position, {.required = true, .min = -kWorldBound, .max = kWorldBound})
            .field("amplitude", &R::amplitude, {.defaultValue = 0.15f, .min = 0, .max = 5})
            .field("frequency", &R::frequency, {.defaultValue = 0.5f, .min = 0, .max = 10})
            .field("degreesPerSecond", &R::degreesPerSecond, {.defaultValue = 15.f, .min = -720, .max = 720});
        return s;
    }();
    return instance;
}

const schema::RecordSchema<HangingEnemyPlacement>& schemaFor(std::type_identity<HangingEnemyPlacement>) {
    using R = HangingEnemyPlacement;
    static const schema::RecordSchema<R> instance = [] {
        schema::RecordSchema<R> s("HangingEnemyPlacement");
        // A hanging enemy has no default for riseTo or gunman, so leaving out either is an error.
        // hangTime must be greater than 0, whereas launchSize may be zero and is so by default.
        s.field("name", &R::name, {.required = true, .maxLength = 64, .nonEmpty = true})
            .field("position", &R::position, {.required = true, .min = -kWorldBound, .max = kWorldBound})
            .field("riseTo", &R::riseTo, {.required = true, .min = -kWorldBound, .max = kWorldBound})
            .field("hangTime", &R::hangTime, {.defaultValue = 2.f, .max = 100, .above = 0})
            .field("gunman", &R::gunman, {.required = true})
            .field("launchCenter", &R::launchCenter,
                   {.defaultValue = glm::vec3(0.f), .min = -kWorldBound, .max = kWorldBound})
            .field("launchSize", &R::launchSize, {.defaultValue = glm::vec3(0.f), .min = 0, .max = 100});
        return s;
    }();
    return instance;
}

const schema::RecordSchema<LevelWater>& schemaFor(std::type_identity<LevelWater>) {
    using R = LevelWater;
    static const schema::RecordSchema<R> instance = [] {
        schema::RecordSchema<R> s("LevelWater");
        // No field is required, so an empty object is a valid record: swimmer is false and the
        // three lists are empty. The maxItems values cap how many items one level may hold, such
        // as 12 hanging enemies.
        s.field("swimmer", &R::swimmer, {.defaultValue = false})
            .field("waterPickups", &R::waterPickups,
                   {.defaultValue = std::vector<WaterPickupPlacement>{}, .maxItems = 40})
            .field("mines", &R::mines, {.defaultValue = std::vector<MinePlacement>{}, .maxItems = 60})
            .field("hangingEnemies", &R::hangingEnemies,
                   {.defaultValue = std::vector<HangingEnemyPlacement>{}, .maxItems = 12});
        return s;
    }();
    return instance;
}

// The containing record comes first, then its item types in the order of its list fields. A new
// water record needs an entry here to be described.
std::vector<schema::SchemaDescription> waterSchemas() {
    return {schemaFor(std::type_identity<LevelWater>{}).describe(),
            schemaFor(std::type_identity<WaterPickupPlacement>{}).describe(),
            schemaFor(std::type_identity<MinePlacement>{}).describe(),
            schemaFor(std::type_identity<HangingEnemyPlacement>{}).describe()};
}

}  // namespace content
