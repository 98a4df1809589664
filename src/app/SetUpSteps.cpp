#include "app/SetUpSteps.h"

#include <spdlog/spdlog.h>

#include <exception>
#include <utility>

namespace app {

void SetUpSteps::add(std::string name, std::function<void()> work) {
    steps_.push_back({std::move(name), std::move(work)});
}

bool SetUpSteps::runNext() {
    if (done()) return false;
    // Moved out first: a step may add further steps.
    Step step = std::move(steps_[next_++]);
    spdlog::debug("set-up: {}", step.name);
    try {
        step.work();
    } catch (const std::exception& e) {
        // Run from inside a frame: one that fails (a program the driver refuses) leaves only its
        // own part missing.
        spdlog::error("set-up of the {} failed: {}", step.name, e.what());
    }
    if (done()) {
        steps_.clear();
        steps_.shrink_to_fit();
        next_ = 0;
    }
    return true;
}

void SetUpSteps::runAll() {
    while (runNext()) {
    }
}

}  // namespace app
