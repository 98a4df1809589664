#pragma once
// The bridge between the touch screen and the first-person kit: a finger dragging over the free
// screen becomes look input, and the HUD buttons set the kit's flags, spend grenades, flash-bangs
// and air strikes, and run the short throw and air-strike sequences.
#include "platform/core/Behaviour.h"
#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"
#include "platform/fpskit/InputState.h"
#include "platform/input/Touch.h"

namespace mission {

class MobleInputController : public core::Behaviour {
public:
    core::Ref<fpskit::InputState> input;
    float sensitivity = 1.f;
    core::Ref<core::Transform> airStrikePosition;
    core::Prefab airStrike;
    bool isRunPress = false;

    void start() override;
    void update() override;
    void onDisable() override;

    void updateSensitivity();
    void onFireBtnDown();
    void onFireBtnUp();
    void zoomBtnOnClick();
    void reloadWeapon();
    void stopReload();
    void walkBtnPreseed();
    void walkBtnUnPressed();
    void runBtnPressed(bool isRunning);
    void runBtnUnPressed();
    void selectGrenade();
    void deselectGrenade();
    void selectNextGrenade();
    void disableSelectGrenade();
    void selectBomb(int index);
    void AirStrike();
    void SwitchWeapon(bool isSwitch);
    // Drag per rendered frame: the touch's delta scaled by frame time over the touch's own interval.
    static core::Vec2 fixedTouchDelta(const input::Touch& aT);

    // Where an air strike called now lands: amid the live soldiers (waves included), else where
    // the player aims.
    core::Vec3 airStrikeTarget() const;

    core::Sequence decreaseRunInput();
    core::Sequence ThrowGrenade();
    core::Sequence ThrowAirStrike();

private:
    core::SequenceId runDecrease_;
};

}  // namespace mission
