#pragma once
// What is left of a soldier killed in an ordinary level, where the soldier himself vanishes at
// once: a copy of what he showed, in the pose he had, which straightens out and topples over his
// heels away from the player (on his back when he faced him, on his face when he did not), lands
// after kFallTime and lies still from then on. It only shows: no colliders, no hit zones or their
// tags, not on the soldiers' layer, no controller, so shots, enemy counts and alerts never meet it.
// It belongs to the level like the soldier did, and goes with it.
//
//   core::GameObject* body = engine.instantiate(core::PrefabRegistry::get("FallenSoldier"),
//                                               soldier.position(), soldier.rotation(), soldier.parent());
//   auto* fallen = body->getComponent<characters::FallenSoldier>();
//   fallen->addPart(*headRenderer, standingHeadPosition, standingHeadRotation);   // each part shown
//   fallen->fallAwayFrom(player.position());
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace render {
class MeshRenderer;
}

namespace characters {

class FallenSoldier : public core::Behaviour {
public:
    static constexpr float kFallTime = 0.7f;

    // The child the body tips over with; the parts hang under it (the prefab makes it).
    core::Ref<core::Transform> pivot;

    // A copy of one part the soldier shows: shape, material and scale of `shown`, starting at its
    // pose in the soldier's space and straightening to the lying pose, given in the soldier's space
    // as it would be on him standing (the fall lays it down).
    void addPart(const render::MeshRenderer& shown, const core::Vec3& lyingPosition, const core::Quat& lyingRotation);
    // Picks the way down: backwards when `point` is in front of him, forwards when behind.
    void fallAwayFrom(const core::Vec3& point);
    bool hasLanded() const { return landed_; }

    void update() override;

private:
    struct Part {
        core::Ref<core::Transform> transform;
        core::Vec3 fromPosition;
        core::Quat fromRotation;
        core::Vec3 lyingPosition;
        core::Quat lyingRotation;
    };

    void pose(float t);

    std::vector<Part> parts_;
    core::Vec3 away_{0.f, 0.f, -1.f};      // in his own space, along the ground
    core::Quat tilt_{1.f, 0.f, 0.f, 0.f};  // how he stood off the upright, where the fall starts
    float elapsed_ = 0.f;
    bool landed_ = false;
};

}  // namespace characters
