/*
 * Keeps a list of tracked transforms and turns it into screen markers on request. markers() prunes
 * destroyed targets, skips inactive ones and hands the rest to place(), which moves each target
 * into camera space and either projects it onto the screen or pushes its direction out to the
 * edge. Entries refer to their targets weakly, so code that reads the list either prunes it first
 * or allows for empty references.
 */
#include "platform/extras/OffScreenIndicator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

namespace extras {

void OffScreenIndicator::addIndicator(core::Transform& target, int indicatorKind) {
    dropDead();
    // A known target is updated in place, so it keeps its position in the marker order.
    for (Entry& entry : entries_)
        if (entry.target.get() == &target) {
            entry.kind = indicatorKind;
            return;
        }
    entries_.push_back({&target, indicatorKind});
}

void OffScreenIndicator::removeIndicator(core::Transform& target) {
    std::erase_if(entries_, [&](const Entry& e) { return !e.target || e.target.get() == &target; });
}

bool OffScreenIndicator::hasIndicator(const core::Transform& target) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.target.get() == &target; });
}

std::size_t OffScreenIndicator::trackedCount() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return static_cast<bool>(e.target); }));
}

void OffScreenIndicator::dropDead() {
    std::erase_if(entries_, [](const Entry& e) { return !e.target; });
}

std::size_t OffScreenIndicator::markers(const render::Camera& camera, core::Vec2 screenSize, std::vector<Marker>& out) {
    // Cleared before the early return, so a caller that reuses the vector does not draw the last
    // frame's markers while this is disabled.
    out.clear();
    dropDead();
    if (!isActiveAndEnabled() || screenSize.x <= 0.f || screenSize.y <= 0.f) return 0;
    for (const Entry& entry : entries_) {
        // Dereferencing is fine here only because dropDead() has just run.
        const core::GameObject& object = entry.target->gameObject();
        if (!object.activeInHierarchy() || object.isDestroyRequested()) continue;
        out.push_back(place(camera, screenSize, entry));
    }
    return out.size();
}

std::vector<OffScreenIndicator::Marker> OffScreenIndicator::markers(const render::Camera& camera,
                                                                    core::Vec2 screenSize) {
    std::vector<Marker> out;
    markers(camera, screenSize, out);
    return out;
}

OffScreenIndicator::Marker OffScreenIndicator::place(const render::Camera& camera, core::Vec2 screenSize,
                                                     const Entry& entry) const {
    Marker marker;
    marker.target = entry.target;
    marker.kind = entry.kind;

    const core::Transform& eye = camera.transform();
    const core::Vec3 world = entry.target->position() + targetOffset;
    const core::Vec3 local = glm::inverse(eye.rotation()) * (world - eye.position());  // x right, y up, z ahead
    marker.distance = glm::length(world - eye.position());

    const float tanHalfV = std::tan(glm::radians(std::clamp(camera.fieldOfView, 0.01f, 179.f)) * 0.5f);
    // A 60 degree view on 1280x720 gives 0.577 vertically and 1.026 horizontally.
    const float tanHalfH = tanHalfV * screenSize.x / screenSize.y;
    const core::Vec2 half = screenSize * 0.5f;

    core::Vec2 toward;  // from the screen centre toward the target, in units of the half screen
    if (local.z > camera.nearClip) {
        const core::Vec2 ndc(local.x / (local.z * tanHalfH), local.y / (local.z * tanHalfV));
        // Both axes within -1 to 1 means inside the view; x = 0.5 on a 1280 wide screen lands at
        // 640 + 320 = 960.
        if (std::abs(ndc.x) <= 1.f && std::abs(ndc.y) <= 1.f) {
            marker.onScreen = true;
            marker.position = half + ndc * half;
            return marker;
        }
        toward = ndc;
    } else {
        // Behind (or beside) the eye: the projection would flip sides, so point along the target's
        // sideways and vertical offset instead. Straight behind points down.
        toward = core::Vec2(local.x / tanHalfH, local.y / tanHalfV);
        if (glm::length(toward) < 1e-6f) toward = core::Vec2(0.f, -1.f);
    }

    const core::Vec2 pixels = toward * half;
    // A margin wider than half the screen leaves no room, and the marker sits at the centre
    // instead of flipping to the opposite side.
    const core::Vec2 room = glm::max(half - core::Vec2(edgeMargin), core::Vec2(0.f));
    float scale = std::numeric_limits<float>::max();
    // The axis that reaches its limit first sets the scale. On 1280x720 with margin 40, pixels
    // (1280, 180) give 600/1280 = 0.47 against 320/180 = 1.78, so the marker lands near (1240,
    // 444).
    if (std::abs(pixels.x) > 1e-9f) scale = std::min(scale, room.x / std::abs(pixels.x));
    if (std::abs(pixels.y) > 1e-9f) scale = std::min(scale, room.y / std::abs(pixels.y));
    marker.position = half + pixels * scale;
    // Measured in pixels, not in half-screen units, so the arrow matches the direction seen on a
    // wide screen.
    marker.arrowAngle = glm::degrees(std::atan2(pixels.y, pixels.x));
    return marker;
}

}  // namespace extras
