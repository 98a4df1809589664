/*
 * Runs the frame and owns the scenes, the systems and the life of every object from birth to
 * removal. New objects and newly enabled behaviours wait in queues that tick() empties at fixed
 * points, and only runStarts() adds to the update list, which is sorted by creation order. While
 * inFrame_ is set, destroy() and loadScene() only record the request, and tick() carries it out
 * after the render hook; outside a frame they act at once. Scene changes build the new scene
 * first, then retire the old one and bring the new objects alive together.
 */
#include "platform/core/Engine.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cassert>
#include <exception>

#include "platform/core/Time.h"

namespace core {

namespace {
// Lists parents before their children; destroyTree() relies on this when it deletes in reverse.
void collectSubtree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (Transform* child : root.transform().children()) collectSubtree(child->gameObject(), out);
}
// With a step of 0.02 s, a frame of 0.5 s runs 8 steps, which cover 0.16 s, and drops the rest.
constexpr int kMaxFixedStepsPerFrame = 8;
}  // namespace

Engine::Engine() {
    assert(current_ == nullptr && "one Engine at a time");
    // Set before the scenes are made, so code they run can already reach Engine::current().
    current_ = this;
    Time::reset();
    active_ = std::make_unique<Scene>(*this, "", -1);
    active_->live_ = true;
    persistent_ = std::make_unique<Scene>(*this, "DontDestroyOnLoad", -1);
    persistent_->live_ = true;
}

// Active scene first, then the persistent objects. The scheduler and the systems outlast both
// because retiring objects still uses them, and current_ is cleared last because disabling a
// behaviour goes through Engine::current().
Engine::~Engine() {
    inFrame_ = false;
    unloadActiveScene();
    std::vector<GameObject*> kept;
    for (auto& object : persistent_->objects_)
        if (object) kept.push_back(object.get());
    retire(kept);
    persistent_.reset();
    asyncLoads_.clear();
    scheduler_.clear();
    systems_.clear();
    current_ = nullptr;
}

Engine& Engine::current() {
    assert(current_ && "no Engine running");
    return *current_;
}

// ---- lifecycle plumbing ----

void Engine::objectCreated(GameObject& object) {
    // Objects of a scene still being built are not queued; activate() brings them alive together.
    if (object.scene().isLive()) pendingBirth_.push_back(&object);
}

void Engine::componentAdded(Component& component) {
    // Numbered before any dispatch, since enabling leads to the update list, which is sorted by
    // this number.
    component.creationOrder_ = nextCreationOrder_++;
    GameObject& owner = component.gameObject();
    // On an object not yet born or not active, the component waits until bringAliveOne() reaches
    // it.
    if (owner.born_ && owner.activeInHierarchy_ && !owner.destroyRequested_) {
        component.dispatchAwake();
        component.dispatchEnable();
    }
}

void Engine::componentAwakened(Component& component) {
    component.awoken_ = true;
}

// A behaviour that has not started goes to the start queue, at most once thanks to pendingStart_;
// one that has started only needs to rejoin the updates. Neither touches updates_ here, because a
// walk over it may be under way.
void Engine::behaviourEnabled(Behaviour& behaviour) {
    if (!behaviour.started_) {
        if (!behaviour.pendingStart_) {
            behaviour.pendingStart_ = true;
            startQueue_.push_back(&behaviour);
        }
    } else {
        joinQueue_.push_back(&behaviour);
    }
}

// Empties the entry instead of erasing it, so the indices of a running walk stay valid. The hole
// keeps its order number, so the list remains sorted for the binary search until tick() sweeps it.
void Engine::behaviourDisabled(Behaviour& behaviour) {
    if (!behaviour.inUpdateList_) return;
    behaviour.inUpdateList_ = false;
    auto it = std::lower_bound(updates_.begin(), updates_.end(), behaviour.creationOrder(),
                               [](const UpdateEntry& e, std::uint64_t order) { return e.order < order; });
    if (it != updates_.end() && it->order == behaviour.creationOrder()) {
        it->behaviour = nullptr;
        updateHoles_ = true;
    }
}

void Engine::bringAliveOne(GameObject& object) {
    // Index loop: awake() may add components.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        // Checked before every component, as the awake() of an earlier one may have hidden or
        // destroyed the object.
        if (!object.activeInHierarchy_ || object.destroyRequested_) return;
        c.dispatchAwake();
        c.dispatchEnable();
    }
}

// Disabling also stops the sequences of each component.
void Engine::deactivated(GameObject& object) {
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        c.dispatchDisable();
        scheduler_.stopAll(&c);
    }
}

void Engine::bringAliveAll(const std::vector<GameObject*>& objects) {
    // Mark all first, so an awake() that activates another new object brings it alive at once.
    for (GameObject* object : objects) object->born_ = true;
    // State is read when each object's turn comes, since an earlier awake() may have changed it.
    // An object already brought alive by another is harmless here: its awake and enable flags stop
    // a second call.
    for (GameObject* object : objects)
        if (object->activeInHierarchy_ && !object->destroyRequested_) bringAliveOne(*object);
}

void Engine::bringAlive(GameObject& root) {
    std::vector<GameObject*> subtree;
    collectSubtree(root, subtree);
    // Objects born before had their turn already and are left out.
    std::erase_if(subtree, [](GameObject* o) { return o->born_; });
    bringAliveAll(subtree);
}

void Engine::birthPending() {
    if (pendingBirth_.empty()) return;
    birthScratch_.clear();
    // Objects created by the awake() calls below land in the emptied pendingBirth_ and wait for
    // the next frame, unless something activates them sooner.
    std::swap(pendingBirth_, birthScratch_);
    std::vector<GameObject*> unborn;
    for (auto& ref : birthScratch_)
        if (GameObject* o = ref.get(); o && !o->born_) unborn.push_back(o);
    bringAliveAll(unborn);
}

// ---- frame ----

void Engine::runStarts() {
    startScratch_.clear();
    // Behaviours enabled by a start() below are queued for the next frame, so this loop walks a
    // fixed list.
    std::swap(startQueue_, startScratch_);
    for (auto& ref : startScratch_) {
        Behaviour* b = ref.get();
        if (!b) continue;
        // Cleared even when start() is skipped, so a behaviour disabled before its first start can
        // queue again when it is enabled.
        b->pendingStart_ = false;
        if (!b->enableDelivered_ || b->started_) continue;
        b->started_ = true;
        b->start();
        // One that disabled itself in start() stays out of the updates.
        if (b->enableDelivered_) joinQueue_.push_back(b);
    }
    for (auto& ref : joinQueue_) {
        Behaviour* b = ref.get();
        // Filters stale and repeated requests: a behaviour may have been disabled again since it
        // asked, or have asked twice.
        if (!b || !b->enableDelivered_ || !b->started_ || b->inUpdateList_ || !b->usesFrameCallbacks()) continue;
        b->inUpdateList_ = true;
        auto it = std::lower_bound(updates_.begin(), updates_.end(), b->creationOrder(),
                                   [](const UpdateEntry& e, std::uint64_t order) { return e.order < order; });
        // A behaviour disabled and enabled again since the last sweep finds its own hole and
        // refills it; inserting would put the same order number in the list twice.
        if (it != updates_.end() && it->order == b->creationOrder()) {
            it->behaviour = b;
            it->idle = b->idleCallbacks_;
        } else {
            updates_.insert(it, {b->creationOrder(), b, b->idleCallbacks_});
        }
    }
    joinQueue_.clear();
}

// Each default frame call-back sets its idle bit, which is copied into the entry after the call,
// so a default runs once and is then skipped without touching the behaviour. After a default
// update() the entry holds 2: update passes skip it, while the lateUpdate pass, which tests 4,
// still calls it.
template <class Fn>
void Engine::forEachUpdating(std::uint8_t idleBit, Fn&& fn) {
    // Entries only join in runStarts(), so indices stay put while we walk.
    for (std::size_t i = 0; i < updates_.size(); ++i) {
        if (updates_[i].idle & idleBit) continue;
        Behaviour* b = updates_[i].behaviour;
        if (!b) continue;
        fn(*b);
        // Read again: the call may have disabled it.
        if (Behaviour* after = updates_[i].behaviour) updates_[i].idle = after->idleCallbacks_;
    }
}

// Time left over carries to the next frame: with a 0.02 s step, 0.05 s runs two steps and keeps
// 0.01 s. In every step the behaviours come before the systems.
void Engine::fixedSteps() {
    const float step = Time::fixedDeltaTime();
    fixedAccumulator_ += Time::deltaTime();
    int steps = 0;
    // The slack lets a sum that rounding left just short of a full step still count as one.
    while (fixedAccumulator_ + 1e-6f >= step) {
        if (steps == kMaxFixedStepsPerFrame) {
            fixedAccumulator_ = 0.f;  // too far behind: drop the backlog rather than spiral
            break;
        }
        Time::setInFixedStep(true);
        forEachUpdating(Behaviour::kIdleFixedUpdate, [](Behaviour& b) { b.fixedUpdate(); });
        for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].second->fixedStep(step);
        Time::setInFixedStep(false);
        fixedAccumulator_ -= step;
        ++steps;
    }
}

// Births come before starts, so an object made since the last frame awakes and starts in this one.
// Removal waits until after the render hook, so objects destroyed during the frame still exist
// while it runs. Scenes change last, when no walk over the update list is in progress; behaviours
// of the new scene start in the next tick.
void Engine::tick(float unscaledDelta) {
    inFrame_ = true;
    Time::beginFrame(unscaledDelta);
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].second->frameBegin();
    birthPending();
    runStarts();
    fixedSteps();
    forEachUpdating(Behaviour::kIdleUpdate, [](Behaviour& b) { b.update(); });
    scheduler_.step();
    forEachUpdating(Behaviour::kIdleLateUpdate, [](Behaviour& b) { b.lateUpdate(); });
    if (renderHook_) renderHook_();
    processDestroyQueue();
    if (updateHoles_) {
        std::erase_if(updates_, [](const UpdateEntry& e) { return e.behaviour == nullptr; });
        updateHoles_ = false;
    }
    processSceneLoads();
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].second->frameEnd();
    inFrame_ = false;
}

// ---- destruction ----

void Engine::destroy(GameObject* object, float delay) {
    if (!object || object->destroyRequested_) return;
    // Nothing is marked until the time comes: a 2 s delay given at time 10 takes effect at the
    // first queue run at time 12 or later.
    if (delay > 0.f) {
        delayedDestroys_.emplace_back(object, Time::time() + delay);
        return;
    }
    std::vector<GameObject*> subtree;
    collectSubtree(*object, subtree);
    // The whole subtree is marked at once, so none of it is awakened or enabled while it waits in
    // the queue.
    for (GameObject* o : subtree) o->destroyRequested_ = true;
    destroyQueue_.push_back(object->handle());
    if (!inFrame_) processDestroyQueue();
}

void Engine::destroy(Component* component) {
    if (!component || component->destroyRequested_) return;
    // Refused because the object's place in the hierarchy is read through its Transform.
    if (dynamic_cast<Transform*>(component)) {
        spdlog::error("'{}': a Transform cannot be destroyed on its own", component->gameObject().name);
        return;
    }
    component->destroyRequested_ = true;
    destroyQueue_.push_back(component->handle());
    if (!inFrame_) processDestroyQueue();
}

void Engine::processDestroyQueue() {
    if (!delayedDestroys_.empty()) {
        const double now = Time::time();
        for (std::size_t i = 0; i < delayedDestroys_.size(); ++i) {
            auto& [ref, at] = delayedDestroys_[i];
            if (now < at) continue;
            if (GameObject* o = ref.get()) {
                ref.reset();
                destroy(o);
            }
            ref.reset();
        }
        std::erase_if(delayedDestroys_, [](const auto& entry) { return !entry.first; });
    }
    std::vector<Handle> batch;
    // Repeats until nothing is left, since an onDestroy() may request more; those requests join
    // the next batch.
    while (!destroyQueue_.empty()) {
        batch.clear();
        std::swap(batch, destroyQueue_);
        for (Handle handle : batch) {
            Object* object = HandleTable::resolve(handle);
            // Queued twice over, as when a child was requested and then its parent: the child went
            // with the tree and its handle no longer resolves.
            if (!object) continue;
            if (auto* go = dynamic_cast<GameObject*>(object)) {
                destroyTree(*go);
            } else if (auto* c = dynamic_cast<Component*>(object)) {
                destroyComponentNow(*c);
            }
        }
    }
    active_->removeDeleted();
    persistent_->removeDeleted();
}

void Engine::retire(const std::vector<GameObject*>& objects) {
    // Disable everything first, then destroy: onDestroy of one object may still look at another.
    for (GameObject* o : objects) o->destroyRequested_ = true;
    // Taken before any onDisable runs: one may hide another object of the batch, which then no
    // longer reads as active but must still be disabled (and leave the update list) before it goes.
    std::vector<GameObject*> live;
    for (GameObject* o : objects)
        if (o->born_ && o->activeInHierarchy_) live.push_back(o);
    // Only born, active objects are disabled, but the loop after this visits every object.
    for (GameObject* o : live) deactivated(*o);
    for (GameObject* o : objects) {
        for (auto& c : o->components_) {
            // Components that never awoke get no onDestroy(), and destroyed_ keeps it to one call.
            // The scheduler drops its entries for either kind.
            if (c->awoken_ && !c->destroyed_) {
                c->destroyed_ = true;
                c->dispatchDestroy();
            }
            scheduler_.dropOwner(c.get());
        }
    }
}

// Call-backs run first, while the tree is still whole and attached. Then the root is unlinked from
// its parent, and the objects are deleted in reverse, children before parents: A, B, C collected
// down a chain go as C, B, A.
void Engine::destroyTree(GameObject& root) {
    std::vector<GameObject*> subtree;
    collectSubtree(root, subtree);
    retire(subtree);
    Transform& t = root.transform();
    if (Transform* parent = t.parent()) {
        std::erase(parent->children_, &t);
        t.parent_ = nullptr;
    }
    Scene& scene = root.scene();
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        std::unique_ptr<GameObject> owned = scene.release(*it);
        owned.reset();
    }
}

void Engine::destroyComponentNow(Component& component) {
    GameObject& owner = component.gameObject();
    component.dispatchDisable();
    if (component.awoken_ && !component.destroyed_) {
        component.destroyed_ = true;
        component.dispatchDestroy();
    }
    scheduler_.dropOwner(&component);
    // Must come last: the owner holds the component, so this deletes it.
    std::erase_if(owner.components_, [&](const auto& c) { return c.get() == &component; });
}

// ---- scenes ----

void Engine::dontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // The whole tree moves even if a child was passed, so parent and children never end up in
    // different scenes. Ownership changes hands but the objects stay where they are, and pointers
    // to them remain good.
    GameObject& root = object->transform().root().gameObject();
    if (&root.scene() == persistent_.get()) return;
    std::vector<GameObject*> subtree;
    collectSubtree(root, subtree);
    Scene& from = root.scene();
    for (GameObject* o : subtree) persistent_->adopt(from.release(o));
}

GameObject* Engine::instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation, Transform* parent) {
    return active_->instantiate(prefab, position, rotation, parent);
}

GameObject* Engine::find(std::string_view name) const {
    // The active scene wins when both hold the name.
    if (GameObject* o = active_->find(name)) return o;
    return persistent_->find(name);
}

GameObject* Engine::findWithTag(std::string_view tag) const {
    if (GameObject* o = active_->findWithTag(tag)) return o;
    return persistent_->findWithTag(tag);
}

std::vector<GameObject*> Engine::findObjectsWithTag(std::string_view tag) const {
    auto out = active_->findObjectsWithTag(tag);
    auto kept = persistent_->findObjectsWithTag(tag);
    out.insert(out.end(), kept.begin(), kept.end());
    return out;
}

bool Engine::loadScene(std::string_view name) {
    const int index = registry_.indexOf(name);
    if (index < 0) {
        spdlog::error("loadScene: no scene named '{}'", name);
        return false;
    }
    return loadScene(index);
}

// Within a frame, true only means the request was accepted; the load runs at the end of the frame,
// and a later request in the same frame replaces it. Outside a frame the load runs here, and the
// result says whether it worked.
bool Engine::loadScene(int buildIndex) {
    if (!registry_.valid(buildIndex)) {
        spdlog::error("loadScene: no scene at build index {}", buildIndex);
        return false;
    }
    pendingLoad_ = buildIndex;
    if (inFrame_) return true;
    const Scene* before = active_.get();
    processSceneLoads();
    // A failed build leaves the old scene in place. The new scene is made while the old one still
    // exists, so their addresses differ even when the same index is loaded again.
    return active_.get() != before && active_->buildIndex() == buildIndex;
}

std::shared_ptr<AsyncSceneLoad> Engine::loadSceneAsync(std::string_view name) {
    const int index = registry_.indexOf(name);
    if (index < 0) {
        spdlog::error("loadSceneAsync: no scene named '{}'", name);
        return nullptr;
    }
    return loadSceneAsync(index);
}

// Only queues the request; processSceneLoads() does the building, in the order of the calls.
std::shared_ptr<AsyncSceneLoad> Engine::loadSceneAsync(int buildIndex) {
    if (!registry_.valid(buildIndex)) {
        spdlog::error("loadSceneAsync: no scene at build index {}", buildIndex);
        return nullptr;
    }
    auto load = std::make_shared<AsyncSceneLoad>(buildIndex);
    asyncLoads_.push_back(load);
    return load;
}

// The scene is not live yet, so its objects get no call-backs while the builder runs. If the
// builder throws a std::exception, the half-built scene is deleted and nullptr returned.
std::unique_ptr<Scene> Engine::buildScene(int buildIndex) {
    auto scene = std::make_unique<Scene>(*this, registry_.nameAt(buildIndex), buildIndex);
    try {
        registry_.builderAt(buildIndex)(*scene);
    } catch (const std::exception& e) {
        spdlog::error("scene '{}' could not be built: {}", registry_.nameAt(buildIndex), e.what());
        if (sceneErrorHandler_) sceneErrorHandler_(std::string(registry_.nameAt(buildIndex)), e.what());
        return nullptr;
    }
    return scene;
}

void Engine::unloadActiveScene() {
    // Systems hear of it first, while the scene's objects are still intact.
    for (auto& entry : systems_) entry.second->beforeSceneUnload(*active_);
    std::vector<GameObject*> all;
    for (auto& object : active_->objects_)
        if (object) all.push_back(object.get());
    retire(all);
    active_.reset();
}

void Engine::activate(std::unique_ptr<Scene> scene) {
    unloadActiveScene();
    active_ = std::move(scene);
    // Live before any awake() runs, so objects created there are queued for birth.
    active_->live_ = true;
    std::vector<GameObject*> all;
    for (auto& object : active_->objects_)
        if (object) all.push_back(object.get());
    bringAliveAll(all);
}

// Takes at most one load per call, and a plain load goes before the async ones. Async loads are
// handled strictly in order: one held back by allowSceneActivation keeps those behind it waiting.
void Engine::processSceneLoads() {
    if (pendingLoad_) {
        const int index = *pendingLoad_;
        // Cleared before the build, so a loadScene() made during the activation is kept as a new
        // request.
        pendingLoad_.reset();
        if (auto scene = buildScene(index)) activate(std::move(scene));
        return;
    }
    if (asyncLoads_.empty()) return;
    auto& load = asyncLoads_.front();
    if (!load->staged_) {
        // The build completes within this one call, so progress goes from 0 straight to 0.9. If
        // activation is already allowed, the scene goes live in the same call.
        load->staged_ = buildScene(load->buildIndex_);
        if (!load->staged_) {
            load->done_ = true;  // failed: the current scene stays
            asyncLoads_.erase(asyncLoads_.begin());
            return;
        }
        load->progress_ = 0.9f;
    }
    if (load->allowSceneActivation) {
        activate(std::move(load->staged_));
        load->progress_ = 1.f;
        load->done_ = true;
        asyncLoads_.erase(asyncLoads_.begin());
    }
}

}  // namespace core
