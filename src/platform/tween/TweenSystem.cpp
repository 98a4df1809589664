/*
 * Advances pooled tweens once a frame and writes their values to transforms or setter functions.
 * The public creators take a record through make(), which puts its id at the end of active_;
 * frameBegin() walks that list and step() moves each record from delay to start value, to values
 * in between, to the end. An id joins a slot with a generation, so a leftover id in active_ or in
 * game code stops matching once its record is released. While the walk runs, kill() only marks
 * records dead, and their slots return to free_ afterwards.
 */
#include "platform/tween/TweenSystem.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace tween {

namespace {

// Frame times add up in float steps; without some slack a 0.5 s tween at 60 frames per second
// could land one frame late.
constexpr double kEndSlack = 1e-6;

std::uint32_t slotOf(TweenId id) {
    return static_cast<std::uint32_t>(id & 0xffffffffu);
}
std::uint32_t generationOf(TweenId id) {
    return static_cast<std::uint32_t>(id >> 32);
}
// Generation in the high half, slot in the low half: slot 3 with generation 2 gives 0x200000003.
TweenId makeId(std::uint32_t slot, std::uint32_t generation) {
    return (static_cast<TweenId>(generation) << 32) | slot;
}

// NaN, infinite and negative durations become 0, which makes step() go straight to the end value
// on the first step after the delay.
float sanitizeDuration(float duration) {
    if (std::isfinite(duration) && duration >= 0.f) return duration;
    spdlog::warn("tween: bad duration {}, ending at once", duration);
    return 0.f;
}

core::Vec3 lerp(const core::Vec3& a, const core::Vec3& b, float k) {
    return a + (b - a) * k;
}

}  // namespace

TweenSystem::TweenSystem(core::Engine& /*engine*/) {}

TweenSystem::~TweenSystem() = default;

std::pair<TweenId, TweenSystem::Record*> TweenSystem::make(Kind kind, float duration) {
    std::uint32_t slot;
    // The slot freed last is used first, so the pool grows only when no free record is left.
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back(std::make_unique<Record>());
        // Room to release every record in one frame without growing inside the frame loop.
        if (free_.capacity() < slots_.size()) {
            free_.reserve(slots_.size() * 2);
            pendingRelease_.reserve(slots_.size() * 2);
        }
    }
    Record& r = *slots_[slot];
    const std::uint32_t generation = r.generation;
    // A reused record still holds the settings of its last tween, so everything is reset except
    // the generation, which must survive for old ids to stay invalid.
    r = Record{};
    r.generation = generation;
    r.live = true;
    r.kind = kind;
    r.duration = sanitizeDuration(duration);
    const TweenId id = makeId(slot, generation);
    active_.push_back(id);
    ++liveCount_;
    return {id, &r};
}

// The start value is not read here but in begin(), once the delay is over, so a tween starts from
// wherever the object is by then.
TweenId TweenSystem::bind(Kind kind, core::GameObject& object, const core::Vec3& to, float duration) {
    auto [id, r] = make(kind, duration);
    r->bound = true;
    r->target = &object;
    r->to = to;
    return id;
}

TweenId TweenSystem::moveLocal(core::GameObject& object, const core::Vec3& to, float duration) {
    return bind(Kind::MoveLocal, object, to, duration);
}

TweenId TweenSystem::scale(core::GameObject& object, const core::Vec3& to, float duration) {
    return bind(Kind::Scale, object, to, duration);
}

TweenId TweenSystem::rotateAround(core::GameObject& object, const core::Vec3& axis, float degrees, float duration) {
    const float length = glm::length(axis);
    // Written as !(length > 1e-6f) so that a NaN length is caught too. A bad axis or angle still
    // makes a tween that runs its full time and completes, only with a turn of 0 degrees.
    if (!std::isfinite(degrees) || !(length > 1e-6f) || !std::isfinite(length)) {
        spdlog::warn("tween: rotateAround on '{}' with a bad axis or angle, not turning", object.name);
        degrees = 0.f;
    }
    const TweenId id = bind(Kind::Rotate, object, core::Vec3{0.f}, duration);
    Record& r = *find(id);
    // A turn of 0 may come with an axis of length 0, and dividing by that would put NaN into the
    // rotation. Otherwise the axis is brought to length 1, as glm::angleAxis expects: (0, 0, 2)
    // becomes (0, 0, 1).
    r.axis = degrees == 0.f ? core::kForward : axis / length;
    r.degrees = degrees;
    return id;
}

TweenId TweenSystem::value(float from, float to, float duration, std::function<void(float)> setter) {
    auto [id, r] = make(Kind::Float, duration);
    // A float tween keeps its endpoints in the x components; applyAt() and applyEnd() read only
    // those.
    r->from = core::Vec3{from, 0.f, 0.f};
    r->to = core::Vec3{to, 0.f, 0.f};
    r->hasFrom = true;
    r->setFloat = std::move(setter);
    return id;
}

TweenId TweenSystem::value(const core::Vec3& from, const core::Vec3& to, float duration,
                           std::function<void(const core::Vec3&)> setter) {
    auto [id, r] = make(Kind::Vector, duration);
    r->from = from;
    r->to = to;
    r->hasFrom = true;
    r->setVector = std::move(setter);
    return id;
}

// Gives null for id 0, a slot beyond the pool, a dead record, or a slot that has since moved on to
// another generation. Callers can therefore pass ids of tweens that ended long ago.
TweenSystem::Record* TweenSystem::find(TweenId id) const {
    const std::uint32_t slot = slotOf(id);
    if (id == 0 || slot >= slots_.size()) return nullptr;
    Record* r = slots_[slot].get();
    return r->live && r->generation == generationOf(id) ? r : nullptr;
}

// Returns early on a dead record, so a slot enters pendingRelease_ or free_ once per tween,
// however often it is cancelled. The id stays in active_ until the next frameBegin() compacts the
// list.
void TweenSystem::kill(std::uint32_t slot) {
    Record& r = *slots_[slot];
    if (!r.live) return;
    r.live = false;
    --liveCount_;
    // While stepping, the record's own setter may be the caller: keep its callables alive until
    // the frame's walk is over.
    if (updating_) {
        pendingRelease_.push_back(slot);
    } else {
        release(slot);
    }
}

void TweenSystem::release(std::uint32_t slot) {
    Record& r = *slots_[slot];
    r.setFloat = nullptr;
    r.setVector = nullptr;
    r.onComplete = nullptr;
    r.target.reset();
    // From here on find() rejects the ids of the tween that just ended, even after make() hands
    // the slot out again.
    ++r.generation;
    if (r.generation == 0) r.generation = 1;  // id 0 stays "no tween"
    free_.push_back(slot);
}

void TweenSystem::cancel(TweenId id) {
    if (find(id)) kill(slotOf(id));
}

void TweenSystem::cancel(const core::GameObject& object) {
    // kill() leaves active_ unchanged, so the list can be walked while its tweens are cancelled.
    for (TweenId id : active_)
        if (Record* r = find(id); r && r->bound && r->target == &object) kill(slotOf(id));
}

void TweenSystem::cancelAll() {
    for (TweenId id : active_)
        if (find(id)) kill(slotOf(id));
}

bool TweenSystem::isActive(TweenId id) const {
    return find(id) != nullptr;
}

bool TweenSystem::isTweening(const core::GameObject& object) const {
    for (TweenId id : active_)
        if (Record* r = find(id); r && r->bound && r->target == &object) return true;
    return false;
}

void TweenSystem::frameBegin() {
    const double scaledDt = core::Time::deltaTime();
    const double realDt = core::Time::unscaledDeltaTime();
    updating_ = true;
    // Tweens made by call-backs during this walk are appended and wait for the next frame.
    const std::size_t count = active_.size();
    // Goes by index and copies the id, because a call-back that makes a tween appends to active_
    // and may move its storage. The record is looked up anew each time, since an earlier tween's
    // call-back may have cancelled this one.
    for (std::size_t i = 0; i < count; ++i) {
        const TweenId id = active_[i];
        Record* r = find(id);
        if (!r) continue;
        step(slotOf(id), r->unscaled ? realDt : scaledDt);
    }
    // Cleared before the releases: if destroying a callable cancels another tween, kill() then
    // releases that one directly instead of appending to the list being walked.
    updating_ = false;
    for (std::uint32_t slot : pendingRelease_) release(slot);
    pendingRelease_.clear();
    // Drops the tweens that ended in this walk and those cancelled since the last one, keeping
    // creation order.
    std::erase_if(active_, [this](TweenId id) { return find(id) == nullptr; });
}

// Moves one live record on by dt seconds. Call-backs run from here may cancel this very tween or
// make new ones; the record stays in place because frameBegin() releases slots only after its
// walk.
void TweenSystem::step(std::uint32_t slot, double dt) {
    Record& r = *slots_[slot];
    // The object was destroyed, so the tween ends without a last value or its on-complete.
    if (r.bound && !r.target) {
        kill(slot);
        return;
    }
    if (!r.started) {
        if (r.delay > dt) {
            r.delay -= dt;
            return;
        }
        // What the delay leaves of the frame goes into the tween: a delay of 0.01 s in a frame of
        // 0.016 s leaves 0.006 s.
        dt -= r.delay;
        r.delay = 0.0;
        begin(r);
    }
    r.elapsed += dt;
    const double duration = r.duration;
    if (duration > 0.0 && r.elapsed + kEndSlack < duration) {
        applyAt(r, static_cast<float>(r.elapsed / duration));
        return;
    }
    if (duration > 0.0) {
        // A long frame can finish several plays at once. With a duration of 0.5 s and 1.2 s
        // elapsed, two plays are done and 0.2 s is left, a progress of 0.4. A negative plays is
        // never the last; a duration of 0 skips this block and ends even an endless tween.
        const double finished = std::floor((r.elapsed + kEndSlack) / duration);
        const bool last = r.plays >= 0 && static_cast<double>(r.done) + finished >= static_cast<double>(r.plays);
        if (!last) {
            r.done += static_cast<std::uint64_t>(finished);
            // The slack can count a play as finished slightly early: 0.4999995 s of 0.5 s would
            // leave a negative rest, which becomes 0.
            r.elapsed = std::max(0.0, r.elapsed - finished * duration);
            applyAt(r, static_cast<float>(r.elapsed / duration));
            return;
        }
    }
    applyEnd(r);
    // The setter may have cancelled the tween or destroyed its object just now; in that case
    // on-complete must not run.
    if (!alive(r)) {
        kill(slot);
        return;
    }
    // Taken out and called after kill(), so inside the call-back this tween no longer counts as
    // active, and a follow-up tween on the same object can be started there.
    std::function<void()> done = std::move(r.onComplete);
    r.onComplete = nullptr;
    kill(slot);
    if (done) done();
}

// Runs once per tween, when its delay is over. A start value already marked by hasFrom is kept; a
// rotation is always taken from the object.
void TweenSystem::begin(Record& r) {
    r.started = true;
    if (!r.bound || !r.target) return;
    core::Transform& t = r.target->transform();
    switch (r.kind) {
        case Kind::MoveLocal:
            if (!r.hasFrom) r.from = t.localPosition();
            break;
        case Kind::Scale:
            if (!r.hasFrom) r.from = t.localScale();
            break;
        case Kind::Rotate:
            r.baseRotation = t.localRotation();
            break;
        default:
            break;
    }
}

// Takes the plain fraction of the current play and applies the ease itself. In ping-pong, odd
// values of done run backwards: with one play done, progress 0.25 is evaluated at 0.75.
void TweenSystem::applyAt(Record& r, float progress) {
    const bool backwards = r.loopMode == LoopMode::PingPong && (r.done % 2 == 1);
    // The way back retraces the way out, so an ease-out arrives gently at both ends.
    const float eased = evaluate(r.ease, backwards ? 1.f - progress : progress);
    switch (r.kind) {
        case Kind::MoveLocal:
            r.target->transform().setLocalPosition(lerp(r.from, r.to, eased));
            break;
        case Kind::Scale:
            r.target->transform().setLocalScale(lerp(r.from, r.to, eased));
            break;
        case Kind::Rotate:
            // Computed from the rotation at the start each time, so rounding errors do not add up
            // over frames. The turn is multiplied on the right, so the axis is meant in the
            // object's own space as it stood at the start.
            r.target->transform().setLocalRotation(r.baseRotation *
                                                   glm::angleAxis(glm::radians(r.degrees * eased), r.axis));
            break;
        case Kind::Float:
            if (r.setFloat) r.setFloat(r.from.x + (r.to.x - r.from.x) * eased);
            break;
        case Kind::Vector:
            if (r.setVector) r.setVector(lerp(r.from, r.to, eased));
            break;
    }
}

// Skips the ease as well, so the final value does not depend on what the ease curve gives at 1.
void TweenSystem::applyEnd(Record& r) {
    // Ping-pong with an even number of plays ends where it began. Endpoints are written as given,
    // not through the lerp, so a tween lands on its target to the last bit.
    const bool atStart = r.loopMode == LoopMode::PingPong && r.plays > 0 && r.plays % 2 == 0;
    const core::Vec3& v = atStart ? r.from : r.to;
    switch (r.kind) {
        case Kind::MoveLocal:
            r.target->transform().setLocalPosition(v);
            break;
        case Kind::Scale:
            r.target->transform().setLocalScale(v);
            break;
        case Kind::Rotate:
            r.target->transform().setLocalRotation(
                atStart ? r.baseRotation : r.baseRotation * glm::angleAxis(glm::radians(r.degrees), r.axis));
            break;
        case Kind::Float:
            if (r.setFloat) r.setFloat(v.x);
            break;
        case Kind::Vector:
            if (r.setVector) r.setVector(v);
            break;
    }
}

}  // namespace tween
