#pragma once
// The scenes of the game in build order (index 0 is the start-up scene), each a builder function.
//
//   engine.sceneRegistry().add("MainMenu", scenes::buildMainMenu);
//   engine.loadScene("MainMenu");
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

class Scene;
using SceneBuilder = std::function<void(Scene&)>;

class SceneRegistry {
public:
    int add(std::string name, SceneBuilder builder);  // returns its build index
    int indexOf(std::string_view name) const;         // -1 when unknown
    int count() const { return static_cast<int>(scenes_.size()); }
    const std::string& nameAt(int index) const { return scenes_.at(static_cast<std::size_t>(index)).name; }
    const SceneBuilder& builderAt(int index) const { return scenes_.at(static_cast<std::size_t>(index)).builder; }
    bool valid(int index) const { return index >= 0 && index < count(); }

private:
    struct Entry {
        std::string name;
        SceneBuilder builder;
    };
    std::vector<Entry> scenes_;
};

}  // namespace core
