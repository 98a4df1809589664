/*
 * Checks the parts of a level that depend on one another, once the mission has been read into a
 * MissionDefinition. The two checks are independent and leave the mission unchanged; they only add
 * errors to the context, so one pass reports the problems of both.
 */
#include "content/LevelActorRules.h"

#include <set>
#include <string>

namespace content {

namespace {

void reportActor(schema::ReadContext& ctx, const std::string& pointer, std::string message) {
    ctx.errorIn(ctx.file(), pointer, std::move(message));
}

void checkBossCars(const MissionDefinition& m, schema::ReadContext& ctx) {
    // Only the enemies list and the waves count as placed soldiers; gunmen and ship enemies do
    // not.
    std::set<std::string, std::less<>> soldiers;
    for (const EnemyPlacement& e : m.enemies) soldiers.insert(e.name);
    for (const Wave& w : m.waves)
        for (const EnemyPlacement& e : w.enemies) soldiers.insert(e.name);
    std::set<std::string, std::less<>> carried;
    for (std::size_t v = 0; v < m.actors.vehicles.size(); ++v) {
        const VehiclePlacement& vehicle = m.actors.vehicles[v];
        for (std::size_t b = 0; b < vehicle.boss.size(); ++b) {
            // Follows the file's layout, where vehicles sit at the mission's top level: the first
            // boss of the third car is /vehicles/2/boss/0.
            const std::string pointer = "/vehicles/" + std::to_string(v) + "/boss/" + std::to_string(b);
            const std::string& name = vehicle.boss[b];
            // A name enters carried only once it is known to be placed. A repeat is reported
            // wherever it occurs, within one car too.
            if (!soldiers.contains(name)) {
                reportActor(ctx, pointer, "names no placed soldier (\"" + name + "\")");
            } else if (!carried.insert(name).second) {
                reportActor(ctx, pointer, "\"" + name + "\" rides in another car already");
            }
        }
    }
}

void checkHostageRoom(const MissionDefinition& m, schema::ReadContext& ctx) {
    if (!m.actors.hostageRoom) return;
    const HostageRoom& room = *m.actors.hostageRoom;
    const std::size_t pieces = room.pipePieces.size();
    const auto perPiece = [&](const std::vector<glm::vec3>& list, const char* field) {
        // Five pieces with four entries is an error; spare entries are allowed.
        if (list.size() < pieces)
            reportActor(
                ctx, std::string("/hostageRoom/") + field,
                "needs one entry per pipe piece (" + std::to_string(pieces) + "), has " + std::to_string(list.size()));
    };
    perPiece(room.waterStreams, "waterStreams");
    perPiece(room.smoke, "smoke");
}

}  // namespace

void LevelActorRules::check(const MissionDefinition& mission, schema::ReadContext& ctx) {
    checkBossCars(mission, ctx);
    checkHostageRoom(mission, ctx);
}

}  // namespace content
