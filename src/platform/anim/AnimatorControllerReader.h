#pragma once
// Turns the JSON text of an animator controller into an AnimatorController, checking every field on
// the way. Use AnimatorController::parse or ::loadFile; this class is their worker.
//
//   anim::AnimatorControllerReader reader("content/animators/soldier.json");
//   auto result = reader.read(text);    // result.errors: "<source>: /layers/0/states/2/duration: ..."
//
// It keeps going after an error, so one load reports every problem of the file at once.
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"

namespace anim {

class AnimatorControllerReader {
public:
    explicit AnimatorControllerReader(std::string_view source);

    AnimatorController::LoadResult read(std::string_view json);

private:
    using Json = nlohmann::json;

    void error(const std::string& pointer, std::string_view what);
    void checkFields(const Json& object, const std::string& pointer, std::initializer_list<std::string_view> known);

    std::optional<std::string> readName(const Json& object, std::string_view key, const std::string& pointer,
                                        bool required);
    std::optional<float> readNumber(const Json& object, std::string_view key, const std::string& pointer,
                                    bool required);
    std::optional<bool> readBool(const Json& object, std::string_view key, const std::string& pointer);

    void readParameters(const Json& root);
    void readParameter(const Json& entry, const std::string& pointer);
    void readLayers(const Json& root);
    void readLayer(const Json& entry, int index, const std::string& pointer);
    void readState(const Json& entry, AnimatorController::Layer& layer, const std::string& pointer);
    void readTransition(const Json& entry, AnimatorController::Layer& layer, const std::string& pointer);
    std::vector<int> readSources(const Json& from, const AnimatorController::Layer& layer, const std::string& pointer);
    std::optional<AnimatorController::Condition> readCondition(const Json& entry, const std::string& pointer);

    std::string source_;
    AnimatorController controller_;
    std::vector<std::string> errors_;
};

}  // namespace anim
