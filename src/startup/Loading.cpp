/*
 * Drives one asynchronous scene load from request to activation. LoadScene starts it and holds the
 * activation back; update then polls it, shows the progress and lifts the hold near kReady.
 */
#include "startup/Loading.h"

#include <cmath>
#include <cstdio>

#include "platform/core/Engine.h"

namespace startup {

const core::References<Loading>& Loading::references() {
    static const core::References<Loading> table{
        {"LoadingPercentage", &Loading::LoadingPercentage},
        {"LoadingFiller", &Loading::LoadingFiller},
    };
    return table;
}

void Loading::start() {
    // A load that a caller began before this point is kept; otherwise only the scene with build
    // index 0 starts one here.
    core::Engine& engine = core::Engine::current();
    // At the very start of the game this screen leads on to the menu by itself.
    if (!asynchOperation && engine.activeScene().buildIndex() == 0) LoadScene("MainMenu");
}

bool Loading::LoadScene(std::string_view SceneName) {
    asynchOperation = core::Engine::current().loadSceneAsync(SceneName);
    if (asynchOperation) asynchOperation->allowSceneActivation = false;
    return asynchOperation != nullptr;
}

bool Loading::LoadScene(int SceneIndex) {
    asynchOperation = core::Engine::current().loadSceneAsync(SceneIndex);
    if (asynchOperation) asynchOperation->allowSceneActivation = false;
    return asynchOperation != nullptr;
}

void Loading::update() {
    if (!asynchOperation) return;
    const float progress = asynchOperation->progress();
    show(progress);
    // A float that passed through arithmetic is never compared for equality.
    if (progress >= kReady - 1e-4f) asynchOperation->allowSceneActivation = true;
    if (asynchOperation->isDone() && destroyWhenDone) core::Engine::current().destroy(&gameObject());
}

void Loading::show(float progress) {
    // shown_ starts at -1, so a first progress of 0 is still drawn.
    if (progress == shown_) return;  // the text is rebuilt only when it changes
    shown_ = progress;
    if (LoadingFiller) LoadingFiller->setFillAmount(progress);
    if (LoadingPercentage) LoadingPercentage->text = percentText(progress);
}

std::string Loading::percentText(float progress) {
    const double percent = std::round(static_cast<double>(progress) * 100.0 * 100.0) / 100.0;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", percent);
    // Two decimals are always printed, so the trimming stops at the point at the latest: 0.5 gives
    // "50.00", then "50.", then "50".
    std::string text = buffer;
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    // A tiny negative progress such as -0.00001 rounds to minus zero and prints as "-0.00".
    if (text == "-0") text = "0";
    return text + " %";
}

}  // namespace startup
