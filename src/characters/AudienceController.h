#pragma once
// A background character: sets the animator bool of its activity once, so it loops that pose.
#include <string_view>

#include "content/CivilianRecords.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace anim {
class Animator;
}

namespace characters {

class AudienceController : public core::Behaviour {
public:
    core::Ref<anim::Animator> audienceAnim;
    content::AnimType animType = content::AnimType::Idle;

    // The bool an activity sets; empty for the ones that hold the base pose (Idle, Meeting).
    static std::string_view boolFor(content::AnimType type);

    void start() override;
    bool usesFrameCallbacks() const override { return false; }
};

}  // namespace characters
