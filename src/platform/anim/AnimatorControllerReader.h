#pragma once
// Turns an animator controller file into an AnimatorController. Use AnimatorController::parse or
// ::loadFile; this class is their worker.
//
//   anim::AnimatorControllerReader reader("content/animators/soldier.json");
//   auto result = reader.read(text);    // result.errors: {file, "/layers/0/states/2/duration", "must be above 0"}
//
// The file's shape (fields, kinds, defaults, limits) is read through record schemas, as every
// content file is; this class then checks what the fields refer to (states, parameters and their
// types) and builds the table. It keeps going after an error, so one load reports every problem.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/anim/AnimatorController.h"
#include "platform/schema/ReadContext.h"

namespace anim {

class AnimatorControllerReader {
public:
    explicit AnimatorControllerReader(std::string_view source);

    AnimatorController::LoadResult read(std::string_view json);
    AnimatorController::LoadResult readFile(const std::filesystem::path& file);

    // The file's records, as its schemas read them (AnimatorControllerReader.cpp).
    struct ParameterEntry;
    struct ConditionEntry;
    struct TransitionEntry;
    struct StateEntry;
    struct LayerEntry;
    struct FileEntry;

private:
    using Json = nlohmann::json;

    AnimatorController::LoadResult build(const std::optional<Json>& root);
    void error(const std::string& pointer, std::string message);

    void readParameter(const ParameterEntry& entry, const std::string& pointer);
    void readLayer(const LayerEntry& entry, int index, const std::string& pointer);
    void readState(const StateEntry& entry, AnimatorController::Layer& layer, const std::string& pointer);
    void readTransition(const TransitionEntry& entry, AnimatorController::Layer& layer, const std::string& pointer);
    std::vector<int> readSources(const Json& from, const AnimatorController::Layer& layer, const std::string& pointer);
    std::optional<AnimatorController::Condition> readCondition(const ConditionEntry& entry, const std::string& pointer);

    schema::ReadContext ctx_;
    AnimatorController controller_;
};

}  // namespace anim
