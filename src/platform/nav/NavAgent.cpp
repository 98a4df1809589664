/*
 * Ties a game object to one agent slot in a Detour crowd: destinations become polygon paths, the
 * crowd moves the agent, and the result is copied back to the transform. Around each crowd step,
 * beforeCrowdUpdate() detects outside moves and sets the speed limit, and afterCrowdUpdate()
 * refreshes the remaining distance, arrival, position and heading. `mesh_` and `crowdIndex_` are
 * set and cleared together, and planning, halting and both update steps need them set. `drive_`
 * records whether the crowd is following a path or holding still, while the destination survives a
 * change of mesh.
 */
#include "platform/nav/NavAgent.h"

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshSystem.h"

namespace nav {

namespace {

// Farther than this from where the agent last put its object means game code moved it.
constexpr float kMovedByGame = 1e-3f;
// An arrived agent pushed this much past its stopping distance walks back.
constexpr float kPushedAway = 0.3f;
constexpr float kTurnMinSpeed = 0.05f;

core::Vec3 fromDetour(const float* p) {
    return {p[0], p[1], p[2]};
}

// Avoidance samples velocities around the agent's own: costly, and of no use to one standing still
// (others still steer round it, and overlaps are still pushed apart).
dtCrowdAgentParams makeParams(const NavAgent& agent, float maxSpeed, bool avoid) {
    dtCrowdAgentParams p{};
    // The lower limits keep a zero or negative public field from reaching the crowd.
    p.radius = std::max(agent.radius, 0.05f);
    p.height = std::max(agent.height, 0.1f);
    p.maxAcceleration = std::max(agent.acceleration, 0.01f);
    p.maxSpeed = std::max(maxSpeed, 0.f);
    // Detour's usual reach: neighbours within a dozen radii, path shortcuts within thirty.
    p.collisionQueryRange = p.radius * 12.f;
    p.pathOptimizationRange = p.radius * 30.f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
    if (avoid) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    p.separationWeight = 2.f;
    p.userData = const_cast<NavAgent*>(&agent);
    return p;
}

}  // namespace

NavAgent::~NavAgent() {
    if (system_) system_->unlist(*this);
}

void NavAgent::onEnable() {
    // Must be current before enlisting, because join() and later beforeCrowdUpdate() compare
    // positions against it.
    written_ = transform().position();
    NavMeshSystem::instance().enlist(*this);
}

void NavAgent::onDisable() {
    if (system_) system_->unlist(*this);
    // The destination goes along with the path, so an agent enabled again has nowhere to walk
    // until told. The stopped flag is kept.
    hasDestination_ = false;
    clearPath();
}

void NavAgent::clearPath() {
    pending_ = false;
    hasPath_ = false;
    arrived_ = false;
    status_ = PathStatus::Invalid;
    remaining_ = kNoDistance;
    pathEnd_ = destination_;
}

bool NavAgent::setDestination(const core::Vec3& target) {
    destination_ = target;
    if (!system_) {
        spdlog::warn("'{}': setDestination on a disabled navigation agent", gameObject().name);
        return false;
    }
    hasDestination_ = true;
    if (!mesh_) {
        clearPath();
        pending_ = true;  // planned when the agent joins a mesh
        return true;
    }
    plan();
    return status_ != PathStatus::Invalid;
}

void NavAgent::resetPath() {
    hasDestination_ = false;
    clearPath();
    if (mesh_) halt(false);
}

bool NavAgent::warp(const core::Vec3& position) {
    // Cleared before rejoining, or join() would plan a path to the old destination from the new
    // place.
    hasDestination_ = false;
    clearPath();
    if (!system_) {
        transform().setPosition(position);
        written_ = transform().position();
        return false;
    }
    return rejoinAt(position);
}

void NavAgent::setStopped(bool stopped) {
    if (stopped_ == stopped) return;
    stopped_ = stopped;
    if (!mesh_) return;
    if (stopped) {
        halt(true);
    } else if (hasPath_ && !arrived_) {
        plan();
    }
}

bool NavAgent::join(NavMesh& mesh, const core::Vec3& at) {
    const dtCrowdAgentParams params = makeParams(*this, speed, false);
    const int index = mesh.crowd().addAgent(&at.x, &params);
    if (index < 0) {
        spdlog::error("'{}': the navmesh crowd is full ({} agents); reserve more for the level", gameObject().name,
                      mesh.crowdCapacity());
        return false;
    }
    mesh_ = &mesh;
    crowdIndex_ = index;
    // The pushed values mirror what the crowd was just given, so pushParameters() sends nothing
    // until one of them changes.
    pushedSpeed_ = params.maxSpeed;
    pushedRadius_ = radius;
    pushedHeight_ = height;
    pushedAcceleration_ = acceleration;
    pushedAvoid_ = false;
    velocity_ = core::Vec3(0.f);
    drive_ = Drive::Idle;
    // Moves the object to the point where the crowd placed the agent, before a waiting destination
    // is planned from there.
    writeTransform(fromDetour(mesh.crowd().getAgent(index)->npos));
    if (hasDestination_) plan();
    return true;
}

void NavAgent::detached() {
    mesh_ = nullptr;
    crowdIndex_ = -1;
    drive_ = Drive::Idle;
    velocity_ = core::Vec3(0.f);
    clearPath();
    // Has to follow clearPath(), which resets the flag: a destination that is still wanted waits
    // for the next mesh.
    pending_ = hasDestination_;
}

bool NavAgent::rejoinAt(const core::Vec3& position) {
    if (mesh_) {
        // The crowd slot is freed first, since detached() forgets its index.
        mesh_->crowd().removeAgent(crowdIndex_);
        detached();
    }
    transform().setPosition(position);
    // Reads the position back so that `written_` holds exactly what later reads of the transform
    // return, and this move isn't taken for another one by game code.
    written_ = transform().position();
    system_->tryJoin(*this);
    return mesh_ != nullptr;
}

bool NavAgent::wantsJoinAttempt(unsigned meshGeneration) const {
    if (triedGeneration_ != meshGeneration) return true;
    // Written as a negated comparison because `triedAt_` starts as NaN: each comparison with NaN
    // is false, so an agent without an earlier attempt gets true.
    return !(glm::distance(transform().position(), triedAt_) <= kMovedByGame);
}

void NavAgent::plan() {
    pending_ = false;
    arrived_ = false;
    const dtCrowdAgent* agent = mesh_->crowd().getAgent(crowdIndex_);
    const core::Vec3 start = fromDetour(agent->npos);
    const unsigned int* path = nullptr;
    int count = 0;
    core::Vec3 end(0.f);
    // Starts from the crowd's own position and polygon rather than the transform, so the path
    // joins the corridor the agent already stands in.
    status_ = mesh_->planPolygons(agent->corridor.getFirstPoly(), start, destination_, path, count, end);
    if (status_ == PathStatus::Invalid) {
        hasPath_ = false;
        remaining_ = kNoDistance;
        pathEnd_ = destination_;
        halt(false);
        return;
    }
    hasPath_ = true;
    pathEnd_ = end;
    remaining_ = mesh_->straightLength(start, end, path, count);
    // A stopped agent still gets its path state and distance, but isn't set moving;
    // setStopped(false) plans again from wherever it then stands.
    if (stopped_) {
        halt(true);
        return;
    }
    follow(path, count, end);
}

void NavAgent::follow(const unsigned int* path, int count, const core::Vec3& end) {
    // The crowd would plan again over a few frames; it gets the path planned here instead, so the
    // path's state is known when setDestination returns.
    dtCrowdAgent* agent = mesh_->crowd().getEditableAgent(crowdIndex_);
    agent->corridor.setCorridor(&end.x, path, count);
    // The cached walls and neighbouring polygons belong to the old corridor, so they are gathered
    // afresh.
    agent->boundary.reset();
    agent->partial = status_ == PathStatus::Partial;
    agent->targetRef = path[count - 1];
    dtVcopy(agent->targetPos, &end.x);
    agent->targetPathqRef = DT_PATHQ_INVALID;
    agent->targetReplan = false;
    agent->targetReplanTime = 0.f;
    // Marks the target as already planned, so the crowd steers along this corridor without
    // queueing a request of its own. The path must hold at least one polygon, as its last one
    // becomes the target.
    agent->targetState = DT_CROWDAGENT_TARGET_VALID;
    drive_ = Drive::Follow;
}

void NavAgent::halt(bool now) {
    const float zero[3] = {0.f, 0.f, 0.f};
    // A velocity request replaces the path target inside the crowd, so with zero the agent brakes
    // at its acceleration limit. Walking on afterwards takes a new plan().
    mesh_->crowd().requestMoveVelocity(crowdIndex_, zero);
    if (now) {
        dtCrowdAgent* agent = mesh_->crowd().getEditableAgent(crowdIndex_);
        dtVset(agent->vel, 0.f, 0.f, 0.f);
        dtVset(agent->nvel, 0.f, 0.f, 0.f);
        dtVset(agent->dvel, 0.f, 0.f, 0.f);
        velocity_ = core::Vec3(0.f);
    }
    drive_ = Drive::Halt;
}

void NavAgent::pushParameters(float maxSpeed) {
    // Avoidance is switched on only while following, so a change of `drive_` alone is enough to
    // send new parameters.
    const bool avoid = drive_ == Drive::Follow;
    if (maxSpeed == pushedSpeed_ && radius == pushedRadius_ && height == pushedHeight_ &&
        acceleration == pushedAcceleration_ && avoid == pushedAvoid_)
        return;
    const dtCrowdAgentParams params = makeParams(*this, maxSpeed, avoid);
    mesh_->crowd().updateAgentParameters(crowdIndex_, &params);
    pushedAvoid_ = avoid;
    pushedSpeed_ = maxSpeed;
    pushedRadius_ = radius;
    pushedHeight_ = height;
    pushedAcceleration_ = acceleration;
}

void NavAgent::writeTransform(const core::Vec3& position) {
    // Skips writes for tiny drift. `written_` stays as it was, so slow drift adds up until it is
    // written; the limit is far below kMovedByGame and so never looks like a move by game code.
    if (glm::distance(position, written_) <= 1e-5f) return;
    transform().setPosition(position);
    written_ = transform().position();
}

void NavAgent::beforeCrowdUpdate(float /*dt*/) {
    const core::Vec3 now = transform().position();
    if (glm::distance(now, written_) > kMovedByGame) {
        // Moved by game code: stand there, and head for the same destination from there.
        if (!rejoinAt(now)) return;
    }
    float maxSpeed = std::max(speed, 0.f);
    if (drive_ == Drive::Follow && remaining_ < kNoDistance) {
        // Brake so the agent comes to rest at its stopping distance rather than past it.
        const float toGo = std::max(remaining_ - std::max(stoppingDistance, 0.f), 0.f);
        // The speed from which braking at rate a stops within distance d is sqrt(2ad): with
        // acceleration 8 and 0.25 m to go the limit is 2 m/s, and the default 3.5 m/s starts to
        // drop at about 0.77 m.
        maxSpeed = std::min(maxSpeed, std::sqrt(2.f * std::max(acceleration, 0.01f) * toGo));
    }
    pushParameters(maxSpeed);
}

void NavAgent::afterCrowdUpdate(float dt) {
    const dtCrowdAgent* agent = mesh_->crowd().getAgent(crowdIndex_);
    const core::Vec3 position = fromDetour(agent->npos);
    // A zero time step keeps the last velocity.
    if (dt > 0.f) velocity_ = fromDetour(agent->vel);
    const float arriveWithin = std::max(stoppingDistance, 0.f) + kArrivalTolerance;

    if (drive_ == Drive::Follow) {
        // The crowd looks only a few corners ahead. With no corners the straight distance to the
        // target serves; if the last corner is the path's end, the legs are summed; otherwise the
        // length is measured over the whole corridor.
        const int n = agent->ncorners;
        if (n == 0) {
            remaining_ = glm::distance(position, fromDetour(agent->corridor.getTarget()));
        } else if (agent->cornerFlags[n - 1] & DT_STRAIGHTPATH_END) {
            float sum = 0.f;
            core::Vec3 previous = position;
            for (int i = 0; i < n; ++i) {
                const core::Vec3 corner = fromDetour(&agent->cornerVerts[3 * i]);
                sum += glm::distance(previous, corner);
                previous = corner;
            }
            remaining_ = sum;
        } else {
            remaining_ = mesh_->straightLength(position, fromDetour(agent->corridor.getTarget()),
                                               agent->corridor.getPath(), agent->corridor.getPathCount());
        }
        if (remaining_ <= arriveWithin) {
            arrived_ = true;
            halt(false);
        }
    } else if (arrived_ && hasPath_) {
        remaining_ = glm::distance(position, pathEnd_);
        // The extra margin keeps an agent from flickering between arrived and walking. With a
        // stopping distance of 0.3 it arrives within 0.35 but walks back only beyond 0.65.
        if (remaining_ > arriveWithin + kPushedAway && !stopped_) plan();
    }

    writeTransform(position);

    if (updateRotation && dt > 0.f) {
        const core::Vec2 flat(velocity_.x, velocity_.z);
        // At a near standstill the velocity has no dependable direction, so the heading is left
        // alone.
        if (glm::length(flat) > kTurnMinSpeed) {
            const core::Vec3 forward = transform().forward();
            const float current = std::atan2(forward.x, forward.z);
            const float wanted = std::atan2(flat.x, flat.y);
            // Wraps the difference to the shorter way round: from 170 to -170 degrees is -340,
            // which becomes +20. The turn is then limited per step, 2 degrees at 120 degrees per
            // second and 60 steps a second.
            float turn = std::remainder(wanted - current, 2.f * glm::pi<float>());
            const float step = glm::radians(std::max(angularSpeed, 0.f)) * dt;
            turn = std::clamp(turn, -step, step);
            // Builds the rotation from the heading alone, so any pitch or roll on the object is
            // lost while it turns.
            transform().setRotation(glm::angleAxis(current + turn, core::kUp));
        }
    }
}

}  // namespace nav
