#pragma once
// Tweens: a transform property or any float (or vector) value moved over time along an easing
// curve. Make one with the functions below and set its options on the returned handle.
//
//   // Pop a button: from nothing to full size in 0.2 s, overshooting a little.
//   button->transform().setLocalScale(core::Vec3{0.f});
//   tween::scale(button, core::Vec3{1.f}, 0.2f).setEase(tween::Ease::OutBack);
//
//   // Slide a panel out and back 50 times (100 legs), on real time so it runs in a paused game.
//   tween::moveLocal(panel, {0.f, -40.f, 0.f}, 0.5f)
//       .setLoops(100, tween::LoopMode::PingPong)
//       .setUnscaledTime();
//
//   // Anything else goes through a setter; give it an owner so it ends with that object.
//   tween::alpha(image->gameObject(), 1.f, 0.f, 0.4f, [img = core::Ref(image)](float a) {
//       if (img) img->color.a = a;
//   }).setDelay(1.f).setOnComplete([this] { hidePanel(); });
//
// Rules:
// - Values change at the start of each frame (see TweenSystem.h), on scaled time unless
//   setUnscaledTime() was asked for; at time scale 0 a scaled tween stands still.
// - moveLocal, scale and rotateAround take their start value when the delay is over (or the
//   one given to setFrom), so a delayed tween continues from wherever the object is by then.
// - A play lands exactly on its end value; with several plays, on-complete runs once, after the
//   last. setLoops(n, PingPong) counts each leg as one play: an even n ends back at the start.
// - A tween of a destroyed object (or of a destroyed owner) stops silently: no more setter calls
//   and no on-complete. Tweens of an inactive object keep running.
// - Several tweens on one property all write it, in the order they were made; cancel the old one
//   first (tween::cancel(object)) when starting a new one.
// - Bad input (null objects, NaN or negative durations and delays, unknown easing codes) is
//   logged and made harmless: a null object gives an empty handle, a bad duration ends at once.
// - Options set on a finished or empty handle are ignored.
#include <functional>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenSystem.h"

namespace tween {

class Tween {
public:
    Tween() = default;
    explicit Tween(TweenId id) : id_(id) {}

    TweenId id() const { return id_; }
    // Still waiting for its delay or running.
    bool isActive() const;

    // PingPong also turns the loops into ping-pong.
    Tween& setEase(Ease ease);
    // By content code (see Ease.h); unknown codes give Linear.
    Tween& setEase(int code);
    Tween& setDelay(float seconds);
    // count: plays in total (1 = once, the default), -1 forever. Without a mode the loops keep
    // the one they have: Restart, or PingPong after setEase(PingPong).
    Tween& setLoops(int count);
    Tween& setLoops(int count, LoopMode mode);
    Tween& setUnscaledTime(bool unscaled = true);
    Tween& setOnComplete(std::function<void()> action);
    // moveLocal and scale: start from `from` instead of the object's value when the tween begins.
    Tween& setFrom(const core::Vec3& from);
    // Value tweens: stop when `owner` is destroyed, and count as one of its tweens for cancel().
    Tween& setOwner(core::GameObject* owner);
    void cancel();

private:
    TweenId id_ = 0;
};

// Local position to `to`.
Tween moveLocal(core::GameObject* object, const core::Vec3& to, float duration);
// Local scale to `to`.
Tween scale(core::GameObject* object, const core::Vec3& to, float duration);
// Turns the local rotation by `degrees` about `axis`, an axis of the object's own frame.
Tween rotateAround(core::GameObject* object, const core::Vec3& axis, float degrees, float duration);
// rotateAround the forward (z) axis: the turn of a UI element in its own plane.
Tween rotateZ(core::GameObject* object, float degrees, float duration);
// A float from `from` to `to`, handed to `setter` each frame and once more with `to` at the end.
Tween value(float from, float to, float duration, std::function<void(float)> setter);
Tween value(const core::Vec3& from, const core::Vec3& to, float duration,
            std::function<void(const core::Vec3&)> setter);
// value() for an opacity: from and to clamped to 0..1, tied to `owner`.
Tween alpha(core::GameObject* owner, float from, float to, float duration, std::function<void(float)> setAlpha);

void cancel(TweenId id);
// Every tween of the object: its transform tweens and the value tweens it owns.
void cancel(core::GameObject* object);
bool isTweening(core::GameObject* object);

}  // namespace tween
