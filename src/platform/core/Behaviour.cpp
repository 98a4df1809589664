/*
 * Turns changes of a behaviour's enabled flag into awake, enable and disable call-backs, each
 * enable paired with one disable through enableDelivered_. The Engine is told of each change and
 * decides when start() and the frame calls follow. Sequences and invocations are passed to the
 * engine's scheduler with this behaviour as owner.
 */
#include "platform/core/Behaviour.h"

#include <spdlog/spdlog.h>

#include "platform/core/Engine.h"

namespace core {

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && gameObject().activeInHierarchy();
}

void Behaviour::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // On an unborn or inactive object only the flag changes; the call-backs follow when the engine
    // brings the object alive.
    if (!gameObject().isBorn() || !gameObject().activeInHierarchy() || isDestroyRequested()) return;
    if (enabled) {
        dispatchAwake();
        dispatchEnable();
    } else {
        dispatchDisable();
    }
}

void Behaviour::dispatchAwake() {
    if (isAwoken()) return;
    // Marks the component awoken before awake() runs, so awake() cannot be entered twice.
    Engine::current().componentAwakened(*this);
    awake();
}

void Behaviour::dispatchEnable() {
    if (!enabled_ || enableDelivered_) return;
    // Set before onEnable(), so a setEnabled(false) inside it still gets its onDisable().
    enableDelivered_ = true;
    onEnable();
    Engine::current().behaviourEnabled(*this);
}

void Behaviour::dispatchDisable() {
    if (!enableDelivered_) return;
    enableDelivered_ = false;
    // Leaves the update list before onDisable() runs.
    Engine::current().behaviourDisabled(*this);
    onDisable();
}

void Behaviour::dispatchDestroy() {
    onDestroy();
}

SequenceId Behaviour::startSequence(Sequence sequence) {
    if (!gameObject().activeInHierarchy() || isDestroyRequested()) {
        spdlog::warn("'{}' cannot start a sequence while inactive", gameObject().name);
        return {};
    }
    return Engine::current().scheduler().start(this, std::move(sequence));
}

void Behaviour::stopSequence(SequenceId id) {
    Engine::current().scheduler().stop(id);
}
void Behaviour::stopAllSequences() {
    Engine::current().scheduler().stopAll(this);
}
bool Behaviour::isSequenceRunning(SequenceId id) const {
    return Engine::current().scheduler().isRunning(id);
}

void Behaviour::invoke(std::string_view name, float delay, std::function<void()> action, Clock clock) {
    Engine::current().scheduler().invoke(this, name, delay, clock, std::move(action));
}

void Behaviour::invokeRepeating(std::string_view name, float delay, float interval, std::function<void()> action,
                                Clock clock) {
    // A negative or NaN interval is passed on as 0.
    Engine::current().scheduler().invoke(this, name, delay, clock, std::move(action), interval > 0.f ? interval : 0.f);
}

void Behaviour::cancelInvoke(std::string_view name) {
    Engine::current().scheduler().cancelInvoke(this, name);
}
void Behaviour::cancelInvoke() {
    Engine::current().scheduler().cancelAllInvokes(this);
}
bool Behaviour::isInvoking(std::string_view name) const {
    return Engine::current().scheduler().isInvoking(this, name);
}
bool Behaviour::isInvoking() const {
    return Engine::current().scheduler().isInvoking(this);
}

}  // namespace core
