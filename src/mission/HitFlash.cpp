#include "mission/HitFlash.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"

namespace mission {

namespace {
constexpr float kWeakest = 0.35f, kStrongest = 0.85f;
constexpr float kPulse = 0.3f, kPulseSeconds = 0.25f;
constexpr float kSlowestBeat = 1.1f, kFastestBeat = 0.55f;

float beatInterval(float health) {
    return kFastestBeat + (kSlowestBeat - kFastestBeat) * std::clamp(health / HitFlash::kLowHealth, 0.f, 1.f);
}
}  // namespace

void HitFlash::hit(float damage, float healthLeft) {
    if (damage <= 0.f) return;
    const float lost = 1.f - std::clamp(healthLeft / 100.f, 0.f, 1.f);
    peak_ = std::max(flash_, kWeakest + (kStrongest - kWeakest) * lost);
    flash_ = peak_;
}

void HitFlash::markShooter(const core::Vec3& from) {
    shooter_ = from;
    marker_ = kMarkerSeconds;
}

bool HitFlash::update(float seconds, float health) {
    if (seconds <= 0.f) return false;
    flash_ = std::max(0.f, flash_ - peak_ * seconds / kFadeSeconds);
    marker_ = std::max(0.f, marker_ - seconds);
    const bool low = health > 0.f && health < kLowHealth;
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
    const float pulse = heartbeat_ ? kPulse * std::max(0.f, 1.f - sinceBeat_ / kPulseSeconds) : 0.f;
    return std::max(flash_, pulse);
}

float HitFlash::markerStrength() const {
    return std::clamp(marker_ / (kMarkerSeconds * 0.5f), 0.f, 1.f);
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
