#pragma once
// The running game: the active scene, objects kept across scene loads, the frame loop, the
// scheduler of sequences and invocations, and engine systems (physics, navigation).
//
//   core::Engine engine;
//   engine.sceneRegistry().add("Gameplay", scenes::buildGameplay);
//   engine.loadScene("Gameplay");
//   while (running) engine.tick(1.f / 60.f);
//
// One frame: (1) objects made since the last frame come alive, (2) start(), (3) fixed steps
// (fixedUpdate, systems, trigger call-backs), (4) update(), (5) invocations and sequences,
// (6) lateUpdate(), (7) render hook, (8) deferred destruction, then a requested scene load.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/core/AsyncSceneLoad.h"
#include "platform/core/Behaviour.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneRegistry.h"
#include "platform/core/Scheduler.h"

namespace core {

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static bool exists() { return current_ != nullptr; }

    SceneRegistry& sceneRegistry() { return registry_; }
    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return *persistent_; }
    Scheduler& scheduler() { return scheduler_; }

    void tick(float unscaledDelta);
    void setRenderHook(std::function<void()> hook) { renderHook_ = std::move(hook); }
    // Told when a scene cannot be built (broken content): its name and what is wrong. The live
    // scene stays live; the handler may load another one.
    using SceneErrorHandler = std::function<void(const std::string& scene, const std::string& error)>;
    void setSceneErrorHandler(SceneErrorHandler handler) { sceneErrorHandler_ = std::move(handler); }

    // Scene loading. Inside a frame the load happens at its end; between frames at once, and then
    // false also means the scene could not be built. Unknown names or indices are logged and ignored.
    bool loadScene(std::string_view name);
    bool loadScene(int buildIndex);
    std::shared_ptr<AsyncSceneLoad> loadSceneAsync(std::string_view name);
    std::shared_ptr<AsyncSceneLoad> loadSceneAsync(int buildIndex);

    // Destruction happens at the end of the frame (or after `delay` seconds of scaled time).
    void destroy(GameObject* object, float delay = 0.f);
    void destroy(Component* component);
    // Keeps the object's root (and everything under it) alive across scene loads.
    void dontDestroyOnLoad(GameObject* object);

    GameObject* instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation,
                            Transform* parent = nullptr);

    // Look-ups over the active scene and the kept objects (set-up and rare events only).
    GameObject* find(std::string_view name) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findObjectsWithTag(std::string_view tag) const;
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const;
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const;

    template <class T>
    T& system();

    bool quitRequested() const { return quitRequested_; }
    void requestQuit() { quitRequested_ = true; }

    // Lifecycle plumbing for GameObject and Behaviour.
    void componentAwakened(Component& component);
    void behaviourEnabled(Behaviour& behaviour);
    void behaviourDisabled(Behaviour& behaviour);
    void objectCreated(GameObject& object);
    void componentAdded(Component& component);
    // Brings a newly made object tree alive: awake() and onEnable() where active.
    void bringAlive(GameObject& root);
    // An object already alive became active in the hierarchy, or stopped being.
    void bringAliveOne(GameObject& object);
    void deactivated(GameObject& object);

private:
    struct UpdateEntry {
        std::uint64_t order;
        Behaviour* behaviour;
        std::uint8_t idle;  // the behaviour's idle call-backs, beside the entry so a skip reads no more
    };

    void birthPending();
    void bringAliveAll(const std::vector<GameObject*>& objects);
    void runStarts();
    template <class Fn>
    void forEachUpdating(std::uint8_t idleBit, Fn&& fn);
    void fixedSteps();
    void processDestroyQueue();
    void destroyTree(GameObject& root);
    void retire(const std::vector<GameObject*>& objects);
    void destroyComponentNow(Component& component);
    void unloadActiveScene();
    void activate(std::unique_ptr<Scene> scene);
    void processSceneLoads();
    std::unique_ptr<Scene> buildScene(int buildIndex);

    static inline Engine* current_ = nullptr;

    SceneRegistry registry_;
    Scheduler scheduler_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;

    std::vector<UpdateEntry> updates_;
    bool updateHoles_ = false;
    std::vector<Ref<Behaviour>> startQueue_, startScratch_;
    std::vector<Ref<Behaviour>> joinQueue_;
    std::vector<Ref<GameObject>> pendingBirth_, birthScratch_;
    std::vector<Handle> destroyQueue_;
    std::vector<std::pair<Ref<GameObject>, double>> delayedDestroys_;
    std::uint64_t nextCreationOrder_ = 1;

    std::optional<int> pendingLoad_;
    std::vector<std::shared_ptr<AsyncSceneLoad>> asyncLoads_;

    std::vector<std::pair<std::type_index, std::unique_ptr<EngineSystem>>> systems_;
    std::function<void()> renderHook_;
    SceneErrorHandler sceneErrorHandler_;
    float fixedAccumulator_ = 0.f;
    bool inFrame_ = false;
    bool quitRequested_ = false;
};

template <class T>
std::vector<T*> Engine::findObjectsOfType(bool includeInactive) const {
    std::vector<T*> out = active_->findObjectsOfType<T>(includeInactive);
    std::vector<T*> kept = persistent_->findObjectsOfType<T>(includeInactive);
    out.insert(out.end(), kept.begin(), kept.end());
    return out;
}

template <class T>
T* Engine::findObjectOfType(bool includeInactive) const {
    auto all = findObjectsOfType<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
}

template <class T>
T& Engine::system() {
    for (auto& [type, system] : systems_)
        if (type == std::type_index(typeid(T))) return static_cast<T&>(*system);
    auto made = std::make_unique<T>(*this);
    T& ref = *made;
    systems_.emplace_back(std::type_index(typeid(T)), std::move(made));
    return ref;
}

}  // namespace core
