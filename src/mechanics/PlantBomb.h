#pragma once
// Bomb planting by the player. Holding the plant control inside a bomb site's trigger fills the
// plant timer while the hands in view type a code into the bomb; once it has run longer than
// bombPlantTime the hands throw the bomb into place at the site's hurdle and the detonation
// countdown starts (the game controller blasts the bomb when it runs out). Releasing the control
// early cancels the plant: its time is lost and its digits are cleared.
//
//   bombControls->StartBombPlant(true);  // the plant control pressed: the timer fills
//   ...                          // a little over bombPlantTime later TimeOverNowPlantBomb places the bomb
//
// Only one countdown exists, so a plant is refused while a bomb is being thrown or is live. The
// animated hands, their bomb and the thrown bomb are optional scene pieces; without them the plant
// runs the same steps and times.
#include <string>
#include <vector>

#include "content/BombRecords.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/References.h"
#include "platform/ui/Text.h"

namespace mission {
class BombControls;
class GameController;
class UIController;
}  // namespace mission

namespace mechanics {

class AnimationEventsReceiver;
class HurdleBehaviour;
class PlantedBombBehaviour;

class PlantBomb : public core::Behaviour, public content::PlantBombSettings {
public:
    // A planter made in code starts from the schema's defaults.
    PlantBomb() : content::PlantBombSettings(content::PlantBombSettings::defaults()) {}

    float currentTime = 0.f;
    float requiredTime = 0.f;
    bool isPlant = false;
    core::Ref<core::GameObject> animatedBombWitghHands;
    core::Ref<core::GameObject> BombwithInAnimatedHands;
    core::Ref<core::GameObject> magicBomb;
    core::Ref<core::GameObject> justBomb;
    core::Ref<ui::Text> justBombText;
    core::Ref<PlantedBombBehaviour> plantedBomb;
    std::vector<core::Ref<core::GameObject>> fpsStuffToBeDisable;
    core::Ref<core::GameObject> fpsPlayer;  // the first-person view the hands stand in for
    core::Ref<mission::UIController> ui;    // empty: the scene's UIController
    core::Ref<mission::GameController> gc;  // empty: the scene's GameController
    core::Ref<AnimationEventsReceiver> eventsReceiver;
    std::string plantedBombDigits;
    core::Ref<core::GameObject> bombTriggerObj;
    core::Ref<HurdleBehaviour> hurdleBehaviour;

    // The first-person pieces the prefab builds (see BombPrefabs): hands, their bomb, the thrown one.
    static const core::References<PlantBomb>& references() {
        static const core::References<PlantBomb> table{
            {"BombHands", &PlantBomb::animatedBombWitghHands},
            {"BombInHands", &PlantBomb::BombwithInAnimatedHands},
            {"MagicBomb", &PlantBomb::magicBomb},
            {"JustBomb", &PlantBomb::justBomb},
        };
        return table;
    }

    // Returns whether the plant started (a press); a press while a bomb is thrown or live is refused.
    bool StartBombPlanting(bool isStartPlant, core::GameObject* triggerObj);
    void EnableBombScenerio(bool isEnable);
    void update() override;
    core::Sequence TimeOverNowPlantBomb();

    // A bomb is on its way into place (the throw) or planted and counting down.
    bool isBombLive() const;
    bool isThrowing() const { return throwing_; }

private:
    void SetBombPositionAndText(core::GameObject* site);
    void setHandsPlanting(bool planting);
    void clearDigits();
    mission::UIController* uiController() const;
    mission::BombControls* bombControls() const;
    mission::GameController* gameController() const;

    bool throwing_ = false;
};

}  // namespace mechanics
