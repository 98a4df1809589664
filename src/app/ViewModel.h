#pragma once
// The first-person model of the weapon in hand, built from primitives in the camera's space
// (x right, y up, z forward, metres), and how it moves: a kick after each shot, a dip while
// reloading or switching, a sway while walking. It reads the camera's render::HeldWeapon.
//
//   ViewModel model;
//   model.update(camera->getComponent<render::HeldWeapon>(), dt);   // once per drawn frame
//   for (const ViewModel::Part& part : model.parts())
//       draw(part.shape, model.pose() * part.local, ViewModel::colourOf(part, model.skin()));
//   core::Vec3 tip = model.pose() * core::Vec4(model.muzzle(), 1.f);   // where flashes and tracers start
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/HeldWeapon.h"
#include "platform/render/MeshRenderer.h"

namespace app {

class ViewModel {
public:
    struct Part {
        render::MeshShape shape;
        core::Mat4 local;  // unit primitive to the model's space
        core::Vec4 color;
        int style;             // StyleTextures slot, -1 flat
        bool skinned = false;  // wears the skin's colour when one is chosen (the gun's body)
    };
    using Kind = render::HeldModel;

    // Follows what is in hand (null: nothing). Returns true when a shot went off since the last
    // update.
    bool update(const render::HeldWeapon* held, float dt);

    std::span<const Part> parts() const;
    // A kind's model without the arm that holds it (the gun pictures).
    static std::span<const Part> gunParts(Kind kind);
    // A part's colour in a skin's colour (null: the gun's own).
    static core::Vec4 colourOf(const Part& part, const core::Vec4* skin) {
        return part.skinned && skin ? *skin : part.color;
    }
    // The colour of the skin in hand, null when the gun wears its own.
    const core::Vec4* skin() const { return skinned_ ? &skin_ : nullptr; }
    // The model's placement in camera space, with its motion.
    const core::Mat4& pose() const { return pose_; }
    // The barrel's end in the model's space.
    core::Vec3 muzzle() const;
    Kind kind() const { return kind_; }
    // Seconds since the last shot (large when none).
    float sinceShot() const { return sinceShot_; }

private:
    Kind kind_ = Kind::None;
    std::uint32_t lastShots_ = 0;
    float sinceShot_ = 100.f;
    float dip_ = 0.f;  // 0 up .. 1 lowered out of view
    float bob_ = 0.f;
    core::Mat4 pose_{1.f};
    core::Vec4 skin_{1.f};
    bool skinned_ = false;
};

}  // namespace app
