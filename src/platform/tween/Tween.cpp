/*
 * Provides the calls that start tweens and the handle that adjusts them, while the tweens
 * themselves live in the TweenSystem of the running engine. A start function checks the engine and
 * the object, has the system create a record and wraps the returned id. The handle stores nothing
 * but that id, so each option looks the record up again and does nothing if it isn't found.
 * Options return the handle itself, which lets calls be chained even when it is empty.
 */
#include "platform/tween/Tween.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"

namespace tween {

namespace {

// Fetched on each call and not cached, so no pointer outlives the engine it came from. Callers
// must handle null.
TweenSystem* tweens() {
    if (!core::Engine::exists()) {
        spdlog::error("tween: no engine running");
        return nullptr;
    }
    return &core::Engine::current().system<TweenSystem>();
}

// An object whose destruction has been requested is refused although its pointer still works.
// `what` only names the operation in the log.
bool usable(const core::GameObject* object, const char* what) {
    if (object && !object->isDestroyRequested()) return true;
    spdlog::warn("tween: {} of {} object ignored", what, object ? "a destroyed" : "a null");
    return false;
}

}  // namespace

// Checks the engine itself instead of calling tweens(), so asking about an empty handle or after
// shutdown logs no error.
bool Tween::isActive() const {
    TweenSystem* sys = id_ && core::Engine::exists() ? &core::Engine::current().system<TweenSystem>() : nullptr;
    return sys && sys->isActive(id_);
}

Tween& Tween::setEase(Ease ease) {
    return setEase(static_cast<int>(ease));
}

// The PingPong code also sets the loop mode, so call order matters: a later setLoops with a mode
// overrides it, and choosing another curve afterwards leaves the mode alone.
Tween& Tween::setEase(int code) {
    const Ease ease = easeFromCode(code);
    if (TweenSystem* sys = tweens())
        if (auto* r = sys->find(id_)) {
            r->ease = ease;
            if (ease == Ease::PingPong) r->loopMode = LoopMode::PingPong;
        }
    return *this;
}

// NaN needs the isfinite test, since NaN < 0 is false. Once the tween has started, a new delay is
// ignored.
Tween& Tween::setDelay(float seconds) {
    if (!std::isfinite(seconds) || seconds < 0.f) {
        spdlog::warn("tween: bad delay {}, starting without one", seconds);
        seconds = 0.f;
    }
    if (TweenSystem* sys = tweens())
        if (auto* r = sys->find(id_); r && !r->started) r->delay = seconds;
    return *this;
}

// Accepts -1 or a positive count; 0 or -5 becomes 1. The loop mode isn't touched.
Tween& Tween::setLoops(int count) {
    if (count == 0 || count < -1) {
        spdlog::warn("tween: loop count {} makes no sense, playing once", count);
        count = 1;
    }
    if (TweenSystem* sys = tweens())
        if (auto* r = sys->find(id_)) r->plays = count;
    return *this;
}

Tween& Tween::setLoops(int count, LoopMode mode) {
    if (TweenSystem* sys = tweens())
        if (auto* r = sys->find(id_)) r->loopMode = mode;
    return setLoops(count);
}

Tween& Tween::setUnscaledTime(bool unscaled) {
    if (TweenSystem* sys = tweens())
        if (auto* r = sys->find(id_)) r->unscaled = unscaled;
    return *this;
}

// A tween holds one action, so a second call replaces the first.
Tween& Tween::setOnComplete(std::function<void()> action) {
    if (TweenSystem* sys = tweens())
        if (auto* r = sys->find(id_)) r->onComplete = std::move(action);
    return *this;
}

// hasFrom is needed because any vector, zero included, is a valid start value and can't stand for
// "not given".
Tween& Tween::setFrom(const core::Vec3& from) {
    if (TweenSystem* sys = tweens())
        if (auto* r = sys->find(id_)) {
            if (r->kind == TweenSystem::Kind::MoveLocal || r->kind == TweenSystem::Kind::Scale) {
                r->from = from;
                r->hasFrom = true;
            } else {
                spdlog::warn("tween: setFrom only applies to moveLocal and scale");
            }
        }
    return *this;
}

// Only float and vector tweens take an owner; transform tweens already have their object as
// target. A refused owner leaves the record as it was, and the tween keeps running.
Tween& Tween::setOwner(core::GameObject* owner) {
    if (TweenSystem* sys = tweens())
        if (auto* r = sys->find(id_)) {
            if (r->kind != TweenSystem::Kind::Float && r->kind != TweenSystem::Kind::Vector) {
                spdlog::warn("tween: a transform tween already belongs to its object");
            } else if (usable(owner, "owner")) {
                r->bound = true;
                r->target = owner;
            }
        }
    return *this;
}

void Tween::cancel() {
    if (TweenSystem* sys = tweens()) sys->cancel(id_);
}

// The engine is checked first, so a missing one logs a single error and the object isn't examined.
Tween moveLocal(core::GameObject* object, const core::Vec3& to, float duration) {
    TweenSystem* sys = tweens();
    if (!sys || !usable(object, "moveLocal")) return {};
    return Tween(sys->moveLocal(*object, to, duration));
}

Tween scale(core::GameObject* object, const core::Vec3& to, float duration) {
    TweenSystem* sys = tweens();
    if (!sys || !usable(object, "scale")) return {};
    return Tween(sys->scale(*object, to, duration));
}

Tween rotateAround(core::GameObject* object, const core::Vec3& axis, float degrees, float duration) {
    TweenSystem* sys = tweens();
    if (!sys || !usable(object, "rotateAround")) return {};
    return Tween(sys->rotateAround(*object, axis, degrees, duration));
}

Tween rotateZ(core::GameObject* object, float degrees, float duration) {
    return rotateAround(object, core::kForward, degrees, duration);
}

Tween value(float from, float to, float duration, std::function<void(float)> setter) {
    TweenSystem* sys = tweens();
    if (!sys) return {};
    return Tween(sys->value(from, to, duration, std::move(setter)));
}

Tween value(const core::Vec3& from, const core::Vec3& to, float duration,
            std::function<void(const core::Vec3&)> setter) {
    TweenSystem* sys = tweens();
    if (!sys) return {};
    return Tween(sys->value(from, to, duration, std::move(setter)));
}

// The owner is checked before value() because setOwner would merely refuse a bad one, leaving a
// tween that runs without an owner.
Tween alpha(core::GameObject* owner, float from, float to, float duration, std::function<void(float)> setAlpha) {
    if (!usable(owner, "alpha")) return {};
    // Non-finite input becomes fully opaque; std::clamp alone would pass NaN through. For example,
    // 1.5 gives 1 and -0.2 gives 0.
    auto clamp01 = [](float a) { return std::isfinite(a) ? std::clamp(a, 0.f, 1.f) : 1.f; };
    return value(clamp01(from), clamp01(to), duration, std::move(setAlpha)).setOwner(owner);
}

void cancel(TweenId id) {
    if (TweenSystem* sys = tweens()) sys->cancel(id);
}

// Null is a silent no-op here, unlike in the start functions.
void cancel(core::GameObject* object) {
    if (!object) return;
    if (TweenSystem* sys = tweens()) sys->cancel(*object);
}

// Null skips the engine lookup and simply gives false.
bool isTweening(core::GameObject* object) {
    TweenSystem* sys = object ? tweens() : nullptr;
    return sys && sys->isTweening(*object);
}

}  // namespace tween
