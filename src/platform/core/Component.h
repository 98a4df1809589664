#pragma once
// A component: a piece of data or behaviour attached to one game object, owned by it.
// Plain data components derive from Component; those with call-backs derive from Behaviour.
#include <cstdint>
#include <vector>

#include "platform/core/Object.h"

namespace core {

class GameObject;
class Transform;
class Engine;

class Component : public Object {
public:
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;

    // Shortcuts to the owning object's look-ups (defined in GameObject.h).
    template <class T>
    T* getComponent() const;
    template <class T>
    T* getComponentInParent() const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;

    // Global creation order, used to dispatch call-backs in creation order.
    std::uint64_t creationOrder() const { return creationOrder_; }
    bool isDestroyRequested() const { return destroyRequested_; }
    bool isAwoken() const { return awoken_; }

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Engine;
    friend class Scene;

    // Call-back dispatch for behaviours; plain components ignore it.
    virtual void dispatchAwake() {}
    virtual void dispatchEnable() {}
    virtual void dispatchDisable() {}
    virtual void dispatchDestroy() {}
    virtual bool wantsEnable() const { return false; }

    GameObject* owner_ = nullptr;
    std::uint64_t creationOrder_ = 0;
    bool destroyRequested_ = false;
    bool awoken_ = false;
    bool destroyed_ = false;
};

}  // namespace core
