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
// A hit flashes at 0.35 at full health up to 0.85 at none and fades out over 0.6 s. The marker
// shows for 1.5 s, fading in its last half. Below kLowHealth the heart beats, once every 1.1 s at
// kLowHealth down to every 0.55 s near 0, and each beat pulses the edge (up to 0.3).
#include <optional>

#include "platform/core/Math.h"

namespace core {
class Transform;
}

namespace mission {

class HitFlash {
public:
    static constexpr float kLowHealth = 30.f;
    static constexpr float kFadeSeconds = 0.6f;
    static constexpr float kMarkerSeconds = 1.5f;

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
    float flash_ = 0.f;   // strength of the last hit's flash, fading
    float peak_ = 0.f;    // that hit's starting strength
    float marker_ = 0.f;  // seconds the marker still shows
    core::Vec3 shooter_{0.f};
    bool heartbeat_ = false;
    float sinceBeat_ = 0.f;
};

}  // namespace mission
