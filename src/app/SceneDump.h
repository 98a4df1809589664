#pragma once
// A JSON picture of the running game for scripts and tests: scene, clocks and objects by name,
// plus sections that subsystems add (the mission state, for example). Each object lists its
// widget state where it has one (interactable, isOn, a slider's value, a filled image's
// fillAmount); "audio" has the sound setting's volume and every voice playing.
//
//   SceneDump::addSection("mission", [] { return nlohmann::json{{"kills", level->killedEnemies}}; });
//   std::cout << SceneDump::capture(engine).dump(2);
#include <functional>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"

namespace audio {
class AudioSource;
}

namespace app {

class SceneDump {
public:
    using Section = std::function<nlohmann::json()>;
    static void addSection(std::string name, Section section);
    static void removeSection(const std::string& name);
    static nlohmann::json capture(core::Engine& engine);
    // A sound source for a section (the music): its clip, own volume and whether it plays; null
    // for no source.
    static nlohmann::json sourceState(const audio::AudioSource* source);

private:
    static std::map<std::string, Section>& sections();
};

}  // namespace app
