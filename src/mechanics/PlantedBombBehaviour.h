#pragma once
// A planted bomb: registers itself with the game controller when enabled and, when the countdown
// runs out, blasts (the game controller does the counting, the shake and the damage).
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"

namespace mechanics {

class PlantedBombBehaviour : public core::Behaviour {
public:
    float shakeCameraAmount = 0.4f;
    float shakeCameraTime = 0.8f;
    core::Prefab blastEffect;
    core::Ref<audio::AudioSource> audioSource;
    audio::ClipRef fastBeepSound;
    std::vector<core::Ref<core::GameObject>> pathBlockers;  // obstacles the blast clears

    void awake() override;
    void onEnable() override;
    void OpenPath();
};

}  // namespace mechanics
