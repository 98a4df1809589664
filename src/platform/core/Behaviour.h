#pragma once
// A component with engine call-backs. Per frame the engine calls, in this order:
//   awake() and onEnable() when the object becomes live and active (inactive objects get them at
//   their first activation); start() once before the first update(); fixedUpdate() at 50 Hz of
//   scaled time, then physics and its trigger call-backs; update(); due invocations and
//   sequences; lateUpdate(); end of frame: onDisable(), onDestroy() and removal of what was
//   destroyed.
//
//   class Beacon : public core::Behaviour {
//       void start() override { startSequence(blink()); }
//       core::Sequence blink() {
//           while (true) { light->setActive(!light->activeSelf()); co_await core::seconds(0.5f); }
//       }
//   };
//   invoke("stopReload", 0.2f, [this] { stopReload(); });   // delayed call by name
#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Sequence.h"

namespace physics {
class Collider;
struct Collision;
}  // namespace physics

namespace core {

class Behaviour : public Component {
public:
    ~Behaviour() override = default;

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    // A behaviour that keeps one of these three as it is is not called for it again: with hundreds
    // of behaviours in a level, the empty calls were a share of the frame of their own.
    virtual void fixedUpdate() { idleCallbacks_ |= kIdleFixedUpdate; }
    virtual void update() { idleCallbacks_ |= kIdleUpdate; }
    virtual void lateUpdate() { idleCallbacks_ |= kIdleLateUpdate; }
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onTriggerEnter(physics::Collider& /*other*/) {}
    virtual void onTriggerExit(physics::Collider& /*other*/) {}
    virtual void onCollisionEnter(const physics::Collision& /*collision*/) {}

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;
    // Behaviours that only need awake/enable/disable/destroy (colliders, for one) return false to
    // stay out of the per-frame fixedUpdate/update/lateUpdate dispatch.
    virtual bool usesFrameCallbacks() const { return true; }

    // Sequences: started here, owned by this behaviour.
    SequenceId startSequence(Sequence sequence);
    void stopSequence(SequenceId id);
    void stopAllSequences();
    bool isSequenceRunning(SequenceId id) const;

    // Delayed invocation by name, on scaled time unless told otherwise. Keeps running while the
    // object is inactive; dropped when the behaviour is destroyed.
    void invoke(std::string_view name, float delay, std::function<void()> action, Clock clock = Clock::Scaled);
    void invokeRepeating(std::string_view name, float delay, float interval, std::function<void()> action,
                         Clock clock = Clock::Scaled);
    void cancelInvoke(std::string_view name);
    void cancelInvoke();
    bool isInvoking(std::string_view name) const;
    bool isInvoking() const;

private:
    friend class Engine;
    static constexpr std::uint8_t kIdleFixedUpdate = 1, kIdleUpdate = 2, kIdleLateUpdate = 4;

    void dispatchAwake() override;
    void dispatchEnable() override;
    void dispatchDisable() override;
    void dispatchDestroy() override;
    bool wantsEnable() const override { return enabled_; }

    bool enabled_ = true;
    bool enableDelivered_ = false;  // onEnable called and no onDisable since
    bool started_ = false;
    bool inUpdateList_ = false;
    bool pendingStart_ = false;
    std::uint8_t idleCallbacks_ = 0;  // frame call-backs found to be the empty defaults
};

}  // namespace core
