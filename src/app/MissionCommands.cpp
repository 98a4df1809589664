/*
 * Drives a running mission from the console and builds the JSON snapshot of its state. Commands
 * look up the current controllers when they run, not when they are installed, and throw
 * CommandError if what they need is absent. Touch and button commands go through injected fingers
 * and UI automation, while waitclear, fire and shoot advance frames themselves until a condition
 * holds or a frame limit is reached. An advanced frame can end the mission, so those loops hold
 * their objects as Ref and test them again after each step.
 */
#include "app/MissionCommands.h"

#include "app/EffectsDump.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <sstream>

#include "app/BombState.h"
#include "app/CoreCommands.h"
#include "app/SceneDump.h"
#include "app/WatchCommands.h"
#include "mission/EndScreens.h"
#include "mission/GameController.h"
#include "mission/Globals.h"
#include "mission/LevelController.h"
#include "mission/MobleInputController.h"
#include "mission/MouseLookSmooth.h"
#include "mission/OfferScreens.h"
#include "mission/UIController.h"
#include "platform/fpskit/Player.h"
#include "platform/fpskit/Weapon.h"
#include "platform/fpskit/WeaponManager.h"
#include "platform/input/TouchInjector.h"
#include "platform/ui/UiAutomation.h"

namespace app {

namespace {

// Fetched anew on each call instead of being kept, so a command run after a scene change gets the
// controller of that moment. The reference is meant for use within one command.
mission::GameController& controller() {
    mission::GameController* gc = mission::GameController::Instance.get();
    if (!gc) throw CommandError("no mission is running");
    return *gc;
}

mission::LevelController& level() {
    mission::LevelController* l = mission::LevelController::instance.get();
    if (!l) throw CommandError("no mission level is active");
    return *l;
}

// Makes a failed tap, hold or release fail its command, with the typed name and the automation's
// own description in the message.
void check(ui::UiAutomation::Outcome outcome, const std::string& name) {
    if (outcome != ui::UiAutomation::Outcome::Done)
        throw CommandError("'" + name + "': " + ui::UiAutomation::describe(outcome));
}

// A null reference counts as hidden, so screenOf() can ask about panels that the scene does not
// have.
bool shown(const core::Ref<core::GameObject>& object) {
    return object && object->activeInHierarchy();
}

std::string screenOf(const mission::UIController& ui) {
    // The topmost screen wins, in the order they cover each other.
    if (shown(ui.loadingScreen)) return "loading";
    // Either group of screens may be absent; its panels are then skipped and the search goes on
    // with the next one.
    if (const mission::OfferScreens* offers = ui.offers.get()) {
        if (shown(offers->outOfAirStrike)) return "outOfAirStrike";
        if (shown(offers->outOfGrenades)) return "outOfGrenades";
    }
    if (shown(ui.flashBangInstructionPopup)) return "flashBangInstructions";
    if (const mission::EndScreens* end = ui.endScreens.get()) {
        if (shown(end->missionCompleteParent)) return "missionComplete";
        if (shown(end->plantBombCompletedParent)) return "bombComplete";
        if (shown(end->hostageLevelCompleteParent)) return "hostageComplete";
        if (shown(end->gameOverParent)) return "gameOver";
    }
    if (shown(ui.pauseMenuParent)) return "pause";
    if (shown(ui.hintMenuParent)) return "hint";
    if (shown(ui.levelStartParent)) return "briefing";
    // Tested last, so the HUD is reported only when nothing above it is shown: with the pause menu
    // open over an active HUD the answer is "pause".
    if (shown(ui.hudParent)) return "hud";
    return "none";
}

const char* outcomeName(mission::GameController::Outcome outcome) {
    switch (outcome) {
        case mission::GameController::Outcome::None:
            return "none";
        case mission::GameController::Outcome::Failed:
            return "failed";
        case mission::GameController::Outcome::Completed:
            return "completed";
        case mission::GameController::Outcome::BombCompleted:
            return "bombCompleted";
        case mission::GameController::Outcome::HostageCompleted:
            return "hostageCompleted";
    }
    // The switch has no default, which lets a compiler warn when an enumerator is added; this line
    // answers for a value outside the listed ones.
    return "none";
}

// A task the level does not set becomes JSON null rather than zeros, so a reader can tell "not
// asked for" from "nothing done yet". For example, task(true, 2, 5, false) gives done 2, needed 5,
// complete false.
nlohmann::json task(bool exists, int done, int needed, bool complete) {
    if (!exists) return nullptr;
    return {{"done", done}, {"needed", needed}, {"complete", complete}};
}

// strtof stops at the first character it cannot use, so the word counts only if that stop is its
// end: "2.5" passes, "2.5s" and "head" do not. An empty word would also stop at its own end, hence
// the separate test. "nan" and "inf" pass as well, so shotAt() reads them as seconds and not as a
// zone.
bool isNumber(const std::string& word) {
    char* end = nullptr;
    std::strtof(word.c_str(), &end);
    return !word.empty() && end == word.c_str() + word.size();
}

// The object itself for no zone, else its child tagged for the zone.
core::Transform& aimedAt(core::GameObject& target, const std::string& zone) {
    // The keys must stay the same as those of `parts` below: a zone found here is later looked up
    // there with at(), which throws std::out_of_range on a missing key.
    static const std::map<std::string, std::string> tags{{"head", "Head"}, {"body", "Body"}, {"legs", "Legs"}};
    if (zone.empty()) return target.transform();
    auto it = tags.find(zone);
    if (it == tags.end()) throw CommandError("zone must be head, body or legs");
    for (core::Transform* child : target.transform().children())
        if (child->gameObject().tag == it->second) return *child;
    // The gunmen and ship enemies: their parts are named, their zones tagged "EnemyHead"/"EnemyBody".
    static const std::map<std::string, std::string> parts{{"head", "Head"}, {"body", "Torso"}, {"legs", "Legs"}};
    // The name alone is not enough: the part must also carry one of the two enemy tags, so a child
    // that merely happens to be called "Head" is not taken for a hit zone.
    if (core::Transform* part = target.transform().find(parts.at(zone));
        part && (part->gameObject().tag == "EnemyHead" || part->gameObject().tag == "EnemyBody"))
        return *part;
    // Reached when neither the tagged children nor the named parts give the zone, so a caller
    // never gets the whole object in place of a missing part.
    throw CommandError("'" + target.name + "' has no " + zone);
}

core::Vec3 aimPoint(core::GameObject& target, const std::string& zone) {
    return aimedAt(target, zone).position();
}

// What the player's shot from the eye at `aimed` meets first: null when that is `aimed` (or part
// of it), else the name of what is in the way.
std::optional<std::string> blockerOf(fpskit::Weapon& weapon, const core::Vec3& eye, const core::Transform& aimed) {
    const core::Vec3 line = aimed.position() - eye;
    // Normalizing a vector of almost no length would give a meaningless direction, so an eye
    // practically at the target counts as unblocked.
    if (glm::length(line) < 1e-4f) return std::nullopt;
    const std::optional<physics::RaycastHit> hit = weapon.traceShot(glm::normalize(line));
    // A trace that meets nothing did not meet the target either, so it is reported as a blocker.
    if (!hit || !hit->collider) return std::string("nothing within the weapon's range");
    const core::Transform& met = hit->transform();
    // Only the aimed transform and what hangs below it count. With no zone that is the whole
    // object, so any of its parts will do; with "head", a shot that meets the torso first is
    // blocked by the torso.
    if (&met == &aimed || met.isChildOf(aimed)) return std::nullopt;
    return "'" + hit->gameObject().name + "'";
}

// Bounds of the numbers the commands take: far beyond any real use, short of overflow.
constexpr int kMaxMission = 9999;
constexpr int kMaxFingerId = 99;
constexpr float kMaxPixels = 100000.f;
constexpr int kMaxShots = 1000;
constexpr int kMaxWeaponId = 99;
constexpr float kMaxDamage = 1e6f;  // negative heals

// A point on the screen from words i and i + 1, in pixels.
core::Vec2 pixel(const Console::Args& a, std::size_t i) {
    // Negative values are accepted too, so a finger can be placed or dragged beyond the screen's
    // edge.
    return {a.number(i, -kMaxPixels, kMaxPixels), a.number(i + 1, -kMaxPixels, kMaxPixels)};
}

// The target of waitclear and shoot: OBJECT [ZONE] [SECONDS].
struct Shot {
    std::string name;
    std::string zone;
    float timeout = 10.f;
};

// Word 2 may be the zone or already the seconds, and isNumber() decides. "Soldier3 5" gives no
// zone and 5 s; "Soldier3 head 5" gives the zone "head" and reads the seconds from word 3; without
// seconds the 10 s default stays. A misspelt zone is kept here and refused later by aimedAt().
Shot shotAt(const Console::Args& a) {
    Shot shot;
    shot.name = a.name(1);
    shot.zone = a.has(2) && !isNumber(a.word(2)) ? a.word(2) : std::string();
    const std::size_t timeoutAt = shot.zone.empty() ? 2 : 3;
    if (a.has(timeoutAt)) shot.timeout = a.number(timeoutAt, 0.f, HeadlessRunner::kMaxSeconds);
    return shot;
}

// Turns the player's eye to the object or its hit zone.
void aim(core::GameObject& target, const std::string& zone) {
    mission::GameController& gc = controller();
    if (!gc.fpsPlayer) throw CommandError("the mission has no player");
    if (!target.activeInHierarchy()) throw CommandError("'" + target.name + "' is not active");
    gc.fpsPlayer->lookAt(aimPoint(target, zone));
    // The touch look holds the eye at its own angles: they follow the aim.
    if (auto* look = gc.fpsPlayer->gameObject().getComponent<mission::MouseLookSmooth>())
        look->lookAlong(gc.fpsPlayer->forward());
}

// Advances frames until the gun is loaded, ready for its next shot, and that shot would reach the target.
void waitClear(core::Engine& engine, HeadlessRunner& runner, const Shot& shot) {
    mission::GameController& gc = controller();
    fpskit::WeaponManager* weapons = gc.playerWeapons.get();
    // Taken once: the wait watches the weapon held at the start and does not follow a switch to
    // another one.
    const core::Ref<fpskit::Weapon> weapon = weapons ? weapons->current() : nullptr;
    const core::Ref<render::Camera> eye = weapons ? weapons->camera.get() : nullptr;
    if (!weapon || weapon->isThrowable || !eye) throw CommandError("the player holds no gun");
    const std::string what = "'" + shot.name + "'" + (shot.zone.empty() ? "" : " " + shot.zone);
    core::GameObject& target = CoreCommands::object(engine, shot.name);
    // Held as a Ref, not a plain reference, because the target can disappear during the frames
    // advanced below and the loop has to notice it.
    const core::Ref<core::Transform> aimed = &aimedAt(target, shot.zone);
    // Rounded up so the wait is not shorter than asked: 1 s at 0.3 s a frame is 3.33, so 4 frames.
    const int maxFrames = static_cast<int>(std::ceil(shot.timeout / runner.frameTime()));
    // The shot is checked before the limit, so a timeout of 0 still gives one check, and N frames
    // give N + 1 checks.
    for (int frame = 0;; ++frame) {
        // Must come before any use of the weapon or the camera, since the frame just advanced may
        // have unloaded them.
        if (!weapon || !eye) throw CommandError("the mission ended");
        // A target that was destroyed or switched off ends the wait at once instead of using up
        // the timeout.
        if (!aimed || !aimed->gameObject().activeInHierarchy()) throw CommandError(what + " is gone");
        // A reload or the last shot's interval would hold the shot back while the target moves on.
        std::optional<std::string> blocker;
        // The gun's own state comes first: the line is traced only when the gun could fire now,
        // and the timeout message then names the reload or the interval as the cause.
        if (weapon->reloading) {
            blocker = "the reload";
        } else if (weapon->cycling()) {
            blocker = "the last shot's interval";
        } else {
            blocker = blockerOf(*weapon, eye->transform().position(), *aimed);
        }
        // Returns without advancing another frame, so a caller that aims and fires next starts
        // from the very positions that were just checked.
        if (!blocker) return;
        if (frame >= maxFrames) {
            std::ostringstream message;
            message << "the shot at " << what << " is still blocked by " << *blocker << " after " << shot.timeout
                    << " s";
            throw CommandError(message.str());
        }
        runner.advanceFrames(1);
    }
}

// Holds the fire button until the shots are out.
void fire(HeadlessRunner& runner, int shots) {
    mission::GameController& gc = controller();
    fpskit::WeaponManager* weapons = gc.playerWeapons.get();
    const core::Ref<fpskit::Weapon> weapon = weapons ? weapons->current() : nullptr;
    const core::Ref<mission::MobleInputController> input = gc.input;
    if (!weapon || !input) throw CommandError("the player holds no weapon");
    // Counted from the shots already fired, so earlier ones do not satisfy the request: with 12
    // fired and 2 asked for, the loop runs until 14.
    const int target = weapon->shotsFired() + shots;
    input->onFireBtnDown();
    // A generous bound: a sniper rifle with a reload between shots still gets there.
    const int maxFrames = static_cast<int>(shots * 8.f / runner.frameTime()) + 10;
    // The limit allows 8 s a shot plus 10 frames; one shot at 0.02 s a frame gets about 410
    // frames. The weapon is tested before its counter is read because a frame can take it away.
    for (int i = 0; i < maxFrames && weapon && weapon->shotsFired() < target; ++i) runner.advanceFrames(1);
    // Lifted before either error is thrown, so a failed command does not leave the button held for
    // the commands that follow. The input itself may be gone by now.
    if (input) input->onFireBtnUp();
    if (!weapon) throw CommandError("the mission ended");
    if (weapon->shotsFired() < target) throw CommandError("the weapon did not fire");
}

}  // namespace

// Reads the objects as they are, without advancing a frame. Sections whose object is absent are
// left out, so a reader must expect keys such as "screen", "weapon" or "tasks" to be missing even
// while a mission runs.
nlohmann::json MissionCommands::state() {
    mission::GameController* gc = mission::GameController::Instance.get();
    if (!gc) return nullptr;
    nlohmann::json out;
    out["number"] = mission::Globals::currentLevelNumber;
    out["started"] = gc->isMissionStarted;
    out["health"] = gc->playerHP;
    out["headShots"] = gc->headShots;
    out["grenades"] = gc->grenadeCount;
    out["flashbangs"] = gc->flashCount;
    out["airStrikes"] = gc->airStrikeCount;
    out["ended"] = gc->isMissionEnded();
    out["outcome"] = outcomeName(gc->outcome());
    out["music"] = SceneDump::sourceState(gc->music.get());
    if (mission::UIController* ui = mission::UIController::Instance.get()) {
        out["screen"] = screenOf(*ui);
        // Without end screens the reward is reported as not credited and 0, so both keys exist
        // whenever the UI does.
        out["rewardCredited"] = ui->endScreens && ui->endScreens->rewardCredited();
        out["reward"] = ui->endScreens ? ui->endScreens->totalRewardEarned : 0;
        out["autoAim"] = ui->isAutoAim;
        if (mission::MouseLookSmooth* look = ui->smoothMouseLook.get())
            out["look"] = {{"yaw", look->rotationX}, {"pitch", look->rotationY}};
    }
    if (mission::MobleInputController* input = gc->input.get()) {
        out["sensitivity"] = input->sensitivity;
        if (fpskit::InputState* kit = input->input.get()) out["lookInput"] = {{"x", kit->lookX}, {"y", kit->lookY}};
    }
    if (fpskit::WeaponManager* weapons = gc->playerWeapons.get()) {
        out["weapon"] = {{"number", weapons->currentWeapon}};
        if (fpskit::Weapon* w = weapons->current())
            out["weapon"].update(
                {{"name", w->weaponName}, {"bulletsLeft", w->bulletsLeft}, {"bulletsPerMag", w->bulletsPerMag}});
    }
    if (mission::LevelController* l = gc->currentLevel.get()) {
        out["kills"] = l->killedEnemies;
        out["timer"] = l->levelTimer;
        out["timerRunning"] = l->isLevelTimer;
        // Each entry is null unless the level's flag for that task is set, whatever its counters
        // hold.
        out["tasks"] = {
            {"TotalEnemies", task(l->isShootEnemies, l->killedEnemies, l->totalEnemiesCount, l->isEnemyTaskComplete)},
            {"Bomb", task(l->isBombPlant, l->plantedBombCount, l->totalLevelBombs, l->isBombTaskCompleted)},
            {"Head", task(l->isHeadShotKill, l->KilledByHeadShots, l->headShotCount, l->isHeadShotTaskCompleted)},
            {"SpecialGun",
             task(l->isSpecialGunKill, l->specialGunKilled, l->specialGunCount, l->isSpeciaGunTaskCompleted)},
            {"Grenade",
             task(l->isKillWithGrenade, l->killedWithGrenade, l->grenadeKillCount, l->isGrenadeTaskCompleted)},
        };
        out["wave"] = l->currentWave;
    }
    out["bombs"] = BombState::state();
    return out;
}

// The handlers keep references to the engine and the runner, so both must outlive the console's
// use of these commands.
void MissionCommands::install(Console& console, core::Engine& engine, HeadlessRunner& runner) {
    SceneDump::addSection("mission", [] { return state(); });
    EffectsDump::install();
    WatchCommands::install(console, engine, runner);
    CoreCommands::addTextReader([](core::GameObject& o) -> std::optional<std::string> {
        if (auto* text = o.getComponent<ui::Text>()) return text->text;
        // A button shows its caption on a child named after it.
        if (core::Transform* label = o.transform().find(o.name + "Label"))
            if (auto* text = label->gameObject().getComponent<ui::Text>()) return text->text;
        return std::nullopt;
    });

    console.add("mission", "mission N", "open mission N in the mission scene", [&engine](const auto& a, auto& o) {
        const int number = a.integer(1, 1, kMaxMission);
        // Set before the load, so the number is already in place for whatever the scene reads
        // while it starts.
        mission::Globals::currentLevelNumber = number;
        if (!engine.loadScene("Gameplay")) throw CommandError("the mission scene could not be loaded");
        o << "mission " << mission::Globals::currentLevelNumber << "\n";
    });
    console.add("press", "press OBJECT", "tap a UI button by object name",
                [](const auto& a, auto&) { check(ui::UiAutomation::click(a.name(1)), a.word(1)); });
    console.add("hold", "hold OBJECT", "put a finger on a UI button and keep it there",
                [](const auto& a, auto&) { check(ui::UiAutomation::press(a.name(1)), a.word(1)); });
    console.add("release", "release OBJECT", "lift the finger from a held UI button",
                [](const auto& a, auto&) { check(ui::UiAutomation::release(a.name(1)), a.word(1)); });
    console.add("touch", "touch down|move ID X Y | touch up ID", "put fingers on the screen, drag and lift them",
                [](const auto& a, auto&) {
                    // Words are the verb, the finger's ID, then X and Y at 3 and 4. "up" takes no
                    // position, so it never reads those two.
                    const std::string& verb = a.word(1);
                    const int id = a.integer(2, 0, kMaxFingerId);
                    if (verb == "down") {
                        input::TouchInjector::fingerDown(id, pixel(a, 3));
                    } else if (verb == "move") {
                        input::TouchInjector::fingerMove(id, pixel(a, 3));
                    } else if (verb == "up") {
                        input::TouchInjector::fingerUp(id);
                    } else {
                        throw CommandError("touch takes down, move or up");
                    }
                });
    console.add("aim", "aim OBJECT [head|body|legs]", "turn the player's eye to an object",
                [&engine](const auto& a, auto&) {
                    aim(CoreCommands::object(engine, a.name(1)), a.has(2) ? a.word(2) : std::string());
                });
    console.add("waitclear", "waitclear OBJECT [head|body|legs] [SECONDS]",
                "advance frames until the gun is loaded and ready and its shot at an object or hit zone would reach it "
                "(10 s at most)",
                [&engine, &runner](const auto& a, auto&) { waitClear(engine, runner, shotAt(a)); });
    console.add("fire", "fire [SHOTS]", "hold the fire button until the shots are out",
                [&runner](const auto& a, auto&) { fire(runner, a.has(1) ? a.integer(1, 1, kMaxShots) : 1); });
    console.add("shoot", "shoot OBJECT [head|body|legs] [SECONDS]",
                "a player's shot: waitclear, then aim and fire once (SECONDS as for waitclear)",
                [&engine, &runner](const auto& a, auto&) {
                    // Parsed once and shared, so the wait and the aim use the same object and
                    // zone.
                    const Shot shot = shotAt(a);
                    // The wait traces toward the target in a direction of its own and does not
                    // turn the player, so the aim has to follow it, and the shot comes last.
                    waitClear(engine, runner, shot);
                    // Looked up by name again, since the wait may have advanced many frames since
                    // the first lookup.
                    aim(CoreCommands::object(engine, shot.name), shot.zone);
                    fire(runner, 1);
                });
    console.add("kill", "kill PART WEAPONID EXPLOSION", "report a kill to the active level", [](const auto& a, auto&) {
        const std::string& part = a.name(1);
        const int weaponId = a.integer(2, 0, kMaxWeaponId);
        const bool explosion = a.flag(3);
        // No enemy object is passed: this is only the report of a kill, made of the part, the
        // weapon id and the explosion flag.
        level().EnemyKilled(nullptr, part, weaponId, explosion);
        // The controller's head shot is added separately from the level's report. The comparison
        // is exact, so "head" in lower case adds none.
        if (part == "Head") controller().AddHeadShot();
    });
    console.add("blast", "blast", "report a bomb blast to the active level",
                [](const auto&, auto&) { level().UpdateBombPlantedStatus(); });
    console.add("damage", "damage AMOUNT", "hurt the player through the kit's damage entry", [](const auto& a, auto&) {
        const float amount = a.number(1, -kMaxDamage, kMaxDamage);
        fpskit::Player* player = controller().kitPlayer();
        if (!player) throw CommandError("the mission has no player");
        player->damage(amount);
    });
}

}  // namespace app
