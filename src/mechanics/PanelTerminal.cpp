/*
 * Opens the scene's panel of the chosen kind when the player enters the trigger. open() finds the
 * panel, hands over this terminal's values, hides the HUD and then activates the panel. opened_ is
 * set only on success, so a failed attempt can be repeated.
 */
#include "mechanics/PanelTerminal.h"

#include <spdlog/spdlog.h>

#include "mechanics/CodePanel.h"
#include "mechanics/ComputerHack.h"
#include "mechanics/LaserHack.h"
#include "mission/UIController.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"

namespace mechanics {

namespace {
template <class Panel>
Panel* scenePanel() {
    // A panel stays switched off until opened, so the search has to cover inactive objects. With
    // several, the first found is used.
    const std::vector<Panel*> panels = core::Engine::current().activeScene().findObjectsOfType<Panel>(true);
    return panels.empty() ? nullptr : panels.front();
}
}  // namespace

void PanelTerminal::onTriggerEnter(physics::Collider& other) {
    if (other.compareTag("Player")) open();
}

bool PanelTerminal::open() {
    if (opened_) return true;
    core::GameObject* panel = nullptr;
    switch (kind) {
        case Kind::codeLock:
            if (auto* keypad = scenePanel<CodePanel>()) {
                keypad->mainCode = mainCode;
                panel = &keypad->gameObject();
            }
            break;
        case Kind::computerHack:
            if (auto* hack = scenePanel<ComputerHack>()) panel = &hack->gameObject();
            break;
        case Kind::laserHack:
            if (auto* laser = scenePanel<LaserHack>()) {
                // Has to precede activation: LaserHack writes Chance_int to its label when it
                // starts.
                laser->Chance_int = Chance_int;
                panel = &laser->gameObject();
            }
            break;
    }
    // Returns before the HUD is touched, so the player keeps it when nothing opens.
    if (!panel) {
        spdlog::warn("terminal '{}': the scene has no panel to open", gameObject().name);
        return false;
    }
    opened_ = true;
    // The panel takes the screen; the outcome brings the HUD back.
    if (mission::UIController* ui = mission::UIController::Instance.get())
        if (ui->hudParent) ui->hudParent->setActive(false);
    panel->setActive(true);
    return true;
}

}  // namespace mechanics
