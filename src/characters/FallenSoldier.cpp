#include "characters/FallenSoldier.h"

#include <algorithm>

#include "characters/Facing.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/MeshRenderer.h"

namespace characters {

namespace {

// He tips over the back (or front) edge of his feet, so the lying body rests on the ground rather
// than half in it: parts as thick as 0.3 m lie on their surface.
constexpr float kHeel = 0.15f;
// Share of the fall over which the limbs straighten from the pose he had.
constexpr float kStraighten = 0.5f;

float smoothFall(float x) {
    return x * x * (3.f - 2.f * x);
}

}  // namespace

void FallenSoldier::addPart(const render::MeshRenderer& shown, const core::Vec3& lyingPosition,
                            const core::Quat& lyingRotation) {
    core::Transform* under = pivot.get();
    if (!under) return;
    const core::Transform& from = shown.transform();
    core::GameObject* copy = gameObject().scene().createObject(shown.gameObject().name, under);
    copy->transform().setLocalScale(from.localScale());
    auto* renderer = copy->addComponent<render::MeshRenderer>();
    renderer->shape = shown.shape;
    renderer->sharedMaterial = shown.sharedMaterial;
    renderer->castShadows = shown.castShadows;
    parts_.push_back({&copy->transform(), from.localPosition(), from.localRotation(), lyingPosition, lyingRotation});
    pose(0.f);
}

void FallenSoldier::fallAwayFrom(const core::Vec3& point) {
    // A soldier turned to a player up high leans back to look at him: he keeps his heading on the
    // ground, and the lean goes over into the fall, so he lands flat.
    core::Transform& self = transform();
    const core::Quat turned = self.rotation();
    core::Vec3 ahead = turned * core::kForward;
    ahead.y = 0.f;
    if (glm::length(ahead) > 1e-4f) {
        const core::Quat heading = Facing::along(ahead);
        tilt_ = glm::inverse(heading) * turned;
        self.setRotation(heading);
    }
    const core::Vec3 toPoint = self.inverseTransformDirection(point - self.position());
    away_ = toPoint.z >= 0.f ? core::Vec3(0.f, 0.f, -1.f) : core::Vec3(0.f, 0.f, 1.f);
    pose(0.f);
}

void FallenSoldier::update() {
    elapsed_ += core::Time::deltaTime();
    const float t = std::min(1.f, elapsed_ / kFallTime);
    pose(t);
    if (t >= 1.f) {
        landed_ = true;
        setEnabled(false);  // lies still: nothing more to do per frame
    }
}

void FallenSoldier::pose(float t) {
    core::Transform* under = pivot.get();
    if (!under) return;
    const core::Vec3 heel = away_ * kHeel;
    under->setLocalPosition(heel);
    // Falling speeds up as he goes: over the square of the time to a quarter turn that lays him down.
    const core::Quat lying = glm::angleAxis(glm::half_pi<float>(), glm::cross(core::kUp, away_));  // up to away
    under->setLocalRotation(glm::slerp(tilt_, lying, t * t));
    const float s = smoothFall(std::min(1.f, t / kStraighten));
    for (const Part& part : parts_) {
        core::Transform* p = part.transform.get();
        if (!p) continue;
        p->setLocalPosition(glm::mix(part.fromPosition, part.lyingPosition, s) - heel);
        p->setLocalRotation(glm::slerp(part.fromRotation, part.lyingRotation, s));
    }
}

}  // namespace characters
