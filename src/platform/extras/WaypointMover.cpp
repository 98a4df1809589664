/*
 * Spends each frame's travel distance along the points, whole legs while they fit and then part of
 * the next, with next_ carrying progress between frames.
 */
#include "platform/extras/WaypointMover.h"

#include <cmath>

#include "platform/core/Time.h"

namespace extras {

void WaypointMover::startMoving() {
    if (points.empty()) return;
    if (next_ >= points.size()) next_ = 0;
    moving_ = true;
}

void WaypointMover::update() {
    if (!moving_ || next_ >= points.size()) return;
    core::Transform& t = transform();
    float budget = speed * core::Time::deltaTime();
    core::Vec3 at = t.position();
    // A fast mover may pass several points in one frame.
    while (budget > 0.f && next_ < points.size()) {
        const core::Vec3 to = points[next_] - at;
        const float length = glm::length(to);
        if (faceTravel && std::abs(to.x) + std::abs(to.z) > 1e-4f)
            t.setRotation(core::quatFromEulerDegrees({0.f, glm::degrees(std::atan2(to.x, to.z)), 0.f}));
        if (length > budget) {
            // With 5 units to spend, a leg of 2 is finished and 3/10 of a following leg of 10 is
            // covered.
            at += to * (budget / length);
            break;
        }
        at = points[next_];
        budget -= length;
        if (++next_ < points.size()) continue;
        if (loop) {
            next_ = 0;
        } else {
            moving_ = false;
        }
        // Written before the call-back, so that it finds the object at the end point.
        t.setPosition(at);
        if (onFinished) onFinished();
        // Checked again because the call-back may have called stop(), or startMoving() to set off
        // for the first point.
        if (!moving_) return;
    }
    t.setPosition(at);
}

}  // namespace extras
