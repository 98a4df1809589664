#include "characters/FigureRig.h"

#include <glm/gtc/quaternion.hpp>

namespace characters {

void FigureRig::collect(core::Transform& root, std::initializer_list<const char*> names, int upperFrom, int rifle,
                        float hipHeight) {
    parts_.clear();
    hip_ = hipHeight;
    int index = 0;
    for (const char* name : names) {
        if (core::Transform* t = root.find(name))
            parts_.push_back({t, t->localPosition(), t->localRotation(), index >= upperFrom, index == rifle});
        ++index;
    }
    posed_ = false;
}

void FigureRig::apply(const Angles& angles) {
    if (posed_ && angles == applied_) return;
    applied_ = angles;
    posed_ = true;
    const core::Vec3 hip{0.f, hip_ - angles.drop, 0.f};
    const core::Quat upper = glm::angleAxis(glm::radians(angles.bow), core::kRight) *
                             glm::angleAxis(glm::radians(angles.roll), core::kForward);
    const core::Quat fall = glm::angleAxis(glm::radians(-angles.fall), core::kRight);
    for (Part& part : parts_) {
        core::Transform* t = part.transform.get();
        if (!t) continue;
        core::Vec3 position = part.position;
        core::Quat rotation = part.rotation;
        if (part.upper) {
            const core::Vec3 fromHip = position - core::Vec3{0.f, hip_, 0.f};
            position = hip + upper * fromHip;
            rotation = upper * rotation;
            if (part.rifle) {
                rotation = rotation * glm::angleAxis(glm::radians(angles.rifle), core::kRight);
                position += upper * core::Vec3{0.f, 0.f, -angles.recoil};
            }
        } else {
            position.y -= angles.drop * 0.5f;
            rotation = glm::angleAxis(glm::radians(angles.stride), core::kRight) * rotation;
        }
        // Toppling turns the whole figure about its feet.
        position = fall * position;
        rotation = fall * rotation;
        t->setLocalPosition(position);
        t->setLocalRotation(rotation);
    }
}

}  // namespace characters
