#pragma once
// Poses a soldier's body from his animator, so the scope shows what he is doing and a shot meets
// him where he shows: kneeling in Crouch and CrouchShoot (or while "isCrouch" is set), body and
// head low behind his cover; leaning out to the side in CoverRight and CoverLeft; tipped back for
// a moment in Hit; bowed while "isFlash" dazzles him. The rifle goes with the upper body: at the
// shoulder while he shoots, tipped down while he reloads, held low otherwise.
//
// It moves the Legs, Body and Head zones and the Rifle under the soldier. The zones carry the
// colliders, so the pose decides where he can be hit: a soldier kneeling behind a crate is out of
// reach through it. Only positions and rotations change, never scales (a collider whose scale
// changes is rebuilt). Changes are eased, and written only when they change, so a still soldier
// costs nothing downstream.
//
// A figure with a model (a "Model" child of RigPiece objects, see scenes::SoldierModel) has it
// posed by a SoldierRig from the same posture: legs kneel, hands stay on the rifle, and while he
// shoots the rifle points along his firing ray, from his Muzzle at the player.
//
// In an ordinary level a killed soldier vanishes at once; leaveFallenBody() puts a body that only
// shows in his place (a "FallenSoldier" prefab, see FallenSoldier.h).
#include <array>

#include "characters/SoldierRig.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace anim {
class Animator;
}

namespace characters {

class TerroristController;

class SoldierPose : public core::Behaviour {
public:
    static constexpr const char* kFallenPrefab = "FallenSoldier";

    void awake() override;
    void lateUpdate() override;

    // A fallen copy of the soldier as he shows now, toppling away from `player` (backwards when
    // there is none). Nothing when the "FallenSoldier" prefab is not registered.
    void leaveFallenBody(const core::Transform* player);

private:
    enum PartIndex { kLegs, kBody, kHead, kRifle, kPartCount };
    struct Part {
        core::Ref<core::Transform> transform;
        core::Vec3 rest{0.f};  // where the standing pose puts it, from the prefab
    };
    // The eased posture the parts are posed from.
    struct Posture {
        float crouch = 0.f;  // 0 standing .. 1 kneeling
        float lean = 0.f;    // -1 out to the left .. 1 out to the right
        float flinch = 0.f;  // 0 .. 1 tipped back by a hit
        float bow = 0.f;     // 0 .. 1 bowed by a flash-bang
        float aim = 0.f;     // 0 rifle low .. 1 rifle at the shoulder
        // Degrees the rifle turns, while aimed, to lie along the firing ray (pitch down, yaw right).
        float aimPitch = 0.f, aimYaw = 0.f;
        bool reloading = false;
        bool operator==(const Posture&) const = default;
    };

    Posture target(const anim::Animator& animator) const;
    void ease(const Posture& to, float seconds);
    void apply();
    void aimAtPlayer(Posture& to) const;
    SoldierRig::Drivers drivers(const Posture& posture) const;

    core::Ref<anim::Animator> animator_;
    core::Ref<TerroristController> controller_;
    SoldierRig rig_;
    std::array<Part, kPartCount> parts_;
    core::Vec3 hip_{0.f};  // top of the legs when standing: what the upper body turns about
    Posture posture_;
    Posture applied_;
    bool posed_ = false;
};

}  // namespace characters
