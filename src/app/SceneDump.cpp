/*
 * Builds one JSON object from the engine's state at the moment of the call. capture() writes the
 * scene and clock fields, gathers the objects of the active and the persistent scene into one
 * table, adds the audio state and finally runs the registered sections. Those callbacks run inside
 * capture(), so whatever they refer to must live until removeSection() is called.
 */
#include "app/SceneDump.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace app {

// A function-local static is made on first use, so a section can be registered even while other
// files' globals are being initialised.
std::map<std::string, SceneDump::Section>& SceneDump::sections() {
    static std::map<std::string, Section> table;
    return table;
}

// Adding under a name already in the table replaces the earlier section.
void SceneDump::addSection(std::string name, Section section) {
    sections()[std::move(name)] = std::move(section);
}
void SceneDump::removeSection(const std::string& name) {
    sections().erase(name);
}

namespace {

// What a widget shows a player beyond being active: whether it reacts, its on state, its fill.
void addWidgetState(nlohmann::json& entry, const core::GameObject& object) {
    // Each key appears only when the object has that component, so a reader must test for it; a
    // missing "isOn" means no toggle, not one that is off.
    if (const auto* widget = object.getComponent<ui::Selectable>()) entry["interactable"] = widget->isInteractable();
    if (const auto* toggle = object.getComponent<ui::Toggle>()) entry["isOn"] = toggle->isOn();
    if (const auto* slider = object.getComponent<ui::Slider>()) entry["value"] = slider->value();
    if (const auto* image = object.getComponent<ui::Image>(); image && image->type == ui::Image::Type::Filled)
        entry["fillAmount"] = image->fillAmount();
}

// The sound setting (over music and effects alike) and every voice heard now.
nlohmann::json audioState(core::Engine& engine) {
    const audio::AudioSystem& sound = engine.system<audio::AudioSystem>();
    nlohmann::json playing = nlohmann::json::array();
    // A voice without a clip is still listed, with an empty name.
    for (const audio::Voice& voice : sound.liveVoices())
        playing.push_back({{"clip", voice.clip ? voice.clip->name() : std::string()},
                           {"volume", voice.volume},
                           {"loop", voice.loop},
                           {"paused", voice.paused}});
    return {{"volume", sound.listenerVolume()}, {"paused", sound.paused()}, {"playing", std::move(playing)}};
}

void addObjects(nlohmann::json& objects, const core::Scene& scene) {
    for (const auto& object : scene.objects()) {
        // Skips empty slots and objects already marked for destruction, which would otherwise show
        // up as if they were staying.
        if (!object || object->isDestroyRequested()) continue;
        const core::Vec3 p = object->transform().position();
        nlohmann::json entry = {{"active", object->activeInHierarchy()},
                                {"activeSelf", object->activeSelf()},
                                {"tag", object->tag},
                                {"layer", object->layer},
                                {"position", {p.x, p.y, p.z}}};
        addWidgetState(entry, *object);
        std::string key = object->name;
        // JSON keys must be unique, so three objects named "Enemy" become "Enemy", "Enemy#2" and
        // "Enemy#3". Both scenes fill the same table, and persistent objects come second, so they
        // take the later numbers.
        for (int n = 2; objects.contains(key); ++n) key = object->name + "#" + std::to_string(n);
        objects[key] = std::move(entry);
    }
}
}  // namespace

nlohmann::json SceneDump::sourceState(const audio::AudioSource* source) {
    // Becomes JSON null, which differs from a source that has no clip: that one gives an object
    // with an empty clip name.
    if (!source) return nullptr;
    return {{"clip", source->clip ? source->clip->name() : std::string()},
            {"volume", source->volume},
            {"playing", source->isPlaying()}};
}

nlohmann::json SceneDump::capture(core::Engine& engine) {
    nlohmann::json dump;
    dump["scene"] = engine.activeScene().name();
    dump["buildIndex"] = engine.activeScene().buildIndex();
    dump["frame"] = core::Time::frameCount();
    dump["time"] = core::Time::time();
    dump["realTime"] = core::Time::unscaledTime();
    dump["timeScale"] = core::Time::timeScale();
    // Made an object explicitly because a default json value is null; an empty scene thus dumps as
    // {}.
    nlohmann::json objects = nlohmann::json::object();
    addObjects(objects, engine.activeScene());
    addObjects(objects, engine.persistentScene());
    dump["objects"] = std::move(objects);
    dump["audio"] = audioState(engine);
    // Runs last and in name order, so a section named like a built-in field, such as "audio",
    // replaces it.
    for (const auto& [name, section] : sections()) dump[name] = section();
    return dump;
}

}  // namespace app
