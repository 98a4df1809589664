#pragma once
// Runs timed sequences and delayed invocations, keyed by the behaviour that owns them.
// Behaviour wraps this (startSequence, invoke, ...); game code rarely calls it directly.
// Entries added while the scheduler runs wait for the next frame. A destroyed owner drops its
// entries. Scaled-clock entries stand still while the time scale is 0; real-clock ones do not.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/core/Sequence.h"

namespace core {

class Scheduler {
public:
    Scheduler() = default;
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    SequenceId start(const void* owner, Sequence sequence);
    void stop(SequenceId id);
    void stopAll(const void* owner);
    bool isRunning(SequenceId id) const;
    std::size_t sequenceCount(const void* owner) const;

    void invoke(const void* owner, std::string_view name, float delay, Clock clock, std::function<void()> action,
                float repeatInterval = 0.f);
    void cancelInvoke(const void* owner, std::string_view name);
    void cancelAllInvokes(const void* owner);
    bool isInvoking(const void* owner, std::string_view name) const;
    bool isInvoking(const void* owner) const;

    // The owner is being destroyed: everything it owns goes.
    void dropOwner(const void* owner);
    void clear();

    // Frame step 5: fire due invocations, then resume due sequences.
    void step();

    std::size_t pendingSequences() const;
    std::size_t pendingInvocations() const;

    // Awaiter side: the sequence being resumed now records what it waits for.
    enum class WaitKind { None, Seconds, RealSeconds, NextFrame, Until };
    static void suspendRunning(std::coroutine_handle<> waiting, WaitKind kind, double wakeAt, bool (*test)(void*),
                               void* context);

private:
    struct SequenceState {
        SequenceId id;
        const void* owner = nullptr;
        Sequence::Handle root;
        std::coroutine_handle<> leaf;
        WaitKind kind = WaitKind::None;
        double wakeAt = 0.0;
        long registeredFrame = 0;
        bool (*test)(void*) = nullptr;
        void* context = nullptr;
        bool running = false;
        bool dead = false;
    };
    struct Invocation {
        const void* owner = nullptr;
        const std::string* name = nullptr;  // one of names_
        double at = 0.0;
        Clock clock = Clock::Scaled;
        float repeatInterval = 0.f;
        long registeredFrame = 0;
        std::function<void()> action;
        bool dead = false;
    };

    void resume(SequenceState& state);
    void kill(SequenceState& state);
    bool due(const SequenceState& state) const;
    static double now(Clock clock);
    void compact();
    const std::string& intern(std::string_view name);

    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };

    std::vector<std::unique_ptr<SequenceState>> sequences_;
    std::vector<std::unique_ptr<SequenceState>> spareStates_;
    std::vector<Invocation> invocations_;
    // Every name an invocation has had: a name longer than a short string would otherwise cost an
    // allocation on each invoke.
    std::unordered_set<std::string, NameHash, std::equal_to<>> names_;
    std::uint64_t nextId_ = 1;
    int stepping_ = 0;
    bool needsCompaction_ = false;

    static inline SequenceState* running_ = nullptr;
};

}  // namespace core
