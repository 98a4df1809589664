/*
 * Declares the object that ties components to a scene, and defines the typed component look-ups.
 * addComponent() builds a component and passes it to attach(), which stores it in components_; the
 * look-ups then scan that list with dynamic_cast and follow Transform links to reach parents and
 * children. Component's own look-ups are defined at the end and forward to the owner. Searches up
 * and down the tree filter on the cached activeInHierarchy_ flag.
 */
#pragma once
// A game object: name, tag, layer, active flag, one Transform and its components. It is owned by
// its Scene; components are owned by it. Create objects through Scene::createObject or a prefab.
//
//   GameObject* soldier = scene.createObject("Soldier");
//   auto* agent = soldier->addComponent<nav::NavAgent>();
//   soldier->setActive(false);           // onDisable, sequences of its behaviours stop
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace core {

class Scene;

class GameObject : public Object {
public:
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    bool compareTag(std::string_view t) const { return tag == t; }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    Transform& transform() const { return *transform_; }
    Scene& scene() const { return *scene_; }
    // True once the object took part in the lifecycle (its scene is live or it was instantiated).
    bool isBorn() const { return born_; }
    bool isDestroyRequested() const { return destroyRequested_; }

    template <class T, class... Args>
    T* addComponent(Args&&... args);
    template <class T>
    T* getComponent() const;
    template <class T>
    std::vector<T*> getComponents() const;
    template <class T>
    T* getComponentInParent() const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;

    // In attachment order, with the Transform first.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Scene;
    friend class Engine;
    friend class Transform;

    GameObject(Scene& scene, std::string objectName);
    Component* attach(std::unique_ptr<Component> component);
    void parentChanged();
    void refreshHierarchyActive(bool notify);
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const;

    Scene* scene_;
    // Non-owning shortcut to the first entry of components_, valid for as long as that list holds
    // it.
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    // Cached result of activeSelf_ and the parent's own cached value; true at first because a new
    // object is active and has no parent. A child with activeSelf_ true under an inactive parent
    // holds false here.
    bool activeInHierarchy_ = true;
    // While false, setActive() and reparenting update the flags of the subtree without telling the
    // engine.
    bool born_ = false;
    // Once set, changes of active state no longer reach the engine for this object, though its
    // flags are still updated.
    bool destroyRequested_ = false;
};

template <class T, class... Args>
T* GameObject::addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "addComponent takes Component types");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    // Taken before the move, which leaves the unique_ptr empty; the object keeps ownership, so
    // callers must not delete the result.
    T* raw = component.get();
    attach(std::move(component));
    return raw;
}

// Returns the first match in attachment order, or null. The dynamic_cast also matches base
// classes, so asking for a base type finds a derived component.
template <class T>
T* GameObject::getComponent() const {
    for (const auto& c : components_)
        if (auto* match = dynamic_cast<T*>(c.get())) return match;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (auto* match = dynamic_cast<T*>(c.get())) out.push_back(match);
    return out;
}

template <class T>
T* GameObject::getComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent()) {
        // The starting object is searched even when inactive; an inactive ancestor is skipped, but
        // the climb goes on past it.
        if (!t->gameObject().activeInHierarchy_ && t != transform_) continue;
        if (T* found = t->gameObject().getComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
void GameObject::collectInChildren(std::vector<T*>& out, bool includeInactive) const {
    // Pruning the whole branch loses nothing: below an inactive object, every descendant is
    // inactive in the hierarchy too.
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
        if (auto* match = dynamic_cast<T*>(c.get())) out.push_back(match);
    for (const Transform* child : transform_->children()) child->gameObject().collectInChildren(out, includeInactive);
}

// Depth-first: the object itself, then each child's full subtree in order, so a grandchild under
// the first child wins over a match on the second child.
template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
    if (includeInactive || activeInHierarchy_)
        if (T* own = getComponent<T>()) return own;
    for (const Transform* child : transform_->children())
        if (T* found = child->gameObject().getComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    collectInChildren(out, includeInactive);
    return out;
}

// These forwarders need the full GameObject definition, hence their place here. owner_ is set in
// attach(), after the component is constructed, so a component's constructor cannot use them.
template <class T>
T* Component::getComponent() const {
    return owner_->getComponent<T>();
}
template <class T>
T* Component::getComponentInParent() const {
    return owner_->getComponentInParent<T>();
}
template <class T>
T* Component::getComponentInChildren(bool includeInactive) const {
    return owner_->getComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::getComponentsInChildren(bool includeInactive) const {
    return owner_->getComponentsInChildren<T>(includeInactive);
}

}  // namespace core
