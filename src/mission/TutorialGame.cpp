/*
 * Shows the tutorial cards by matching object names against the wanted step. start() opens the
 * first card unless the store says the tutorial is done, and OpenStep() records that.
 */
#include "mission/TutorialGame.h"

#include "mission/SavedKeys.h"

namespace mission {

namespace {
constexpr const char* kDone = "Done";
constexpr const char* kTutorialNotDone = "NotDone";
constexpr const char* kFirstStep = "step_1";
constexpr const char* kLastStep = "End";
}  // namespace

void TutorialGame::start() {
    if (!SavedKeys::Tutorial.exists()) SavedKeys::Tutorial.set(kTutorialNotDone);
    if (SavedKeys::Tutorial.get() == kDone) {
        gameObject().setActive(false);
        return;
    }
    OpenStep(kFirstStep);
}

void TutorialGame::OpenStep(const std::string& name) {
    // Stored as the last card opens, not when it closes, so leaving the game on that card still
    // counts as finished.
    if (name == kLastStep) SavedKeys::Tutorial.set(kDone);
    for (const auto& step : Steps)
        if (step) step->setActive(step->name == name);
}

void TutorialGame::setTutorial(const std::string& step, const std::string& obj) {
    core::GameObject* shown = nullptr;
    for (const auto& s : Steps) {
        if (!s) continue;
        const bool match = s->name == step;
        s->setActive(match);
        if (match) shown = s.get();
    }
    // With no such step the objects keep their parents, though the other steps are hidden by now.
    if (!shown) return;
    for (const auto& o : Objects)
        if (o && o->name == obj) o->transform().setParent(&shown->transform(), false);
}

}  // namespace mission
