/*
 * Turns the JSON of an animator controller into the index-based tables an Animator runs,
 * collecting problems in one shared context, ctx_. Schemas first copy the records into plain entry
 * structs that still hold names and raw JSON; build then walks those entries and fills
 * controller_. Order matters: parameters are read and indexed before layers, and a layer's states
 * before its entry and transitions, because names are resolved against what is already stored.
 * Reading carries on past many errors, so one load can report several, but a controller comes out
 * only when none was recorded.
 */
#include "platform/anim/AnimatorControllerReader.h"

#include <algorithm>
#include <array>

#include "platform/schema/JsonParser.h"
#include "platform/schema/RecordSchema.h"

namespace schema {
template <>
struct EnumNames<anim::AnimatorController::ParameterType> {
    static constexpr std::string_view typeName = "ParameterType";
    // In the order of the enumerators Float, Int, Bool, Trigger; a new parameter type needs its
    // name at the matching place.
    static constexpr std::array<std::string_view, 4> names{"float", "int", "bool", "trigger"};
};
}  // namespace schema

namespace anim {

using Controller = AnimatorController;
using Reader = AnimatorControllerReader;

struct Reader::ParameterEntry {
    std::string name;
    Controller::ParameterType type{};
    // Kept as raw JSON because the schema cannot know the kind before "type" is read;
    // readParameter converts it. Null means no default was given.
    nlohmann::json defaultValue;  // its kind follows the type
};

struct Reader::ConditionEntry {
    std::string parameter;
    // Left null when not given. readCondition relies on that to tell which test is present, so a
    // given false or 0 still counts as a test.
    nlohmann::json equals, notEquals, greater, less;  // the one test given; its kind follows the parameter
};

struct Reader::TransitionEntry {
    nlohmann::json from;  // a state name, a list of them, or "Any"
    std::string to;
    std::vector<ConditionEntry> conditions;
    // Optional because 0 is a valid exit time and differs from none: it sets hasExitTime, which
    // alone is enough to let a transition do without conditions.
    std::optional<float> exitTime;
    float duration{};
    bool toSelf{};
};

struct Reader::StateEntry {
    std::string name;
    float duration{};
    bool loop{};
    float speed{};
    // Still a name here; readState turns it into an index into the controller's parameters.
    std::string speedParameter;
};

struct Reader::LayerEntry {
    std::string name;
    float weight{};
    bool additive{};
    std::string entry;
    std::vector<StateEntry> states;
    std::vector<TransitionEntry> transitions;
};

struct Reader::FileEntry {
    nlohmann::json description;  // a text or a list of lines
    std::vector<ParameterEntry> parameters;
    std::vector<LayerEntry> layers;
};

// The schemas of the file's records. They live in namespace anim (file-local), where
// argument-dependent lookup finds them for the nested records.
static const schema::RecordSchema<Reader::ParameterEntry>& schemaFor(std::type_identity<Reader::ParameterEntry>) {
    using R = Reader::ParameterEntry;
    // Built on the first call and reused for later files; the same pattern serves the other
    // schemas below.
    static const schema::RecordSchema<R> instance = [] {
        schema::RecordSchema<R> s("Parameter");
        s.field("name", &R::name, {.required = true, .nonEmpty = true})
            .field("type", &R::type, {.required = true})
            .field("default", &R::defaultValue);
        return s;
    }();
    return instance;
}

static const schema::RecordSchema<Reader::ConditionEntry>& schemaFor(std::type_identity<Reader::ConditionEntry>) {
    using R = Reader::ConditionEntry;
    // The schema accepts any mix of the four tests; that exactly one is given, and that it suits
    // the parameter, is checked in readCondition.
    static const schema::RecordSchema<R> instance = [] {
        schema::RecordSchema<R> s("Condition");
        s.field("parameter", &R::parameter, {.required = true, .nonEmpty = true})
            .field("equals", &R::equals)
            .field("notEquals", &R::notEquals)
            .field("greater", &R::greater)
            .field("less", &R::less);
        return s;
    }();
    return instance;
}

static const schema::RecordSchema<Reader::TransitionEntry>& schemaFor(std::type_identity<Reader::TransitionEntry>) {
    using R = Reader::TransitionEntry;
    // "from" is only required here, not checked for its kind, since it may be a text or a list;
    // readSources does that.
    static const schema::RecordSchema<R> instance = [] {
        schema::RecordSchema<R> s("Transition");
        s.field("from", &R::from, {.required = true})
            .field("to", &R::to, {.required = true, .nonEmpty = true})
            .field("conditions", &R::conditions)
            .field("exitTime", &R::exitTime, {.min = 0})
            .field("duration", &R::duration, {.defaultValue = 0.f, .min = 0})
            .field("toSelf", &R::toSelf, {.defaultValue = false});
        return s;
    }();
    return instance;
}

static const schema::RecordSchema<Reader::StateEntry>& schemaFor(std::type_identity<Reader::StateEntry>) {
    using R = Reader::StateEntry;
    // A speed of 0 is allowed but a duration of 0 is not. The empty default of speedParameter
    // marks it as left out, and readState then skips the lookup.
    static const schema::RecordSchema<R> instance = [] {
        schema::RecordSchema<R> s("State");
        s.field("name", &R::name, {.required = true, .nonEmpty = true})
            .field("duration", &R::duration, {.required = true, .above = 0})
            .field("loop", &R::loop, {.defaultValue = false})
            .field("speed", &R::speed, {.defaultValue = 1.f, .min = 0})
            .field("speedParameter", &R::speedParameter, {.defaultValue = "", .nonEmpty = true});
        return s;
    }();
    return instance;
}

static const schema::RecordSchema<Reader::LayerEntry>& schemaFor(std::type_identity<Reader::LayerEntry>) {
    using R = Reader::LayerEntry;
    // At least one state is required, so that the default entry index 0 points at a real state.
    static const schema::RecordSchema<R> instance = [] {
        schema::RecordSchema<R> s("Layer");
        s.field("name", &R::name, {.required = true, .nonEmpty = true})
            .field("weight", &R::weight, {.defaultValue = 1.f, .min = 0, .max = 1})
            .field("additive", &R::additive, {.defaultValue = false})
            .field("entry", &R::entry, {.defaultValue = "", .nonEmpty = true})  // empty: the first state
            .field("states", &R::states, {.required = true, .minItems = 1})
            .field("transitions", &R::transitions);
        return s;
    }();
    return instance;
}

static const schema::RecordSchema<Reader::FileEntry>& schemaFor(std::type_identity<Reader::FileEntry>) {
    using R = Reader::FileEntry;
    static const schema::RecordSchema<R> instance = [] {
        schema::RecordSchema<R> s("AnimatorController");
        s.field("description", &R::description)
            .field("parameters", &R::parameters)  // a controller may run on time and exit times alone
            .field("layers", &R::layers, {.required = true, .minItems = 1});
        return s;
    }();
    return instance;
}

namespace {

// Compared exactly, capital included: "any" would be looked up as an ordinary state name.
constexpr std::string_view kAny = "Any";

// The pointer of a member, as used both to report an error and to ask whether one was already
// reported there: "/layers/0" and "name" give "/layers/0/name".
std::string at(const std::string& pointer, std::string_view key) {
    return schema::ReadContext::child(pointer, key);
}

std::string inQuotes(std::string_view text) {
    return '"' + std::string(text) + '"';
}

std::string_view typeName(Controller::ParameterType type) {
    return schema::enumName(type);
}

}  // namespace

// The context holds the source name for messages, and the controller keeps a copy of it for
// source().
Reader::AnimatorControllerReader(std::string_view source) : ctx_(std::string(source)) {
    controller_.source_ = ctx_.file();
}

// Parser errors go into the same ctx_ that build empties into its result. Use a reader for one
// document only: build moves controller_ out on success, and after a failure the partly filled
// tables stay behind.
AnimatorController::LoadResult Reader::read(std::string_view json) {
    return build(schema::JsonParser::parseText(json, ctx_.file(), ctx_));
}

AnimatorController::LoadResult Reader::readFile(const std::filesystem::path& file) {
    return build(schema::JsonParser::parseFile(file, ctx_.file(), ctx_));
}

void Reader::error(const std::string& pointer, std::string message) {
    ctx_.error(pointer, std::move(message));
}

// Without a root there is nothing to check, so the parser's errors are returned alone. Otherwise
// the schema pass, the parameters and the layers each add their errors before the final decision.
AnimatorController::LoadResult Reader::build(const std::optional<Json>& root) {
    if (!root) return {nullptr, ctx_.takeErrors()};
    FileEntry file;
    // Errors found here do not end the load. The later steps ask hasErrorAt for the fields they
    // depend on, so that a field already reported is not judged again.
    schemaFor(std::type_identity<FileEntry>{}).read(*root, file, ctx_, "");

    if (!file.description.is_null()) {
        const Json& d = file.description;
        // An empty list passes too, since all_of holds for no elements. The description is only
        // checked; it is not stored in the controller.
        const bool lines =
            d.is_array() && std::all_of(d.begin(), d.end(), [](const Json& line) { return line.is_string(); });
        if (!d.is_string() && !lines) error("/description", "must be a text or a list of texts");
    }
    for (std::size_t i = 0; i < file.parameters.size(); ++i)
        readParameter(file.parameters[i], schema::ReadContext::child("/parameters", i));
    // Conditions look parameters up while the layers are read.
    controller_.indexParameters();
    for (std::size_t i = 0; i < file.layers.size(); ++i)
        readLayer(file.layers[i], static_cast<int>(i), schema::ReadContext::child("/layers", i));

    // The decision covers the whole file: one error anywhere discards the tables, including
    // placeholder layers and states that were kept only to hold their index.
    if (ctx_.hasErrors()) return {nullptr, ctx_.takeErrors()};
    controller_.indexParameters();
    return {std::make_shared<const AnimatorController>(std::move(controller_)), {}};
}

// Converts the default by the declared type and appends the parameter. A bad default alone does
// not keep the parameter out, so states and conditions that name it still find it and add no
// misleading follow-up errors.
void Reader::readParameter(const ParameterEntry& entry, const std::string& pointer) {
    Controller::Parameter parameter;
    parameter.type = entry.type;
    // When "type" failed, entry.type may be no more than its initial Float, and checking the
    // default against that could report a second, false problem.
    const bool typed = !ctx_.hasErrorAt(at(pointer, "type"));
    if (!entry.defaultValue.is_null() && typed) {
        const std::string value = at(pointer, "default");
        switch (entry.type) {
            case Controller::ParameterType::Float:
                schema::readFloat(entry.defaultValue, parameter.defaultFloat, {}, ctx_, value);
                break;
            case Controller::ParameterType::Int:
                schema::readInt(entry.defaultValue, parameter.defaultInt, {}, ctx_, value);
                break;
            case Controller::ParameterType::Bool:
                schema::readBool(entry.defaultValue, parameter.defaultBool, ctx_, value);
                break;
            // Only a default that is present gets here; an explicit null is treated like one left
            // out.
            case Controller::ParameterType::Trigger:
                error(value, "a trigger starts unset and takes no default");
                break;
        }
    }
    if (ctx_.hasErrorAt(at(pointer, "name")) || !typed) return;
    // The linear search is needed because build creates the hash index only after the last
    // parameter. The first of two equal names stays, the second is reported and dropped.
    if (controller_.findParameterLinear(entry.name) >= 0) {
        error(at(pointer, "name"), "a parameter named " + inQuotes(entry.name) + " is already declared");
        return;
    }
    parameter.name = entry.name;
    controller_.parameters_.push_back(std::move(parameter));
}

// Fills one layer in place: name, weight and blending, then states, entry and transitions. The
// reference stays valid because nothing else is added to layers_ until this returns.
void Reader::readLayer(const LayerEntry& entry, int index, const std::string& pointer) {
    // Keep the layer's place even when it is broken, so later layers keep their indices in messages
    // and in the animator.
    Controller::Layer& layer = controller_.layers_.emplace_back();
    if (!ctx_.hasErrorAt(at(pointer, "name"))) {
        // Has to run before the name is assigned below. The new layer is already in layers_, and
        // with its name set it would find itself and be reported as its own duplicate.
        if (controller_.findLayer(entry.name) >= 0)
            error(at(pointer, "name"), "a layer named " + inQuotes(entry.name) + " is already declared");
        layer.name = entry.name;
    }
    // An exact comparison is enough: 1 is represented exactly in a float, and a weight left out
    // gets the default 1.
    if (index == 0 && entry.weight != 1.f) error(at(pointer, "weight"), "the base layer always plays at full weight");
    layer.weight = entry.weight;
    if (index == 0 && entry.additive) error(at(pointer, "additive"), "the base layer has nothing beneath it to add to");
    layer.additive = entry.additive;

    const std::string states = at(pointer, "states");
    for (std::size_t i = 0; i < entry.states.size(); ++i)
        readState(entry.states[i], layer, schema::ReadContext::child(states, i));

    // With no entry named, layer.entry keeps its initial 0, the first state.
    if (!entry.entry.empty()) {
        layer.entry = controller_.findStateIn(layer, entry.entry);
        if (layer.entry < 0) {
            error(at(pointer, "entry"),
                  "no state named " + inQuotes(entry.entry) + " in layer " + inQuotes(layer.name));
            // Replaces the -1 of the failed lookup, so the index never stays negative; the error
            // above already rules out a controller.
            layer.entry = 0;
        }
    }

    // Read after all the states, so a transition may name a state that stands anywhere in the
    // layer's list.
    const std::string transitions = at(pointer, "transitions");
    for (std::size_t i = 0; i < entry.transitions.size(); ++i)
        readTransition(entry.transitions[i], layer, schema::ReadContext::child(transitions, i));
}

// Appends one state without its transitions, which readTransition adds later. The reference holds
// because no other state is appended during the call.
void Reader::readState(const StateEntry& entry, Controller::Layer& layer, const std::string& pointer) {
    // Like layers, a broken state keeps its index.
    Controller::State& state = layer.states.emplace_back();
    // As with layers, the duplicate check comes before the state takes its own name.
    if (!ctx_.hasErrorAt(at(pointer, "name"))) {
        if (entry.name == kAny)
            error(at(pointer, "name"), "\"Any\" stands for every state in transitions and cannot name one");
        else if (controller_.findStateIn(layer, entry.name) >= 0)
            error(at(pointer, "name"), "a state named " + inQuotes(entry.name) + " is already in this layer");
        state.name = entry.name;
    }
    state.duration = entry.duration;
    state.loop = entry.loop;
    state.speed = entry.speed;
    if (entry.speedParameter.empty()) return;
    // Goes through the hash index, so build must have called indexParameters by now. If the name
    // is unknown or not a float, speedParameter stays at -1.
    const int parameter = controller_.findParameter(entry.speedParameter);
    if (parameter < 0)
        error(at(pointer, "speedParameter"), "no parameter named " + inQuotes(entry.speedParameter));
    else if (controller_.parameters_[parameter].type != Controller::ParameterType::Float)
        error(at(pointer, "speedParameter"), inQuotes(entry.speedParameter) + " is a " +
                                                 std::string(typeName(controller_.parameters_[parameter].type)) +
                                                 "; a speed comes from a float");
    else
        state.speedParameter = parameter;
}

// Resolves "from" to state indices in the order given. With Idle at 0 and Run at 2, ["Idle",
// "Run"] gives {0, 2}, "Run" gives {2} and "Any" gives {kAnyState}. Names that fail are reported
// and left out, so the result can be shorter than the list, or empty.
std::vector<int> Reader::readSources(const Json& from, const Controller::Layer& layer, const std::string& pointer) {
    std::vector<int> sources;
    // Handles one name; `where` is the pointer of that element, so an error in a list shows which
    // item is wrong.
    auto one = [&](const Json& name, const std::string& where) {
        if (!name.is_string() || name.get_ref<const std::string&>().empty()) {
            error(where, "must be a state name");
            return;
        }
        const std::string& text = name.get_ref<const std::string&>();
        const int state = controller_.findStateIn(layer, text);
        if (state < 0)
            error(where, "no state named " + inQuotes(text) + " in layer " + inQuotes(layer.name));
        else
            sources.push_back(state);
    };
    // Tested before the general lookup, because "Any" is not a state and would otherwise be
    // reported as unknown.
    if (from.is_string() && from.get_ref<const std::string&>() == kAny) {
        sources.push_back(Controller::kAnyState);
    } else if (from.is_array()) {
        if (from.empty()) error(pointer, "must name at least one state");
        for (std::size_t i = 0; i < from.size(); ++i) {
            if (from[i].is_string() && from[i].get_ref<const std::string&>() == kAny)
                error(schema::ReadContext::child(pointer, i), "\"Any\" stands alone, not in a list");
            else
                one(from[i], schema::ReadContext::child(pointer, i));
        }
    } else {
        one(from, pointer);
    }
    return sources;
}

// Builds one transition, then stores a copy for each source state. Sources come first because the
// rules for exitTime and toSelf depend on whether the transition starts from "Any".
void Reader::readTransition(const TransitionEntry& entry, Controller::Layer& layer, const std::string& pointer) {
    Controller::Transition transition;
    std::vector<int> sources;
    if (!ctx_.hasErrorAt(at(pointer, "from"))) sources = readSources(entry.from, layer, at(pointer, "from"));
    // kAnyState is only ever returned alone, so one look at the first element settles it. If
    // "from" failed, sources is empty and this is false.
    const bool fromAny = sources.size() == 1 && sources[0] == Controller::kAnyState;

    if (!ctx_.hasErrorAt(at(pointer, "to"))) {
        // A failed lookup leaves -1 in `to`; both ways of failing are reported just below.
        transition.to = controller_.findStateIn(layer, entry.to);
        if (entry.to == kAny)
            error(at(pointer, "to"), "a transition leads to one state, not \"Any\"");
        else if (transition.to < 0)
            error(at(pointer, "to"), "no state named " + inQuotes(entry.to) + " in layer " + inQuotes(layer.name));
    }

    const std::string conditions = at(pointer, "conditions");
    // A condition that cannot be read is reported by readCondition and dropped here, so the list
    // may end up shorter than the entry's.
    for (std::size_t i = 0; i < entry.conditions.size(); ++i)
        if (auto condition = readCondition(entry.conditions[i], schema::ReadContext::child(conditions, i)))
            transition.conditions.push_back(*condition);

    if (entry.exitTime) {
        const std::string exitTime = at(pointer, "exitTime");
        if (fromAny) {
            error(exitTime, "an \"Any\" transition has no source state whose time it could wait for");
        } else {
            transition.hasExitTime = true;
            transition.exitTime = *entry.exitTime;
            // Each source is checked by itself, since a list can mix looping and non-looping
            // states. For a non-looping state 1 is still accepted, as its time does reach 1, but
            // 1.5 would never come; a looping state may use 2.5.
            for (int source : sources)
                if (!layer.states[source].loop && *entry.exitTime > 1.f)
                    error(exitTime, "state " + inQuotes(layer.states[source].name) +
                                        " does not loop, so its normalized time stops at 1");
        }
    }
    transition.duration = entry.duration;
    if (!fromAny && entry.toSelf) error(at(pointer, "toSelf"), "applies only to \"Any\" transitions");
    transition.toSelf = entry.toSelf;
    // The list can also be empty because its conditions were dropped with errors; the hasErrorAt
    // test avoids blaming the transition again for that.
    if (transition.conditions.empty() && !transition.hasExitTime && !ctx_.hasErrorAt(pointer))
        error(pointer, "needs a condition or an exit time, or it would fire on every frame");

    if (ctx_.hasErrorAt(pointer)) return;
    // Appending keeps file order, which is the priority order within each state. For sources {0,
    // 2}, states 0 and 2 each get their own copy, with `from` set to 0 and 2.
    for (int source : sources) {
        transition.from = source;
        if (source == Controller::kAnyState)
            layer.anyTransitions.push_back(transition);
        else
            layer.states[source].transitions.push_back(transition);
    }
}

// Finds the parameter, picks the single test given, checks that the test suits the parameter's
// type and reads the value into the matching field. Each failure is reported before nullopt is
// returned, except one already in the context on entry. For an int Ammo, {"parameter": "Ammo",
// "less": 3} gives test Less with integer 3.
std::optional<Controller::Condition> Reader::readCondition(const ConditionEntry& entry, const std::string& pointer) {
    if (ctx_.hasErrorAt(pointer)) return std::nullopt;
    Controller::Condition condition;
    condition.parameter = controller_.findParameter(entry.parameter);
    if (condition.parameter < 0) {
        error(at(pointer, "parameter"), "no parameter named " + inQuotes(entry.parameter));
        return std::nullopt;
    }
    const auto type = controller_.parameters_[condition.parameter].type;

    struct Candidate {
        std::string_view key;
        Controller::Test test;
        // Points into the entry, which outlives this call, so no JSON is copied.
        const Json* value;
    };
    const Candidate tests[] = {{"equals", Controller::Test::Equals, &entry.equals},
                               {"notEquals", Controller::Test::NotEquals, &entry.notEquals},
                               {"greater", Controller::Test::Greater, &entry.greater},
                               {"less", Controller::Test::Less, &entry.less}};
    const Candidate* found = nullptr;
    // Runs through all four even after a match, because a second test given is an error rather
    // than ignored. An explicit null counts as not given.
    for (const Candidate& candidate : tests) {
        if (candidate.value->is_null()) continue;
        if (found) {
            error(pointer, "holds more than one test; use one condition per test");
            return std::nullopt;
        }
        found = &candidate;
    }

    const std::string name = inQuotes(entry.parameter);
    if (type == Controller::ParameterType::Trigger) {
        // The message points at the test's own key, since the parameter itself is fine.
        if (found) {
            error(at(pointer, found->key), name + " is a trigger and takes no test");
            return std::nullopt;
        }
        // Only the parameter and the test matter here; number, integer and flag keep their
        // defaults.
        condition.test = Controller::Test::TriggerSet;
        return condition;
    }
    if (!found) {
        const char* needs = type == Controller::ParameterType::Bool ? "\"equals\" or \"notEquals\""
                            : type == Controller::ParameterType::Float
                                ? "\"greater\" or \"less\""
                                : "\"equals\", \"notEquals\", \"greater\" or \"less\"";
        error(pointer, name + " is a " + std::string(typeName(type)) + " and needs a test: " + needs);
        return std::nullopt;
    }
    condition.test = found->test;
    const std::string value = at(pointer, found->key);
    // Splits the tests by type: a bool accepts only these two, a float only the other two, and an
    // int takes all four.
    const bool equality = found->test == Controller::Test::Equals || found->test == Controller::Test::NotEquals;
    switch (type) {
        case Controller::ParameterType::Bool:
            if (!equality) {
                error(value, name + " is a bool; compare it with \"equals\" or \"notEquals\"");
                return std::nullopt;
            }
            schema::readBool(*found->value, condition.flag, ctx_, value);
            break;
        case Controller::ParameterType::Float:
            if (equality) {
                error(value, name + " is a float; compare it with \"greater\" or \"less\"");
                return std::nullopt;
            }
            schema::readFloat(*found->value, condition.number, {}, ctx_, value);
            break;
        case Controller::ParameterType::Int:
            schema::readInt(*found->value, condition.integer, {}, ctx_, value);
            break;
        // Triggers have returned above; the case is there so that the switch names every type.
        case Controller::ParameterType::Trigger:
            break;
    }
    // The read functions report a value of the wrong kind to the context. Without this check such
    // a condition would go on with the field's default, as if the file had said 0 or false.
    if (ctx_.hasErrorAt(value)) return std::nullopt;
    return condition;
}

}  // namespace anim
