/*
 * Registers console commands that look up live soldiers by name in the active scene, print or
 * check their fields, alert or dazzle them, and report or save the navmesh. One JSON object per
 * soldier serves both the dump section and the soldier command, so a field added there appears in
 * both. Failures are thrown as CommandError from inside the command handlers.
 */
#include "app/SoldierCommands.h"

#include <algorithm>
#include <filesystem>

#include "app/EnemyKindsDump.h"
#include "app/SceneDump.h"
#include "app/ValueCheck.h"
#include "characters/NavMeshBaker.h"
#include "characters/TerroristController.h"
#include "mission/GameController.h"
#include "mission/LevelController.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavMeshSystem.h"
#include "platform/schema/EnumNames.h"

namespace app {

namespace {

const std::vector<core::Ref<characters::TerroristController>>& liveSoldiers() {
    return characters::TerroristController::all(core::Engine::current().activeScene());
}

// The match is exact and case-sensitive. If several soldiers share a name, the first in the
// scene's list is taken; null entries are skipped.
characters::TerroristController& soldierNamed(const std::string& name) {
    for (const auto& s : liveSoldiers())
        if (s && s->gameObject().name == name) return *s;
    throw CommandError("no live soldier named '" + name + "'");
}

}  // namespace

// The keys here are also the FIELD words the soldier command accepts, so renaming one breaks
// scripts that check it.
nlohmann::json SoldierCommands::stateOf(const characters::TerroristController& s) {
    const core::Vec3 at = s.transform().position();
    return {{"name", s.gameObject().name},
            {"category", std::string(schema::enumName(s.TypeOfEnemies))},
            {"MyName", s.MyName},
            {"health", s.Health},
            {"CurrentBehave", std::string(schema::enumName(s.CurrentBehave))},
            {"alerted", s.isAlerted()},
            {"dead", s.dead},
            {"shooting", s.animBool("IsShoot")},
            {"flashed", s.isFlashed},
            {"position", {at.x, at.y, at.z}}};
}

nlohmann::json SoldierCommands::state() {
    std::vector<const characters::TerroristController*> soldiers;
    for (const auto& s : liveSoldiers())
        if (s) soldiers.push_back(s.get());
    // Sorting by name keeps the output independent of the list's own order. Raw pointers are
    // enough because they live only for this call.
    std::sort(soldiers.begin(), soldiers.end(),
              [](const auto* a, const auto* b) { return a->gameObject().name < b->gameObject().name; });
    nlohmann::json out = nlohmann::json::array();
    for (const characters::TerroristController* s : soldiers) out.push_back(stateOf(*s));
    return out;
}

void SoldierCommands::install(Console& console, core::Engine& /*engine*/) {
    // A function is registered rather than a value, so the soldiers are read each time the section
    // is asked for.
    SceneDump::addSection("soldiers", [] { return state(); });
    EnemyKindsDump::install();

    console.add("soldier", "soldier NAME [FIELD [[OP] VALUE]]",
                "print a soldier or one of its fields; with VALUE, stop unless the field has it (or compares so)",
                [](const auto& a, auto& o) {
                    // The soldier is captured once, so the field lookup, the printout and the
                    // check all see the same moment.
                    const nlohmann::json soldier = stateOf(soldierNamed(a.name(1)));
                    if (!a.has(2)) {
                        o << soldier.dump() << "\n";
                        return;
                    }
                    const std::string& field = a.word(2);
                    if (!soldier.contains(field)) throw CommandError("soldiers have no field '" + field + "'");
                    const nlohmann::json& actual = soldier[field];
                    if (!a.has(3)) {
                        o << actual.dump() << "\n";
                        return;
                    }
                    // Everything from the third word on forms the check: "health < 100" passes "<
                    // 100". The soldier's name and the field become its label.
                    ValueCheck::fromArgs(a, 3).require(a.word(1) + " " + field, actual);
                });
    console.add("alert", "alert NAME", "alert one soldier, as its detection sphere does",
                [](const auto& a, auto&) { soldierNamed(a.name(1)).getAlert(); });
    console.add(
        "navmesh", "navmesh [save]",
        "where the open level's navmesh came from; save writes it as the level's mesh baked ahead",
        [](const auto& a, auto& o) {
            // The level's own baker takes precedence; the scene is searched only when there is no
            // level or the level has no baker.
            mission::LevelController* level = mission::LevelController::instance.get();
            auto* baker = level ? level->getComponent<characters::NavMeshBaker>() : nullptr;
            if (!baker) {
                // A scene without a mission level (the sky-dive) walks its own baked ground.
                auto bakers = core::Engine::current().activeScene().findObjectsOfType<characters::NavMeshBaker>();
                if (!bakers.empty()) baker = bakers.front();
            }
            if (!baker) throw CommandError("no mission level is open");
            if (!a.has(1)) {
                o << (baker->usedBakedFile() ? "baked ahead: " : "baked at open; ahead it would be ")
                  << baker->bakedFile.string() << "\n";
                return;
            }
            if (a.word(1) != "save") throw CommandError("navmesh takes nothing or save");
            // The error_code overload turns a failure into a CommandError instead of a filesystem
            // exception. A directory that already exists sets no error.
            std::error_code error;
            std::filesystem::create_directories(baker->bakedFile.parent_path(), error);
            if (error)
                throw CommandError("cannot make " + baker->bakedFile.parent_path().string() + ": " + error.message());
            // The folder has to be made before this, as the file is written into it.
            if (!nav::NavMeshSystem::instance().save(baker->gameObject(), baker->bakedFile))
                throw CommandError("the navmesh could not be saved to " + baker->bakedFile.string());
            o << "saved " << baker->bakedFile.string() << "\n";
        });
    console.add("flashbang", "flashbang", "the player's flash-bang: every soldier is dazzled", [](const auto&, auto&) {
        // With a GameController the flash goes through its own routine; the loop below serves
        // scenes without one.
        if (mission::GameController* gc = mission::GameController::Instance.get()) {
            gc->CustomFlashBang();
            return;
        }
        // Loops over a copy, so the iteration stays valid even if flashing a soldier changes the
        // scene's list.
        for (const auto& s : std::vector(liveSoldiers()))
            if (s) s->MakeEnemyFlash();
    });
}

}  // namespace app
