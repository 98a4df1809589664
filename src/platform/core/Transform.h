#pragma once
// Position, rotation and scale of a game object, relative to its parent. Every object has one.
// World-space values are computed from the parent chain and cached until something changes.
//
//   transform().setPosition(start->position());
//   transform().setEulerAngles({0.f, 90.f, 0.f});     // degrees
//   Vec3 ahead = transform().position() + transform().forward() * 2.f;
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/TransformObserver.h"

namespace core {

enum class Space { Self, World };

class Transform : public Component {
public:
    Transform() = default;
    ~Transform() override;

    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    Vec3 localEulerAngles() const { return eulerDegreesFromQuat(localRotation_); }
    void setLocalPosition(const Vec3& p);
    void setLocalRotation(const Quat& q);
    void setLocalScale(const Vec3& s);
    void setLocalEulerAngles(const Vec3& degrees) { setLocalRotation(quatFromEulerDegrees(degrees)); }

    Vec3 position() const;
    Quat rotation() const;
    Vec3 eulerAngles() const { return eulerDegreesFromQuat(rotation()); }
    Vec3 lossyScale() const;
    void setPosition(const Vec3& p);
    void setRotation(const Quat& q);
    void setEulerAngles(const Vec3& degrees) { setRotation(quatFromEulerDegrees(degrees)); }
    void setPositionAndRotation(const Vec3& p, const Quat& q);

    Vec3 forward() const { return rotation() * kForward; }
    Vec3 right() const { return rotation() * kRight; }
    Vec3 up() const { return rotation() * kUp; }

    const Mat4& localToWorldMatrix() const;
    Vec3 transformPoint(const Vec3& local) const;
    Vec3 inverseTransformPoint(const Vec3& world) const;
    Vec3 transformDirection(const Vec3& local) const { return rotation() * local; }
    Vec3 inverseTransformDirection(const Vec3& world) const { return glm::inverse(rotation()) * world; }

    void translate(const Vec3& delta, Space space = Space::Self);
    void rotate(const Vec3& eulerDegrees, Space space = Space::Self);
    void lookAt(const Vec3& target, const Vec3& worldUp = kUp);

    Transform* parent() const { return parent_; }
    Transform& root();
    // Keeps the world pose by default, as editors do when re-parenting.
    void setParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    Transform* getChild(std::size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
    // Finds a descendant by a path of names ("Muzzle" or "Arm/Hand/Muzzle"), inactive ones too.
    Transform* find(std::string_view path) const;
    bool isChildOf(const Transform& ancestor) const;

    // Changes whenever this transform's world pose may have changed (its own or an ancestor's).
    std::uint64_t worldVersion() const { return worldVersion_; }
    // Changes whenever any transform changes: lets a system skip its scan when nothing moved.
    static std::uint64_t globalVersion() { return versionCounter_; }

    // Observers hear of every change to the world pose, until they are removed.
    void addObserver(TransformObserver& observer);
    void removeObserver(TransformObserver& observer);

private:
    friend class Engine;
    void invalidate();
    // Brings the cached world matrix, rotation and scale up to date.
    void refreshWorld() const;

    Vec3 localPosition_{0.f};
    Quat localRotation_{1.f, 0.f, 0.f, 0.f};
    Vec3 localScale_{1.f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;

    mutable Mat4 world_{1.f};
    mutable Quat worldRotation_{1.f, 0.f, 0.f, 0.f};
    mutable Vec3 worldScale_{1.f};
    mutable bool worldDirty_ = true;
    TransformObserver* observers_ = nullptr;
    std::uint64_t worldVersion_ = 0;
    static inline std::uint64_t versionCounter_ = 0;
};

}  // namespace core
