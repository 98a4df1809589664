#pragma once
// A bomb placed at a bomb site's hurdle (or the level's own bomb of the bomb-button missions).
// Enabled, it beeps and registers as the game controller's live bomb, so the countdown reaches the
// bomb placed last; when the countdown runs out the game controller calls BlastBomb, which counts
// the bomb for the level, shakes the camera, leaves the blast effect, breaks every hurdle and hits
// every soldier within sphereRadiusForBlast, and kills the player if he is within the game
// controller's playerDistanceFromBomb.
//
//   hurdle->bomb->setActive(true);          // planted: beeping, registered
//   bomb->SetString("4071");                // the code the hands typed
//   gc->TimeUpBalstTheBomb();               // the countdown's end: bomb->BlastBomb()
//
// A bomb blasts once: blasting unregisters it and leaves it inactive, and an inactive bomb does
// not blast. After the mission has ended a blast changes nothing.
#include <string>
#include <vector>

#include "content/BombRecords.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace mechanics {

class PlantedBombBehaviour : public core::Behaviour, public content::PlantedBombSettings {
public:
    // A bomb made in code starts from the schema's defaults.
    PlantedBombBehaviour() : content::PlantedBombSettings(content::PlantedBombSettings::defaults()) {}

    core::Prefab blastEffect;
    core::Ref<ui::Text> showDigit;  // optional: a display beside the one the renderer draws
    core::Ref<audio::AudioSource> audioSource;
    audio::ClipRef beepSound;
    audio::ClipRef fastBeepSound;

    // A hurdle this bomb broke, for the renderer's falling pieces.
    struct BrokenHurdle {
        core::Vec3 center;
        core::Vec3 size;
        core::Quat rotation;
    };

    void awake() override;
    void onEnable() override;
    void onDisable() override;

    void PlayBeepSound(bool isFastBeep);
    void BlastBomb();
    void SetString(const std::string& bombDigits);
    void OpenPath();
    void PlantBomd(const core::Vec3& bombPosition);

    // What the bomb's display shows (empty while the bomb is away).
    const std::string& digits() const { return digits_; }
    bool hasBlasted() const { return blasted_; }
    bool isFastBeeping() const { return fastBeep_; }
    // Game time at the blast, and what it broke; for the renderer.
    float blastTime() const { return blastTime_; }
    const std::vector<BrokenHurdle>& brokenHurdles() const { return broken_; }

private:
    void hitSoldiers(const std::vector<physics::Collider*>& caught);

    std::string digits_;
    std::vector<BrokenHurdle> broken_;
    float blastTime_ = -1.f;
    bool blasted_ = false;
    bool fastBeep_ = false;
};

}  // namespace mechanics
