#pragma once
// An animator controller: the state table an Animator runs, read from a JSON content file and never
// changed afterwards, so every soldier of a level can share one.
//
//   auto loaded = anim::AnimatorController::loadFile("content/animators/soldier.json");
//   if (!loaded.controller)
//       for (const auto& e : loaded.errors) spdlog::error("{}", e.text());   // "<file>: /layers/3/...: must be above
//       0"
//   animator->setController(loaded.controller);
//
// The file:
//   {
//     "description": "what the controller is for",                           // a text or a list of lines
//     "parameters": [ { "name": "IsShoot", "type": "bool", "default": false },   // float | int | bool | trigger
//                     { "name": "ReloadSpeed", "type": "float", "default": 1 },
//                     { "name": "ReloadTrg", "type": "trigger" } ],
//     "layers": [ {
//       "name": "Reload", "weight": 1, "additive": false, "entry": "Empty",      // entry: first state if left out
//       "states": [ { "name": "Empty", "duration": 1, "loop": true },
//                   { "name": "Rifle_Reload_2", "duration": 2.2, "speed": 1, "speedParameter": "ReloadSpeed" } ],
//       "transitions": [
//         { "from": "Empty", "to": "Rifle_Reload_2", "conditions": [ { "parameter": "ReloadTrg" } ],
//           "duration": 0.1 },
//         { "from": "Rifle_Reload_2", "to": "Empty", "exitTime": 0.9, "duration": 0.2 } ] } ]
//   }
// A condition holds one parameter and one test: a trigger takes no test (it holds while the trigger is
// set), a bool takes "equals" or "notEquals" with true or false, a float "greater" or "less", an int any
// of the four with a whole number. "from" is a state name, a list of state names, or "Any"; a list
// gives each of its states the transition at this place in its priority order. "exitTime" holds the
// transition back until the source state's normalized time has reached it (1 = one full play, 2.5 =
// two and a half plays of a looping state); "duration" is the cross-fade in seconds (default 0).
// Layers step in file order, so when two layers wait for the same trigger the one with the lower index takes it.
//
// Loading reads the file through record schemas, as every content file is read, and reports each
// problem as a schema::ContentError (file, JSON pointer, what is wrong); a file with any error
// yields no controller.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/ParameterId.h"
#include "platform/schema/ContentError.h"

namespace anim {

class AnimatorController {
public:
    enum class ParameterType : std::uint8_t { Float, Int, Bool, Trigger };
    enum class Test : std::uint8_t { TriggerSet, Equals, NotEquals, Greater, Less };

    static constexpr int kAnyState = -1;

    struct Parameter {
        std::string name;
        ParameterType type = ParameterType::Float;
        float defaultFloat = 0.f;
        int defaultInt = 0;
        bool defaultBool = false;
    };

    struct Condition {
        int parameter = 0;
        Test test = Test::TriggerSet;
        float number = 0.f;  // float tests
        int integer = 0;     // int tests
        bool flag = false;   // bool tests
    };

    struct Transition {
        int from = kAnyState;
        int to = 0;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 0.f;  // normalized time of the source state
        float duration = 0.f;  // cross-fade, seconds
        bool toSelf = false;   // an "Any" transition may restart the state the layer is already in
    };

    struct State {
        std::string name;
        float duration = 1.f;  // seconds of one play at speed 1
        bool loop = false;
        float speed = 1.f;
        int speedParameter = -1;              // float parameter multiplied into the speed, or -1
        std::vector<Transition> transitions;  // leaving this state, in priority order
    };

    struct Layer {
        std::string name;
        float weight = 1.f;
        bool additive = false;
        int entry = 0;
        std::vector<State> states;
        std::vector<Transition> anyTransitions;  // checked before the current state's own
    };

    struct LoadResult {
        std::shared_ptr<const AnimatorController> controller;  // empty when errors is not
        std::vector<schema::ContentError> errors;
    };

    // `source` names the text in error messages (normally its file name).
    static LoadResult parse(std::string_view json, std::string_view source);
    static LoadResult loadFile(const std::filesystem::path& file);
    // No parameters and no layers: what an animator runs when it has nothing better.
    static std::shared_ptr<const AnimatorController> empty();

    const std::string& source() const { return source_; }
    const std::vector<Parameter>& parameters() const { return parameters_; }
    const std::vector<Layer>& layers() const { return layers_; }

    // -1 when there is no such parameter, layer or state.
    int findParameter(ParameterId name) const;
    int findLayer(std::string_view name) const;
    int findState(int layer, std::string_view name) const;

private:
    friend class AnimatorControllerReader;

    void indexParameters();
    int findParameterLinear(std::string_view name) const;
    static int findStateIn(const Layer& layer, std::string_view name);

    std::string source_;
    std::vector<Parameter> parameters_;
    struct HashedParameter {
        std::uint32_t hash;
        int index;  // into parameters_
    };
    std::vector<HashedParameter> parametersByHash_;  // sorted by hash
    std::vector<Layer> layers_;
};

}  // namespace anim
