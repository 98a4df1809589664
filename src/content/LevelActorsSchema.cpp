/*
 * Defines how a level's civilians, audience, hostage room, vehicles and dogs are read from a
 * mission file: the keys, defaults and limits of each record. Small helpers build the options that
 * several records share, and each schemaFor overload assembles one schema from them on its first
 * call and returns that same object afterwards. The LevelActors schema gathers the placements into
 * the level's lists. Settings records have schemas of their own, which the placements embed and
 * the defaults() methods use to fill a record made in code.
 */
#include "content/LevelActors.h"

#include "content/LevelLimits.h"
#include "content/SoundCatalogue.h"

namespace content {

namespace {

// The longest list of points a record may give. It must stay at least as large as the pipe piece
// limit of 16, since each piece needs its own stream and smoke.
constexpr std::size_t kMaxPoints = 32;

// Required, because other parts of a mission refer to objects by name, and held to the same 64
// characters as other level names.
schema::FieldOptions<std::string> nameField() {
    return {.required = true, .maxLength = kMaxNameLength, .nonEmpty = true};
}

// Holds each coordinate to -400 to 400. There is no default, so a forgotten place is an error
// instead of an object at the origin.
schema::FieldOptions<glm::vec3> placeField() {
    return {.required = true, .min = -kWorldBound, .max = kWorldBound};
}

// A route: at least `fewest` points inside the world.
schema::FieldOptions<std::vector<glm::vec3>> route(std::size_t fewest) {
    // Serves lists of separate points as well, such as a room's hostages and fires. The bounds
    // apply to the points and the item limits to the list, so route(4) takes 4 to 32 points.
    return {.required = true, .min = -kWorldBound, .max = kWorldBound, .minItems = fewest, .maxItems = kMaxPoints};
}

// The allowed names come from the sound catalogue, so a clip has to be listed there before a level
// file can name it. The defaults passed in below must be catalogue names too.
schema::FieldOptions<std::string> sound(std::string clip) {
    return {.defaultValue = std::move(clip),
            .maxLength = kMaxNameLength,
            .nonEmpty = true,
            .oneOf = SoundCatalogue::names(),
            .oneOfKind = "sound"};
}

// Takes a material name or a colour such as #5a6b3a as plain text. Only the length is limited
// here; whether a material of that name exists is not looked up.
schema::FieldOptions<std::string> colour(std::string material) {
    return {.defaultValue = std::move(material), .maxLength = 40, .nonEmpty = true};
}

// The fields shared by the three kinds of placed people. R needs name, position, rotationY and
// clothes members; only the default clothes colour differs between the kinds. Vehicles and dogs
// have no clothes and list their fields themselves.
template <class R>
void addPlacementFields(schema::RecordSchema<R>& s, std::string clothes) {
    s.field("name", &R::name, nameField())
        .field("position", &R::position, placeField())
        .field("rotationY", &R::rotationY, {.defaultValue = 0.f, .min = -360, .max = 360})
        .field("clothes", &R::clothes, colour(std::move(clothes)));
}

}  // namespace

const schema::RecordSchema<CivilianSettings>& schemaFor(std::type_identity<CivilianSettings>) {
    using R = CivilianSettings;
    // A function-local static is built once, even if two threads make the first call together, and
    // the lambda lets the schema be filled in before it becomes const.
    static const schema::RecordSchema<R> instance = [] {
        schema::RecordSchema<R> s("CivilianSettings");
        s.field("health", &R::health, {.defaultValue = 100.f, .min = 1, .max = 10000})
            .field("speed", &R::speed, {.defaultValue = 1.6f, .min = 0.1, .max = 10});
        return s;
    }();
    return instance;
}

// Takes the values from the schema, so health 100 and speed 1.6 are written in one place. A
// CivilianSettings that is merely declared does not get them from here.
const CivilianSettings& CivilianSettings::defaults() {
    static const CivilianSettings instance = schemaFor(std::type_identity<CivilianSettings>{}).defaults();
    return instance;
}

const schema::RecordSchema<CivilianPlacement>& schemaFor(std::type_identity<CivilianPlacement>) {
    using R = CivilianPlacement;
    static const schema::RecordSchema<R> instance = [] {
        schema::RecordSchema<R> s("CivilianPlacement");
        addPlacementFields(s, "#d9a441");
        // Embedding reads the settings at the placement's own level: a file writes health and
        // speed beside position, not in a nested object. The lambda hands over the settings part
        // of the placement, so the values land in the same record. A key added to CivilianSettings
        // must therefore not clash with one used here.
        s.embed([](R& c) -> CivilianSettings& { return c; })
            .field("patrollingPoints", &R::patrollingPoints, route(1))
            .field("deathSound", &R::deathSound, sound("civilian_death"))
            .field("screamingSound", &R::screamingSound, sound("civilian_shout_scream"))
            .field("dontShootSound", &R::dontShootSound, sound("civilian_shout_dont_shoot"))
            .field("helpSound", &R::helpSound, sound("civilian_shout_help"))
            .field("help2Sound", &R::help2Sound, sound("civilian_shout_help_2"));
        return s;
    }();
    return instance;
}

const schema::RecordSchema<FleeingCivilianPlacement>& schemaFor(std::type_identity<FleeingCivilianPlacement>) {
    using R = FleeingCivilianPlacement;
    static const schema::RecordSchema<R> instance = [] {
        schema::RecordSchema<R> s("FleeingCivilianPlacement");
        addPlacementFields(s, "#b8483a");
        // Unlike CivilianPlacement this embeds no CivilianSettings, so health and speed are not
        // among its keys; the pace is runSpeed. One running point is enough.
        s.field("runSpeed", &R::runSpeed, {.defaultValue = 4.f, .min = 0.5, .max = 12})
            .field("explosionCheck", &R::explosionCheck, {.defaultValue = false})
            .field("runningPoints", &R::runningPoints, route(1));
        return s;
    }();
    return instance;
}

const schema::RecordSchema<AudiencePlacement>& schemaFor(std::type_identity<AudiencePlacement>) {
    using R = AudiencePlacement;
    static const schema::RecordSchema<R> instance = [] {
        schema::RecordSchema<R> s("AudiencePlacement");
        addPlacementFields(s, "#6f7fa8");
        // An audience member has no route, only a place and an animation, which is Idle unless the
        // file says otherwise.
        s.field("animType", &R::animType, {.defaultValue = AnimType::Idle});
        return s;
    }();
    return instance;
}

const schema::RecordSchema<PipePiece>& schemaFor(std::type_identity<PipePiece>) {
    using R = PipePiece;
    static const schema::RecordSchema<R> instance = [] {
        schema::RecordSchema<R> s("PipePiece");
        // The smallest size is above zero, so a piece cannot be flat or inside out.
        s.field("center", &R::center, placeField()).field("size", &R::size, {.required = true, .min = 0.01, .max = 50});
        return s;
    }();
    return instance;
}

// Everything in a room is required: a level may leave the room out, but one that gives it must
// give it whole. The schema can only bound each list by itself. With six pipe pieces, four water
// streams pass here and are then reported by LevelActorRules, which compares the lists.
const schema::RecordSchema<HostageRoom>& schemaFor(std::type_identity<HostageRoom>) {
    using R = HostageRoom;
    static const schema::RecordSchema<R> instance = [] {
        schema::RecordSchema<R> s("HostageRoom");
        // A trigger may be up to 800 wide, the full span from -400 to 400.
        s.field("triggerCenter", &R::triggerCenter, placeField())
            .field("triggerSize", &R::triggerSize, {.required = true, .min = 0.1, .max = 2 * kWorldBound})
            .field("hostages", &R::hostages, route(1))
            .field("molotovPosition", &R::molotovPosition, placeField())
            .field("fires", &R::fires, route(1))
            .field("pipePieces", &R::pipePieces, {.required = true, .minItems = 1, .maxItems = 16})
            // The rescue turns on stream 3 after the pieces' own: a room has at least four.
            .field("waterStreams", &R::waterStreams, route(4))
            .field("smoke", &R::smoke, route(1));
        return s;
    }();
    return instance;
}

const schema::RecordSchema<VehicleSettings>& schemaFor(std::type_identity<VehicleSettings>) {
    using R = VehicleSettings;
    static const schema::RecordSchema<R> instance = [] {
        schema::RecordSchema<R> s("VehicleSettings");
        // The strings are the keys a mission file writes, spelled and capitalised exactly so.
        // Changing one breaks the files that use it, even if the member keeps its name.
        s.field("Health", &R::Health, {.defaultValue = 100.f, .min = 1, .max = 100000})
            .field("VahicleStartTime", &R::VahicleStartTime, {.defaultValue = 0.f, .min = 0, .max = 3600});
        return s;
    }();
    return instance;
}

// Gives a vehicle made in code the same start as one whose file omits both settings: health 100
// and a start time of 0.
const VehicleSettings& VehicleSettings::defaults() {
    static const VehicleSettings instance = schemaFor(std::type_identity<VehicleSettings>{}).defaults();
    return instance;
}

const schema::RecordSchema<VehiclePlacement>& schemaFor(std::type_identity<VehiclePlacement>) {
    using R = VehiclePlacement;
    static const schema::RecordSchema<R> instance = [] {
        schema::RecordSchema<R> s("VehiclePlacement");
        // kind has no default, so each vehicle must state it. boss may be left out, which means no
        // passengers, and holds at most eight names. This schema sees one vehicle at a time, so
        // LevelActorRules checks that the names belong to placed soldiers and that none is listed
        // twice.
        s.field("name", &R::name, nameField())
            .field("kind", &R::kind, {.required = true})
            .field("position", &R::position, placeField())
            .field("rotationY", &R::rotationY, {.defaultValue = 0.f, .min = -360, .max = 360})
            .field("paint", &R::paint, colour("#5a6b3a"))
            .embed([](R& v) -> VehicleSettings& { return v; })
            .field("pathSpeed", &R::pathSpeed, {.defaultValue = 6.f, .min = 0.1, .max = 80})
            .field("loopPath", &R::loopPath, {.defaultValue = false})
            .field("path", &R::path, route(1))
            .field("boss", &R::boss,
                   {.defaultValue = std::vector<std::string>{},
                    .maxItems = 8,
                    .maxLength = kMaxNameLength,
                    .nonEmpty = true});
        return s;
    }();
    return instance;
}

const schema::RecordSchema<DogSettings>& schemaFor(std::type_identity<DogSettings>) {
    using R = DogSettings;
    static const schema::RecordSchema<R> instance = [] {
        schema::RecordSchema<R> s("DogSettings");
        // Modes 1 to 3 chase within 7, 9 and 13 units; 0 only patrols.
        s.field("levelMode", &R::levelMode, {.defaultValue = 0, .min = 0, .max = 3})
            .field("speed_normal", &R::speed_normal, {.defaultValue = 2.f, .min = 0.1, .max = 20})
            .field("speed_fast", &R::speed_fast, {.defaultValue = 5.f, .min = 0.1, .max = 30})
            .field("delay", &R::delay, {.defaultValue = 1.5f, .min = 0, .max = 60});
        return s;
    }();
    return instance;
}

// With no settings given, a dog has levelMode 0 and so only patrols; a chase has to be asked for.
const DogSettings& DogSettings::defaults() {
    static const DogSettings instance = schemaFor(std::type_identity<DogSettings>{}).defaults();
    return instance;
}

const schema::RecordSchema<DogPlacement>& schemaFor(std::type_identity<DogPlacement>) {
    using R = DogPlacement;
    static const schema::RecordSchema<R> instance = [] {
        schema::RecordSchema<R> s("DogPlacement");
        // post is a required place of its own, separate from both position and the patrol points,
        // so a dog with a single patrol point still gives three places.
        s.field("name", &R::name, nameField())
            .field("position", &R::position, placeField())
            .field("rotationY", &R::rotationY, {.defaultValue = 0.f, .min = -360, .max = 360})
            .field("post", &R::post, placeField())
            .embed([](R& d) -> DogSettings& { return d; })
            .field("PetrollingPoints", &R::PetrollingPoints, route(1));
        return s;
    }();
    return instance;
}

const schema::RecordSchema<LevelActors>& schemaFor(std::type_identity<LevelActors>) {
    using R = LevelActors;
    static const schema::RecordSchema<R> instance = [] {
        schema::RecordSchema<R> s("LevelActors");
        // The lists default to empty, and hostageRoom stays unset when absent, so a mission needs
        // no keys for actors it does not have. The limits also bound walkerCount(): 24 civilians,
        // 24 fleeing and 12 dogs make at most 60 agents in the level's crowd. Raising one of those
        // three raises that total.
        s.field("civilians", &R::civilians, {.defaultValue = std::vector<CivilianPlacement>{}, .maxItems = 24})
            .field("fleeingCivilians", &R::fleeingCivilians,
                   {.defaultValue = std::vector<FleeingCivilianPlacement>{}, .maxItems = 24})
            .field("audience", &R::audience, {.defaultValue = std::vector<AudiencePlacement>{}, .maxItems = 64})
            .field("hostageRoom", &R::hostageRoom)
            .field("vehicles", &R::vehicles, {.defaultValue = std::vector<VehiclePlacement>{}, .maxItems = 16})
            .field("dogs", &R::dogs, {.defaultValue = std::vector<DogPlacement>{}, .maxItems = 12});
        return s;
    }();
    return instance;
}

// The list is kept by hand: a new placement record appears in the output only when it is added
// here.
std::vector<schema::SchemaDescription> levelActorSchemas() {
    return {schemaFor(std::type_identity<LevelActors>{}).describe(),
            schemaFor(std::type_identity<CivilianPlacement>{}).describe(),
            schemaFor(std::type_identity<FleeingCivilianPlacement>{}).describe(),
            schemaFor(std::type_identity<AudiencePlacement>{}).describe(),
            schemaFor(std::type_identity<HostageRoom>{}).describe(),
            schemaFor(std::type_identity<VehiclePlacement>{}).describe(),
            schemaFor(std::type_identity<DogPlacement>{}).describe()};
}

}  // namespace content
