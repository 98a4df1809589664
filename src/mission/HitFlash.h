#pragma once
// What being hit shows and sounds like: a red flash at the screen's edges on each hit, stronger
// the lower the health left, a marker on the screen's rim toward the soldier who fired, and a
// heartbeat while health is low. The HUD keeps one and feeds it; the renderer draws from it.
//
//   flash.hit(10.f, 20.f);                 // 10 damage, 20 health left
//   flash.markShooter(soldier.position()); // where the shot came from, if known
//   if (flash.update(dt, health)) heartbeatSource->play();   // true on each beat
//   float a = flash.edgeStrength();        // 0..1, alpha of the red edge
//   if (auto angle = flash.markerAngle(eye)) drawMarker(*angle, flash.markerStrength());
//
// How strong, how long and below which health is the HUD's (content::HudSettings): the flash reads
// them from the settings it is given, the UIController's own, so a designer's values in
// content/ui/hud.json reach it without a copy.
#include <optional>

#include "content/HudSettings.h"
#include "platform/core/Math.h"

namespace core {
class Transform;
}

namespace mission {

class HitFlash {
public:
    explicit HitFlash(const content::HudSettings& settings = content::HudSettings::defaults()) : settings_(&settings) {}

    void hit(float damage, float healthLeft);
    void markShooter(const core::Vec3& from);
    // Advances the flash, marker and heartbeat by `seconds`; true when a heartbeat falls in it.
    bool update(float seconds, float health);

    // Alpha of the red edge now: the fading hit flash or the heartbeat's pulse, whichever is more.
    float edgeStrength() const;
    float markerStrength() const;
    // Where the marker points, seen from `eye`: radians on the screen, 0 straight up (the shot came
    // from ahead), positive clockwise (from the right), pi from behind. None without a shooter or
    // once the marker has faded.
    std::optional<float> markerAngle(const core::Transform& eye) const;
    bool heartbeating() const { return heartbeat_; }

private:
    float beatInterval(float health) const;

    const content::HudSettings* settings_;
    float flash_ = 0.f;   // strength of the last hit's flash, fading
    float peak_ = 0.f;    // that hit's starting strength
    float marker_ = 0.f;  // seconds the marker still shows
    core::Vec3 shooter_{0.f};
    bool heartbeat_ = false;
    float sinceBeat_ = 0.f;
};

}  // namespace mission
