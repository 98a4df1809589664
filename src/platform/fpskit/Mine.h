#pragma once
// A mine: goes off once when a solid collider enters its trigger collider (a trigger on the
// same object, e.g. a SphereCollider with setTrigger(true)) or when blast() is called. It finds
// every solid collider within blastRadius (overlap query, its own colliders left out), passes
// them with its damage to GameHooks::mineBlast, gives rigid bodies an impulse away from it,
// shows the explosion effect and destroys its object.
//
//   GameObject* mine = scene.createObject("Mine");
//   auto* zone = mine->addComponent<physics::SphereCollider>();
//   zone->setRadius(0.8f);
//   zone->setTrigger(true);
//   mine->addComponent<fpskit::Mine>()->damage = 200.f;
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/physics/QueryFilter.h"

namespace physics {
class Collider;
}  // namespace physics

namespace fpskit {

class Mine : public core::Behaviour {
public:
    float blastRadius = 5.f;
    float damage = 200.f;
    float blastImpulse = 15.f;
    bool armed = true;  // an unarmed mine ignores its trigger; blast() still works
    physics::LayerMask blastMask = physics::kAllLayers;
    std::string effectPrefab;
    float effectLifetime = 3.f;

    void blast();
    bool hasBlasted() const { return blasted_; }

    void onTriggerEnter(physics::Collider& other) override;
    bool usesFrameCallbacks() const override { return false; }

private:
    bool blasted_ = false;
};

}  // namespace fpskit
