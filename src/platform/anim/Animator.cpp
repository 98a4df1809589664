/*
 * Runs an AnimatorController's state machine: the controller holds the shared, constant
 * definition, while this object holds the parameter values and each layer's current state, fade
 * and weight. Callers set parameters by name; once a frame lateUpdate passes the frame time to
 * step, which advances each layer and then lets at most one transition per layer fire. A firing
 * transition clears the triggers it tested and either switches at once or starts a fade that later
 * steps complete. Misuse such as an unknown name is logged once and otherwise ignored.
 */
#include "platform/anim/Animator.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "platform/core/Time.h"

namespace anim {

namespace {

const char* kindName(AnimatorController::ParameterType type) {
    switch (type) {
        case AnimatorController::ParameterType::Float:
            return "float";
        case AnimatorController::ParameterType::Int:
            return "int";
        case AnimatorController::ParameterType::Bool:
            return "bool";
        case AnimatorController::ParameterType::Trigger:
            return "trigger";
    }
    return "?";
}

}  // namespace

Animator::Animator() {
    setController(nullptr);
}

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
    // A null controller becomes the shared empty one, so the rest of the class can dereference
    // controller_ without checking.
    controller_ = controller ? std::move(controller) : AnimatorController::empty();
    // values_ and layers_ run parallel to the controller's parameters and layers and share their
    // indices, so both must have the new sizes before rebind fills them.
    values_.resize(controller_->parameters().size());
    layers_.resize(controller_->layers().size());
    rebind();
}

bool Animator::loadController(const std::filesystem::path& file) {
    auto loaded = AnimatorController::loadFile(file);
    if (!loaded.controller) {
        for (const auto& e : loaded.errors) spdlog::error("anim: {}", e.text());
        spdlog::error("anim: '{}' runs an empty controller instead of {}", gameObject().name, file.generic_string());
    }
    // After a failed load this passes null, which drops the previous controller too; the
    // comparison below then yields false.
    setController(std::move(loaded.controller));
    return controller_ != AnimatorController::empty();
}

// Puts parameters back to their defaults and layers into their entry states at time 0 with no fade
// (next is -1). Weights set at run time are lost as well.
void Animator::rebind() {
    const auto& parameters = controller_->parameters();
    for (std::size_t i = 0; i < parameters.size(); ++i)
        values_[i] = {parameters[i].defaultFloat, parameters[i].defaultInt, parameters[i].defaultBool};
    const auto& layers = controller_->layers();
    for (std::size_t i = 0; i < layers.size(); ++i)
        layers_[i] = {layers[i].entry, 0.f, -1, 0.f, 0.f, 0.f, layers[i].weight};
}

// ---- parameters ----

void Animator::reportOnce(Problem problem, std::string_view name, std::string_view detail, int layer) const {
    // Parameters are typically touched every frame, so a repeated problem must not flood the log.
    // The key is problem, layer and name; detail is not part of it, so using one parameter as two
    // different wrong kinds is reported only the first time.
    for (const Reported& r : reported_)
        if (r.problem == problem && r.layer == layer && r.name == name) return;
    reported_.push_back({problem, std::string(name), layer});
    const std::string& object = gameObject().name;
    const std::string& source = controller_->source();
    switch (problem) {
        case Problem::UnknownParameter:
            spdlog::warn("anim: '{}': no parameter \"{}\" in {}; ignored", object, name, source);
            break;
        case Problem::WrongKind:
            spdlog::warn("anim: '{}': parameter \"{}\" of {} is not used as a {}; ignored", object, name, source,
                         detail);
            break;
        case Problem::UnknownLayer:
            spdlog::warn("anim: '{}': no layer {} in {}", object, layer, source);
            break;
        case Problem::UnknownState:
            if (layer < 0)
                spdlog::warn("anim: '{}': no state \"{}\" on any layer of {}", object, name, source);
            else
                spdlog::warn("anim: '{}': no state \"{}\" on layer {} of {}", object, name, layer, source);
            break;
    }
}

// Resolves a name to an index into values_, or -1 after reporting an unknown name or wrong kind.
// Setters then do nothing and getters return zero or false. Only getBool lets a trigger pass as a
// bool; setBool on a trigger is refused.
int Animator::parameter(ParameterId name, Controller::ParameterType wanted, bool triggerReadsAsBool) const {
    const int index = controller_->findParameter(name);
    if (index < 0) {
        reportOnce(Problem::UnknownParameter, name.name());
        return -1;
    }
    const auto type = controller_->parameters()[index].type;
    if (type != wanted && !(triggerReadsAsBool && type == Controller::ParameterType::Trigger)) {
        reportOnce(Problem::WrongKind, name.name(), kindName(wanted));
        return -1;
    }
    return index;
}

void Animator::setFloat(ParameterId name, float value) {
    if (int i = parameter(name, Controller::ParameterType::Float); i >= 0) values_[i].number = value;
}

float Animator::getFloat(ParameterId name) const {
    const int i = parameter(name, Controller::ParameterType::Float);
    return i >= 0 ? values_[i].number : 0.f;
}

void Animator::setInteger(ParameterId name, int value) {
    if (int i = parameter(name, Controller::ParameterType::Int); i >= 0) values_[i].integer = value;
}

int Animator::getInteger(ParameterId name) const {
    const int i = parameter(name, Controller::ParameterType::Int);
    return i >= 0 ? values_[i].integer : 0;
}

void Animator::setBool(ParameterId name, bool value) {
    if (int i = parameter(name, Controller::ParameterType::Bool); i >= 0) values_[i].flag = value;
}

bool Animator::getBool(ParameterId name) const {
    const int i = parameter(name, Controller::ParameterType::Bool, true);
    return i >= 0 && values_[i].flag;
}

void Animator::setTrigger(ParameterId name) {
    if (int i = parameter(name, Controller::ParameterType::Trigger); i >= 0) values_[i].flag = true;
}

void Animator::resetTrigger(ParameterId name) {
    if (int i = parameter(name, Controller::ParameterType::Trigger); i >= 0) values_[i].flag = false;
}

// ---- layers ----

bool Animator::validLayer(int layer) const {
    if (layer >= 0 && layer < layerCount()) return true;
    reportOnce(Problem::UnknownLayer, {}, {}, layer);
    return false;
}

std::string_view Animator::getLayerName(int layer) const {
    return validLayer(layer) ? std::string_view(controller_->layers()[layer].name) : std::string_view();
}

float Animator::getLayerWeight(int layer) const {
    return validLayer(layer) ? layers_[layer].weight : 0.f;
}

void Animator::setLayerWeight(int layer, float weight) {
    // Layer 0 keeps the weight its controller gave it; attempts to change it are dropped silently.
    if (!validLayer(layer) || layer == 0) return;
    layers_[layer].weight = std::clamp(weight, 0.f, 1.f);
}

AnimatorStateInfo Animator::infoOf(int layer, int state, float normalizedTime) const {
    const Controller::State& s = controller_->layers()[layer].states[state];
    // rate divides by the duration, so multiplying by it again leaves the plain playback speed:
    // state speed 2, speed parameter 0.5 and animator speed 1 give 1.
    return {s.name, state, normalizedTime, s.duration, rate(s) * s.duration * std::max(speed, 0.f), s.loop};
}

AnimatorStateInfo Animator::getCurrentStateInfo(int layer) const {
    if (!validLayer(layer)) return {};
    return infoOf(layer, layers_[layer].current, layers_[layer].currentTime);
}

AnimatorStateInfo Animator::getNextStateInfo(int layer) const {
    if (!validLayer(layer) || layers_[layer].next < 0) return {};
    return infoOf(layer, layers_[layer].next, layers_[layer].nextTime);
}

bool Animator::isInTransition(int layer) const {
    return validLayer(layer) && layers_[layer].next >= 0;
}

AnimatorTransitionInfo Animator::getAnimatorTransitionInfo(int layer) const {
    if (!isInTransition(layer)) return {};
    const LayerRun& run = layers_[layer];
    const auto& states = controller_->layers()[layer].states;
    // The division is sound because fire sets next only for a transition whose duration is above
    // zero.
    return {true, states[run.current].name, states[run.next].name,
            std::clamp(run.fadeElapsed / run.fadeDuration, 0.f, 1.f), run.fadeDuration};
}

bool Animator::play(std::string_view state, int layer, float normalizedTime) {
    // Layer -1 means the first layer that has the state; assigning layer inside the loop also ends
    // it.
    if (layer == -1) {
        for (int i = 0; i < layerCount() && layer == -1; ++i)
            if (controller_->findState(i, state) >= 0) layer = i;
        if (layer == -1) {
            reportOnce(Problem::UnknownState, state);
            return false;
        }
    }
    if (!validLayer(layer)) return false;
    const int index = controller_->findState(layer, state);
    if (index < 0) {
        reportOnce(Problem::UnknownState, state, {}, layer);
        return false;
    }
    LayerRun& run = layers_[layer];
    run.current = index;
    run.currentTime = std::max(normalizedTime, 0.f);
    // A start time of 1.5 becomes 1 for a state that does not loop, matching advance; a looping
    // state keeps 1.5.
    if (!controller_->layers()[layer].states[index].loop) run.currentTime = std::min(run.currentTime, 1.f);
    // Playing a state directly drops any fade in progress.
    run.next = -1;
    return true;
}

// ---- stepping ----

void Animator::lateUpdate() {
    step(core::Time::deltaTime());
}

void Animator::step(float seconds) {
    const float scaled = seconds * std::max(speed, 0.f);
    // Written as a negation so that NaN is rejected too. With no time passing, transitions are not
    // tested either, so a trigger set during a pause stays set until time moves again.
    if (!(scaled > 0.f)) return;
    for (int i = 0; i < layerCount(); ++i) stepLayer(i, scaled);
}

// Normalized time gained per second: a 2 second state at speed 1 advances 0.5 per second. A
// negative speed parameter counts as 0, which holds the state still.
float Animator::rate(const Controller::State& state) const {
    float r = state.speed;
    if (state.speedParameter >= 0) r *= std::max(values_[state.speedParameter].number, 0.f);
    return r / state.duration;
}

void Animator::advance(const Controller::State& state, float& normalizedTime, float seconds) const {
    normalizedTime += seconds * rate(state);
    // Looping states are not wrapped, so their time keeps growing: 2.25 means a quarter into the
    // third pass.
    if (!state.loop && normalizedTime > 1.f) normalizedTime = 1.f;
}

// The order matters: times advance first, a finished fade then makes its target the current state,
// and only then are transitions tested. The new state's own transitions can therefore fire in the
// same step that ends the fade.
void Animator::stepLayer(int layer, float seconds) {
    const Controller::Layer& def = controller_->layers()[layer];
    LayerRun& run = layers_[layer];
    advance(def.states[run.current], run.currentTime, seconds);
    if (run.next >= 0) {
        advance(def.states[run.next], run.nextTime, seconds);
        run.fadeElapsed += seconds;
        if (run.fadeElapsed >= run.fadeDuration) {
            run.current = run.next;
            // The target has been playing since the fade began, so its time carries over instead
            // of restarting at 0.
            run.currentTime = run.nextTime;
            run.next = -1;
        }
    }
    if (const Controller::Transition* transition = pickTransition(def, run)) fire(run, *transition);
}

// All conditions must hold, so a transition without conditions always passes. This only reads
// triggers; fire clears them, so a transition that fails on another condition leaves its trigger
// set.
bool Animator::holds(const Controller::Transition& transition) const {
    for (const Controller::Condition& c : transition.conditions) {
        const Value& v = values_[c.parameter];
        const auto type = controller_->parameters()[c.parameter].type;
        bool ok = false;
        switch (c.test) {
            case Controller::Test::TriggerSet:
                ok = v.flag;
                break;
            case Controller::Test::Equals:
                ok = type == Controller::ParameterType::Bool ? v.flag == c.flag : v.integer == c.integer;
                break;
            case Controller::Test::NotEquals:
                ok = type == Controller::ParameterType::Bool ? v.flag != c.flag : v.integer != c.integer;
                break;
            case Controller::Test::Greater:
                ok = type == Controller::ParameterType::Float ? v.number > c.number : v.integer > c.integer;
                break;
            case Controller::Test::Less:
                ok = type == Controller::ParameterType::Float ? v.number < c.number : v.integer < c.integer;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

const AnimatorController::Transition* Animator::pickTransition(const Controller::Layer& layer,
                                                               const LayerRun& run) const {
    // The state the layer is heading for. An "Any" transition to it is skipped unless toSelf is
    // set; otherwise a bool that stays true would restart the same state on every step.
    const int heading = run.next >= 0 ? run.next : run.current;
    for (const Controller::Transition& t : layer.anyTransitions)
        if ((t.to != heading || t.toSelf) && holds(t)) return &t;
    // During a fade only "Any" transitions may interrupt; the current state's own transitions wait
    // until it ends.
    if (run.next >= 0) return nullptr;
    for (const Controller::Transition& t : layer.states[run.current].transitions)
        if ((!t.hasExitTime || run.currentTime >= t.exitTime) && holds(t)) return &t;
    return nullptr;
}

void Animator::fire(LayerRun& run, const Controller::Transition& transition) {
    // Parameters are shared by all layers and layers step in index order, so a trigger consumed on
    // layer 0 is already clear when layer 1 tests it.
    for (const Controller::Condition& c : transition.conditions)
        if (c.test == Controller::Test::TriggerSet) values_[c.parameter].flag = false;
    if (run.next >= 0) {  // an "Any" transition cut the fade short
        // The fade's target becomes the source of the new transition at the time it had reached,
        // and the older state is dropped, as a layer holds at most two states.
        run.current = run.next;
        run.currentTime = run.nextTime;
        run.next = -1;
    }
    if (transition.duration <= 0.f) {
        run.current = transition.to;
        run.currentTime = 0.f;
        return;
    }
    // The fade's elapsed time grows from the next step on: with a duration of 0.25 and steps of
    // 0.1 it reaches 0.3 and completes on the third.
    run.next = transition.to;
    run.nextTime = 0.f;
    run.fadeElapsed = 0.f;
    run.fadeDuration = transition.duration;
}

}  // namespace anim
