#pragma once
// Sits on a bomb site's trigger volume (tagged "BombPlant") and names the site's hurdle, where a
// bomb planted from this volume is placed.
#include "mechanics/HurdleBehaviour.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace mechanics {

class TriggerObjectBehaviour : public core::Component {
public:
    core::Ref<HurdleBehaviour> hurdleBehaviour;
};

}  // namespace mechanics
