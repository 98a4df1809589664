#pragma once
// A trigger volume under a level object that reacts to the player walking in: it wakes the
// level's enemies, or (by its flags) throws the hostage mission's molotov, makes the plant-bomb
// button pressable, or wakes a chosen group of enemies. Leaving a plant-bomb volume shows the
// button again, not yet pressable.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace characters {

class PlayerTriggerController : public core::Behaviour {
public:
    bool isHostageLevel = false;
    bool isPlantBombLevel = false;
    bool isSpecialTrigger = false;
    std::vector<core::Ref<core::GameObject>> enemiesToActivate;

    void onTriggerEnter(physics::Collider& other) override;
    // Only the player leaving counts: a soldier or a thrown grenade passing through a bomb zone
    // must not put the plant button back.
    void onTriggerExit(physics::Collider& other) override;

private:
    core::GameObject* level() const;
};

}  // namespace characters
