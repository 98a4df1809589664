#pragma once
// One baked navmesh: the walkable surface of a level for agents of one size, with its queries and
// the crowd that moves the agents standing on it. NavMeshSystem bakes or loads it and owns it;
// game code reaches it through NavMeshSystem::meshOf(level) or meshAt(point).
//
//   nav::NavMesh* mesh = nav::NavMeshSystem::instance().meshOf(*level);
//   if (auto feet = mesh->nearestPoint(dropPoint)) spawnSoldierAt(*feet);
//   nav::NavPath path = mesh->findPath(a, b);                 // corners, Complete or Partial
//   if (!mesh->raycast(soldierFeet, coverPoint).hit) ...      // straight walk possible
//   mesh->save("content/navmesh/level3.nav");                  // bake ahead, load at scene start
//
// Points are projected onto the mesh within `kSearchExtents` (half sizes of a box around the point),
// so a point a little above the floor or inside a wall's skin still finds the floor next to it.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/nav/BakeSettings.h"
#include "platform/nav/NavPath.h"
#include "platform/nav/NavRaycastHit.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;
class dtCrowd;

namespace nav {

class NavMesh {
public:
    static constexpr core::Vec3 kSearchExtents{2.f, 4.f, 2.f};
    // Longest path in polygons; longer ones end early and count as partial.
    static constexpr int kMaxPathPolygons = 256;

    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Takes a single-tile Detour mesh blob allocated with dtAlloc (as dtCreateNavMeshData makes it).
    // Returns nothing, with the reason logged, if Detour refuses it.
    static std::unique_ptr<NavMesh> fromTileData(unsigned char* data, int size, const BakeSettings& settings);
    // The bytes of save(); anything malformed or from another version is refused with a log line.
    static std::unique_ptr<NavMesh> fromBytes(const std::vector<std::uint8_t>& bytes);
    static std::unique_ptr<NavMesh> load(const std::filesystem::path& file);
    std::vector<std::uint8_t> toBytes() const;
    // Written to a temporary file beside `file`, then renamed over it.
    bool save(const std::filesystem::path& file) const;

    const BakeSettings& settings() const { return settings_; }
    int polygonCount() const;
    core::Vec3 boundsMin() const { return boundsMin_; }
    core::Vec3 boundsMax() const { return boundsMax_; }

    // The point of the mesh nearest to p, searched within `extents`.
    std::optional<core::Vec3> nearestPoint(const core::Vec3& p, const core::Vec3& extents = kSearchExtents) const;
    NavPath findPath(const core::Vec3& from, const core::Vec3& to) const;
    // Same, into a caller's vector (cleared first) so repeated queries need not allocate.
    PathStatus findPath(const core::Vec3& from, const core::Vec3& to, std::vector<core::Vec3>& corners) const;
    // Walks straight from `from` toward `to` over the mesh, stopping at the first edge of the walkable area.
    NavRaycastHit raycast(const core::Vec3& from, const core::Vec3& to) const;

    // Agent plumbing (NavAgent and NavMeshSystem).
    dtNavMesh& detourMesh() const { return *mesh_; }
    dtNavMeshQuery& query() const { return *query_; }
    const dtQueryFilter& filter() const { return *filter_; }
    dtCrowd& crowd() const { return *crowd_; }
    // How many agents the crowd holds at once (BakeSettings::maxAgents unless resized).
    int crowdCapacity() const { return crowdCapacity_; }
    // A fresh, empty crowd of that size: agents in the old one must leave it first.
    bool resizeCrowd(int capacity);
    // The polygon path from `startRef` at `start` toward the polygon nearest `goal`, into the
    // shared scratch (valid until the next query). `end` receives the reachable point nearest the goal.
    PathStatus planPolygons(unsigned int startRef, const core::Vec3& start, const core::Vec3& goal,
                            const unsigned int*& path, int& count, core::Vec3& end) const;
    // Length of the straight path along `path` (polygons) from `start` to `end`.
    float straightLength(const core::Vec3& start, const core::Vec3& end, const unsigned int* path, int count) const;

private:
    NavMesh() = default;
    bool init(unsigned char* data, int size, const BakeSettings& settings);

    BakeSettings settings_;
    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    dtCrowd* crowd_ = nullptr;
    int crowdCapacity_ = 0;
    std::unique_ptr<dtQueryFilter> filter_;
    // Query scratch, sized once, so queries and agents' re-planning allocate nothing.
    mutable std::vector<unsigned int> pathScratch_;  // dtPolyRef
    mutable std::vector<float> straightScratch_;     // corners, xyz
    mutable std::vector<unsigned char> straightFlags_;
    mutable std::vector<unsigned int> straightRefs_;
    core::Vec3 boundsMin_{0.f}, boundsMax_{0.f};
};

}  // namespace nav
