#pragma once
// What the renderer draws: the mesh renderers, lights and particle systems of the running game,
// kept in lists so that no frame walks the scene. Objects are appended to their scene in creation
// order, so each frame looks only at the tail of the active scene and of the kept objects: when
// the newest object is one already seen, nothing was made; else the objects after the last known
// one are scanned (the whole scene when none of the newest known ones is left, as after a scene
// load). Destroyed components read empty through their Ref and are dropped from the lists.
//
//   SceneRenderList list;
//   list.refresh(engine);                          // once per frame, before drawing
//   for (const auto& m : list.meshes()) if (auto* mesh = m.ref.get(); mesh && mesh->isActiveAndEnabled()) draw(*mesh);
//
// Limit: a component added later to an object made in an earlier frame is not seen (the game's
// builders and prefabs make an object's components together).
#include <array>
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace app {

class SceneRenderList {
public:
    template <class T>
    struct Entry {
        core::Ref<T> ref;
        std::uint64_t key;  // the component's handle, to drop it from the known set once dead
    };

    void refresh(core::Engine& engine);

    const std::vector<Entry<render::MeshRenderer>>& meshes() const { return meshes_; }
    const std::vector<Entry<render::Light>>& lights() const { return lights_; }
    const std::vector<Entry<render::ParticleSystem>>& particles() const { return particles_; }
    // Objects looked at by the last refresh (0 when nothing was made): how much scanning happened.
    std::size_t lastScanned() const { return lastScanned_; }

private:
    // Where the scanning of one scene stopped: the newest objects seen, newest first. Several are
    // kept, so that one of them being destroyed does not force a scan of the whole scene.
    struct Watermark {
        std::array<core::Ref<core::GameObject>, 8> newest;
        bool knows(const core::GameObject* object) const;
    };

    void scan(const core::Scene& scene, Watermark& mark);
    void take(const core::GameObject& object);
    template <class T>
    void compact(std::vector<Entry<T>>& list);

    Watermark active_, kept_;
    std::vector<Entry<render::MeshRenderer>> meshes_;
    std::vector<Entry<render::Light>> lights_;
    std::vector<Entry<render::ParticleSystem>> particles_;
    std::unordered_set<std::uint64_t> known_;  // handles of listed components
    std::size_t lastScanned_ = 0;
    std::uint64_t frames_ = 0;
};

}  // namespace app
