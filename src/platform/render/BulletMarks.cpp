/*
 * Stores bullet hits in the hit object's local space and turns them back into world space on
 * request, so a mark follows its object without being updated. New marks go into a ring, and one
 * shared reference names the current component.
 */
#include "platform/render/BulletMarks.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace render {

namespace {

core::Ref<BulletMarks>& currentMarks() {
    static core::Ref<BulletMarks> ref;
    return ref;
}

}  // namespace

BulletMarks* BulletMarks::current() {
    return currentMarks().get();
}

void BulletMarks::awake() {
    currentMarks() = this;
}

void BulletMarks::onDestroy() {
    // An older component destroyed after a newer one has awoken must not clear the newer one's
    // registration.
    if (currentMarks() == this) currentMarks().reset();
}

void BulletMarks::add(core::GameObject& on, const core::Vec3& point, const core::Vec3& normal) {
    const core::Mat4 toLocal = glm::inverse(on.transform().localToWorldMatrix());
    Mark& m = marks_[next_];
    m.on = &on;
    m.localPoint = core::Vec3(toLocal * core::Vec4(point, 1.f));
    // World normals are M^-T times local ones, so M^T takes them back.
    m.localNormal = glm::normalize(glm::transpose(glm::mat3(on.transform().localToWorldMatrix())) * normal);
    m.serial = serial_++;
    // The 96th mark brings next_ back to 0, so the 97th overwrites slot 0 while count_ stays at
    // 96.
    next_ = (next_ + 1) % kCapacity;
    if (count_ < kCapacity) ++count_;
}

void BulletMarks::clear() {
    marks_.fill({});
    next_ = count_ = 0;
}

std::optional<BulletMarks::Placement> BulletMarks::placement(const Mark& mark) {
    const core::GameObject* on = mark.on.get();
    if (!on || !on->activeInHierarchy() || on->isDestroyRequested()) return std::nullopt;
    const core::Mat4& toWorld = on->transform().localToWorldMatrix();
    // The inverse transpose keeps the normal perpendicular to the surface under uneven scaling.
    const core::Vec3 normal = glm::transpose(glm::inverse(glm::mat3(toWorld))) * mark.localNormal;
    return Placement{core::Vec3(toWorld * core::Vec4(mark.localPoint, 1.f)), glm::normalize(normal)};
}

}  // namespace render
