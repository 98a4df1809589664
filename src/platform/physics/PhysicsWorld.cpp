/*
 * Steps a Bullet world, turns its contacts into enter and exit call-backs, and answers ray and
 * sphere queries on the same bodies. A fixed step takes over moved transforms, simulates once,
 * writes poses back, gathers this step's pairs in found_ and merges them with last step's lists to
 * queue events. Call-backs go out last, when the lists are settled. The merges and searches rely
 * on pairs being ordered by serial, smaller serial first. Call-backs may remove colliders, so
 * unlist purges a leaving one from the pair lists, while queued events hold Refs that are checked
 * on delivery.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/ShapeDistance.h"

namespace physics {

namespace {

// Far beyond any sniper range; keeps Bullet's ray arithmetic finite for "unlimited" rays.
constexpr float kMaxRayDistance = 1e5f;
// Pairs the per-step lists have room for from the start: a level with a hundred characters.
constexpr std::size_t kPairsAhead = 512;

// The pointer is the one Collider::rebuild stores in its body. An object without it, such as the
// probe of overlapSphere, gives null, which callers treat as no match.
Collider* colliderOf(const btCollisionObject* object) {
    return object ? static_cast<Collider*>(object->getUserPointer()) : nullptr;
}

// Layer and trigger state are read from the collider at query time, so a changed layer counts at
// once without a rebuild.
bool passes(const Collider* collider, LayerMask mask, QueryTriggers triggers) {
    return collider && (layerBit(collider->layer()) & mask) != 0 &&
           (triggers == QueryTriggers::Collide || !collider->isTrigger());
}

// Keeps the nearest hit. Bullet asks needsCollision before testing a shape, so filtered colliders
// neither stop the ray nor shorten it.
struct ClosestRay : btCollisionWorld::RayResultCallback {
    ClosestRay(LayerMask mask, QueryTriggers triggers, const core::Transform* past = nullptr)
        : mask(mask), triggers(triggers), past(past) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const Collider* collider = colliderOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return passes(collider, mask, triggers) && !(past && collider->transform().isChildOf(*past));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        // The base class judges hasHit by m_collisionObject, and the lowered fraction makes Bullet
        // drop anything farther away.
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        // Shapes may report the normal in their own space; turning it by the body's rotation
        // brings it into the world.
        normal = normalInWorldSpace ? result.m_hitNormalLocal
                                    : m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        return result.m_hitFraction;
    }

    LayerMask mask;
    QueryTriggers triggers;
    const core::Transform* past;
    btVector3 normal{0.f, 0.f, 0.f};
};

// Collects hits along the full ray. length has to be set before the ray test, since distances are
// computed from it.
struct AllRays : btCollisionWorld::RayResultCallback {
    AllRays(LayerMask mask, QueryTriggers triggers, std::vector<RaycastHit>& out, const core::Vec3& origin,
            const core::Vec3& direction)
        : mask(mask), triggers(triggers), out(out), origin(origin), direction(direction) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return passes(colliderOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)), mask, triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        m_collisionObject = result.m_collisionObject;
        const btVector3 n = normalInWorldSpace
                                ? result.m_hitNormalLocal
                                : m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // The fraction runs from 0 at the origin to 1 at the ray's end: 0.25 on a ray of length 40
        // is a distance of 10.
        const float distance = result.m_hitFraction * length;
        out.push_back({colliderOf(result.m_collisionObject), origin + direction * distance, toVec3(n), distance});
        return m_closestHitFraction;  // keep going: every hit counts
    }

    LayerMask mask;
    QueryTriggers triggers;
    std::vector<RaycastHit>& out;
    core::Vec3 origin, direction;
    float length = 0.f;
};

// Gathers the colliders that touch a probe sphere. needsCollision replaces the base test, so the
// engine's layers decide and not Bullet's groups.
struct SphereOverlaps : btCollisionWorld::ContactResultCallback {
    SphereOverlaps(LayerMask mask, QueryTriggers triggers, std::vector<Collider*>& out, const btCollisionObject& probe)
        : mask(mask), triggers(triggers), out(out), probe(probe) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return passes(colliderOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)), mask, triggers);
    }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        if (point.getDistance() > 0.f) return 0.f;  // near, not touching
        // Bullet may hand over the probe as either side of the contact, so the other side is
        // picked by address.
        const btCollisionObject* other =
            a->getCollisionObject() == &probe ? b->getCollisionObject() : a->getCollisionObject();
        Collider* collider = colliderOf(other);
        // One collider can yield several contact points, and it is listed once.
        if (collider && std::find(out.begin(), out.end(), collider) == out.end()) out.push_back(collider);
        return 0.f;
    }

    LayerMask mask;
    QueryTriggers triggers;
    std::vector<Collider*>& out;
    const btCollisionObject& probe;
};

// Wakes simulated bodies whose bounds meet a box; returning true keeps the search going past the
// first.
struct WakeInBox : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!object->isStaticOrKinematicObject()) object->activate(true);
        return true;
    }
};

// Direction and length of a query ray, or nothing for a ray that cannot hit.
bool rayOf(const core::Vec3& direction, float maxDistance, core::Vec3& unit, float& length) {
    const float d = glm::length(direction);
    // Written as negated comparisons so that NaN is refused along with zero and negative values.
    // An overflowing length fails the finite test.
    if (!(d > 0.f) || !std::isfinite(d) || !(maxDistance > 0.f)) return false;
    unit = direction / d;
    // The unlimited default becomes 100000 here, so the end point origin + unit * length stays
    // finite.
    length = std::min(maxDistance, kMaxRayDistance);
    return true;
}

}  // namespace

// Bullet asks this when two bounds begin to overlap and then keeps the pair. A change of mode,
// trigger state or attachment therefore has to take the body out and add it again, as rebuild
// does.
struct PhysicsWorld::PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const Collider* a = colliderOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const Collider* b = colliderOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
        if (!a || !b) return false;
        return canPair(*a, *b);
    }
};

// Trigger pairs only need to know whether they overlap: Bullet's contact generation would run a
// penetration-depth search for every trigger sunk into the ground (a detector sphere metres wide
// costs more than all the characters' logic), so they get one distance instead.
struct PhysicsWorld::Dispatcher : btCollisionDispatcher {
    explicit Dispatcher(btCollisionConfiguration* config) : btCollisionDispatcher(config) {
        setNearCallback(&Dispatcher::nearCallback);
    }

    static void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
        auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        Collider* ca = colliderOf(a);
        Collider* cb = colliderOf(b);
        // Pairs of two solid colliders keep Bullet's normal contact generation, which the solver
        // needs to push them apart.
        if (!ca || !cb || !(ca->trigger_ || cb->trigger_)) {
            defaultNearCallback(pair, dispatcher, info);
            return;
        }
        // The cast holds because this callback is installed by Dispatcher's own constructor, on
        // itself.
        auto& self = static_cast<Dispatcher&>(dispatcher);
        // Asleep on both sides: Bullet would leave the pair's contacts as they were.
        if (!dispatcher.needsCollision(a, b)) {
            // No distance is measured; the asleep mark tells collectContacts to carry on an
            // overlap it already knows and not to start one.
            self.triggerPairs.push_back({ca, cb, 0.f, 0.f, true});
            return;
        }
        const float distance = ShapeDistance::between(*a, *b);
        float keep = 0.f;
        if (distance > 0.f) {
            // As far as Bullet keeps a contact once made.
            keep = std::min(a->getCollisionShape()->getContactBreakingThreshold(gContactBreakingThreshold),
                            b->getCollisionShape()->getContactBreakingThreshold(gContactBreakingThreshold));
            // A gap within keep is still recorded, because only collectContacts knows whether the
            // pair overlapped before and may stay.
            if (distance > keep) return;
        }
        // Pairs that really overlap have a distance of zero or less and leave keep at 0, as they
        // need no tolerance.
        self.triggerPairs.push_back({ca, cb, distance, keep, false});
    }

    struct TriggerPair {
        Collider* a;
        Collider* b;
        float distance, keep;
        bool asleep;
    };
    // Filled during a step and read right after it; fixedStep empties it first, or pairs of the
    // last step would count again.
    std::vector<TriggerPair> triggerPairs;
};

// Member order matters: world holds pointers to config, dispatcher, broadphase and solver, so they
// are built before it and destroyed after it.
struct PhysicsWorld::Bullet {
    btDefaultCollisionConfiguration config;
    Dispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;
};

PhysicsWorld::PhysicsWorld(core::Engine& /*engine*/) : bullet_(std::make_unique<Bullet>()) {
    bullet_->world.setGravity(toBt(gravity_));
    // Static colliders never move unless synced, and syncing updates their bounds itself.
    bullet_->world.setForceUpdateAllAabbs(false);
    // Set before any collider can join, so that every pair passes through the filter.
    bullet_->world.getPairCache()->setOverlapFilterCallback(&bullet_->filter);
}

// Each leaveWorld takes its collider off the list through unlist, which ends the loop. It runs in
// the destructor's body because leaving still needs the Bullet world, and sends no call-backs.
PhysicsWorld::~PhysicsWorld() {
    while (!colliders_.empty()) colliders_.back()->leaveWorld(false);
}

PhysicsWorld& PhysicsWorld::instance() {
    return core::Engine::current().system<PhysicsWorld>();
}

btDiscreteDynamicsWorld& PhysicsWorld::dynamicsWorld() {
    return bullet_->world;
}

// applyDynamics also activates the body, so one resting under the old gravity starts to react, and
// it keeps zero gravity for bodies that do not use it.
void PhysicsWorld::setGravity(const core::Vec3& gravity) {
    gravity_ = gravity;
    bullet_->world.setGravity(toBt(gravity));
    // Bullet only updates awake bodies; sleeping ones would keep the old pull.
    for (Collider* c : colliders_)
        if (c->mode_ == Collider::Mode::Dynamic) c->applyDynamics();
}

// Two static colliders never pair, nor do two solid kinematic ones. A kinematic soldier and a
// static trigger do, and a simulated body pairs with anything outside its own object and its own
// RigidBody.
bool PhysicsWorld::canPair(const Collider& a, const Collider& b) {
    if (&a.gameObject() == &b.gameObject()) return false;
    // The null test keeps two unattached colliders from counting as parts of the same body.
    if (const RigidBody* body = a.attached_.get(); body && body == b.attached_.get()) return false;
    using Mode = Collider::Mode;
    if (a.mode_ == Mode::Dynamic || b.mode_ == Mode::Dynamic) return true;
    return (a.trigger_ || b.trigger_) && (a.mode_ == Mode::Kinematic || b.mode_ == Mode::Kinematic);
}

// Orders by the first serial and then the second: (2, 7) comes before (2, 9), and that before (3,
// 4). Serials follow creation, so call-back order does not depend on addresses.
bool PhysicsWorld::pairLess(const Collider* a0, const Collider* b0, const Collider* a1, const Collider* b1) {
    if (a0->serial_ != a1->serial_) return a0->serial_ < a1->serial_;
    return b0->serial_ < b1->serial_;
}

// ---- membership ----

void PhysicsWorld::add(Collider& collider) {
    // Objects in the scene named by unloading_ get no call-backs; a collider joining ends that
    // state, and so does the next step.
    unloading_ = nullptr;
    // The stored place lets unlist remove the collider without searching the list.
    collider.index_ = colliders_.size();
    colliders_.push_back(&collider);
}

// Takes the collider out of the lists that refer to it by plain pointer and returns the exits it
// owes. Sending them is left to the caller, once the collider has fully left.
std::vector<PhysicsWorld::PairRefs> PhysicsWorld::unlist(Collider& collider) {
    if (collider.queuedMove_) {
        std::erase(moved_, &collider);
        collider.queuedMove_ = false;
    }
    // Replaced by null and not erased, because syncMoved may be looping over this list right now.
    std::replace(syncing_.begin(), syncing_.end(), &collider, static_cast<Collider*>(nullptr));
    Collider* last = colliders_.back();
    // The last collider fills the gap: removing A from A, B, C leaves C, B with C's index now 0.
    // If the collider is itself the last, it is assigned to itself and then popped.
    colliders_[collider.index_] = last;
    last->index_ = collider.index_;
    colliders_.pop_back();

    std::vector<PairRefs> exits;
    auto involves = [&](const auto& pair) { return pair.a == &collider || pair.b == &collider; };
    // A pair whose enter was not delivered yet owes no exit. These are collected before the pairs
    // are erased below.
    for (const Overlap& o : overlaps_)
        if (o.entered && involves(o)) exits.push_back({o.a, o.b});
    std::erase_if(overlaps_, involves);
    std::erase_if(touches_, involves);
    return exits;
}

// Both sides are told, each with the other as argument. Refs are needed because the first
// call-back may destroy either collider.
void PhysicsWorld::sendExits(const std::vector<PairRefs>& exits) {
    for (const PairRefs& pair : exits) {
        sendTrigger(EventKind::TriggerExit, pair.a, pair.b);
        sendTrigger(EventKind::TriggerExit, pair.b, pair.a);
    }
}

// Tests bounds and not shapes, so a body that is merely near may be woken too.
void PhysicsWorld::wakeBodiesIn(const btVector3& aabbMin, const btVector3& aabbMax) {
    WakeInBox wake;
    bullet_->broadphase.aabbTest(aabbMin, aabbMax, wake);
}

// ---- stepping ----

void PhysicsWorld::syncMoved() {
    // Swapped out first: a sync that rebuilds a body may queue colliders again.
    while (!moved_.empty()) {
        syncing_.swap(moved_);
        // All flags are cleared before the first sync. A transform changed during the loop can
        // then queue itself in moved_ again, and the outer loop picks it up.
        for (Collider* c : syncing_) c->queuedMove_ = false;
        for (Collider* c : syncing_)
            if (c && c->world_ == this) c->syncFromTransform();
        syncing_.clear();
    }
}

// The order is fixed: game code's moves go in first, velocities are recorded before the solver
// alters them, and poses are written back before events, so call-backs see the objects where the
// step left them.
void PhysicsWorld::fixedStep(float dt) {
    unloading_ = nullptr;
    syncMoved();
    for (Collider* c : colliders_) c->recordBeforeStep();
    reserveForPairs();
    bullet_->dispatcher.triggerPairs.clear();
    // With zero substeps Bullet takes exactly one step of dt and keeps no remainder; the engine's
    // own fixed step does the pacing.
    bullet_->world.stepSimulation(dt, 0, dt);
    for (Collider* c : colliders_) c->writeBack();
    collectContacts();
    mergeOverlaps();
    mergeTouches();
    deliverEvents();
}

namespace {

// Grows ahead of need, with room to spare, so the lists a step fills settle at their size and the
// steady frame allocates nothing.
template <class T>
void makeRoom(std::vector<T>& list, std::size_t needed) {
    // For 512 needed, a capacity below 784 is raised to 1088, which then suffices until more than
    // 715 are needed.
    if (list.capacity() < needed + needed / 2 + 16) list.reserve(2 * needed + 64);
}

}  // namespace

void PhysicsWorld::reserveForPairs() {
    // No list a step fills holds more than the pairs Bullet has plus the overlaps that end. A crowd
    // gathering for minutes keeps adding pairs: a floor spares the early frames growing.
    const std::size_t pairs =
        static_cast<std::size_t>(bullet_->world.getPairCache()->getNumOverlappingPairs()) + overlaps_.size();
    // The floor applies to small scenes as well: with 40 pairs the lists are still sized for 512.
    const std::size_t n = std::max(kPairsAhead, pairs);
    makeRoom(bullet_->dispatcher.triggerPairs, n);
    makeRoom(found_, n);
    makeRoom(overlaps_, n);
    makeRoom(overlapsNext_, n);
    makeRoom(touches_, n);
    makeRoom(touchesNext_, n);
    // In one step an old overlap can queue an exit while a found pair queues an enter, hence room
    // for both.
    makeRoom(events_, 2 * n);
}

// Merges two sources into found_: the distances the dispatcher took for trigger pairs and Bullet's
// contact manifolds for the rest. The result is sorted and holds each pair once, which both merges
// depend on.
void PhysicsWorld::collectContacts() {
    found_.clear();
    for (const Dispatcher::TriggerPair& pair : bullet_->dispatcher.triggerPairs) {
        Collider* a = pair.a;
        Collider* b = pair.b;
        // With keep 0.02, a gap of 0.01 continues a known overlap but does not start a new one. A
        // sleeping pair goes on if known and is ignored otherwise.
        const bool known = hasOverlap(a, b);
        // Start on real overlap, stay while near enough: no flicker at rest.
        if (pair.asleep ? !known : pair.distance > (known ? pair.keep : 0.f)) continue;
        // Swapped before the velocities are subtracted, so the relative velocity is that of the
        // collider with the smaller serial.
        if (b->serial_ < a->serial_) std::swap(a, b);
        found_.push_back({a, b, true, {}, {}, a->velocityBefore_ - b->velocityBefore_});
    }
    btCollisionDispatcher& dispatcher = bullet_->dispatcher;
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        // Bullet keeps a manifold while the bounds overlap, even if the shapes do not touch.
        if (points == 0) continue;
        Collider* a = colliderOf(m->getBody0());
        Collider* b = colliderOf(m->getBody1());
        if (!a || !b) continue;
        // Distances are negative inside: of -0.03 and 0.01 the first is deeper, and its point and
        // normal describe the whole contact.
        int deepest = 0;
        for (int k = 1; k < points; ++k)
            if (m->getContactPoint(k).getDistance() < m->getContactPoint(deepest).getDistance()) deepest = k;
        const btManifoldPoint& p = m->getContactPoint(deepest);
        const bool trigger = a->trigger_ || b->trigger_;
        // Start on real overlap, stay while Bullet keeps the contact: no flicker at rest.
        const bool known = trigger ? hasOverlap(a, b) : hasTouch(a, b);
        if (!known && p.getDistance() > 0.f) continue;
        // Bullet's normal points from body1 towards body0.
        core::Vec3 normal = toVec3(p.m_normalWorldOnB);
        // Exchanging the sides flips the normal too, so it keeps pointing towards a, which
        // deliverEvents takes for granted.
        if (b->serial_ < a->serial_) {
            std::swap(a, b);
            normal = -normal;
        }
        // The surfaces may overlap or leave a small gap, so the point halfway between them is
        // reported.
        const core::Vec3 point = toVec3((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
        found_.push_back({a, b, trigger, point, normal, a->velocityBefore_ - b->velocityBefore_});
    }
    std::sort(found_.begin(), found_.end(),
              [](const Contact& x, const Contact& y) { return pairLess(x.a, x.b, y.a, y.b); });
    // A pair with several manifolds would otherwise send its enter more than once. Unique compares
    // neighbours, so it has to follow the sort.
    found_.erase(std::unique(found_.begin(), found_.end(),
                             [](const Contact& x, const Contact& y) { return x.a == y.a && x.b == y.b; }),
                 found_.end());
}

// Walks last step's overlaps and this step's trigger contacts side by side. From old (1,2), (1,4)
// and found (1,4), (2,3) it queues an exit for (1,2), carries (1,4) over silently and queues an
// enter for (2,3).
void PhysicsWorld::mergeOverlaps() {
    overlapsNext_.clear();
    std::size_t i = 0;
    auto nextFound = [&](std::size_t from) {
        while (from < found_.size() && !found_[from].trigger) ++from;
        return from;
    };
    // found_ mixes solid and trigger contacts; solid ones are skipped here and handled by
    // mergeTouches.
    std::size_t j = nextFound(0);
    while (i < overlaps_.size() || j < found_.size()) {
        const bool takeOld = j == found_.size() || (i < overlaps_.size() &&
                                                    pairLess(overlaps_[i].a, overlaps_[i].b, found_[j].a, found_[j].b));
        const bool takeNew = i == overlaps_.size() ||
                             (j < found_.size() && pairLess(found_[j].a, found_[j].b, overlaps_[i].a, overlaps_[i].b));
        if (takeOld) {
            const Overlap& gone = overlaps_[i++];
            // No exit is sent for an overlap whose enter never went out, so call-backs stay
            // paired.
            if (gone.entered) events_.push_back({EventKind::TriggerExit, gone.a, gone.b, {}, {}, {}});
        } else if (takeNew) {
            const Contact& c = found_[j];
            // entered stays false until deliverEvents sends the enter, which marks the pair as not
            // yet announced.
            overlapsNext_.push_back({c.a, c.b, false});
            events_.push_back({EventKind::TriggerEnter, c.a, c.b, {}, {}, {}});
            j = nextFound(j + 1);
        } else {
            // The old entry is copied and not made anew, because its entered flag must survive.
            overlapsNext_.push_back(overlaps_[i++]);
            j = nextFound(j + 1);
        }
    }
    // Swapping keeps the storage of both lists for the next step.
    std::swap(overlaps_, overlapsNext_);
}

// Queues an event for solid pairs that were not touching last step. With old (1,2), (3,4) and
// found (3,4), (3,5), only (3,5) is reported; (1,2) drops out silently, as there is no event for
// parting.
void PhysicsWorld::mergeTouches() {
    touchesNext_.clear();
    std::size_t i = 0;
    for (const Contact& c : found_) {
        if (c.trigger) continue;
        while (i < touches_.size() && pairLess(touches_[i].a, touches_[i].b, c.a, c.b)) ++i;
        // Touches smaller than the contact have been skipped, so the pair is either exactly at i
        // or new.
        const bool known = i < touches_.size() && touches_[i].a == c.a && touches_[i].b == c.b;
        if (!known) events_.push_back({EventKind::CollisionEnter, c.a, c.b, c.point, c.normal, c.relativeVelocity});
        touchesNext_.push_back({c.a, c.b});
    }
    std::swap(touches_, touchesNext_);
}

// A binary search, valid while overlaps_ is sorted by pairLess. The sides may be given in either
// order.
bool PhysicsWorld::hasOverlap(const Collider* a, const Collider* b) const {
    if (b->serial_ < a->serial_) std::swap(a, b);
    // The comparison uses the captured a and b; the value passed to lower_bound merely fills its
    // parameter.
    auto it = std::lower_bound(overlaps_.begin(), overlaps_.end(), a,
                               [&](const Overlap& o, const Collider*) { return pairLess(o.a, o.b, a, b); });
    return it != overlaps_.end() && it->a == a && it->b == b;
}

// The pointer leads into overlaps_ and is good until that list changes, so it must not be kept
// across a call-back.
PhysicsWorld::Overlap* PhysicsWorld::findOverlap(const Collider* a, const Collider* b) {
    if (b->serial_ < a->serial_) std::swap(a, b);
    auto it = std::lower_bound(overlaps_.begin(), overlaps_.end(), a,
                               [&](const Overlap& o, const Collider*) { return pairLess(o.a, o.b, a, b); });
    return it != overlaps_.end() && it->a == a && it->b == b ? &*it : nullptr;
}

// The list still holds last step's touches while contacts are being collected, which is what lets
// a resting contact stay known.
bool PhysicsWorld::hasTouch(const Collider* a, const Collider* b) const {
    if (b->serial_ < a->serial_) std::swap(a, b);
    auto it = std::lower_bound(touches_.begin(), touches_.end(), a,
                               [&](const Touch& t, const Collider*) { return pairLess(t.a, t.b, a, b); });
    return it != touches_.end() && it->a == a && it->b == b;
}

// ---- call-backs ----

void PhysicsWorld::deliverEvents() {
    // Call-backs may deactivate or destroy colliders: events hold Refs, and a trigger enter is only
    // sent while its pair is still listed (leaving the world drops the pair, sending any exit owed).
    for (std::size_t k = 0; k < events_.size(); ++k) {
        const Event& e = events_[k];
        switch (e.kind) {
            case EventKind::TriggerEnter: {
                Collider* a = e.a.get();
                Collider* b = e.b.get();
                // Looked up now and not when the event was queued, since an earlier call-back may
                // have removed the pair.
                Overlap* overlap = a && b ? findOverlap(a, b) : nullptr;
                if (!overlap || overlap->entered) break;
                // Set before sending: if the first call-back disables one of the colliders, unlist
                // finds the pair entered and sends the matching exit. The pointer is not used
                // after this line.
                overlap->entered = true;
                sendTrigger(EventKind::TriggerEnter, e.a, e.b);
                sendTrigger(EventKind::TriggerEnter, e.b, e.a);
                break;
            }
            case EventKind::TriggerExit:
                // The merge has already dropped this pair, so unlike an enter it cannot be checked
                // against overlaps_.
                sendTrigger(EventKind::TriggerExit, e.a, e.b);
                sendTrigger(EventKind::TriggerExit, e.b, e.a);
                break;
            case EventKind::CollisionEnter:
                sendCollision(e.a, e.b, e.point, e.normal, e.relativeVelocity);
                // The second receiver sees the contact from its own side, so normal and relative
                // velocity change sign while the point stays.
                sendCollision(e.b, e.a, e.point, -e.normal, -e.relativeVelocity);
                break;
        }
    }
    events_.clear();
}

namespace {

// Calls fn(behaviour, other) for every Behaviour of self's object, re-checking before each call that
// both colliders live, the object still takes call-backs (active, staying) and stillDue() holds.
template <class Due, class Fn>
void forEachReceiver(const core::Ref<Collider>& self, const core::Ref<Collider>& other, const core::Scene* unloading,
                     Due&& stillDue, Fn&& fn) {
    // Uses an index and fetches the component list anew each round, because a call-back may add or
    // remove components and invalidate an iterator.
    for (std::size_t i = 0;; ++i) {
        Collider* s = self.get();
        Collider* o = other.get();
        if (!s || !o || !stillDue()) return;
        const core::GameObject& object = s->gameObject();
        // Checked before each call, so when one Behaviour deactivates the object, those after it
        // are no longer called.
        if (!object.activeInHierarchy() || object.isDestroyRequested() || &object.scene() == unloading) return;
        const auto& components = object.components();
        if (i >= components.size()) return;
        if (auto* behaviour = dynamic_cast<core::Behaviour*>(components[i].get())) fn(*behaviour, *o);
    }
}

// For events that stay due whatever earlier call-backs did, such as exits and collisions.
constexpr auto always = [] { return true; };

}  // namespace

// self is the object being told and other what it met; callers invoke this twice with the roles
// exchanged.
void PhysicsWorld::sendTrigger(EventKind kind, const core::Ref<Collider>& self, const core::Ref<Collider>& other) {
    if (kind == EventKind::TriggerEnter) {
        // Once a call-back ends the overlap (and so sent the exit), the remaining enters are void.
        auto listed = [&] {
            const Collider* s = self.get();
            const Collider* o = other.get();
            return s && o && findOverlap(s, o);
        };
        forEachReceiver(self, other, unloading_, listed, [](core::Behaviour& b, Collider& o) { b.onTriggerEnter(o); });
    } else {
        // An exit goes to the remaining receivers as well, since its pair has left overlaps_ and
        // there is nothing to look up.
        forEachReceiver(self, other, unloading_, always, [](core::Behaviour& b, Collider& o) { b.onTriggerExit(o); });
    }
}

void PhysicsWorld::sendCollision(const core::Ref<Collider>& self, const core::Ref<Collider>& other,
                                 const core::Vec3& point, const core::Vec3& normal,
                                 const core::Vec3& relativeVelocity) {
    forEachReceiver(self, other, unloading_, always, [&](core::Behaviour& behaviour, Collider& o) {
        // Each Behaviour gets its own Collision, with values measured in the step, even if an
        // earlier call-back moved the objects.
        behaviour.onCollisionEnter(Collision{&o, point, normal, relativeVelocity});
    });
}

// ---- queries ----

std::optional<RaycastHit> PhysicsWorld::raycast(const core::Vec3& origin, const core::Vec3& direction,
                                                float maxDistance, LayerMask layerMask, QueryTriggers triggers) {
    return closestHit(nullptr, origin, direction, maxDistance, layerMask, triggers);
}

std::optional<RaycastHit> PhysicsWorld::raycastPast(const core::Transform& shooter, const core::Vec3& origin,
                                                    const core::Vec3& direction, float maxDistance, LayerMask layerMask,
                                                    QueryTriggers triggers) {
    return closestHit(&shooter, origin, direction, maxDistance, layerMask, triggers);
}

// Shared by both single-hit queries; a null past means that no object is excluded.
std::optional<RaycastHit> PhysicsWorld::closestHit(const core::Transform* past, const core::Vec3& origin,
                                                   const core::Vec3& direction, float maxDistance, LayerMask layerMask,
                                                   QueryTriggers triggers) {
    core::Vec3 unit;
    float length;
    if (!rayOf(direction, maxDistance, unit, length)) return std::nullopt;
    // Brings in transforms changed since the last sync, so a ray fired right after a move meets
    // the new pose. Invalid rays have already returned and skip this work.
    syncMoved();
    ClosestRay ray(layerMask, triggers, past);
    bullet_->world.rayTest(toBt(origin), toBt(origin + unit * length), ray);
    if (!ray.hasHit()) return std::nullopt;
    // The fraction belongs to the clamped length and not to maxDistance, so the distance must be
    // computed from length.
    const float distance = ray.m_closestHitFraction * length;
    return RaycastHit{colliderOf(ray.m_collisionObject), origin + unit * distance, toVec3(ray.normal), distance};
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(const core::Vec3& origin, const core::Vec3& direction,
                                                 float maxDistance, LayerMask layerMask, QueryTriggers triggers) {
    // Allocates a list per call; the overload that fills a caller's list avoids that for frequent
    // queries.
    std::vector<RaycastHit> hits;
    raycastAll(origin, direction, maxDistance, hits, layerMask, triggers);
    return hits;
}

std::size_t PhysicsWorld::raycastAll(const core::Vec3& origin, const core::Vec3& direction, float maxDistance,
                                     std::vector<RaycastHit>& out, LayerMask layerMask, QueryTriggers triggers) {
    // Cleared before the ray is checked, so an invalid ray does not leave old hits behind.
    out.clear();
    core::Vec3 unit;
    float length;
    if (!rayOf(direction, maxDistance, unit, length)) return 0;
    syncMoved();
    AllRays ray(layerMask, triggers, out, origin, unit);
    ray.length = length;
    bullet_->world.rayTest(toBt(origin), toBt(origin + unit * length), ray);
    // Bullet reports hits in the order its tree is searched, not by distance.
    std::sort(out.begin(), out.end(), [](const RaycastHit& x, const RaycastHit& y) { return x.distance < y.distance; });
    return out.size();
}

std::vector<Collider*> PhysicsWorld::overlapSphere(const core::Vec3& center, float radius, LayerMask layerMask,
                                                   QueryTriggers triggers) {
    std::vector<Collider*> found;
    overlapSphere(center, radius, found, layerMask, triggers);
    return found;
}

std::size_t PhysicsWorld::overlapSphere(const core::Vec3& center, float radius, std::vector<Collider*>& out,
                                        LayerMask layerMask, QueryTriggers triggers) {
    out.clear();
    // Refuses NaN as well as zero and negative radii.
    if (!(radius > 0.f)) return 0;
    syncMoved();
    btSphereShape sphere(radius);
    // The probe lives on the stack and is never added to the world, so it wakes nothing and causes
    // no call-backs.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
    SphereOverlaps overlaps(layerMask, triggers, out, probe);
    // The results are written straight into out through the reference held by the callback.
    bullet_->world.contactTest(&probe, overlaps);
    return out.size();
}

}  // namespace physics
