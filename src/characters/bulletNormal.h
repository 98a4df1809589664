#pragma once
// The tracer of a soldier's shot: it flies along its own forward axis and vanishes at the first
// thing it meets or after LifeTime seconds. It only shows the shot; the soldier's ray dealt the
// damage already. It sweeps a ray over each frame's step, so at 100 units per second it cannot
// pass through a thin wall between two frames.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace characters {

class bulletNormal : public core::Behaviour {
public:
    float LifeTime = 2.f;
    float speed = 100.f;
    float Damage = 5.f;  // not applied: kept for the tracer's content
    core::Ref<core::Transform> target;
    float homingTrackingSpeed = 3.f;
    core::Quat targetRotation{1.f, 0.f, 0.f, 0.f};

    void SetTarget(core::Transform* newTarget) { target = newTarget; }

    void start() override;
    void update() override;

private:
    void move(float seconds);
};

}  // namespace characters
