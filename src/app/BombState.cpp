/*
 * Takes a read-only snapshot of the mission's bombs as JSON. state starts from the mission
 * controller for the planter and the live bomb, then walks the level's children for sites and
 * pickups, and bombOf describes a single bomb object for both the sites and the level. Absent
 * things show up as null, false or empty values in some places and as missing keys in others, so a
 * reader of the dump has to allow for both.
 */
#include "app/BombState.h"

#include "mechanics/AnimationEventsReceiver.h"
#include "mechanics/BombCollisionController.h"
#include "mechanics/HurdleBehaviour.h"
#include "mechanics/PlantBomb.h"
#include "mechanics/PlantedBombBehaviour.h"
#include "mechanics/TriggerObjectBehaviour.h"
#include "mission/GameController.h"
#include "mission/LevelController.h"

namespace app {

namespace {

// Gives null when there is no object or it carries no bomb component.
nlohmann::json bombOf(const core::GameObject* object) {
    const auto* bomb = object ? object->getComponent<mechanics::PlantedBombBehaviour>() : nullptr;
    if (!bomb) return nullptr;
    // The blast is tested first, so a blasted bomb reads as such whether or not its object is
    // still active.
    const char* is = bomb->hasBlasted() ? "blasted" : object->activeInHierarchy() ? "planted" : "hidden";
    return {{"name", object->name}, {"state", is}, {"digits", bomb->digits()}};
}

}  // namespace

nlohmann::json BombState::state() {
    const mission::GameController* gc = mission::GameController::Instance.get();
    if (!gc) return nullptr;
    nlohmann::json out = nlohmann::json::object();
    // Without a planter these keys are left out altogether, not set to null.
    if (const mechanics::PlantBomb* p = gc->plantBomb.get()) {
        const mechanics::AnimationEventsReceiver* typed = p->eventsReceiver.get();
        const core::GameObject* hands = p->animatedBombWitghHands.get();
        out["planting"] = p->isPlant;
        out["held"] = p->currentTime;
        out["plantTime"] = p->bombPlantTime;
        out["throwing"] = p->isThrowing();
        out["hands"] = hands && hands->activeInHierarchy();
        out["typed"] = typed ? typed->GetBombDigits() : std::string();
    }
    const mechanics::PlantedBombBehaviour* live = gc->plantedBombBehaviour.get();
    out["live"] = live ? nlohmann::json(live->gameObject().name) : nlohmann::json(nullptr);
    out["fastBeep"] = live && live->isFastBeeping();

    nlohmann::json sites = nlohmann::json::array(), pickups = nlohmann::json::array();
    const mission::LevelController* level = mission::LevelController::instance.get();
    // Without a level, `sites` and `pickups` still come out as empty arrays, but `levelBomb` is
    // missing.
    if (level) {
        for (const auto* trigger :
             level->gameObject().getComponentsInChildren<mechanics::TriggerObjectBehaviour>(true)) {
            const mechanics::HurdleBehaviour* hurdle = trigger->hurdleBehaviour.get();
            const core::GameObject& site = trigger->gameObject();
            // Indexing the null from bombOf yields null, so a hurdle without a bomb has null for
            // both `bomb` and `digits`. A site without a hurdle has a null `bomb` but an empty
            // string for `digits`.
            sites.push_back({{"name", site.name},
                             {"free", site.activeInHierarchy()},
                             {"hurdleStanding", hurdle && hurdle->gameObject().activeInHierarchy()},
                             {"bomb", hurdle ? bombOf(hurdle->bomb.get())["state"] : nlohmann::json(nullptr)},
                             {"digits", hurdle ? bombOf(hurdle->bomb.get())["digits"] : nlohmann::json("")}});
        }
        for (const auto* pickup : level->gameObject().getComponentsInChildren<mechanics::BombCollisionController>(true))
            pickups.push_back({{"name", pickup->gameObject().name}, {"lying", pickup->gameObject().activeSelf()}});
        out["levelBomb"] = bombOf(level->plantedBomb.get());
    }
    out["sites"] = std::move(sites);
    out["pickups"] = std::move(pickups);
    return out;
}

}  // namespace app
