/*
 * Finds newly made objects by comparing the end of each scene's list with a few remembered ones,
 * and sorts their components into three typed lists. refresh() scans both scenes, scan() hands new
 * objects to take(), and compact() drops entries whose Ref has gone empty. known_ must stay in
 * step with the lists: take() adds a key with each entry and compact() erases it with the entry.
 */
#include "app/SceneRenderList.h"

#include <algorithm>

namespace app {

namespace {

// Generation in the high half, slot in the low: generation 3, slot 5 gives 0x300000005. The lowest
// bit is the slot's, by which SceneRenderer splits the shadow casters into halves.
std::uint64_t key(const core::Object& object) {
    const core::Handle h = object.handle();
    return (static_cast<std::uint64_t>(h.generation) << 32) | h.slot;
}

const core::GameObject* newestOf(const core::Scene& scene) {
    const auto& objects = scene.objects();
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
        if (*it) return it->get();
    return nullptr;
}

}  // namespace

// The object must not be null, as an emptied Ref would match it.
bool SceneRenderList::Watermark::knows(const core::GameObject* object) const {
    for (const auto& ref : newest)
        if (ref.get() == object) return true;
    return false;
}

void SceneRenderList::refresh(core::Engine& engine) {
    lastScanned_ = 0;
    scan(engine.activeScene(), active_);
    scan(engine.persistentScene(), kept_);
    // Dead entries are skipped when drawing; dropping them once a second (or after a scan, when a
    // scene load may have emptied most of them) keeps the lists short without a pass every frame.
    if (++frames_ % 60 == 0 || lastScanned_ > 0) {
        compact(meshes_);
        compact(lights_);
        compact(particles_);
    }
}

void SceneRenderList::scan(const core::Scene& scene, Watermark& mark) {
    const core::GameObject* newest = newestOf(scene);
    if (!newest || mark.newest[0].get() == newest) return;
    const auto& objects = scene.objects();
    std::size_t first = objects.size();
    // Stops just after the last known object: with 100 objects and index 96 known, first is 97 and
    // three are taken. With none known it reaches 0 and the whole scene is taken.
    while (first > 0) {
        const core::GameObject* object = objects[first - 1].get();
        if (object && mark.knows(object)) break;
        --first;
    }
    for (std::size_t i = first; i < objects.size(); ++i)
        if (objects[i]) take(*objects[i]);
    lastScanned_ += objects.size() - first;
    // Newest first: walk back from the end over live objects.
    std::size_t filled = 0;
    // The test reads i before lowering it, so the body sees size - 1 down to 0 and the unsigned
    // index never wraps inside it.
    for (std::size_t i = objects.size(); i-- > 0 && filled < mark.newest.size();)
        if (objects[i] && !objects[i]->isDestroyRequested()) mark.newest[filled++] = objects[i].get();
    for (; filled < mark.newest.size(); ++filled) mark.newest[filled].reset();
}

void SceneRenderList::take(const core::GameObject& object) {
    for (const auto& component : object.components()) {
        core::Component* c = component.get();
        auto* mesh = dynamic_cast<render::MeshRenderer*>(c);
        auto* light = mesh ? nullptr : dynamic_cast<render::Light*>(c);
        auto* particles = mesh || light ? nullptr : dynamic_cast<render::ParticleSystem*>(c);
        if (!mesh && !light && !particles) continue;
        // A full rescan meets components that are already listed; insert() reports them as present
        // and they are skipped.
        if (!known_.insert(key(*c)).second) continue;
        if (mesh) meshes_.push_back({mesh, key(*c)});
        if (light) lights_.push_back({light, key(*c)});
        if (particles) particles_.push_back({particles, key(*c)});
    }
}

template <class T>
void SceneRenderList::compact(std::vector<Entry<T>>& list) {
    std::erase_if(list, [this](const Entry<T>& e) {
        if (e.ref) return false;
        // Uses the stored key because an empty Ref has no component left to ask for its handle.
        known_.erase(e.key);
        return true;
    });
}

}  // namespace app
