#pragma once
// Puts time back to normal speed when its scene starts.
#include "platform/core/Behaviour.h"
#include "platform/core/Time.h"

namespace mission {

class TimeScaleSetter : public core::Behaviour {
public:
    void start() override { core::Time::setTimeScale(1.f); }
};

}  // namespace mission
