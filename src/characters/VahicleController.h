#pragma once
// A vehicle that starts along its path some seconds into the mission and, destroyed, leaves its
// wreck in its place. The level's shots reach it through ApplyDamage.
//
//   auto* truck = object->addComponent<characters::VahicleController>();   // with a WaypointMover beside it
//   static_cast<content::VehicleSettings&>(*truck) = placement;
//   truck->VahicleRagdollType = core::PrefabRegistry::get("TruckWreck");
#include <functional>

#include "content/VehicleRecords.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"

namespace extras {
class WaypointMover;
}

namespace characters {

class VahicleController : public core::Behaviour, public content::VehicleSettings {
public:
    VahicleController() : content::VehicleSettings(content::VehicleSettings::defaults()) {}

    float totalhealth = 0.f;
    core::Ref<extras::WaypointMover> VahicleMove;
    core::Prefab VahicleRagdollType;
    // Called once when the vehicle is destroyed, before its object goes (a boss car lets its
    // soldiers out).
    std::function<void()> onWrecked;

    void start() override;
    bool usesFrameCallbacks() const override { return false; }

    void ApplyDamage(float damage);
    bool isWrecked() const { return wrecked_; }

private:
    bool wrecked_ = false;
};

}  // namespace characters
