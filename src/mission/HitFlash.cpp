#include "mission/HitFlash.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"

namespace mission {

float HitFlash::beatInterval(float health) const {
    const content::HudSettings& s = *settings_;
    return s.heartbeatFastestSeconds +
           (s.heartbeatSlowestSeconds - s.heartbeatFastestSeconds) * std::clamp(health / s.heartbeatHealth, 0.f, 1.f);
}

void HitFlash::hit(float damage, float healthLeft) {
    if (damage <= 0.f) return;
    const float lost = 1.f - std::clamp(healthLeft / 100.f, 0.f, 1.f);
    const content::HudSettings& s = *settings_;
    peak_ = std::max(flash_, s.hitFlashWeakest + (s.hitFlashStrongest - s.hitFlashWeakest) * lost);
    flash_ = peak_;
}

void HitFlash::markShooter(const core::Vec3& from) {
    shooter_ = from;
    marker_ = settings_->shooterMarkerSeconds;
}

bool HitFlash::update(float seconds, float health) {
    if (seconds <= 0.f) return false;
    flash_ = std::max(0.f, flash_ - peak_ * seconds / settings_->hitFlashFadeSeconds);
    marker_ = std::max(0.f, marker_ - seconds);
    const bool low = health > 0.f && health < settings_->heartbeatHealth;
    if (!low) {
        heartbeat_ = false;
        return false;
    }
    if (!heartbeat_) {
        // The first beat comes at once, so the player hears the moment health runs low.
        heartbeat_ = true;
        sinceBeat_ = 0.f;
        return true;
    }
    sinceBeat_ += seconds;
    if (sinceBeat_ < beatInterval(health)) return false;
    sinceBeat_ = 0.f;
    return true;
}

float HitFlash::edgeStrength() const {
    const content::HudSettings& s = *settings_;
    const float pulse = heartbeat_ ? s.heartbeatPulse * std::max(0.f, 1.f - sinceBeat_ / s.heartbeatPulseSeconds) : 0.f;
    return std::max(flash_, pulse);
}

float HitFlash::markerStrength() const {
    return std::clamp(marker_ / (settings_->shooterMarkerSeconds * 0.5f), 0.f, 1.f);
}

std::optional<float> HitFlash::markerAngle(const core::Transform& eye) const {
    if (marker_ <= 0.f) return std::nullopt;
    const core::Vec3 to = shooter_ - eye.position();
    const core::Vec3 right = eye.rotation() * core::kRight;
    // On the ground plane: a shooter above or below still reads as ahead, beside or behind. The
    // right axis stays level (the view never rolls), so it also gives "ahead" looking up or down.
    const core::Vec2 flat(to.x, to.z), side(right.x, right.z);
    if (glm::length(flat) < 1e-3f || glm::length(side) < 1e-3f) return std::nullopt;
    const core::Vec2 across = glm::normalize(side), ahead(-across.y, across.x);
    return std::atan2(glm::dot(flat, across), glm::dot(flat, ahead));
}

}  // namespace mission
