#pragma once
// What the first-person view draws in the player's hand: which model, when a shot went off, whether
// it is lowered and how much it sways. It sits beside the player's camera; the first-person kit
// writes it each frame and the renderer reads it, knowing nothing of weapons.
//
//   held->model = HeldModel::Rifle;  ++held->shots;      // the kit, after a shot
//   if (const auto* h = camera->getComponent<render::HeldWeapon>(); h && h->shots != lastShots) ...
//
// Shots leave the camera along its forward axis, so a tracer runs from the barrel to the camera's
// position + forward * range; the camera's own pose is the aim, read when the frame is drawn.
#include <cstdint>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"

namespace render {

enum class HeldModel { None, Knife, Pistol, Rifle, Sniper, Grenade };

class HeldWeapon : public core::Component {
public:
    HeldModel model = HeldModel::None;
    std::uint32_t shots = 0;  // rises by the shots fired; a new value means a new shot to show
    bool lowered = false;     // reloading or switching: the model dips out of view
    float moving = 0.f;       // how hard the player walks, 0..1 (the model's sway)
    float range = 0.f;        // metres a shot reaches
    // The gun's own flash: drawn at the model's barrel, so the renderer leaves it out of the world.
    core::Ref<ParticleSystem> muzzleFlash;
    // The equipped skin: the gun's body wears its colour. Null: the gun's own colours.
    std::shared_ptr<Material> skin;
};

}  // namespace render
