#pragma once
// Runs every tween of the engine. Game code does not talk to it directly: the functions of
// Tween.h (moveLocal, scale, value, ...) make tweens here and hand back a Tween handle.
//
//   auto& tweens = core::Engine::current().system<tween::TweenSystem>();
//   std::size_t running = tweens.activeCount();      // for the console and the tests
//
// When values change: at the very start of each frame (EngineSystem::frameBegin), after the
// clocks advanced and before any call-back. So update() and rendering always see this frame's
// values, and a tween started during a frame makes its first step at the next frame. Its step is
// that frame's scaled time (or real time for unscaled tweens), the delay is eaten first and any
// rest of the frame goes into the tween, so a tween of d seconds lands on its target exactly in
// the first frame at which d seconds have passed since it was made.
//
// Records are pooled: once the pool is as large as the most tweens ever alive at once, making,
// running and finishing tweens allocates nothing (callables too big for std::function's small
// buffer aside, and only when a tween is made).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/tween/Ease.h"

namespace core {
class Engine;
}

namespace tween {

// 0 is never a tween; ids are not reused (slot plus generation).
using TweenId = std::uint64_t;

// How a tween with more than one play repeats: from the start again, or back and forth.
enum class LoopMode { Restart, PingPong };

class Tween;

class TweenSystem : public core::EngineSystem {
public:
    explicit TweenSystem(core::Engine& engine);
    ~TweenSystem() override;

    void frameBegin() override;

    TweenId moveLocal(core::GameObject& object, const core::Vec3& to, float duration);
    TweenId scale(core::GameObject& object, const core::Vec3& to, float duration);
    TweenId rotateAround(core::GameObject& object, const core::Vec3& axis, float degrees, float duration);
    TweenId value(float from, float to, float duration, std::function<void(float)> setter);
    TweenId value(const core::Vec3& from, const core::Vec3& to, float duration,
                  std::function<void(const core::Vec3&)> setter);

    // Cancelled tweens stop where they are and do not call their on-complete.
    void cancel(TweenId id);
    void cancel(const core::GameObject& object);
    void cancelAll();
    bool isActive(TweenId id) const;
    bool isTweening(const core::GameObject& object) const;

    std::size_t activeCount() const { return liveCount_; }
    // Records made so far (live or free); stays put once the game reached its peak.
    std::size_t poolSize() const { return slots_.size(); }

private:
    friend class Tween;

    enum class Kind : std::uint8_t { MoveLocal, Scale, Rotate, Float, Vector };

    struct Record {
        std::uint32_t generation = 1;
        bool live = false;
        bool started = false;  // delay over and start value taken
        bool hasFrom = false;
        bool bound = false;  // tied to `target`: stops silently once it is destroyed
        bool unscaled = false;
        Kind kind = Kind::Float;
        LoopMode loopMode = LoopMode::Restart;
        Ease ease = Ease::Linear;
        int plays = 1;           // -1: forever
        std::uint64_t done = 0;  // plays finished so far
        float duration = 0.f;
        double delay = 0.0;
        double elapsed = 0.0;  // inside the current play
        core::Ref<core::GameObject> target;
        core::Vec3 from{0.f};
        core::Vec3 to{0.f};
        core::Vec3 axis{0.f, 0.f, 1.f};
        float degrees = 0.f;
        core::Quat baseRotation{1.f, 0.f, 0.f, 0.f};
        std::function<void(float)> setFloat;
        std::function<void(const core::Vec3&)> setVector;
        std::function<void()> onComplete;
    };

    std::pair<TweenId, Record*> make(Kind kind, float duration);
    TweenId bind(Kind kind, core::GameObject& object, const core::Vec3& to, float duration);
    Record* find(TweenId id) const;
    void kill(std::uint32_t slot);
    void release(std::uint32_t slot);
    void step(std::uint32_t slot, double dt);
    void begin(Record& r);
    void applyAt(Record& r, float eased);
    void applyEnd(Record& r);
    // Leaves through the `live` flag: a setter may cancel its own tween or destroy its object.
    bool alive(const Record& r) const { return r.live && (!r.bound || r.target); }

    // unique_ptr keeps each record in place while call-backs make new tweens and grow the pool.
    std::vector<std::unique_ptr<Record>> slots_;
    std::vector<std::uint32_t> free_;
    std::vector<TweenId> active_;  // creation order; may hold ids of dead tweens until compacted
    std::vector<std::uint32_t> pendingRelease_;
    std::size_t liveCount_ = 0;
    bool updating_ = false;
};

}  // namespace tween
