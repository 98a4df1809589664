/*
 * Defines how the "gunmen" of a mission are read: keys, defaults and limits for the placement, the
 * soldier's settings and the three optional movement parts. GunmanPlacement ties them together,
 * embedding the settings and holding the movement parts as nested records. Each schema is built
 * once, on the first call of its schemaFor, and shared from then on. gunmanSchemas turns them into
 * descriptions for content_check to print.
 */
#include "content/GunmanRecords.h"

#include "content/LevelLimits.h"
#include "content/SoundCatalogue.h"

namespace content {

const schema::RecordSchema<SideStepSettings>& schemaFor(std::type_identity<SideStepSettings>) {
    using R = SideStepSettings;
    static const schema::RecordSchema<R> instance = [] {
        schema::RecordSchema<R> s("SideStepSettings");
        // The target has no default, so a sideStep without maxMoveTo is an error. The speed must
        // be greater than 0, while startWait may be exactly 0.
        s.field("maxMoveTo", &R::maxMoveTo, {.required = true, .min = -kWorldBound, .max = kWorldBound})
            .field("movementSpeed", &R::movementSpeed, {.defaultValue = 1.5f, .max = 10, .above = 0})
            .field("startWait", &R::startWait, {.defaultValue = 0.5f, .min = 0, .max = 60})
            .field("isMoveRight", &R::isMoveRight, {.defaultValue = true});
        return s;
    }();
    return instance;
}

const schema::RecordSchema<RunSettings>& schemaFor(std::type_identity<RunSettings>) {
    using R = RunSettings;
    static const schema::RecordSchema<R> instance = [] {
        schema::RecordSchema<R> s("RunSettings");
        // Being required and having at least one item are separate rules: the first refuses a
        // missing list, the second an empty one. At most 16 points are accepted.
        s.field("moveToPoints", &R::moveToPoints,
                {.required = true, .min = -kWorldBound, .max = kWorldBound, .minItems = 1, .maxItems = 16})
            .field("firstRunDelay", &R::firstRunDelay, {.defaultValue = 0.f, .min = 0, .max = 60});
        return s;
    }();
    return instance;
}

const schema::RecordSchema<TakePositionSettings>& schemaFor(std::type_identity<TakePositionSettings>) {
    using R = TakePositionSettings;
    static const schema::RecordSchema<R> instance = [] {
        schema::RecordSchema<R> s("TakePositionSettings");
        // The same speed limits and default as in SideStepSettings, but written out separately, so
        // a change there does not reach this record. The wait differs: it defaults to 0 here and
        // to 0.5 there.
        s.field("positionToTake", &R::positionToTake, {.required = true, .min = -kWorldBound, .max = kWorldBound})
            .field("moveRight", &R::moveRight, {.defaultValue = true})
            .field("movementSpeed", &R::movementSpeed, {.defaultValue = 1.5f, .max = 10, .above = 0})
            .field("startWaitTime", &R::startWaitTime, {.defaultValue = 0.f, .min = 0, .max = 60});
        return s;
    }();
    return instance;
}

const schema::RecordSchema<EnemyControllerSettings>& schemaFor(std::type_identity<EnemyControllerSettings>) {
    using R = EnemyControllerSettings;
    static const schema::RecordSchema<R> instance = [] {
        schema::RecordSchema<R> s("EnemyControllerSettings");
        // Every field has a default, so a placement needs to name only what differs. The default
        // ranges run from 1 to 1.5 for firing and from 1.5 to 2 for moving; keep each minimum
        // below its maximum when changing them.
        s.field("HP", &R::HP, {.defaultValue = 100, .min = 1, .max = 10000})
            .field("fireSpeed", &R::fireSpeed, {.defaultValue = 1.f, .min = 0.05, .max = 60})
            .field("bulletDamage", &R::bulletDamage, {.defaultValue = 2, .min = 0, .max = 100})
            .field("hasRagdoll", &R::hasRagdoll, {.defaultValue = false})
            .field("fireDurationMin", &R::fireDurationMin, {.defaultValue = 1.f, .min = 0, .max = 60})
            .field("fireDurationMax", &R::fireDurationMax, {.defaultValue = 1.5f, .min = 0, .max = 60})
            .field("moveDurationMin", &R::moveDurationMin, {.defaultValue = 1.5f, .min = 0, .max = 60})
            .field("moveDurationMax", &R::moveDurationMax, {.defaultValue = 2.f, .min = 0, .max = 60})
            .field("cantMove", &R::cantMove, {.defaultValue = false})
            .field("isAboveGround", &R::isAboveGround, {.defaultValue = false});
        return s;
    }();
    return instance;
}

const EnemyControllerSettings& EnemyControllerSettings::defaults() {
    // Goes through the schema, so a soldier made in code starts from the same values as one whose
    // placement leaves these fields out.
    static const EnemyControllerSettings instance = schemaFor(std::type_identity<EnemyControllerSettings>{}).defaults();
    return instance;
}

const schema::RecordSchema<GunmanPlacement>& schemaFor(std::type_identity<GunmanPlacement>) {
    using R = GunmanPlacement;
    static const schema::RecordSchema<R> instance = [] {
        schema::RecordSchema<R> s("GunmanPlacement");
        // The embed call hands the schema the EnemyControllerSettings base of the placement, which
        // lets a mission write "HP" beside "name" instead of in a nested object. The three
        // movement parts carry no options because they are std::optional members. A fireSound has
        // to be one of the catalogue's names, so a renamed clip also needs the default here
        // changed.
        s.field("name", &R::name, {.required = true, .maxLength = 64, .nonEmpty = true})
            .field("position", &R::position, {.required = true, .min = -kWorldBound, .max = kWorldBound})
            .field("rotationY", &R::rotationY, {.defaultValue = 0.f, .min = -360, .max = 360})
            .field("sightRadius", &R::sightRadius, {.defaultValue = 0.f, .min = 0, .max = 200})
            .embed([](R& placement) -> EnemyControllerSettings& { return placement; })
            .field("sideStep", &R::sideStep)
            .field("run", &R::run)
            .field("takePosition", &R::takePosition)
            .field("fireSound", &R::fireSound,
                   {.defaultValue = "soldier_fire_2",
                    .maxLength = 64,
                    .nonEmpty = true,
                    .oneOf = SoundCatalogue::names(),
                    .oneOfKind = "sound"});
        return s;
    }();
    return instance;
}

// EnemyControllerSettings has no entry of its own, since it is embedded in GunmanPlacement. A new
// nested record has to be added to this list, or content_check --schema will not print it.
std::vector<schema::SchemaDescription> gunmanSchemas() {
    return {schemaFor(std::type_identity<GunmanPlacement>{}).describe(),
            schemaFor(std::type_identity<SideStepSettings>{}).describe(),
            schemaFor(std::type_identity<RunSettings>{}).describe(),
            schemaFor(std::type_identity<TakePositionSettings>{}).describe()};
}

}  // namespace content
