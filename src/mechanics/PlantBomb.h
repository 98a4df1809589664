#pragma once
// Bomb planting by the player. Holding the plant control inside a bomb site's trigger fills the
// plant timer; once it has run longer than bombPlantTime the bomb is thrown into place at the
// site's hurdle and the detonation countdown starts (the game controller blasts the bomb when it
// runs out). Releasing the control early cancels the plant and its time is lost.
//
//   ui->StartBombPlant(true);    // the plant control pressed: the timer fills
//   ...                          // about 5 s later TimeOverNowPlantBomb places the bomb
//
// The animated hands and the thrown bomb's models are optional scene pieces; without them the
// plant runs the same steps and times.
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace mission {
class GameController;
class UIController;
}  // namespace mission

namespace mechanics {

class HurdleBehaviour;
class PlantedBombBehaviour;

class PlantBomb : public core::Behaviour {
public:
    float bombPlantTime = 5.f;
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
    core::Ref<mission::UIController> ui;    // empty: the scene's UIController
    core::Ref<mission::GameController> gc;  // empty: the scene's GameController
    std::string plantedBombDigits;
    core::Ref<core::GameObject> bombTriggerObj;
    core::Ref<HurdleBehaviour> hurdleBehaviour;

    void StartBombPlanting(bool isStartPlant, core::GameObject* triggerObj);
    void update() override;
    core::Sequence TimeOverNowPlantBomb();

private:
    void SetBombPositionAndText(core::GameObject* site);
    void setHandsPlanting(bool planting);
    mission::UIController* uiController() const;
    mission::GameController* gameController() const;
};

}  // namespace mechanics
