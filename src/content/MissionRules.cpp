/*
 * Checks what a single field's type cannot express: whether the parts of a mission fit together,
 * such as kill counts against placed enemies or a blast radius against the distance to its hurdle.
 * check runs the passes one after another over the same read-only mission, and each local pass
 * writes what it finds into the shared context as a JSON pointer plus a message. A broken rule
 * does not stop the passes after it, so one run can report many problems. The caller learns the
 * outcome from the context alone. Values must already be well formed, since several counts are
 * cast to unsigned before they are compared.
 */
#include "content/MissionRules.h"

#include "content/LevelActorRules.h"
#include "content/LevelLimits.h"
#include "content/SurfaceMaterials.h"
#include "platform/schema/RecordSchema.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <string>
#include <utility>

#include <glm/common.hpp>
#include <glm/trigonometric.hpp>

namespace content {

namespace {

const std::string kConditions = "/levelConditions";

std::string at(const std::string& pointer, std::string_view key) {
    return schema::ReadContext::child(pointer, key);
}

// A rule is broken by the mission as a whole (its templates and itself), so the mission is the
// file named, even when the field pointed at came from a template.
void report(schema::ReadContext& ctx, const std::string& pointer, std::string message) {
    ctx.errorIn(ctx.file(), pointer, std::move(message));
}

// Gives the number with the fitting noun: 1 becomes "1 kill", while 0 and 2 become "0 kills" and
// "2 kills".
std::string count(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Compares the task flags with the counts and objects they depend on. The checks are mostly
// independent, so one mission can collect several errors here.
void checkTasks(const MissionDefinition& m, schema::ReadContext& ctx) {
    const LevelWithConditions& c = m.levelMeta.levelConditions;
    if (!c.isplantBomb && !c.isKillEnemies) {
        report(ctx, kConditions,
               "sets neither isplantBomb nor isKillEnemies: without a main task the first kill ends the mission");
    }

    // One row per side task, so that the three share the same two checks and each error still
    // points at its own flag or count field.
    struct SideTask {
        bool on;
        const char* flag;
        int count;
        const char* countField;
    };
    const SideTask sideTasks[] = {
        {c.isKillWithHeadShot, "isKillWithHeadShot", c.headShotCount, "headShotCount"},
        {c.isKillWithSpecificGun, "isKillWithSpecificGun", c.specificGunKillCount, "specificGunKillCount"},
        {c.isKillWithGrenade, "isKillWithGrenade", c.grenadeKillEnemyCount, "grenadeKillEnemyCount"},
    };
    for (const SideTask& task : sideTasks) {
        if (!task.on) continue;
        // Without the enemy task totalEnemies has no meaning for a side task, so only the missing
        // task is reported. With it, 12 headshots against a totalEnemies of 10 is an error, while
        // 10 against 10 passes.
        if (!c.isKillEnemies) {
            report(ctx, at(kConditions, task.flag),
                   "needs isKillEnemies: side tasks are only counted inside the enemy task");
        } else if (task.count > c.totalEnemies) {
            report(ctx, at(kConditions, task.countField),
                   "asks for " + count(std::size_t(task.count), "kill", "kills") + " but totalEnemies is " +
                       std::to_string(c.totalEnemies));
        }
    }
    // Two fields describe the special gun, its name and its type. Each is tested separately, so a
    // mission that lacks both gets both errors.
    if (c.isKillWithSpecificGun) {
        if (c.specificGunName.empty()) {
            report(ctx, at(kConditions, "specificGunName"),
                   "must name the special gun when isKillWithSpecificGun is set");
        }
        if (m.levelMeta.gunType == GunType::none) {
            report(ctx, "/levelMeta/gunType", "must name the gun that counts for isKillWithSpecificGun");
        }
    }
    if (m.levelMeta.initialGun != InitialGun::none && !c.isGiveInitialSpecialGun) {
        report(ctx, "/levelMeta/initialGun",
               "is only handed to the player when levelConditions.isGiveInitialSpecialGun is set");
    }

    // The cast needs a totalEnemies that is not negative: a negative one would become a huge
    // unsigned number and be reported as too many kills. Asking for exactly as many kills as can
    // be made is allowed.
    if (c.isKillEnemies && m.killableCount() < std::size_t(c.totalEnemies)) {
        report(ctx, at(kConditions, "totalEnemies"),
               "asks for " + count(std::size_t(c.totalEnemies), "kill", "kills") + " but the mission places only " +
                   (m.water.waterPickups.empty() ? count(m.killableCount(), "enemy", "enemies")
                                                 : count(m.killableCount(), "enemy or pickup", "enemies and pickups")));
    }
    if (c.isplantBomb) {
        // More sites than bombs are fine; only a shortage is an error. With totalBombCount 3 and
        // two sites the message reads "asks for 3 bombs but the mission has only 2 bomb sites".
        if (m.bombSites.size() < std::size_t(c.totalBombCount)) {
            report(ctx, at(kConditions, "totalBombCount"),
                   "asks for " + count(std::size_t(c.totalBombCount), "bomb", "bombs") + " but the mission has only " +
                       count(m.bombSites.size(), "bomb site", "bomb sites"));
        }
        if (!m.plantedBomb) report(ctx, "/plantedBomb", "is required when levelConditions.isplantBomb is set");
        if (!m.bombParticles) report(ctx, "/bombParticles", "is required when levelConditions.isplantBomb is set");
    }
}

void checkShootingModes(const MissionDefinition& m, schema::ReadContext& ctx) {
    const std::pair<bool, const char*> modes[] = {{m.isBubbleShooting, "/isBubbleShooting"},
                                                  {m.isNetShooting, "/isNetShooting"},
                                                  {m.isHangOnShooting, "/isHangOnShooting"}};
    int set = 0;
    for (const auto& [on, pointer] : modes) {
        // The counter rises only for modes that are on, and the error is raised when it reaches
        // exactly 2. With all three set, the one error points at /isNetShooting, and the third
        // mode adds none.
        if (on && ++set == 2) {
            report(ctx, pointer, "only one of isBubbleShooting, isNetShooting and isHangOnShooting may be set");
        }
    }
}

// Checks that each wave from wave 1 on can be reached: its kill count must rise above the one
// before, stay below the total, and be possible with the soldiers already out. The early returns
// keep the later checks from running on lists that do not belong together.
void checkWaves(const MissionDefinition& m, schema::ReadContext& ctx) {
    const LevelWithConditions& c = m.levelMeta.levelConditions;
    const auto& index = m.wavesSpawningIndex;
    if (!m.waves.empty() && !c.isKillEnemies) {
        report(ctx, "/waves", "need levelConditions.isKillEnemies: waves start as the enemy task counts kills");
        return;
    }
    // The loop below reads waves[k - 1] for each index entry, so unequal lengths could read past
    // the end of waves. Two empty lists pass, and the loop then does nothing.
    if (index.size() != m.waves.size()) {
        report(ctx, "/wavesSpawningIndex",
               "has " + count(index.size(), "entry", "entries") + " but there are " +
                   count(m.waves.size(), "wave", "waves") + ": give one kill count per wave");
        return;
    }
    std::size_t out = m.enemies.size();  // soldiers that can be killed before wave k starts
    // Starts at 1, so entry 0 is only used as a list position and its value is not tested. Wave 0
    // counts as already out when wave 1 is judged.
    for (std::size_t k = 1; k < index.size(); ++k) {
        // With 4 placed enemies and waves of 3 and 5, out is 4 + 3 = 7 for wave 1. A kill count of
        // 7 can be reached; 8 could not, because the soldiers needed for it would only come with
        // the wave itself. The sum grows before the tests, so a bad entry does not spoil the
        // figure for later waves.
        out += m.waves[k - 1].enemies.size();
        const std::string pointer = schema::ReadContext::child("/wavesSpawningIndex", k);
        const int kills = index[k];
        // The branches form one chain, so each entry gets at most one error, and the comparison
        // with out is made only for entries that passed the simpler tests.
        if (k == 1 && kills < 1) {
            report(ctx, pointer, "must be at least 1: wave 1 starts when the kill count reaches it");
        } else if (k > 1 && kills <= index[k - 1]) {
            report(ctx, pointer, "must be greater than " + std::to_string(index[k - 1]) + ", the entry before it");
        } else if (kills >= c.totalEnemies) {
            report(ctx, pointer,
                   "must be below totalEnemies (" + std::to_string(c.totalEnemies) +
                       "): the kill that ends the enemy task never starts a wave");
        } else if (std::size_t(kills) > out) {
            report(ctx, pointer,
                   "starts wave " + std::to_string(k) + " at kill " + std::to_string(kills) + " but only " +
                       count(out, "enemy is", "enemies are") + " out before it");
        }
    }
    // A single wave does not need these sounds. The early returns above skip this check as well.
    if (m.waves.size() > 1 && m.audioClips.size() < MissionRules::kWaveSoundCount) {
        report(ctx, "/audioClips",
               "needs at least " + std::to_string(MissionRules::kWaveSoundCount) +
                   " wave-start sounds when waves follow each other (one of them plays at random)");
    }
}

// Exact comparison, so case matters: a name that differs in one capital letter is unknown.
bool isBehaviourName(std::string_view name) {
    return std::find(kSoldierBehaviourNames.begin(), kSoldierBehaviourNames.end(), name) !=
           kSoldierBehaviourNames.end();
}

// Joins the names with commas for the error message, from the same table isBehaviourName searches,
// so the two cannot disagree.
std::string behaviourNames() {
    std::string out;
    for (std::string_view name : kSoldierBehaviourNames) out += (out.empty() ? "" : ", ") + std::string(name);
    return out;
}

// The soldier's behaviours draw waits from its ranges and read its patterns in turn; a short list
// would be read past its end.
void checkTactics(const EnemyPlacement& e, const std::string& pointer, schema::ReadContext& ctx) {
    const std::pair<const std::vector<int>*, const char*> ranges[] = {
        {&e.AttackDelay, "AttackDelay"}, {&e.CoverDelay, "CoverDelay"}, {&e.FireTime, "FireTime"}};
    for (const auto& [range, field] : ranges) {
        // The size test must come first, since the next branch reads entries 0 and 1. [3, 3] is a
        // valid range; [5, 2] is reported as ending (2) before it starts (5).
        if (range->size() != 2) {
            report(ctx, at(pointer, field),
                   "must be a range of two whole seconds [from, to], not " + count(range->size(), "entry", "entries"));
        } else if ((*range)[1] < (*range)[0]) {
            report(ctx, at(pointer, field),
                   "must not end (" + std::to_string((*range)[1]) + ") before it starts (" +
                       std::to_string((*range)[0]) + ")");
        }
    }
    const std::pair<const std::vector<int>*, const char*> patterns[] = {
        {&e.Hide_And_Fire, "Hide_And_Fire"}, {&e.Up_Down, "Up_Down"}, {&e.CoverInOut, "CoverInOut"}};
    for (const auto& [pattern, field] : patterns) {
        if (pattern->empty()) report(ctx, at(pointer, field), "is a pattern read in turn and needs at least one entry");
    }
    // Two settings lead to the same behaviour: the flag on a Tactical soldier, or the name on a
    // CustomCover one. The flag on any other type does not call for alert points here.
    const bool coverThenAttack = (e.TypeOfEnemies == Enemies::Tactical && e.AttackCoverThenAttack) ||
                                 (e.TypeOfEnemies == Enemies::CustomCover && e.MyName == "CoverThenAlertAndAttack");
    if (coverThenAttack && e.AlertPoints.empty()) {
        report(ctx, at(pointer, "AlertPoints"),
               "needs at least one point: CoverThenAlertAndAttack runs between an alert point and cover");
    }
}

void checkPoses(const EnemyPlacement& e, const std::string& pointer, schema::ReadContext& ctx) {
    if (e.StandingAnim.empty()) {
        // Entries count from 0, so with three poses the last valid index is 2 and 3 is reported.
        // The empty list is handled first to give the clearer message.
        report(ctx, at(pointer, "StandingAnim"), "needs at least one standing pose");
    } else if (std::size_t(e.indexOfStandingAnim) >= e.StandingAnim.size()) {
        report(ctx, at(pointer, "indexOfStandingAnim"),
               "is " + std::to_string(e.indexOfStandingAnim) + " but StandingAnim has only " +
                   count(e.StandingAnim.size(), "entry", "entries"));
    }
}

void checkSounds(const MissionDefinition& m, const EnemyPlacement& e, const std::string& pointer,
                 schema::ReadContext& ctx) {
    const std::pair<const std::vector<std::string>*, const char*> lists[] = {{&e.FireSound, "FireSound"},
                                                                             {&e.AlertSounds, "AlertSounds"},
                                                                             {&e.HitSound, "HitSound"},
                                                                             {&e.ReloadSound, "ReloadSound"},
                                                                             {&e.flashSound, "flashSound"}};
    // Each of these lists needs a clip whichever shooting mode is on. The extra text for FireSound
    // is chosen by comparing addresses, not contents, so another list that holds the same clips
    // does not get it.
    for (const auto& [list, field] : lists) {
        if (list->empty()) {
            report(ctx, at(pointer, field),
                   std::string("needs at least one clip") +
                       (list == &e.FireSound ? ": a soldier without a fire sound deals no damage" : ""));
        }
    }
    // Death sounds sit in a fixed layout: 0-1 bubble mode, 2-3 net mode, 4 on hang mode.
    struct Mode {
        bool on;
        const char* plays;
        std::size_t needed;
    };
    // The number needed is the highest entry a mode must find, plus one: net shooting may play
    // entry 3, so it needs 4. A soldier with three death sounds passes in bubble mode and fails in
    // net mode.
    const Mode modes[] = {{m.isBubbleShooting, "bubble shooting plays entry 0 or 1", 2},
                          {m.isNetShooting, "net shooting plays entry 2 or 3", 4},
                          {m.isHangOnShooting, "hang shooting plays an entry from 4 on", 5}};
    // DeadSound is tested once for each mode that is on; with none on, even an empty list passes.
    for (const Mode& mode : modes) {
        if (mode.on && e.DeadSound.size() < mode.needed) {
            report(ctx, at(pointer, "DeadSound"),
                   "has " + count(e.DeadSound.size(), "entry", "entries") + " but " + mode.plays + ": give at least " +
                       std::to_string(mode.needed));
        }
    }
}

void checkEnemies(const MissionDefinition& m, schema::ReadContext& ctx) {
    // Maps a soldier's name to the pointer where it was first seen. The map spans the starting
    // enemies and all waves, so a name must be unique in the whole mission, not just within its
    // wave.
    std::map<std::string, std::string> placedAt;
    auto visit = [&](const EnemyPlacement& e, const std::string& pointer) {
        // emplace keeps the first entry, so a third soldier of the same name is also reported
        // against the first one, not the second.
        const auto [it, fresh] = placedAt.emplace(e.name, pointer);
        if (!fresh) report(ctx, at(pointer, "name"), "\"" + e.name + "\" is already the name of " + it->second);
        // MyName only has to be a behaviour for CustomCover soldiers; on other types it is not
        // checked here.
        if (e.TypeOfEnemies == Enemies::CustomCover && e.MyName.empty()) {
            report(ctx, at(pointer, "MyName"), "must name the behaviour of a CustomCover soldier");
        } else if (e.TypeOfEnemies == Enemies::CustomCover && !isBehaviourName(e.MyName)) {
            report(ctx, at(pointer, "MyName"),
                   "\"" + e.MyName + "\" is no soldier behaviour (one of: " + behaviourNames() + ")");
        }
        checkTactics(e, pointer, ctx);
        checkPoses(e, pointer, ctx);
        checkSounds(m, e, pointer, ctx);
    };
    // Starting enemies are visited before the waves, so when a name occurs in both, the error
    // lands on the soldier in the wave.
    for (std::size_t i = 0; i < m.enemies.size(); ++i) visit(m.enemies[i], schema::ReadContext::child("/enemies", i));
    for (std::size_t w = 0; w < m.waves.size(); ++w) {
        // Builds the list's pointer once per wave, so the first soldier of the second wave is
        // named /waves/1/enemies/0.
        const std::string wave = at(schema::ReadContext::child("/waves", w), "enemies");
        for (std::size_t i = 0; i < m.waves[w].enemies.size(); ++i)
            visit(m.waves[w].enemies[i], schema::ReadContext::child(wave, i));
    }
}

// Each corner of a volume, turned by its rotation, must stay in the playable world; the schema
// already holds its center and size there.
void checkInsideWorld(const glm::vec3& center, const glm::vec3& size, float rotationY, const std::string& pointer,
                      schema::ReadContext& ctx) {
    const float turn = glm::radians(rotationY);
    // Absolute values make the formula below hold for any turn: they give how much of each
    // horizontal side falls along x and along z.
    const float c = std::fabs(std::cos(turn)), s = std::fabs(std::sin(turn));
    // Half the extent of the upright box that encloses the turned volume. A 4 x 2 x 2 volume
    // turned by 90 degrees has c = 0 and s = 1, which gives half = (1, 1, 2): its long side now
    // lies along z. The turn is about the vertical axis, so y does not change.
    const glm::vec3 half{0.5f * (c * size.x + s * size.z), 0.5f * size.y, 0.5f * (s * size.x + c * size.z)};
    const char* axes[] = {"x", "y", "z"};
    for (int axis = 0; axis < 3; ++axis) {
        // The world is symmetric about the origin, so the farther face decides: a center at -10
        // with a half extent of 2 reaches 12. Touching the edge exactly is allowed.
        const float reach = std::fabs(center[axis]) + half[axis];
        if (reach > LevelLimits::kWorldHalfExtent) {
            report(ctx, pointer,
                   std::string("reaches ") + schema::formatNumber(reach) + " m from the origin along " + axes[axis] +
                       ", past the edge of the playable world at " +
                       schema::formatNumber(LevelLimits::kWorldHalfExtent) + " m");
            // One error per volume is enough, so the axes after the first one that fails are not
            // tested.
            return;
        }
    }
}

void checkCrowd(const MissionDefinition& m, schema::ReadContext& ctx) {
    // Soldiers are counted together, whether they stand in the level from the start or come with a
    // wave. The error points at /enemies unless that list is empty, in which case the waves alone
    // exceed the limit.
    if (m.placedEnemyCount() > std::size_t(LevelLimits::kMaxSoldiers)) {
        report(ctx, m.enemies.empty() ? "/waves" : "/enemies",
               "place " + count(m.placedEnemyCount(), "soldier", "soldiers") +
                   " (waves included) but a level's crowd holds at most " + std::to_string(LevelLimits::kMaxSoldiers));
    }
}

// How far a point lies from a box turned about its vertical axis (0 inside it).
float distanceToBox(const glm::vec3& point, const glm::vec3& center, const glm::vec3& size, float rotationY) {
    const float turn = glm::radians(rotationY);
    // Taken relative to the center, because the box turns about its own middle and not about the
    // world's origin.
    const glm::vec3 d = point - center;
    // Into the box's own axes: the inverse of its turn about y.
    const glm::vec3 local{std::cos(turn) * d.x - std::sin(turn) * d.z, d.y,
                          std::sin(turn) * d.x + std::cos(turn) * d.z};
    // On each axis this is the distance past the face, and the clamp to 0 drops axes on which the
    // point lies between the two faces. For a 4 x 2 x 4 box and a local point (5, 0, 6) it gives
    // (3, 0, 4), so the distance is 5.
    const glm::vec3 outside = glm::max(glm::abs(local) - size * 0.5f, glm::vec3(0.f));
    return std::sqrt(outside.x * outside.x + outside.y * outside.y + outside.z * outside.z);
}

// A site's blast must reach its hurdle, or planting there never opens the path; a bomb lying in
// the level needs the zone where its button can be pressed.
void checkBombs(const MissionDefinition& m, schema::ReadContext& ctx) {
    for (std::size_t i = 0; i < m.bombSites.size(); ++i) {
        const BombSite& b = m.bombSites[i];
        // Measured to the nearest point of the hurdle, not to its center, so a long hurdle passes
        // as soon as any part of it is in range. A bomb placed inside the hurdle has a gap of 0.
        const float gap = distanceToBox(b.plantedBombPosition, b.hurdle.center, b.hurdle.size, b.hurdle.rotationY);
        if (gap > b.sphereRadiusForBlast) {
            report(ctx, at(schema::ReadContext::child("/bombSites", i), "hurdle"),
                   "lies " + schema::formatNumber(gap) + " m from the site's bomb, beyond its sphereRadiusForBlast (" +
                       schema::formatNumber(b.sphereRadiusForBlast) + " m): the blast would not open it");
        }
    }
    // This holds whether or not isplantBomb is set. If it is set and plantedBomb is absent,
    // checkTasks reports the same pointer too, with its own reason.
    if (!m.bombPickups.empty()) {
        if (!m.bombPlantZone) report(ctx, "/bombPickups", "need a bombPlantZone where the picked-up bomb is planted");
        if (!m.plantedBomb) report(ctx, "/plantedBomb", "is required when the mission has bombPickups");
    }
}

std::string unknownMaterial(const std::string& material) {
    std::string names;
    // Takes the names from the material table itself, so the message follows when an entry is
    // added or removed.
    for (const SurfaceMaterials::Entry& e : SurfaceMaterials::all())
        names += (names.empty() ? "" : ", ") + std::string(e.name);
    return "unknown material \"" + material + "\": must be one of " + names + " or a colour like #7a6a58";
}

// Applies the world limit to the mission's volumes and the material test to its boxes. Optional
// volumes are tested only when present; whether they are required is decided in checkTasks and
// checkBombs.
void checkGeometry(const MissionDefinition& m, schema::ReadContext& ctx) {
    for (std::size_t i = 0; i < m.bombSites.size(); ++i) {
        const BombSite& b = m.bombSites[i];
        const std::string site = schema::ReadContext::child("/bombSites", i);
        checkInsideWorld(b.center, b.size, b.rotationY, site, ctx);
        // The hurdle has its own center, size and turn, so it can reach out of the world while its
        // site does not, and gets its own pointer.
        checkInsideWorld(b.hurdle.center, b.hurdle.size, b.hurdle.rotationY, at(site, "hurdle"), ctx);
    }
    if (const auto& z = m.bombPlantZone) checkInsideWorld(z->center, z->size, z->rotationY, "/bombPlantZone", ctx);
    for (std::size_t i = 0; i < m.flames.size(); ++i) {
        const TriggerVolume& f = m.flames[i];
        checkInsideWorld(f.center, f.size, f.rotationY, schema::ReadContext::child("/flames", i), ctx);
    }
    if (const auto& t = m.activationTrigger)
        checkInsideWorld(t->center, t->size, t->rotationY, "/activationTrigger", ctx);
    for (std::size_t i = 0; i < m.geometry.size(); ++i) {
        const Box& b = m.geometry[i];
        checkInsideWorld(b.center, b.size, b.rotationY, schema::ReadContext::child("/geometry", i), ctx);
        if (!SurfaceMaterials::isValid(b.material))
            report(ctx, at(schema::ReadContext::child("/geometry", i), "material"), unknownMaterial(b.material));
    }
}

}  // namespace

// The local passes do not use each other's results, so their order only sets the order in which
// errors are recorded. A new pass must report through ctx, because the loader decides from its
// errors whether the mission is kept.
void MissionRules::check(const MissionDefinition& mission, schema::ReadContext& ctx) {
    checkTasks(mission, ctx);
    checkShootingModes(mission, ctx);
    checkWaves(mission, ctx);
    checkEnemies(mission, ctx);
    checkGeometry(mission, ctx);
    checkBombs(mission, ctx);
    checkCrowd(mission, ctx);
    LevelActorRules::check(mission, ctx);
    checkPuzzles(mission, ctx);
}

}  // namespace content
