#pragma once
// Timed sequences: multi-frame behaviour written as C++20 coroutines.
//
//   Sequence UIController::showLevelStartDetails(std::string message) {
//       missionDetailText->text = message;
//       co_await seconds(1.5f);          // scaled game time: stands still at time scale 0
//       co_await realSeconds(2.0f);      // unscaled time
//       co_await nextFrame();
//       co_await until([this] { return !waitForArrival; });
//       co_await fadeOut();              // runs another sequence to its end, as one step
//   }
//   startSequence(showLevelStartDetails(text));   // owned by this behaviour
//
// A sequence runs at once up to its first wait; every wait lasts at least until the next frame.
// It belongs to the behaviour that started it and stops with stopAllSequences(), when the object
// is deactivated and when the behaviour is destroyed, so it never outlives `this`.
#include <coroutine>
#include <cstdint>
#include <utility>

#include "platform/core/FramePool.h"

namespace core {

class Sequence {
public:
    struct promise_type {
        std::coroutine_handle<> continuation;

        Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> finished) noexcept {
                auto next = finished.promise().continuation;
                return next ? next : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        static void* operator new(std::size_t size) { return FramePool::allocate(size); }
        static void operator delete(void* frame, std::size_t size) { FramePool::release(frame, size); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle handle) : handle_(handle) {}
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Sequence() { reset(); }

    // Awaiting a sequence runs it inside the awaiting one.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
        handle_.promise().continuation = parent;
        return handle_;
    }
    void await_resume() const noexcept {}

    Handle release() { return std::exchange(handle_, {}); }
    explicit operator bool() const { return static_cast<bool>(handle_); }

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Identifies one started sequence, for stopSequence and isRunning. 0 is "none".
struct SequenceId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const SequenceId&) const = default;
};

enum class Clock { Scaled, Real };

// Awaitables. They may only be awaited inside a sequence started through a Behaviour.
struct WaitSeconds {
    float duration;
    Clock clock;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiting) const;
    void await_resume() const noexcept {}
};

struct WaitNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiting) const;
    void await_resume() const noexcept {}
};

template <class Predicate>
struct WaitUntil {
    Predicate predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiting);
    void await_resume() const noexcept {}
    static bool test(void* self) { return static_cast<WaitUntil*>(self)->predicate(); }
};

inline WaitSeconds seconds(float duration) {
    return {duration, Clock::Scaled};
}
inline WaitSeconds realSeconds(float duration) {
    return {duration, Clock::Real};
}
inline WaitNextFrame nextFrame() {
    return {};
}
template <class Predicate>
WaitUntil<Predicate> until(Predicate predicate) {
    return {std::move(predicate)};
}

namespace detail {
void suspendUntil(std::coroutine_handle<> waiting, bool (*test)(void*), void* context);
}

template <class Predicate>
void WaitUntil<Predicate>::await_suspend(std::coroutine_handle<> waiting) {
    detail::suspendUntil(waiting, &WaitUntil::test, this);
}

}  // namespace core
