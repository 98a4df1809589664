/*
 * Drives coroutine sequences and delayed invocations from step(). An awaiter suspends through
 * suspendRunning(), which writes the wait into the state that resume() has put in running_; on a
 * later frame due() tests that wait and resume() continues the coroutine. Stopping or cancelling
 * marks entries dead but leaves them in place, and compact() takes them out when the outermost
 * step() ends, so the indexes step() walks by stay valid.
 */
#include "platform/core/Scheduler.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <exception>

#include "platform/core/Time.h"

namespace core {

// Rethrowing inside the try gives access to the exception's type. Both handlers swallow it, so a
// failing sequence does not carry its exception out into step() and stop the others.
void Sequence::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        spdlog::error("sequence stopped by an exception: {}", e.what());
    } catch (...) {
        spdlog::error("sequence stopped by an unknown exception");
    }
}

void WaitSeconds::await_suspend(std::coroutine_handle<> waiting) const {
    const bool real = clock == Clock::Real;
    // The deadline is fixed on the chosen clock at the moment of waiting: at time 10 a wait of 2
    // seconds gives wakeAt 12.
    const double base = real ? Time::unscaledTime() : Time::time();
    Scheduler::suspendRunning(waiting, real ? Scheduler::WaitKind::RealSeconds : Scheduler::WaitKind::Seconds,
                              base + duration, nullptr, nullptr);
}

void WaitNextFrame::await_suspend(std::coroutine_handle<> waiting) const {
    Scheduler::suspendRunning(waiting, Scheduler::WaitKind::NextFrame, 0.0, nullptr, nullptr);
}

void detail::suspendUntil(std::coroutine_handle<> waiting, bool (*test)(void*), void* context) {
    Scheduler::suspendRunning(waiting, Scheduler::WaitKind::Until, 0.0, test, context);
}

Scheduler::~Scheduler() {
    clear();
}

// Static because awaiters hold no scheduler; running_ tells them which state to fill in.
void Scheduler::suspendRunning(std::coroutine_handle<> waiting, WaitKind kind, double wakeAt, bool (*test)(void*),
                               void* context) {
    SequenceState* state = running_;
    if (!state) {
        // Awaited outside a started sequence: nothing will ever resume it. Fail loudly in tests.
        spdlog::critical("a sequence waited without being started through a behaviour");
        std::terminate();
    }
    // The coroutine that waits can differ from the root, so the next resume must go to this
    // handle, while root stays the one to destroy.
    state->leaf = waiting;
    state->kind = kind;
    state->wakeAt = wakeAt;
    state->test = test;
    state->context = context;
    // due() refuses the frame in which the wait was registered, so a wait begun in frame 100 ends
    // in frame 101 at the earliest, even with a duration of 0.
    state->registeredFrame = Time::frameCount();
}

double Scheduler::now(Clock clock) {
    return clock == Clock::Real ? Time::unscaledTime() : Time::time();
}

SequenceId Scheduler::start(const void* owner, Sequence sequence) {
    Sequence::Handle root = sequence.release();
    if (!root) return {};
    std::unique_ptr<SequenceState> fresh;
    // Finished states are reused to avoid an allocation per start; the reset clears what the
    // previous sequence left in them.
    if (!spareStates_.empty()) {
        fresh = std::move(spareStates_.back());
        spareStates_.pop_back();
        *fresh = SequenceState{};
    } else {
        fresh = std::make_unique<SequenceState>();
    }
    fresh->id = SequenceId{nextId_++};
    fresh->owner = owner;
    fresh->root = root;
    fresh->leaf = root;
    // Refers to the heap object, not the vector slot, so it stays valid when the first step of
    // this sequence starts others and the vector grows.
    SequenceState& state = *fresh;
    sequences_.push_back(std::move(fresh));
    const SequenceId id = state.id;
    // The sequence may already be finished when start() returns; isRunning() is then false for the
    // returned id.
    resume(state);  // runs at once up to its first wait
    return id;
}

void Scheduler::resume(SequenceState& state) {
    // Sequences can start others from inside a step, so resumes nest; the outer state is put back
    // afterwards, or its next wait would be recorded on the wrong sequence.
    SequenceState* outer = running_;
    running_ = &state;
    state.running = true;
    // Cleared so that an old wait cannot make the state due again; suspendRunning() sets the new
    // one.
    state.kind = WaitKind::None;
    std::coroutine_handle<> leaf = state.leaf;
    leaf.resume();
    state.running = false;
    running_ = outer;
    // Comes after running is cleared, because kill() only marks a running state. This is where a
    // sequence that stopped itself is destroyed.
    if (state.root.done() || state.dead) kill(state);
}

void Scheduler::kill(SequenceState& state) {
    if (state.running) {
        // Stopped from inside itself: it finishes its current step and is destroyed when it
        // next waits.
        state.dead = true;
        return;
    }
    if (state.root) {
        // The handle is emptied before the frame is destroyed: destructors in the frame may stop
        // this same sequence, and the nested kill() must not destroy it twice.
        Sequence::Handle root = std::exchange(state.root, {});
        root.destroy();
    }
    state.leaf = {};
    state.dead = true;
    needsCompaction_ = true;
}

void Scheduler::stop(SequenceId id) {
    for (auto& state : sequences_)
        if (state->id == id && !state->dead) kill(*state);
}

void Scheduler::stopAll(const void* owner) {
    // Index loop: destroying a frame may run destructors that start or stop other sequences.
    for (std::size_t i = 0; i < sequences_.size(); ++i) {
        SequenceState& state = *sequences_[i];
        if (state.owner == owner && !state.dead) kill(state);
    }
}

// False for finished and unknown ids alike, since finished states are dropped from the list.
bool Scheduler::isRunning(SequenceId id) const {
    if (!id) return false;
    for (const auto& state : sequences_)
        if (state->id == id) return !state->dead;
    return false;
}

std::size_t Scheduler::sequenceCount(const void* owner) const {
    return static_cast<std::size_t>(std::count_if(sequences_.begin(), sequences_.end(),
                                                  [owner](const auto& s) { return s->owner == owner && !s->dead; }));
}

void Scheduler::invoke(const void* owner, std::string_view name, float delay, Clock clock, std::function<void()> action,
                       float repeatInterval) {
    Invocation entry;
    entry.owner = owner;
    // Points into names_, which never erases, and whose elements stay put when the set grows.
    entry.name = &intern(name);
    entry.clock = clock;
    // A negative delay counts as 0, and even then the action waits for a later frame because of
    // registeredFrame.
    entry.at = now(clock) + std::max(0.f, delay);
    entry.repeatInterval = repeatInterval;
    entry.registeredFrame = Time::frameCount();
    entry.action = std::move(action);
    invocations_.push_back(std::move(entry));
}

const std::string& Scheduler::intern(std::string_view name) {
    // The transparent hash lets this search by view, so a string is built only for a new name.
    auto it = names_.find(name);
    if (it == names_.end()) it = names_.emplace(name).first;
    return *it;
}

void Scheduler::cancelInvoke(const void* owner, std::string_view name) {
    for (auto& entry : invocations_) {
        if (entry.owner == owner && *entry.name == name && !entry.dead) {
            // Only marked here, since an action may cancel entries while step() is walking the
            // vector.
            entry.dead = true;
            needsCompaction_ = true;
        }
    }
}

void Scheduler::cancelAllInvokes(const void* owner) {
    for (auto& entry : invocations_) {
        if (entry.owner == owner && !entry.dead) {
            entry.dead = true;
            needsCompaction_ = true;
        }
    }
}

bool Scheduler::isInvoking(const void* owner, std::string_view name) const {
    return std::any_of(invocations_.begin(), invocations_.end(),
                       [&](const Invocation& e) { return e.owner == owner && !e.dead && *e.name == name; });
}

bool Scheduler::isInvoking(const void* owner) const {
    return std::any_of(invocations_.begin(), invocations_.end(),
                       [&](const Invocation& e) { return e.owner == owner && !e.dead; });
}

void Scheduler::dropOwner(const void* owner) {
    stopAll(owner);
    cancelAllInvokes(owner);
}

void Scheduler::clear() {
    for (std::size_t i = 0; i < sequences_.size(); ++i)
        if (!sequences_[i]->dead) kill(*sequences_[i]);
    sequences_.clear();
    invocations_.clear();
    needsCompaction_ = false;
}

bool Scheduler::due(const SequenceState& state) const {
    if (state.dead || state.running || state.registeredFrame >= Time::frameCount()) return false;
    switch (state.kind) {
        case WaitKind::Seconds:
            return Time::time() >= state.wakeAt;
        case WaitKind::RealSeconds:
            return Time::unscaledTime() >= state.wakeAt;
        case WaitKind::NextFrame:
            return true;
        case WaitKind::Until:
            // The condition is polled on each step until it holds, after the checks above have
            // passed.
            return state.test(state.context);
        case WaitKind::None:
            return false;
    }
    return false;
}

void Scheduler::step() {
    ++stepping_;
    const long frame = Time::frameCount();

    // Invocations: an action may schedule more; those wait for the next frame.
    const std::size_t invocationCount = invocations_.size();
    for (std::size_t i = 0; i < invocationCount; ++i) {
        Invocation& entry = invocations_[i];
        if (entry.dead || entry.registeredFrame >= frame || now(entry.clock) < entry.at) continue;
        if (entry.repeatInterval > 0.f) {
            // Counts from the planned time, not from now, so late frames cause no drift: planned
            // for 10 with interval 2 and fired at 10.3, the next is due at 12. After a long frame,
            // missed repeats are made up one per step.
            entry.at += entry.repeatInterval;
        } else {
            // Marked before the action runs, so inside it isInvoking() no longer counts this call,
            // and the action can schedule itself again under the same name.
            entry.dead = true;
            needsCompaction_ = true;
        }
        // Take the action out first: it may schedule more and move this vector.
        if (entry.dead) {
            std::function<void()> action = std::move(entry.action);
            action();
        } else {
            // A repeating entry must keep its action, so a copy runs; that copy also survives if
            // the action makes the vector move. The entry reference must not be used after the
            // call.
            std::function<void()> action = entry.action;
            action();
        }
    }

    // Counted after the invocations, so it includes sequences their actions started; those have
    // had their first step, and due() holds their next wait back until a later frame.
    const std::size_t sequenceCount = sequences_.size();
    for (std::size_t i = 0; i < sequenceCount; ++i) {
        SequenceState& state = *sequences_[i];
        if (due(state)) resume(state);
    }

    --stepping_;
    // A step() called from within another must not compact, as that would shift the positions the
    // outer loops are using.
    if (stepping_ == 0 && needsCompaction_) compact();
}

void Scheduler::compact() {
    needsCompaction_ = false;
    // In place and in order: stable_partition would take a temporary buffer on every call.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < sequences_.size(); ++i) {
        auto& state = sequences_[i];
        // A dead state that is still running stays, because its resume() has yet to return and
        // destroy the frame.
        if (!state->dead || state->running) {
            // Live states move down over dead ones in their old order: A, dead B, C becomes A, C,
            // B with kept at 2.
            if (kept != i) std::swap(sequences_[kept], state);
            ++kept;
        }
    }
    // The tail now holds only dead states whose frames are gone; start() takes them from here.
    for (std::size_t i = kept; i < sequences_.size(); ++i) spareStates_.push_back(std::move(sequences_[i]));
    sequences_.resize(kept);
    std::erase_if(invocations_, [](const Invocation& e) { return e.dead; });
}

std::size_t Scheduler::pendingSequences() const {
    return static_cast<std::size_t>(
        std::count_if(sequences_.begin(), sequences_.end(), [](const auto& s) { return !s->dead; }));
}

std::size_t Scheduler::pendingInvocations() const {
    return static_cast<std::size_t>(
        std::count_if(invocations_.begin(), invocations_.end(), [](const Invocation& e) { return !e.dead; }));
}

}  // namespace core
