/*
 * Owns a scene's objects in one vector and covers their creation, look-up and removal. New and
 * adopted objects go to the end, so look-ups return the earliest match in that order. Releasing an
 * object leaves a null slot behind, which the walks here skip until removeDeleted() closes the
 * gaps.
 */
#include "platform/core/Scene.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "platform/core/Engine.h"

namespace core {

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : engine_(&engine), name_(std::move(name)), buildIndex_(buildIndex) {}

// Slots are emptied in place rather than erased, so a look-up made by an object's destructor can
// still walk the vector and skips the null ones.
Scene::~Scene() {
    // Children before parents, so no Transform outlives the one it points at.
    for (auto it = objects_.rbegin(); it != objects_.rend(); ++it) it->reset();
}

GameObject* Scene::createObject(std::string name, Transform* parent) {
    auto object = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
    GameObject* raw = object.get();
    objects_.push_back(std::move(object));
    if (parent) raw->transform().setParent(parent, false);
    engine_->objectCreated(*raw);
    return raw;
}

GameObject* Scene::instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation, Transform* parent) {
    if (!prefab) {
        spdlog::error("instantiate: prefab '{}' is not registered", prefab.name);
        return nullptr;
    }
    // The builder runs with this scene, so the objects it creates are already owned here when the
    // root comes back.
    GameObject* root = prefab.build(*this);
    if (!root) {
        spdlog::error("instantiate: prefab '{}' built nothing", prefab.name);
        return nullptr;
    }
    if (parent) root->transform().setParent(parent, false);
    // Placed after parenting and before coming alive, so components that wake up already see the
    // object where it belongs.
    root->transform().setPositionAndRotation(position, rotation);
    // While the scene is still being built this is left out; those objects come alive together on
    // activation.
    if (live_) engine_->bringAlive(*root);
    return root;
}

GameObject* Scene::find(std::string_view name) const {
    for (const auto& object : objects_)
        if (object && object->activeInHierarchy() && !object->isDestroyRequested() && object->name == name)
            return object.get();
    return nullptr;
}

GameObject* Scene::findIncludingInactive(std::string_view name) const {
    for (const auto& object : objects_)
        if (object && !object->isDestroyRequested() && object->name == name) return object.get();
    return nullptr;
}

GameObject* Scene::findWithTag(std::string_view tag) const {
    for (const auto& object : objects_)
        if (object && object->activeInHierarchy() && !object->isDestroyRequested() && object->tag == tag)
            return object.get();
    return nullptr;
}

std::vector<GameObject*> Scene::findObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& object : objects_)
        if (object && object->activeInHierarchy() && !object->isDestroyRequested() && object->tag == tag)
            out.push_back(object.get());
    return out;
}

void Scene::adopt(std::unique_ptr<GameObject> object) {
    object->scene_ = this;
    objects_.push_back(std::move(object));
}

// Hands ownership to the caller and keeps the slot as null, so a loop over objects_ that triggers
// a release keeps its positions. Returns null when the object is not in this scene.
std::unique_ptr<GameObject> Scene::release(GameObject* object) {
    for (auto& slot : objects_) {
        if (slot.get() == object) {
            hasHoles_ = true;
            return std::move(slot);
        }
    }
    return nullptr;
}

void Scene::removeDeleted() {
    // The flag spares the full walk when nothing was released since the last call.
    if (!hasHoles_) return;
    std::erase_if(objects_, [](const auto& o) { return o == nullptr; });
    hasHoles_ = false;
}

}  // namespace core
