#include "platform/anim/AnimatorControllerReader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace anim {

namespace {

using Controller = AnimatorController;

constexpr std::size_t kMaxErrors = 64;  // a file that is wrong everywhere still gives a readable report
constexpr std::string_view kAny = "Any";

std::string child(const std::string& pointer, std::string_view key) {
    std::string out = pointer;
    out += '/';
    for (char c : key) {  // JSON pointer escapes, for the unknown keys we echo back
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

std::string child(const std::string& pointer, std::size_t index) {
    return pointer + '/' + std::to_string(index);
}

std::string inQuotes(std::string_view text) {
    return '"' + std::string(text) + '"';
}

const char* typeName(Controller::ParameterType type) {
    switch (type) {
        case Controller::ParameterType::Float:
            return "float";
        case Controller::ParameterType::Int:
            return "int";
        case Controller::ParameterType::Bool:
            return "bool";
        case Controller::ParameterType::Trigger:
            return "trigger";
    }
    return "?";
}

}  // namespace

AnimatorControllerReader::AnimatorControllerReader(std::string_view source) : source_(source) {
    controller_.source_ = source_;
}

void AnimatorControllerReader::error(const std::string& pointer, std::string_view what) {
    if (errors_.size() == kMaxErrors) errors_.push_back(source_ + ": more errors follow; fix these first");
    if (errors_.size() > kMaxErrors) return;
    errors_.push_back(source_ + ": " + (pointer.empty() ? std::string("/") : pointer) + ": " + std::string(what));
}

void AnimatorControllerReader::checkFields(const Json& object, const std::string& pointer,
                                           std::initializer_list<std::string_view> known) {
    for (const auto& [key, value] : object.items())
        if (std::find(known.begin(), known.end(), key) == known.end()) error(child(pointer, key), "unknown field");
}

std::optional<std::string> AnimatorControllerReader::readName(const Json& object, std::string_view key,
                                                              const std::string& pointer, bool required) {
    auto it = object.find(key);
    if (it == object.end()) {
        if (required) error(child(pointer, key), "required");
        return std::nullopt;
    }
    if (!it->is_string() || it->get_ref<const std::string&>().empty()) {
        error(child(pointer, key), "must be a non-empty text");
        return std::nullopt;
    }
    return it->get<std::string>();
}

std::optional<float> AnimatorControllerReader::readNumber(const Json& object, std::string_view key,
                                                          const std::string& pointer, bool required) {
    auto it = object.find(key);
    if (it == object.end()) {
        if (required) error(child(pointer, key), "required");
        return std::nullopt;
    }
    if (!it->is_number()) {
        error(child(pointer, key), "must be a number");
        return std::nullopt;
    }
    const float value = it->get<float>();
    if (!std::isfinite(value)) {
        error(child(pointer, key), "is out of range");
        return std::nullopt;
    }
    return value;
}

std::optional<bool> AnimatorControllerReader::readBool(const Json& object, std::string_view key,
                                                       const std::string& pointer) {
    auto it = object.find(key);
    if (it == object.end()) return std::nullopt;
    if (!it->is_boolean()) {
        error(child(pointer, key), "must be true or false");
        return std::nullopt;
    }
    return it->get<bool>();
}

AnimatorController::LoadResult AnimatorControllerReader::read(std::string_view json) {
    Json root;
    try {
        root = Json::parse(json.begin(), json.end());
    } catch (const Json::parse_error& e) {
        // nlohmann says "[json.exception.parse_error.101] parse error at line 3, column 14: <why>"; the
        // position stands where the other messages name a field.
        const std::string what = e.what();
        const auto at = what.find("at line ");
        const auto why = at == std::string::npos ? std::string::npos : what.find(": ", at);
        if (why == std::string::npos)
            errors_.push_back(source_ + ": not valid JSON: " + what);
        else
            errors_.push_back(source_ + ": " + what.substr(at + 3, why - at - 3) +
                              ": not valid JSON: " + what.substr(why + 2));
        return {nullptr, std::move(errors_)};
    }

    if (!root.is_object()) {
        error("", "must be an object with \"parameters\" and \"layers\"");
        return {nullptr, std::move(errors_)};
    }
    checkFields(root, "", {"description", "parameters", "layers"});
    if (auto it = root.find("description"); it != root.end()) {
        const bool lines =
            it->is_array() && std::all_of(it->begin(), it->end(), [](const Json& line) { return line.is_string(); });
        if (!it->is_string() && !lines) error("/description", "must be a text or a list of texts");
    }
    readParameters(root);
    readLayers(root);

    if (!errors_.empty()) return {nullptr, std::move(errors_)};
    controller_.indexParameters();
    return {std::make_shared<const AnimatorController>(std::move(controller_)), {}};
}

void AnimatorControllerReader::readParameters(const Json& root) {
    auto it = root.find("parameters");
    if (it == root.end()) return;  // a controller may run on time and exit times alone
    if (!it->is_array()) {
        error("/parameters", "must be a list");
        return;
    }
    for (std::size_t i = 0; i < it->size(); ++i) readParameter((*it)[i], child("/parameters", i));
    // Conditions look parameters up while the layers are read.
    controller_.indexParameters();
}

void AnimatorControllerReader::readParameter(const Json& entry, const std::string& pointer) {
    if (!entry.is_object()) {
        error(pointer, "must be an object");
        return;
    }
    checkFields(entry, pointer, {"name", "type", "default"});
    Controller::Parameter parameter;
    auto name = readName(entry, "name", pointer, true);
    auto type = readName(entry, "type", pointer, true);
    if (type) {
        if (*type == "float")
            parameter.type = Controller::ParameterType::Float;
        else if (*type == "int")
            parameter.type = Controller::ParameterType::Int;
        else if (*type == "bool")
            parameter.type = Controller::ParameterType::Bool;
        else if (*type == "trigger")
            parameter.type = Controller::ParameterType::Trigger;
        else {
            error(child(pointer, "type"), "must be \"float\", \"int\", \"bool\" or \"trigger\"");
            type.reset();
        }
    }
    if (auto it = entry.find("default"); it != entry.end() && type) {
        const std::string at = child(pointer, "default");
        switch (parameter.type) {
            case Controller::ParameterType::Float:
                if (auto value = readNumber(entry, "default", pointer, false)) parameter.defaultFloat = *value;
                break;
            case Controller::ParameterType::Int:
                if (!it->is_number_integer() || it->get<long long>() < std::numeric_limits<int>::min() ||
                    it->get<long long>() > std::numeric_limits<int>::max())
                    error(at, "must be a whole number");
                else
                    parameter.defaultInt = it->get<int>();
                break;
            case Controller::ParameterType::Bool:
                if (auto value = readBool(entry, "default", pointer)) parameter.defaultBool = *value;
                break;
            case Controller::ParameterType::Trigger:
                error(at, "a trigger starts unset and takes no default");
                break;
        }
    }
    if (!name || !type) return;
    if (controller_.findParameterLinear(*name) >= 0) {
        error(child(pointer, "name"), "a parameter named " + inQuotes(*name) + " is already declared");
        return;
    }
    parameter.name = std::move(*name);
    controller_.parameters_.push_back(std::move(parameter));
}

void AnimatorControllerReader::readLayers(const Json& root) {
    auto it = root.find("layers");
    if (it == root.end()) {
        error("/layers", "required");
        return;
    }
    if (!it->is_array() || it->empty()) {
        error("/layers", "must be a list of at least one layer");
        return;
    }
    for (std::size_t i = 0; i < it->size(); ++i) readLayer((*it)[i], static_cast<int>(i), child("/layers", i));
}

void AnimatorControllerReader::readLayer(const Json& entry, int index, const std::string& pointer) {
    // Keep the layer's place even when it is broken, so later layers keep their indices in messages
    // and in the animator.
    Controller::Layer& layer = controller_.layers_.emplace_back();
    if (!entry.is_object()) {
        error(pointer, "must be an object");
        return;
    }
    checkFields(entry, pointer, {"name", "weight", "additive", "entry", "states", "transitions"});
    if (auto name = readName(entry, "name", pointer, true)) {
        if (controller_.findLayer(*name) >= 0)
            error(child(pointer, "name"), "a layer named " + inQuotes(*name) + " is already declared");
        layer.name = std::move(*name);
    }
    if (auto weight = readNumber(entry, "weight", pointer, false)) {
        if (*weight < 0.f || *weight > 1.f)
            error(child(pointer, "weight"), "must be from 0 to 1");
        else if (index == 0 && *weight != 1.f)
            error(child(pointer, "weight"), "the base layer always plays at full weight");
        else
            layer.weight = *weight;
    }
    if (auto additive = readBool(entry, "additive", pointer)) {
        if (index == 0 && *additive)
            error(child(pointer, "additive"), "the base layer has nothing beneath it to add to");
        else
            layer.additive = *additive;
    }

    auto states = entry.find("states");
    if (states == entry.end()) {
        error(child(pointer, "states"), "required");
        return;
    }
    if (!states->is_array() || states->empty()) {
        error(child(pointer, "states"), "must be a list of at least one state");
        return;
    }
    const std::string statesAt = child(pointer, "states");
    for (std::size_t i = 0; i < states->size(); ++i) readState((*states)[i], layer, child(statesAt, i));

    if (auto name = readName(entry, "entry", pointer, false)) {
        layer.entry = controller_.findStateIn(layer, *name);
        if (layer.entry < 0) {
            error(child(pointer, "entry"), "no state named " + inQuotes(*name) + " in layer " + inQuotes(layer.name));
            layer.entry = 0;
        }
    }

    auto transitions = entry.find("transitions");
    if (transitions == entry.end()) return;
    if (!transitions->is_array()) {
        error(child(pointer, "transitions"), "must be a list");
        return;
    }
    const std::string transitionsAt = child(pointer, "transitions");
    for (std::size_t i = 0; i < transitions->size(); ++i)
        readTransition((*transitions)[i], layer, child(transitionsAt, i));
}

void AnimatorControllerReader::readState(const Json& entry, Controller::Layer& layer, const std::string& pointer) {
    // Like layers, a broken state keeps its index.
    Controller::State& state = layer.states.emplace_back();
    if (!entry.is_object()) {
        error(pointer, "must be an object");
        return;
    }
    checkFields(entry, pointer, {"name", "duration", "loop", "speed", "speedParameter"});
    if (auto name = readName(entry, "name", pointer, true)) {
        if (*name == kAny)
            error(child(pointer, "name"), "\"Any\" stands for every state in transitions and cannot name one");
        else if (controller_.findStateIn(layer, *name) >= 0)
            error(child(pointer, "name"), "a state named " + inQuotes(*name) + " is already in this layer");
        state.name = std::move(*name);
    }
    if (auto duration = readNumber(entry, "duration", pointer, true)) {
        if (*duration <= 0.f)
            error(child(pointer, "duration"), "must be positive");
        else
            state.duration = *duration;
    }
    if (auto loop = readBool(entry, "loop", pointer)) state.loop = *loop;
    if (auto speed = readNumber(entry, "speed", pointer, false)) {
        if (*speed < 0.f)
            error(child(pointer, "speed"), "must not be negative");
        else
            state.speed = *speed;
    }
    if (auto name = readName(entry, "speedParameter", pointer, false)) {
        const int parameter = controller_.findParameter(*name);
        if (parameter < 0)
            error(child(pointer, "speedParameter"), "no parameter named " + inQuotes(*name));
        else if (controller_.parameters_[parameter].type != Controller::ParameterType::Float)
            error(child(pointer, "speedParameter"), inQuotes(*name) + " is a " +
                                                        typeName(controller_.parameters_[parameter].type) +
                                                        "; a speed comes from a float");
        else
            state.speedParameter = parameter;
    }
}

std::vector<int> AnimatorControllerReader::readSources(const Json& from, const Controller::Layer& layer,
                                                       const std::string& pointer) {
    std::vector<int> sources;
    auto one = [&](const Json& name, const std::string& at) {
        if (!name.is_string() || name.get_ref<const std::string&>().empty()) {
            error(at, "must be a state name");
            return;
        }
        const std::string& text = name.get_ref<const std::string&>();
        const int state = controller_.findStateIn(layer, text);
        if (state < 0)
            error(at, "no state named " + inQuotes(text) + " in layer " + inQuotes(layer.name));
        else
            sources.push_back(state);
    };
    if (from.is_string() && from.get_ref<const std::string&>() == kAny) {
        sources.push_back(Controller::kAnyState);
    } else if (from.is_array()) {
        if (from.empty()) error(pointer, "must name at least one state");
        for (std::size_t i = 0; i < from.size(); ++i) {
            if (from[i].is_string() && from[i].get_ref<const std::string&>() == kAny)
                error(child(pointer, i), "\"Any\" stands alone, not in a list");
            else
                one(from[i], child(pointer, i));
        }
    } else {
        one(from, pointer);
    }
    return sources;
}

void AnimatorControllerReader::readTransition(const Json& entry, Controller::Layer& layer, const std::string& pointer) {
    if (!entry.is_object()) {
        error(pointer, "must be an object");
        return;
    }
    checkFields(entry, pointer, {"from", "to", "conditions", "exitTime", "duration", "toSelf"});
    const std::size_t errorsBefore = errors_.size();
    Controller::Transition transition;

    std::vector<int> sources;
    if (auto from = entry.find("from"); from == entry.end())
        error(child(pointer, "from"), "required");
    else
        sources = readSources(*from, layer, child(pointer, "from"));
    const bool fromAny = sources.size() == 1 && sources[0] == Controller::kAnyState;

    if (auto to = readName(entry, "to", pointer, true)) {
        transition.to = controller_.findStateIn(layer, *to);
        if (*to == kAny)
            error(child(pointer, "to"), "a transition leads to one state, not \"Any\"");
        else if (transition.to < 0)
            error(child(pointer, "to"), "no state named " + inQuotes(*to) + " in layer " + inQuotes(layer.name));
    }

    if (auto conditions = entry.find("conditions"); conditions != entry.end()) {
        const std::string at = child(pointer, "conditions");
        if (!conditions->is_array()) {
            error(at, "must be a list");
        } else {
            for (std::size_t i = 0; i < conditions->size(); ++i)
                if (auto condition = readCondition((*conditions)[i], child(at, i)))
                    transition.conditions.push_back(*condition);
        }
    }

    if (auto exitTime = readNumber(entry, "exitTime", pointer, false)) {
        const std::string at = child(pointer, "exitTime");
        if (*exitTime < 0.f) {
            error(at, "must not be negative");
        } else if (fromAny) {
            error(at, "an \"Any\" transition has no source state whose time it could wait for");
        } else {
            transition.hasExitTime = true;
            transition.exitTime = *exitTime;
            for (int source : sources)
                if (!layer.states[source].loop && *exitTime > 1.f)
                    error(at, "state " + inQuotes(layer.states[source].name) +
                                  " does not loop, so its normalized time stops at 1");
        }
    }
    if (auto duration = readNumber(entry, "duration", pointer, false)) {
        if (*duration < 0.f)
            error(child(pointer, "duration"), "must not be negative");
        else
            transition.duration = *duration;
    }
    if (auto toSelf = readBool(entry, "toSelf", pointer)) {
        if (!fromAny && *toSelf) error(child(pointer, "toSelf"), "applies only to \"Any\" transitions");
        transition.toSelf = *toSelf;
    }
    if (transition.conditions.empty() && !transition.hasExitTime && errors_.size() == errorsBefore)
        error(pointer, "needs a condition or an exit time, or it would fire on every frame");

    if (errors_.size() != errorsBefore) return;
    for (int source : sources) {
        transition.from = source;
        if (source == Controller::kAnyState)
            layer.anyTransitions.push_back(transition);
        else
            layer.states[source].transitions.push_back(transition);
    }
}

std::optional<Controller::Condition> AnimatorControllerReader::readCondition(const Json& entry,
                                                                             const std::string& pointer) {
    if (!entry.is_object()) {
        error(pointer, "must be an object");
        return std::nullopt;
    }
    checkFields(entry, pointer, {"parameter", "equals", "notEquals", "greater", "less"});
    auto name = readName(entry, "parameter", pointer, true);
    if (!name) return std::nullopt;
    Controller::Condition condition;
    condition.parameter = controller_.findParameter(*name);
    if (condition.parameter < 0) {
        error(child(pointer, "parameter"), "no parameter named " + inQuotes(*name));
        return std::nullopt;
    }
    const auto type = controller_.parameters_[condition.parameter].type;

    struct Candidate {
        std::string_view key;
        Controller::Test test;
    };
    static constexpr Candidate kTests[] = {{"equals", Controller::Test::Equals},
                                           {"notEquals", Controller::Test::NotEquals},
                                           {"greater", Controller::Test::Greater},
                                           {"less", Controller::Test::Less}};
    const Candidate* found = nullptr;
    for (const Candidate& candidate : kTests) {
        if (!entry.contains(candidate.key)) continue;
        if (found) {
            error(pointer, "holds more than one test; use one condition per test");
            return std::nullopt;
        }
        found = &candidate;
    }

    const std::string kind = std::string(typeName(type));
    if (type == Controller::ParameterType::Trigger) {
        if (found) {
            error(child(pointer, found->key), inQuotes(*name) + " is a trigger and takes no test");
            return std::nullopt;
        }
        condition.test = Controller::Test::TriggerSet;
        return condition;
    }
    if (!found) {
        const char* needs = type == Controller::ParameterType::Bool ? "\"equals\" or \"notEquals\""
                            : type == Controller::ParameterType::Float
                                ? "\"greater\" or \"less\""
                                : "\"equals\", \"notEquals\", \"greater\" or \"less\"";
        error(pointer, inQuotes(*name) + " is a " + kind + " and needs a test: " + needs);
        return std::nullopt;
    }
    condition.test = found->test;
    const std::string at = child(pointer, found->key);
    const Json& value = entry.at(found->key);
    switch (type) {
        case Controller::ParameterType::Bool:
            if (found->test != Controller::Test::Equals && found->test != Controller::Test::NotEquals) {
                error(at, inQuotes(*name) + " is a bool; compare it with \"equals\" or \"notEquals\"");
                return std::nullopt;
            }
            if (!value.is_boolean()) {
                error(at, "must be true or false");
                return std::nullopt;
            }
            condition.flag = value.get<bool>();
            return condition;
        case Controller::ParameterType::Float:
            if (found->test != Controller::Test::Greater && found->test != Controller::Test::Less) {
                error(at, inQuotes(*name) + " is a float; compare it with \"greater\" or \"less\"");
                return std::nullopt;
            }
            if (auto number = readNumber(entry, found->key, pointer, true)) {
                condition.number = *number;
                return condition;
            }
            return std::nullopt;
        case Controller::ParameterType::Int:
            if (!value.is_number_integer() || value.get<long long>() < std::numeric_limits<int>::min() ||
                value.get<long long>() > std::numeric_limits<int>::max()) {
                error(at, "must be a whole number");
                return std::nullopt;
            }
            condition.integer = value.get<int>();
            return condition;
        case Controller::ParameterType::Trigger:
            break;
    }
    return std::nullopt;
}

}  // namespace anim
