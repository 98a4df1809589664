#pragma once
// A car carrying boss soldiers: they wait out of sight inside it until Action lets them out,
// alerted at once.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace characters {

class BossCar : public core::Behaviour {
public:
    std::vector<core::Ref<core::GameObject>> boss;

    void start() override;
    bool usesFrameCallbacks() const override { return false; }

    // Once: the path's end, or the car destroyed on the way.
    void Action();

private:
    bool released_ = false;
};

}  // namespace characters
