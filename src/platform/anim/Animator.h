#pragma once
// Runs an animator controller (a state table from content, see AnimatorController.h) for one
// character: named parameters that game code writes, and per layer a current state with its
// normalized time that game code and the renderer read.
//
//   auto* animator = soldier->addComponent<anim::Animator>();
//   animator->loadController(contentDir / "animators/soldier.json");  // on error: logged, empty controller
//   animator->setBool("IsShoot", true);
//   animator->setTrigger("ReloadTrg");
//   if (animator->getCurrentStateInfo(3).isName("Rifle_Reload_2")) holdFire();
//   animator->setEnabled(false);                    // freezes in the current pose
//
// When it steps: once per frame in lateUpdate(), with the scaled frame time times `speed`. So every
// parameter written in this frame's update() and sequences counts in this frame, the renderer sees
// the result, and game code reads it in the next frame's update(). A frame with no time to step
// (time scale 0, speed 0, or the animator disabled) changes nothing: no state time, no transitions,
// triggers stay set.
//
// One step of a layer: advance the playing state (and, during a cross-fade, the state faded to);
// finish a cross-fade whose time is up; then start at most one transition: the layer's "Any"
// transitions first, in file order, then, unless a cross-fade is under way, those of the current
// state. "Any" transitions interrupt a cross-fade (the layer jumps to the fade's destination and
// fades on from there) and never restart the state the layer is in or heading to, unless marked
// "toSelf". A transition that fires resets the triggers among its conditions. A state entered
// starts at normalized time 0; a non-looping state stops at 1 and holds its last pose. During a
// cross-fade the current state is still the one being left; getNextStateInfo() tells the other.
//
// Parameters go by ParameterId: a name hashed once (see ParameterId.h). Names that the controller
// does not declare, and parameters used as the wrong kind, are logged
// once per animator and name and otherwise ignored; reading them gives 0 or false.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/anim/AnimatorStateInfo.h"
#include "platform/anim/ParameterId.h"
#include "platform/core/Behaviour.h"

namespace anim {

class Animator : public core::Behaviour {
public:
    Animator();

    float speed = 1.f;             // multiplies every state's playback rate and every cross-fade
    bool applyRootMotion = false;  // for whoever moves the character from its animation

    // A null controller counts as the empty one. Parameters go to their defaults and every layer to
    // its entry state at normalized time 0.
    void setController(std::shared_ptr<const AnimatorController> controller);
    // Loads and sets a controller file; on any error logs every message, falls back to the empty
    // controller and returns false.
    bool loadController(const std::filesystem::path& file);
    const AnimatorController& controller() const { return *controller_; }

    void setFloat(ParameterId name, float value);
    float getFloat(ParameterId name) const;
    void setInteger(ParameterId name, int value);
    int getInteger(ParameterId name) const;
    void setBool(ParameterId name, bool value);
    bool getBool(ParameterId name) const;  // of a trigger: whether it is set
    void setTrigger(ParameterId name);
    void resetTrigger(ParameterId name);
    bool hasParameter(ParameterId name) const { return controller_->findParameter(name) >= 0; }

    int layerCount() const { return static_cast<int>(layers_.size()); }
    int getLayerIndex(std::string_view name) const { return controller_->findLayer(name); }
    std::string_view getLayerName(int layer) const;
    float getLayerWeight(int layer) const;
    void setLayerWeight(int layer, float weight);  // from 0 to 1; the base layer stays at 1

    AnimatorStateInfo getCurrentStateInfo(int layer) const;
    // The state a cross-fade leads to; an empty info when none is under way.
    AnimatorStateInfo getNextStateInfo(int layer) const;
    bool isInTransition(int layer) const;
    AnimatorTransitionInfo getAnimatorTransitionInfo(int layer) const;
    bool hasState(int layer, std::string_view state) const { return controller_->findState(layer, state) >= 0; }

    // Jumps to a state at once (no cross-fade) at the given normalized time. Layer -1: the first layer
    // that has the state. False, logged, when there is no such state.
    bool play(std::string_view state, int layer = -1, float normalizedTime = 0.f);
    // Parameters back to their defaults and every layer to its entry state, as when just made.
    void rebind();

    void lateUpdate() override;

private:
    using Controller = AnimatorController;

    struct Value {
        float number = 0.f;
        int integer = 0;
        bool flag = false;
    };
    struct LayerRun {
        int current = 0;
        float currentTime = 0.f;  // normalized
        int next = -1;            // state faded to, or -1
        float nextTime = 0.f;
        float fadeElapsed = 0.f;  // seconds
        float fadeDuration = 0.f;
        float weight = 1.f;
    };
    enum class Problem { UnknownParameter, WrongKind, UnknownLayer, UnknownState };
    struct Reported {
        Problem problem;
        std::string name;
        int layer;
    };

    void step(float seconds);
    void stepLayer(int layer, float seconds);
    float rate(const Controller::State& state) const;
    void advance(const Controller::State& state, float& normalizedTime, float seconds) const;
    const Controller::Transition* pickTransition(const Controller::Layer& layer, const LayerRun& run) const;
    bool holds(const Controller::Transition& transition) const;
    void fire(LayerRun& run, const Controller::Transition& transition);
    AnimatorStateInfo infoOf(int layer, int state, float normalizedTime) const;

    // The parameter's index when it exists and has the wanted kind; otherwise -1, reported once.
    int parameter(ParameterId name, Controller::ParameterType wanted, bool triggerReadsAsBool = false) const;
    bool validLayer(int layer) const;
    void reportOnce(Problem problem, std::string_view name, std::string_view detail = {}, int layer = -1) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Value> values_;
    std::vector<LayerRun> layers_;
    mutable std::vector<Reported> reported_;
};

}  // namespace anim
