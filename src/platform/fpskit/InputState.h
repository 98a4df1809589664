#pragma once
// The flags and values the player's controls write and the kit reads: the touch HUD (or keys,
// or a test) sets them, the weapons, the weapon manager and the walker act on them each frame.
// It lives on the player's root object.
//
//   input->fireHeld = true;              // fire button down: the selected weapon fires at its rate
//   input->pullTrigger();                // the same from a button: a tap that is up again before
//                                        // the next frame still fires once
//   input->moveY = 1.f;                  // walk forward
//   input->setWeaponOperate(true);       // auto-shoot: the player's aim ray decides fireHeld
//
// Edge-triggered inputs: reloadPressed may be held (a reload starts once, only when it can);
// selectNextWeaponPressed, selectNextGrenadePressed and grenadeHeld act once per false-to-true
// change, so holding them does nothing more. A control that throws on every tap, held flag set or
// not, calls throwGrenade() instead:
//
//   input->throwGrenade();               // one throw now, even while grenadeHeld is still set
//
// canShoot is the kit's own trigger gate: stopFire() clears it (unless auto-shoot is on, when
// the game's gate is cleared through GameHooks::stopFire instead) and it comes back by itself
// as soon as fireHeld is seen released, so after a stop-fire the fire button must be lifted
// before the next shot.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace fpskit {

class InputState : public core::Component {
public:
    bool fireHeld = false;
    // A pull of the trigger the selected weapon has not seen yet (see pullTrigger).
    bool triggerPulled = false;
    bool reloadPressed = false;
    bool zoomHeld = false;
    int zoomStep = 1;          // while zoomHeld: 1 the weapon's zoom, 2 twice its magnification
    bool grenadeHeld = false;  // offhand throw of the weapon manager's selected grenade
    bool selectNextGrenadePressed = false;
    bool selectNextWeaponPressed = false;
    bool sprintHeld = false;
    bool autoShoot = false;
    bool canShoot = true;

    float lookX = 0.f;  // per-frame look deltas for the game's look component
    float lookY = 0.f;
    float moveX = 0.f;  // strafe, -1 (left) .. 1 (right)
    float moveY = 0.f;  // forward, -1 (back) .. 1 (forward)

    // Throws asked for by throwGrenade() and not yet made; the weapon manager spends them.
    int pendingThrows = 0;

    // Hidden while auto-shoot is on.
    core::Ref<core::GameObject> shootButton;

    // The HUD's auto-aim switch. Turning auto-shoot off also releases fireHeld, which the aim
    // ray may have left set.
    void setWeaponOperate(bool autoShoot);
    // One offhand throw of the selected grenade: sets grenadeHeld and counts the throw, so a
    // second tap before the first one's hold is released throws again.
    void throwGrenade();
    // Zoom controls. cycleZoom steps off, the weapon's zoom, twice it, off again (a scope button
    // tapped, a key); zoomIn and zoomOut move one step and stop at either end (a wheel).
    void cycleZoom();
    void zoomIn();
    void zoomOut();
    // Fire control down: fireHeld, and a pull the selected weapon takes as one shot on its next
    // frame even when the control is up again by then (a quick tap). A pull that finds the weapon
    // reloading or within its shot interval fires nothing, as a tapped trigger would.
    void pullTrigger();
    // Stops firing: calls GameHooks::stopFire(autoShoot) and, with auto-shoot off, clears canShoot.
    void stopFire();
};

}  // namespace fpskit
