/*
 * Sets up and tears down an object's component list and keeps its cached activeInHierarchy_ flag
 * in step with the flags above it. setActive() and parentChanged() both end in
 * refreshHierarchyActive(), which works down the tree and, if the starting object is born, reports
 * flips to the engine.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Engine.h"

namespace core {

GameObject::GameObject(Scene& scene, std::string objectName) : name(std::move(objectName)), scene_(&scene) {
    auto transform = std::make_unique<Transform>();
    transform_ = transform.get();
    transform->owner_ = this;
    transform->creationOrder_ = 0;
    // Stays at index 0, which the destructor relies on to drop it last.
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() {
    // The Transform goes last: other components' destructors may still look at it.
    while (components_.size() > 1) components_.pop_back();
    components_.clear();
}

Component* GameObject::attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->owner_ = this;
    components_.push_back(std::move(component));
    scene_->engine().componentAdded(*raw);
    return raw;
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    refreshHierarchyActive(born_);
}

void GameObject::parentChanged() {
    refreshHierarchyActive(born_);
}

void GameObject::refreshHierarchyActive(bool notify) {
    const Transform* parent = transform_->parent();
    const bool now = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    // Children depend on this flag and their own activeSelf_, so an unchanged result leaves the
    // whole subtree correct.
    if (now == activeInHierarchy_) return;
    // Stored before the recursion, because each child reads its parent's cached value.
    activeInHierarchy_ = now;
    Engine& engine = scene_->engine();
    if (notify && !destroyRequested_) {
        if (now) {
            engine.bringAliveOne(*this);
        } else {
            engine.deactivated(*this);
        }
    }
    // Index loop: call-backs may add children.
    for (std::size_t i = 0; i < transform_->childCount(); ++i)
        transform_->getChild(i)->gameObject().refreshHierarchyActive(notify);
}

}  // namespace core
