#pragma once
// Poses a soldier's rifle from his animator, so the scope shows what he is doing: rifle at the
// shoulder while he shoots, tipped down while he reloads, held low otherwise. Only the rifle moves:
// it has no collider, so the pose never changes where a soldier can be hit.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace anim {
class Animator;
}

namespace characters {

class SoldierPose : public core::Behaviour {
public:
    void awake() override;
    void lateUpdate() override;

private:
    core::Ref<anim::Animator> animator_;
    core::Ref<core::Transform> rifle_;
    core::Vec3 rifleRest_{0.f};
    float aim_ = 0.f;  // 0 rifle low .. 1 rifle at the shoulder, eased so the change is seen
};

}  // namespace characters
