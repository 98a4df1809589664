/*
 * Starts one background load when the component starts, then copies its progress to the bar while
 * the load is unfinished.
 */
#include "startup/StartGame.h"

#include "platform/core/Engine.h"

namespace startup {

const core::References<StartGame>& StartGame::references() {
    static const core::References<StartGame> table{{"Bar", &StartGame::Bar}};
    return table;
}

void StartGame::start() {
    op = core::Engine::current().loadSceneAsync(kScene);
}

void StartGame::update() {
    if (op && !op->isDone() && Bar) Bar->setFillAmount(op->progress());
}

}  // namespace startup
