#pragma once
// A scene: the objects of one level, menu or start-up screen, in creation order. Builders fill a
// scene; the Engine runs it. Objects made while a scene is being built come alive (awake,
// onEnable) together when the scene is activated; later ones when instantiated.
//
//   GameObject* level = scene.createObject("Level1");
//   GameObject* spawn = scene.createObject("Spawn", &level->transform());
//   GameObject* enemy = scene.instantiate(soldierPrefab, {0, 0, 10}, Quat{1, 0, 0, 0});
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/RefList.h"

namespace core {

class Engine;

class Scene {
public:
    Scene(Engine& engine, std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    Engine& engine() const { return *engine_; }
    bool isLive() const { return live_; }

    GameObject* createObject(std::string name, Transform* parent = nullptr);
    // Builds the prefab here, places it and, in a live scene, brings it alive at once.
    GameObject* instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation,
                            Transform* parent = nullptr);

    // Look-ups walk the whole scene: use them at set-up and for rare events, not per frame.
    GameObject* find(std::string_view name) const;  // active objects only
    GameObject* findIncludingInactive(std::string_view name) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findObjectsWithTag(std::string_view tag) const;
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const;

    // The scene's list of live T (see RefList): made on first use, gone with the scene.
    template <class T>
    RefList<T>& list();

    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    std::size_t objectCount() const { return objects_.size(); }

private:
    friend class Engine;
    friend class GameObject;

    void adopt(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> release(GameObject* object);
    void removeDeleted();

    Engine* engine_;
    std::string name_;
    int buildIndex_;
    bool live_ = false;
    // Before the objects, so members leaving as they are destroyed still find their list.
    std::map<std::type_index, std::unique_ptr<RefListBase>> lists_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    bool hasHoles_ = false;
};

template <class T>
RefList<T>& Scene::list() {
    std::unique_ptr<RefListBase>& slot = lists_[std::type_index(typeid(T))];
    if (!slot) slot = std::make_unique<RefList<T>>();
    return static_cast<RefList<T>&>(*slot);
}

template <class T>
std::vector<T*> Scene::findObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (const auto& object : objects_) {
        if (!object || object->isDestroyRequested()) continue;
        if (!includeInactive && !object->activeInHierarchy()) continue;
        for (const auto& c : object->components())
            if (auto* match = dynamic_cast<T*>(c.get())) out.push_back(match);
    }
    return out;
}

}  // namespace core
