#pragma once
// A civilian who walks between its points, cries out on arriving at some of them, and whose death
// loses the mission with the civilian failure message. Shots reach it through the BodyPartDamage
// of its colliders tagged "Civilian".
//
//   auto* civilian = person->addComponent<characters::CivilianBehavior>();
//   static_cast<content::CivilianSettings&>(*civilian) = placement;   // health, speed
//   civilian->patrollingPoints = {...};
#include <vector>

#include "content/CivilianRecords.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace anim {
class Animator;
}
namespace audio {
class AudioSource;
}
namespace nav {
class NavAgent;
}

namespace characters {

class CivilianBehavior : public core::Behaviour, public content::CivilianSettings {
public:
    // Values of the animator integer "Civilian".
    static constexpr int kHit = 0, kStanding = 1, kDead = 2, kWalking = 3;
    static constexpr float kArrivalDistance = 1.5f;
    static constexpr float kDeathToGameOver = 1.5f;
    static constexpr float kRemoveAfter = 4.f;

    CivilianBehavior() : content::CivilianSettings(content::CivilianSettings::defaults()) {}

    std::vector<core::Ref<core::Transform>> patrollingPoints;
    int patrolIndex = 0;
    bool isPathComplete = false;
    bool isDead = false;
    bool killCOunt = false;
    bool isSound = false;
    audio::ClipRef deathSound, screamingSound, dontShootSound, helpSound, help2Sound;
    core::Ref<audio::AudioSource> audioSource;
    core::Ref<nav::NavAgent> agent;
    core::Ref<anim::Animator> anim;

    void start() override;
    void update() override;

    void GoToDest(const core::Transform& point);
    void DamageApply(float damage, const core::Vec3& attackDir, const core::Vec3& attackerPos,
                     core::Transform* attacker, bool isPlayer, bool isExplosion, bool isHead);
    void Death();
    // The cry due on arriving when the next point is `nextIndex`; null for a silent arrival.
    const audio::ClipRef* cryFor(int nextIndex) const;

private:
    core::Sequence walk();
    void setPose(int value);

    core::SequenceId walk_;
};

}  // namespace characters
