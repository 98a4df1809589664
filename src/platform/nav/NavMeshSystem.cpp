/*
 * Keeps a list of level meshes and a list of agents and pairs them up. Meshes come in through
 * adopt, where bake and load both end, and go out through dropMesh, which first takes their agents
 * out of the crowd. Both raise generation_. An agent without a mesh is tried again through
 * tryJoin, at once after an adopt or a crowd resize, otherwise at a frame start when it asks for
 * it. Searches by place run from the newest entry back, so the order of meshes_ matters.
 */
#include "platform/nav/NavMeshSystem.h"

#include <recastnavigation/DetourCrowd.h>
#include <spdlog/spdlog.h>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/nav/LevelGeometry.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavMeshBuilder.h"

namespace nav {

NavMeshSystem::NavMeshSystem(core::Engine& /*engine*/) {}

NavMeshSystem::~NavMeshSystem() {
    // Agents may outlive the system, so each leaves its crowd while the meshes still exist and
    // then has system_ cleared, so that it does not point at a destroyed system.
    for (NavAgent* agent : agents_) {
        leaveCrowd(*agent);
        agent->system_ = nullptr;
    }
    agents_.clear();
    meshes_.clear();
}

NavMeshSystem& NavMeshSystem::instance() {
    return core::Engine::current().system<NavMeshSystem>();
}

bool NavMeshSystem::bake(core::GameObject& levelRoot, const BakeSettings& settings) {
    const LevelGeometry geometry = LevelGeometry::fromColliders(levelRoot, settings.layers);
    // Only a finished mesh gets as far as adopt, which is why a failed build leaves the root's
    // earlier mesh in place.
    std::unique_ptr<NavMesh> mesh = NavMeshBuilder::build(geometry, settings);
    if (!mesh) {
        spdlog::error("navmesh: '{}' not baked ({} static collider(s) found)", levelRoot.name,
                      geometry.colliderCount());
        return false;
    }
    spdlog::info("navmesh: '{}' baked from {} collider(s), {} polygons", levelRoot.name, geometry.colliderCount(),
                 mesh->polygonCount());
    return adopt(levelRoot, std::move(mesh));
}

bool NavMeshSystem::load(core::GameObject& levelRoot, const std::filesystem::path& file) {
    return adopt(levelRoot, NavMesh::load(file));
}

bool NavMeshSystem::save(const core::GameObject& levelRoot, const std::filesystem::path& file) const {
    const NavMesh* mesh = meshOf(levelRoot);
    if (!mesh) {
        spdlog::error("navmesh: '{}' has no mesh to save", levelRoot.name);
        return false;
    }
    return mesh->save(file);
}

bool NavMeshSystem::adopt(core::GameObject& levelRoot, std::unique_ptr<NavMesh> mesh) {
    if (!mesh) return false;
    // A root has at most one entry, so the search stops at the first match. The agents of the old
    // mesh leave its crowd here, and the loop further down finds them without a mesh and places
    // them again. The new entry goes to the back and so counts as the newest.
    for (std::size_t i = 0; i < meshes_.size(); ++i)
        if (meshes_[i].root.get() == &levelRoot) {
            dropMesh(i);
            break;
        }
    meshes_.push_back({&levelRoot, std::move(mesh)});
    ++generation_;
    for (NavAgent* agent : agents_)
        if (!agent->mesh_) tryJoin(*agent);
    return true;
}

// Grows a crowd but does not shrink it: asking for 50 where 64 fit changes nothing. Asking for
// 2000 still grows the crowd towards 1024, but the answer is false.
bool NavMeshSystem::reserveAgents(const core::GameObject& levelRoot, int agents) {
    NavMesh* mesh = meshOf(levelRoot);
    if (!mesh) return false;
    const bool withinBound = agents <= kMaxCrowd;
    if (!withinBound) {
        spdlog::error("navmesh: '{}' asks for a crowd of {} agents; it holds at most {}", levelRoot.name, agents,
                      kMaxCrowd);
        agents = kMaxCrowd;
    }
    if (mesh->crowdCapacity() >= agents) return withinBound;
    // An agent's crowdIndex_ belongs to the crowd it joined, so the agents leave before that crowd
    // is resized.
    for (NavAgent* agent : agents_)
        if (agent->mesh_ == mesh) leaveCrowd(*agent);
    // If the wanted size fails, the size from the bake settings is tried, so that the agents have
    // a crowd to return to. That also makes resized true, hence the capacity test in the return
    // value.
    const bool resized = mesh->resizeCrowd(agents) || mesh->resizeCrowd(mesh->settings().maxAgents);
    // Those who found the old crowd full get a place now, as after a new mesh.
    ++generation_;
    for (NavAgent* agent : agents_)
        if (!agent->mesh_) tryJoin(*agent);
    return withinBound && resized && mesh->crowdCapacity() >= agents;
}

void NavMeshSystem::remove(const core::GameObject& levelRoot) {
    for (std::size_t i = 0; i < meshes_.size(); ++i)
        if (meshes_[i].root.get() == &levelRoot) {
            dropMesh(i);
            return;
        }
}

void NavMeshSystem::clear() {
    while (!meshes_.empty()) dropMesh(meshes_.size() - 1);
}

void NavMeshSystem::dropMesh(std::size_t index) {
    NavMesh* mesh = meshes_[index].mesh.get();
    // The agents must leave before the erase, because leaveCrowd reaches the crowd through
    // agent.mesh_, which the erase frees. The erase keeps the other entries in order of age;
    // filling the gap with the last entry would break the newest-first searches.
    for (NavAgent* agent : agents_)
        if (agent->mesh_ == mesh) leaveCrowd(*agent);
    meshes_.erase(meshes_.begin() + static_cast<std::ptrdiff_t>(index));
    ++generation_;
}

NavMesh* NavMeshSystem::meshOf(const core::GameObject& levelRoot) const {
    for (const Entry& entry : meshes_)
        if (entry.root.get() == &levelRoot) return entry.mesh.get();
    return nullptr;
}

NavMesh* NavMeshSystem::meshAt(const core::Vec3& point) const {
    // Where levels overlap, the mesh adopted last wins. A root can die while its entry waits for
    // the next frameBegin, so entries without a root are passed over.
    for (auto it = meshes_.rbegin(); it != meshes_.rend(); ++it)
        if (it->root && it->mesh->nearestPoint(point)) return it->mesh.get();
    return nullptr;
}

std::optional<core::Vec3> NavMeshSystem::nearestPoint(const core::Vec3& point) const {
    const NavMesh* mesh = meshAt(point);
    return mesh ? mesh->nearestPoint(point) : std::nullopt;
}

NavPath NavMeshSystem::findPath(const core::Vec3& from, const core::Vec3& to) const {
    const NavMesh* mesh = meshAt(from);
    return mesh ? mesh->findPath(from, to) : NavPath{};
}

NavRaycastHit NavMeshSystem::raycast(const core::Vec3& from, const core::Vec3& to) const {
    if (const NavMesh* mesh = meshAt(from)) return mesh->raycast(from, to);
    // With no mesh under the start, the walk counts as blocked on the spot, with distance and
    // normal left at zero, so a caller that tests only hit does not take it for a clear way.
    NavRaycastHit blocked;
    blocked.hit = true;
    blocked.position = from;
    return blocked;
}

void NavMeshSystem::enlist(NavAgent& agent) {
    if (agent.system_ == this) return;
    agent.system_ = this;
    // The agent's slot in agents_, which lets unlist take it out without a search.
    agent.listIndex_ = agents_.size();
    agents_.push_back(&agent);
    tryJoin(agent);
}

void NavMeshSystem::unlist(NavAgent& agent) {
    if (agent.system_ != this) return;
    leaveCrowd(agent);
    const std::size_t index = agent.listIndex_;
    // The last agent fills the gap and learns its new slot: with five agents, removing slot 1
    // moves slot 4 there. If the agent is itself the last, it is written onto itself and then
    // popped.
    agents_[index] = agents_.back();
    agents_[index]->listIndex_ = index;
    agents_.pop_back();
    agent.system_ = nullptr;
}

void NavMeshSystem::leaveCrowd(NavAgent& agent) {
    if (!agent.mesh_) return;
    // The removal still needs the agent's mesh_ and crowdIndex_, so detached comes after it.
    agent.mesh_->crowd().removeAgent(agent.crowdIndex_);
    agent.detached();
}

// An agent placed under a level root belongs to that level's mesh, even where another mesh
// overlaps it. Position decides only for agents under no such root.
NavMesh* NavMeshSystem::meshFor(const NavAgent& agent) const {
    const core::Transform& at = agent.transform();
    for (auto it = meshes_.rbegin(); it != meshes_.rend(); ++it)
        if (const core::GameObject* root = it->root.get(); root && at.isChildOf(root->transform()))
            return it->mesh.get();
    return meshAt(at.position());
}

void NavMeshSystem::tryJoin(NavAgent& agent) {
    // Noted before the early returns, so that a failed try leaves its generation and position
    // behind too.
    agent.triedGeneration_ = generation_;
    agent.triedAt_ = agent.transform().position();
    if (agent.mesh_) return;
    NavMesh* mesh = meshFor(agent);
    if (!mesh) return;
    if (auto at = mesh->nearestPoint(agent.triedAt_)) agent.join(*mesh, *at);
}

void NavMeshSystem::frameBegin() {
    // Counts down because dropMesh erases the entry, and the entries still to be visited keep
    // their indices.
    for (std::size_t i = meshes_.size(); i-- > 0;)
        if (!meshes_[i].root) dropMesh(i);

    const float dt = core::Time::deltaTime();
    for (NavAgent* agent : agents_) {
        if (!agent->mesh_) {
            // An agent that joins here skips beforeCrowdUpdate this frame but takes part in the
            // crowd update and afterCrowdUpdate.
            if (agent->wantsJoinAttempt(generation_)) tryJoin(*agent);
            continue;
        }
        agent->beforeCrowdUpdate(dt);
    }
    // With dt at 0 the crowds stand still, yet the agents' steps before and after still run.
    if (dt > 0.f)
        for (Entry& entry : meshes_) entry.mesh->crowd().update(dt, nullptr);
    for (NavAgent* agent : agents_)
        if (agent->mesh_) agent->afterCrowdUpdate(dt);
}

void NavMeshSystem::beforeSceneUnload(core::Scene& scene) {
    for (std::size_t i = meshes_.size(); i-- > 0;) {
        const core::GameObject* root = meshes_[i].root.get();
        // An entry whose root is already gone is dropped as well, whichever scene it was in.
        if (!root || &root->scene() == &scene) dropMesh(i);
    }
}

}  // namespace nav
