#pragma once
// The blocked passage of a bomb site. Its bomb stays hidden until one is planted here.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace mechanics {

class HurdleBehaviour : public core::Behaviour {
public:
    core::Ref<core::GameObject> bomb;

    void onEnable() override;
};

}  // namespace mechanics
