#pragma once
// The edited definition of one mission level: what the player is handed and which tasks the
// mission has. LevelController turns it into counters when the level is enabled; the scene
// builder copies it from the mission file.
#include "content/MissionDefinition.h"
#include "platform/core/Component.h"

namespace mission {

class LevelMeta : public core::Component, public content::LevelMeta {
public:
    // Editing aids: which groups of the definition an editor shows.
    bool showInitialGunPanel = false;
    bool showBombProperties = false;
    bool showEnemiesProperties = false;
    bool showHeadShotProperties = false;
    bool showSpecificGunProperties = false;
    bool showGrenadeProperties = false;
};

}  // namespace mission
