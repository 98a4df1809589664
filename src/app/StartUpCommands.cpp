/*
 * Lets a script wait for a scene change and look at what the loading and start-up screens show.
 * install() registers the two state functions as dump sections, which look up their screen anew on
 * each call, and adds a command that advances frames until the wanted scene is active.
 */
#include "app/StartUpCommands.h"

#include "app/SceneDump.h"
#include "platform/core/Time.h"
#include "startup/Loading.h"
#include "startup/StartUp.h"

namespace app {

// Null also covers a loading screen whose load has not begun. A text or filler that is not set
// reads as "" or 0, so the keys stay the same.
nlohmann::json StartUpCommands::loadingState(core::Engine& engine) {
    auto* loading = engine.findObjectOfType<startup::Loading>();
    if (!loading || !loading->asynchOperation) return nullptr;
    const auto& load = *loading->asynchOperation;
    return {{"scene", engine.sceneRegistry().nameAt(load.buildIndex())},
            {"progress", load.progress()},
            {"percentage", loading->LoadingPercentage ? loading->LoadingPercentage->text : std::string()},
            {"filler", loading->LoadingFiller ? loading->LoadingFiller->fillAmount() : 0.f}};
}

nlohmann::json StartUpCommands::startUpState(core::Engine& engine) {
    auto* s = engine.findObjectOfType<startup::StartUp>();
    if (!s) return nullptr;
    return {{"tip", s->tipText ? s->tipText->text : std::string()},
            {"status", s->progress ? s->progress->text : std::string()},
            {"fileBar", s->bar ? s->bar->fillAmount() : 0.f},
            {"loadingBar", s->loadingBar ? s->loadingBar->fillAmount() : 0.f},
            {"counter", s->counter},
            {"action", s->action}};
}

void StartUpCommands::install(Console& console, core::Engine& engine, HeadlessRunner& runner) {
    // The engine is looked up when the section is called, not captured here; with no engine the
    // section is null.
    SceneDump::addSection("loading",
                          [] { return core::Engine::exists() ? loadingState(core::Engine::current()) : nullptr; });
    SceneDump::addSection("startUp",
                          [] { return core::Engine::exists() ? startUpState(core::Engine::current()) : nullptr; });
    // Both references are kept in the command, so the engine and the runner must outlive its use.
    console.add("waitscene", "waitscene SCENE [SECONDS]", "run frames until the scene is live",
                [&engine, &runner](const auto& a, auto& o) {
                    const std::string& scene = a.name(1);
                    const float limit = a.has(2) ? a.number(2, 0.f, HeadlessRunner::kMaxSeconds) : kDefaultWait;
                    const double until = core::Time::unscaledTime() + limit;
                    // A scene that is already active costs no frame, and a limit of 0 runs none.
                    // Time-out and quit end the loop too, hence the second look at the scene
                    // below.
                    while (engine.activeScene().name() != scene && core::Time::unscaledTime() < until &&
                           !engine.quitRequested())
                        runner.advanceFrames(1);
                    if (engine.activeScene().name() != scene)
                        throw CommandError("scene '" + scene + "' was not reached within " + std::to_string(limit) +
                                           " s (still in " + engine.activeScene().name() + ")");
                    o << "in " << scene << "\n";
                });
}

}  // namespace app
