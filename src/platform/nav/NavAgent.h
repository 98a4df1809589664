#pragma once
// A navigation agent: walks its object over the baked navmesh of its level toward a destination,
// steering around other agents. The transform's position is the agent's feet on the mesh; it is
// written every frame, before update(), so behaviours read this frame's position.
//
//   auto* agent = soldier->addComponent<nav::NavAgent>();
//   agent->speed = 4.f;
//   agent->stoppingDistance = 0.3f;
//   agent->setDestination(coverPoint->position());
//   ...
//   if (!agent->pathPending() && agent->remainingDistance() <= 0.5f) arrived();
//   agent->setStopped(true);     // freeze in place, keeping the path; false walks on
//
// Joining: an enabled agent joins the navmesh of the level it stands under (or, failing that, the
// newest mesh under its feet) as soon as one is baked; until then a destination waits and
// pathPending() is true. A disabled, deactivated or destroyed agent leaves its crowd and forgets
// its path. Moving the transform from game code teleports the agent (as warp() does) and keeps the
// destination.
//
// Paths: setDestination plans at once, so hasPath(), pathStatus() and remainingDistance() are
// current when it returns. An unreachable destination gives a Partial path to the reachable point
// nearest to it (remainingDistance() counts to that point); a destination with no mesh near it is
// Invalid and setDestination returns false. destination() is the point asked for, unchanged.
//
// remainingDistance() is the distance along the path to its end; kNoDistance (infinity) while there
// is no path or the path is still pending. Arrival: within stoppingDistance (at least a few
// centimetres) of the end the agent brakes to a halt and stays there, keeping its path.
#include <limits>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/nav/NavPath.h"

namespace nav {

class NavMesh;
class NavMeshSystem;

class NavAgent : public core::Behaviour {
public:
    static constexpr float kNoDistance = std::numeric_limits<float>::infinity();
    // Arrival with a zero stopping distance: closer than this to the end counts as there.
    static constexpr float kArrivalTolerance = 0.05f;

    float speed = 3.5f;          // metres per second at full walk
    float angularSpeed = 120.f;  // degrees per second of turning toward the motion
    float acceleration = 8.f;    // metres per second squared, speeding up and braking
    float stoppingDistance = 0.f;
    float radius = 0.4f;  // for keeping apart from other agents; the mesh keeps its own bake radius off walls
    float height = 1.8f;
    bool updateRotation = true;  // turn the object toward its motion

    ~NavAgent() override;

    bool setDestination(const core::Vec3& target);
    core::Vec3 destination() const { return destination_; }
    // Drops the path and the destination; the agent brakes where it is.
    void resetPath();
    // Teleports onto the mesh at `position` (nearest mesh point) and drops the path. False when
    // no mesh is near; the object is moved there all the same.
    bool warp(const core::Vec3& position);

    bool isStopped() const { return stopped_; }
    void setStopped(bool stopped);

    float remainingDistance() const { return remaining_; }
    bool hasPath() const { return hasPath_; }
    bool pathPending() const { return pending_; }
    PathStatus pathStatus() const { return status_; }
    // The end of the current path: the destination, or the nearest reachable point to it.
    core::Vec3 pathEnd() const { return pathEnd_; }
    core::Vec3 velocity() const { return velocity_; }
    // On a baked mesh and moved by its crowd.
    bool isOnNavMesh() const { return crowdIndex_ >= 0; }

    bool usesFrameCallbacks() const override { return false; }
    void onEnable() override;
    void onDisable() override;

private:
    friend class NavMeshSystem;

    enum class Drive { Idle, Follow, Halt };

    // NavMeshSystem plumbing.
    bool join(NavMesh& mesh, const core::Vec3& at);
    void detached();
    void beforeCrowdUpdate(float dt);
    void afterCrowdUpdate(float dt);
    bool wantsJoinAttempt(unsigned meshGeneration) const;

    // Plans from where the agent stands to destination_ and hands the path to the crowd.
    void plan();
    void follow(const unsigned int* path, int count, const core::Vec3& end);
    // Steers to a standstill; `now` also drops the current speed at once.
    void halt(bool now);
    void pushParameters(float maxSpeed);
    bool rejoinAt(const core::Vec3& position);
    void writeTransform(const core::Vec3& position);
    void clearPath();

    NavMeshSystem* system_ = nullptr;
    std::size_t listIndex_ = 0;  // place in the system's agent list
    NavMesh* mesh_ = nullptr;
    int crowdIndex_ = -1;
    unsigned triedGeneration_ = 0;
    core::Vec3 triedAt_{std::numeric_limits<float>::quiet_NaN()};

    core::Vec3 destination_{0.f};
    bool hasDestination_ = false;
    bool pending_ = false;
    bool hasPath_ = false;
    bool stopped_ = false;
    bool arrived_ = false;
    PathStatus status_ = PathStatus::Invalid;
    core::Vec3 pathEnd_{0.f};
    float remaining_ = kNoDistance;
    core::Vec3 velocity_{0.f};
    Drive drive_ = Drive::Idle;

    core::Vec3 written_{0.f};  // the position last written to the transform
    float pushedSpeed_ = -1.f, pushedRadius_ = -1.f, pushedHeight_ = -1.f, pushedAcceleration_ = -1.f;
    bool pushedAvoid_ = false;
};

}  // namespace nav
