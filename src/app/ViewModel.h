#pragma once
// The first-person model of the weapon in hand, built from primitives in the camera's space
// (x right, y up, z forward, metres), and how it moves: a kick after each shot, a dip while
// reloading or switching, a sway while walking. It reads the weapon; it never changes it.
//
//   ViewModel model;
//   model.update(weapon, manager, dt);          // once per drawn frame
//   for (const ViewModel::Part& part : model.parts()) draw(part.shape, model.pose() * part.local, part.color);
//   core::Vec3 tip = model.pose() * core::Vec4(model.muzzle(), 1.f);   // where flashes and tracers start
#include <span>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/fpskit/Weapon.h"
#include "platform/fpskit/WeaponManager.h"
#include "platform/render/MeshRenderer.h"

namespace app {

class ViewModel {
public:
    struct Part {
        render::MeshShape shape;
        core::Mat4 local;  // unit primitive to the model's space
        core::Vec4 color;
        int style;  // StyleTextures slot, -1 flat
    };
    enum class Kind { None, Knife, Pistol, Rifle, Sniper, Grenade };

    static Kind kindOf(const fpskit::Weapon& weapon);

    // Follows the weapon in hand (null: nothing in hand). `moving` is how fast the player walks,
    // 0..1. Returns true when a shot went off since the last update.
    bool update(const fpskit::Weapon* weapon, const fpskit::WeaponManager* manager, float moving, float dt);

    std::span<const Part> parts() const;
    // The model's placement in camera space, with its motion.
    const core::Mat4& pose() const { return pose_; }
    // The barrel's end in the model's space.
    core::Vec3 muzzle() const;
    Kind kind() const { return kind_; }
    // Seconds since the last shot (large when none).
    float sinceShot() const { return sinceShot_; }

private:
    core::Ref<fpskit::Weapon> weapon_;
    Kind kind_ = Kind::None;
    int lastShots_ = 0;
    float sinceShot_ = 100.f;
    float dip_ = 0.f;  // 0 up .. 1 lowered out of view
    float bob_ = 0.f;
    core::Mat4 pose_{1.f};
};

}  // namespace app
