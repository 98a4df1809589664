#pragma once
// Navigation of the running game (an engine system): bakes a navmesh from the static colliders of
// a level, keeps one mesh per level root with its crowd of agents, and moves the agents at the start
// of every frame (scaled time: slow motion slows them, a time scale of 0 freezes them).
//
//   auto& nav = nav::NavMeshSystem::instance();   // core::Engine::current().system<NavMeshSystem>()
//   level->setActive(true);
//   if (!nav.bake(*level)) return;                 // error logged
//   nav::NavPath path = nav.findPath(from, to);     // on the mesh under `from`
//
// Baking a full level (120 x 80 m, 60 boxes) takes about 100 ms at the default 0.2 m cells and
// loading the same mesh from a file 0.1 ms (bench/nav/README.md); to keep the bake out of scene
// start, bake ahead and ship the file:
//   nav.save(*level, "content/navmesh/level3.nav");     // tool or build step
//   nav.load(*level, "content/navmesh/level3.nav");     // at scene start, instead of bake()
//
// Which colliders count is LevelGeometry's rule (static, solid, not an agent's own body). A root
// that is baked again gets the new mesh, its agents moved over to it; a mesh goes away with its
// root (destroyed, or its scene unloaded), and its agents then wait for another.
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/nav/BakeSettings.h"
#include "platform/nav/NavMesh.h"

namespace core {
class Engine;
}

namespace nav {

class NavAgent;

class NavMeshSystem : public core::EngineSystem {
public:
    explicit NavMeshSystem(core::Engine& engine);
    ~NavMeshSystem() override;
    NavMeshSystem(const NavMeshSystem&) = delete;
    NavMeshSystem& operator=(const NavMeshSystem&) = delete;

    static NavMeshSystem& instance();

    // Bakes the static colliders under `levelRoot`. False (logged) when there is nothing to walk on
    // or the settings are unusable; an earlier mesh of the same root stays then.
    bool bake(core::GameObject& levelRoot, const BakeSettings& settings = {});
    // Takes a mesh saved by save() for `levelRoot`, as if it had just been baked.
    bool load(core::GameObject& levelRoot, const std::filesystem::path& file);
    bool save(const core::GameObject& levelRoot, const std::filesystem::path& file) const;
    // Gives `levelRoot` a mesh made elsewhere (a bake of other geometry, a mesh from bytes).
    bool adopt(core::GameObject& levelRoot, std::unique_ptr<NavMesh> mesh);
    // Makes the crowd of `levelRoot`'s mesh hold at least `agents` (up to kMaxCrowd), for a level
    // that knows how many will walk it; its agents leave and rejoin the larger crowd.
    bool reserveAgents(const core::GameObject& levelRoot, int agents);
    static constexpr int kMaxCrowd = 1024;
    void remove(const core::GameObject& levelRoot);
    void clear();

    NavMesh* meshOf(const core::GameObject& levelRoot) const;
    // The newest mesh with a polygon near `point`.
    NavMesh* meshAt(const core::Vec3& point) const;
    std::size_t meshCount() const { return meshes_.size(); }
    std::size_t agentCount() const { return agents_.size(); }

    // Queries on the mesh under `from` (see NavMesh).
    std::optional<core::Vec3> nearestPoint(const core::Vec3& point) const;
    NavPath findPath(const core::Vec3& from, const core::Vec3& to) const;
    NavRaycastHit raycast(const core::Vec3& from, const core::Vec3& to) const;

    void frameBegin() override;
    void beforeSceneUnload(core::Scene& scene) override;

    // NavAgent plumbing.
    void enlist(NavAgent& agent);
    void unlist(NavAgent& agent);

private:
    friend class NavAgent;

    struct Entry {
        core::Ref<core::GameObject> root;
        std::unique_ptr<NavMesh> mesh;
    };

    void dropMesh(std::size_t index);
    void tryJoin(NavAgent& agent);
    NavMesh* meshFor(const NavAgent& agent) const;
    void leaveCrowd(NavAgent& agent);

    std::vector<Entry> meshes_;
    std::vector<NavAgent*> agents_;
    unsigned generation_ = 1;  // changes whenever a mesh comes or goes
};

}  // namespace nav
