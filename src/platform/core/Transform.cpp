/*
 * Keeps a tree of local poses and works out world poses from it on demand. Local setters store a
 * value and call invalidate(), which marks the subtree stale, stamps new versions and tells
 * observers; a later world read goes through refreshWorld(), which brings the ancestors up to date
 * first. World setters convert into the parent's space and end in the local setters.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace core {

Transform& Component::transform() const {
    return owner_->transform();
}

Transform::~Transform() {
    if (parent_) std::erase(parent_->children_, this);
    for (Transform* child : children_) child->parent_ = nullptr;
}

void Transform::invalidate() {
    // Runs in full even when already stale, since observers and worldVersion_ have to register
    // every change.
    worldDirty_ = true;
    worldVersion_ = ++versionCounter_;
    // An observer must not remove itself inside this call: removal clears its link, and the walk
    // would end there.
    for (TransformObserver* o = observers_; o; o = o->nextObserver_) o->transformChanged();
    for (Transform* child : children_) child->invalidate();
}

void Transform::addObserver(TransformObserver& observer) {
    // An observer holds a single link, so it fits in one transform's list at a time; inserting it
    // twice would close the list into a loop.
    for (TransformObserver* o = observers_; o; o = o->nextObserver_)
        if (o == &observer) return;
    observer.nextObserver_ = observers_;
    observers_ = &observer;
}

void Transform::removeObserver(TransformObserver& observer) {
    // Walks the links rather than the observers, so the head and a middle entry are unhooked the
    // same way.
    for (TransformObserver** link = &observers_; *link; link = &(*link)->nextObserver_) {
        if (*link == &observer) {
            *link = observer.nextObserver_;
            observer.nextObserver_ = nullptr;
            return;
        }
    }
}

void Transform::setLocalPosition(const Vec3& p) {
    localPosition_ = p;
    invalidate();
}

void Transform::setLocalRotation(const Quat& q) {
    localRotation_ = glm::normalize(q);
    invalidate();
}

void Transform::setLocalScale(const Vec3& s) {
    localScale_ = s;
    invalidate();
}

void Transform::refreshWorld() const {
    // A clean flag needs no look at the ancestors, because a change to one marks its descendants
    // too.
    if (!worldDirty_) return;
    const Mat4 local =
        glm::translate(Mat4(1.f), localPosition_) * glm::mat4_cast(localRotation_) * glm::scale(Mat4(1.f), localScale_);
    if (parent_) {
        parent_->refreshWorld();
        world_ = parent_->world_ * local;
        worldRotation_ = glm::normalize(parent_->worldRotation_ * localRotation_);
        worldScale_ = parent_->worldScale_ * localScale_;
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    worldDirty_ = false;
}

const Mat4& Transform::localToWorldMatrix() const {
    refreshWorld();
    return world_;
}

Vec3 Transform::position() const {
    refreshWorld();
    return Vec3(world_[3]);
}

Quat Transform::rotation() const {
    refreshWorld();
    return worldRotation_;
}

Vec3 Transform::lossyScale() const {
    refreshWorld();
    return worldScale_;
}

void Transform::setPosition(const Vec3& p) {
    // Under an unrotated, unscaled parent at x = 10, world x = 12 is stored as local x = 2.
    setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p);
}

void Transform::setRotation(const Quat& q) {
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void Transform::setPositionAndRotation(const Vec3& p, const Quat& q) {
    setPosition(p);
    setRotation(q);
}

Vec3 Transform::transformPoint(const Vec3& local) const {
    return Vec3(localToWorldMatrix() * Vec4(local, 1.f));
}

Vec3 Transform::inverseTransformPoint(const Vec3& world) const {
    return Vec3(glm::inverse(localToWorldMatrix()) * Vec4(world, 1.f));
}

void Transform::translate(const Vec3& delta, Space space) {
    // A Self delta is turned by the rotation but not scaled, so its length is in world units.
    setPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::rotate(const Vec3& eulerDegrees, Space space) {
    const Quat turn = quatFromEulerDegrees(eulerDegrees);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes, on the left about the
        // world's.
        setLocalRotation(localRotation_ * turn);
    } else {
        setRotation(turn * rotation());
    }
}

void Transform::lookAt(const Vec3& target, const Vec3& worldUp) {
    const Vec3 dir = target - position();
    if (glm::length(dir) < 1e-6f) return;
    const Vec3 f = glm::normalize(dir);
    Vec3 up = worldUp;
    // With up almost parallel to the view direction (within about 0.8 degrees) the roll is
    // undefined, so another axis stands in.
    if (std::abs(glm::dot(f, glm::normalize(up))) > 0.9999f) up = std::abs(f.y) < 0.9f ? kUp : kForward;
    // quatLookAtLH points +z at the target, matching forward() = +z.
    setRotation(glm::quatLookAtLH(f, up));
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    // Hanging a transform below itself or a descendant would make a cycle that root() and
    // refreshWorld() could not leave.
    if (parent == parent_ || parent == this || (parent && parent->isChildOf(*this))) return;
    // The world pose is read while the old parent is still linked; a stale cache would otherwise
    // be rebuilt from the new one.
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        localPosition_ = parent_ ? parent_->inverseTransformPoint(worldPos) : worldPos;
        localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * worldRot) : worldRot;
    }
    invalidate();
    gameObject().parentChanged();
}

Transform* Transform::find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* child : children_) {
        if (child->gameObject().name == head) {
            if (slash == std::string_view::npos) return child;
            // A same-named child without the rest of the path does not end the search; the next
            // sibling is tried.
            if (Transform* deeper = child->find(path.substr(slash + 1))) return deeper;
        }
    }
    return nullptr;
}

bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

}  // namespace core
