#include "startup/_Loading.h"

#include <spdlog/spdlog.h>

#include "platform/core/Engine.h"

namespace startup {

const core::References<_Loading>& _Loading::references() {
    static const core::References<_Loading> table{{"bar", &_Loading::bar}};
    return table;
}

void _Loading::start() {
    spdlog::info("LoadingScene");
    // Memory is freed as objects go, so there is no collection to run here.
    if (!GameSceneLoad.empty()) levelName(GameSceneLoad);
}

void _Loading::update() {
    if (a && bar) bar->setFillAmount(a->progress());
}

void _Loading::levelName(std::string_view levelName) {
    a = core::Engine::current().loadSceneAsync(levelName);
}

void _Loading::levelName(int levelNo) {
    a = core::Engine::current().loadSceneAsync(levelNo);
}

}  // namespace startup
